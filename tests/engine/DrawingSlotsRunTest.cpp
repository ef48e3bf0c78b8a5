// A simulation of an OpenGL view whose map-drawing slots name a library: generated, built by
// its makefile with the library, run and stopped; the library's record shows what the
// engine's drawing called.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "GenTestSupport.h"
#include "model/entities/EntRep.h"
#include "plugins/Plugin.h"
#include "tests/database/DiagramKinds.h"
#include "viewers/ViewerKinds.h"
#include "viewers/ViewerList.h"

namespace {

using namespace engine_test;

// A drawing library of the simulation's side: each call prints its name, the object's id and
// what it was given.
constexpr const char* kDrawLibrary = R"(#include <cstdio>
#include "qx_rtc.h"

namespace {
const char* modeName(int mode)
{
    return mode == DRW_MAIN ? "main" : mode == GFX_CLEAN ? "clean" : "other";
}
void said(const char* call, int id, const char* what)
{
    std::printf("%s %d %s\n", call, id, what);
    std::fflush(stdout);
}
}

int GridDraw(OpenGlLib* ogl, Qx_Scenario* scenario)
{
    said("GridDraw", scenario->getId(), ogl ? "view" : "none");
    return 0;
}
int ScenDraw(OpenGlLib* ogl, void* data, int mode)
{
    said("ScenDraw", static_cast<Qx_Scenario*>(data)->getId(), ogl ? modeName(mode) : "none");
    return 0;
}
void EntDraw(OpenGlLib* ogl, Qx_Entity* entity, EntityExport* record)
{
    said("EntDraw", entity->getId(), ogl && record == entity->getExport() ? "record" : "other");
}
int PlanDraw(OpenGlLib* ogl, Qx_Entity* entity, int mode)
{
    said("PlanDraw", entity->getId(), ogl ? modeName(mode) : "none");
    return 0;
}
)";

// The scenario's own 3-D code, around its entities'.
constexpr const char* kScenarioDrawing = "switch (_phase) {\n"
                                         "  case BEFORE_DRAW: printf(\"Scenario Draw before\\n\"); break;\n"
                                         "  case AFTER_DRAW: printf(\"Scenario Draw after\\n\"); break;\n"
                                         "}\n"
                                         "fflush(stdout);\n";

class DrawingSlotsRun : public ::testing::Test {
protected:
    DrawingSlotsRun() : dir_(tempDir("draw"))
    {
        setField(folders_.db.options.simName, "draw");
        setField(folders_.db.options.linkPath, dir_.string());
        folders_.db.viewers.add(new ViewerRep(0, 0, kOpenGlViewer))->enabled = 1;
        ScnRep* scenario = folders_.addScenario(3, "S");
        scenario->displayCode.code3d.set(kScenarioDrawing, nullptr);
        folders_.addEntity(scenario, 101, "Tank");
    }
    ~DrawingSlotsRun() override { fs::remove_all(dir_); }

    // libdraw.a of the library's source, against the staged headers; false with the reason.
    bool buildLibrary()
    {
        std::ofstream(dir_ / "draw.cpp") << kDrawLibrary;
        const std::string object = (dir_ / "draw.o").string();
        if (gxx({"-std=gnu++17", "-I" + kInclude, "-c", (dir_ / "draw.cpp").string(), "-o", object}, dir_ / "lib.log") != 0)
            return false;
        return Process({"ar", "rcs", (dir_ / "libdraw.a").string(), object}, {}, (dir_ / "ar.log").string()).wait(60) == 0;
    }
    // Generated, its runtime copy saved and built by the written makefile; the program or "".
    std::string build()
    {
        if (!buildLibrary()) {
            ADD_FAILURE() << readFile(dir_ / "lib.log") << readFile(dir_ / "ar.log");
            return {};
        }
        std::string log;
        const std::string program = folders_.buildProgram("draw", dir_.string(), log);
        if (program.empty())
            ADD_FAILURE() << log;
        return program;
    }
    std::string log() const { return readFile(dir_ / "output.txt") + readFile(dir_ / "sim_out.txt"); }
    // The library's lines among what the simulation printed.
    std::string drawn() const
    {
        std::istringstream out(readFile(dir_ / "output.txt"));
        std::string lines;
        for (std::string line; std::getline(out, line);)
            if (line.find("Draw ") != std::string::npos)
                lines += line + "\n";
        return lines;
    }
    bool drew(const std::string& text)
    {
        return waitFor([&] { return drawn().find(text) != std::string::npos; });
    }

    fs::path dir_;
    IdCounter ids_{500};
    GenFolders folders_;
};

// Each cycle draws the map's layers and the scenario's slot, the scenario's code before its
// entities, each entity and its plan, the scenario's code after them; the scenario's clean-up
// at the stop tells the scenario slot.
TEST_F(DrawingSlotsRun, TheEngineDrawsTheScenarioAndItsEntitiesThroughTheSlotsLibraries)
{
    PlugFunc* calls = folders_.db.plugins.calls;
    SlotLibrary grid(calls[Plugin::kGridDraw], "GridDraw", "draw.lib");
    SlotLibrary scen(calls[Plugin::kScenDraw], "ScenDraw", "draw.lib");
    SlotLibrary entity(calls[Plugin::kEntDraw], "EntDraw", "draw");
    SlotLibrary plan(calls[Plugin::kPlanDraw], "PlanDraw", "draw.lib");
    const std::string program = build();
    ASSERT_FALSE(program.empty());
    EXPECT_NE(folders_.makefile("draw").find("'-ldraw' '-ldraw' '-ldraw' '-ldraw' "), std::string::npos);

    Workstation ws;
    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    Process sim({program}, {{"BRINDLEX_DIR", dir_.string()}, {"BRINDLEX_RT_DIR", dir_.string()}},
                (dir_ / "output.txt").string());
    ASSERT_TRUE(ws.reaches(rtc::kStopped)) << log();
    EXPECT_EQ(drawn(), "") << "nothing is drawn before the run";
    ws.request(rtc::kStartRequest);
    ASSERT_TRUE(ws.reaches(rtc::kRunning)) << log();
    const std::string frame = "GridDraw 3 view\nScenDraw 3 main\nScenario Draw before\nEntDraw 101 record\n"
                              "PlanDraw 101 main\nScenario Draw after\n";
    ASSERT_TRUE(drew(frame + frame)) << log();
    EXPECT_TRUE(drawn().starts_with(frame)) << drawn();
    EXPECT_EQ(drawn().find("clean"), std::string::npos) << drawn();
    ws.request(rtc::kStopRequest);
    ASSERT_TRUE(ws.reaches(rtc::kStopped)) << log();
    const std::string stopped = drawn();
    EXPECT_TRUE(stopped.ends_with(frame + "ScenDraw 3 clean\n")) << stopped;
    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(20), 0) << log();
    EXPECT_EQ(drawn(), stopped) << "drawn after the stop";
}

} // namespace

// The engine stand-in as a generated simulation meets it: headers compiled with g++ as gnu++17
// against the staged installation folder, a simulation linked with its libraries and launched
// against the runtime link.

#include <gtest/gtest.h>

#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "database/Database.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "engine/qx_text.h"
#include "engine/qx_types.h"
#include "model/entities/EntRecord.h"
#include "launch/GenerationStamp.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"
#include "launch/SharedMem.h"
#include "EngineTestSupport.h"
#include "MakefileTestSupport.h"
#include "terrain/TerrainRep.h"

namespace fs = std::filesystem;

namespace {

using namespace engine_test;

const std::string kSim = testPath("ENGINE_SIM");

// The fixture simulation built with the defines into dir/sim; empty when it did not build.
std::string buildSim(const fs::path& dir, const std::vector<std::string>& defines)
{
    fs::create_directories(dir);
    std::vector<std::string> objects;
    for (const char* source : {"Sim_intf", "Sim_code"}) {
        std::vector<std::string> args = {"-std=gnu++17", "-Wno-write-strings", "-I" + kInclude, "-I" + kSim,
                                         "-c", kSim + "/" + source + ".cpp", "-o",
                                         (dir / (std::string(source) + ".o")).string()};
        args.insert(args.begin(), defines.begin(), defines.end());
        if (gxx(args, dir / "build.log") != 0)
            return {};
        objects.push_back(args.back());
    }
    std::string program = (dir / "sim").string();
    std::vector<std::string> link = objects;
    for (const char* arg : {"-L", "-lbrindlex", "-lbrindlex_mil", "-lpthread", "-lrt", "-o"})
        link.push_back(std::string(arg) == "-L" ? "-L" + kLib : arg);
    link.push_back(program);
    return gxx(link, dir / "link.log") == 0 ? program : std::string{};
}

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new fs::path(tempDir("sims"));
        plain_ = new std::string(buildSim(*dir_ / "plain", {}));
        autostart_ = new std::string(buildSim(*dir_ / "auto", {"-DSIM_AUTOSTART"}));
        inform_ = new std::string(buildSim(*dir_ / "inform", {"-DSIM_INFORM"}));
        stamped_ = new std::string(buildSim(*dir_ / "stamped", {"-DSIM_GENERATION=42"}));
    }
    static void TearDownTestSuite()
    {
        fs::remove_all(*dir_);
        delete dir_;
        delete plain_;
        delete autostart_;
        delete inform_;
        delete stamped_;
    }
    // The scenario "S", id 7, of the runtime copies.
    static ScnRep* addScenarioS(Database& design)
    {
        auto* scenario = new ScnRep(&design);
        scenario->setName("S");
        design.addScenario(scenario);
        scenario->id = 7;
        return scenario;
    }
    // An installation folder of the test's own, holding the fixture's runtime copy "Sim.rt".
    void SetUp() override
    {
        install_ = tempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Database& design = database();
        addScenarioS(design);
        EXPECT_EQ(design.saveRT(install_.c_str(), "Sim"), 1);
        design.clear();
    }
    // The runtime copy again, its scenario holding the design entity E: at (100, 200), heading
    // east at 10 m/s, running logic 31 and, unless withKnowledge is false, knowledge 41.
    void saveDesignEntity(bool withKnowledge = true)
    {
        Database& design = database();
        auto* logic = design.logics.addLogic(new LogkRep("Patrol"));
        logic->id = 31;
        auto* knowledge = design.knowledges.add(new KnowRep("Facts"));
        knowledge->id = 41;
        ScnRep* scenario = addScenarioS(design);
        auto* entity = new EntRep(scenario, 14);
        entity->setName("E");
        scenario->addEntity(entity, 1);
        entity->id = 21;
        entity->rec->setX(100);
        entity->rec->setY(200);
        entity->rec->setSpeed(10);
        entity->rec->setHeading(1.5707963f);
        ASSERT_NE(entity->addLogic(logic, 1, 0, 0), nullptr);
        if (withKnowledge)
            ASSERT_NE(entity->addKnowledge(knowledge, 1, 0, 0), nullptr);
        EXPECT_EQ(design.saveRT(install_.c_str(), "Sim"), 1);
        design.clear();
    }
    // Two starts of the scenario, then quit: what the simulation wrote, into out.
    void startTwice(std::string& out)
    {
        Workstation ws;
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
        Process sim({*plain_}, env());
        ASSERT_TRUE(ws.reaches(rtc::kStopped));
        for (int start = 0; start < 2; ++start) {
            ws.request(rtc::kStartRequest);
            ASSERT_TRUE(ws.reaches(rtc::kRunning));
            ASSERT_TRUE(waitFor([&] { return ws.simTime() > 0.05f; }));
            ws.request(rtc::kStopRequest);
            ASSERT_TRUE(ws.reaches(rtc::kStopped));
        }
        ws.request(rtc::kQuitRequest);
        EXPECT_EQ(sim.wait(), 0);
        out = readFile(install_ / "sim_out.txt");
    }
    void TearDown() override { fs::remove_all(install_); }

    std::map<std::string, std::string> env() const
    {
        return {{"BRINDLEX_DIR", install_.string()}, {"BRINDLEX_RT_DIR", install_.string()}};
    }

    static fs::path* dir_;
    static std::string* plain_;
    static std::string* autostart_;
    static std::string* inform_;
    // Its code bears the generation stamp 42.
    static std::string* stamped_;
    fs::path install_;
};

fs::path* EngineTest::dir_ = nullptr;
std::string* EngineTest::plain_ = nullptr;
std::string* EngineTest::autostart_ = nullptr;
std::string* EngineTest::inform_ = nullptr;
std::string* EngineTest::stamped_ = nullptr;

TEST(EngineHeaders, EveryStagedHeaderCompilesAsGnu17)
{
    fs::path dir = tempDir("headers");
    std::ofstream source(dir / "all.cpp");
    for (const char* header : {"qx_scenarios.h", "qx_logics.h", "qx_knowledge.h", "qx_models.h", "qx_networks.h",
                               "qx_rtc.h", "basic_dyn.h"})
        source << "#include <" << header << ">\n";
    source << "#include \"array.cpp\"\n";
    // The base federate ambassadors of the HLA folders and the headers naming an RTI's own
    // compile against an RTI's headers (the hla tests build them against each interface); the
    // plug-in SDK under brx/ takes that folder as its own include path (the plug-in tests build
    // a plug-in against it).
    const std::set<std::string> rtiHeaders{"RTI.h", "KdFederateAmbassador.h", "RTI/logicalTimeFactoryImpl.h",
                                           "RTI/logicalTimeImpl.h", "RTI/logicalTimeIntervalImpl.h"};
    for (const auto& entry : fs::recursive_directory_iterator(kInclude)) {
        const std::string relative = fs::relative(entry.path(), kInclude).string();
        if (entry.path().extension() == ".h" && strncasecmp(relative.c_str(), "hla", 3) != 0 &&
            relative.rfind("brx/", 0) != 0 && !rtiHeaders.count(relative))
            source << "#include \"" << relative << "\"\n";
    }
    source.close();
    EXPECT_EQ(gxx({"-std=gnu++17", "-Wno-write-strings", "-I" + kInclude, "-c", (dir / "all.cpp").string(), "-o",
                   (dir / "all.o").string()},
                  dir / "log"),
              0)
        << readFile(dir / "log");
    fs::remove_all(dir);
}

TEST(EngineHeaders, CopyIsCutToAnArrayAndSkipsANullSource)
{
    char small[8];
    std::memset(small, 'z', sizeof small);
    qx_strcpy(small, "abcdefghijklmnopqrst");
    EXPECT_STREQ(small, "abcdefg");

    char kept[8] = "keep";
    qx_strcpy(kept, nullptr);
    EXPECT_STREQ(kept, "keep");

    char wide[32];
    char* pointer = wide;
    qx_strcpy(pointer, "twenty characters...");
    EXPECT_STREQ(wide, "twenty characters...");
}

TEST_F(EngineTest, SimulationBuildsAsExecutableAndSharedObject)
{
    ASSERT_FALSE(plain_->empty()) << readFile(*dir_ / "plain" / "build.log") << readFile(*dir_ / "plain" / "link.log");
    fs::path so = install_ / "sim.so";
    std::vector<std::string> args = {"-std=gnu++17", "-Wno-write-strings", "-fPIC", "-shared", "-DSIM_DLL",
                                     "-I" + kInclude, "-I" + kSim, kSim + "/Sim_intf.cpp", kSim + "/Sim_code.cpp",
                                     "-L" + kLib, "-lbrindlex", "-lbrindlex_mil", "-o", so.string()};
    ASSERT_EQ(gxx(args, install_ / "so.log"), 0) << readFile(install_ / "so.log");
    ASSERT_EQ(Process({"nm", "-D", "--defined-only", so.string()}, {}, (install_ / "nm").string()).wait(), 0);
    std::string symbols = readFile(install_ / "nm");
    for (const char* entry : {"initRtc", "startRtc", "stopRtc", "getRtc", "ticRtc", "cleanRtc"})
        EXPECT_NE(symbols.find(std::string(" T ") + entry + "\n"), std::string::npos) << entry;
}

// The demangled names of the global symbols an archive defines; strong only on request.
std::vector<std::string> definedNames(const std::string& archive, bool strongOnly)
{
    fs::path dir = tempDir("nm");
    EXPECT_EQ(Process({"nm", "-g", "--defined-only", "-C", archive}, {}, (dir / "nm").string()).wait(), 0);
    std::istringstream lines(readFile(dir / "nm"));
    fs::remove_all(dir);
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 19 && (!strongOnly || std::string("TDBR").find(line[17]) != std::string::npos))
            names.push_back(line.substr(19));
    return names;
}

// The class or namespace a demangled name belongs to, or the function itself.
std::string ownerOf(std::string name)
{
    for (const char* prefix : {"typeinfo name for ", "typeinfo for ", "vtable for ", "guard variable for "})
        if (name.rfind(prefix, 0) == 0)
            name.erase(0, std::strlen(prefix));
    return name.substr(0, std::min(name.find("::"), name.find('(')));
}

// The library defines nothing of the workstation's model but the weak shapefile reader that
// brindlex_shp.o replaces and, of its core, only what the staged headers declare: the reader and
// what it takes from them stay local to it.
TEST(EngineLibrary, DefinesNothingOfTheModelAndOfTheCoreOnlyWhatItStages)
{
    std::vector<std::string> library = definedNames(kLib + "/libbrindlex.a", false);
    auto defines = [&](const std::string& part) {
        return std::any_of(library.begin(), library.end(),
                           [&](const std::string& name) { return name.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(defines("WCoord::moveBy("));
    EXPECT_TRUE(defines("brx_engine::readRuntimeCopy("));
    EXPECT_TRUE(defines("brx_engine::sqlPassword("));
    EXPECT_TRUE(defines("readShapeFile("));

    const std::pair<std::string, std::vector<std::string>> workstation[] = {
        {testPath("MODEL_ARCHIVE"), {"readShapeFile"}},
        {testPath("CORE_ARCHIVE"), {"WCoord", "strGetNew", "strAlloc", "strAdd", "getPathName"}},
    };
    for (const auto& [archive, staged] : workstation) {
        std::set<std::string> names, owners;
        for (const std::string& name : definedNames(archive, true)) {
            names.insert(name);
            owners.insert(ownerOf(name));
        }
        owners.erase("(anonymous namespace)");
        for (const std::string& name : library) {
            std::string owner = ownerOf(name);
            bool declared = std::find(staged.begin(), staged.end(), owner) != staged.end();
            EXPECT_TRUE(declared || (!names.count(name) && !owners.count(owner))) << archive << ": " << name;
        }
    }
}

TEST_F(EngineTest, AnswersEveryRequestOfTheControlBlock)
{
    ASSERT_FALSE(plain_->empty());
    Workstation ws;
    ws.request(rtc::kQuitRequest);  // left from an earlier process
    Process sim({*plain_}, env());
    ASSERT_TRUE(waitFor([&] { return ws.loaded() == sim.pid(); }));
    EXPECT_TRUE(ws.reaches(rtc::kStopped));
    EXPECT_TRUE(sim.running());
    EXPECT_TRUE(fs::exists(install_ / "sim_out.txt"));

    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    ws.request(rtc::kStartRequest);
    ASSERT_TRUE(ws.reaches(rtc::kRunning));
    float started = ws.simTime();
    EXPECT_TRUE(waitFor([&] { return ws.simTime() > started + 0.05f; }));
    // Whole Hz: the bits of a float of 1 or more read as an int are above 10^9; a plain
    // engine's rate reaches several MHz on a fast machine.
    EXPECT_TRUE(waitFor([&] { return ws.rtc.get(rtc::kRate) > 0; }));
    EXPECT_LT(ws.rtc.get(rtc::kRate), 1000000000);

    const std::pair<int32_t, int32_t> answers[] = {
        {rtc::kPauseRequest, rtc::kPaused},
        {rtc::kResumeRequest, rtc::kRunning},
        {rtc::kStopRequest, rtc::kStopped},
    };
    for (auto [request, answer] : answers) {
        ws.request(request);
        EXPECT_TRUE(ws.reaches(answer)) << request;
    }

    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(), 0);
    EXPECT_EQ(ws.loaded(), 0);

    std::string out = readFile(install_ / "sim_out.txt");
    EXPECT_EQ(out.find("Cannot read the runtime copy"), std::string::npos) << out;
    for (const char* hook : {"runtimeSetup\n", "autorun\n", "createScenario\n", "createPlayer\n", "setUserData\n"}) {
        size_t at = out.find(hook);
        EXPECT_NE(at, std::string::npos) << hook;
        EXPECT_EQ(out.find(hook, at + 1), std::string::npos) << hook;
    }
    EXPECT_NE(out.find("globalInit 3\n"), std::string::npos);
    // The federate's entry points follow the state word: the start resets it, the quit ends it
    // (the paused and idle states pass unseen when the next request comes first).
    size_t at = out.find("runtimeSetup\n");
    for (const std::string line : {"BrindlexAmbassadorState " + std::to_string(RTC_Starting), std::string("BrindlexAmbassadorReset"),
                                   "BrindlexAmbassadorState " + std::to_string(RTC_Pausing),
                                   "BrindlexAmbassadorState " + std::to_string(RTC_Resuming),
                                   "BrindlexAmbassadorState " + std::to_string(RTC_Stopping), std::string("BrindlexAmbassadorExit")}) {
        at = out.find(line + "\n", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << out;
        ++at;
    }
}

TEST_F(EngineTest, AnEmptyOrUnknownScenarioLeavesItStopped)
{
    ASSERT_FALSE(plain_->empty());
    Workstation ws;
    Process sim({*plain_}, env());
    ASSERT_TRUE(ws.reaches(rtc::kStopped));
    for (const char* name : {"", "Nope"}) {
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, name);
        ws.request(rtc::kStartRequest);
        EXPECT_TRUE(ws.reaches(rtc::kStopped)) << name;
    }
    EXPECT_TRUE(sim.running());
}

// Empty, missing, a folder, garbage or cut short: the copy is refused with one line and the
// simulation ends with status 1, its loaded word cleared.
TEST_F(EngineTest, ARuntimeCopyThatCannotBeReadEndsItWithAnError)
{
    ASSERT_FALSE(plain_->empty());
    saveDesignEntity();
    fs::path copy = install_ / "Sim.rt";
    const std::string whole = readFile(copy);
    ASSERT_GT(whole.size(), 100u);
    std::vector<std::pair<std::string, std::string>> cases = {{"empty", ""}, {"missing", ""}, {"folder", ""},
                                                              {"garbage", "\x01\x02 not a copy\n\xff\n"}};
    for (size_t cut : {whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4})
        cases.emplace_back("cut at " + std::to_string(cut), whole.substr(0, cut));
    for (const auto& [name, bytes] : cases) {
        fs::remove_all(copy);
        fs::remove(install_ / "sim_out.txt");
        if (name == "folder")
            fs::create_directory(copy);
        else if (name != "missing")
            std::ofstream(copy, std::ios::binary) << bytes;
        Workstation ws;
        Process sim({*plain_}, env());
        EXPECT_EQ(sim.wait(), 1) << name;
        EXPECT_EQ(ws.loaded(), 0) << name;
        const std::string log = readFile(install_ / "sim_out.txt");
        const std::string line = "Cannot read the runtime copy <" + copy.string() + ">\n";
        EXPECT_NE(log.find(line), std::string::npos) << name << "\n" << log;
        EXPECT_EQ(log.find("globalInit"), std::string::npos) << name << "\n" << log;
    }
}

// A scenario whose terrain has a shapefile layer: its makefile links the engine's shapefile reader
// on shapelib's shared library, and the simulation it builds answers the layer's shapes as the
// workstation reads them. Without the layer the program needs no shapelib and answers none.
TEST_F(EngineTest, ASimulationBuiltByItsMakefileAnswersTheShapesOfItsShapefileLayer)
{
    for (const bool layer : {true, false}) {
        SCOPED_TRACE(layer ? "with the layer" : "without it");
        MakefileFolders folders;
        for (const char* file : {"Sim.h", "Sim_code.cpp", "Sim_intf.cpp"})
            fs::copy_file(kSim + "/" + file, folders.gen() + "/" + file);
        setField(folders.db.options.simName, "Sim");
        setField(folders.db.options.compOpt, "SIM_GIS");
        ScnRep* scenario = addScenarioS(folders.db);
        std::string expected;
        if (layer) {
            ArcInfRep& arcInfo = scenario->terrain->arcInfo;
            ASSERT_EQ(arcInfo.open(fixturePath("/terrain/shapefile/mexico/states.shp").c_str()), 1);
            ASSERT_EQ(arcInfo.layers.size(), 1u);
            for (const ArcInfShp& shape : arcInfo.layers[0].shapes)
                expected += "gis states " + std::to_string(shape.type) + " " + std::string(shape.values.back()) + "\n";
            ASSERT_EQ(arcInfo.layers[0].shapes.size(), 32u);
        }
        EXPECT_EQ(folders.makefile("Sim").find(" -lshp ") != std::string::npos, layer);
        ASSERT_EQ(folders.db.saveRT(install_.c_str(), "Sim"), 1);
        const fs::path log = install_ / "make.log";
        ASSERT_EQ(Process({"/usr/bin/make", "-C", folders.sim.path(), "-f", "Sim.mak"}, {}, log.string()).wait(300), 0)
            << readFile(log);
        const std::string program = folders.sim.file("Sim");
        ASSERT_EQ(Process({"readelf", "-d", program}, {}, log.string()).wait(), 0);
        EXPECT_EQ(readFile(log).find("libshp.so") != std::string::npos, layer) << readFile(log);

        fs::remove(install_ / "sim_out.txt");
        Workstation ws;
        ws.request(rtc::kQuitRequest);  // left from an earlier process
        Process sim({program}, env());
        ASSERT_TRUE(waitFor([&] { return ws.loaded() == sim.pid(); }));
        ASSERT_TRUE(ws.reaches(rtc::kStopped));
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
        ws.request(rtc::kStartRequest);
        ASSERT_TRUE(ws.reaches(rtc::kRunning));
        ws.request(rtc::kQuitRequest);
        EXPECT_EQ(sim.wait(), 0);
        const std::string out = readFile(install_ / "sim_out.txt");
        std::string answered;
        for (size_t at = out.find("gis "); at != std::string::npos; at = out.find("gis ", at + 1))
            answered += out.substr(at, out.find('\n', at) + 1 - at);
        EXPECT_EQ(answered, expected) << out;
    }
}

// A scenario of the generated code that the runtime copy lacks has no entities to set up.
TEST_F(EngineTest, AScenarioTheRuntimeCopyLacksIsNotStarted)
{
    ASSERT_FALSE(plain_->empty());
    EXPECT_EQ(database().saveRT(install_.c_str(), "Sim"), 1);
    Workstation ws;
    Process sim({*plain_}, env());
    ASSERT_TRUE(ws.reaches(rtc::kStopped));
    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    ws.request(rtc::kStartRequest);
    EXPECT_TRUE(ws.reaches(rtc::kStopped));
    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(), 0);
    EXPECT_EQ(readFile(install_ / "sim_out.txt").find("createScenario"), std::string::npos);
}

// Once cleaned up, it ends by the signal, which its parent can name.
TEST_F(EngineTest, StopSignalsEndItThroughTheControlHandler)
{
    ASSERT_FALSE(plain_->empty());
    for (int signal : {SIGTERM, SIGINT}) {
        Workstation ws;
        Process sim({*plain_}, env());
        ASSERT_TRUE(waitFor([&] { return ws.loaded() == sim.pid(); }));
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
        ws.request(rtc::kStartRequest);
        ASSERT_TRUE(ws.reaches(rtc::kRunning));
        kill(sim.pid(), signal);
        EXPECT_EQ(sim.wait(), -1) << signal;
        EXPECT_EQ(sim.endSignal(), signal);
        EXPECT_EQ(ws.loaded(), 0) << signal;
        EXPECT_EQ(ws.state(), RTC_Terminated) << signal;
    }
}

TEST_F(EngineTest, AutoStartRunsTheScenarioWithoutARequest)
{
    ASSERT_FALSE(autostart_->empty());
    Workstation ws;
    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    Process sim({*autostart_}, env());
    EXPECT_TRUE(ws.reaches(rtc::kRunning));
    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(), 0);
}

TEST_F(EngineTest, InformReachesTheWorkstationAsAMessageEvent)
{
    ASSERT_FALSE(inform_->empty());
    Workstation ws;
    Process sim({*inform_}, env());
    ASSERT_TRUE(ws.reaches(rtc::kStopped));
    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    ws.request(rtc::kStartRequest);
    ASSERT_TRUE(ws.reaches(rtc::kRunning));

    RtEvents events;
    events.ring().attach(ws.upd.part(upd::kSimEvents, kEventHead.size),
                         {ws.segments.get(eventPoolKey("sim"), 0), 32 * evt::kSize}, 32);
    const EvtItem* item = nullptr;
    ASSERT_TRUE(waitFor([&] { return (item = events.pop()) != nullptr; }));
    EXPECT_EQ(item->code, 1000);
    EXPECT_STREQ(item->name, "Error");
    EXPECT_EQ(item->dataText(), "x");
    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(), 0);
}

// The workstation's end of the simulation's event ring, once the simulation made its pool.
RtEvents simEvents(Workstation& ws)
{
    RtEvents events;
    events.ring().attach(ws.upd.part(upd::kSimEvents, kEventHead.size),
                         {ws.segments.get(eventPoolKey("sim"), 0), 32 * evt::kSize}, 32);
    return events;
}

// A start the simulation refuses leaves it stopped and tells the workstation why; a runtime
// copy of another generation than the code is also told at once, at the launch.
TEST_F(EngineTest, AStartItRefusesIsToldWithItsReason)
{
    ASSERT_FALSE(plain_->empty());
    ASSERT_FALSE(stamped_->empty());
    const std::string copy = "<" + (fs::path(install_) / "Sim.rt").string() + ">";
    const struct {
        const std::string* program;
        int64_t copyStamp;
        const char* scenario;
        bool lacking;  // the copy holds no scenario
        std::string reason;  // empty: it starts
        bool toldAtLaunch;
    } cases[] = {
        {plain_, 0, "Nope", false, "The simulation's code holds no scenario <Nope>: generate the code and build it again", false},
        {plain_, 0, "", false, "No scenario is named to start", false},
        {plain_, 0, "S", true, "The runtime copy holds no scenario <S>: generate the code again", false},
        {stamped_, 41, "S", false, "The runtime copy " + copy + " is older than the simulation's code: generate the code again", true},
        {stamped_, 43, "S", false, "The simulation's code is older than its runtime copy " + copy + ": build it again", true},
        {stamped_, 42, "S", false, "", false},
        {stamped_, 0, "S", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason.empty() ? "starts" : c.reason);
        generationStamp = c.copyStamp;
        Database& design = database();
        if (!c.lacking)
            addScenarioS(design);
        EXPECT_EQ(design.saveRT(install_.c_str(), "Sim"), 1);
        design.clear();
        generationStamp = 0;

        Workstation ws;
        Process sim({*c.program}, env());
        ASSERT_TRUE(ws.reaches(rtc::kStopped));
        RtEvents events = simEvents(ws);
        if (c.toldAtLaunch) {
            const EvtItem* told = nullptr;
            ASSERT_TRUE(waitFor([&] { return (told = events.pop()) != nullptr; }));
            EXPECT_STREQ(told->name, "_StaleCopy");
            EXPECT_EQ(told->dataText(), c.reason);
        }
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, c.scenario);
        ws.request(rtc::kStartRequest);
        if (c.reason.empty()) {
            EXPECT_TRUE(ws.reaches(rtc::kRunning));
        } else {
            EXPECT_TRUE(ws.reaches(rtc::kStopped));
            const EvtItem* refused = nullptr;
            ASSERT_TRUE(waitFor([&] { return (refused = events.pop()) != nullptr; }));
            EXPECT_STREQ(refused->name, "_StartRefused");
            EXPECT_EQ(refused->dataText(), c.reason);
            EXPECT_NE(readFile(fs::path(install_) / "sim_out.txt").find(c.reason + "\n"), std::string::npos);
        }
        ws.request(rtc::kQuitRequest);
        EXPECT_EQ(sim.wait(), 0);
    }
}

size_t count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// The design entity E carries logic 31 and knowledge 41: each start makes them again, once.
TEST_F(EngineTest, EachSetUpHookRunsOncePerStart)
{
    ASSERT_FALSE(plain_->empty());
    saveDesignEntity();
    std::string out;
    ASSERT_NO_FATAL_FAILURE(startTwice(out));
    const std::pair<const char*, size_t> lines[] = {
        {"runtimeSetup\n", 1}, {"globalInit 1\n", 1}, {"autorun\n", 1}, {"globalInit 3\n", 1},
        {"createScenario\n", 2}, {"createPlayer\n", 2}, {"createEntity\n", 2}, {"createLogic\n", 2},
        {"createKnowledge\n", 2}, {"setUserData\n", 2}, {"logic tic of E\n", 2}, {"knowledge tic of E\n", 2},
    };
    for (auto [line, times] : lines)
        EXPECT_EQ(count(out, line), times) << line << out;
}

// E carrying logic 31 alone: its run ticks it, from each start.
TEST_F(EngineTest, ALoneLogicTicksFromEachStart)
{
    ASSERT_FALSE(plain_->empty());
    saveDesignEntity(false);
    std::string out;
    ASSERT_NO_FATAL_FAILURE(startTwice(out));
    EXPECT_EQ(count(out, "logic tic of E\n"), 2u) << out;
    EXPECT_EQ(count(out, "createKnowledge\n"), 0u) << out;
}

// E starts at (100, 200) heading east at 10 m/s; its record is in slot 0 while the moving
// entities word is 1, and the pool stays as it was made while it is 0.
TEST_F(EngineTest, MovingEntitiesAreWrittenIntoThePool)
{
    ASSERT_FALSE(plain_->empty());
    saveDesignEntity();
    for (int32_t moving : {1, 0}) {
        Workstation ws;
        ws.upd.setInt32(upd::kMovingEntities, moving);
        ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
        Process sim({*plain_}, env());
        ASSERT_TRUE(ws.reaches(rtc::kStopped));
        ws.request(rtc::kStartRequest);
        ASSERT_TRUE(ws.reaches(rtc::kRunning));
        ASSERT_TRUE(waitFor([&] { return ws.simTime() > 0.3f; }));
        ws.request(rtc::kPauseRequest);
        ASSERT_TRUE(ws.reaches(rtc::kPaused));

        unsigned char* pool = ws.segments.get(entityKey(), 0);
        ASSERT_NE(pool, nullptr);
        EntRecord slot;
        std::memcpy(slot.bytes, pool, EntRecord::kSize);
        float time = ws.simTime();
        if (moving) {
            EXPECT_EQ(slot.id(), 21);
            EXPECT_EQ(slot.index(), 0);
            EXPECT_EQ(slot.free(), 0);
            EXPECT_NEAR(slot.x(), 100 + 10 * time, 1e-2);
            EXPECT_NEAR(slot.y(), 200, 1e-3);
        } else {
            EXPECT_EQ(slot.id(), 0);
            EXPECT_EQ(slot.free(), 1);
        }
        ws.request(rtc::kQuitRequest);
        EXPECT_EQ(sim.wait(), 0);
    }
}

} // namespace

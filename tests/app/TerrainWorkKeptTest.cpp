// Terrain work on the real main window kept at the quit: each change modifies the database, so the
// quit asks, and a Yes saves what the reopened database shows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "editors/terrain/MeshEditor.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "DiagramMenus.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

constexpr int kElevationNode = 1059;

class TerrainWorkKeptTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // The terrain as the database saved it: only the user's work modifies it.
        ASSERT_EQ(main().sl_savedbClick(), true);
        showWithMapTabs();
    }
    void TearDown() override
    {
        // These globals may still point at the road and mesh the test drew, so they are cleared
        // before the base teardown.
        currentRoad = nullptr;
        currentMesh = nullptr;
        MeshEditor::setCurrent(nullptr);
        workspace.currentTool = 0;
        main().hide();
        MapPaneTest::TearDown();
    }

public:
    // A road of two strips drawn with the road tool.
    void drawRoad()
    {
        showTab(MainShell::kRoads);
        {
            // The name is asked for while the tool button is clicked, so the scripted answer lives
            // just for that click and the map presses run without it.
            ScriptedModals answer(nameAnswer("Coast"));
            click("sl_addroad");
        }
        // Three presses give two strips, 200 to 300 and 300 to 400, which is the count checked
        // after reopening.
        for (int x : {200, 300, 400})
            clickMap(main(), at(x, 300));
    }
    // A material mesh drawn with the mesh tool, built and kept by its dialog's OK.
    void drawMesh()
    {
        showTab(MainShell::kMeshes);
        click("sl_addmesh");
        // Installed before the drag because the mesh dialog runs inside it. The script needs the
        // current mesh for its width, and presses create before OK so that a built mesh is what
        // gets kept.
        const ScriptedModals modals([](QDialog& dialog) {
            choose(control<QComboBox>(&dialog, "cb_mtype"), "Material");
            const MeshRep* mesh = MeshEditor::current();
            ASSERT_NE(mesh, nullptr);
            // A tenth of the mesh's width, made positive by fabs: a width of 500 or -500 both give
            // a sampling of 50.
            type(&dialog, "tf_sampling", std::to_string(std::fabs(mesh->width()) / 10.0).c_str());
            press(&dialog, "bt_create");
            press(&dialog, "bt_ok");
        });
        dragOnMap(main(), Qt::LeftButton, {at(100, 100), at(200, 180), at(300, 250)});
    }
    // An elevation cell loaded on the layers dialog's page, then its OK.
    void loadElevation()
    {
        // The fixture's file is copied into the data directory first, and the scripted chooser
        // then answers with that copy, so the layer loads from where the application keeps its
        // data.
        const std::string copy = std::string(getDataDir()) + "/Elev/w122_n37.dt0";
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        writeBytes(copy, fileBytes(fixturePath() + "/terrain/dted0/w122_n37.dt0"));
        ScriptedFiles chooser([copy](const FileQuery&) { return copy; });
        const ScriptedModals modals([](QDialog& dialog) {
            if (!qobject_cast<TTLayersProp*>(&dialog))
                return;
            press(&dialog, "tf_elevFnameBrowse");
            press(&dialog, "btn_OK");
        });
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        // Routing to the node opens the layers dialog, so the file, the chooser and the dialog
        // script must all be in place before this line.
        route(nodeOfKind(kElevationNode));
    }
    ScnRep& reopened()
    {
        // Opens the saved file again, so the scenario returned comes from what was stored and not
        // from the objects the test worked on.
        EXPECT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
        ScnRep* scenario = database().getScenario("Alpha");
        EXPECT_NE(scenario, nullptr);
        return *scenario;
    }
};

TEST_F(TerrainWorkKeptTest, EachTerrainChangeMakesTheQuitAskAndYesSavesIt)
{
    const struct {
        const char* what;
        // The work functions are public in the fixture because the test body is a derived class,
        // and C++ does not let it form &TerrainWorkKeptTest::drawRoad from a protected member.
        void (TerrainWorkKeptTest::*work)();
        std::function<bool(ScnRep&)> kept;
    } rows[] = {
        {"a road drawn", &TerrainWorkKeptTest::drawRoad,
         [](ScnRep& scenario) {
             const RoadRep* road = scenario.roads.findRoad("Coast");
             return road && road->strips.nbElem() == 2;
         }},
        {"a mesh drawn", &TerrainWorkKeptTest::drawMesh,
         [](ScnRep& scenario) { return scenario.meshes.find("Msh_1") != nullptr; }},
        {"a layer loaded", &TerrainWorkKeptTest::loadElevation,
         [](ScnRep& scenario) {
             // Compares the file name alone, so the directory part of the stored path does not
             // matter.
             return scenario.terrain && scenario.terrain->elevation.file.find("w122_n37.dt0") != std::string::npos;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one database, so each must start unmodified; otherwise the quit could ask
        // because of the row before.
        ASSERT_EQ(database().modified, 0);
        (this->*row.work)();
        EXPECT_EQ(database().modified, 1);
        messages.messages.clear();
        // The question is put and answered inside confirmQuit, so the answer has to be scripted
        // before the call.
        messages.script({{1, 0}});
        EXPECT_TRUE(main().confirmQuit());
        EXPECT_EQ(shown("question"), std::vector<std::string>{"Quit Brindlex?|Database is modified.\nDo you want to save it?"});
        EXPECT_EQ(database().modified, 0);
        EXPECT_TRUE(row.kept(reopened()));
        // Reopening replaced the scenario objects, so the current one is looked up again by name
        // before the next row draws on it.
        currentScenario = database().getScenario("Alpha");
        ASSERT_NE(currentScenario, nullptr);
        // A reopened scenario may come back without a terrain, yet the next row works on one. The
        // new one is linked to its scenario and must leave the database unmodified for the check
        // at the top of the loop.
        if (!currentScenario->terrain) {
            currentScenario->terrain = std::make_unique<TerrainRep>();
            currentScenario->terrain->setScenario(currentScenario);
        }
        main().refreshAll();
    }
}

} // namespace

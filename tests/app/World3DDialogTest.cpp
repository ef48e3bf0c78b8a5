// The "3D World" page of the terrain dialog, opened from the terrain's "Settings" node of the
// real main window's design tree: its fields loaded and stored by Apply, the 3-D database chosen,
// reloaded and cleared, and the bounding box measured by the real tool and queried.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/Database.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "plugins/Plugin.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct EditorCall {
    Draw* draw;
    void* data;
    int code;
};

std::vector<EditorCall>& editorCalls()
{
    static std::vector<EditorCall> calls;
    return calls;
}

int recordEditor(Draw* draw, void* data, int code)
{
    editorCalls().push_back({draw, data, code});
    return 0;
}

std::vector<int> codes()
{
    std::vector<int> sent;
    for (const EditorCall& call : editorCalls())
        sent.push_back(call.code);
    return sent;
}

constexpr int kSettingsNode = 1057;

class World3DDialogTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        editorCalls().clear();
        database().plugins.calls[Plugin::kEditor3D].bindFunction(recordEditor);
        terrain().setCentre(WCoord(WC_XYZ, 100.0, 200.0, 5.0));
        terrain().setSize(4000.0f, 3000.0f);
    }
    void TearDown() override
    {
        database().plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        if (QDialog* form = DialogRegistry::startupFormOf("TTerrainProp"))
            form->reject();
        MapPaneTest::TearDown();
    }

    Editor3D& world() { return currentScenario->editor3D; }
    // The dialog as a click on the terrain's "Settings" node shows it, on its "3D World" page.
    TTerrainProp* open()
    {
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        QTreeWidgetItem* settings = nodeOfKind(kSettingsNode);
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        route(settings);
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TTerrainProp*>(DialogRegistry::startupFormOf("TTerrainProp"));
        if (dialog)
            showPage(dialog, "TabSheet22");
        return dialog;
    }
    static std::vector<std::string> labels(TTerrainProp* dialog, const char* prefix)
    {
        std::vector<std::string> texts;
        for (const char axis : {'x', 'y', 'z'})
            texts.push_back(textOf(dialog, (std::string(prefix) + axis).c_str()));
        return texts;
    }
};

using Texts = std::vector<std::string>;

TEST_F(World3DDialogTest, ThePageShowsTheRecordAndApplyStoresWhatItShows)
{
    world().showAtStart = 0;
    world().terrainOffset = WCoord(WC_UTM, 10.0, 20.0, 30.0);
    world().terrainOffset.zone = 33;
    world().terrainOffset.hemisphere = 'S';
    world().objectsOffset = WCoord(WC_UTM, 1.0, 2.0, 3.0);
    world().setFile("/worlds/base.osg");
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* name;
        const char* text;
    } shownRows[] = {
        {"TabSheet22", "3D World"}, {"cb_cType", "UTM"}, {"tf_zone", "33"}, {"tf_h", "S"},
        {"tf_osgLLx", "10.0"},     {"tf_osgLLy", "20.0"}, {"tf_osgLLz", "30.0"}, {"tf_xOffset", "1.0"},
        {"tf_yOffset", "2.0"},     {"tf_zOffset", "3.0"}, {"tf_osgFname", "/worlds/base.osg"},
        {"bt_compute", "Recompute"}, {"cb_osgShow", "Show/Load at Start"}, {"tf_ct_x", "0"},
    };
    for (const auto& row : shownRows)
        EXPECT_EQ(row.name == std::string("TabSheet22") ? latin1(dialog->findChild<QTabWidget*>(QStringLiteral("TerrSubPages"))->tabText(1))
                                                       : textOf(dialog, row.name),
                  row.text)
            << row.name;
    EXPECT_EQ(latin1(control<QWidget>(dialog, "cb_cType")->toolTip()), "Database internal coordinates");
    EXPECT_FALSE(checked(dialog, "cb_osgShow"));
    for (const char* utm : {"lb_zone", "tf_zone", "lb_h", "tf_h"})
        EXPECT_TRUE(usable(dialog, utm)) << utm;

    choose(control<QComboBox>(dialog, "cb_cType"), "Lat-Lon");
    for (const char* utm : {"lb_zone", "tf_zone", "lb_h", "tf_h"})
        EXPECT_FALSE(usable(dialog, utm)) << utm;
    type(dialog, "tf_osgFname", "/typed/elsewhere.osg");
    type(dialog, "tf_xOffset", "7.5");
    press(dialog, "cb_osgShow");
    EXPECT_EQ(world().showAtStart, 0) << "only Apply stores";
    press(dialog, "btn_Apply");
    EXPECT_EQ(world().showAtStart, 1);
    EXPECT_EQ(world().terrainOffset.kind, WC_LLA);
    EXPECT_EQ(world().terrainOffset.zone, 33);
    EXPECT_EQ(world().terrainOffset.hemisphere, 'S');
    EXPECT_EQ(world().objectsOffset.kind, WC_LLA);
    EXPECT_EQ(world().objectsOffset.x, 7.5);
    EXPECT_STREQ(world().getFile(), "/worlds/base.osg");
    EXPECT_EQ(codes(), (std::vector<int>{36}));

    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 5568"), std::string::npos);
}

TEST_F(World3DDialogTest, BrowseReloadAndClearTellThe3DEditor)
{
    world().bottomLeft = WCoord(WC_LLA, 1.0, 2.0, 3.0);
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    FileQuery asked;
    const std::string chosen = std::string(getDataDir()) + "/worlds/city.ive";
    ScriptedFiles files([&](const FileQuery& query) {
        asked = query;
        return chosen;
    });
    press(dialog, "bt_openOsg");
    EXPECT_EQ(asked.folder, getDataDir());
    EXPECT_EQ(asked.filter, "OSG File (*.osg *.ive *.flt *.obj)");
    EXPECT_STREQ(world().getFile(), chosen.c_str());
    EXPECT_EQ(textOf(dialog, "tf_osgFname"), chosen);
    press(dialog, "bt_reloadOsg");
    press(dialog, "bt_cleanOsg");
    EXPECT_EQ(textOf(dialog, "tf_osgFname"), "");
    EXPECT_EQ(world().getFile(), nullptr);
    EXPECT_EQ(world().bottomLeft.kind, WC_XYZ);
    EXPECT_EQ(world().bottomLeft.x, 0.0);
    EXPECT_EQ(codes(), (std::vector<int>{16, 16, 16}));
    for (const EditorCall& call : editorCalls()) {
        EXPECT_EQ(call.draw, main().mainDrawing());
        EXPECT_EQ(call.data, currentScenario);
    }

    database().plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
    press(dialog, "bt_reloadOsg");
    EXPECT_EQ(editorCalls().size(), 3u);
}

TEST_F(World3DDialogTest, RecomputeMeasuresTheDatabaseAndTheQueryShowsItInEachSystem)
{
    fs::create_directories(install_.file("Tools"));
    fs::copy_file(testPath("OSGBBOX"), install_.file("Tools/vp_osgbbox"));
    const std::string scene = install_.file("Data/box.osg");
    writeBytes(scene, "Geode {\n  num_drawables 1\n  Geometry {\n    PrimitiveSets 1\n    {\n"
                      "      DrawArrays POINTS 0 2\n    }\n    VertexArray Vec3Array 2\n    {\n"
                      "      1 2 3\n      7 8 9\n    }\n  }\n}\n");
    world().setFile(scene.c_str());
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_compute");
    EXPECT_EQ(labels(dialog, "tf_bl_"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(labels(dialog, "tf_ct_"), (Texts{"4", "5", "6"}));
    EXPECT_EQ(labels(dialog, "tf_tr_"), (Texts{"7", "8", "9"}));

    // "Map Center" and "LL Corner" write the labels less the terrain's centre and lower-left.
    press(dialog, "bt_mapCenter1");
    EXPECT_EQ((Texts{textOf(dialog, "tf_osgLLx"), textOf(dialog, "tf_osgLLy"), textOf(dialog, "tf_osgLLz")}),
              (Texts{"-96", "-195", "1"}));
    press(dialog, "bt_mapCorner2");
    EXPECT_EQ((Texts{textOf(dialog, "tf_xOffset"), textOf(dialog, "tf_yOffset"), textOf(dialog, "tf_zOffset")}),
              (Texts{"1901", "1302", "-2"}));
    EXPECT_EQ(world().terrainOffset.x, 0.0) << "nothing is stored before Apply";

    choose(control<QComboBox>(dialog, "cb_sCoord"), "Lat-Lon");
    EXPECT_EQ(world().centre.kind, WC_LLA);
    for (const std::string& text : labels(dialog, "tf_ct_"))
        EXPECT_FALSE(text.empty());
    EXPECT_TRUE(std::string("NS").find(textOf(dialog, "tf_ct_x")[0]) != std::string::npos) << textOf(dialog, "tf_ct_x");
    EXPECT_TRUE(std::string("EW").find(textOf(dialog, "tf_ct_y")[0]) != std::string::npos) << textOf(dialog, "tf_ct_y");
    press(dialog, "bt_mapCenter1");
    EXPECT_EQ(textOf(dialog, "tf_osgLLx"), "-100") << "a degree text reads as 0";

    choose(control<QComboBox>(dialog, "cb_sCoord"), "X-Y");
    EXPECT_EQ(world().centre.kind, WC_XYZ);
    EXPECT_EQ(labels(dialog, "tf_ct_"), (Texts{"4", "5", "6"}));

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(install_.file("Tools")))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"vp_osgbbox"}));
}

} // namespace

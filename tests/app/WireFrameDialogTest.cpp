// The wire-frame layer dialog as a user works it in the real main window: shown by the Tools
// menu and by the layers dialog's wire-frame page, the raster texture and the level of detail
// set and cancelled, the effect position picked on the map pane and the layer saved.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/Format.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "editors/terrain/forms/TWireFrameProp.h"
#include "terrain/LayerBox.h"
#include "tests/editors/terrain/WireFrameFixture.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// The fixture for the dialog over a layer of two frames. The dialog writes each change into the
// layer at once; Ok only closes it, and Cancel writes back what was found on opening. The tests
// therefore look at layer() right after a press.
class WireFrameDialogTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // The map clicks need real pixels, so the window gets a fixed size, is shown and has its
        // events handled before a position is worked out.
        main().resize(1000, 800);
        main().show();
        QApplication::processEvents();
        // Nine nodes 100 m apart at a height of 10, so nodes[1][1] lies at (100, 100). The second
        // frame starts at x = 1000, well away from where the effect is applied.
        WireFrame first = gridFrame("first", 3, 3, 100.0, 10.0);
        first.textureShown = 1;
        WireFrame second = gridFrame("second", 2, 2, 50.0, 5.0, 1000.0, 0.0);
        layer().frames = {first, second};
        layer().recompute();
        layer().autoLod = 1;
        layer().lod = 4;
    }
    // The dialogs are closed before the main window is hidden. The pick is cleared as well: it is
    // shared state holding a pointer to the dialog that asked, and would otherwise pass into the
    // next test.
    void TearDown() override
    {
        if (QDialog* form = DialogRegistry::startupFormOf("TWireFrameProp"))
            form->hide();
        if (main().TLayersProp().isVisible())
            main().TLayersProp().reject();
        workspace.mapPick = {};
        main().hide();
        MapPaneTest::TearDown();
    }
    WireFrameRep& layer() { return terrain().wireFrame; }
    std::vector<int> textureFlags() { return {layer().frames[0].textureShown, layer().frames[1].textureShown}; }
    // The dialog as Tools > "Terrain Data" > "WireFrame..." shows it.
    TWireFrameProp* open()
    {
        // The real menu action is triggered, so the wiring of the menu is tested along. A missing
        // or hidden dialog is reported here but still returned, which is why callers check the
        // pointer before using it.
        main().findChild<QAction*>(QStringLiteral("MM_WireFrame"))->trigger();
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TWireFrameProp*>(DialogRegistry::startupFormOf("TWireFrameProp"));
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    static QSlider* bar(TWireFrameProp* dialog) { return control<QSlider>(dialog, "tb_wfLod"); }
    // Pressing the button hides the dialog and starts the pick, and the click on the map ends it.
    // The pixel is cut to whole numbers, so the picked position can lie slightly off the one asked
    // for.
    void pickAt(TWireFrameProp* dialog, const WCoord& position)
    {
        press(dialog, "sb_xymanual");
        const ScreenPoint pixel = terrain().toScreen(position);
        clickMap(main(), at(int(pixel.x), int(pixel.y)));
        QApplication::processEvents();
    }
};

TEST_F(WireFrameDialogTest, TheMenuShowsTheLayersSettingsAndCancelRestoresThem)
{
    // The two frames now differ, which shows below that the box follows the first frame.
    layer().frames[1].textureShown = 0;
    TWireFrameProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "WireFrame Properties");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->windowType(), Qt::Tool);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(textOf(dialog, "cb_wfTex"), "Hide Raster");
    EXPECT_EQ(textOf(dialog, "Label1"), "Max");
    EXPECT_EQ(textOf(dialog, "Label8"), "Min");
    EXPECT_EQ(textOf(dialog, "lb_seLat"), "???:??:??");
    EXPECT_EQ(textOf(dialog, "cb_seType"), "");
    EXPECT_EQ(textOf(dialog, "tf_seAlt"), "0");
    EXPECT_FALSE(usable(dialog, "bt_seApply"));

    // The box says "Hide", so it is the reverse of textureShown.
    EXPECT_FALSE(checked(dialog, "cb_wfTex")) << "the first frame's texture is shown";
    EXPECT_TRUE(checked(dialog, "cb_wfAutoLod"));
    EXPECT_FALSE(usable(dialog, "tb_wfLod"));
    EXPECT_EQ(bar(dialog)->value(), 4);

    press(dialog, "cb_wfTex");
    EXPECT_EQ(textureFlags(), (std::vector<int>{0, 0}));
    press(dialog, "cb_wfAutoLod");
    EXPECT_EQ(layer().autoLod, 0);
    EXPECT_TRUE(usable(dialog, "tb_wfLod"));
    // The slider could not be used while the automatic level was on, so that is switched off
    // first. The value goes into the layer without waiting for Ok.
    bar(dialog)->setValue(10);
    EXPECT_EQ(layer().lod, 10);
    press(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->isVisible());
    // One box stands for all frames, and Cancel gives them all the state it had on opening. The
    // second frame therefore ends at 1, though it was 0 before.
    EXPECT_EQ(textureFlags(), (std::vector<int>{1, 1}));
    EXPECT_EQ(layer().autoLod, 1);
    EXPECT_EQ(layer().lod, 4);

    // A level out of range at activation restores within it; Ok keeps the settings.
    layer().lod = 14;
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "btn_Cancel");
    // The 14 was remembered as 10, the level brought into range, and that is what Cancel writes
    // back.
    EXPECT_EQ(layer().lod, 10);
    dialog = open();
    press(dialog, "cb_wfTex");
    press(dialog, "bt_ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(textureFlags(), (std::vector<int>{0, 0}));

    press(open(), "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 4540"), std::string::npos);
}

TEST_F(WireFrameDialogTest, TheLayersPageShowsTheDialogAndBothShowTheOneLevelOfDetail)
{
    layer().autoLod = 0;
    bool shownFromPage = false;
    ScriptedModals script([&](QDialog& shown) {
        // The handler is called for each modal dialog that runs; only the layers dialog is meant
        // here.
        if (&shown != &main().TLayersProp())
            return;
        press(&shown, "bt_wfEdit");
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TWireFrameProp*>(DialogRegistry::startupFormOf("TWireFrameProp"));
        ASSERT_NE(dialog, nullptr);
        shownFromPage = dialog->isVisible();
        EXPECT_EQ(bar(dialog)->value(), 4);
        bar(dialog)->setValue(3);
        press(dialog, "bt_ok");
        // Ends the modal run. Without it showLayerPage() would not return.
        shown.reject();
    });
    main().TLayersProp().showLayerPage(kWireFrameLayer);
    EXPECT_TRUE(shownFromPage);
    EXPECT_EQ(layer().lod, 3);
    ScriptedModals again([&](QDialog& shown) {
        if (&shown != &main().TLayersProp())
            return;
        // The page's slider has a scale of its own: it stands at 8 for the level 3 that the other
        // dialog shows as 3.
        EXPECT_EQ(control<QSlider>(&shown, "tb_wfLod")->value(), 8);
        shown.reject();
    });
    main().TLayersProp().showLayerPage(kWireFrameLayer);
}

TEST_F(WireFrameDialogTest, TheEffectIsAppliedWhereTheMapIsClicked)
{
    const WCoord vertex(WC_XYZ, 100.0, 100.0, 0.0);
    // Brings the vertex into the visible pane so that it can be clicked.
    terrain().setCentre(vertex);
    main().refreshAll();
    TWireFrameProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "TabSheet2");
    press(dialog, "sb_xymanual");
    EXPECT_FALSE(dialog->isVisible());
    // A reference to the shared state and not a copy, so the checks after the click see it change.
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    EXPECT_EQ(pick.requester, 992);
    EXPECT_EQ(pick.dialog, static_cast<void*>(dialog));
    EXPECT_EQ(pick.shape, 4);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);

    const ScreenPoint pixel = terrain().toScreen(vertex);
    clickMap(main(), at(int(pixel.x), int(pixel.y)));
    // Worked out from the recorded mouse position and not from the vertex, because the click was
    // made on a whole pixel.
    const WCoord expected = terrain().toWorld(workspace.mousePos.x, workspace.mousePos.y);
    EXPECT_EQ(dialog->editor().effectPosition().x, expected.x);
    EXPECT_EQ(dialog->editor().effectPosition().y, expected.y);
    EXPECT_EQ(dialog->editor().effectPosition().z, 0.0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    // convert() changes the point in place, and the unconverted one is needed again for the
    // distance.
    WCoord geodetic = expected;
    geodetic.convert(WC_LLA);
    EXPECT_EQ(textOf(dialog, "lb_seLat"), latToText(geodetic.getLat(), 0));
    EXPECT_EQ(textOf(dialog, "lb_seLon"), lonToText(geodetic.getLon(), 0));
    EXPECT_TRUE(usable(dialog, "bt_seApply"));

    choose(control<QComboBox>(dialog, "cb_seType"), "Cavity");
    type(dialog, "tf_seAlt", "30");
    type(dialog, "tf_seArea", "20");
    press(dialog, "bt_seApply");
    EXPECT_FALSE(usable(dialog, "bt_seApply")) << "until the next pick";
    const double distance = std::hypot(expected.x - 100.0, expected.y - 100.0);
    ASSERT_LT(distance, 20.0) << "the click lies on the vertex";
    // A cavity takes the typed altitude of 30 as -30. The node at the click sinks by the distance
    // from it, while nodes[0][0], some 141 m away, lies outside the area of 20 and stays at 10.
    EXPECT_DOUBLE_EQ(layer().frames[0].nodes[1][1].z, groundEffect(10.0, -30.0, distance, 20.0));
    EXPECT_EQ(layer().frames[0].nodes[0][0].z, 10.0);

    pickAt(dialog, vertex);
    EXPECT_TRUE(usable(dialog, "bt_seApply"));
    EXPECT_EQ(textOf(dialog, "tf_seAlt"), "30") << "the typed values stay over a pick";
}

TEST_F(WireFrameDialogTest, ASecondPressEndsThePickAndClosingEndsItsOwn)
{
    TWireFrameProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "TabSheet2");
    int other = 0;
    // A pick held by some other requester; the address only has to differ from the dialog's. The
    // press ends that pick with state 3 instead of starting one of its own, so the dialog stays
    // visible.
    workspace.mapPick = {2, 4242, &other, 4, 0, 0, 0, 0};
    main().MapArea->setCursor(Qt::CrossCursor);
    press(dialog, "sb_xymanual");
    EXPECT_EQ(workspace.mapPick.state, 3);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(dialog->isVisible());

    workspace.mapPick = {};
    press(dialog, "sb_xymanual");
    EXPECT_EQ(workspace.mapPick.state, 2);
    // Closing the dialog in the middle of its own pick drops the pick. The click that follows must
    // neither bring the dialog back nor fill in a position.
    dialog->reject();
    EXPECT_EQ(workspace.mapPick.state, 0);
    clickMap(main(), at(100, 100));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "lb_seLat"), "???:??:??");
}

TEST_F(WireFrameDialogTest, SaveAsksThenRewritesTheLayersFile)
{
    const std::string folder = std::string(getDataDir()) + "/WFrame";
    std::filesystem::create_directories(folder);
    layer().file = "frames.wrf";
    const std::string path = folder + "/frames.wrf";
    // The refusal comes first, while the file does not exist yet; after the other answer its
    // absence could no longer be checked.
    const struct {
        int answer;
        bool written;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TWireFrameProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        messages.script({{c.answer, 0}});
        press(dialog, "btn_Save");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(std::filesystem::exists(path), c.written);
    }
    ASSERT_EQ(messages.of("question").size(), 2u);
    // rfind() with position 0 can match only at the start, so this tests the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(messages.of("question")[1].text.rfind("Overwrite WireFrame Database\nwith current settings", 0), 0u);
    const std::string written = fileBytes(path);
    EXPECT_EQ(written.substr(0, 6), "2\t100\n");
    // A round trip: the file is read into a fresh layer, saved under a second name and compared
    // byte by byte, so nothing is lost or changed by reading.
    WireFrameRep read;
    ASSERT_EQ(read.open(path.c_str()), 1);
    read.file = "again.wrf";
    ASSERT_EQ(read.saveDatabase(), 1);
    EXPECT_EQ(fileBytes(folder + "/again.wrf"), written);

    // A layer without a file name is told and the dialog stays.
    layer().file.clear();
    TWireFrameProp* dialog = open();
    // Answered with 1, so the save is really tried and fails for want of a name.
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.shown("error"), Lines{"Error|Cannot save database:\n"});
}

TEST_F(WireFrameDialogTest, AClearedOrReopenedLayerLeavesTheOpenDialogNoFrame)
{
    TWireFrameProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The layer is emptied under the open dialog. Its box and Cancel must then cope with no frames
    // and must not bring the old ones back.
    layer().close();
    press(dialog, "cb_wfTex");
    press(dialog, "btn_Cancel");
    EXPECT_TRUE(layer().frames.empty());

    fillThreeFrames(layer());
    dialog = open();
    // Replaces the frames a second time while the dialog is open. The box and Cancel have to work
    // on the new ones, down to the third.
    fillThreeFrames(layer());
    press(dialog, "cb_wfTex");
    EXPECT_EQ(layer().frames[2].textureShown, 0);
    press(dialog, "btn_Cancel");
    EXPECT_EQ(layer().frames[2].textureShown, 1);

    // The terrain replaced while the dialog stays: its buttons reach no freed layer.
    dialog = open();
    // The assignment destroys the old terrain together with the wire-frame layer inside it. The
    // new one is tied to the scenario before the refresh draws it.
    currentScenario->terrain = std::make_unique<TerrainRep>();
    currentScenario->terrain->setScenario(currentScenario);
    main().refreshAll();
    press(dialog, "cb_wfTex");
    press(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace

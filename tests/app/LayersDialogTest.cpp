// The terrain layers dialog, opened modally from the terrain's layer nodes of the real main
// window's design tree: its pages, life cycle, file fields, lists, levels of detail, saves and
// bottom buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/Database.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// Each test opens the layers dialog modally, acts on it in a lambda while it is shown, and then
// compares the terrain, the scenario and the scripted messages with what the controls did. The
// dialog is reached through a design tree node or through showLayerPage, and both ways pass
// through whileShown, which installs its handler before it opens anything. The dialog belongs to
// the main window and is reused between openings, so text left in a control can still be there the
// next time. Tests that change the current scenario, its lock or the repository mode work on
// globals, which must be back in place when the test ends.
constexpr int kElevationNode = 1059;
constexpr int kRasterNode = 1058;
constexpr int kWebMapNode = 1070;
constexpr int kCoastNode = 1064;

class LayersDialogTest : public MapPaneTest {
protected:
    // Runs before the base teardown, while the window and the scenario still exist. It
    // dereferences currentScenario, so a test that sets that pointer to null must restore it
    // before it ends.
    void TearDown() override
    {
        if (dialog().isVisible())
            dialog().reject();
        // The lock and the repository mode live outside the dialog and would otherwise stay set
        // after the test that changed them.
        currentScenario->Base::locked = 0;
        repositoryMode = 0;
        MapPaneTest::TearDown();
    }

    TTLayersProp& dialog() { return main().TLayersProp(); }

    // Acts in the dialog while the tree's node of the layer kind shows it modally; the dialog is
    // closed afterwards unless the act closed it.
    void inDialog(int node, const std::function<void(TTLayersProp&)>& act)
    {
        // Tests change the terrain directly, without telling the tree. Marking the scenario part
        // dirty and refreshing before the lookup lets nodeOfKind search a tree that reflects those
        // changes.
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        whileShown([&] { route(nodeOfKind(node)); }, act);
    }
    // The same, shown for the layer kind as the map and the terrain page show it.
    void inDialogOfKind(int kind, const std::function<void(TTLayersProp&)>& act)
    {
        whileShown([&] { dialog().showLayerPage(kind); }, act);
    }
    // The handler is installed first and open is called second, so the act runs while open is
    // still in progress. Both lambdas capture by reference, which is sound because neither is used
    // after this method returns.
    void whileShown(const std::function<void()>& open, const std::function<void(TTLayersProp&)>& act)
    {
        // Without this flag a dialog that never appeared would let the test pass, since the
        // expectations inside the act would never be evaluated.
        bool ran = false;
        ScriptedModals script([&](QDialog& shown) {
            // The handler compares addresses, so the act runs for the layers dialog alone. Another
            // modal dialog that reaches the handler is just rejected.
            if (&shown == &dialog()) {
                ran = true;
                act(dialog());
            }
            // An act may already have closed the dialog with OK or Cancel; rejecting is for a
            // dialog still open, so that the opening call can return.
            if (shown.isVisible())
                shown.reject();
        });
        open();
        EXPECT_TRUE(ran);
    }

    // Copies the elevation file into the Elev folder of the data directory and returns its full
    // path. Tests can then open it by that path or by its bare name. The expected numbers below
    // come from this file: it covers latitude 37 to 38 and longitude -122 to -121.
    static std::string elevFixture()
    {
        const std::string copy = std::string(getDataDir()) + "/Elev/w122_n37.dt0";
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        writeBytes(copy, fileBytes(fixturePath() + "/terrain/dted0/w122_n37.dt0"));
        return copy;
    }
};

TEST_F(LayersDialogTest, ALayerNodeShowsOnlyItsPageAndHelpOpensItsTopic)
{
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        EXPECT_EQ(visibleTabs(shown.LayersCtrl), Lines{"Elevations"});
        EXPECT_EQ(latin1(shown.windowTitle()), "Terrain Layer Properties");
        EXPECT_GE(shown.minimumWidth(), 711);
        EXPECT_GE(shown.minimumHeight(), 498);
        EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(shown.windowModality(), Qt::WindowModal);
        // While the dialog has loaded the scenario, the scenario's win points at it; closing must
        // set the link back to null, which is checked after the act.
        EXPECT_EQ(currentScenario->win, &shown);
        EXPECT_EQ(shown.editor().terrain(), &terrain());
        EXPECT_EQ(items(control<QComboBox>(&shown, "cb_eCoord")), (Lines{"X-Y", "Lat-Lon", "LL Decimal"}));
        EXPECT_EQ(textOf(&shown, "cb_elevHide"), "Hide");
        EXPECT_EQ(textOf(&shown, "bt_Eclear"), "Clear");
        EXPECT_EQ(control<QLineEdit>(&shown, "tf_elevFname")->maxLength(), 255);
    });
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(currentScenario->win, nullptr);

    // Another code keeps the page.
    inDialogOfKind(999, [&](TTLayersProp& shown) { EXPECT_EQ(visibleTabs(shown.LayersCtrl), Lines{"Elevations"}); });
    // The code 999 selects no page, so the dialog stays on the elevation page of the opening
    // before, whose code is 51.
    EXPECT_EQ(dialog().page(), 51);

    const struct {
        int node;
        const char* tab;
        const char* help;
    } rows[] = {{kWebMapNode, "WebMap", "Help context 9743\n"}, {kRasterNode, "Raster", "Help context 5882\n"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tab);
        // The log grows over the rows. Remembering its length here lets the check look just at the
        // text this row adds, so a help line from an earlier row cannot count.
        const size_t before = guiLogText().size();
        inDialog(row.node, [&](TTLayersProp& shown) {
            EXPECT_EQ(visibleTabs(shown.LayersCtrl), Lines{row.tab});
            press(&shown, "btn_Help");
        });
        const std::string logged = guiLogText().substr(before);
        EXPECT_NE(logged.find(row.help), std::string::npos) << logged;
        // The first and the last match being at the same position means the topic was logged
        // exactly once. The check before it rules out that both searches failed, which would also
        // compare equal.
        EXPECT_EQ(logged.find("Help context"), logged.rfind("Help context")) << logged;
    }
}

// Covers two reasons to close unloaded, no current scenario and a current object of the wrong
// type, and then the case where the dialog stays open but leaves its controls alone because
// another window holds the scenario's link.
TEST_F(LayersDialogTest, WithoutTheScenarioOrWhileItsWindowIsOpenTheDialogDoesNotLoad)
{
    ScnRep* scenario = currentScenario;
    const struct {
        const char* name;
        bool current;
        int type;
    } cases[] = {{"no scenario", false, ScnRep::kType}, {"another object's type", true, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        currentScenario = c.current ? scenario : nullptr;
        scenario->type = c.type;
        // Shown directly and not through whileShown, because here the dialog is expected to close
        // by itself without any act.
        dialog().show();
        // The closing may need the event loop, so this macro keeps processing events and tests the
        // condition again for up to 5000 ms before it fails.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog().isVisible(), 5000);
        EXPECT_EQ(scenario->win, nullptr);
        scenario->type = ScnRep::kType;
    }
    currentScenario = scenario;

    // The scenario's own dialog holds its window link: the controls keep what they held.
    inDialog(kElevationNode, [&](TTLayersProp& shown) { type(&shown, "tf_elevFname", "typed.elev"); });
    // This second dialog takes the scenario's win link and stays open across the next opening. Had
    // the layers dialog loaded anyway, the field would show the terrain's file in place of the
    // typed text.
    ASSERT_TRUE(DialogRegistry::showForm("TScnProp"));
    ASSERT_NE(currentScenario->win, nullptr);
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        EXPECT_EQ(textOf(&shown, "tf_elevFname"), "typed.elev");
        EXPECT_NE(currentScenario->win, &shown);
    });
    // The teardown closes the layers dialog only, so the scenario's own dialog has to be closed
    // here.
    DialogRegistry::startupFormOf("TScnProp")->reject();
}

TEST_F(LayersDialogTest, ALockedScenarioOrTheRepositoryDisablesOnlyOkAndApply)
{
    const struct {
        int locked;
        int repository;
        bool storing;
    } rows[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& row : rows) {
        // Gives each row its own trace number: 0 for the free scenario, 10 for the locked one and
        // 1 for the repository.
        SCOPED_TRACE(row.locked * 10 + row.repository);
        currentScenario->Base::locked = static_cast<short>(row.locked);
        repositoryMode = row.repository;
        inDialogOfKind(51, [&](TTLayersProp& shown) {
            // Checks that opening the dialog left the two conditions as they were set; otherwise
            // the button states below could be right for the wrong reason.
            EXPECT_EQ(currentScenario->Base::locked, row.locked);
            EXPECT_EQ(repositoryMode, row.repository);
            EXPECT_EQ(usable(&shown, "btn_OK"), row.storing);
            EXPECT_EQ(usable(&shown, "btn_Apply"), row.storing);
            for (const char* name : {"btn_Cancel", "btn_Help", "bt_Eclear", "tf_elevFnameBrowse", "bt_elevLayers"})
                EXPECT_TRUE(usable(&shown, name)) << name;
        });
    }
}

TEST_F(LayersDialogTest, AChosenFileLoadsTheLayerAndACancelledBrowseChangesNothing)
{
    const std::string file = elevFixture();
    std::vector<FileQuery> queries;
    std::string answer;
    // The chooser captures answer by reference and returns its value at the time of each call.
    // Assigning to it between two presses therefore changes what the next browse gives, while
    // queries keeps what the dialog asked for.
    ScriptedFiles chooser([&](const FileQuery& query) {
        queries.push_back(query);
        return answer;
    });
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        const WCoord centre = terrain().centre;
        press(&shown, "tf_elevFnameBrowse");
        EXPECT_EQ(terrain().centre.x, centre.x);
        EXPECT_TRUE(terrain().elevation.maps.empty());

        answer = file;
        press(&shown, "tf_elevFnameBrowse");
        ASSERT_EQ(queries.size(), 2u);
        EXPECT_EQ(queries[0].folder, std::string(getDataDir()) + "/Elev");
        EXPECT_NE(queries[0].filter.find("*.dt0"), std::string::npos);
        EXPECT_EQ(terrain().areaKind, WC_LLA);
        // convert changes the coordinate in place, so the corner is held in a local variable. In
        // WC_LLA form x is the latitude, here 37, and y the longitude.
        WCoord lowerLeft = terrain().getLowerLeft();
        lowerLeft.convert(WC_LLA);
        EXPECT_NEAR(lowerLeft.x, 37.0, 1e-3);
        auto* list = control<QListWidget>(&shown, "cl_elevLayers");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(textOf(&shown, "tf_elevFname"), file);
        choose(control<QComboBox>(&shown, "cb_eCoord"), "LL Decimal");
        // The lower-left field shows the latitude 37 and the upper-right field the longitude -121,
        // the two edges of the one-degree file, with five decimals.
        EXPECT_EQ(textOf(&shown, "tf_ell_x"), "37.00000");
        EXPECT_EQ(textOf(&shown, "tf_eur_y"), "-121.00000");

        // A tick hides the map at once; a press on the page's empty part reloads.
        list->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(terrain().elevation.maps[0].hidden, 1);
        // The map is changed behind the dialog's back, so the list still shows it unticked. The
        // tick can return only if the click below makes the page read the terrain again.
        terrain().elevation.maps[0].hidden = 0;
        // The point is 2 pixels from the left edge and 2 from the bottom of the page, away from
        // its controls, so the page itself receives the press.
        QTest::mouseClick(shown.controls(1).page, Qt::LeftButton, {}, QPoint(2, shown.controls(1).page->height() - 2));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);

        press(&shown, "tf_elevFnameBrowse");
        EXPECT_EQ(queries.back().folder, std::string(getDataDir()) + "/Elev");

        // "Bound Terrain" brings the terrain back onto the layer.
        terrain().setCentre(WCoord(WC_XYZ, 0.0, 0.0, 0.0));
        EXPECT_EQ(textOf(&shown, "bt_elevbound"), "Bound Terrain");
        press(&shown, "bt_elevbound");
        WCoord bounded = terrain().centre;
        bounded.convert(WC_LLA);
        // The layer spans latitude 37 to 38, so a terrain bound to it has its centre at 37.5;
        // before the press the centre had been moved off the layer.
        EXPECT_NEAR(bounded.x, 37.5, 1e-3);
    });
}

// The bar runs opposite to the stored level, as 101 minus the value: level 37 gives 64, bar 100
// gives level 1 and bar 1 gives level 100.
TEST_F(LayersDialogTest, TheLodBarSwitchesAutomaticOffAndTheBoxDisablesTheBar)
{
    terrain().coastline.lod = 37;
    terrain().coastline.autoLod = 0;
    inDialog(kCoastNode, [&](TTLayersProp& shown) {
        QScrollBar* bar = shown.controls(6).lod;
        EXPECT_EQ(bar->value(), 64);
        // Setting the bar during the load must not be taken for a move by the user, or loading
        // alone would write to the terrain.
        EXPECT_EQ(terrain().coastline.lod, 37) << "the load keeps the LOD";
        EXPECT_TRUE(bar->isEnabled());

        press(&shown, "cb_coastAutoLOD");
        EXPECT_EQ(terrain().coastline.autoLod, 1);
        EXPECT_FALSE(bar->isEnabled());
        for (const char* label : {"lb_coastLOD", "lb_coastLODmin", "lb_coastLODmax"})
            EXPECT_FALSE(usable(&shown, label)) << label;

        press(&shown, "cb_coastAutoLOD");
        // Switching automatic off again leaves the level at 1, not at the 37 it had before
        // automatic was switched on.
        EXPECT_EQ(terrain().coastline.lod, 1);
        EXPECT_TRUE(bar->isEnabled());
        // Automatic is turned on in both the terrain and the box without a press, so the bar can
        // be seen clearing both by itself. setChecked emits toggled but not clicked.
        terrain().coastline.autoLod = 1;
        shown.controls(6).autoLod->setChecked(true);
        bar->setValue(100);
        EXPECT_EQ(terrain().coastline.lod, 1);
        // QScrollBar emits no valueChanged when it is set to the value it already has. This move
        // to the other end of the range is a sure change, and it must store level 100 and end
        // automatic mode.
        bar->setValue(1);
        EXPECT_EQ(terrain().coastline.lod, 100);
        EXPECT_EQ(terrain().coastline.autoLod, 0);
        EXPECT_FALSE(checked(&shown, "cb_coastAutoLOD"));
    });
}

// Separates two kinds of control. A command such as Clear changes the terrain at once and Cancel
// does not bring the maps back, while a hide box reaches the terrain only with Apply or OK.
TEST_F(LayersDialogTest, OkStoresTheHideBoxesAndCancelKeepsOnlyWhatTheCommandsDid)
{
    elevFixture();
    // The bare name is enough because the fixture was copied into the Elev folder first.
    ASSERT_EQ(terrain().elevation.open("w122_n37.dt0"), 1);
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        press(&shown, "cb_elevHide");
        press(&shown, "bt_Eclear");
        EXPECT_TRUE(terrain().elevation.maps.empty());
        EXPECT_EQ(textOf(&shown, "tf_elevFname"), "");
        EXPECT_EQ(control<QListWidget>(&shown, "cl_elevLayers")->count(), 0);
        press(&shown, "btn_Cancel");
    });
    EXPECT_TRUE(terrain().elevation.maps.empty());
    EXPECT_EQ(terrain().elevation.hidden, 0);

    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        // The tick that Cancel abandoned must not survive in the reused dialog: the new opening
        // loads the box from the terrain, where hidden is still 0.
        EXPECT_FALSE(checked(&shown, "cb_elevHide"));
        press(&shown, "cb_elevHide");
        // This box belongs to the coastline, whose tab is not the one shown. It is pressed by name
        // to prove that storing covers more than the visible page.
        press(&shown, "cb_coastHide");
        press(&shown, "btn_Apply");
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(terrain().elevation.hidden, 1);
        EXPECT_EQ(terrain().scenario, currentScenario);
        // The second press undoes the tick that Apply stored, so OK must write 0 over the 1. The
        // coastline box is not touched again and stays stored as 1.
        press(&shown, "cb_elevHide");
        press(&shown, "btn_OK");
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_EQ(terrain().elevation.hidden, 0);
    EXPECT_EQ(terrain().coastline.hidden, 1);
    EXPECT_EQ(currentScenario->win, nullptr);
}

TEST_F(LayersDialogTest, TheEditButtonsAskTheRegistryForTheLayerDialogs)
{
    const struct {
        int node;
        const char* button;
        const char* form;
    } rows[] = {{kElevationNode, "bt_elevLayers", "TElevProp"}, {kElevationNode, "bt_hillshade", "THillshadeProp"},
                {kRasterNode, "bt_rasterEdit", "TRasterProp"}, {1060, "bt_wfEdit", "TWireFrameProp"},
                {1061, "bt_opfEdit", "TOpenFltProp"},          {1062, "bt_geoEdit", "TArcinfoProp"},
                {1063, "bt_navEdit", "TNavChartProp"},         {1072, "bt_svgEdit", "TSvgMapProp"}};
    // "Tuning" is usable while hill shading is on.
    terrain().elevation.hillShading = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        // Clears what was recorded before, so the search below sees just the requests made by this
        // row's opening and press.
        requests.requests.clear();
        inDialog(row.node, [&](TTLayersProp& shown) { press(&shown, row.button); });
        const std::vector<std::string> classes = requested();
        // The form is searched for in the list, not compared with the whole of it, so other
        // requests made during the opening do no harm.
        EXPECT_NE(std::find(classes.begin(), classes.end(), row.form), classes.end());
    }
}

// A real click on the control through its window, as the display gives it: a window blocked by
// a modal dialog does not get it.
void clickThroughWindow(QWidget* control)
{
    QWidget* window = control->window();
    // A widget has a native window handle only once its window has been created, so the window
    // must have been shown. The assertion returns from this helper alone, not from the calling
    // test.
    ASSERT_NE(window->windowHandle(), nullptr);
    // The click goes to the native window, which needs the position in window coordinates; mapTo
    // converts the control's centre.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

TEST_F(LayersDialogTest, EachEditWindowTakesClicksBesideTheDialogAndClosesOnCancel)
{
    const struct {
        int node;
        const char* button;
        const char* form;
        const char* control;
    } rows[] = {{kElevationNode, "bt_elevLayers", "TElevProp", "btn_Help"},
                {kRasterNode, "bt_rasterEdit", "TRasterProp", "bt_none"},
                {1060, "bt_wfEdit", "TWireFrameProp", "btn_Help"},
                {1061, "bt_opfEdit", "TOpenFltProp", "btn_Help"},
                {1062, "bt_geoEdit", "TArcinfoProp", "btn_Help"},
                {1063, "bt_navEdit", "TNavChartProp", "btn_Help"},
                {1072, "bt_svgEdit", "TSvgMapProp", "bt_widthUp"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        // Kept outside the act because a failed assertion in a lambda leaves just the lambda. It
        // is also read after Cancel, so closing has to hide the window and not delete it.
        QDialog* window = nullptr;
        inDialog(row.node, [&](TTLayersProp& shown) {
            press(&shown, row.button);
            // The edit window is looked for among the dialog's children by its exact class name,
            // and only a visible one counts.
            for (QDialog* each : shown.findChildren<QDialog*>())
                if (each->isVisible() && std::string(each->metaObject()->className()) == row.form)
                    window = each;
            ASSERT_NE(window, nullptr);
            // A click sent through the native window needs that window on the screen, so the test
            // waits for it to be exposed.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            auto* control = window->findChild<QAbstractButton*>(QString::fromLatin1(row.control));
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isEnabled());
            // The spy has to exist before the click, since it counts only signals emitted after
            // its creation.
            const QSignalSpy clicks(control, &QAbstractButton::clicked);
            clickThroughWindow(control);
            EXPECT_EQ(clicks.count(), 1) << "the layer window takes the click";
            clickThroughWindow(window->findChild<QAbstractButton*>(QStringLiteral("btn_Cancel")));
            EXPECT_FALSE(window->isVisible()) << "Cancel closes it";
        });
        EXPECT_NE(window, nullptr);
    }
}

// Saves twice to a path that already holds a file. The answer 0 must leave the old bytes alone;
// the answer 1 must replace them and make the path the layer's file.
TEST_F(LayersDialogTest, TheSaveButtonAsksBeforeReplacingTheFile)
{
    const std::string file = elevFixture();
    ASSERT_EQ(terrain().elevation.open(file.c_str()), 1);
    const std::string target = std::string(getDataDir()) + "/Elev/relief.elev";
    writeBytes(target, "old\n");
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        type(&shown, "tf_elevFname", target.c_str());
        messages.script({{0, 0}});
        QTest::mouseClick(control<QToolButton>(&shown, "bt_saveElev"), Qt::LeftButton);
        EXPECT_EQ(fileBytes(target), "old\n");
        messages.script({{1, 0}});
        QTest::mouseClick(control<QToolButton>(&shown, "bt_saveElev"), Qt::LeftButton);
        EXPECT_NE(fileBytes(target), "old\n");
        EXPECT_EQ(terrain().elevation.file, target);
    });
    // Each line is the title and the text joined by a bar. Both clicks ask, but the refused one
    // reports nothing, so a single "saved" message remains.
    EXPECT_EQ(shown("question"), (Lines{"Warning|Overwrite existing Elevation?", "Warning|Overwrite existing Elevation?"}));
    EXPECT_EQ(shown("inform"), Lines{"Done|Elevation Database saved!"});
}

TEST_F(LayersDialogTest, TheElevationPageShowsAndStoresItsOwnControls)
{
    ASSERT_EQ(terrain().elevation.open(elevFixture().c_str()), 1);
    // Transparency mode 1 with altitude 120 is what the second radio button and its field have to
    // show after the load.
    terrain().elevation.setTransparency(1, 120);
    terrain().elevation.plotSize = 3;
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        auto* none = control<QRadioButton>(&shown, "rb_elevTrans0");
        auto* enabled = control<QRadioButton>(&shown, "rb_elevTrans1");
        EXPECT_EQ(textOf(&shown, "rb_elevTrans1"), "Enabled at...");
        EXPECT_EQ(textOf(&shown, "bt_elevOffset"), "Offset LL Corner");
        EXPECT_TRUE(enabled->isChecked());
        EXPECT_EQ(textOf(&shown, "tf_elevTransAlt"), "120");
        EXPECT_EQ(textOf(&shown, "tf_ePrecision"), "3");
        EXPECT_FALSE(usable(&shown, "bt_hillshade")) << "Tuning waits for hill shading";
        control<QCheckBox>(&shown, "cb_hillshade")->click();
        EXPECT_TRUE(usable(&shown, "bt_hillshade"));

        // Choosing no transparency empties and disables the altitude field; choosing it again
        // brings back the 120.
        none->click();
        EXPECT_EQ(textOf(&shown, "tf_elevTransAlt"), "");
        EXPECT_FALSE(usable(&shown, "tf_elevTransAlt"));
        enabled->click();
        EXPECT_EQ(textOf(&shown, "tf_elevTransAlt"), "120");
        // Not a number on purpose: OK accepts the text and stores the altitude as 0, while the
        // transparency mode stays 1.
        type(&shown, "tf_elevTransAlt", "abc");
        type(&shown, "tf_ePrecision", "5");

        // No move without a yes.
        const WCoord before = terrain().elevation.lowerLeft;
        messages.script({{0, 0}});
        press(&shown, "bt_elevOffset");
        // Inside an act the name shown means the dialog parameter and hides the fixture's function
        // of that name, so the questions are read through messages.
        EXPECT_EQ(messages.shown("question"), (Lines{"Question|Move the Elevations to Lower-Left corner?"}));
        EXPECT_EQ(terrain().elevation.lowerLeft.x, before.x);
        press(&shown, "btn_OK");
    });
    EXPECT_EQ(terrain().elevation.transparency, 1);
    EXPECT_EQ(terrain().elevation.transparencyAltitude, 0);
    EXPECT_EQ(terrain().elevation.plotSize, 5);
    EXPECT_EQ(terrain().elevation.hillShading, 1);

    // An area from 37.2 to 37.6 and from -121.8 to -121.4 lies within the one loaded map, so
    // optimizing has to keep that map in the list and in the terrain.
    terrain().setArea(WCoord(WC_LLA, 37.2, -121.8, 0.0), WCoord(WC_LLA, 37.6, -121.4, 0.0));
    inDialog(kElevationNode, [&](TTLayersProp& shown) {
        press(&shown, "bt_optimizeElev");
        EXPECT_EQ(shown.controls(LayersEditor::kElevation).list->count(), 1);
    });
    EXPECT_EQ(terrain().elevation.maps.size(), 1u);
}

// The two rounds build on each other. In the first both boxes start clear and are ticked; in the
// second both start ticked and only Outlined is clicked off, so Selectable must stay 1.
TEST_F(LayersDialogTest, TheNavChartPageStoresSelectableAndOutlinedIntoEveryClass)
{
    NavChartRep& layer = terrain().navChart;
    // One chart has two classes and the other has one, so a store that reached just the first
    // chart or the first class would be noticed.
    layer.charts = {NavChart{"Harbour", 0, {OGRClass{}, OGRClass{}}}, NavChart{"Sea", 0, {OGRClass{}}}};
    layer.selectable = 0;
    for (const bool outlined : {true, false}) {
        SCOPED_TRACE(outlined);
        inDialog(1063, [&](TTLayersProp& shown) {
            EXPECT_EQ(textOf(&shown, "cb_navchartOutlined"), "Outlined");
            EXPECT_EQ(control<QCheckBox>(&shown, "cb_navchartSelectable")->isChecked(), outlined ? false : true);
            EXPECT_EQ(control<QCheckBox>(&shown, "cb_navchartOutlined")->isChecked(), !outlined);
            QTest::mouseClick(control<QCheckBox>(&shown, "cb_navchartOutlined"), Qt::LeftButton);
            if (outlined)
                QTest::mouseClick(control<QCheckBox>(&shown, "cb_navchartSelectable"), Qt::LeftButton);
            press(&shown, "btn_OK");
        });
        EXPECT_EQ(layer.selectable, 1);
        EXPECT_EQ(layer.outlined, outlined ? 1 : 0);
        // OK has to carry the flag down from the layer to its charts and on to their classes;
        // checking the layer alone would miss a copy left behind.
        for (const NavChart& chart : layer.charts) {
            EXPECT_EQ(chart.outlined, outlined ? 1 : 0);
            for (const OGRClass& item : chart.classes)
                EXPECT_EQ(item.outlined, outlined ? 1 : 0);
        }
    }
}

TEST_F(LayersDialogTest, TheCoastlineAndArcInfoPagesPruneAndStoreSelectable)
{
    terrain().coastline.selectable = 0;
    terrain().arcInfo.selectable = 0;
    inDialog(kCoastNode, [&](TTLayersProp& shown) {
        EXPECT_EQ(textOf(&shown, "bt_coastBound"), "Resize Terrain");
        EXPECT_EQ(textOf(&shown, "bt_cWide"), "Pacific Centered");
        press(&shown, "bt_coastOptimize");
        // The answer is queued before the press that needs it, because the question is answered
        // while the press is still being handled.
        messages.script({{1, 0}});
        press(&shown, "bt_cWide");
        control<QCheckBox>(&shown, "cb_coastSelectable")->click();
        press(&shown, "btn_OK");
    });
    inDialog(1062, [&](TTLayersProp& shown) {
        EXPECT_EQ(textOf(&shown, "bt_arcinfoOptimize"), "Prune Out");
        press(&shown, "bt_arcinfoOptimize");
        control<QCheckBox>(&shown, "cb_arcinfoSelectable")->click();
        press(&shown, "btn_OK");
    });
    // The messages of both openings gather in one list, so their order also proves the order of
    // the three commands.
    EXPECT_EQ(shown("inform"), (Lines{"Done|Coast Database Optimized", "Done|Pacific Center Set\nSave the Coastline file!",
                                      "Done|Arc/Info Database Optimized"}));
    EXPECT_EQ(terrain().coastline.selectable, 1);
    EXPECT_EQ(terrain().arcInfo.selectable, 1);
}

} // namespace

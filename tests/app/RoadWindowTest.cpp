// The road network dialog and the road dialogs on the real main window's Roads tab, as a user
// works them: the network dialog modal through the modal runner, the road dialogs beside it.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "database/FoundWindows.h"
#include "editors/terrain/forms/TRoadNetProp.h"
#include "editors/terrain/forms/TRoadProp.h"
#include "terrain/RoadMgr.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Script = std::function<void(QDialog&)>;

// Gives the row texts from top to bottom as plain strings, so a whole list can be compared with
// string literals in one expectation.
std::vector<std::string> rowsOf(const QListWidget* list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back(latin1(list->item(i)->text()));
    return rows;
}

// Lets the events run until the window is hidden, for at most five seconds.
bool closesByItself(QWidget& window)
{
    // Each pass handles events for up to 50 ms and then looks at the window and the deadline
    // again, so the wait can overrun five seconds by a slice.
    QDeadlineTimer deadline(5000);
    while (window.isVisible() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The answer comes from the window and not from the deadline, so a window that hides in the
    // last slice still counts as closed.
    return !window.isVisible();
}

// Loads a fixture road network into the current scenario and gives the tests two ways in, both
// through the map's double click. workNetwork() runs a script while the modal network dialog is up
// and returns after it; openRoad() returns a road's dialog, which stays open beside the test.
// Which dialog comes up depends on currentRoad, so doubleClickRoads() sets it first.
class RoadWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // The names, row order and numbers expected below come from this network. It is loaded
        // before the Roads tab is shown, and a failed load ends SetUp, so the test body does not
        // run on an empty network.
        ASSERT_EQ(network().loadFile("Roads", fixturePath("/terrain").c_str(), "roads"), 1);
        showWithMapTabs();
        showTab(MainShell::kRoads);
    }
    void TearDown() override
    {
        // currentRoad points into the scenario's network, so it is cleared before the base fixture
        // tears down and no later test starts with a road that is gone.
        currentRoad = nullptr;
        main().hide();
        MapPaneTest::TearDown();
    }
    RoadMgr& network() { return currentScenario->roads; }
    RoadRep& road(const char* name)
    {
        // The road is looked up by name at each call. A reference kept by a test is valid only
        // until that road is deleted.
        RoadRep* found = network().findRoad(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The Roads tab's double click with the road current (none: the network).
    void doubleClickRoads(RoadRep* current)
    {
        // currentRoad is set even when it is null, so a road left current by an earlier step
        // cannot turn a request for the network into one for that road.
        currentRoad = current;
        if (current)
            current->select(1);
        main().MapAreaDoubleClick(main().MapArea);
    }
    // The network dialog as the double click shows it, worked by the script, which must close it.
    void workNetwork(const Script& script)
    {
        int shown = 0;
        // The handler must be in place before the double click, because the script runs inside
        // that call. Modal dialogs of another type are passed over without being counted.
        const ScriptedModals modals([&](QDialog& dialog) {
            if (!dynamic_cast<TRoadNetProp*>(&dialog))
                return;
            ++shown;
            script(dialog);
            // A script can end early, for example at a failed ASSERT, which leaves just the
            // lambda. The dialog is then closed here, so the double click can return and the test
            // reports a failure.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the script left the network dialog open";
                dialog.done(QDialog::Rejected);
            }
        });
        doubleClickRoads(nullptr);
        // Without this count a dialog that never came up would pass unnoticed, since none of the
        // script's expectations would have run.
        EXPECT_EQ(shown, 1);
    }
    // The road's dialog as the double click shows it.
    TRoadProp* openRoad(RoadRep& edited)
    {
        doubleClickRoads(&edited);
        // The road itself holds its open dialog in win, and the tests use that field to see
        // whether one is open. The result may be null, so callers assert it before use.
        auto* dialog = dynamic_cast<TRoadProp*>(edited.win);
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            EXPECT_TRUE(dialog->isVisible());
        return dialog;
    }
};

TEST_F(RoadWindowTest, TheNetworkDialogListsTheRoadsAndStoresItsSettingsAtApply)
{
    workNetwork([&](QDialog& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "Road Network Settings");
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* rows = control<QListWidget>(&dialog, "lb_roads");
        EXPECT_EQ(rowsOf(rows).size(), 5u);
        // A row holds the name, strip count, length and travel time. Here 0.10 km in 10 seconds
        // comes to about 10 m/s.
        EXPECT_EQ(latin1(rows->item(0)->text()), "B [1 strips] for 0.10 km - travel time 00:00:10");
        EXPECT_EQ(textOf(&dialog, "tf_points"), "4");
        EXPECT_EQ(textOf(&dialog, "tf_fdist"), "150");
        EXPECT_EQ(textOf(&dialog, "lb_simpleDist"), "Simplify up to");
        EXPECT_EQ(latin1(control<QWidget>(&dialog, "bt_optimize")->toolTip()), "Remove all roads outside the terrain");
        EXPECT_FALSE(usable(&dialog, "bt_del"));
        EXPECT_FALSE(usable(&dialog, "bt_prop"));
        EXPECT_FALSE(usable(&dialog, "tf_simpleDist")) << "not shown simplified";

        // Clicking a row makes its road the current one, which is what the delete and property
        // buttons wait for. The rows are not in alphabetical order: B is row 0 and A is row 1.
        clickRow(rows, 1);
        EXPECT_EQ(currentRoad, &road("A"));
        EXPECT_TRUE(usable(&dialog, "bt_del"));
        EXPECT_TRUE(usable(&dialog, "bt_prop"));

        press(&dialog, "cb_showSimple");
        EXPECT_TRUE(usable(&dialog, "tf_simpleDist"));
        type(&dialog, "tf_simpleDist", "250m");
        // The second press switches the simplified view off again. The distance field is disabled
        // but keeps its text, and Apply still stores it: "250m" becomes 250, without the unit.
        press(&dialog, "cb_showSimple");
        EXPECT_FALSE(usable(&dialog, "lb_simpleDist"));
        EXPECT_FALSE(usable(&dialog, "ut_simpleDist"));
        EXPECT_EQ(textOf(&dialog, "tf_simpleDist"), "250m");
        type(&dialog, "tf_fdist", "12.3");
        press(&dialog, "bt_apply");
        EXPECT_EQ(network().nodeDistance, 12.3f);
        EXPECT_EQ(network().simplification, 250);

        // Typed after Apply and followed by Cancel, so 99 must not reach the network, while the
        // applied 12.3 must stay.
        type(&dialog, "tf_fdist", "99");
        press(&dialog, "bt_help");
        press(&dialog, "bt_cancel");
    });
    EXPECT_EQ(network().nodeDistance, 12.3f) << "Cancel drops the distance typed after Apply";
    EXPECT_NE(guiLogText().find("Help context 4899"), std::string::npos);

    workNetwork([&](QDialog& dialog) {
        // The distance is stored as a float. Widened to double and written with 15 significant
        // digits, 12.3f reads 12.3000001907349 and not 12.3.
        EXPECT_EQ(textOf(&dialog, "tf_fdist"), "12.3000001907349");
        press(&dialog, "bt_ok");
    });
    EXPECT_EQ(network().costCode.text, nullptr) << "the default cost function is not kept";
}

TEST_F(RoadWindowTest, TheNetworkDialogDeletesAfterAskingAndFollowsRoadsDeletedElsewhere)
{
    workNetwork([&](QDialog& dialog) {
        auto* rows = control<QListWidget>(&dialog, "lb_roads");
        clickRow(rows, 0);
        // The answer is queued before the press, because the question is asked inside it. A first
        // value of 1 agrees to the deletion; the 0 used further down declines.
        messages.script({{1, 0}});
        press(&dialog, "bt_del");
        // Each recorded message reads as title, bar, text.
        EXPECT_EQ(shown("question"), std::vector<std::string>{"Delete|Delete selected Road?"});
        EXPECT_EQ(network().findRoad("B"), nullptr);
        EXPECT_EQ(rows->count(), 4);
        EXPECT_FALSE(usable(&dialog, "bt_del"));

        // The map deletes a road: the rows are filled again before a click uses them, the
        // settings typed kept.
        type(&dialog, "tf_fdist", "77");
        // This goes past the dialog, whose list still has a row for Z. With B gone that is row 1,
        // the very row clicked next, so using the old rows would reach a deleted road.
        network().removeRoad(&road("Z"));
        clickRow(rows, 1);
        EXPECT_EQ(rows->count(), 3);
        EXPECT_EQ(textOf(&dialog, "tf_fdist"), "77");
        // Main was row 3 of five. With B and Z gone from above it, it is row 1 of three.
        EXPECT_EQ(latin1(rows->item(1)->text()).substr(0, 4), "Main");
        // The click that refills the list picks nothing, so neither the deleted road nor the one
        // that moved into its row becomes current.
        EXPECT_EQ(currentRoad, nullptr);

        // Messages pile up over a test, so the earlier question is dropped before the next one is
        // compared.
        messages.messages.clear();
        messages.script({{0, 0}});
        press(&dialog, "bt_delAll");
        EXPECT_EQ(shown("question"), std::vector<std::string>{"Warning|Delete All Roads?"});
        EXPECT_EQ(network().roads.nbElem(), 3);
        press(&dialog, "bt_cancel");
    });
}

TEST_F(RoadWindowTest, TheFindWindowShowsTheNetworkDialogForTheRoads)
{
    int shown = 0;
    {
        const ScriptedModals modals([&](QDialog& dialog) {
            // Adds one for the network dialog and nothing for another modal. The dialog is then
            // rejected, so that openFoundObject() can return.
            shown += dynamic_cast<TRoadNetProp*>(&dialog) != nullptr;
            dialog.reject();
        });
        openFoundObject(&network());
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(RoadWindowTest, WithoutAScenarioTheNetworkDialogClosesAtOnce)
{
    // network() and road() reach through currentScenario, so neither may be called until the
    // pointer is put back.
    ScnRep* scenario = currentScenario;
    currentScenario = nullptr;
    bool closed = false;
    {
        const ScriptedModals modals([&](QDialog& dialog) {
            // The handler waits instead of closing the dialog, to see it close by itself. The
            // reject() after a failed wait merely ends the modal run.
            closed = closesByItself(dialog);
            if (!closed)
                dialog.reject();
        });
        EXPECT_TRUE(DialogRegistry::openModal("TRoadNetProp"));
    }
    // Put back before the check and before TearDown, which runs with the scenario in place again.
    currentScenario = scenario;
    EXPECT_TRUE(closed);
}

TEST_F(RoadWindowTest, TheNetworkDialogOpensTheCurrentRoadsDialogUsableBesideIt)
{
    TRoadProp* opened = nullptr;
    workNetwork([&](QDialog& dialog) {
        // Row 3 is Main, the road with two strips.
        clickRow(control<QListWidget>(&dialog, "lb_roads"), 3);
        press(&dialog, "bt_prop");
        opened = dynamic_cast<TRoadProp*>(road("Main").win);
        // A failure here returns from the lambda alone; workNetwork() then closes the network
        // dialog.
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->parentWidget(), &dialog) << "a modal dialog's own windows take input";
        EXPECT_EQ(textOf(opened, "lb_strips"), "2 strips");
        EXPECT_FALSE(usable(opened, "tf_height"));
        // The height can be edited once the location is Air, which is stored as location 1.
        choose(control<QComboBox>(opened, "cb_location"), "Air");
        EXPECT_TRUE(usable(opened, "tf_height"));
        type(opened, "tf_height", "120");
        press(opened, "bt_ok");
        EXPECT_FALSE(opened->isVisible());
        press(&dialog, "bt_ok");
    });
    EXPECT_EQ(road("Main").location, 1);
    EXPECT_EQ(road("Main").roadHeight, 120);
    EXPECT_EQ(road("Main").win, nullptr);
}

TEST_F(RoadWindowTest, TheRoadDialogShowsTheRoadAndStoresItAtOk)
{
    RoadRep& side = road("Side");
    // Set by hand so that the check after OK can see the flag being cleared.
    side.isNew = 1;
    TRoadProp* dialog = openRoad(side);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Road Property Window");
    EXPECT_EQ(main().dialogs.ownedDialogs(), DialogRegistry::List{dialog});
    EXPECT_EQ(textOf(dialog, "tf_name"), "Side");
    EXPECT_EQ(textOf(dialog, "tf_id"), std::to_string(side.id));
    EXPECT_EQ(rowsOf(control<QListWidget>(dialog, "strips")),
              std::vector<std::string>{"(P3)-(P4) : [Backward, ???] 20.0 m/s"});
    EXPECT_EQ(textOf(dialog, "tf_height"), "80");
    EXPECT_EQ(control<QSlider>(dialog, "tb_transp")->value(), 30);
    EXPECT_TRUE(usable(dialog, "tb_transp"));
    EXPECT_EQ(textOf(dialog, "lb_height"), "Height");

    // Shown again while open, the dialog keeps what was typed.
    type(dialog, "tf_width", "12");
    // A second double click finds the dialog through the road's win and returns the same one,
    // without loading the road again over the typed width.
    EXPECT_EQ(openRoad(side), dialog);
    EXPECT_EQ(textOf(dialog, "tf_width"), "12");

    // Stays installed to the end of the test and answers the colour chooser that bt_color opens.
    const ScriptedModals colours([](QDialog& chooser) {
        auto* colours = dynamic_cast<QColorDialog*>(&chooser);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
        colours->accept();
    });
    press(dialog, "bt_color");
    choose(control<QComboBox>(dialog, "cb_visual"), "Opaque");
    EXPECT_FALSE(usable(dialog, "tb_transp"));
    press(dialog, "cb_hidden");
    // Read just before OK, so the expected step of one belongs to storing the road and not to the
    // edits made before.
    const int changes = network().changeCount;
    press(dialog, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 4945"), std::string::npos);
    press(dialog, "bt_ok");
    // Red is in the lowest byte: 0x12, 0x34 and 0x56 for red, green and blue are stored as
    // 0x563412.
    EXPECT_EQ(side.colour, 0x563412);
    EXPECT_EQ(side.look, 1);
    // The slider stood at 30, but an opaque road is stored with transparency 0.
    EXPECT_EQ(side.transparency, 0);
    EXPECT_EQ(side.shown, 0);
    EXPECT_EQ(side.roadWidth, 12);
    EXPECT_EQ(side.isNew, 0);
    EXPECT_EQ(network().changeCount, changes + 1);
    EXPECT_EQ(side.win, nullptr);
    // Closing clears win at once, while the dialog object lives until the posted deletes run. The
    // dialog pointer must not be used after this.
    runPostedDeletes();
    EXPECT_TRUE(main().dialogs.ownedDialogs().empty());
}

TEST_F(RoadWindowTest, ALockedRoadOrARefusedNameKeepsTheDialogOpen)
{
    // Locked before the dialog opens, since OK is enabled or disabled from what the dialog loads.
    road("Main").locked = 1;
    TRoadProp* dialog = openRoad(road("Main"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(usable(dialog, "bt_ok"));
    press(dialog, "cb_locked");
    EXPECT_TRUE(usable(dialog, "bt_ok"));

    // B belongs to another road, so OK must refuse it. The width is typed along with it to show
    // that a refusal stores nothing: the road keeps 10, not 33.
    type(dialog, "tf_name", "B");
    type(dialog, "tf_width", "33");
    press(dialog, "bt_ok");
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"|This name is already defined!"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(control<QLineEdit>(dialog, "tf_name")->selectedText()), "B");
    EXPECT_STREQ(road("Main").name, "Main");
    EXPECT_EQ(road("Main").roadWidth, 10);
    // Pressing cb_locked freed the OK button in the dialog, but the road itself stays locked until
    // an OK goes through.
    EXPECT_EQ(road("Main").locked, 1);
    press(dialog, "bt_cancel");
    EXPECT_EQ(road("Main").win, nullptr);
}

TEST_F(RoadWindowTest, TheStripButtonHandsTheStripToTheStripDialog)
{
    RoadRep& main_ = road("Main");
    TRoadProp* dialog = openRoad(main_);
    ASSERT_NE(dialog, nullptr);
    clickRow(control<QListWidget>(dialog, "strips"), 1);
    EXPECT_TRUE(main_.strips[1]->selected > 0);
    EXPECT_TRUE(usable(dialog, "bt_prop"));
    // Must exist before the press, as it records the dialog requests made while it is alive.
    DialogRegistry::Recorder requests;
    // A strip dialog shown modally is closed at once.
    const ScriptedModals closing([](QDialog& shown) { shown.reject(); });
    press(dialog, "bt_prop");
    ASSERT_EQ(requests.requests.size(), 1u);
    EXPECT_EQ(requests.requests[0], (DialogRegistry::Request{"TRdStripProp", main_.strips[1], false}));
    EXPECT_TRUE(dialog->isVisible()) << "back at once from a strip dialog that did not stay open";
    press(dialog, "bt_cancel");
}

TEST_F(RoadWindowTest, DeletingStripsRefillsAndTheLastOneClosesTheDialog)
{
    RoadRep& main_ = road("Main");
    TRoadProp* dialog = openRoad(main_);
    ASSERT_NE(dialog, nullptr);
    auto* strips = control<QListWidget>(dialog, "strips");
    clickRow(strips, 0);
    messages.script({{1, 0}});
    press(dialog, "bt_del");
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Delete|Delete selected Strip?"});
    // Main starts with two strips. Deleting row 0 leaves the one from P2 to P3, with no row
    // picked, so the delete button is off again.
    EXPECT_EQ(rowsOf(strips), std::vector<std::string>{"(P2)-(P3) : [Forward, ???] 5.0 m/s"});
    EXPECT_FALSE(usable(dialog, "bt_del"));

    clickRow(strips, 0);
    messages.script({{1, 0}});
    press(dialog, "bt_del");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(main_.win, nullptr);
    EXPECT_EQ(main_.strips.nbElem(), 0) << "the road stays without strips";
    // Frees the closed dialog before the road is opened again and the dialog variable takes the
    // new one.
    runPostedDeletes();

    messages.messages.clear();
    dialog = openRoad(main_);
    ASSERT_NE(dialog, nullptr);
    messages.script({{0, 0}});
    press(dialog, "bt_ok");
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Question|Road must have at least 1 Strip.\nDelete it?"});
    EXPECT_TRUE(dialog->isVisible());
    // The first OK was answered with 0 and left both road and dialog alone. This time the answer
    // is 1, which deletes the road, so main_ must not be used below.
    messages.script({{1, 0}});
    press(dialog, "bt_ok");
    EXPECT_EQ(network().findRoad("Main"), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(currentRoad, nullptr);
    runPostedDeletes();

    // The lambda's parameter hides the fixture's network() inside the script. Four of the five
    // roads are left.
    workNetwork([&](QDialog& network) {
        EXPECT_EQ(control<QListWidget>(&network, "lb_roads")->count(), 4);
        press(&network, "bt_cancel");
    });
}

TEST_F(RoadWindowTest, ARoadDeletedWhileItsDialogIsOpenClosesTheDialog)
{
    // A QPointer turns null when its dialog is destroyed, so the check below holds whether the
    // removal hides the dialog or deletes it at once.
    QPointer<TRoadProp> dialog = openRoad(road("Side"));
    ASSERT_NE(dialog, nullptr);
    network().removeRoad(&road("Side"));
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    runPostedDeletes();
    EXPECT_TRUE(main().dialogs.ownedDialogs().empty());
}

} // namespace

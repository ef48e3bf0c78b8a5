// The road point and road strip dialogs on the main window's roads tab as a user works them: the
// hand-made network of the road "Main" (strips P1-P2-P3-P4) and the road "Side" (W1-W2), the
// dialogs answered through their controls by the modal runner.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Format.h"
#include "core/WCoord.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "editors/terrain/forms/TRdPointProp.h"
#include "editors/terrain/forms/TRdStripProp.h"
#include "editors/terrain/forms/TRoadProp.h"
#include "terrain/RoadMgr.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Script = std::function<void(QDialog&)>;

// Works the road strip and road point dialogs against a small loaded network and checks what each
// way of leaving them stores. `SetUp` loads the network into the current scenario and keeps its
// road "Main"; tests then open a dialog with `openStrip` or `openPoint`, whose script acts while
// the dialog is modal. Both calls return only once the dialog has closed, so values are copied
// into locals inside the script and compared afterwards. Strips and points carry a `win` link to
// the dialog showing them, and many checks follow that link as it is set, moved and released.
class RoadPieceDialogsTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        showTab(MainShell::kRoads);
        // A fatal failure here or below makes GoogleTest skip the test body, so the tests may use
        // `road` without checking it for null.
        ASSERT_EQ(roads().loadFile("ThreeStrips", fixturePath("/terrain").c_str(), "roads"), 1);
        road = roads().findRoad("Main");
        ASSERT_NE(road, nullptr);
        ASSERT_EQ(road->strips.nbElem(), 3);
    }
    void TearDown() override
    {
        // This global is not part of the fixture, so it is cleared here lest it keep pointing at
        // this test's road.
        currentRoad = nullptr;
        main().hide();
        MapPaneTest::TearDown();
    }
    RoadMgr& roads() { return currentScenario->roads; }
    // Numbers count from 1, as in the dialog's caption "Main (2)", so `strip(2)` is `strips[1]`.
    // After a removal the same number names another strip.
    RoadStrip* strip(int number) { return road->strips[number - 1]; }
    // Searches by name through the points of all roads. An unknown name is reported as a failure
    // but does not stop the test, so callers must pass a name the network has.
    RoadPoint* point(const char* name)
    {
        for (RoadPoint* each : roads().points)
            if (std::string(each->name) == name)
                return each;
        ADD_FAILURE() << "no point " << name;
        return nullptr;
    }
    QPoint atWorld(double x, double y)
    {
        const ScreenPoint pixel = terrain().toScreen(WCoord(x, y, 0.0));
        // The screen position may be fractional; it is rounded to the nearest pixel, not cut off,
        // so a click lands as close to the piece as it can.
        return at(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    }
    // Each modal dialog shown is counted and worked by the script, which must close it.
    ScriptedModals working(Script script)
    {
        // The script is held by copy because the handler outlives this call. What the script
        // itself captures by reference must stay alive as long as the returned object.
        return ScriptedModals([this, script](QDialog& dialog) {
            ++dialogs;
            script(dialog);
            // A dialog left open would keep the modal call from returning and hang the test, so it
            // is reported and then closed by force.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the script left the dialog open";
                dialog.done(QDialog::Rejected);
            }
        });
    }
    // The strip or point dialog on the piece, as the road dialog's strip button and the map's
    // double click open it.
    void openStrip(RoadStrip* shown, Script script)
    {
        // Has to exist before the dialog opens and until it has closed, since it is what answers
        // the modal run.
        const ScriptedModals modals = working(std::move(script));
        DialogRegistry::openProperties("TRdStripProp", shown);
    }
    void openPoint(RoadPoint* shown, Script script)
    {
        const ScriptedModals modals = working(std::move(script));
        DialogRegistry::openProperties("TRdPointProp", shown);
    }
    // Takes the window's close path instead of the `bt_close` button. The tests rely on the
    // difference: the button stores the typed values, this does not.
    static void closeBox(QDialog& dialog) { dialog.close(); }

    // Points into the current scenario's road manager; the fixture does not own it.
    RoadRep* road = nullptr;
    int dialogs = 0;
};

// The strip dialog

TEST_F(RoadPieceDialogsTest, TheStripDialogShowsItsStripAndItsTexts)
{
    std::string caption;
    std::vector<std::string> shown, ways, categories;
    // Starts as the opposite of the expected value, so the check below fails if the script never
    // reads the button. Other flags in these tests start the same way.
    bool propagateUsable = true;
    std::string speedHint, fromHint;
    openStrip(strip(2), [&](QDialog& dialog) {
        EXPECT_EQ(dynamic_cast<TRdStripProp*>(&dialog)->strip(), strip(2));
        // The link runs both ways: the dialog knows its strip, and the strip's `win` points back
        // at the dialog.
        EXPECT_EQ(strip(2)->win, dynamic_cast<Form*>(&dialog));
        caption = latin1(dialog.windowTitle());
        // The texts are compared as one list, so the order of these names must match the order of
        // the expected values below.
        for (const char* name : {"tf_name", "cb_stripWay", "cb_stripCateg", "tf_speed", "Label1", "lb_way",
                                 "lb_category", "lb_maxSpeed", "lb_unitSpeed", "Label2", "bt_from", "bt_to",
                                 "bt_propagate", "bt_close", "bt_road", "bt_help"})
            shown.push_back(textOf(&dialog, name));
        ways = items(control<QComboBox>(&dialog, "cb_stripWay"));
        categories = items(control<QComboBox>(&dialog, "cb_stripCateg"));
        propagateUsable = usable(&dialog, "bt_propagate");
        speedHint = latin1(control<QWidget>(&dialog, "tf_speed")->toolTip());
        fromHint = latin1(control<QWidget>(&dialog, "bt_from")->toolTip());
        press(&dialog, "bt_help");
        closeBox(dialog);
    });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(caption, "Main (2)");
    EXPECT_EQ(shown, (std::vector<std::string>{"S2", "Two Ways", "Main Road", "72.0", "Strip", "Way", "Category",
                                               "Max Speed", "km/h", "Points", "From", "To", "Propagate", "Close",
                                               "Road", "Help"}));
    EXPECT_EQ(ways, (std::vector<std::string>{"One Way Forward", "One Way Backward", "Two Ways", "No Way"}));
    EXPECT_EQ(categories, (std::vector<std::string>{"Street", "Road", "Main Road", "HighWay", "Ferry", "Route"}));
    // No propagate box is ticked when the dialog opens, so there is nothing to propagate yet.
    EXPECT_FALSE(propagateUsable);
    EXPECT_EQ(speedHint, "Maximum Speed on this lane");
    EXPECT_EQ(fromHint, "Propagate Way, Category & speed to all lanes");
    EXPECT_NE(guiLogText().find("Help context 5004"), std::string::npos);
    EXPECT_EQ(strip(2)->win, nullptr) << "closing releases the link";
}

// Runs three rounds on the same strip without resetting it, so each round starts from what the one
// before stored.
TEST_F(RoadPieceDialogsTest, CloseStoresTheStripAndTheCloseBoxStoresNothing)
{
    struct Row {
        const char* name;
        const char* way;
        const char* category;
        const char* speed;
        bool closeButton;
        const char* storedName;
        int storedWay, storedCategory;
        double storedSpeed;
    };
    // Stored way and category are positions in the combo lists: "One Way Backward" is 1, "HighWay"
    // is 3. Speed is typed in km/h and stored in m/s, 50 / 3.6 = 13.8889. An empty name becomes
    // "~2" and the unreadable speed "abc" becomes 0. The last row leaves by the close box, so it
    // must find the second row's values untouched; moving the rows would change what it expects.
    const Row rows[] = {
        {"Ramp", "One Way Backward", "HighWay", "50", true, "Ramp", 1, 3, 13.8889},
        {"", "No Way", "Street", "abc", true, "~2", 3, 0, 0.0},
        {"Lost", "One Way Forward", "Ferry", "120", false, "~2", 3, 0, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        openStrip(strip(2), [&](QDialog& dialog) {
            type(&dialog, "tf_name", r.name);
            choose(control<QComboBox>(&dialog, "cb_stripWay"), r.way);
            choose(control<QComboBox>(&dialog, "cb_stripCateg"), r.category);
            type(&dialog, "tf_speed", r.speed);
            if (r.closeButton)
                press(&dialog, "bt_close");
            else
                closeBox(dialog);
        });
        EXPECT_STREQ(strip(2)->name, r.storedName);
        EXPECT_EQ(strip(2)->way, r.storedWay);
        EXPECT_EQ(strip(2)->stripType, r.storedCategory);
        EXPECT_NEAR(strip(2)->speed, r.storedSpeed, 1e-4);
    }
    // Checks the way back: 13.8889 m/s is 50.00004 km/h, which one decimal shows as "50.0".
    strip(2)->speed = 13.8889f;
    std::string speed;
    openStrip(strip(2), [&](QDialog& dialog) {
        speed = textOf(&dialog, "tf_speed");
        closeBox(dialog);
    });
    EXPECT_EQ(speed, "50.0");
}

TEST_F(RoadPieceDialogsTest, TheStripButtonsStepAlongTheRoadAndPropagateTheTickedSpeed)
{
    std::vector<std::string> captions;
    bool prevAtFirst = true, nextAtLast = true, propagateTicked = false, propagateUnticked = true;
    bool propagateAfter = true, boxesAfter = true;
    openStrip(strip(1), [&](QDialog& dialog) {
        type(&dialog, "tf_name", "First");
        // There is no strip before the first, so the press must neither move nor store: the name
        // is still "S1" although "First" was typed.
        press(&dialog, "bt_prev");
        prevAtFirst = usable(&dialog, "bt_prev");
        EXPECT_STREQ(strip(1)->name, "S1");
        // Stepping on does store the strip being left, which is why strip 1 is called "First" at
        // the end.
        press(&dialog, "bt_next");
        captions.push_back(latin1(dialog.windowTitle()));
        // The link moves with the dialog: the strip left behind is released before the new one is
        // checked.
        EXPECT_EQ(strip(1)->win, nullptr);
        EXPECT_EQ(strip(2)->win, dynamic_cast<Form*>(&dialog));
        EXPECT_EQ(strip(2)->selected, 1);
        press(&dialog, "bt_next");
        captions.push_back(latin1(dialog.windowTitle()));
        // A third press on the last strip has nowhere to go; it must leave the button disabled.
        press(&dialog, "bt_next");
        nextAtLast = usable(&dialog, "bt_next");

        press(&dialog, "cb_pSpeed");
        propagateTicked = usable(&dialog, "bt_propagate");
        // Unticking the only ticked box must disable the button again; the next press ticks it
        // once more for the propagation.
        press(&dialog, "cb_pSpeed");
        propagateUnticked = usable(&dialog, "bt_propagate");
        press(&dialog, "cb_pSpeed");
        // Chosen without ticking its box, so "No Way" must reach no strip. Strip 3, the one shown,
        // does not keep it either, because the dialog is left by its close box.
        choose(control<QComboBox>(&dialog, "cb_stripWay"), "No Way");
        type(&dialog, "tf_speed", "90");
        press(&dialog, "bt_propagate");
        propagateAfter = usable(&dialog, "bt_propagate");
        boxesAfter = checked(&dialog, "cb_pSpeed") || checked(&dialog, "cb_pStripWay")
                     || checked(&dialog, "cb_pStripCateg");
        closeBox(dialog);
    });
    EXPECT_FALSE(prevAtFirst);
    EXPECT_EQ(captions, (std::vector<std::string>{"Main (2)", "Main (3)"}));
    EXPECT_FALSE(nextAtLast);
    EXPECT_STREQ(strip(1)->name, "First");
    EXPECT_TRUE(propagateTicked);
    EXPECT_FALSE(propagateUnticked);
    EXPECT_FALSE(propagateAfter);
    EXPECT_FALSE(boxesAfter);
    std::vector<int> ways;
    for (RoadStrip* each : road->strips) {
        // The expected value is 90 * 0.277778 = 25.00002, not the exact 90 / 3.6 = 25.
        // EXPECT_FLOAT_EQ allows four units in the last place, about 0.000008 here, so it tells
        // the two apart.
        EXPECT_FLOAT_EQ(each->speed, 25.00002f);
        ways.push_back(each->way);
    }
    EXPECT_EQ(ways, (std::vector<int>{0, 2, 1})) << "the ways were not ticked";
    // The other road keeps its own speed: propagation stays within the road of the shown strip.
    EXPECT_FLOAT_EQ(roads().findRoad("Side")->strips[0]->speed, 30.0f);
}

TEST_F(RoadPieceDialogsTest, FromAndToShowThePointDialogOnTheStripsEndsWithoutStoringTheStrip)
{
    std::vector<RoadPoint*> pointsShown;
    std::vector<std::string> captions;
    roads().prepareGen();
    // This handler is entered again from inside itself: pressing `bt_from` or `bt_to` opens a
    // point dialog while the strip dialog's script is still running. The dialog's type decides
    // which part applies.
    ScriptedModals modals([&](QDialog& dialog) {
        ++dialogs;
        if (auto* points = dynamic_cast<TRdPointProp*>(&dialog)) {
            pointsShown.push_back(points->point());
            captions.push_back(latin1(dialog.windowTitle()));
            closeBox(dialog);
            // Without this return the strip dialog's steps below would run on a point dialog.
            return;
        }
        type(&dialog, "tf_name", "typed");
        press(&dialog, "bt_from");
        press(&dialog, "bt_to");
        // Both point dialogs have come and gone, and the strip dialog must still be open with its
        // unsaved text.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(textOf(&dialog, "tf_name"), "typed");
        closeBox(dialog);
    });
    DialogRegistry::openProperties("TRdStripProp", strip(2));
    // One strip dialog and two point dialogs.
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(pointsShown, (std::vector<RoadPoint*>{point("P2"), point("P3")}));
    EXPECT_EQ(captions, (std::vector<std::string>{"Point (3/2)", "Point (4/2)"}));
    EXPECT_STREQ(strip(2)->name, "S2");
}

// Here the button itself closes the strip dialog, so the script needs no closing step; the typed
// name must be lost and the road's own window must be open afterwards.
TEST_F(RoadPieceDialogsTest, RoadEndsTheStripDialogWithoutStoringAndAsksForTheRoadsDialog)
{
    openStrip(strip(3), [&](QDialog& dialog) {
        type(&dialog, "tf_name", "typed");
        press(&dialog, "bt_road");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_STREQ(strip(3)->name, "S3");
    EXPECT_EQ(strip(3)->win, nullptr);
    // The last request recorded must name the road, not the strip the dialog was showing.
    EXPECT_EQ(requests.requests.back(), (Request{"TRoadProp", road, false}));
    auto* window = dynamic_cast<TRoadProp*>(road->win);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->road(), road);
    // Closing the road's window leaves its deletion posted; running the posted deletes here
    // finishes it within the test.
    road->closeWin();
    runPostedDeletes();
}

TEST_F(RoadPieceDialogsTest, RoadMakesTheRoadsDialogOnceAndShowsTheOpenOneAfterwards)
{
    std::vector<Form*> windows;
    // The road's window is left open after the first round, so the second must reuse it instead of
    // making another.
    for (int round = 0; round < 2; ++round) {
        openStrip(strip(1), [](QDialog& dialog) { press(&dialog, "bt_road"); });
        windows.push_back(road->win);
    }
    auto* window = dynamic_cast<TRoadProp*>(road->win);
    // Visibility and the number of owned dialogs are read before the window is closed and deleted;
    // below, the old pointers are only compared, never followed.
    const bool shown = window && window->isVisible();
    const std::size_t owned = main().dialogs.ownedDialogs().size();
    road->closeWin();
    runPostedDeletes();
    // Only the two strip dialogs count, as the road's window is not shown through the modal
    // runner.
    EXPECT_EQ(dialogs, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows[0], windows[1]);
    EXPECT_TRUE(shown);
    EXPECT_EQ(owned, 1u);
}

TEST_F(RoadPieceDialogsTest, AStripFreedWhileItsDialogIsOpenClosesTheDialog)
{
    // Kept as a pointer because `strip(2)` means the former third strip once this one is removed.
    RoadStrip* freed = strip(2);
    openStrip(freed, [&](QDialog& dialog) {
        type(&dialog, "tf_name", "typed");
        // Removing the strip must close its dialog from within and make it drop its pointer, so
        // nothing typed can be written to a freed strip.
        roads().removeStrip(freed);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dynamic_cast<TRdStripProp*>(&dialog)->strip(), nullptr);
    });
    EXPECT_EQ(road->strips.nbElem(), 2);
    // The later strip has moved up: "S3" was the third and is now the second of two.
    EXPECT_STREQ(strip(2)->name, "S3");
}

// Unlike the close box, a close coming from the main window stores what was typed, so "kept" must
// arrive in the strip.
TEST_F(RoadPieceDialogsTest, TheMainWindowClosingItsDialogsStoresTheShownStripFirst)
{
    bool registered = false;
    openStrip(strip(1), [&](QDialog& dialog) {
        // The dialog must be in this list while open, since closing the design dialogs is what the
        // test relies on to end it.
        const auto& open = main().dialogs.designDialogs();
        registered = std::find(open.begin(), open.end(), dynamic_cast<Form*>(&dialog)) != open.end();
        type(&dialog, "tf_name", "kept");
        main().dialogs.closeDesignDialogs();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(registered);
    EXPECT_STREQ(strip(1)->name, "kept");
    EXPECT_EQ(strip(1)->win, nullptr);
    EXPECT_TRUE(main().dialogs.designDialogs().empty());
}

// The map

TEST_F(RoadPieceDialogsTest, ADoubleClickOnAStripOrAPointOpensItsDialogOnIt)
{
    std::vector<std::string> opened;
    // Strips and points are both held as `BWin*`, so one list can record which piece each dialog
    // was on.
    std::vector<BWin*> pieces;
    const ScriptedModals modals = working([&](QDialog& dialog) {
        if (auto* strips = dynamic_cast<TRdStripProp*>(&dialog)) {
            opened.push_back("TRdStripProp");
            pieces.push_back(strips->strip());
        } else if (auto* points = dynamic_cast<TRdPointProp*>(&dialog)) {
            opened.push_back("TRdPointProp");
            pieces.push_back(points->point());
        }
        closeBox(dialog);
    });
    // Halfway along strip 2, between P2 at (-500, -1000) and P3 at (500, -500), far from either
    // point.
    doubleClickMap(main(), atWorld(0.0, -750.0));
    // Exactly on P3, where strips also end; the point must win over them.
    doubleClickMap(main(), atWorld(500.0, -500.0));
    EXPECT_EQ(opened, (std::vector<std::string>{"TRdStripProp", "TRdPointProp"}));
    EXPECT_EQ(pieces, (std::vector<BWin*>{strip(2), point("P3")}));
}

// The point dialog

TEST_F(RoadPieceDialogsTest, ThePointDialogShowsItsPointAndItsTexts)
{
    roads().prepareGen();
    // A position with more digits than the field shows: the x field must read "100.0", while the
    // hints are checked at up to 15 significant digits.
    point("P2")->position.x = 100.04;
    // Built from the same position and the point's altitude of 120, so the latitude and longitude
    // expected below come from the same conversion.
    WCoord geodetic(WC_XYZ, 100.04, -1000.0, 120.0);
    geodetic.toGeodetic();
    std::string caption, latHint, lonHint, xyTab;
    std::vector<std::string> shown, signalTexts;
    bool categoryUsable = true;
    openPoint(point("P2"), [&](QDialog& dialog) {
        caption = latin1(dialog.windowTitle());
        for (const char* name : {"tf_name", "cb_wptCateg", "tf_altitude", "tf_proximity", "cb_wptSignal", "tf_xy_X",
                                 "tf_xy_Y", "tf_ll_Lat", "tf_ll_Lon", "Label1", "lb_type", "lb_altitude",
                                 "lb_unitAltitude", "lb_signal", "Label15", "bt_propagate", "bt_close"})
            shown.push_back(textOf(&dialog, name));
        signalTexts = items(control<QComboBox>(&dialog, "cb_wptSignal"));
        categoryUsable = usable(&dialog, "cb_wptCateg");
        latHint = latin1(control<QWidget>(&dialog, "tf_ll_Lat")->toolTip());
        lonHint = latin1(control<QWidget>(&dialog, "tf_ll_Lon")->toolTip());
        xyTab = latin1(control<QTabWidget>(&dialog, "pg_xyll")->tabText(0));
        press(&dialog, "bt_help");
        closeBox(dialog);
    });
    EXPECT_EQ(caption, "Point (3/2)");
    EXPECT_EQ(shown, (std::vector<std::string>{"P2", "Intersect", "120.0", "5.0", "Crossing", "100.0", "-1000.0",
                                               latToText(geodetic.getLat(), 0), lonToText(geodetic.getLon(), 0),
                                               "Name", "Type", "Altitude", "m", "Signal", "Lat", "Propagate",
                                               "Close"}));
    EXPECT_EQ(signalTexts, (std::vector<std::string>{"Pass", "Stop", "Yield", "Crossing", "Traffic-Light"}));
    // The type "Intersect" is shown but cannot be chosen by the user.
    EXPECT_FALSE(categoryUsable);
    EXPECT_EQ(latHint, latin1(QString::asprintf("%.15g", geodetic.getLat())));
    EXPECT_EQ(lonHint, latin1(QString::asprintf("%.15g", geodetic.getLon())));
    EXPECT_EQ(xyTab, "   X-Y");
    EXPECT_NE(guiLogText().find("Help context 5039"), std::string::npos);
}

TEST_F(RoadPieceDialogsTest, ThePositionIsStoredOnlyAfterAKeyInItsFieldsFromThePageInFront)
{
    // The longitude goes through its text form and back, because the dialog can only read the
    // rounded text in its field. Using the exact longitude would put the expected x and y slightly
    // off.
    const double lonShown = [] {
        WCoord geodetic(WC_XYZ, -500.0, -1000.0, 0.0);
        geodetic.toGeodetic();
        return parseLatLon(lonToText(geodetic.getLon(), 0));
    }();
    // 45:30:00N is 45.5 degrees; the altitude of 55 is the one typed in every round.
    WCoord typed(WC_LLA, 45.5, lonShown, 55.0);
    typed.toFlat();
    struct Row {
        const char* what;
        const char* page;
        const char* field;
        const char* text;
        bool closeButton;
        double x, y;
    };
    // The first row changes only the altitude with the latitude page in front. Had the position
    // been read back from the rounded latitude and longitude, it would shift, so x and y must stay
    // as they were. The last row types an x but leaves by the close box and must keep everything,
    // altitude included.
    const Row rows[] = {
        {"the altitude only", "TabSheet16", nullptr, nullptr, true, -500.0, -1000.0},
        {"a latitude", "TabSheet16", "tf_ll_Lat", "45:30:00N", true, typed.x, typed.y},
        {"an x", "TabSheet15", "tf_xy_X", "100.5", true, 100.5, -1000.0},
        {"an x and the close box", "TabSheet15", "tf_xy_X", "100.5", false, -500.0, -1000.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RoadPoint* p2 = point("P2");
        // Earlier rounds move the point, so each starts again from the same place.
        p2->position = WCoord(-500.0, -1000.0, 120.0);
        openPoint(p2, [&](QDialog& dialog) {
            showPage(&dialog, r.page);
            type(&dialog, "tf_altitude", "55");
            if (r.field)
                type(&dialog, r.field, r.text);
            if (r.closeButton)
                press(&dialog, "bt_close");
            else
                closeBox(dialog);
        });
        EXPECT_DOUBLE_EQ(p2->position.z, r.closeButton ? 55.0 : 120.0);
        EXPECT_NEAR(p2->position.x, r.x, 1e-6);
        EXPECT_NEAR(p2->position.y, r.y, 1e-6);
    }
}

// Walks P1 to P4 and then spreads one ticked value, with an unticked one typed beside it to show
// that it stays behind.
TEST_F(RoadPieceDialogsTest, ThePointButtonsWalkTheSelectedRoadAndPropagateTheSignal)
{
    // The point dialog steps along the selected road, so "Main" is selected before it opens.
    road->select(1);
    std::vector<std::string> names;
    bool prevAtFirst = true, nextAtLast = true, propagateAfter = true;
    openPoint(point("P1"), [&](QDialog& dialog) {
        // Nothing comes before P1, so the dialog stays on it and the first recorded name is "P1".
        press(&dialog, "bt_prev");
        prevAtFirst = usable(&dialog, "bt_prev");
        names.push_back(textOf(&dialog, "tf_name"));
        for (int press_ = 0; press_ < 3; ++press_) {
            press(&dialog, "bt_next");
            names.push_back(textOf(&dialog, "tf_name"));
        }
        // The fourth press finds no point after P4; the dialog must stay there with the button
        // disabled.
        press(&dialog, "bt_next");
        nextAtLast = usable(&dialog, "bt_next");
        EXPECT_EQ(point("P4")->win, dynamic_cast<Form*>(&dialog));

        press(&dialog, "cb_pWptSignal");
        choose(control<QComboBox>(&dialog, "cb_wptSignal"), "Yield");
        // The altitude is typed but not propagated, and the close box does not store it, so 999
        // must appear nowhere, not even on P4.
        type(&dialog, "tf_altitude", "999");
        press(&dialog, "bt_propagate");
        propagateAfter = usable(&dialog, "bt_propagate") || checked(&dialog, "cb_pWptSignal");
        closeBox(dialog);
    });
    EXPECT_FALSE(prevAtFirst);
    EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_FALSE(nextAtLast);
    EXPECT_FALSE(propagateAfter);
    std::vector<int> signalsOf;
    std::vector<double> altitudes;
    for (const char* name : {"P1", "P2", "P3", "P4", "W1", "W2"}) {
        signalsOf.push_back(point(name)->signal);
        altitudes.push_back(point(name)->position.z);
    }
    // "Yield" is position 2 in the signal list. All four points of "Main" take it, while W1 and W2
    // on the other road keep 1 and 4.
    EXPECT_EQ(signalsOf, (std::vector<int>{2, 2, 2, 2, 1, 4}));
    EXPECT_EQ(altitudes, (std::vector<double>{10.0, 120.0, 30.0, 40.0, 7.0, 8.0}));
    EXPECT_EQ(point("P4")->win, nullptr);
}

TEST_F(RoadPieceDialogsTest, APointFreedWhileItsDialogIsOpenClosesTheDialog)
{
    RoadPoint* freed = point("P3");
    openPoint(freed, [&](QDialog& dialog) {
        type(&dialog, "tf_altitude", "1");
        // Same rule as for strips: freeing the point closes the dialog and clears its pointer
        // before anything typed could be stored.
        roads().removePoint(freed);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dynamic_cast<TRdPointProp*>(&dialog)->point(), nullptr);
    });
    // Five of the six points P1 to P4, W1 and W2 remain.
    EXPECT_EQ(roads().points.nbElem(), 5);
}

} // namespace

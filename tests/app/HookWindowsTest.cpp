/*
 * Drives two run-time windows, one that watches a single entity and one that lists the scenario's
 * entities, through mouse clicks, key presses and direct refresher ticks. Data goes two ways: the
 * tests write an entity's record and expect the next tick to show it, then type or press in the
 * window and read the resulting command from the captured "gui" events. A fixture for each window
 * opens it on a run that is already going. The tests also follow the lifetime of the windows,
 * which hide on close, are kept for reuse while the run lasts and are deleted after a stop. Map
 * picks are covered from both windows, since each hides while the click on the map is pending.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QTest>

#include <cmath>
#include <string>

#include "core/Format.h"
#include "core/WCoord.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "terrain/TerrainRep.h"
#include "HookWindows.h"
#include "MapPane.h"

namespace {

// The buttons that a click on the control box must leave disabled, whichever of them was enabled
// by typing or by focus.
constexpr const char* kUpdateButtons[] = {"bt_Spd", "bt_Alt", "bt_Hdg", "bt_Pitch", "bt_Roll", "bt_Pos"};

QColor textColour(const QWidget* form, const char* name)
{
    return control<QLabel>(form, name)->palette().color(QPalette::WindowText);
}

// Each test starts with the tank's window open and its record holding known values, so the
// expected texts can be worked out from SetUp alone.
class EntityHookWindowTest : public HookWindowsTest {
protected:
    void SetUp() override
    {
        // The base must run first: it creates the tank, its runtime player and the pool record
        // that is written below.
        HookWindowsTest::SetUp();
        // The record is filled before the window opens, so the first refresh already has these
        // values. The heading is a quarter turn in radians.
        EntRecord& shown = record(tank);
        shown.setSpeed(10.0f);
        shown.setZ(1000.0);
        shown.setHeading(1.5707964f);
        shown.setX(100.0);
        shown.setY(-5.0);
        window = openEntityWindow(tank);
        // A fatal failure here makes GoogleTest skip the test body, so the tests use the window
        // without checking it again.
        ASSERT_NE(window, nullptr);
    }
    // Calls the refresh directly, so a test needs no waiting and decides itself when the record is
    // read.
    void tick() { window->refresherTimer(); }
    // Closes the window with Escape and asks for it again from the tree.
    void reopen()
    {
        // Escape only hides the window. The tree must bring back the same object, and that new
        // show does the full refresh which a tick leaves out. A failed assertion here returns from
        // this helper, not from the calling test.
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_EQ(openEntityWindow(tank), window);
    }
    // Gives the field the keyboard focus, as a click into it does.
    void enter(const char* name)
    {
        QWidget* field = control<QWidget>(window, name);
        // Focus alone changes the window's state: for an entity that is not external it enables
        // the position button before anything is typed.
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // Borrowed: the main window's dialogs own it, and it dangles once the posted deletes have run
    // after a stop.
    THookEntWin* window = nullptr;
};

TEST_F(EntityHookWindowTest, ValuesShowInTheUnitOfTheirBox)
{
    struct Case {
        const char* box;
        int unit;
        const char* display;
        const char* text;
    };
    // The record stays at 10, 1000 and 1.5707964 while the box picks the factor: speed 10 x 3.6
    // gives 36.00, altitude 1000 / 1000 gives 1.00, and the heading reads 90.0 in degrees or 1.57
    // in radians. The number of decimals changes with the unit as well.
    const Case cases[] = {
        {"cb_Spd", 0, "tf_Spd", "10.0"},   {"cb_Spd", 1, "tf_Spd", "36.00"}, {"cb_Spd", 2, "tf_Spd", "19.44"},
        {"cb_Alt", 0, "tf_Alt", "1000.0"}, {"cb_Alt", 1, "tf_Alt", "1.00"},  {"cb_Alt", 2, "tf_Alt", "3280.8"},
        {"cb_Hdg", 0, "tf_Hdg", "90.0"},   {"cb_Hdg", 1, "tf_Hdg", "1.57"},
    };
    for (const Case& c : cases) {
        // No tick follows, so the change of unit itself has to redraw the value.
        control<QComboBox>(window, c.box)->setCurrentIndex(c.unit);
        EXPECT_EQ(textOf(window, c.display), c.text) << c.box << " " << c.unit;
    }

    EXPECT_EQ(textOf(window, "tf_PosX"), "+100.0");
    EXPECT_EQ(textOf(window, "tf_PosY"), "-5.0");
    EXPECT_EQ(textOf(window, "lb_PosX"), "X");
    EXPECT_EQ(textOf(window, "lb_PosY"), "Y");

    // The expected latitude and longitude come from the same three numbers as the record. The
    // conversion works in place, so the object is geodetic from here on.
    WCoord geodetic(100.0, -5.0, 1000.0);
    geodetic.toGeodetic();
    // This setting lives outside the window and has to be in force before the box redraws the
    // position. It is put back below, which happens even after a failed check because EXPECT does
    // not leave the test.
    setDecimalDegrees(1);
    choose(control<QComboBox>(window, "cb_Pos"), "LL");
    EXPECT_EQ(textOf(window, "tf_PosX"), latToText(geodetic.getLat(), 1));
    EXPECT_EQ(textOf(window, "tf_PosY"), lonToText(geodetic.getLon(), 1));
    EXPECT_NE(textOf(window, "tf_PosY").find(':'), std::string::npos) << "degrees, minutes and seconds";
    EXPECT_EQ(textOf(window, "lb_PosX"), "Lat");
    EXPECT_EQ(textOf(window, "lb_PosY"), "Lon");
    setDecimalDegrees(0);

    choose(control<QComboBox>(window, "cb_Pos"), "LL dec");
    char latitude[32];
    // The decimal format carries an explicit sign and five decimals, unlike the text with colons
    // checked above.
    std::snprintf(latitude, sizeof latitude, "%+.5f", geodetic.getLat());
    EXPECT_EQ(textOf(window, "tf_PosX"), latitude);
    EXPECT_EQ(textOf(window, "lb_PosY"), "Lon");
}

TEST_F(EntityHookWindowTest, UpdateSendsTheTypedValueInTheRecordsUnits)
{
    struct Case {
        const char* box;
        int unit;
        const char* field;
        const char* typed;
        const char* button;
        int32_t code;
        float sent;
    };
    // Headings are wrapped to more than -pi and up to +pi: 270 becomes -90 degrees, -190 becomes
    // 170, and 540 becomes 180, which stays positive. Text is read as far as it is a number, so
    // "abc" sends 0 and "  0.5x" sends 0.5. The 10.000008f is meant literally: expectBlock
    // compares the bytes too, and 10.0f would not match.
    const Case cases[] = {
        {"cb_Spd", 1, "tf_SpdT", "36", "bt_Spd", 1, 10.000008f},
        {"cb_Spd", 0, "tf_SpdT", "abc", "bt_Spd", 1, 0.0f},
        {"cb_Alt", 2, "tf_AltT", "1000", "bt_Alt", 3, 304.8f},
        {"cb_Alt", 1, "tf_AltT", "3.5", "bt_Alt", 3, 3500.0f},
        {"cb_Hdg", 0, "tf_HdgT", "270", "bt_Hdg", 2, -1.5707964f},
        {"cb_Hdg", 0, "tf_HdgT", "180", "bt_Hdg", 2, 3.1415927f},
        {"cb_Hdg", 0, "tf_HdgT", "-190", "bt_Hdg", 2, 2.9670596f},
        {"cb_Hdg", 0, "tf_HdgT", "540", "bt_Hdg", 2, 3.1415927f},
        {"cb_Hdg", 1, "tf_HdgT", "  0.5x", "bt_Hdg", 2, 0.5f},
        {"cb_Pitch", 0, "tf_PitchT", "90", "bt_Pitch", 5, 1.5707964f},
        {"cb_Roll", 1, "tf_RollT", "-0.25", "bt_Roll", 6, -0.25f},
    };
    for (const Case& c : cases) {
        // The unit is set before typing, because the typed number is converted by the box's unit:
        // 3.5 at index 1 of the altitude box goes out as 3500.
        control<QComboBox>(window, c.box)->setCurrentIndex(c.unit);
        type(window, c.field, c.typed);
        ASSERT_TRUE(usable(window, c.button)) << c.typed;
        press(window, c.button);
        // Taking the event also empties the capture, so the next case again finds exactly one.
        const PushedEvent sent = takeEvent();
        EXPECT_EQ(sent.name, "_UpdateEnt");
        expectBlock(sent, "Tank_7", c.code, c.sent, 0.0f);
        // Sending uses up the edit: the button stays off until the field is typed into again.
        EXPECT_FALSE(usable(window, c.button)) << c.typed;
    }
}

TEST_F(EntityHookWindowTest, AnUpdatedPositionGoesAsFlatMetresFromEachFormat)
{
    // The expected metres for both geodetic cases. 0.01 degrees is 36 seconds, hence N0:0:36, and
    // 0.02 degrees is 1 minute 12 seconds, hence E0:1:12, so the two spellings must send the same
    // point.
    WCoord north(WC_LLA, 0.01, 0.02, 0.0);
    north.toFlat();
    struct Case {
        const char* format;
        const char* first;
        const char* second;
        double x;
        double y;
    };
    const Case cases[] = {
        {"XY", "250", "-40.5", 250.0, -40.5},
        {"LL", "N0:0:36", "E0:1:12", north.x, north.y},
        {"LL dec", "0.01", "0.02", north.x, north.y},
    };
    for (const Case& c : cases) {
        choose(control<QComboBox>(window, "cb_Pos"), c.format);
        // Entering the field is enough to enable the button, which is checked before either
        // coordinate is typed.
        enter("tf_PosX");
        ASSERT_TRUE(usable(window, "bt_Pos")) << c.format;
        type(window, "tf_PosX", c.first);
        type(window, "tf_PosY", c.second);
        press(window, "bt_Pos");
        const PushedEvent sent = takeEvent();
        EXPECT_EQ(sent.name, "_UpdateEnt");
        // Both coordinates travel in one command, x first, whatever format they were typed in.
        expectBlock(sent, "Tank_7", 4, static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_FALSE(usable(window, "bt_Pos")) << c.format;
    }
}

TEST_F(EntityHookWindowTest, ANumberBeyondAFloatIsNotSentAndTheLogSaysWhy)
{
    // A float ends near 3.4e38, so 1e40 and -1e39 are out of range although a double holds them.
    // The log line repeats the text as it was typed.
    for (const char* typed : {"1e40", "inf", "-1e39"}) {
        type(window, "tf_SpdT", typed);
        press(window, "bt_Spd");
        EXPECT_TRUE(events().pushed().empty()) << typed;
        EXPECT_NE(guiLogText().find(std::string("Tank_7: not sent: the value ") + typed + " does not fit a float"),
                  std::string::npos)
            << typed;
    }
    // Metres of a typed kilometre value can overflow too.
    control<QComboBox>(window, "cb_Alt")->setCurrentIndex(1);
    // 3e36 fits a float by itself, but times 1000 it is 3e39 and does not. The range therefore has
    // to be tested on the converted value.
    type(window, "tf_AltT", "3e36");
    press(window, "bt_Alt");
    EXPECT_TRUE(events().pushed().empty());
}

TEST_F(EntityHookWindowTest, TheStatusPageFollowsTheRecord)
{
    EntRecord& shown = record(tank);
    // Each case names the record's setter by member pointer, so one loop can cover the damage, the
    // force and the runtime flag.
    struct Case {
        void (EntRecord::*set)(int16_t);
        int16_t value;
        const char* label;
        const char* text;
        QColor colour;  // invalid: not looked at
    };
    // Codes outside the named ones are included: damage 7 comes after 1 and still reads "Damaged",
    // force 3 comes after 2 and still reads "White".
    const Case cases[] = {
        {&EntRecord::setDamage, 2, "lb_damage", "Wreck", QColor(255, 0, 0)},
        {&EntRecord::setDamage, 1, "lb_damage", "Damaged", QColor(0, 0, 255)},
        {&EntRecord::setDamage, 7, "lb_damage", "Damaged", QColor(0, 0, 255)},
        {&EntRecord::setForce, 0, "lb_force", "Blue", QColor(0, 0, 255)},
        {&EntRecord::setForce, 1, "lb_force", "Red", QColor(255, 0, 0)},
        {&EntRecord::setForce, 2, "lb_force", "White", QColor(0, 128, 0)},
        {&EntRecord::setForce, 3, "lb_force", "White", QColor(0, 128, 0)},
        {&EntRecord::setRuntime, 1, "lb_runtime", "yes", {}},
        {&EntRecord::setRuntime, 0, "lb_runtime", "no", {}},
    };
    for (const Case& c : cases) {
        (shown.*c.set)(c.value);
        // The labels change only through the refresh, so every case needs its own tick after the
        // record is written.
        tick();
        EXPECT_EQ(textOf(window, c.label), c.text) << c.label << " " << c.value;
        if (c.colour.isValid()) {
            EXPECT_EQ(textColour(window, c.label), c.colour) << c.label << " " << c.value;
        }
    }
    shown.setHealth(55);
    tick();
    EXPECT_EQ(textOf(window, "lb_health"), "55");

    // The category and the type come with the full refresh of a show.
    shown.setCategory(1);
    shown.setPlatform(15);
    reopen();
    EXPECT_EQ(textOf(window, "lb_categ"), "Air");
    EXPECT_EQ(textOf(window, "lb_type"), "Car");
    // 16 is a platform code that leaves the label at "Car", even after a full refresh.
    shown.setPlatform(16);
    reopen();
    EXPECT_EQ(textOf(window, "lb_type"), "Car");
}

TEST_F(EntityHookWindowTest, TheDisplaySwitchesActOnTheEntity)
{
    EntRep* player = playerOf(tank);
    // The box is the inverse of the record's flag: shown 1 means unticked. A press writes the
    // record at once, without an event or a tick.
    player->rec->setShown(1);
    tick();
    EXPECT_FALSE(checked(window, "cb_hide"));
    press(window, "cb_hide");
    EXPECT_EQ(player->rec->shown(), 0);
    press(window, "cb_hide");
    EXPECT_EQ(player->rec->shown(), 1);
    player->rec->setShown(0);
    tick();
    EXPECT_TRUE(checked(window, "cb_hide"));

    // Removes any track the player already has, so the press below has to create one. The pointer
    // must be cleared after the delete, since the window looks at it.
    delete player->track;
    player->track = nullptr;
    press(window, "cb_track");
    ASSERT_NE(player->track, nullptr);
    EXPECT_EQ(player->track->on, 1);
    EXPECT_EQ(player->track->refresh, 1);
    // Puts a point into the track so that the next press can be seen to empty it, not just to
    // switch it off.
    ASSERT_NE(player->track->addPoint(1, 2, 3, 1.0f), nullptr);
    press(window, "cb_track");
    EXPECT_EQ(player->track->on, 0);
    EXPECT_EQ(player->track->refresh, 0);
    EXPECT_EQ(player->track->points.nbElem(), 0);

    // Without a plan the box shows unticked and ticking it changes nothing.
    EXPECT_EQ(player->plan, nullptr);
    tick();
    EXPECT_FALSE(checked(window, "cb_plan"));
    press(window, "cb_plan");
    player->plan = new PlanDef(player);
    // Set to 0 explicitly so that the box has a known start before the two presses turn it on and
    // off again.
    player->plan->alwaysDisplay = 0;
    tick();
    EXPECT_FALSE(checked(window, "cb_plan"));
    press(window, "cb_plan");
    EXPECT_EQ(player->plan->alwaysDisplay, 1);
    press(window, "cb_plan");
    EXPECT_EQ(player->plan->alwaysDisplay, 0);
}

TEST_F(EntityHookWindowTest, TheCaptionNamesEntityCatalogEntryAndId)
{
    // The jeep's caption below reads [default] because it was made without a catalog entry, while
    // the tank's names the entry it was copied from.
    EXPECT_EQ(latin1(window->windowTitle()), " Tank_7 [Tank] (7)");
    // Properties on the runtime tab opens the window of the first selected runtime entity.
    playerOf(jeep)->select(1);
    // The properties button acts on the selection of the tab in front, so the runtime tab must be
    // current before the click.
    main().TabEnv->setCurrentIndex(1);
    click("btn_prop");
    THookEntWin* other = windowOf(jeep);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, window);
    EXPECT_EQ(latin1(other->windowTitle()), " Jeep_8 [default] (8)");
    EXPECT_EQ(visibleTabs(window->PageCtrl), (std::vector<std::string>{"Status", "Commands", "Behaviors", "Unit"}));
    // Each is an owned run-time dialog of the main window, opened once.
    EXPECT_EQ(std::count(main().dialogs.runtimeDialogs().begin(), main().dialogs.runtimeDialogs().end(), window), 1);
    // Asking again while the window is open must return the same object and must not register it a
    // second time, which the count after it confirms.
    EXPECT_EQ(openEntityWindow(tank), window);
    EXPECT_EQ(std::count(main().dialogs.ownedDialogs().begin(), main().dialogs.ownedDialogs().end(), window), 1);
}

TEST_F(EntityHookWindowTest, AnExternalEntityIsWatchedAndOnlyItsValuesAreSent)
{
    // A value of 1 in this field is what makes the entity external. The reopen gives the window a
    // new show with the flag set, which decides the caption and the visible tabs.
    record(tank).setControllable(1);
    reopen();
    EXPECT_EQ(latin1(window->windowTitle()), " Tank_7 [Tank] (7) - External");
    EXPECT_EQ(visibleTabs(window->PageCtrl), (std::vector<std::string>{"Status"}));
    EXPECT_FALSE(usable(window, "bt_uPos"));
    // The focus that enables the position button for other entities must not do so here.
    enter("tf_PosX");
    EXPECT_FALSE(usable(window, "bt_Pos"));
    type(window, "tf_SpdT", "4");
    // Speed can still be sent, with the same command block as for any other entity.
    press(window, "bt_Spd");
    expectBlock(takeEvent(), "Tank_7", 1, 4.0f, 0.0f);
}

TEST_F(EntityHookWindowTest, EscapeAndCloseHideItAndTheRunsEndClosesIt)
{
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Hiding keeps the window in the player's slot, and that is how the next double click finds
    // the same object.
    EXPECT_EQ(playerOf(tank)->hookWin, window);
    EXPECT_EQ(openEntityWindow(tank), window);
    press(window, "bt_close");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->refresher.isActive());

    // Two ways for a run to be gone: a stopped state, and -1 for no control block at all. In both
    // a single tick has to hide the window.
    for (int state : {rtc::kStopped, -1}) {
        ASSERT_EQ(openEntityWindow(tank), window);
        EXPECT_TRUE(window->refresher.isActive());
        if (state < 0)
            rtcBlock = nullptr;
        else
            setState(state);
        tick();
        EXPECT_FALSE(window->isVisible()) << state;
        setState(rtc::kRunning);
        // Points back into the fixture's buffer, so the next round and the stop below have a
        // running simulation again.
        rtcBlock = runtimeLink().rtc.data;
    }

    // Stop frees the players: the window goes first, and its slot with it.
    ASSERT_EQ(openEntityWindow(tank), window);
    // The guarded pointer turns null when the window is destroyed. The raw member does not, so
    // only this one may be looked at after the posted deletes.
    const QPointer<THookEntWin> alive(window);
    main().sl_stopClick(nullptr);
    EXPECT_FALSE(window->isVisible());
    // Between the stop and the posted delete the window still exists without its player. A timer
    // tick arriving in that gap must do nothing harmful.
    window->refresherTimer();
    runPostedDeletes();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(main().dialogs.runtimeDialogs().empty());
}

TEST_F(EntityHookWindowTest, AnEntityTheSimulationRemovesClosesItsWindowBeforeItGoes)
{
    // The order under test: the window hides and lets go of its entity while the player is
    // removed, and the window itself is destroyed later, when the posted deletes run.
    const QPointer<THookEntWin> alive(window);
    simulationRemoves(tank);
    EXPECT_EQ(playerOf(tank), nullptr);
    EXPECT_FALSE(window->isVisible());
    // Had the window kept the pointer, the tick on the next line would read a freed player.
    EXPECT_EQ(window->entity(), nullptr);
    window->refresherTimer();
    runPostedDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(EntityHookWindowTest, ATypedValueOutlivesTheTicksUntilTheControlBoxIsClicked)
{
    type(window, "tf_SpdT", "12");
    EXPECT_TRUE(usable(window, "bt_Spd"));
    // The new speed reaches the record but not the display: a pending edit holds the shown values,
    // so 10.0 stays through the tick.
    record(tank).setSpeed(20.0f);
    tick();
    EXPECT_EQ(textOf(window, "tf_Spd"), "10.0");
    EXPECT_TRUE(usable(window, "bt_Spd"));
    // Starts a second pending edit, so the click below has more than one button to reset.
    enter("tf_PosX");
    EXPECT_TRUE(usable(window, "bt_Pos"));

    QGroupBox* box = window->ControlBox;
    // Two pixels in from the bottom right corner, so that the click lands on the box itself and
    // not on one of its controls.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() - 2));
    for (const char* button : kUpdateButtons)
        EXPECT_FALSE(usable(window, button)) << button;
    // With the edits dropped the refresh runs again and catches up with the record.
    tick();
    EXPECT_EQ(textOf(window, "tf_Spd"), "20.0");
}

TEST_F(EntityHookWindowTest, APositionPickedOnTheMapStaysUntilItIsSent)
{
    press(window, "bt_uPos");
    // A reference to the shared pick, so the checks after the map click see its new state. Here 2
    // means a pick is waiting and 0 that there is none.
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    // The requester number differs by window: 1280 here, 952 when the scenario window adds an
    // entity.
    EXPECT_EQ(pick.requester, 1280);
    EXPECT_EQ(pick.dialog, static_cast<void*>(window));
    EXPECT_EQ(pick.shape, 4);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(window->isVisible());

    // The same point is given twice, as 40, 30 counted from the bottom edge for the conversion and
    // as a click position on the map.
    const WCoord world = scenario->terrain->toWorld(40.0f, 30.0f);
    clickMap(main(), fromBottom(main(), 40, 30));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(usable(window, "bt_Pos"));
    char x[32];
    char y[32];
    std::snprintf(x, sizeof x, "%+.1f", world.x);
    std::snprintf(y, sizeof y, "%+.1f", world.y);
    EXPECT_EQ(textOf(window, "tf_PosX"), x);
    EXPECT_EQ(textOf(window, "tf_PosY"), y);

    // The record moves away while the pick is unsent. The ticks must not write the record's
    // position over the picked one.
    record(tank).setX(-777.0);
    tick();
    tick();
    EXPECT_EQ(textOf(window, "tf_PosX"), x);
    press(window, "bt_Pos");
    // What goes out is the text in the fields, read back, and not the exact picked point: 12.34
    // would show as +12.3 and be sent as 12.3.
    expectBlock(takeEvent(), "Tank_7", 4, static_cast<float>(std::strtod(x, nullptr)),
                static_cast<float>(std::strtod(y, nullptr)));
}

TEST_F(EntityHookWindowTest, AWindowThatClosesWithdrawsItsPick)
{
    press(window, "bt_uPos");
    ASSERT_EQ(workspace.mapPick.state, 2);
    // The pick holds a pointer to the window. If it stayed pending, the next map click would go to
    // a window that the stop has released.
    main().sl_stopClick(nullptr);
    EXPECT_EQ(workspace.mapPick.state, 0);
    EXPECT_EQ(workspace.mapPick.dialog, nullptr);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
}

// Starts each test with the scenario's window open and ticked once, so that the list already has a
// row for the tank and one for the jeep.
class ScenarioHookWindowTest : public HookWindowsTest {
protected:
    void SetUp() override
    {
        HookWindowsTest::SetUp();
        window = openScenarioWindow();
        ASSERT_NE(window, nullptr);
        window->refresherTimer();
    }
    // Looks the row up by runtime player, so it works only while the design entity still has one
    // in the run.
    QTreeWidgetItem* rowOf(const EntRep* design) { return window->findRow(playerOf(design)); }
    // Gives an empty list when there is no row: comparing the whole result then fails cleanly, but
    // picking a column by index needs the row to exist.
    std::vector<std::string> rowTexts(const EntRep* design)
    {
        std::vector<std::string> texts;
        if (QTreeWidgetItem* row = rowOf(design))
            for (int column = 0; column < row->columnCount(); ++column)
                texts.push_back(latin1(row->text(column)));
        return texts;
    }
    // A click on the row where the list draws it; a double click when asked.
    void clickRow(const EntRep* design, bool twice = false)
    {
        QTreeWidget* list = window->lv_report;
        QTreeWidgetItem* row = rowOf(design);
        ASSERT_NE(row, nullptr);
        // The rectangle is in the viewport's coordinates, which is why the mouse events go to the
        // viewport and not to the list.
        const QPoint at = list->visualItemRect(row).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    THookScnWin* window = nullptr;
};

TEST_F(ScenarioHookWindowTest, RowsShowForceStatusAndPositionOfEveryRuntimeEntity)
{
    EXPECT_EQ(latin1(window->windowTitle()), " Alpha");
    EXPECT_EQ(std::count(main().dialogs.ownedDialogs().begin(), main().dialogs.ownedDialogs().end(), window), 1);
    EXPECT_EQ(openScenarioWindow(), window) << "one window per scenario";
    EntRecord& shown = record(tank);
    shown.setForce(1);
    shown.setDamage(3);
    // The position columns round to one decimal: 1234.56 becomes 1234.6, -7.04 becomes -7.0 and
    // 99.95 becomes 100.0.
    shown.setX(1234.56);
    shown.setY(-7.04);
    shown.setZ(99.95);
    window->refresherTimer();
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(tank), (std::vector<std::string>{"Tank_7", "Red", "Dead", "1234.6", "-7.0", "100.0"}));

    // A code outside its table keeps the column's text.
    shown.setForce(5);
    shown.setDamage(-1);
    window->refresherTimer();
    EXPECT_EQ(rowTexts(tank)[1], "Red");
    EXPECT_EQ(rowTexts(tank)[2], "Dead");

    // With this projection the two position columns turn to latitude and longitude, while the
    // height column keeps its metres.
    scenario->terrain->projection = 2;
    window->refresherTimer();
    WCoord geodetic(1234.56, -7.04, 99.95);
    geodetic.toGeodetic();
    EXPECT_EQ(rowTexts(tank)[3], latToText(geodetic.getLat(), 0));
    EXPECT_EQ(rowTexts(tank)[4], lonToText(geodetic.getLon(), 0));
    EXPECT_EQ(rowTexts(tank)[5], "100.0");
    scenario->terrain->projection = 0;

    // Without a current scenario the caption asks and the list is not filled.
    press(window, "bt_Close");
    // Closing empties the list, so the zero after the reopen below shows that nothing was filled
    // in without a scenario.
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 0);
    currentScenario = nullptr;
    window->open();
    window->refresherTimer();
    EXPECT_EQ(latin1(window->windowTitle()), " ???");
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 0);
    currentScenario = scenario;
    // One tick is enough to recover: the rows return without closing and opening the window.
    window->refresherTimer();
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 2);
}

TEST_F(ScenarioHookWindowTest, TheClickedRowsEntityIsCurrentAndTheButtonsFollowIt)
{
    window->refresherTimer();
    // Rows exist but no entity is current yet, so there is nothing for these buttons to act on.
    for (const char* button : {"bt_delete", "bt_hookwin", "bt_disable", "bt_enable"})
        EXPECT_FALSE(usable(window, button)) << button;
    clickRow(tank);
    EXPECT_EQ(currentEntity, playerOf(tank));
    EXPECT_EQ(textOf(&main(), "lb_EntSelected"), "Tank_7") << "the entity diagram shows it";
    // The tick after the click must keep the selection on the tank's row.
    window->refresherTimer();
    EXPECT_TRUE(rowOf(tank)->isSelected());
    EXPECT_FALSE(rowOf(jeep)->isSelected());
    struct Case {
        int16_t enabled;
        bool disable;
        bool enable;
    };
    // The two buttons exclude each other by the record's flag: an enabled entity can only be
    // disabled, a disabled one only enabled.
    for (const Case c : {Case{1, true, false}, Case{0, false, true}}) {
        record(tank).setEnabled(c.enabled);
        window->refresherTimer();
        EXPECT_TRUE(usable(window, "bt_delete"));
        EXPECT_TRUE(usable(window, "bt_hookwin"));
        EXPECT_EQ(usable(window, "bt_disable"), c.disable) << c.enabled;
        EXPECT_EQ(usable(window, "bt_enable"), c.enable) << c.enabled;
    }

    struct Sent {
        const char* button;
        const char* event;
    };
    for (const Sent c : {Sent{"bt_enable", "_EnableEnt"}, Sent{"bt_disable", "_DisableEnt"}}) {
        // Forced on because the last case left the flag at 0, and sending an event does not change
        // the record here. The disable button would otherwise be off.
        control<QPushButton>(window, c.button)->setEnabled(true);
        press(window, c.button);
        const PushedEvent sent = takeEvent();
        EXPECT_EQ(sent.name, c.event);
        expectBlock(sent, "Tank_7", 0, 0.0f, 0.0f);
    }

    press(window, "bt_hookwin");
    THookEntWin* tankWindow = windowOf(tank);
    ASSERT_NE(tankWindow, nullptr);
    EXPECT_TRUE(tankWindow->isVisible());
    // The single click makes the jeep current first, then the double click opens its window,
    // without the button.
    clickRow(jeep, true);
    EXPECT_EQ(currentEntity, playerOf(jeep));
    ASSERT_NE(windowOf(jeep), nullptr);
    EXPECT_TRUE(windowOf(jeep)->isVisible());
}

TEST_F(ScenarioHookWindowTest, DeleteAsksThenRemovesTheEntityAndItsRow)
{
    clickRow(jeep);
    window->refresherTimer();
    // The scripted answers in order: the first press is answered No, the second Yes.
    messages.script({{0, 0}, {1, 0}});
    press(window, "bt_delete");
    EXPECT_NE(playerOf(jeep), nullptr) << "answered No";
    EXPECT_TRUE(events().pushed().empty());
    press(window, "bt_delete");
    EXPECT_EQ(shown("question"), (std::vector<std::string>{"|Remove Entity: Jeep_8?", "|Remove Entity: Jeep_8?"}));
    EXPECT_EQ(takeEvent().name, "_RemoveEnt");
    // The player, its row and the current entity go at once, without waiting for the simulation to
    // answer the event. Leaving the current entity set would keep a pointer to a removed player.
    EXPECT_EQ(playerOf(jeep), nullptr);
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 1);
    window->refresherTimer();
    EXPECT_FALSE(usable(window, "bt_delete"));
}

TEST_F(ScenarioHookWindowTest, AnEntryOfTheCatalogIsAddedWhereTheMapIsClicked)
{
    // Collected in catalog order, because the picker is expected to offer the same names in the
    // same order.
    std::vector<std::string> catalog;
    for (const EntRep* entry : *scenario->catalog)
        catalog.push_back(entry->name);
    inModal<TSlctEntList>(window, "bt_add", [&](TSlctEntList& picker) {
        std::vector<std::string> offered;
        for (int row = 0; row < picker.lb_availEnt->count(); ++row)
            offered.push_back(latin1(picker.lb_availEnt->item(row)->text()));
        EXPECT_EQ(offered, catalog);
        EXPECT_EQ(picker.lb_availEnt->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(picker.kind, 63);
        picker.reject();
    });
    EXPECT_EQ(workspace.mapPick.state, 0) << "a cancelled choice asks for no pick";
    EXPECT_TRUE(window->isVisible());

    inModal<TSlctEntList>(window, "bt_add", [&](TSlctEntList& picker) {
        const QList<QListWidgetItem*> found = picker.lb_availEnt->findItems(QStringLiteral("Tank"), Qt::MatchExactly);
        // Guards the front() below. It only leaves the callback, so the checks after the dialog
        // still run.
        ASSERT_EQ(found.size(), 1);
        QListWidget* list = picker.lb_availEnt;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        press(&picker, "bt_ok");
    });
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    EXPECT_EQ(pick.requester, 952);
    EXPECT_EQ(pick.dialog, static_cast<void*>(window));
    EXPECT_EQ(pick.shape, 4);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(window->isVisible());
    // While the window is hidden for the pick its refresher rests. It has to start again once the
    // map has been clicked.
    EXPECT_FALSE(window->refresher.isActive());

    clickMap(main(), fromBottom(main(), 120, 80));
    const PushedEvent sent = takeEvent();
    EXPECT_EQ(sent.name, "_NewEnt");
    // The block is read at fixed byte offsets: the catalog name from 12, then x at 172 and y at
    // 176.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data.data() + 12)), "Tank");
    float x;
    float y;
    // Copied out byte by byte, since the data is a plain byte buffer with no promise of alignment
    // for a float.
    std::memcpy(&x, sent.data.data() + 172, sizeof x);
    std::memcpy(&y, sent.data.data() + 176, sizeof y);
    EXPECT_FLOAT_EQ(x, static_cast<float>(scenario->terrain->toWorldX(120)));
    EXPECT_FLOAT_EQ(y, static_cast<float>(scenario->terrain->toWorldY(80)));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(window->refresher.isActive());
}

TEST_F(ScenarioHookWindowTest, RowsGoWithTheirEntitiesAndTheRunsEndReleasesTheWindow)
{
    // Makes the tank current, so that its removal also has to clear the current entity.
    clickRow(tank);
    simulationRemoves(tank);
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 1);
    EXPECT_NE(rowOf(jeep), nullptr);
    EXPECT_EQ(currentEntity, nullptr);
    // A tick after the removal must not bring the row back.
    window->refresherTimer();
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 1);

    const QPointer<THookScnWin> alive(window);
    main().sl_stopClick(nullptr);
    EXPECT_FALSE(window->isVisible());
    // The window can still be read here: stopping empties and hides it, but the object lives until
    // the posted deletes run.
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 0);
    EXPECT_EQ(scenario->hookWin, nullptr);
    runPostedDeletes();
    EXPECT_TRUE(alive.isNull());

    // The next run's window rebuilds the rows.
    tank = designFrom(nullptr, "Tank_9", 9, 2);
    startRun();
    window = openScenarioWindow();
    ASSERT_NE(window, nullptr);
    window->refresherTimer();
    // Three, not two: the simulation removed only the tank's runtime player. Its design entity
    // stayed in the scenario, so the new run has Tank_7, Jeep_8 and Tank_9.
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 3);
}

TEST_F(ScenarioHookWindowTest, TheWindowClosesAtTheFirstTickWithoutARun)
{
    // Only the state changes here, without the stop command, so the window is hidden and emptied
    // but not released. That is why the same object opens again below.
    setState(rtc::kStopped);
    window->refresherTimer();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 0);
    // A paused run still counts as a run: the tick leaves the window open and fills both rows.
    setState(rtc::kPaused);
    ASSERT_EQ(openScenarioWindow(), window);
    window->refresherTimer();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lv_report->topLevelItemCount(), 2);
}

} // namespace

// The plan-point dialog opened from the plan dialog of the real main window, at design time and
// while a simulation runs (run-time blocks and rings of the test's own).

#include <QPlainTextEdit>
#include <QTabWidget>

#include "../launch/LinkTestSupport.h"
#include "GuiEventCapture.h"
#include "GuiInterfaceCapture.h"
#include "MapPane.h"
#include "PlanDialogs.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/BhvRuntime.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

using Records = std::vector<IfcRecord>;

// Asks about the tab and not the page, because a page behind the current one is hidden even though
// its tab is there. indexOf takes a non-const pointer, hence the cast; a widget that is no page of
// the tabs gives -1 and so false.
bool tabShown(const QTabWidget* tabs, const QWidget* page)
{
    return tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(page)));
}

// Edits the same point twice. The first round changes a value and stores it with OK, the second
// changes the routine, and after each the point itself is read to see what OK stored.
TEST_F(PlanDialogsTest, ThePointShowsItsRoutinesValuesAndPositionAndStoresThemOnOK)
{
    PlanPoint* point = addPoint(drive);
    point->position = WCoord(WC_XYZ, 12.34, -5.06, 7);
    addPoint(wait);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "Drive (Plan-Point Properties)");
        EXPECT_EQ(latin1(dialog.lb_id->text()), "0");
        EXPECT_EQ(routineChoices(dialog), (Lines{"Drive", "Wait", "Idle"})) << "the class's, then its base's";
        EXPECT_EQ(latin1(dialog.cb_routine->currentText()), "Drive");
        EXPECT_EQ(column(dialog.vl_bvalues, 0), (Lines{"Speed", "Range"})) << "no row for the null item";
        // The fields show one rounded decimal: 12.34 becomes 12.3, -5.06 becomes -5.1 and 7
        // becomes 7.0.
        EXPECT_EQ(textOf(&dialog, "tf_xy_X"), "12.3");
        EXPECT_EQ(textOf(&dialog, "tf_xy_Y"), "-5.1");
        EXPECT_EQ(textOf(&dialog, "tf_xy_Z"), "7.0");
        EXPECT_FALSE(dialog.sb_xymanual->isEnabled()) << "no map pick for the plan's current point";
        type(dialog.vl_bvalues, "Range", "9");
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    // The values are kept in a block found under the routine's name.
    CInterface* values = point->parameters->find("Drive");
    ASSERT_NE(values, nullptr);
    EXPECT_STREQ(values->findItem("range")->value, "9") << "the row after the null item stores into its own item";
    EXPECT_STREQ(values->findItem("gap")->value, "");
    // An item nobody edited stays empty: Speed's DEF[5] is not written into the point by OK.
    EXPECT_STREQ(values->findItem("speed")->value, "");

    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        choose(dialog.cb_routine, "Idle");
        // Choosing a routine leaves the title as it was; the point takes its new name with OK. The
        // value table goes at once, since Idle has no items.
        EXPECT_EQ(latin1(dialog.windowTitle()), "Drive (Plan-Point Properties)");
        EXPECT_FALSE(dialog.vl_bvalues->isVisible());
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    EXPECT_STREQ(point->name, "Idle") << "renamed after its routine";
    EXPECT_EQ(point->routine, idle);
    EXPECT_EQ(lines(plan->lb_routineList), (Lines{"1: Idle", "2: Wait"}));
}

TEST_F(PlanDialogsTest, ThePositionIsTypedOnEitherPageAndALockedPointKeepsIt)
{
    // Each case types three fields on one page and gives the position expected after OK. "3m" is
    // read as 3 and "abc" as 0. On the other page latitude 0 and longitude 0 land on x 0 and y 0.
    struct {
        const char* page;
        const char* fields[3][2];
        bool lock;
        WCoord stored;
    } cases[] = {
        {"TabSheet4", {{"tf_ll_Lat", "0"}, {"tf_ll_Lon", "0"}, {"tf_ll_Alt", "10"}}, false, WCoord(WC_XYZ, 0, 0, 10)},
        {"TabSheet3", {{"tf_xy_X", "150.5"}, {"tf_xy_Y", "-20"}, {"tf_xy_Z", "3m"}}, false, WCoord(WC_XYZ, 150.5, -20, 3)},
        {"TabSheet3", {{"tf_xy_X", "150.5"}, {"tf_xy_Y", "-20"}, {"tf_xy_Z", "abc"}}, false, WCoord(WC_XYZ, 150.5, -20, 0)},
        {"TabSheet3", {{"tf_xy_X", "150.5"}, {"tf_xy_Y", "-20"}, {"tf_xy_Z", "3"}}, true, WCoord(WC_XYZ, 1, 2, 3)},
    };
    PlanPoint* point = addPoint(drive);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    for (const auto& c : cases) {
        // Every case starts from 1, 2, 3 and unlocked, so the position expected of the locked case
        // is this one, kept.
        point->position = WCoord(WC_XYZ, 1, 2, 3);
        point->locked = 0;
        editLine(plan, 0, [&](TPlanPointProp& dialog) {
            dialog.pg_xyll->setCurrentWidget(control<QWidget>(&dialog, c.page));
            for (const auto& field : c.fields)
                ::type(&dialog, field[0], field[1]);
            // The lock is set after typing, so the fields already hold 150.5, -20 and 3 when OK is
            // pressed and the lock has to keep them out of the point.
            if (c.lock)
                press(&dialog, "cb_locked");
            EXPECT_EQ(dialog.tf_xy_X->isEnabled(), !c.lock);
            QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        });
        EXPECT_NEAR(point->position.x, c.stored.x, 1e-6) << c.page << c.lock;
        EXPECT_NEAR(point->position.y, c.stored.y, 1e-6) << c.page << c.lock;
        EXPECT_NEAR(point->position.z, c.stored.z, 1e-6) << c.page << c.lock;
        // A position typed as latitude and longitude is also stored in the WC_XYZ kind, so the
        // comparison by x, y and z holds for both pages.
        EXPECT_EQ(point->position.kind, WC_XYZ);
        EXPECT_EQ(point->locked, c.lock ? 1 : 0);
    }
}

TEST_F(PlanDialogsTest, OnMapShowsTheDescriptionPageAndOKWithoutRoutineAsksFirst)
{
    PlanPoint* point = addPoint(nullptr);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "??? (Plan-Point Properties)");
        EXPECT_EQ(dialog.cb_routine->currentIndex(), -1);
        EXPECT_TRUE(tabShown(dialog.PageCtrl, dialog.TabSheet2));
        press(&dialog, "cb_onMap");
        EXPECT_FALSE(tabShown(dialog.PageCtrl, dialog.TabSheet2));
        // The answer 0 is No and 1 is Yes. OK is pressed twice, so the same question has to show
        // up twice in the list checked below.
        messages.script({{0, 0}});
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        messages.script({{1, 0}});
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(shown("question"), Lines(2, "Error|No routine selected!\nPlan will be removed?"));
    EXPECT_FALSE(tank->plan->points.hasElem(point)) << "Yes removes the point";
    EXPECT_EQ(plan->lb_routineList->count(), 0);
}

// Leaving a point without routine by Next asks the same question as OK does. No stays on the
// point; Yes removes it and moves on to Drive.
TEST_F(PlanDialogsTest, YesToRemovingAPointWithoutRoutineTakesItOutOfThePlan)
{
    struct Case {
        const char* what;
        int answer;          // to the question
        const char* kept;    // the plan's points afterwards
        const char* title;   // of the point dialog afterwards
    };
    const Case cases[] = {
        {"Next, No: the point stays shown", 0, "??? Drive", "??? (Plan-Point Properties)"},
        {"Next, Yes: the point goes and the next one is shown", 1, "Drive", "Drive (Plan-Point Properties)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first round the tank has no plan yet, so clearPlan is also called on a tank
        // without one.
        tank->clearPlan();
        addPoint(nullptr);
        addPoint(drive);
        TPlanProp* plan = openPlan();
        ASSERT_NE(plan, nullptr);
        // A point dialog still open after these steps is closed with Cancel by editLine, so the
        // removal answered with Yes must survive Cancel.
        editLine(plan, 0, [&](TPlanPointProp& dialog) {
            messages.script({{c.answer, 0}});
            QTest::mouseClick(dialog.pb_nextPoint, Qt::LeftButton);
            EXPECT_EQ(latin1(dialog.windowTitle()), c.title);
        });
        EXPECT_EQ(pointNames(), c.kept);
        EXPECT_EQ(plan->lb_routineList->count(), tank->plan->count());
    }
}

// Walks over two points and back, then deletes both from inside the dialog. Previous is off at the
// first point and Next at the last.
TEST_F(PlanDialogsTest, PreviousAndNextWalkThePlanAndDeletingTheLastPointCloses)
{
    addPoint(drive);
    addPoint(wait);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        EXPECT_FALSE(dialog.pb_prevPoint->isEnabled());
        QTest::mouseClick(dialog.pb_nextPoint, Qt::LeftButton);
        EXPECT_EQ(latin1(dialog.windowTitle()), "Wait (Plan-Point Properties)");
        EXPECT_EQ(latin1(dialog.lb_id->text()), "1");
        EXPECT_FALSE(dialog.pb_nextPoint->isEnabled());
        // Walking also moves the plan's own selection, so plan and dialog stay on the same point.
        EXPECT_EQ(tank->plan->getSelected(), tank->plan->points[1]);
        // Going back to the first point means that the deletion below leaves just the following
        // point, Wait, to be shown.
        QTest::mouseClick(dialog.pb_prevPoint, Qt::LeftButton);
        EXPECT_EQ(latin1(dialog.windowTitle()), "Drive (Plan-Point Properties)");

        QTest::mouseClick(dialog.pb_delPoint, Qt::LeftButton);
        EXPECT_EQ(pointNames(), "Wait");
        EXPECT_EQ(latin1(dialog.windowTitle()), "Wait (Plan-Point Properties)") << "the neighbour is shown";
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.pb_delPoint, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << "no point left";
    });
    EXPECT_EQ(tank->plan->count(), 0);
    EXPECT_TRUE(lines(plan->lb_routineList).empty());
}

// Runs a pick on an unlocked point and then on a locked one. The unlocked point moves to the world
// position of the picked pixel; the locked one keeps its x of 1.
TEST_F(PlanDialogsTest, AMapPickPlacesAnUnlockedPointAtThePixelAndShowsTheDialogAgain)
{
    TerrainRep* terrain = currentScenario->terrain.get();
    ASSERT_NE(terrain, nullptr);
    for (bool locked : {false, true}) {
        PlanPoint* point = addPoint(drive, 1);
        point->locked = locked ? 1 : 0;
        // Opened directly and not from the plan dialog, where the pick button is disabled for the
        // plan's current point.
        TPlanPointProp::openOn(point);
        auto* dialog = dynamic_cast<TPlanPointProp*>(point->win);
        ASSERT_NE(dialog, nullptr);
        dialog->pg_xyll->setCurrentWidget(dialog->TabSheet3);
        ASSERT_EQ(dialog->sb_xymanual->isEnabled(), !locked);
        if (!locked) {
            QTest::mouseClick(dialog->sb_xymanual, Qt::LeftButton);
            // The dialog gets out of the way while the map waits for the click, and mapPick
            // remembers which dialog to bring back.
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(mapPick.requester, TPlanPointProp::kPickRequester);
            EXPECT_EQ(mapPick.dialog, dialog);
            clickMap(window(), fromBottom(window(), 120, 80));
        } else {
            // The pick button is disabled for a locked point, so the pick is handed over directly
            // to see that the lock is also checked there.
            dialog->onMapPick(120, 80);
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(mapPick.state, 0) << "the pick ends";
        const double x = locked ? 1 : terrain->toWorldX(120);
        // Read before any OK or Apply, so the pick itself has to write the position into the
        // point.
        EXPECT_NEAR(point->position.x, x, 1e-6) << locked;
        EXPECT_EQ(textOf(dialog, "tf_xy_X"), latin1(QString::asprintf("%.1f", x)));
        QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    }
}

// Adds the run-time side to the plan dialogs: the records put into the interface ring, the events
// pushed and the waits made are captured so that a test can read them.
class PlanPointRunTest : public PlanDialogsTest {
protected:
    void SetUp() override
    {
        PlanDialogsTest::SetUp();
        // Made after the base set-up and, in TearDown, dropped after the base has finished, so the
        // capture is there for as long as the base fixture is up. This is why it is held by a
        // pointer while link and events are plain members.
        ring = std::make_unique<GuiInterfaceCapture>();
    }
    void TearDown() override
    {
        PlanDialogsTest::TearDown();
        ring.reset();
    }

    LinkRecorder link;
    std::unique_ptr<GuiInterfaceCapture> ring;
    GuiEventCapture events;
};

TEST_F(PlanPointRunTest, TheRunStateChoosesTheLiveControls)
{
    // Running and paused count alike as live; the third state is neither. Live controls swap with
    // the design-time ones, so usable routine choice and usable update controls exclude each
    // other.
    struct {
        int32_t state;
        const char* ok;
        const char* apply;
        bool live;
        size_t requests;
    } cases[] = {
        {kRunRunning, "Close", "Send", true, 1},
        {kRunPaused, "Close", "Send", true, 1},
        {2, "OK", "Apply", false, 0},
    };
    addPoint(drive);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    for (const auto& c : cases) {
        // Set before the point dialog opens, because the labels and the timer are checked as soon
        // as it is shown.
        setRun(c.state);
        events.clear();
        editLine(plan, 0, [&](TPlanPointProp& dialog) {
            EXPECT_EQ(textOf(&dialog, "btn_OK"), c.ok) << c.state;
            EXPECT_EQ(textOf(&dialog, "btn_Apply"), c.apply) << c.state;
            EXPECT_EQ(usable(&dialog, "cb_autoUpdate"), c.live) << c.state;
            EXPECT_EQ(usable(&dialog, "bt_update"), c.live) << c.state;
            EXPECT_EQ(usable(&dialog, "bt_rebuildAll"), !c.live) << c.state;
            EXPECT_EQ(usable(&dialog, "cb_routine"), !c.live) << c.state;
            EXPECT_EQ(dialog.updateTimer.isActive(), c.live) << c.state;
        });
        // Opening during a run pushes one event; in the other state none is pushed.
        EXPECT_EQ(events.pushed().size(), c.requests) << c.state;
    }
}

TEST_F(PlanPointRunTest, ShowingAsksForTheValuesAndApplySendsTheChangedOnesWithBoundedWaits)
{
    tank->copyName(std::string(100, 'T').c_str(), 0);
    // Wait goes in first so that Drive is at index 1; both the request and the records then carry
    // "1", which index 0 could not tell from a default.
    addPoint(wait);
    addPoint(drive);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    setRun(kRunRunning);
    editLine(plan, 1, [&](TPlanPointProp& dialog) {
        ASSERT_EQ(events.pushed().size(), 1u);
        // Copied out of the capture, so the block read below stays valid when more events arrive.
        const PushedEvent request = events.pushed()[0];
        EXPECT_EQ(request.name, "_RequestUpd");
        const BhvCommandBlock block = BhvCommandBlock::of(request.data.data());
        EXPECT_EQ(block.entityId(), 42);
        EXPECT_EQ(block.type(), PlanPoint::kType);
        EXPECT_EQ(block.entityName(), std::string(79, 'T')) << "cut within its field";
        EXPECT_EQ(block.behaviourName(), "1");

        type(dialog.vl_bvalues, "Range", "8");
        QTest::mouseClick(dialog.btn_Apply, Qt::LeftButton);
        const std::string entity(tank->name);
        // One message is five records: entity, point index, two more framing records around the
        // single changed item, and a closing 0. Speed was not edited and is not sent. The request
        // above cut the name to 79 characters; this one carries the tank's name as stored.
        EXPECT_EQ(ring->records(), (Records{{14, "", "", entity},
                                            {93, "", "", "1"},
                                            {82, "", "", ""},
                                            {84, "range", "Drive", "8"},
                                            {0, "", "", ""}}));
        // The five records are announced once, together, not one by one.
        EXPECT_EQ(ring->announced(), 1);
        EXPECT_TRUE(link.sleeps().empty());

        // The simulation never drains the ring: the wait gives up.
        for (int i = 0; i < kFixedRingRecords - 3; ++i)
            guiInterface().push(1, "", "", "");
        type(dialog.vl_bvalues, "Range", "9");
        QTest::mouseClick(dialog.btn_Apply, Qt::LeftButton);
        // The wait is bounded: 50 sleeps of 100 each, after which Apply returns to the dialog.
        EXPECT_EQ(link.sleeps(), std::vector<int>(50, 100));

        // A value outside its range is reported and nothing goes out.
        guiInterface().ring().reset();
        // Reading and dropping what was captured so far makes the emptiness check at the end speak
        // for the last Apply alone.
        ring->records();
        link.sleeps().clear();
        type(dialog.vl_bvalues, "Speed", "abc");
        EXPECT_EQ(textOf(&dialog, "tf_infos"), "Incorrect Value!!");
        EXPECT_EQ(messages.of("error").size(), 1u) << "Enter checks the values";
        EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
        QTest::mouseClick(dialog.btn_Apply, Qt::LeftButton);
        // Apply is refused as a whole: not even the record with the entity's name goes out.
        EXPECT_TRUE(ring->records().empty());
    });
}

TEST_F(PlanPointRunTest, APoolRowRefusesANonNumberInsteadOfZeroingTheLiveRecord)
{
    // TYPE[ent-x] ties the item to the tank's live x instead of a value of the point. The
    // interface is rebuilt before addPoint, which takes the point's items from the routine.
    wait->data.set("double x; //&& TYPE[ent-x]\n", nullptr);
    wait->rebuildInterface();
    tank->rec->setX(5);
    addPoint(wait);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    setRun(kRunRunning);
    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        // The row shows the live record, so setting x to 5 above reads as "5.000000".
        EXPECT_EQ(column(dialog.vl_bvalues, 1), (Lines{"5.000000"}));
        type(dialog.vl_bvalues, "X", "abc");
        EXPECT_EQ(textOf(&dialog, "tf_infos"), "Incorrect Value!!");
        QTest::mouseClick(dialog.btn_Apply, Qt::LeftButton);
        // Turning "abc" into a number would give 0 and move the running entity there; the refusal
        // leaves 5 in place. A proper 250 then reaches the record with Apply.
        EXPECT_DOUBLE_EQ(tank->rec->x(), 5);
        type(dialog.vl_bvalues, "X", "250");
        QTest::mouseClick(dialog.btn_Apply, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(tank->rec->x(), 250);
    });
}

TEST_F(PlanPointRunTest, ARoutineChangedBeforeTheRunIsSentAsAnUpdateOnOK)
{
    PlanPoint* point = addPoint(drive);
    TPlanProp* plan = openPlan();
    ASSERT_NE(plan, nullptr);
    editLine(plan, 0, [&](TPlanPointProp& dialog) {
        // The routine box is closed during a run, so the choice is made before and the run starts
        // while the dialog is open. OK then has a changed routine and a live simulation together.
        choose(dialog.cb_routine, "Wait");
        setRun(kRunRunning);
        // Drops anything pushed before OK, so the single _PlanUpdate counted below belongs to the
        // button.
        events.clear();
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    });
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "_PlanUpdate");
    EXPECT_EQ(point->routine, wait);
}

} // namespace

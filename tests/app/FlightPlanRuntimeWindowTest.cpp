// The run-time flight-plan window of the real main window, opened through the registry's
// opener as the map's menus open it, its refresh stepped by hand.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/forms/FormRows.h"
#include "database/CurrentObjects.h"
#include "launch/LinkLayout.h"
#include "launch/RtRing.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/flightplan/forms/TFPlanRtProp.h"
#include "tests/navigation/flightplan/FlightFixture.h"
#include "tests/navigation/flightplan/HandTicks.h"
#include "NavigationPageTest.h"

namespace {

// Opens the run-time window on flight plans and steps its refresh through HandTicks instead of
// waiting for the one-second timer. Two plans and two entities are prepared, and a zeroed block
// with the running state written into it makes the application see a running simulation. fly()
// hands a start report directly to a plan, which gives it a follower; the window then shows that
// follower's remaining points on the next tick. Closed windows are deleted through the event
// queue, so tests watch them with QPointer and call runPostedDeletes() before expecting them gone.
class FlightPlanRuntimeWindowTest : public NavigationPageTest<FPlanList> {
public:
    FlightPlanRuntimeWindowTest() : NavigationPageTest(1054, currentFlightPlans, &Navigation::fplans) {}

    void SetUp() override
    {
        NavigationPageTest::SetUp();
        // An ASSERT that fails in the base set-up returns from that function only; without this
        // check the lines below would work on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_NE(currentScenario, nullptr);
        other = addPlan("Other", 2);
        plan = addPlan("Route", 4);
        // The entities the running simulation reports.
        for (const char* name : {"Jet_1", "Jet_2"}) {
            auto* entity = new EntRep(currentScenario, 14);
            entity->copyName(name, 0);
            currentScenario->runtimePlayers.addElem(entity, 0);
        }
        rtcBlock = block_.data();
        const std::int32_t running = rtc::kRunning;
        // The state is copied as bytes because the block is a plain byte buffer; a zero state
        // would not count as running.
        std::memcpy(block_.data(), &running, sizeof running);
    }
    void TearDown() override
    {
        // The global points into block_, which dies with this object, so it is cleared before
        // anything else is torn down.
        rtcBlock = nullptr;
        NavigationPageTest::TearDown();
    }

    FlightPlan* addPlan(const char* name, int count)
    {
        FlightPlan* made = list().create(100, 200, name);
        made->rnav = &rnav_;
        for (int i = 0; i < count; ++i) {
            auto* p = new FlightPoint(made);
            p->setName(("P" + std::to_string(i + 1)).c_str());
            p->terminator = PT_TF;
            // The points lie a quarter of a degree apart on one meridian: a plan of four runs
            // through latitudes 47, 47.25, 47.5 and 47.75.
            p->pos = flatAt(47 + i * 0.25, -122);
            p->speed = 100;
            made->points.addElem(p, 0);
        }
        // Run once the points are all in, since the tests read the numbers 1 to count from the
        // window's first column.
        made->renumber();
        return made;
    }
    // Delivers the report to the plan itself, past the event ring. leg counts from 0: with leg 1 a
    // plan of four points has numbers 2, 3 and 4 left, with leg 0 a plan of two has both.
    static void fly(FlightPlan* flown, const char* entity, int leg)
    {
        const std::string fields = std::to_string(leg) + "\t120\t3000";
        flown->onRuntimeEvent(report(entity, fplan_event::kStartKind, fields.c_str(), 10, 20, 3000));
    }
    // The window the registry opens on the object, driven by the hand's ticks.
    TFPlanRtProp* openOn(BWin* object)
    {
        auto* window = dynamic_cast<TFPlanRtProp*>(DialogRegistry::openProperties("TFPlanRtProp", object));
        // From here on the window refreshes when ticks.fire() is called, so a test decides exactly
        // when a tick happens.
        if (window)
            window->useTickSource(&ticks);
        return window;
    }
    static std::vector<std::string> items(const QComboBox* box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box->count(); ++i)
            out.push_back(latin1(box->itemText(i)));
        return out;
    }
    static std::vector<std::string> column(const QTreeWidget* table, int index)
    {
        std::vector<std::string> out;
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            out.push_back(latin1(table->topLevelItem(i)->text(index)));
        return out;
    }
    // The user picks the entry from the box's list.
    static void pick(QComboBox* box, int index)
    {
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The entry's rectangle is used for a mouse click, which needs the pop-up list to be
        // really on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect at = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        // The list may close a moment after the click; waiting for it keeps the caller from
        // looking at the window too early.
        QTRY_VERIFY(!view->isVisible());
    }
    bool owned(Form* form)
    {
        const DialogRegistry::List& forms = main().dialogs.ownedDialogs();
        return std::find(forms.begin(), forms.end(), form) != forms.end();
    }

    FlightPlan* plan = nullptr;
    FlightPlan* other = nullptr;
    HandTicks ticks;

private:
    // The plans made by addPlan() keep its address, so it has to live until the tear-down is over.
    RNavDb rnav_;
    // Written with parentheses on purpose: braces around the size and 0 would ask for a vector of
    // two elements instead of kSize zero bytes.
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
};

TEST_F(FlightPlanRuntimeWindowTest, TheOpenerMakesAWindowOnThePlanAtEveryOpening)
{
    TFPlanRtProp* window = openOn(plan);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(window->windowTitle()), "Flight-Plan Runtime Window");
    EXPECT_EQ(latin1(rowCaption(window->cb_fplan)), "Name");
    EXPECT_EQ(latin1(rowCaption(window->cb_entity)), "Current Entity");
    EXPECT_EQ(latin1(window->bt_ok->text()), "Close");
    EXPECT_EQ(latin1(window->bt_help->text()), "Help");
    EXPECT_TRUE(owned(window));
    // The list remembers the newest window, not the first: after the second opening below, win has
    // moved on to that one although both are open.
    EXPECT_EQ(list().win, static_cast<Form*>(window));
    EXPECT_EQ(plan->selected, 1);
    EXPECT_EQ(items(window->cb_fplan), (std::vector<std::string>{"Other", "Route"}));
    EXPECT_EQ(latin1(window->cb_fplan->currentText()), "Route");
    // No entity has been reported on the plan yet, so both the entity box and the table start out
    // empty.
    EXPECT_EQ(window->cb_entity->count(), 0);
    EXPECT_EQ(latin1(window->cb_entity->currentText()), "");
    EXPECT_EQ(window->lv_list->columnCount(), 14);
    EXPECT_EQ(window->lv_list->topLevelItemCount(), 0);
    EXPECT_EQ(window->Refresh->interval(), 1000);
    // Opening the window has started the hand-driven source, so the refresh is armed without a
    // choice by the user.
    EXPECT_TRUE(ticks.running);

    TFPlanRtProp* second = openOn(plan);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, window);
    EXPECT_EQ(list().win, static_cast<Form*>(second));

    // Any other object: the window made for it goes again.
    QPointer<TFPlanRtProp> refused = dynamic_cast<TFPlanRtProp*>(
        DialogRegistry::openProperties("TFPlanRtProp", plan->points[0]));
    // A point is not a plan, so the window is hidden at once, but its deletion is only posted.
    // That is why the pointer is still valid here and null after runPostedDeletes().
    ASSERT_FALSE(refused.isNull());
    EXPECT_FALSE(refused->isVisible());
    runPostedDeletes();
    EXPECT_TRUE(refused.isNull());

    second->close();
    window->close();
    runPostedDeletes();
}

TEST_F(FlightPlanRuntimeWindowTest, TheTickFollowsTheFirstFollowerAndTheChoicesSwitch)
{
    // Jet_1 follows Route alone at first, while Other gets Jet_2 and then Jet_1; the order of
    // these reports is the order the entity box is expected to show.
    fly(plan, "Jet_1", 1);
    fly(other, "Jet_2", 0);
    fly(other, "Jet_1", 1);
    // Starts on an entity that does not follow Route, so the tick has something to change.
    currentEntity = currentScenario->findEntity("Jet_2");
    TFPlanRtProp* window = openOn(plan);
    ASSERT_NE(window, nullptr);
    ticks.fire();
    EXPECT_EQ(currentEntity, currentScenario->findEntity("Jet_1"));
    // Jet_1 is on leg 1 of four points, so point 1 is behind it and 2 to 4 remain.
    EXPECT_EQ(column(window->lv_list, 0), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(column(window->lv_list, 1), (std::vector<std::string>{"P2", "P3", "P4"}));
    EXPECT_EQ(latin1(window->cb_entity->currentText()), "Jet_1");
    // The window counts as a holder of the follower it shows. The count has to fall back to 0 when
    // another plan is picked or the window closes.
    EXPECT_EQ(plan->findFollower("Jet_1")->holders, 1);

    // Entry 0 is Other. Changing the plan has to release the old follower and move the selection
    // along with it.
    pick(window->cb_fplan, 0);
    EXPECT_EQ(plan->findFollower("Jet_1")->holders, 0);
    EXPECT_EQ(plan->selected, 0);
    EXPECT_EQ(other->selected, 1);
    EXPECT_EQ(items(window->cb_entity), (std::vector<std::string>{"Jet_2", "Jet_1"}));
    // A new plan empties the table at once; it fills again when an entity is picked below, without
    // waiting for a tick.
    EXPECT_EQ(window->lv_list->topLevelItemCount(), 0);

    pick(window->cb_entity, 0);
    EXPECT_EQ(currentEntity, currentScenario->findEntity("Jet_2"));
    EXPECT_EQ(other->findFollower("Jet_2")->holders, 1);
    EXPECT_EQ(column(window->lv_list, 0), (std::vector<std::string>{"1", "2"}));
    ticks.fire();
    EXPECT_EQ(latin1(window->cb_entity->currentText()), "Jet_2");

    QTest::mouseClick(window->bt_help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 2521"), std::string::npos);

    // Taken before the click, because the window is deleted later. The checks up to
    // runPostedDeletes() still read the closed but living object.
    QPointer<TFPlanRtProp> closing = window;
    QTest::mouseClick(window->bt_ok, Qt::LeftButton);
    EXPECT_EQ(other->findFollower("Jet_2")->holders, 0);
    EXPECT_EQ(list().win, nullptr);
    EXPECT_EQ(other->selected, 0);
    EXPECT_FALSE(ticks.running);
    EXPECT_FALSE(window->Refresh->isActive());
    EXPECT_FALSE(owned(window));
    runPostedDeletes();
    EXPECT_TRUE(closing.isNull());
}

TEST_F(FlightPlanRuntimeWindowTest, AnUnknownEntityTheRunStopAndTheDeletedPlanCloseTheWindow)
{
    // Each entry is one way in which an open window loses its subject; the loop runs the same
    // opening and the same closing checks around all three.
    const std::vector<std::pair<const char*, std::function<void(TFPlanRtProp&)>>> closers = {
        {"an entity the scenario does not know",
         [this](TFPlanRtProp& window) {
             // Ghost is not among the entities added in SetUp(), so picking it gives the window a
             // follower without an entity in the scenario.
             fly(other, "Ghost", 0);
             pick(window.cb_fplan, 0);
             pick(window.cb_entity, 0);
         }},
        {"the run stop", [this](TFPlanRtProp&) { list().runStop(); }},
        {"the plan deleted",
         [this](TFPlanRtProp&) {
             list().remove(plan);
             // The member still pointed at the removed plan, so it is replaced by a new one of the
             // same name and size.
             plan = addPlan("Route", 4);
         }},
    };
    for (const auto& [what, close] : closers) {
        currentEntity = currentScenario->findEntity("Jet_1");
        fly(plan, "Jet_1", 1);
        TFPlanRtProp* window = openOn(plan);
        ASSERT_NE(window, nullptr) << what;
        ticks.fire();
        // Route has four points and Jet_1 is on leg 1, so three rows prove that the window was
        // really working before it is closed.
        ASSERT_EQ(window->lv_list->topLevelItemCount(), 3) << what;
        QPointer<TFPlanRtProp> closing = window;
        close(*window);
        EXPECT_FALSE(window->isVisible()) << what;
        EXPECT_FALSE(window->runtime.active()) << what;
        EXPECT_EQ(list().win, nullptr) << what;
        runPostedDeletes();
        EXPECT_TRUE(closing.isNull()) << what;
        // Ends the run after the other two closers as well, so that a round does not start with
        // the followers of the one before.
        list().runStop();
    }
}

} // namespace

// The simulation's side of the event ring, as the engine writes it, and the beat that applies
// what it reports.
class FlightPlanRuntimeRunTest : public FlightPlanRuntimeWindowTest {
public:
    // Set in the constructor, so that it already holds when SetUp() builds the main window.
    FlightPlanRuntimeRunTest() { livePolls = true; }

    void SetUp() override
    {
        FlightPlanRuntimeWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The base class has pointed this at its own buffer; the runtime link's block replaces it
        // before the state is set to running.
        rtcBlock = runtimeLink().rtc.data;
        setState(rtc::kRunning);
        currentScenario->runtimeBuilt = 1;
        RtEvents& link = runtimeLink().simEvents;
        ASSERT_TRUE(link.attached());
        LinkBytes upd = runtimeLink().upd;
        // A second ring object laid over the head and the record pool that the application's ring
        // uses, so a record pushed here is what the application reads. The pool's length is
        // capacity times record size.
        simSide_.attach(upd.part(upd::kSimEvents, kEventHead.size),
                        {link.pool(), static_cast<size_t>(link.capacity()) * evt::kSize}, link.capacity());
    }
    void TearDown() override
    {
        // The run is ended while the link's block is still in place, before the base class clears
        // the global.
        setState(rtc::kStopped);
        currentScenario->runtimeBuilt = 0;
        FlightPlanRuntimeWindowTest::TearDown();
    }
    // The simulation reports that the entity started the plan at the leg.
    void report(const char* entity, const char* planName, int leg)
    {
        const std::string fields = std::to_string(leg) + "\t120\t3000";
        // The leading :: picks the free helper of the flight fixture; inside this class the plain
        // name would mean this method.
        EvtItem item = ::report(entity, fplan_event::kStartKind, fields.c_str(), 10, 20, 3000);
        std::snprintf(item.name, sizeof item.name, "%s", fplan_event::kName);
        std::memcpy(item.data + fplan_event::kPlanName, planName, std::strlen(planName));
        // Zeroed first, so bytes that write() does not fill are pushed as 0 and not as leftovers
        // of the stack.
        unsigned char record[evt::kSize] = {};
        item.write({record, sizeof record});
        ASSERT_EQ(simSide_.push(record), 1);
    }

private:
    // Built without memory; SetUp() attaches it once the link's ring is known to be there.
    RtRing simSide_{kEventHead, evt::kSize, nullptr, nullptr};
};

TEST_F(FlightPlanRuntimeRunTest, TheWindowListsTheRemainingPointsOfAnEntityTheSimulationReports)
{
    FlightPlan* three = addPlan("Three", 3);
    report("Jet_2", "Three", 1);
    // A beat may first settle a pending resize or cursor reset of the window.
    for (int beat = 0; beat < 3 && !three->findFollower("Jet_2"); ++beat)
        main().mapBeatTimer();
    // The report has now made the whole way: pushed as a record, read by the beat and handed to
    // the plan named in it.
    ASSERT_NE(three->findFollower("Jet_2"), nullptr);
    // Deliberately the wrong entity, as the tick is expected to move on to Jet_2, the plan's only
    // follower.
    currentEntity = currentScenario->findEntity("Jet_1");
    TFPlanRtProp* window = openOn(three);
    ASSERT_NE(window, nullptr);
    ticks.fire();
    EXPECT_EQ(currentEntity, currentScenario->findEntity("Jet_2"));
    // Three points with the entity on leg 1 leave the last two.
    EXPECT_EQ(column(window->lv_list, 1), (std::vector<std::string>{"P2", "P3"}));
    EXPECT_EQ(latin1(window->cb_entity->currentText()), "Jet_2");
    QTest::mouseClick(window->bt_help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 2521"), std::string::npos);
    window->close();
    runPostedDeletes();
}

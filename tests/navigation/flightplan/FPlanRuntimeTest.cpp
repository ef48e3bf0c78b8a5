// The run-time flight-plan window without its widgets: the rows, the altitude texts, the list of
// a follower, the ticks over a fake timer source, the opening, the choices and the closing, with
// the followers' holders balanced over every path.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FlightFixture.h"
#include "database/MainHooksRecorder.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FPlanRuntime.h"
#include "navigation/rnav/RNavDb.h"
#include "tests/navigation/flightplan/HandTicks.h"

namespace {

// Keeps the tab that each showEntity call names, so the length of the list tells a test how often
// the run-time window had the main window show an entity.
struct Hooks final : MainHooksRecorder {
    void showEntity(const char* tab) override { shownEntities.emplace_back(tab); }
    std::vector<std::string> shownEntities;
};

// A form with nothing behind it: the tests need its address alone, to compare with the list's win
// and with the registered and unregistered forms.
struct Window final : Form {
    void closeForm() override {}
};

class FPlanRuntimeTest : public ::testing::Test {
public:
    FPlanRuntimeTest()
    {
        // A stop of the run or the removal of a plan reaches the showing window through this
        // static pointer, which outlives the fixture unless the destructor resets it.
        FlightPlan::closeRuntimeWindow = &FPlanRuntime::closeShowing;
        plan = addPlan("Route", 7, 4);
        for (const char* name : {"Jet_1", "Jet_2", "Car_1"}) {
            auto* entity = new EntRep;
            entity->setName(name);
            scenario.addEntity(entity, 1);
        }
        currentScenario = &scenario;
        runtime.useTicks(&ticks);
        // Counts the closings that come from a tick or through closeRuntimeWindow. A test that
        // calls runtime.close() itself bypasses the lambda and leaves closeRequests alone.
        runtime.closeWindow = [this] {
            ++closeRequests;
            runtime.close();
        };
    }
    ~FPlanRuntimeTest() override
    {
        // The body runs before the members are destroyed, so the globals are null before the
        // scenario and its entities go.
        currentEntity = nullptr;
        currentScenario = nullptr;
        FlightPlan::closeRuntimeWindow = nullptr;
    }

    // Builds a plan on the fixture's list with its points a quarter degree apart going north: the
    // fourth of four lies at 47.75 N. The 0 given to addElem appends, so P1 stays first, and
    // renumber runs once the last point is in.
    FlightPlan* addPlan(const char* name, int id, int count)
    {
        FlightPlan* made = list.create(0, 0, name);
        made->id = id;
        made->rnav = &rnav;
        for (int i = 0; i < count; ++i) {
            auto* p = new FlightPoint(made);
            p->setName(("P" + std::to_string(i + 1)).c_str());
            p->terminator = PT_TF;
            p->pos = flatAt(47 + i * 0.25, -122);
            p->speed = 100;
            made->points.addElem(p, 0);
        }
        made->renumber();
        return made;
    }
    // An entity starts flying the plan at the leg.
    FltEntData* fly(FlightPlan* flown, const char* entity, int leg)
    {
        // The leg is the first field of the tab-separated line and counts from 0: leg 1 is the
        // second point, whose row carries the number 2.
        const std::string fields = std::to_string(leg) + "\t120\t3000";
        flown->onRuntimeEvent(report(entity, fplan_event::kStartKind, fields.c_str(), 10, 20, 3000));
        return flown->findFollower(entity);
    }
    void stop(FlightPlan* flown, const char* entity)
    {
        // The stop takes the entity's follower off the plan, and it also marks the held follower
        // of another entity stale.
        flown->onRuntimeEvent(report(entity, fplan_event::kStopKind, ""));
    }
    EntRep* entity(const char* name) { return scenario.findEntity(name); }
    // The window opened on the plan and shown.
    void openShown()
    {
        // ASSERT_TRUE needs a void function, and a failure leaves this helper alone: the calling
        // test goes on.
        ASSERT_TRUE(runtime.open(plan));
        runtime.show(&window);
    }
    std::vector<std::string> column(int index) const
    {
        // One cell of each listed row, top to bottom; 0 picks the point's number and 1 its ident.
        std::vector<std::string> out;
        for (const FPlanRuntime::Row& row : runtime.rows)
            out.push_back(row[index]);
        return out;
    }

    Hooks hooks;
    RNavDb rnav;
    ScnRep scenario;
    FPlanList list;
    FlightPlan* plan = nullptr;
    HandTicks ticks;
    Window window;
    // Declared after the list, the ticks and the window it works with, so it is destroyed before
    // them.
    FPlanRuntime runtime;
    int closeRequests = 0;
};

TEST(FPlanRuntimeRows, EachCellOfAPointAndItsFollower)
{
    PlanOnList owner;
    FlightPoint point(&owner.plan);
    point.setName("SEA");
    std::strcpy(point.icao, "K1");
    std::strcpy(point.desc, "Seattle");
    point.setRemark("over the sound");
    point.terminator = PT_CF;
    point.pos = flatAt(47.5, -122.25);
    FltEntData record;
    // These stand in where the point has 0: 100 m/s is 100 * 3600 / 1852 = 194 knots, and 3048 m
    // is 10000 feet, written FL100. A point with its own 50 m/s and 300 m gives 97 knots and 984
    // feet instead.
    record.speed = 100;
    record.altitude = 3048;
    struct Case {
        const char* what;
        std::function<void(FlightPoint&)> set;
        int column;
        const char* expected;
    };
    // The rows share one point that is not reset between them, so a value set by one row stays for
    // those after it. A row therefore sets the field its own column depends on.
    const Case cases[] = {
        {"number from 1", [](FlightPoint&) {}, 0, "3"},
        {"ident", [](FlightPoint&) {}, 1, "SEA"},
        {"icao", [](FlightPoint&) {}, 2, "K1"},
        {"description", [](FlightPoint&) {}, 3, "Seattle"},
        {"no frequency", [](FlightPoint& p) { p.frequency = 0; }, 4, "---"},
        {"frequency", [](FlightPoint& p) { p.frequency = 112.3f; }, 4, "112.3"},
        {"latitude", [](FlightPoint&) {}, 5, "47.50"},
        {"longitude", [](FlightPoint&) {}, 6, "-122.25"},
        {"terminator", [](FlightPoint&) {}, 7, "CF"},
        {"track", [](FlightPoint& p) { p.track = 4.71238898f; }, 8, "270"},
        {"speed of the record", [](FlightPoint& p) { p.speed = 0; }, 9, "194"},
        {"speed of the point", [](FlightPoint& p) { p.speed = 50; }, 9, "97"},
        {"distance", [](FlightPoint& p) { p.distance = 1852; }, 10, "1.0"},
        {"no distance", [](FlightPoint& p) { p.distance = 0; }, 10, "---"},
        {"negative distance", [](FlightPoint& p) { p.distance = -5; }, 10, "---"},
        {"altitude of the record", [](FlightPoint& p) { p.altitude = 0; }, 11, "FL100"},
        {"altitude of the point", [](FlightPoint& p) { p.altitude = 300; }, 11, "984"},
        {"time of arrival", [](FlightPoint& p) { p.eta = 3600; }, 12, "01:00:00"},
        {"no time of arrival", [](FlightPoint& p) { p.eta = 0; }, 12, "---"},
        {"unknown time of arrival", [](FlightPoint& p) { p.eta = -1; }, 12, "---"},
        {"remark", [](FlightPoint&) {}, 13, "over the sound"},
    };
    for (const Case& c : cases) {
        c.set(point);
        // The index counts from 0, so 2 is the third point and its number cell reads 3.
        EXPECT_EQ(FPlanRuntime::rowOf(point, 2, record)[c.column], c.expected) << c.what;
    }
}

TEST(FPlanRuntimeRows, AltitudesInFeetBelowTenThousandThenFlightLevels)
{
    // The switch comes at 10000 feet exactly: 3047 m is 9996.7 feet and rounds to 9997, while 3048
    // m is 10000 feet and already turns into FL100.
    const std::pair<float, const char*> cases[] = {{3047, "9997"}, {3048, "FL100"}, {10668, "FL350"}, {0, "0"}};
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(altitudeText(metres), text) << metres;
}

TEST_F(FPlanRuntimeTest, TheLegsFromTheFollowersPointToTheLast)
{
    openShown();
    struct Case {
        int leg;
        std::vector<std::string> numbers;
    };
    // A plan of four points has legs 0 to 3, so -1, 4 and 40 list nothing. Leg 4 follows a full
    // list on purpose: showLegs has to drop the old rows as well.
    const Case cases[] = {{-1, {}}, {3, {"4"}}, {1, {"2", "3", "4"}}, {4, {}}, {40, {}}};
    FltEntData* follower = fly(plan, "Jet_2", 1);
    ASSERT_NE(follower, nullptr);
    currentEntity = entity("Jet_2");
    ticks.fire();
    ASSERT_EQ(runtime.record(), follower);
    for (const Case& c : cases) {
        // Emptied before each call, so that the name can only come from showLegs, which fills it
        // in when there are rows.
        runtime.entityText.clear();
        follower->leg = c.leg;
        runtime.showLegs();
        EXPECT_EQ(column(0), c.numbers) << c.leg;
        EXPECT_EQ(runtime.entityText, c.numbers.empty() ? "" : "Jet_2") << c.leg;
    }
    follower->leg = 1;
    runtime.showLegs();
    EXPECT_EQ(column(1), (std::vector<std::string>{"P2", "P3", "P4"}));
}

TEST_F(FPlanRuntimeTest, OpenTakesAFlightPlanOnly)
{
    // A refused item must leave no trace: no plan held and nothing selected.
    EXPECT_FALSE(runtime.open(plan->points[0]));
    EXPECT_EQ(runtime.plan(), nullptr);
    EXPECT_EQ(plan->selected, 0);
    // A plan that stands on no list is refused too, although its type is right.
    FlightPlan loose(nullptr, nullptr, 0, 0, "Loose");
    EXPECT_FALSE(runtime.open(&loose));

    addPlan("Other", 8, 2);
    // Leftovers of an earlier showing, to see that open empties both texts.
    runtime.planText = "old";
    runtime.entityText = "old";
    ASSERT_TRUE(runtime.open(plan));
    EXPECT_EQ(runtime.plan(), plan);
    EXPECT_EQ(runtime.caption, "Flight-Plan Runtime Window");
    EXPECT_EQ(runtime.planText, "");
    EXPECT_EQ(runtime.entityText, "");
    EXPECT_EQ(plan->selected, 1);
    EXPECT_FALSE(ticks.running);

    // Opening picks the plan but starts nothing; show registers the form, sets it as the list's
    // win, fills the plan box and starts the ticks.
    runtime.show(&window);
    EXPECT_TRUE(runtime.active());
    EXPECT_TRUE(ticks.running);
    EXPECT_EQ(list.win, &window);
    EXPECT_EQ(hooks.registered, std::vector<Form*>{&window});
    EXPECT_EQ(runtime.planText, "Route");
    EXPECT_EQ(runtime.plans, (std::vector<FPlanRuntime::PlanItem>{{"Other", 8}, {"Route", 7}}));
    EXPECT_TRUE(runtime.entities.empty());
}

// Each case starts from the window shown on the plan that Jet_1 flies from its second point and
// Jet_2 from its third; the tick then applies its first rule.
TEST_F(FPlanRuntimeTest, TheTickAppliesTheFirstRuleThatHolds)
{
    struct Case {
        const char* rule;
        std::function<void(FPlanRuntimeTest&)> before;
        bool closes;
        std::vector<std::string> numbers; // of the rows listed, when the window stays
        const char* current;              // the main window's current entity after the tick
        std::vector<int> holders;         // of the plan's followers after the tick
    };
    // An extra tick with Jet_1 current makes the runtime hold Jet_1's follower, so the tick under
    // test starts with a record instead of none.
    auto takeJet1 = [](FPlanRuntimeTest& t) {
        currentEntity = t.entity("Jet_1");
        t.ticks.fire();
    };
    const Case cases[] = {
        {"no current entity", [](FPlanRuntimeTest&) {}, false, {}, nullptr, {0, 0}},
        {"no record: the first follower", [](FPlanRuntimeTest& t) { currentEntity = t.entity("Jet_2"); }, false,
         {"2", "3", "4"}, "Jet_1", {1, 0}},
        {"a plan nobody flies",
         [](FPlanRuntimeTest& t) {
             // With both followers gone there is nothing to hold: the window stays open and empty,
             // and the current entity is left as it was.
             currentEntity = t.entity("Jet_2");
             t.stop(t.plan, "Jet_1");
             t.stop(t.plan, "Jet_2");
         },
         false, {}, "Jet_2", {}},
        {"the held follower stale",
         [&](FPlanRuntimeTest& t) {
             takeJet1(t);
             // A stale record makes the tick release it and close, even though the follower is
             // still on the plan; its count falls to 0.
             t.plan->findFollower("Jet_1")->stale = 1;
         },
         true, {}, "Jet_1", {0, 0}},
        {"the current entity's follower listed again",
         [&](FPlanRuntimeTest& t) {
             takeJet1(t);
             // Emptied by hand, so that the rows afterwards prove the tick lists the legs again.
             // The count stays 1, not 2.
             t.runtime.rows.clear();
         },
         false, {"2", "3", "4"}, "Jet_1", {1, 0}},
        {"another current entity",
         [&](FPlanRuntimeTest& t) {
             takeJet1(t);
             // The hold moves with the current entity: Jet_1's count drops to 0, Jet_2's rises to
             // 1, and the rows now start at the third point.
             currentEntity = t.entity("Jet_2");
         },
         false, {"3", "4"}, "Jet_2", {0, 1}},
        {"a current entity that flies nothing",
         [&](FPlanRuntimeTest& t) {
             takeJet1(t);
             // Car_1 has no follower on the plan, so the tick keeps the record it has and does not
             // force the current entity back.
             currentEntity = t.entity("Car_1");
         },
         false, {"2", "3", "4"}, "Car_1", {1, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(runtime.open(plan));
        runtime.show(&window);
        closeRequests = 0;
        // Jet_1 starts first and so is the plan's first follower, the one a tick without a record
        // takes.
        fly(plan, "Jet_1", 1);
        fly(plan, "Jet_2", 2);
        c.before(*this);
        ticks.fire();
        EXPECT_EQ(closeRequests, c.closes ? 1 : 0) << c.rule;
        if (!c.closes)
            EXPECT_EQ(column(0), c.numbers) << c.rule;
        EXPECT_STREQ(currentEntity ? currentEntity->name : nullptr, c.current) << c.rule;
        std::vector<int> holders;
        for (const FltEntData* follower : plan->followers)
            holders.push_back(follower->holders);
        EXPECT_EQ(holders, c.holders) << c.rule;
        // The window lets go of its follower before the run stop clears them all, so the next case
        // starts with no record and no followers.
        runtime.close();
        plan->runStop();
        currentEntity = nullptr;
    }
    // One call for the case without a record and one for each of the four cases that begin with
    // takeJet1, where Jet_1 was current already. Moving to Jet_2 and staying on Car_1 add none.
    EXPECT_EQ(hooks.shownEntities, std::vector<std::string>(5, ""));
}

TEST_F(FPlanRuntimeTest, NoPlanClosesAtTheTickAndOnActivation)
{
    openShown();
    // Without a plan both entry points answer false.
    runtime.close();
    EXPECT_FALSE(runtime.tick());
    EXPECT_FALSE(runtime.activate());
}

TEST_F(FPlanRuntimeTest, ActivationTakesTheCurrentEntitysFollowerAgain)
{
    openShown();
    FltEntData* jet1 = fly(plan, "Jet_1", 1);
    currentEntity = entity("Jet_1");
    ticks.fire();
    // Taking the same follower again must not add a holder: the count is 1 before and after.
    ASSERT_TRUE(runtime.activate());
    EXPECT_EQ(runtime.record(), jet1);
    EXPECT_EQ(jet1->holders, 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"2", "3", "4"}));
    // Activation differs from the tick here: for an entity that flies nothing it drops the record
    // and empties the rows, where the tick would keep them.
    currentEntity = entity("Car_1");
    ASSERT_TRUE(runtime.activate());
    EXPECT_EQ(runtime.record(), nullptr);
    EXPECT_EQ(jet1->holders, 0);
    EXPECT_TRUE(runtime.rows.empty());
}

TEST_F(FPlanRuntimeTest, TheFollowersOwnStopFreesItAtTheTicksRelease)
{
    openShown();
    currentEntity = entity("Jet_1");
    fly(plan, "Jet_1", 1);
    ticks.fire();
    const FltEntData* held = runtime.record();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->holders, 1);
    // The plan no longer finds the follower, but the window's hold keeps the record alive, marked
    // stale.
    stop(plan, "Jet_1");
    EXPECT_EQ(plan->findFollower("Jet_1"), nullptr);
    // Still readable until the tick lets go of it (ASan).
    EXPECT_STREQ(held->name, "Jet_1");
    EXPECT_EQ(held->stale, 1);
    // The tick closes the window and releases the last hold, which frees the record; held must not
    // be read from here on.
    ticks.fire();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(runtime.record(), nullptr);
    EXPECT_FALSE(ticks.running);
}

TEST_F(FPlanRuntimeTest, AnotherFollowersStopClosesTheWindowAndTheReleaseFreesNothing)
{
    openShown();
    currentEntity = entity("Jet_1");
    FltEntData* jet1 = fly(plan, "Jet_1", 1);
    fly(plan, "Jet_2", 2);
    ticks.fire();
    ASSERT_EQ(runtime.record(), jet1);
    // Jet_1 goes stale although it flies on. It remains on the plan's list, so the release lowers
    // its count and leaves the freeing to the run stop.
    stop(plan, "Jet_2");
    EXPECT_EQ(jet1->stale, 1);
    ticks.fire();
    EXPECT_EQ(closeRequests, 1);
    ASSERT_EQ(plan->findFollower("Jet_1"), jet1);
    EXPECT_EQ(jet1->holders, 0);
    EXPECT_STREQ(jet1->name, "Jet_1");
    plan->runStop();
    EXPECT_EQ(plan->followers.nbElem(), 0);
}

TEST_F(FPlanRuntimeTest, ChoosingAPlanOrAnEntity)
{
    FlightPlan* other = addPlan("Other", 8, 3);
    // Jet_2 comes first here, so entry 0 of the entity box is Jet_2 and entry 1 is Jet_1. Jet_1
    // flies both plans, with a separate record in each.
    fly(other, "Jet_2", 0);
    fly(other, "Jet_1", 1);
    openShown();
    currentEntity = entity("Jet_1");
    FltEntData* held = fly(plan, "Jet_1", 1);
    ticks.fire();
    ASSERT_EQ(runtime.record(), held);

    runtime.choosePlan(1); // the shown plan
    EXPECT_EQ(runtime.record(), held);
    EXPECT_EQ(held->holders, 1);
    // An index beyond the two plans changes nothing.
    runtime.choosePlan(5);
    EXPECT_EQ(runtime.plan(), plan);

    // Changing the plan releases the follower of the old one and moves the selection, but holds no
    // new record until an entity is chosen or a tick comes.
    runtime.choosePlan(0);
    EXPECT_EQ(runtime.plan(), other);
    EXPECT_EQ(plan->selected, 0);
    EXPECT_EQ(other->selected, 1);
    EXPECT_EQ(held->holders, 0);
    EXPECT_EQ(runtime.record(), nullptr);
    EXPECT_EQ(runtime.planText, "Other");
    EXPECT_EQ(runtime.entityText, "");
    EXPECT_EQ(runtime.entities, (std::vector<std::string>{"Jet_2", "Jet_1"}));
    EXPECT_TRUE(runtime.rows.empty());

    // The current entity's own record: nothing.
    EXPECT_TRUE(runtime.chooseEntity(1));
    EXPECT_EQ(runtime.record(), nullptr);
    // Another entity becomes the current one, its record held at once.
    EXPECT_TRUE(runtime.chooseEntity(0));
    EXPECT_EQ(currentEntity, entity("Jet_2"));
    // The first call came from the tick that took Jet_1 and the second from this choice; choosing
    // the current entity added none.
    EXPECT_EQ(hooks.shownEntities.size(), 2u);
    ASSERT_EQ(runtime.record(), other->findFollower("Jet_2"));
    EXPECT_EQ(runtime.record()->holders, 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3"}));
    ticks.fire();
    EXPECT_EQ(runtime.record(), other->findFollower("Jet_2"));

    // An entry whose follower has left the plan since: nothing.
    stop(other, "Jet_1");
    EXPECT_TRUE(runtime.chooseEntity(1));
    EXPECT_EQ(runtime.record()->holders, 1);

    // An entity the scenario does not know closes the window.
    fly(other, "Ghost", 2);
    // The follower exists on the plan, but findEntity has no Ghost. The refusal also gives back
    // the hold on Jet_2.
    runtime.entities.push_back("Ghost");
    EXPECT_FALSE(runtime.chooseEntity(2));
    EXPECT_EQ(other->findFollower("Jet_2")->holders, 0);
}

TEST_F(FPlanRuntimeTest, ClosingLetsGoOfEverything)
{
    openShown();
    currentEntity = entity("Jet_1");
    FltEntData* held = fly(plan, "Jet_1", 1);
    ticks.fire();
    runtime.close();
    EXPECT_EQ(held->holders, 0);
    EXPECT_EQ(list.win, nullptr);
    EXPECT_EQ(hooks.unregistered, std::vector<Form*>{&window});
    EXPECT_EQ(plan->selected, 0);
    EXPECT_FALSE(ticks.running);
    EXPECT_FALSE(runtime.active());

    // A second window took the list's place: the first is unregistered on its own.
    Window second;
    FPlanRuntime later;
    ASSERT_TRUE(runtime.open(plan));
    runtime.show(&window);
    ASSERT_TRUE(later.open(plan));
    later.show(&second);
    runtime.close();
    EXPECT_EQ(list.win, &second);
    EXPECT_EQ(hooks.unregistered, (std::vector<Form*>{&window, &window}));
    // Closed while second is still alive, since the list holds its address.
    later.close();
}

TEST_F(FPlanRuntimeTest, TheRunStopAndTheDeletedPlanCloseTheWindowFirst)
{
    openShown();
    currentEntity = entity("Jet_1");
    fly(plan, "Jet_1", 1);
    ticks.fire();
    // The window has to let go before the run stop clears the followers, so the record is already
    // null here without a tick.
    plan->runStop();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(runtime.record(), nullptr);

    openShown();
    fly(plan, "Jet_1", 1);
    ticks.fire();
    ASSERT_NE(runtime.record(), nullptr);
    // The plan goes with the removal, so the fixture's plan pointer must not be used after this.
    list.remove(plan);
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(runtime.plan(), nullptr);
    EXPECT_EQ(runtime.record(), nullptr);
}

} // namespace

/*
 * Checks how plan points travel between a running scenario and the simulation, in both directions.
 * Going out, adding a point pushes a "_PlanInsert" event with a data block, and its edited
 * parameter values follow as records in the "gui" ring. Coming in, events mark points done and
 * records read from a ring overwrite parameter values. Run state decides whether anything is sent,
 * so tests prepare points in state 2 and then switch to 4 or 6. Reading the ring also consumes it,
 * so each check sees what came since the last read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "launch/LinkBytes.h"
#include "launch/RtEvents.h"
#include "model/scenario/PlanBlock.h"
#include "PlanFixture.h"
#include "RuntimeFixture.h"
#include "tests/support/GuiInterfaceCapture.h"
#include "tests/launch/LinkTestSupport.h"

namespace {

using Record = IfcRecord;

// A running scenario with the entity E, the "gui" interface ring read back as the simulation
// reads it, and the link's sleeper recorded.
class PlanRuntimeTest : public RuntimeTest {
protected:
    // The base fixture is set up first because the class and the entity are then built on top of
    // it; TearDown goes in reverse, emptying the class list before the base is torn down.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        classes = std::make_unique<ClassWithRoutine>();
        entity = design("E");
    }
    void TearDown() override
    {
        classes.reset();
        RuntimeTest::TearDown();
    }

    // Points added while designing, so that nothing is sent.
    void addWhileDesigning(int n)
    {
        // State 2 keeps the additions silent, and state 4 makes later changes go out. Points get
        // the names D0, D1 and so on, and ids that match their index in an empty plan.
        setRunState(2);
        for (int i = 0; i < n; ++i)
            entity->newPlanPoint(classes->driving(("D" + std::to_string(i)).c_str()));
        setRunState(4);
        // Both channels are emptied, so a test counts only what it causes itself.
        events.clear();
        records();
    }
    std::vector<Record> records() { return ring.records(); }
    int32_t announced() const { return ring.announced(); }
    Event named(const char* eventName, const char* target)
    {
        Event event(eventName);
        std::strncpy(event.item.text, target, sizeof event.item.text - 1);
        return event;
    }

    LinkRecorder link;
    GuiInterfaceCapture ring;
    // Held by pointer so that its lifetime lies between the base's SetUp and TearDown, not that of
    // the fixture object.
    std::unique_ptr<ClassWithRoutine> classes;
    EntRep* entity = nullptr;
};

TEST_F(PlanRuntimeTest, ANewPointIsAnnouncedWithItsBlockThenItsChangedValuesArePushed)
{
    // One point is already in the plan, so the new one gets id 1, which tells a real id from a
    // zeroed field in the block and the records.
    addWhileDesigning(1);
    PlanPoint* point = classes->driving("New");
    ClassWithRoutine::setSpeed(*point, "15");
    point->position = WCoord(WC_XYZ, 1.5, 2.5, 3.5);
    point->connect = 0;
    point->grounded = 0;
    entity->newPlanPoint(point);

    const std::vector<PushedEvent>& pushed = events.pushed();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].name, "_PlanInsert");
    EXPECT_EQ(pushed[0].text, "E");
    EXPECT_EQ(pushed[0].code, 0);
    EXPECT_EQ(pushed[0].argument, 0);
    std::array<unsigned char, evt::kDataSize> data = pushed[0].data;
    const LinkBytes block{data.data(), data.size()};
    EXPECT_EQ(block.int32(plan_block::kId), 1);
    EXPECT_EQ(block.int32(plan_block::kOnMap), 1);
    EXPECT_EQ(block.int32(plan_block::kConnect), 0);
    EXPECT_EQ(block.int32(plan_block::kRoutine), classes->go->id);
    EXPECT_EQ(block.get<float>(plan_block::kX), 1.5f);
    EXPECT_EQ(block.get<float>(plan_block::kY), 2.5f);
    EXPECT_EQ(block.get<float>(plan_block::kZ), 3.5f);
    // Bytes past the block's own size must stay zero up to the end of the event data.
    for (size_t at = plan_block::kSize; at < data.size(); ++at)
        ASSERT_EQ(data[at], 0) << at;

    EXPECT_TRUE(link.sleeps().empty()) << "nothing waited in the overflow list";
    EXPECT_EQ(announced(), 1);
    // The group opens with the entity, then the point's id as text, and closes with a 0 record.
    // The edited speed is the one value in between.
    EXPECT_EQ(records(), (std::vector<Record>{{14, "", "", "E"},
                                              {93, "", "", "1"},
                                              {82, "", "", ""},
                                              {84, "speed", "go", "15"},
                                              {0, "", "", ""}}));
    EXPECT_EQ(point->parameters->pickCount, 0);
    EXPECT_EQ(point->inPlan, 1);

    // The ring was drained by the check above, so an empty read here means the second add pushed
    // no values.
    events.clear();
    entity->plan->add(point);
    EXPECT_EQ(events.pushed().size(), 1u) << "announced again";
    EXPECT_TRUE(records().empty()) << "a point already in a plan pushes its values only once";
}

TEST_F(PlanRuntimeTest, WhatThePushSendsByStateAndChanges)
{
    // Without an edit the four framing records still go out, but no 84 record; while designing
    // nothing is sent, even with an edit.
    const struct {
        const char* what;
        int32_t state;
        const char* speed;  // null: no edit
        bool withSet;
        std::vector<Record> expected;
    } cases[] = {
        {"nothing changed", 4, nullptr, true, {{14, "", "", "E"}, {93, "", "", "0"}, {82, "", "", ""}, {0, "", "", ""}}},
        {"no parameter set", 6, nullptr, false, {{14, "", "", "E"}, {93, "", "", "0"}, {82, "", "", ""}, {0, "", "", ""}}},
        {"designing", 2, "4", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRunState(2);
        // An emptied plan gives each case's point id 0, which the expected 93 record relies on.
        entity->clearPlan();
        PlanPoint* point = c.withSet ? classes->driving() : new PlanPoint;
        entity->newPlanPoint(point);
        records();
        if (c.speed)
            ClassWithRoutine::setSpeed(*point, c.speed);
        // The state changes only after the point is added and edited, so the push below is the
        // sole source of records.
        setRunState(c.state);
        const int32_t before = announced();
        EXPECT_EQ(point->pushInterface(), 1);
        EXPECT_EQ(records(), c.expected);
        EXPECT_EQ(announced(), before + (c.expected.empty() ? 0 : 1));
        // A point made without a routine has no parameter set to look at.
        if (point->parameters) {
            EXPECT_EQ(point->parameters->pickCount, 0) << "the changed marks are reset";
        }
    }
}

TEST_F(PlanRuntimeTest, ThePushWaitsTenTimesFiftyMillisecondsForTheOverflow)
{
    addWhileDesigning(1);
    PlanPoint* point = entity->plan->points[0];
    ClassWithRoutine::setSpeed(*point, "2");
    // Fills the ring until only two of the push's five records fit: 5 - 2 = 3 are left in the
    // overflow list.
    for (int i = 0; i < kFixedRingRecords - 3; ++i)
        guiInterface().push(1, "", "", "");
    // Drops waits from the filling, so the ten counted belong to the push alone.
    link.sleeps().clear();
    EXPECT_EQ(point->pushInterface(), 1);
    EXPECT_EQ(link.sleeps(), std::vector<int>(10, 50));
    EXPECT_EQ(guiInterface().ring().listed(), 3) << "the rest waits for the next push";
    EXPECT_EQ(point->parameters->pickCount, 0);
}

TEST_F(PlanRuntimeTest, AValueTooLongForTheRingIsRefusedAndNothingIsSent)
{
    addWhileDesigning(1);
    PlanPoint* point = entity->plan->points[0];
    const std::string tooLong(80, 'x');
    ClassWithRoutine::setSpeed(*point, tooLong.c_str());
    EXPECT_EQ(point->pushInterface(), 0);
    EXPECT_TRUE(records().empty());
    ASSERT_EQ(messages.shown("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
    EXPECT_NE(point->parameters->pickCount, 0) << "the edit stays to be corrected";

    // The refused edit is still marked, yet picking the same item again yields a single 84 record:
    // four framing records plus one value make five.
    ClassWithRoutine::setSpeed(*point, std::string(79, 'y').c_str());
    EXPECT_EQ(point->pushInterface(), 1);
    ASSERT_EQ(records().size(), 5u) << "79 characters fit";
}

TEST_F(PlanRuntimeTest, ARuntimePlayerCarriesThePlanSharingEachSet)
{
    // The plan has to be filled before the players are built, since they take their points from
    // it.
    addWhileDesigning(2);
    scenario.buildRuntimePlayers();
    EntRep* player = playerNamed("E");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->plan, nullptr);
    ASSERT_EQ(player->plan->count(), 2);
    EXPECT_EQ(player->plan->entity, player);
    for (int i = 0; i < 2; ++i) {
        PlanPoint* design = entity->plan->points[i];
        PlanPoint* played = player->plan->points[i];
        // The points are separate objects with their own entity, while the parameter set is one
        // object counted by shareCount.
        EXPECT_NE(played, design);
        EXPECT_EQ(played->parameters, design->parameters);
        EXPECT_GE(design->parameters->shareCount, 1);
        EXPECT_EQ(played->entity, player);
        EXPECT_EQ(played->id, i);
    }
}

TEST_F(PlanRuntimeTest, TheSimulationMarksPointsDoneAndSetsTheirValues)
{
    addWhileDesigning(3);
    scenario.buildRuntimePlayers();
    EntRep* player = playerNamed("E");
    ASSERT_NE(player, nullptr);
    PlanDef& plan = *player->plan;

    // The point's id is written at offset 0 of the event data.
    handle(named("_RoutineDone", "E").at<int32_t>(0, 1));
    EXPECT_EQ(plan.points[1]->done, 1);
    EXPECT_EQ(plan.points[0]->done + plan.points[2]->done, 0);
    // Ids run from 0 to 2 here, so 3 is just past the end and must be ignored, as must an entity
    // that does not exist.
    handle(named("_RoutineDone", "E").at<int32_t>(0, 3));
    handle(named("_RoutineDone", "Nobody").at<int32_t>(0, 0));
    EXPECT_EQ(plan.points[0]->done + plan.points[2]->done, 0);
    // This event carries no id and marks the whole plan.
    handle(named("_PlanDone", "E"));
    for (PlanPoint* point : plan.points)
        EXPECT_EQ(point->done, 1);

    RtInterface simRing;
    std::vector<unsigned char> block(upd::kSize, 0);
    simRing.attach({block.data(), block.size()}, "sim");
    // A Record lists its third text last, but push takes it first: the 84 record goes in as
    // push(84, "21", "speed", "go").
    for (const Record& r : std::vector<Record>{{14, "", "", "E"},
                                               {93, "", "", "1"},
                                               {82, "", "", "go"},
                                               {84, "speed", "go", "21"},
                                               {0, "", "", ""}})
        simRing.push(r.code, r.third.c_str(), r.first.c_str(), r.second.c_str());
    // The opening record is popped here and handed over; the rest of the group is read from the
    // ring.
    const IfcItem* first = simRing.pop();
    ASSERT_NE(first, nullptr);
    scenario.applyInterfaceRecords(*first, simRing);
    EXPECT_STREQ(ClassWithRoutine::speedOf(*plan.points[1]), "21");
    EXPECT_EQ(plan.points[1]->parameters->updated, 1);
    EXPECT_STREQ(ClassWithRoutine::speedOf(*entity->plan->points[1]), "21") << "the design point shares the set";
    // Each point made by driving() has its own set, so the update reaches point 1 alone.
    EXPECT_EQ(plan.points[0]->parameters->updated, 0);
}

} // namespace

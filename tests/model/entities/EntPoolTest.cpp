/*
 * Checks how an entity ties in with a running simulation: which record it uses, what a runtime
 * copy takes over, and which events its edits push. The pool tests map heap memory in place of the
 * shared blocks, call attachPool and see whether rec points at a slot or still at the entity's own
 * record. The event tests set a run state, edit an entity or its plan, and read the captured
 * events. The edit itself and the event are checked apart, since a move takes effect even when
 * nothing is pushed.
 */
#include <string>

#include "EntityFixture.h"
#include "GuiEventCapture.h"
#include "model/behaviour/RoutineRep.h"
#include "model/scenario/PlanDef.h"
#include "tests/database/TestSupport.h"

namespace {

// An update block and a pool of records on the heap, mapped for the time of a test. The size
// word may claim more records than the block holds.
class Pool {
public:
    // The records are filled with 0xAB so that a test can tell a slot nobody wrote to. The two
    // words are copied bytewise to their offsets in the update block, and the mapping comes last,
    // when both blocks are complete.
    Pool(int records, int32_t inUse, int32_t sizeWord) : upd_(kUpdBlockSize, 0), block_(records * EntRecord::kSize, 0xAB)
    {
        std::memcpy(upd_.data() + upd::kMovingEntities, &inUse, sizeof inUse);
        std::memcpy(upd_.data() + upd::kPoolSize, &sizeWord, sizeof sizeWord);
        runtimeLink().entities.map({block_.data(), block_.size()}, {upd_.data(), upd_.size()});
    }
    ~Pool()
    {
        // Unmaps before the vectors are freed, as a destructor's body runs ahead of its members'
        // destruction. Entities declared after the pool are destroyed before it, while their slots
        // still exist.
        runtimeLink().entities.map({}, {});
    }
    // A copy would unmap the pool in its destructor while the first object still needed it.
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The index is not checked, so it must be below the number of records given to the
    // constructor, not below the size word.
    EntRecord* slot(int index) { return reinterpret_cast<EntRecord*>(block_.data() + index * EntRecord::kSize); }

private:
    // The runtime link holds pointers into both vectors, so neither may be resized while mapped.
    std::vector<unsigned char> upd_;
    std::vector<unsigned char> block_;
};

using EntPoolTest = EntityTest;

TEST_F(EntPoolTest, WithThePoolNotInUseTheEntityKeepsItsRecord)
{
    Pool pool(4, 0, 4);
    EntRep entity;
    entity.id = 77;
    entity.rec->setX(5.0);
    EntRecord* own = entity.rec;
    // Even without a pool the entity's own record gets the id and the index and is marked as not
    // free, while its other values stay.
    entity.attachPool(3);
    EXPECT_EQ(entity.rec, own);
    EXPECT_EQ(entity.ownsRec, 1);
    EXPECT_EQ(own->id(), 77);
    EXPECT_EQ(own->index(), 3);
    EXPECT_EQ(own->free(), 0);
    EXPECT_EQ(own->x(), 5.0);
    EXPECT_EQ(own->health(), 100);
    EXPECT_EQ(pool.slot(3)->bytes[0], 0xAB) << "the pool is not touched";
}

TEST_F(EntPoolTest, AnAttachedEntityCopiesItsRecordOrKeepsTheSimulations)
{
    // Mode 1 copies the entity's record into the slot and marks it fresh. Mode 2 keeps what the
    // slot holds, here x = 42 instead of 5. Id, index and free are written in both.
    for (int16_t copyMode : {1, 2}) {
        SCOPED_TRACE(copyMode);
        Pool pool(4, 1, 4);
        pool.slot(3)->setX(42.0);
        pool.slot(3)->setFresh(0);
        EntRep entity;
        entity.id = 77;
        entity.copyRecOnAttach = copyMode;
        entity.rec->setX(5.0);
        entity.rec->setFree(1);
        unsigned char design[EntRecord::kSize];
        // Saved beforehand, because after attachPool rec points at the slot and no longer at the
        // entity's own record.
        std::memcpy(design, entity.rec->bytes, sizeof design);

        entity.attachPool(3);
        ASSERT_EQ(entity.rec, pool.slot(3));
        EXPECT_EQ(entity.ownsRec, 0);
        EXPECT_EQ(entity.rec->id(), 77);
        EXPECT_EQ(entity.rec->index(), 3);
        EXPECT_EQ(entity.rec->free(), 0);
        if (copyMode == 1) {
            EXPECT_EQ(entity.rec->fresh(), 1);
            EXPECT_EQ(entity.rec->x(), 5.0);
            // The range ends before the free flag, which was 1 in the design and is cleared by
            // attaching.
            EXPECT_EQ(std::memcmp(entity.rec->bytes + EntRecord::colorAt, design + EntRecord::colorAt,
                                  EntRecord::freeAt - EntRecord::colorAt),
                      0);
        } else {
            EXPECT_EQ(entity.rec->fresh(), 0);
            EXPECT_EQ(entity.rec->x(), 42.0);
        }
        EXPECT_EQ(pool.slot(2)->bytes[EntRecord::kSize - 1], 0xAB) << "the slot before is not touched";
        entity.clear();
        EXPECT_EQ(pool.slot(3)->id(), 77) << "a cleared copy leaves the slot's memory alone";
    }
}

TEST_F(EntPoolTest, AMissingSlotIsReportedOncePerRun)
{
    GuiLogCapture log;
    Pool pool(4, 1, 4);
    ScnRep scenario;
    EntRep entity;
    EntRecord* own = entity.rec;

    // With four records the slots are 0 to 3, so 4 is the first one missing. The index is still
    // noted in the entity's own record, and the message names the index asked for.
    entity.attachPool(4);
    EXPECT_EQ(entity.rec, own);
    EXPECT_EQ(own->index(), 4);
    EXPECT_EQ(own->free(), 0);
    // A negative index has no slot either, but adds no second line because this run has already
    // reported.
    entity.attachPool(-1);
    EXPECT_EQ(entity.rec, own);
    EXPECT_EQ(log.text(), "Runtime Entity Pool too small! (> 4)\n");
    EXPECT_EQ(pane_.shown, 1);

    // Stopping the run allows the next report, so index 9 is logged and the pane shown a second
    // time.
    scenario.runStop();
    entity.attachPool(9);
    EXPECT_EQ(log.text(), "Runtime Entity Pool too small! (> 4)\nRuntime Entity Pool too small! (> 9)\n");
    EXPECT_EQ(pane_.shown, 2);
}

// The size word lies in shared memory: a slot beyond the mapped records is never used.
TEST_F(EntPoolTest, ASlotOutsideTheMappedPoolIsNeverUsed)
{
    GuiLogCapture log;
    // The size word claims 1000 records but only two are mapped. Slot 1 is used; slot 2 is refused
    // although it is below 1000.
    Pool pool(2, 1, 1000);
    EntRep inside;
    EntRep outside;
    inside.attachPool(1);
    outside.attachPool(2);
    EXPECT_EQ(inside.rec, pool.slot(1));
    EXPECT_EQ(outside.ownsRec, 1);
    EXPECT_EQ(log.text(), "Runtime Entity Pool too small! (> 2)\n");
}

TEST_F(EntPoolTest, ARuntimeCopyKeepsTheIdAndNamesItsSource)
{
    EntRep design;
    design.id = 0x12345;
    design.rec->setX(3.0);
    design.rec->setRuntime(1);
    design.setRuntimeText("text", 4);
    std::unique_ptr<EntRep> copy(EntRep::makeRuntimeCopy(&design));
    EXPECT_EQ(copy->copyRecOnAttach, 2);
    EXPECT_EQ(copy->id, 0x12345);
    EXPECT_EQ(copy->designEnt, copy.get());
    ASSERT_NE(copy->rec, nullptr);
    EXPECT_NE(copy->rec, design.rec);
    EXPECT_EQ(copy->ownsRec, 1);
    EXPECT_EQ(copy->rec->runtime(), 0);
    // The source id keeps only the low 16 bits, so 0x12345 becomes 0x2345, while the copy's own id
    // stays whole.
    EXPECT_EQ(copy->rec->sourceId(), 0x2345);
    EXPECT_EQ(copy->rec->x(), 3.0);
    EXPECT_EQ(copy->rtText, nullptr);
}

TEST_F(EntPoolTest, TheRuntimeTextReusesItsBufferAndStaysBounded)
{
    EntRep entity;
    entity.setRuntimeText("hello", 5);
    char* buffer = entity.rtText;
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "hello");

    entity.setRuntimeText("bye", 3);
    EXPECT_EQ(entity.rtText, buffer);
    EXPECT_STREQ(entity.rtText, "bye");

    entity.setRuntimeText("abcdef", 3);
    EXPECT_STREQ(entity.rtText, "abc");

    // An event's data block need not hold a terminator.
    std::vector<char> data(kEventDataSize, 'x');
    // The copy must go by length and add its own terminator. It stops at 255 characters, however
    // long the data is.
    entity.setRuntimeText(data.data(), data.size());
    EXPECT_EQ(entity.rtText, buffer);
    EXPECT_EQ(std::string(entity.rtText), std::string(255, 'x'));

    entity.setRuntimeText(nullptr, 10);
    EXPECT_STREQ(entity.rtText, "");
}

class EntEventTest : public EntityTest {
protected:
    // The events pushed while the run is in a state (0: no control block).
    const std::vector<PushedEvent>& inState(int32_t state)
    {
        // Drops earlier events, so a test counts only what follows. The returned reference stays
        // bound to the capture's list, and tests call pushed() again after acting to bring that
        // list up to date.
        events_.clear();
        if (state)
            setRun(state);
        else
            rtcBlock = nullptr;
        return events_.pushed();
    }

    // What was pushed since the state was set.
    const std::vector<PushedEvent>& pushed() { return events_.pushed(); }

    static int32_t wordOf(const PushedEvent& event)
    {
        int32_t word;
        // Copied bytewise since the event's data need not be aligned for an int; it must hold at
        // least four bytes.
        std::memcpy(&word, event.data.data(), sizeof word);
        return word;
    }

    GuiEventCapture events_;
};

TEST_F(EntEventTest, AMoveReachesTheSimulationOnlyWhileItRunsOrPauses)
{
    ScnRep scenario;
    scenario.terrain->setAltitudeSource([](double, double) { return 7.0; });
    EntRep* tank = addEntity(scenario, "Tank", 1, 10.0, 20.0);
    const struct {
        int32_t state;
        size_t events;
    } cases[] = {{0, 0}, {2, 0}, {4, 1}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::vector<PushedEvent>& pushed = inState(c.state);
        // The entity moves in all four cases, so x ends at 10 + 4 * 1.5 = 16; only the event
        // depends on the run state.
        tank->moveBy(1.5, -2.0);
        // The local reference hides the method of the same name, hence this->.
        this->pushed();
        ASSERT_EQ(pushed.size(), c.events);
        if (!c.events)
            continue;
        const PushedEvent& event = pushed[0];
        EXPECT_EQ(event.name, "_EntUpdatePos");
        EXPECT_EQ(event.text, "Tank");
        EXPECT_EQ(event.code, 0);
        EXPECT_EQ(event.argument, 0);
        float position[3];
        std::memcpy(position, event.data.data(), sizeof position);
        EXPECT_EQ(position[0], static_cast<float>(tank->rec->x()));
        EXPECT_EQ(position[1], static_cast<float>(tank->rec->y()));
        EXPECT_EQ(position[2], 7.0f) << "after the terrain fit";
        EXPECT_EQ(event.data[12], 0);
    }
    EXPECT_DOUBLE_EQ(tank->rec->x(), 16.0);
}

TEST_F(EntEventTest, FreezingAndReleasingTheWholePlanOnlyDuringARun)
{
    EntRep entity;
    auto* point = new PlanPoint;
    // Goes in first so that the point under test has id 1, which differs from both 0 and the -1
    // that stands for the whole plan.
    entity.newPlanPoint(new PlanPoint);
    entity.newPlanPoint(point);

    const std::vector<PushedEvent>& stopped = inState(2);
    entity.freezePlan(nullptr);
    pushed();
    // Must be checked before the next inState, which empties the same list that this reference
    // names.
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(entity.plan->frozen, 0);

    const std::vector<PushedEvent>& running = inState(4);
    entity.freezePlan(nullptr);
    pushed();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].name, "_FreezePlan");
    EXPECT_EQ(wordOf(running[0]), -1);
    EXPECT_EQ(entity.plan->frozen, 1);

    entity.freezePlan(point);
    entity.releasePlan(nullptr);
    pushed();
    ASSERT_EQ(running.size(), 3u);
    EXPECT_EQ(wordOf(running[1]), 1) << "the point's id, its place in the plan";
    // Checked after the whole plan was released: that clears the plan's own flag but leaves a
    // singly frozen point frozen.
    EXPECT_EQ(point->frozen, 1);
    EXPECT_EQ(running[2].name, "_ReleasePlan");
    EXPECT_EQ(entity.plan->frozen, 0);
}

TEST_F(EntEventTest, PlanEditsTellTheSimulation)
{
    // Declared before the entity, so the routine outlives the plan points that refer to it.
    RoutineRep go("go", nullptr);
    EntRep entity;
    for (int i = 1; i <= 3; ++i) {
        auto* point = new PlanPoint;
        point->routine = i == 3 ? nullptr : &go;
        if (i == 3) {
            EXPECT_EQ(entity.addPlanPoint(point), nullptr) << "a point without routine";
            // A refused point stays with the caller, who has to delete it; the accepted ones are
            // left to the entity.
            delete point;
        } else {
            EXPECT_EQ(entity.addPlanPoint(point), point);
        }
    }
    ASSERT_EQ(entity.plan->count(), 2);

    const std::vector<PushedEvent>& pushed = inState(4);
    entity.removePlanPoint(entity.plan->points[0]);
    EXPECT_EQ(entity.plan->count(), 1);
    entity.enablePlan();
    EXPECT_EQ(entity.plan->enabled, 1);
    // One event with -1 stands for clearing the whole plan, whereas the single removal above sent
    // the point's id, 0.
    entity.clearPlan();
    EXPECT_EQ(entity.plan->count(), 0);

    this->pushed();
    ASSERT_EQ(pushed.size(), 3u);
    EXPECT_EQ(pushed[0].name, "_RemovePlan");
    EXPECT_EQ(wordOf(pushed[0]), 0);
    EXPECT_EQ(pushed[1].name, "_EnablePlan");
    EXPECT_EQ(pushed[2].name, "_RemovePlan");
    EXPECT_EQ(wordOf(pushed[2]), -1);
}

} // namespace

// The engine's cycle writing the entity pool, in the test process: the engine's library with
// what a generated simulation defines, entities of the test's own and the workstation's side of
// the link. After every cycle each slot holds its entity's record as the entity is at the
// cycle's end, whatever changed it after its own step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "qx_rtc.h"
#include "EngineTestSupport.h"
#include "launch/RtEnds.h"

namespace fs = std::filesystem;

namespace {

// The engine's log goes into a folder of the test's own, named before the library opens it.
struct LogFolder {
    LogFolder() : path(engine_test::tempDir("pool_log")) { setenv("BRINDLEX_DIR", path.c_str(), 1); }
    ~LogFolder() { fs::remove_all(path); }
    fs::path path;
};

LogFolder logFolder __attribute__((init_priority(101)));

constexpr int kSlots = 8;

ScenarioTbl scenarios[] = {{1, 1, (char*)"P"}, {0, 0, nullptr}};

} // namespace

// What a generated simulation defines, as far as the cycle calls it.
Qx_RTC* qx_rtc = nullptr;
char* curr_db = (char*)"Pool";
char* getRuntimePath() { return (char*)"/nonexistent"; }
char* getDatabasePath() { return (char*)"/nonexistent/Db"; }
char* getSnapshotPath() { return (char*)"/nonexistent"; }
long long generationStamp() { return 0; }
void globalInit(int, MData*) {}
void setUserData(int) {}
Qx_Logic* createLogic(int) { return nullptr; }
Qx_Knowledge* createKnowledge(int) { return nullptr; }
void BrindlexAmbassadorState(int) {}
void BrindlexAmbassadorReset() {}
void BrindlexAmbassadorExit() {}
Qx_Network* Qx_RTC::createNetwork() { return new Qx_Network; }
Qx_Model* createModel(int) { return nullptr; }
Qx_PlanPoint* createPlanPoint(int, Qx_Entity*) { return nullptr; }
BatchTbl* getBatchTbl() { return nullptr; }
Qx_Batch* createBatch(int) { return nullptr; }
void Qx_SqlDb::init() {}
void Qx_SqlDb::create() {}
void Qx_SqlDb::clean() {}
int rtEntPoolSize() { return kSlots; }
int sgEvtPoolSize(char*) { return 8; }
ScenarioTbl* getScenarioTbl() { return scenarios; }
class Player;
class Entity;

namespace {

// An entity whose step runs the test's code.
class Walker : public Qx_Entity {
public:
    Walker(int id, float speed, float heading) : Qx_Entity(TT_Entity, id)
    {
        setSpeed(speed);
        setHeading(heading);
    }
    int tic() override
    {
        if (step)
            step();
        return AGAIN;
    }
    std::function<void()> step;
};

// The scenario's react: the GUI event "Halt" stops the entity of id 1; "Make" makes an entity
// as a generated build does, with the id the event's code gives.
class PoolScenario : public Qx_Scenario {
public:
    using Qx_Scenario::Qx_Scenario;
    void react(Event* event) override
    {
        if (std::strcmp(event->name, "Halt") == 0)
            findEntity(1)->setSpeed(0);
        if (std::strcmp(event->name, "Make") == 0)
            entities.add(entities.build(new Walker(event->code, 3, 0), nullptr, this));
    }
};

} // namespace

Qx_Scenario* createScenario(int id) { return new PoolScenario(id); }
class Scenario : public Qx_Scenario {
public:
    Player* createPlayer(int);
    Entity* createEntity(char*, int, int);
};
Player* Scenario::createPlayer(int) { return nullptr; }
Entity* Scenario::createEntity(char*, int, int) { return nullptr; }

namespace {

using namespace brx_engine;

class EntityPoolTest : public ::testing::Test {
protected:
    EntityPoolTest()
    {
        segments_.create(rtc::kSize, kShmCreate, rtcKey());
        upd_ = LinkBytes{segments_.create(upd::kSize, kShmCreate, updKey()), upd::kSize};
        upd_.setInt32(upd::kMovingEntities, 1);
        engine_ = std::make_unique<Qx_RTC>();
        qx_rtc = engine_.get();
        auto* design = new ScnRep;
        design->id = 1;
        engine_->getDatabase()->scenarios.push_back(design);
        engine_->selectScenario("P");
        engine_->start();
        pool_ = segments_.get(entityKey(), 0);
    }
    ~EntityPoolTest() override
    {
        engine_.reset();
        qx_rtc = nullptr;
        segments_.get(eventPoolKey("sim"), 0);
        segments_.get(eventPoolKey("gui"), 0);
        segments_.unlinkAll();
    }

    Walker& add(int id, float speed = 10, float heading = 0)
    {
        auto* walker = new Walker(id, speed, heading);
        engine_->scenario->entities.add(walker);
        return *walker;
    }
    Qx_Entity& entity(int index) { return *engine_->scenario->entities[index]; }
    EntRecord slot(int index) const
    {
        EntRecord record;
        std::memcpy(record.bytes, pool_ + static_cast<size_t>(index) * EntRecord::kSize, EntRecord::kSize);
        return record;
    }
    // The cycles; after each, every entity's slot holds its id, place, speed, heading and
    // position as they are then.
    void cycles(int count)
    {
        for (int cycle = 0; cycle < count; ++cycle) {
            ++cycle_;
            ASSERT_EQ(engine_->tic(), 1);
            for (int index = 0; index < engine_->scenario->entities.size(); ++index) {
                SCOPED_TRACE("cycle " + std::to_string(cycle_) + ", slot " + std::to_string(index));
                const EntRecord record = slot(index);
                Qx_Entity& held = entity(index);
                EXPECT_EQ(record.id(), held.getId());
                EXPECT_EQ(record.index(), index);
                EXPECT_EQ(record.free(), 0);
                EXPECT_EQ(record.speed(), held.getSpeed());
                EXPECT_EQ(record.heading(), held.getHeading());
                EXPECT_EQ(record.x(), held.pos.x);
                EXPECT_EQ(record.y(), held.pos.y);
                EXPECT_EQ(record.z(), held.pos.z);
            }
        }
    }
    int cycle() const { return cycle_; }
    // A GUI event for the next cycle, as the workstation sends it, with the code and the data's
    // first word.
    void sendGuiEvent(const char* name, int code = 0, int32_t first = 0)
    {
        // Attached once, as the workstation keeps its end.
        if (!gui_.attached())
            gui_.attach(segments_, upd_, "gui", sgEvtPoolSize((char*)"gui"));
        unsigned char data[evt::kDataSize] = {};
        std::memcpy(data, &first, sizeof first);
        ASSERT_EQ(gui_.push(name, "", data, code, 0), 1);
        gui_.flush();
    }

    RtSharedMem segments_;
    LinkBytes upd_;
    std::unique_ptr<Qx_RTC> engine_;
    unsigned char* pool_ = nullptr;
    int cycle_ = 0;
    RtEvents gui_;
};

TEST_F(EntityPoolTest, EachSlotHoldsItsEntityAfterEveryCycle)
{
    ASSERT_NE(pool_, nullptr);
    for (int id = 1; id <= 5; ++id)
        add(id, static_cast<float>(id), 0.3f * static_cast<float>(id));
    // One entity turns and speeds up in its own step.
    Walker& turning = static_cast<Walker&>(entity(2));
    turning.step = [&] {
        turning.setHeading(turning.getHeading() + 0.1f);
        turning.setSpeed(turning.getSpeed() + 1);
    };
    cycles(6);
    EXPECT_NE(slot(2).heading(), slot(1).heading());
}

// A later entity's step changes the first entity after the first one's own step, in each way
// its record can be written; the first one's slot holds the change at that cycle's end.
TEST_F(EntityPoolTest, AChangeByALaterEntitysStepReachesTheSlotInThatCycle)
{
    struct Case {
        const char* name;
        std::function<void(Qx_Entity& first, int cycle)> change;
        std::function<void(const EntRecord& slot, Qx_Entity& first, int cycle)> check;
    };
    EntityExport* kept = nullptr;
    const Case cases[] = {
        {"speed", [](Qx_Entity& first, int cycle) { first.setSpeed(static_cast<float>(cycle)); },
         [](const EntRecord& slot, Qx_Entity&, int cycle) { EXPECT_EQ(slot.speed(), static_cast<float>(cycle)); }},
        {"heading", [](Qx_Entity& first, int cycle) { first.setHeading(0.25f * static_cast<float>(cycle)); },
         [](const EntRecord& slot, Qx_Entity&, int cycle) {
             EXPECT_EQ(slot.heading(), 0.25f * static_cast<float>(cycle));
         }},
        {"pitch", [](Qx_Entity& first, int cycle) { first.setPitch(0.01f * static_cast<float>(cycle)); },
         [](const EntRecord& slot, Qx_Entity&, int cycle) {
             EXPECT_EQ(slot.pitch(), 0.01f * static_cast<float>(cycle));
         }},
        {"roll", [](Qx_Entity& first, int cycle) { first.setRoll(static_cast<float>(-cycle)); },
         [](const EntRecord& slot, Qx_Entity&, int cycle) { EXPECT_EQ(slot.roll(), static_cast<float>(-cycle)); }},
        {"move", [](Qx_Entity& first, int) { first.move(1.0); },
         [](const EntRecord& slot, Qx_Entity& first, int) { EXPECT_EQ(slot.x(), first.pos.x); }},
        {"record", [](Qx_Entity& first, int cycle) { first.getExport()->color = cycle; },
         [](const EntRecord& slot, Qx_Entity&, int cycle) { EXPECT_EQ(slot.color(), cycle); }},
        // The record kept from the first cycle on and written through in the later ones.
        {"kept record",
         [&kept](Qx_Entity& first, int cycle) {
             if (!kept)
                 kept = first.getExport();
             else
                 kept->color = 100 + cycle;
         },
         [](const EntRecord& slot, Qx_Entity&, int cycle) {
             if (cycle > 1) {
                 EXPECT_EQ(slot.color(), 100 + cycle);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_->start();
        cycle_ = 0;
        kept = nullptr;
        Walker& first = add(1);
        add(2);
        Walker& later = add(3);
        later.step = [&] { c.change(first, cycle()); };
        for (int n = 0; n < 5; ++n) {
            cycles(1);
            c.check(slot(0), first, cycle());
        }
    }
}

// An entity's own step turns it in each way its record can be written; every step moves it
// along the heading and pitch its record holds then, at its speed.
TEST_F(EntityPoolTest, EachStepMovesAlongTheAnglesTheRecordHoldsThen)
{
    struct Case {
        const char* name;
        std::function<void(Qx_Entity& walker, int cycle)> turn;
    };
    const Case cases[] = {
        {"heading", [](Qx_Entity& walker, int cycle) { walker.setHeading(0.5f * static_cast<float>(cycle)); }},
        {"pitch alone", [](Qx_Entity& walker, int cycle) { walker.setPitch(0.1f * static_cast<float>(cycle)); }},
        {"heading in the record",
         [](Qx_Entity& walker, int cycle) { walker.getExport()->heading = -0.4f * static_cast<float>(cycle); }},
        {"pitch in the record",
         [](Qx_Entity& walker, int cycle) { walker.getExport()->pitch = 0.2f * static_cast<float>(cycle % 3); }},
        {"back and forth", [](Qx_Entity& walker, int cycle) { walker.setHeading(cycle % 2 ? 1.2f : 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_->start();
        cycle_ = 0;
        Walker& walker = add(1, 12, 0.3f);
        add(2);
        walker.step = [&] { c.turn(walker, cycle()); };
        for (int n = 0; n < 6; ++n) {
            const WCoord before = walker.pos;
            cycles(1);
            const EntRecord record = slot(0);
            const WCoord expected = WCoord::moveBy(before, record.heading(), record.pitch(),
                                                   record.speed() * engine_->getIntegrationTime());
            EXPECT_EQ(walker.pos.x, expected.x) << "cycle " << cycle();
            EXPECT_EQ(walker.pos.y, expected.y) << "cycle " << cycle();
            EXPECT_EQ(walker.pos.z, expected.z) << "cycle " << cycle();
        }
    }
}

TEST_F(EntityPoolTest, AGuiEventDrainedAfterTheStepsReachesTheSlotInThatCycle)
{
    ASSERT_NE(pool_, nullptr);
    Walker& halted = add(1, 10);
    add(2, 5);
    cycles(3);
    EXPECT_EQ(slot(0).speed(), 10.0f);
    sendGuiEvent("Halt");
    cycles(1);
    EXPECT_EQ(slot(0).speed(), 0.0f);
    const double stopped = halted.pos.x;
    EXPECT_EQ(slot(0).x(), stopped);
    cycles(2);
    EXPECT_EQ(slot(0).x(), stopped);
}

TEST_F(EntityPoolTest, AnEntityMadeDuringACycleHasItsSlotAtThatCyclesEnd)
{
    add(1);
    Walker& maker = add(2);
    bool made = false;
    maker.step = [&] {
        if (cycle() == 3 && !made) {
            made = true;
            add(3, 7);
        }
    };
    cycles(3);
    EXPECT_EQ(slot(2).id(), 3);
    EXPECT_EQ(slot(2).speed(), 7.0f);
    cycles(2);
}

// A later entity's step swaps the first two entities of the list: the slots follow the list.
TEST_F(EntityPoolTest, SlotsFollowTheListAsItIsAtTheCyclesEnd)
{
    add(1);
    add(2, 20);
    Walker& swapper = add(3);
    swapper.step = [&] {
        if (cycle() == 3)
            std::swap(engine_->scenario->entities[0], engine_->scenario->entities[1]);
    };
    cycles(3);
    EXPECT_EQ(slot(0).id(), 2);
    EXPECT_EQ(slot(1).id(), 1);
    cycles(2);
}

// An entity the list holds twice steps twice and has both slots, each with its own place.
TEST_F(EntityPoolTest, AnEntityListedTwiceHoldsBothItsSlots)
{
    Walker& twice = add(1, 3);
    Walker& other = add(2);
    engine_->scenario->entities.add(&twice);
    cycles(4);
    EXPECT_EQ(slot(2).id(), 1);
    // The list holds it twice: it is deleted once.
    engine_->scenario->entities.clear();
    delete &twice;
    delete &other;
}

// An entity taken out of the list and changed in a later cycle writes no slot.
TEST_F(EntityPoolTest, AnEntityOutOfTheListLeavesTheSlotsAlone)
{
    Walker& left = add(1, 3);
    Walker& staying = add(2);
    staying.step = [&] {
        if (cycle() == 3) {
            engine_->scenario->entities.clear();
            engine_->scenario->entities.add(&staying);
        } else if (cycle() > 3)
            left.setSpeed(static_cast<float>(cycle()));
    };
    cycles(5);
    EXPECT_EQ(slot(0).id(), 2);
    delete &left;
}

// Without moving entities the pool is left as it is; with them again, it is whole at once.
TEST_F(EntityPoolTest, SlotsAreWrittenOnlyWhileEntitiesMove)
{
    add(1);
    add(2);
    cycles(2);
    upd_.setInt32(upd::kMovingEntities, 0);
    std::memset(pool_, 0, EntRecord::kSize * 2);
    ASSERT_EQ(engine_->tic(), 1);
    EXPECT_EQ(slot(0).id(), 0);
    EXPECT_EQ(slot(1).id(), 0);
    upd_.setInt32(upd::kMovingEntities, 1);
    cycles(2);
}

// Entity 2 leaves the run: its slot is marked free at once and stays free through the cycle it
// was left in, an entity made then taking the next slot; the first made after takes it, written
// whole. Every entity keeps its slot, wherever it stands in the list.
TEST_F(EntityPoolTest, ASlotLeftIsTakenByAnEntityMadeAfterItsCycle)
{
    add(1);
    add(2, 5);
    add(3);
    cycles(2);
    sendGuiEvent("_RemoveEnt", 0, 2);
    sendGuiEvent("Make", 4);
    ASSERT_EQ(engine_->tic(), 1);
    EXPECT_EQ(slot(1).free(), 1);
    EXPECT_EQ(slot(1).id(), 2);
    EXPECT_EQ(slot(3).id(), 4) << "a new slot";
    sendGuiEvent("Make", 5);
    for (int n = 0; n < 2; ++n)
        ASSERT_EQ(engine_->tic(), 1);
    const int ids[] = {1, 5, 3, 4};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(slot(index).id(), ids[index]);
        EXPECT_EQ(slot(index).index(), index);
        EXPECT_EQ(slot(index).free(), 0);
        EXPECT_EQ(slot(index).x(), engine_->scenario->findEntity(ids[index])->pos.x);
    }
    EXPECT_EQ(slot(4).id(), 0);
}

// More entities than slots: those that have one are written, in every cycle.
TEST_F(EntityPoolTest, EntitiesBeyondThePoolAreLeftOut)
{
    for (int id = 1; id <= kSlots + 2; ++id)
        add(id, static_cast<float>(id));
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(engine_->tic(), 1);
        for (int index = 0; index < kSlots; ++index) {
            EXPECT_EQ(slot(index).id(), index + 1);
            EXPECT_EQ(slot(index).x(), entity(index).pos.x);
        }
    }
}

} // namespace

// The engine's cycle with 10,000 entities writing the entity pool, against the same motion and
// pool writes written by hand over records side by side ("against_hand"), and against copying
// 10,000 records of 102 bytes from an array into the slots with memcpy; then the same entities each
// running a 10-node logic (tasks, states, action, choice, delay, splitter, synchro, watcher;
// condition and time transitions), traced with no reader or untraced, against the entities
// without logics and against the same logic written by hand in each entity's tic(); and that
// logic with 100 more nodes that never run against it; the same entities' cycles with the run
// recorded at 30 Hz against them not recorded, and a replay's seek to the middle of a 10-minute
// run against reading that frame from its file. Every side runs in each iteration; the
// "ratio" counter is the first side's time over the second's, "against_hand" the logic's over
// the hand-written one's and "hand_against_bare" the hand-written one's over the bare entities'.
// Also the growth of the cycle's cost per entity from 1,000 to 100,000 entities running the logic.
#include "qx_rtc.h"
#include "engine/src/Monitor.h"
#include "engine/src/RecordSet.h"
#include "engine/src/Replayer.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"
#include "launch/RtRing.h"
#include "launch/SharedMem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The engine's log, sim_out.txt, goes into a temporary folder of the bench's own, removed at
// exit: the folder is named in BRINDLEX_DIR before the library opens its log.
class LogFolder {
public:
    LogFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brx_engine_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            setenv("BRINDLEX_DIR", path_.c_str(), 1);
        }
    }
    ~LogFolder()
    {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

private:
    std::string path_;
};

LogFolder logFolder __attribute__((init_priority(101)));

constexpr int kEntities = 10000;
// The entities of the growth's sizes; the pool holds the largest while that bench runs.
constexpr int kGrowthSizes[] = {1000, 10000, 100000};
int poolSize = kEntities;
int growthEntities = 0;
constexpr int kCycles = 100;
// Three seconds of a run at 30 Hz.
constexpr int kPacedCycles = 90;
// The entities and cycles of the check that the hand-written logic runs as the engine's: an
// entity makes at most 7 records a cycle, so that each cycle's fit the ring and are read at once.
constexpr int kCheckEntities = 12;
constexpr int kCheckCycles = 200;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// S: the entities run the logic; B: bare entities; I: the logic with idle nodes; H: the logic
// written by hand; SC and HC: the logic and the hand-written one in a few entities, the check.
ScenarioTbl scenarios[] = {{1, 1, (char*)"S"},  {1, 2, (char*)"B"},  {1, 3, (char*)"I"}, {1, 4, (char*)"H"},
                           {1, 5, (char*)"SC"}, {1, 6, (char*)"HC"}, {1, 7, (char*)"M"},  {1, 8, (char*)"G"},
                           {0, 0, nullptr}};

// The user calls of both sides' items, which the check compares.
long userCalls = 0;

// The bench's logic, as the generator would write it: an item class per kind and its tables.
class Task : public Qx_Task {
public:
    using Qx_Task::Qx_Task;
    void init(int phase, MData*) override
    {
        ++userCalls;
        if (phase == RESET)
            n = 0;
    }
    int tic() override
    {
        ++userCalls;
        return ++n >= 2 ? DONE : AGAIN;
    }
    int n = 0;
};
class Action : public Qx_Action {
public:
    using Qx_Action::Qx_Action;
    void init(int, MData*) override { ++userCalls; }
    int tic() override
    {
        ++userCalls;
        return DONE;
    }
};
class Choice : public Qx_Choice {
public:
    using Qx_Choice::Qx_Choice;
    void init(int, MData*) override { ++userCalls; }
    int cond() override
    {
        ++userCalls;
        return (flip = !flip) ? YES : NO;
    }
    bool flip = false;
};
class State : public Qx_State {
public:
    using Qx_State::Qx_State;
    void init(int, MData*) override { ++userCalls; }
    int onDo() override
    {
        ++userCalls;
        return DONE;
    }
    int onExit() override
    {
        ++userCalls;
        return DONE;
    }
};
class Splitter : public Qx_Splitter {
public:
    using Qx_Splitter::Qx_Splitter;
    void init(int, MData*) override { ++userCalls; }
};
class Delay : public Qx_Delay {
public:
    using Qx_Delay::Qx_Delay;
    void init(int, MData*) override { ++userCalls; }
};
class Link : public Qx_Link {
public:
    using Qx_Link::Qx_Link;
    void init(int, MData*) override { ++userCalls; }
    int cond() override
    {
        ++userCalls;
        return true;
    }
    void act() override { ++userCalls; }
};
class Watcher : public Qx_Watcher {
public:
    using Qx_Watcher::Qx_Watcher;
    void init(int, MData*) override { ++userCalls; }
    int cond() override
    {
        ++userCalls;
        set("n=%d", ++n);
        return n % 2 ? ON : OFF;
    }
    int n = 0;
};
class Synchro : public Qx_Synchro {
public:
    using Qx_Synchro::Qx_Synchro;
    void init(int phase, MData*) override
    {
        ++userCalls;
        if (phase == RESET)
            arrived[0] = arrived[1] = 0;
    }
    int tic() override
    {
        ++userCalls;
        arrived[iotbl.id == kFromTask ? 0 : 1] = 1;
        return DONE;
    }
    int cond() override
    {
        ++userCalls;
        return arrived[0] && arrived[1];
    }
    static constexpr int kFromTask = 6;
    int arrived[2] = {};
};
class Point : public Qx_Point {
public:
    using Qx_Point::Qx_Point;
};

// Node ids: T1 1, A 2, C 3, P 4, D 5, T2 6, S 7, Y 8, S2 9, W 10; idle tasks from 101.
constexpr int kIdle = 100;
TaskTbl tasks[] = {{1, 1, (char*)"T1", (char*)""}, {1, 6, (char*)"T2", (char*)""}, {0, 0, nullptr, nullptr}};
TaskTbl idleTasks[kIdle + 3] = {{1, 1, (char*)"T1", (char*)""}, {1, 6, (char*)"T2", (char*)""}};
StateTbl states[] = {{1, 7, (char*)"S", (char*)""}, {1, 9, (char*)"S2", (char*)""}, {0, 0, nullptr, nullptr}};
ActionTbl actions[] = {{1, 2, (char*)"A", (char*)""}, {0, 0, nullptr, nullptr}};
ChoiceTbl choices[] = {{1, 3, (char*)"C", (char*)""}, {0, 0, nullptr, nullptr}};
SplitterTbl splitters[] = {{1, 4, (char*)"P", (char*)""}, {0, 0, nullptr, nullptr}};
DelayTbl delays[] = {{1, 5, (char*)"D", (char*)""}, {0, 0, nullptr, nullptr}};
SynchroTbl synchros[] = {{1, 8, (char*)"Y", (char*)""}, {0, 0, nullptr, nullptr}};
WatcherTbl watchers[] = {{1, 10, (char*)"W", (char*)""}, {0, 0, nullptr, nullptr}};
LinkTbl links[] = {{1, 1001, (char*)"SY", (char*)""}, {1, 1002, (char*)"TY", (char*)""},
                   {1, 1003, (char*)"ST", (char*)""}, {0, 0, nullptr, nullptr}};
PointTbl points[] = {{1, 2, 2001, (char*)"T1", (char*)"", 5, 1}, {0, 0, 0, nullptr, nullptr, 0, 0}};

class BenchLogic : public Qx_Logic {
public:
    BenchLogic(int id, bool idle) : Qx_Logic(id), idle_(idle) {}
    PointTbl* getPointTbl() override { return points; }
    TaskTbl* getTaskTbl() override { return idle_ ? idleTasks : tasks; }
    StateTbl* getStateTbl() override { return states; }
    ActionTbl* getActionTbl() override { return actions; }
    LinkTbl* getLinkTbl() override { return links; }
    ChoiceTbl* getChoiceTbl() override { return choices; }
    SplitterTbl* getSplitterTbl() override { return splitters; }
    DelayTbl* getDelayTbl() override { return delays; }
    WatcherTbl* getWatcherTbl() override { return watchers; }
    SynchroTbl* getSynchroTbl() override { return synchros; }
    Qx_Point* createPoint(int type, int id, int ptype, int pid) override { return new Point(type, id, ptype, pid); }
    Qx_Task* createTask(int id) override { return new Task(id); }
    Qx_State* createState(int id) override { return new State(id); }
    Qx_Action* createAction(int id) override { return new Action(id); }
    Qx_Link* createLink(int id) override { return new Link(id); }
    Qx_Choice* createChoice(int id) override { return new Choice(id); }
    Qx_Splitter* createSplitter(int id) override { return new Splitter(id); }
    Qx_Delay* createDelay(int id) override { return new Delay(id); }
    Qx_Watcher* createWatcher(int id) override { return new Watcher(id); }
    Qx_Synchro* createSynchro(int id) override { return new Synchro(id); }

private:
    bool idle_;
};

using namespace brx_engine;

NodeDef node(int id, int type, const char* name, int target)
{
    NodeDef def;
    def.id = id;
    def.type = type;
    def.name = name;
    def.arrow.present = true;
    def.arrow.atEnd = target >= 0 ? kArrowConnect : kArrowNothing;
    def.arrow.target = target;
    return def;
}

LinkDef link(int id, const char* name, int from, int to, TriggerDef trigger)
{
    LinkDef def;
    def.id = id;
    def.name = name;
    def.from = from;
    def.to = to;
    def.trigger = trigger;
    return def;
}

// T1 -> A -> C: yes P (T2, S), no D -> S2; S -cond-> Y, T2 -time 3-> Y, Y -> T1, S2 -cond-> T1;
// W watches at 10 Hz. The node indices follow the ids.
LogicDef benchDiagram(int id, bool idle)
{
    LogicDef def;
    def.id = id;
    def.name = "Bench";
    def.nodes = {node(1, kTaskNode, "T1", 1),    node(2, kActionNode, "A", 2),    node(3, kChoiceNode, "C", 3),
                 node(4, kSplitterNode, "P", 5), node(5, kDelayNode, "D", 8),     node(6, kTaskNode, "T2", -1),
                 node(7, kStateNode, "S", -1),   node(8, kSynchroNode, "Y", 0),   node(9, kStateNode, "S2", -1),
                 node(10, kWatcherNode, "W", -1)};
    def.nodes[0].entry.present = true;
    def.nodes[0].entry.id = 2001;
    def.nodes[0].entry.trigger.timeKind = kOnStart;
    def.nodes[2].second = def.nodes[2].arrow;
    def.nodes[2].second.target = 4;
    def.nodes[3].second = def.nodes[3].arrow;
    def.nodes[3].second.target = 6;
    def.nodes[4].trigger.timeKind = kFixedTime;
    def.nodes[4].trigger.time = "2";
    def.nodes[9].rate.period = 3;
    def.nodes[9].rate.cycleAt = 1;
    TriggerDef condition;
    condition.conditionKind = kOnCondition;
    TriggerDef time;
    time.timeKind = kFixedTime;
    time.time = "3";
    def.links = {link(1001, "SY", 6, 7, condition), link(1002, "TY", 5, 7, time), link(1003, "ST", 8, 0, condition)};
    for (int i = 0; idle && i < kIdle; ++i) {
        def.nodes.push_back(node(kIdle + 1 + i, kTaskNode, "Idle", -1));
        idleTasks[2 + i] = {1, kIdle + 1 + i, (char*)"Idle", (char*)""};
    }
    return def;
}

// The monitor the hand-written logics write their records through; null while none runs.
Monitor* handMonitor = nullptr;

// The bench's diagram written by hand for one entity, as plain C++ runs it: the logic object's
// tic(), then a switch on the node each of its two flows is at, the same items' code at the
// same cycles in the engine's order (transitions and delays first, then the nodes' code, then
// the watcher) and the same records through the same writer. It takes only the results the
// bench's code returns.
class HandLogic {
public:
    HandLogic(Qx_Entity& entity, Monitor& monitor, int hz)
        : entity_(entity), monitor_(monitor), watchEvery_(std::max(1L, std::lround(3.0 * hz / 30)))
    {
        for (Qx_Item* item : items())
            item->entity = &entity;
    }
    HandLogic(const HandLogic&) = delete;
    HandLogic& operator=(const HandLogic&) = delete;

    // Cycle 0: the items made, the logic and T1 entered.
    void start()
    {
        for (Qx_Item* item : items())
            item->init(INIT, NULL);
        entry_.init(INIT, NULL);
        record(kBehaviourNode, "Bench1", 0);
        enterT1(flows_[0], 0);
    }
    void run(long cycle)
    {
        logic_->tic();
        for (Flow& flow : flows_)
            if (flow.at != kNone && flow.moved != cycle)
                moveOnTime(flow, cycle);
        for (Flow& flow : flows_)
            if (flow.at != kNone && flow.moved != cycle && !flow.holding && flow.entered < cycle)
                runCode(flow, cycle);
        if (cycle >= watchDue_) {
            watchDue_ = cycle + watchEvery_;
            watch();
        }
    }

private:
    enum At : unsigned char { kNone, kT1, kA, kC, kP, kD, kT2, kS, kY, kS2 };
    struct Flow {
        At at = kNone;
        bool holding = false;  // at T2 after its DONE: its arrow ends in Nothing
        long entered = 0;
        long moved = -1;
        long due = 0;          // of TY at T2, of the delay at D
    };
    static constexpr long kTyCycles = 3;
    static constexpr long kDelayCycles = 2;

    std::array<Qx_Item*, 13> items() { return {&t1_, &a_, &c_, &p_, &d_, &t2_, &s_, &y_, &s2_, &w_, &sy_, &ty_, &st_}; }
    void record(int type, const char* name, int code, const char* text = "")
    {
        if (!monitor_.on() || monitor_.drops())
            return;
        monitor_.record([&](RuntimeMsg& msg) {
            std::snprintf(msg.entity, sizeof msg.entity, "%s", entity_.getName());
            msg.setBehaviour("Bench1");
            msg.setName(name);
            msg.setFolder("");
            msg.setText(text);
            msg.setSecondName("");
            msg.code = code;
            msg.kind = RuntimeMsg::kLogic;
            msg.type = type;
            msg.update = 0;
        });
    }
    void enter(Flow& flow, At at, Qx_Item& item, int type, const char* name, long cycle)
    {
        record(type, name, 0);
        item.init(RESET, NULL);
        item.chrono.reset();
        flow.at = at;
        flow.entered = cycle;
        flow.moved = cycle;
        flow.holding = false;
    }
    // T1 through its entry point on start.
    void enterT1(Flow& flow, long cycle)
    {
        record(kEntryNode, "T1", 0);
        record(kEntryNode, "T1", -1);
        enter(flow, kT1, t1_, kTaskNode, "T1", cycle);
    }
    void enterState(Flow& flow, At at, State& state, const char* name, long cycle)
    {
        enter(flow, at, state, kStateNode, name, cycle);
        state.onDo();
    }
    void fire(Link& link, const char* name)
    {
        record(kTransitionNode, name, 0);
        link.act();
        record(kTransitionNode, name, -1);
    }
    // A flow from the node of that type and id reaches Y: counted, it waits there once Y's
    // condition holds, else it ends.
    void arrive(Flow& flow, int type, int id, long cycle)
    {
        y_.iotbl.type = type;
        y_.iotbl.id = id;
        y_.tic();
        flow.moved = cycle;
        if (!y_.cond()) {
            record(kSynchroNode, "Y", 0);
            flow.at = kNone;
            return;
        }
        flow.at = kY;
        flow.entered = cycle;
        flow.holding = false;
    }
    void moveOnTime(Flow& flow, long cycle)
    {
        switch (flow.at) {
        case kT2:
            if (cycle < flow.due)
                return;
            record(kTaskNode, "T2", -1);
            fire(ty_, "TY");
            arrive(flow, kTaskNode, 6, cycle);
            return;
        case kS:
            if (cycle <= flow.entered || !sy_.cond())
                return;
            s_.onExit();
            record(kStateNode, "S", -1);
            fire(sy_, "SY");
            arrive(flow, kStateNode, 7, cycle);
            return;
        case kD:
            if (cycle < flow.due)
                return;
            record(kDelayNode, "D", 2);
            record(kDelayNode, "D", -1);
            enterState(flow, kS2, s2_, "S2", cycle);
            return;
        case kS2:
            if (cycle <= flow.entered || !st_.cond())
                return;
            s2_.onExit();
            record(kStateNode, "S2", -1);
            fire(st_, "ST");
            enterT1(flow, cycle);
            return;
        default:
            return;
        }
    }
    void runCode(Flow& flow, long cycle)
    {
        switch (flow.at) {
        case kT1:
            if (t1_.tic() != DONE)
                return;
            record(kTaskNode, "T1", -1);
            enter(flow, kA, a_, kActionNode, "A", cycle);
            return;
        case kA:
            a_.tic();
            record(kActionNode, "A", -1);
            enter(flow, kC, c_, kChoiceNode, "C", cycle);
            return;
        case kC:
            if (c_.cond() == YES) {
                record(kChoiceNode, "C", 2);
                record(kChoiceNode, "C", -1);
                enter(flow, kP, p_, kSplitterNode, "P", cycle);
            } else {
                record(kChoiceNode, "C", 3);
                record(kChoiceNode, "C", -1);
                enter(flow, kD, d_, kDelayNode, "D", cycle);
                flow.due = cycle + kDelayCycles;
            }
            return;
        case kP: {
            record(kSplitterNode, "P", 2);
            record(kSplitterNode, "P", -1);
            Flow& left = flows_[&flow == flows_ ? 1 : 0];
            enter(flow, kT2, t2_, kTaskNode, "T2", cycle);
            flow.due = cycle + kTyCycles;
            enterState(left, kS, s_, "S", cycle);
            return;
        }
        case kT2:
            if (t2_.tic() == DONE)
                flow.holding = true;
            return;
        case kY:
            record(kSynchroNode, "Y", 2);
            y_.init(RESET, NULL);
            record(kSynchroNode, "Y", -1);
            enterT1(flow, cycle);
            return;
        default:
            return;
        }
    }
    void watch()
    {
        w_.recorded = monitor_.takes();
        const int state = w_.cond();
        if (state != OFF)
            record(kWatcherNode, "W", 1, w_.text);
        else if (watchOn_)
            record(kWatcherNode, "W", -1);
        watchOn_ = state != OFF;
    }

    Qx_Entity& entity_;
    Monitor& monitor_;
    // The logic object, ticked each cycle as the engine ticks an entity's logics.
    BenchLogic logicObject_{1, false};
    Qx_Logic* logic_ = &logicObject_;
    Flow flows_[2];
    long watchEvery_;
    long watchDue_ = 1;
    bool watchOn_ = false;
    Task t1_{1};
    Action a_{2};
    Choice c_{3};
    Splitter p_{4};
    Delay d_{5};
    Task t2_{6};
    State s_{7};
    Synchro y_{8};
    State s2_{9};
    Watcher w_{10};
    Link sy_{1001};
    Link ty_{1002};
    Link st_{1003};
    Point entry_{kEntryNode, 2001, kTaskNode, 1};
};

} // namespace

// What a generated simulation defines, as far as the cycle calls it: no runtime copy, so the
// bench's design entities and diagrams are set below.
Qx_RTC* qx_rtc = nullptr;
char* curr_db = (char*)"Bench";
char* getRuntimePath() { return (char*)"/nonexistent"; }
char* getDatabasePath() { return (char*)"/nonexistent/Db"; }
char* getSnapshotPath() { return (char*)"/nonexistent"; }
long long generationStamp() { return 0; }
void globalInit(int, MData*) {}
void setUserData(int) {}
Qx_Logic* createLogic(int id) { return new BenchLogic(id, id == 3); }
Qx_Knowledge* createKnowledge(int) { return nullptr; }
void BrindlexAmbassadorState(int) {}
void BrindlexAmbassadorReset() {}
void BrindlexAmbassadorExit() {}
Qx_Network* Qx_RTC::createNetwork() { return new Qx_Network; }

namespace {

// The component of scenario 7's entities, as the generator writes one: its tic a user call.
class BenchComponent : public Qx_Component {
public:
    using Qx_Component::Qx_Component;
    int tic() override
    {
        ++userCalls;
        return AGAIN;
    }
};

class BenchModel : public Qx_Model {
public:
    using Qx_Model::Qx_Model;
    Qx_Component* createComponent(int id) override { return id == 1 ? new BenchComponent(id) : nullptr; }
};

} // namespace

Qx_Model* createModel(int id) { return id == 1 ? new BenchModel(id) : nullptr; }
// The plans' points have no routine: the engine's own goes to the point.
Qx_PlanPoint* createPlanPoint(int, Qx_Entity*) { return nullptr; }
BatchTbl* getBatchTbl() { return nullptr; }
Qx_Batch* createBatch(int) { return nullptr; }
void Qx_SqlDb::init() {}
void Qx_SqlDb::create() {}
void Qx_SqlDb::clean() {}
int rtEntPoolSize() { return poolSize; }
int sgEvtPoolSize(char*) { return 8; }
ScenarioTbl* getScenarioTbl() { return scenarios; }
class Player;
class Entity;
class Scenario : public Qx_Scenario {
public:
    using Qx_Scenario::Qx_Scenario;
    Player* createPlayer(int);
    Entity* createEntity(char*, int, int);
    // The cycle the hand-written logics run; the records of the last one go to the ring, as the
    // engine's go at its end.
    int tic() override
    {
        ++cycle;
        if (handMonitor)
            handMonitor->flush();
        return AGAIN;
    }
    long cycle = 0;
};
Qx_Scenario* createScenario(int id) { return new Scenario(id); }

namespace {

// An entity of class "Hand": the bench's logic written by hand runs in its tic().
class HandEntity : public Qx_Entity {
public:
    using Qx_Entity::Qx_Entity;
    void init(int phase, MData*) override
    {
        if (phase != INIT || !handMonitor)
            return;
        logic_ = std::make_unique<HandLogic>(*this, *handMonitor, qx_rtc->getClockFreq());
        logic_->start();
    }
    int tic() override
    {
        if (logic_)
            logic_->run(static_cast<Scenario*>(scenario)->cycle);
        return AGAIN;
    }

private:
    std::unique_ptr<HandLogic> logic_;
};

} // namespace

Player* Scenario::createPlayer(int) { return nullptr; }
Entity* Scenario::createEntity(char* cls, int type, int id)
{
    if (std::strcmp(cls, "Hand") == 0)
        return reinterpret_cast<Entity*>(new HandEntity(type, id));
    return reinterpret_cast<Entity*>(new Qx_Entity(type, id));
}

namespace {

// The link's segments under keys of this process, the moving-entities word set.
struct Segments {
    Segments()
    {
        const char* names[] = {"BRX_RTC_SHMKEY", "BRX_UPD_SHMKEY", "BRX_IFC_SHMKEY", "BRX_ENT_SHMKEY"};
        for (int i = 0; i < 4; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "%x", (static_cast<unsigned>(getpid()) << 10) + i * 0x100u);
            setenv(names[i], key, 1);
        }
        segments.create(rtc::kSize, kShmCreate, rtcKey());
        upd = segments.create(upd::kSize, kShmCreate, updKey());
        LinkBytes{upd, upd::kSize}.setInt32(upd::kMovingEntities, 1);
    }
    ~Segments()
    {
        segments.get(eventPoolKey("sim"), 0);
        segments.get(eventPoolKey("gui"), 0);
        segments.get(entityKey(), 0);
        segments.unlinkAll();
    }
    RtSharedMem segments;
    unsigned char* upd = nullptr;
};

double cycles(Qx_RTC& engine)
{
    auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i)
        engine.tic();
    return seconds(start);
}

// The entities' records, one after the other, copied into the pool's slots.
void copyRecords(std::vector<unsigned char>& pool, const std::vector<unsigned char>& records)
{
    for (int e = 0; e < kEntities; ++e) {
        const size_t at = static_cast<size_t>(e) * EntRecord::kSize;
        std::memcpy(pool.data() + at, records.data() + at, EntRecord::kSize);
    }
    benchmark::ClobberMemory();
}

// An entity's state as the cycle's move reads and writes it, written by hand: the record, the
// position, the course and the angles it was aimed at. Each starts a cache line, as the engine's
// entities do: where the allocator happened to put the array moved the hand's time by a tenth.
struct alignas(64) HandMover {
    EntityExport record = {};
    WCoord pos;
    WCoord::Course course;
    std::uint64_t aimedAt = 0;
};

// One cycle of the entities' motion written by hand over records side by side: each aims its
// course when its heading or pitch changed, moves at its speed for the integration time and
// writes its whole record into its pool slot.
void moveByHand(std::vector<unsigned char>& pool, std::vector<HandMover>& movers, double integration)
{
    static_assert(offsetof(EntityExport, pitch) == offsetof(EntityExport, heading) + sizeof(float));
    static_assert(sizeof(EntityExport) == EntRecord::kSize);
    unsigned char* slot = pool.data();
    for (HandMover& mover : movers) {
        EntityExport& record = mover.record;
        std::uint64_t angles;
        std::memcpy(&angles, reinterpret_cast<const unsigned char*>(&record) + offsetof(EntityExport, heading),
                    sizeof angles);
        if (angles != mover.aimedAt) {
            mover.course.aim(record.heading, record.pitch);
            mover.aimedAt = angles;
        }
        mover.pos.advance(mover.course, record.speed * integration);
        record.x = mover.pos.x;
        record.y = mover.pos.y;
        record.z = mover.pos.z;
        std::memcpy(slot, &record, EntRecord::kSize);
        slot += EntRecord::kSize;
    }
    benchmark::ClobberMemory();
}

template <class Work>
double timed(Work work)
{
    auto start = Clock::now();
    work();
    return seconds(start);
}

void BM_EngineCycleAgainstMemcpy(benchmark::State& state)
{
    Segments segments;
    Qx_RTC engine;
    auto* bare = new ScnRep;
    bare->id = 1;
    engine.getDatabase()->scenarios.push_back(bare);
    engine.selectScenario("S");
    engine.start();
    for (int e = 0; e < kEntities; ++e) {
        Qx_Entity* entity = new Qx_Entity(TT_Entity, e + 1);
        entity->setSpeed(10);
        engine.scenario->entities.add(entity);
    }
    std::vector<unsigned char> pool(static_cast<size_t>(kEntities) * EntRecord::kSize);
    std::vector<unsigned char> records(pool.size(), 1);
    std::vector<HandMover> movers(kEntities);
    for (int e = 0; e < kEntities; ++e) {
        movers[static_cast<size_t>(e)].record.id = e + 1;
        movers[static_cast<size_t>(e)].record.speed = 10;
    }
    // The three sides take turns cycle by cycle, each first in turn, so that all meet the same
    // load of the machine; the figures are of their median cycles, which the threads of other
    // programs taking the core now and then do not move.
    std::array<std::vector<double>, 3> times;
    for (auto _ : state) {
        for (int i = 0; i < kCycles; ++i) {
            for (int turn = 0; turn < 3; ++turn) {
                const int side = (i + turn) % 3;
                times[static_cast<size_t>(side)].push_back(timed([&] {
                    if (side == 0)
                        engine.tic();
                    else if (side == 1)
                        moveByHand(pool, movers, engine.getIntegrationTime());
                    else
                        copyRecords(pool, records);
                }));
            }
        }
    }
    std::array<double, 3> median{};
    for (size_t side = 0; side < 3; ++side) {
        std::vector<double>& cycles = times[side];
        std::nth_element(cycles.begin(), cycles.begin() + static_cast<long>(cycles.size() / 2), cycles.end());
        median[side] = cycles[cycles.size() / 2];
    }
    state.counters["cycle_s"] = median[0] * kCycles;
    state.counters["hand_s"] = median[1] * kCycles;
    state.counters["memcpy_s"] = median[2] * kCycles;
    state.counters["against_hand"] = median[0] / median[1];
    state.counters["against_hand_target"] = 1.2;
    state.counters["ratio"] = median[0] / median[2];
}

// The design: scenario 1 whose entities run logic 1, 2 whose entities run none, 3 whose
// entities run logic 3 (with the idle nodes), 4 whose entities run logic 1 written by hand;
// 5 and 6 as 1 and 4 with a few entities; 7 whose entities each hold a component ticking every
// cycle and a looping plan of two points far apart; 8 of growthEntities entities running logic 1;
// tracing as asked.
void design(Database& db, bool tracing)
{
    db.clear();
    db.logics = {benchDiagram(1, false), benchDiagram(3, true)};
    db.options.tracing = tracing;
    db.options.watchers = 1;
    struct Kind {
        int logic;  // 0: none
        bool hand;
        int entities;
    };
    const Kind kinds[] = {{1, false, kEntities}, {0, false, kEntities}, {3, false, kEntities},
                          {0, true, kEntities},  {1, false, kCheckEntities}, {0, true, kCheckEntities},
                          {0, false, kEntities}, {1, false, growthEntities}};
    for (int scenarioId = 1; scenarioId <= 8; ++scenarioId) {
        const Kind& kind = kinds[scenarioId - 1];
        auto* scenario = new ScnRep;
        scenario->id = scenarioId;
        for (int e = 0; e < kind.entities; ++e) {
            auto* entity = new EntRep;
            entity->id = e + 1;
            std::snprintf(entity->name, sizeof entity->name, "E%d", e);
            if (kind.hand)
                std::snprintf(entity->className, sizeof entity->className, "Hand");
            entity->speed = 10;
            if (kind.logic) {
                entity->logics = {kind.logic};
                BehaviourDef behaviour;
                behaviour.id = 50000 + e;
                behaviour.name = "Bench1";
                behaviour.definition = kind.logic;
                entity->behaviours = {behaviour};
            }
            if (scenarioId == 7) {
                ModelDef radar;
                radar.id = 60000 + e;
                radar.name = "Radar1";
                radar.item = "Radar";
                radar.definition = 1;
                radar.type = TT_Component;
                radar.model = 1;
                radar.rate.baseHz = 1000;  // faster than the clock: every cycle
                entity->models = {radar};
                entity->plan = {{"P1", WCoord(1.0e6, 0, 0), -1, {}}, {"P2", WCoord(-1.0e6, 0, 0), -1, {}}};
                entity->planLoops = 1;
            }
            scenario->members.push_back(entity);
        }
        db.scenarios.push_back(scenario);
    }
}

// The monitor of the hand-written logics, writing into a block of its own that nothing reads
// while timed, as the engine's ring in the update segment.
class HandTrace {
public:
    explicit HandTrace(bool tracing) : block_(upd::kSize)
    {
        if (tracing)
            monitor_.attach(LinkBytes{block_.data(), block_.size()});
        handMonitor = &monitor_;
    }
    ~HandTrace() { handMonitor = nullptr; }
    HandTrace(const HandTrace&) = delete;
    HandTrace& operator=(const HandTrace&) = delete;
    unsigned char* block() { return block_.data(); }

private:
    std::vector<unsigned char> block_;
    Monitor monitor_;
};

// The monitor records of an update block, read as the workstation reads them.
class RecordReader {
public:
    explicit RecordReader(unsigned char* block) : ring_(kMonitorHead, mon::kSize, nullptr, nullptr)
    {
        const LinkBytes bytes{block, upd::kSize};
        ring_.attach(bytes.part(upd::kMonitor, kMonitorHead.size),
                     bytes.part(upd::kMonitor + kMonitorHead.size, kFixedRingRecords * mon::kSize), kFixedRingRecords);
    }
    void readInto(std::vector<unsigned char>& records)
    {
        unsigned char record[mon::kSize];
        while (ring_.pop(record))
            records.insert(records.end(), record, record + mon::kSize);
    }

private:
    RtRing ring_;
};

// What a run of the check scenario makes: every record, cycle after cycle, and the user calls.
struct Made {
    std::vector<unsigned char> records;
    long calls = 0;
    bool operator==(const Made& other) const { return records == other.records && calls == other.calls; }
};

Made madeBy(Qx_RTC& engine, const char* scenario, unsigned char* block)
{
    RecordReader reader(block);
    Made made;
    auto read = [&] {
        if (handMonitor)
            handMonitor->flush();
        reader.readInto(made.records);
    };
    userCalls = 0;
    engine.selectScenario(scenario);
    engine.start();
    read();
    for (int i = 0; i < kCheckCycles; ++i) {
        engine.tic();
        read();
    }
    made.calls = userCalls;
    engine.stop();
    return made;
}

// The time of kCycles cycles of the scenario, started and stopped outside the time.
double runOf(Qx_RTC& engine, const char* scenario)
{
    engine.selectScenario(scenario);
    engine.start();
    const double time = cycles(engine);
    engine.stop();
    return time;
}

// The subject against the baseline and, when named, against the hand-written logic, each
// side's runs in turn, the order reversed every iteration. Before the times, the hand-written
// logic is checked to make the engine's records and user calls.
void compareScenarios(benchmark::State& state, const char* subject, const char* baseline, bool tracing,
                      const char* hand = nullptr)
{
    Segments segments;
    Qx_RTC engine;
    qx_rtc = &engine;
    design(*engine.getDatabase(), tracing);
    HandTrace trace(tracing);
    if (hand && !(madeBy(engine, "SC", segments.upd) == madeBy(engine, "HC", trace.block()))) {
        qx_rtc = nullptr;
        state.SkipWithError("the hand-written logic makes other records or user calls than the engine");
        return;
    }
    std::vector<const char*> sides = {subject, baseline};
    if (hand)
        sides.push_back(hand);
    std::vector<double> times(sides.size(), 0);
    bool forward = true;
    for (auto _ : state) {
        for (size_t i = 0; i < sides.size(); ++i) {
            const size_t side = forward ? i : sides.size() - 1 - i;
            times[side] += runOf(engine, sides[side]);
        }
        forward = !forward;
    }
    qx_rtc = nullptr;
    const double runs = static_cast<double>(state.iterations());
    auto over = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["subject_s"] = times[0] / runs;
    state.counters["baseline_s"] = times[1] / runs;
    state.counters["ratio"] = over(times[0], times[1]);
    if (!hand)
        return;
    state.counters["hand_s"] = times[2] / runs;
    state.counters["against_hand"] = over(times[0], times[2]);
    state.counters["against_hand_target"] = 1.5;
    state.counters["hand_against_bare"] = over(times[2], times[1]);
}

// Entities running the 10-node logic against the same entities without logics, and against
// the same logic written by hand.
void BM_LogicsAgainstBareEntities(benchmark::State& state)
{
    compareScenarios(state, "S", "B", state.range(0) != 0, "H");
}

// Entities each holding a component and following a plan against the same entities without
// them: the cost of a component and a plan point per entity and cycle.
void BM_ModelsAndPlansAgainstBareEntities(benchmark::State& state)
{
    compareScenarios(state, "M", "B", false);
    const double perEntityCycle = 1e9 / (static_cast<double>(kEntities) * kCycles);
    state.counters["extra_ns_per_entity_cycle"] = (state.counters["subject_s"] - state.counters["baseline_s"]) * perEntityCycle;
}

// The logic with 100 more nodes that never run against the 10-node logic, traced.
void BM_IdleNodesAgainstTenNodes(benchmark::State& state)
{
    compareScenarios(state, "I", "S", true);
}

// The median time of kCycles cycles of the scenario, started and stopped outside the time: the
// threads of other programs taking the core now and then do not move it.
double medianCycle(Qx_RTC& engine, const char* scenario)
{
    engine.selectScenario(scenario);
    engine.start();
    std::vector<double> times;
    for (int i = 0; i < kCycles; ++i)
        times.push_back(timed([&] { engine.tic(); }));
    engine.stop();
    std::nth_element(times.begin(), times.begin() + kCycles / 2, times.end());
    return times[kCycles / 2];
}

// The cycle of 1,000, 10,000 and 100,000 entities each running the 10-node logic, untraced: the
// median cycle's time per entity at each size ("ns_per_entity_<size>"), and that at 100,000 over that
// at 1,000 ("per_entity_100k/1k", target 1.2).
void BM_CycleGrowth(benchmark::State& state)
{
    const int savedPool = poolSize;
    poolSize = kGrowthSizes[std::size(kGrowthSizes) - 1];
    {
        Segments segments;
        Qx_RTC engine;
        qx_rtc = &engine;
        std::vector<double> perEntity(std::size(kGrowthSizes), 0);
        for (auto _ : state) {
            for (size_t i = 0; i < std::size(kGrowthSizes); ++i) {
                growthEntities = kGrowthSizes[i];
                design(*engine.getDatabase(), false);
                perEntity[i] += medianCycle(engine, "G") / growthEntities;
            }
        }
        qx_rtc = nullptr;
        const double runs = static_cast<double>(state.iterations());
        for (size_t i = 0; i < std::size(kGrowthSizes); ++i)
            state.counters["ns_per_entity_" + std::to_string(kGrowthSizes[i])] = perEntity[i] / runs * 1e9;
        state.counters["per_entity_100k/1k"] = perEntity.back() / perEntity.front();
        state.counters["per_entity_100k/1k_target"] = 1.2;
    }
    growthEntities = 0;
    poolSize = savedPool;
}

// A folder of the bench's own, removed at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name)
        : path_((std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))).string())
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The cycles at 30 Hz, each started a thirtieth of a second after the one before as a run's
// are: the time they took.
double pacedCycles(Qx_RTC& engine, int count)
{
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
    double taken = 0;
    auto next = Clock::now();
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_until(next);
        next += period;
        const auto start = Clock::now();
        engine.tic();
        taken += seconds(start);
    }
    return taken;
}

// The cycles of 10,000 moving entities at 30 Hz with the run recorded at 30 Hz, against the same
// cycles of a run not recorded, one run after the other.
void BM_RecordingAgainstNotRecording(benchmark::State& state)
{
    Segments segments;
    ScratchFolder log("brx_record_bench_");
    Qx_RTC engine;
    engine.setClockFreq(30);
    engine.setIntegrationTime(1.0 / 30);
    Database& db = *engine.getDatabase();
    auto* scenario = new ScnRep;
    scenario->id = 1;
    for (int e = 0; e < kEntities; ++e) {
        auto* entity = new EntRep;
        entity->id = e + 1;
        entity->speed = 10;
        scenario->members.push_back(entity);
    }
    db.scenarios.push_back(scenario);
    db.logger.folder = log.path();
    db.logger.period = 1;
    engine.selectScenario("S");
    const LinkBytes block{reinterpret_cast<unsigned char*>(engine.rtc_shm), rtc::kSize};
    double plain = 0, recorded = 0;
    for (auto _ : state) {
        for (const int mode : {0, rtc::kRecordRun}) {
            block.setInt32(rtc::kLoggerMode, mode);
            engine.start();
            (mode ? recorded : plain) += pacedCycles(engine, kPacedCycles);
            engine.stop();
        }
        for (const auto& file : std::filesystem::directory_iterator(log.path()))
            std::filesystem::remove(file.path());
    }
    state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
    state.counters["recorded_s"] = recorded / static_cast<double>(state.iterations());
    state.counters["ratio"] = plain > 0 ? recorded / plain : 0;
}

// A replay's seek to the middle of a 10-minute run of 1,000 entities recorded at 3 Hz, the
// records shown in the pool, against reading that frame's bytes from the file into the pool.
void BM_ReplaySeekAgainstRead(benchmark::State& state)
{
    constexpr int kRunEntities = 1000;
    constexpr float kMinutes = 10;
    ScratchFolder log("brx_replay_bench_");
    record_set::RunHead head;
    head.scenario = "S";
    head.stamp = 1;
    head.period = 10;
    head.recordSize = static_cast<int32_t>(ent::kSize);
    std::vector<unsigned char> records(static_cast<size_t>(kRunEntities) * ent::kSize, 1);
    {
        record_set::RunWriter writer;
        std::string why;
        if (!writer.open(log.path(), "Bench", head, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        for (int frame = 0; frame <= static_cast<int>(kMinutes * 60 * 3); ++frame)
            writer.frame(static_cast<float>(frame) / 3, records.data(), kRunEntities);
        writer.close(kMinutes * 60);
    }
    std::vector<unsigned char> poolBytes(records.size()), updateBytes(upd::kSize);
    const LinkBytes update{updateBytes.data(), updateBytes.size()};
    update.setInt32(upd::kPoolSize, kRunEntities);
    RtEntities pool;
    pool.map({poolBytes.data(), poolBytes.size()}, update);
    brx_engine::LogSettings settings;
    settings.folder = log.path();
    const std::string entities = log.path() + "/Bench_1.ent";
    double started = 0, seek = 0, read = 0;
    for (auto _ : state) {
        brx_engine::Replayer replayer;
        std::string why;
        auto start = Clock::now();
        if (!replayer.start(settings, "Bench", head.stamp, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        started += seconds(start);
        start = Clock::now();
        replayer.show(kMinutes * 30, pool);
        seek += seconds(start);
        // The same frame's bytes read straight from where the file holds them.
        start = Clock::now();
        FILE* file = std::fopen(entities.c_str(), "rb");
        const long frameSize = 8 + static_cast<long>(records.size());
        std::fseek(file, 8 + frameSize * static_cast<long>(kMinutes * 60 * 3 / 2) + 8, SEEK_SET);
        if (std::fread(poolBytes.data(), 1, poolBytes.size(), file) != poolBytes.size())
            state.SkipWithError("short read");
        std::fclose(file);
        read += seconds(start);
        benchmark::ClobberMemory();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["start_s"] = started / runs;
    state.counters["seek_s"] = seek / runs;
    state.counters["read_s"] = read / runs;
    state.counters["ratio"] = read > 0 ? seek / read : 0;
}

} // namespace

BENCHMARK(BM_EngineCycleAgainstMemcpy)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicsAgainstBareEntities)->ArgName("tracing")->Arg(1)->Arg(0)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleNodesAgainstTenNodes)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordingAgainstNotRecording)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaySeekAgainstRead)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelsAndPlansAgainstBareEntities)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CycleGrowth)->Iterations(2)->Unit(benchmark::kMillisecond);

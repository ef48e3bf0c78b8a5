// The engine's cycle with 10,000 entities writing the entity pool, against copying 10,000
// records of 102 bytes from an array into the slots with memcpy; then the same entities each
// running a 10-node logic (tasks, states, action, choice, delay, splitter, synchro, watcher;
// condition and time transitions), traced with no reader or untraced, against the entities
// without logics; and that logic with 100 more nodes that never run against it. Both sides run
// in each iteration; the "ratio" counter is the first side's time over the second's.
#include "qx_rtc.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/SharedMem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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
constexpr int kCycles = 100;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// S: the entities run the logic; B: bare entities; I: the logic with idle nodes.
ScenarioTbl scenarios[] = {{1, 1, (char*)"S"}, {1, 2, (char*)"B"}, {1, 3, (char*)"I"}, {0, 0, nullptr}};

// The bench's logic, as the generator would write it: an item class per kind and its tables.
class Task : public Qx_Task {
public:
    using Qx_Task::Qx_Task;
    void init(int phase, MData*) override
    {
        if (phase == RESET)
            n = 0;
    }
    int tic() override { return ++n >= 2 ? DONE : AGAIN; }
    int n = 0;
};
class Action : public Qx_Action {
public:
    using Qx_Action::Qx_Action;
    int tic() override { return DONE; }
};
class Choice : public Qx_Choice {
public:
    using Qx_Choice::Qx_Choice;
    int cond() override { return (flip = !flip) ? YES : NO; }
    bool flip = false;
};
class Link : public Qx_Link {
public:
    using Qx_Link::Qx_Link;
    int cond() override { return true; }
};
class Watcher : public Qx_Watcher {
public:
    using Qx_Watcher::Qx_Watcher;
    int cond() override
    {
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
        if (phase == RESET)
            arrived[0] = arrived[1] = 0;
    }
    int tic() override
    {
        arrived[iotbl.id == kFromTask ? 0 : 1] = 1;
        return DONE;
    }
    int cond() override { return arrived[0] && arrived[1]; }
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
    Qx_State* createState(int id) override { return new Qx_State(id); }
    Qx_Action* createAction(int id) override { return new Action(id); }
    Qx_Link* createLink(int id) override { return new Link(id); }
    Qx_Choice* createChoice(int id) override { return new Choice(id); }
    Qx_Splitter* createSplitter(int id) override { return new Qx_Splitter(id); }
    Qx_Delay* createDelay(int id) override { return new Qx_Delay(id); }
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

} // namespace

// What a generated simulation defines, as far as the cycle calls it: no runtime copy, so the
// bench's design entities and diagrams are set below.
Qx_RTC* qx_rtc = nullptr;
char* curr_db = (char*)"Bench";
char* getRuntimePath() { return (char*)"/nonexistent"; }
void globalInit(int, MData*) {}
void setUserData(int) {}
Qx_Logic* createLogic(int id) { return new BenchLogic(id, id == 3); }
Qx_Knowledge* createKnowledge(int) { return nullptr; }
int rtEntPoolSize() { return kEntities; }
int sgEvtPoolSize(char*) { return 8; }
ScenarioTbl* getScenarioTbl() { return scenarios; }
Qx_Scenario* createScenario(int id) { return new Qx_Scenario(id); }
class Player;
class Entity;
class Scenario : public Qx_Scenario {
public:
    Player* createPlayer(int);
    Entity* createEntity(char*, int, int);
};
Player* Scenario::createPlayer(int) { return nullptr; }
Entity* Scenario::createEntity(char*, int type, int id) { return reinterpret_cast<Entity*>(new Qx_Entity(type, id)); }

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
        unsigned char* upd = segments.create(upd::kSize, kShmCreate, updKey());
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
};

double cycles(Qx_RTC& engine)
{
    auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i)
        engine.tic();
    return seconds(start);
}

// The entities' records, one after the other, copied into the pool's slots.
double copies(std::vector<unsigned char>& pool, const std::vector<unsigned char>& records)
{
    auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i) {
        for (int e = 0; e < kEntities; ++e) {
            const size_t at = static_cast<size_t>(e) * EntRecord::kSize;
            std::memcpy(pool.data() + at, records.data() + at, EntRecord::kSize);
        }
        benchmark::ClobberMemory();
    }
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
    double cycle = 0, copy = 0;
    for (auto _ : state) {
        cycle += cycles(engine);
        copy += copies(pool, records);
    }
    state.counters["cycle_s"] = cycle / static_cast<double>(state.iterations());
    state.counters["memcpy_s"] = copy / static_cast<double>(state.iterations());
    state.counters["ratio"] = copy > 0 ? cycle / copy : 0;
}

// The design: scenario 1 whose entities run logic 1, 2 whose entities run none, 3 whose
// entities run logic 3 (with the idle nodes); tracing as asked.
void design(Database& db, bool tracing)
{
    db.clear();
    db.logics = {benchDiagram(1, false), benchDiagram(3, true)};
    db.options.tracing = tracing;
    db.options.watchers = 1;
    for (int scenarioId : {1, 2, 3}) {
        auto* scenario = new ScnRep;
        scenario->id = scenarioId;
        for (int e = 0; e < kEntities; ++e) {
            auto* entity = new EntRep;
            entity->id = e + 1;
            std::snprintf(entity->name, sizeof entity->name, "E%d", e);
            entity->speed = 10;
            if (scenarioId != 2) {
                entity->logics = {scenarioId};
                BehaviourDef behaviour;
                behaviour.id = 50000 + e;
                behaviour.name = "Bench1";
                behaviour.definition = scenarioId;
                entity->behaviours = {behaviour};
            }
            scenario->members.push_back(entity);
        }
        db.scenarios.push_back(scenario);
    }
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

void compareScenarios(benchmark::State& state, const char* subject, const char* baseline, bool tracing)
{
    Segments segments;
    Qx_RTC engine;
    qx_rtc = &engine;
    design(*engine.getDatabase(), tracing);
    double first = 0, second = 0;
    bool subjectFirst = true;
    for (auto _ : state) {
        if (subjectFirst)
            first += runOf(engine, subject);
        second += runOf(engine, baseline);
        if (!subjectFirst)
            first += runOf(engine, subject);
        subjectFirst = !subjectFirst;
    }
    qx_rtc = nullptr;
    const double runs = static_cast<double>(state.iterations());
    state.counters["subject_s"] = first / runs;
    state.counters["baseline_s"] = second / runs;
    state.counters["ratio"] = second > 0 ? first / second : 0;
}

// Entities running the 10-node logic against the same entities without logics.
void BM_LogicsAgainstBareEntities(benchmark::State& state)
{
    compareScenarios(state, "S", "B", state.range(0) != 0);
}

// The logic with 100 more nodes that never run against the 10-node logic, traced.
void BM_IdleNodesAgainstTenNodes(benchmark::State& state)
{
    compareScenarios(state, "I", "S", true);
}

} // namespace

BENCHMARK(BM_EngineCycleAgainstMemcpy)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicsAgainstBareEntities)->ArgName("tracing")->Arg(1)->Arg(0)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleNodesAgainstTenNodes)->Iterations(4)->Unit(benchmark::kMillisecond);

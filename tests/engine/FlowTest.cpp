// The engine runs the behaviour diagrams: databases built here, generated, built with g++
// against the staged installation folder and launched; the records of the monitor ring, the
// entity pool and the simulation's log show what ran.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "EngineTestSupport.h"
#include "FlowDesign.h"
#include "GenTestSupport.h"
#include "database/ClassDef.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "launch/RtEnds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/WatchRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/CompRep.h"
#include "launch/EntCommandBlock.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "tests/core/CaseName.h"
#include "tests/database/DiagramKinds.h"

namespace {

using namespace engine_test;
using ::count;

// A monitor record as the tests compare it: node type, node name, code.
using Step = std::tuple<int, std::string, int>;

constexpr int kWatcherType = 73;

size_t count(const std::vector<Step>& steps, const Step& step)
{
    return static_cast<size_t>(std::count(steps.begin(), steps.end(), step));
}

// A simulation generated from the test's database, built, launched and started on scenario S
// with the workstation's side of the link; the records it writes are collected.
class FlowRun {
public:
    explicit FlowRun(const char* name) : dir_(tempDir(name)) {}
    ~FlowRun()
    {
        if (sim_ && ws_.state() == rtc::kRunning)
            ws_.request(rtc::kQuitRequest);
        sim_.reset();
        fs::remove_all(dir_);
    }

    GenFolders& folders() { return folders_; }
    // Generates, saves the runtime copy, builds and starts; false with the reason logged.
    bool start()
    {
        setField(folders_.db.options.simName, "flow");
        if (folders_.generate("flow") != 1) {
            ADD_FAILURE() << "generation failed";
            return false;
        }
        if (folders_.db.saveRT(dir_.c_str(), "flow") != 1) {
            ADD_FAILURE() << "runtime copy not saved";
            return false;
        }
        program_ = build();
        return !program_.empty() && launch();
    }
    // The simulation again on the runtime copy of the database as it is now; the records start
    // over.
    bool relaunch()
    {
        if (quit() != 0 || folders_.db.saveRT(dir_.c_str(), "flow") != 1) {
            ADD_FAILURE() << "no second run\n" << log();
            return false;
        }
        fs::remove(dir_ / "sim_out.txt");
        records_.clear();
        return launch();
    }
    // The simulation again over a runtime copy of these bytes; its exit status.
    int launchOver(const std::string& copy)
    {
        if (sim_->running() && quit() != 0)
            return -1;
        fs::remove(dir_ / "sim_out.txt");
        std::ofstream(dir_ / "flow.rt", std::ios::binary | std::ios::trunc) << copy;
        sim_ = std::make_unique<Process>(std::vector<std::string>{program_}, environment(),
                                         (dir_ / "output.txt").string());
        return sim_->wait();
    }
    bool launch()
    {
        ws_.upd.setInt32(upd::kMovingEntities, 1);
        ws_.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
        monitor_.attach(ws_.upd);
        sim_ = std::make_unique<Process>(std::vector<std::string>{program_}, environment(),
                                         (dir_ / "output.txt").string());
        if (!ws_.reaches(rtc::kStopped)) {
            ADD_FAILURE() << "not loaded\n" << log();
            return false;
        }
        ws_.request(rtc::kStartRequest);
        if (!ws_.reaches(rtc::kRunning)) {
            ADD_FAILURE() << "not running\n" << log();
            return false;
        }
        return true;
    }
    // The records taken so far, with those waiting in the ring. A node's record comes before
    // its code runs: once there are new ones, the cycle that wrote them is let end, so that the
    // log holds what that cycle wrote.
    const std::vector<RuntimeMsg>& records()
    {
        const float at = ws_.simTime();
        const size_t had = records_.size();
        while (const RuntimeMsg* record = monitor_.pop())
            records_.push_back(*record);
        if (records_.size() > had)
            waitFor([&] { return ws_.simTime() != at || ws_.state() != rtc::kRunning; }, 2);
        return records_;
    }
    std::vector<Step> steps()
    {
        std::vector<Step> steps;
        for (const RuntimeMsg& record : records())
            steps.emplace_back(record.type, record.name, record.code);
        return steps;
    }
    bool recorded(const Step& step)
    {
        return waitFor([&] {
            for (const Step& held : steps())
                if (held == step)
                    return true;
            return false;
        });
    }
    // The gui event as the hook window sends it: its text names the entity.
    void push(const char* name, const char* entity) { push(name, entity, {}); }
    // A behaviour command with its block: the entity's name at 8, the behaviour's at 88.
    void command(const char* name, const char* entity, const char* behaviour)
    {
        std::vector<unsigned char> block(evt::kDataSize);
        std::snprintf(reinterpret_cast<char*>(block.data() + 8), 80, "%s", entity);
        std::snprintf(reinterpret_cast<char*>(block.data() + 88), 80, "%s", behaviour);
        push(name, "", block);
    }
    void push(const char* name, const char* text, std::vector<unsigned char> data)
    {
        RtEvents events;
        const int capacity = ws_.upd.int32(upd::kGuiEvents + kEventHead.capacity);
        unsigned char* pool = ws_.segments.get(eventPoolKey("gui"), 0);
        events.ring().attach(ws_.upd.part(upd::kGuiEvents, kEventHead.size),
                             {pool, pool ? ws_.segments.dataLength(pool) : 0}, capacity);
        data.resize(evt::kDataSize);
        events.push(name, text, data.data(), 0, 0);
        events.flush();
        ws_.segments.release(pool);
    }
    EntRecord entity(int slot)
    {
        EntRecord record;
        unsigned char* pool = ws_.segments.get(entityKey(), 0);
        if (pool)
            std::memcpy(record.bytes, pool + slot * EntRecord::kSize, EntRecord::kSize);
        ws_.segments.release(pool);
        return record;
    }
    std::string log() const
    {
        return readFile(dir_ / "sim_out.txt") + readFile(dir_ / "output.txt") + readFile(dir_ / "build.log");
    }
    bool logged(const std::string& text)
    {
        return waitFor([&] { return log().find(text) != std::string::npos; });
    }
    Workstation& workstation() { return ws_; }
    // Stops the scenario and quits; the exit status.
    int quit()
    {
        ws_.request(rtc::kStopRequest);
        ws_.reaches(rtc::kStopped);
        ws_.request(rtc::kQuitRequest);
        return sim_->wait();
    }

private:
    std::map<std::string, std::string> environment() const
    {
        return {{"BRINDLEX_DIR", dir_.string()}, {"BRINDLEX_RT_DIR", dir_.string()}};
    }
    std::string build()
    {
        std::string program = buildSimulation(folders_.gen(), dir_, "flow");
        if (program.empty())
            ADD_FAILURE() << readFile(dir_ / "build.log");
        return program;
    }

    fs::path dir_;
    GenFolders folders_;
    IdCounter ids_{500};
    Workstation ws_;
    RtMonitor monitor_;
    std::unique_ptr<Process> sim_;
    std::string program_;
    std::vector<RuntimeMsg> records_;
};

// Rules 1 to 4, 8 and 11: the patrol logic.
TEST(FlowTest, TasksStateAndTransitionsOnEventAndTimeRunAndAreRecorded)
{
    FlowRun run("patrol");
    GenFolders& folders = run.folders();
    LogkRep* logic = patrolLogic(folders);
    addRunner(folders, 21, "E", logic, "Patrol1");
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.logged("A tic 3\n")) << run.log();
    ASSERT_TRUE(waitFor([&] { return run.entity(0).speed() == 12.0f; }));
    const float before = run.workstation().simTime();
    const double x = run.entity(0).x();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > before + 0.5f; }));
    const float after = run.workstation().simTime();
    EXPECT_NEAR(run.entity(0).x() - x, 12.0 * (after - before), 0.5);
    EXPECT_EQ(run.log().find("A tic 4"), std::string::npos) << "arrow Nothing: no more code";
    EXPECT_EQ(run.steps().size(), 4u) << "no Go yet";

    run.push("Go", "E");
    ASSERT_TRUE(run.recorded({5, "B", 0})) << run.log();
    const std::vector<Step> expected = {
        {15, "Patrol1", 0}, {2, "A", 0},     {2, "A", -1},  {5, "A", 0},     {5, "A", -1},    {8, "Lnk1", 0},
        {8, "Lnk1", -1},    {70, "S", 0},    {70, "S", -1}, {8, "Lnk2", 0},  {8, "Lnk2", -1}, {5, "B", 0},
    };
    EXPECT_EQ(run.steps(), expected);
    for (const RuntimeMsg& record : run.records()) {
        EXPECT_STREQ(record.entity, "E");
        EXPECT_STREQ(record.behaviour, "Patrol1");
        EXPECT_EQ(record.kind, RuntimeMsg::kLogic);
        EXPECT_EQ(record.update, 0);
    }
    const std::string log = run.log();
    double onDo = 0, reached = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + log.find("S onDo at "), "S onDo at %lf", &onDo), 1) << log;
    ASSERT_EQ(std::sscanf(log.c_str() + log.rfind("B at "), "B at %lf", &reached), 1) << log;
    EXPECT_NEAR(reached - onDo, 2.0, 1.5 / 30) << log;
    for (const char* line : {"S onDo at ", "S onExit\n"})
        EXPECT_EQ(log.find(line), log.rfind(line)) << line << log;
    EXPECT_EQ(run.quit(), 0);
}

// The records of the entity.
std::vector<Step> stepsOf(FlowRun& run, const char* entity)
{
    std::vector<Step> steps;
    for (const RuntimeMsg& record : run.records())
        if (std::strcmp(record.entity, entity) == 0)
            steps.emplace_back(record.type, record.name, record.code);
    return steps;
}

// The time the simulation logged after the text, or -1.
double loggedTime(const std::string& log, const std::string& text)
{
    const size_t at = log.find(text);
    double time = -1;
    if (at == std::string::npos || std::sscanf(log.c_str() + at + text.size(), "%lf", &time) != 1)
        return -1;
    return time;
}

// Ear: task Listen logs each event "Arrived" that its transition's accept() is asked, and
// refuses it.
LogkRep* earLogic(GenFolders& folders, const std::string& entity)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep(("Ear" + entity).c_str()));
    TaskRep* listen = addTask(logic, "Listen", "", "", "return AGAIN;\n");
    startsAtOnce(listen);
    LinkRep* link = addLink(logic, listen, listen, "Heard");
    link->reactionKind = TriggerRep::kOnEvent;
    link->setReactNames("Arrived");
    link->setValidation(("fprintf(fout, \"" + entity + " arrived\\n\");\nreturn false;\n").c_str());
    logic->newId();
    return logic;
}

// Rule 6, with Y throwing "Arrived" at each arrival to the entity's other logic.
TEST(FlowTest, ASynchroJoinsTheBranchesOfASplitter)
{
    FlowRun run("join");
    GenFolders& folders = run.folders();
    const std::pair<const char*, int> cases[] = {{"E0", 0}, {"E1", 1}};
    int id = 21;
    for (auto [entity, delay] : cases) {
        LogkRep* join = joinLogic(folders, (std::string("Join") + entity).c_str(), delay);
        ReactRep& arrival = static_cast<SyncRep*>(join->synchros.items[0])->arrival;
        arrival.setName("Arrived");
        arrival.type = ReactRep::kEventReaction;
        attachLogic(addRunner(folders, id++, entity, join, "Join"), earLogic(folders, entity), "Ear1", 0);
    }
    ASSERT_TRUE(run.start());
    for (auto [entity, delay] : cases) {
        ASSERT_TRUE(waitFor([&] {
            const std::vector<Step> steps = stepsOf(run, entity);
            return std::find(steps.begin(), steps.end(), Step{5, "Z", 0}) != steps.end();
        })) << entity << run.log();
        std::vector<int> synchro;
        for (const Step& step : stepsOf(run, entity))
            if (std::get<1>(step) == "Y")
                synchro.push_back(std::get<2>(step));
        EXPECT_EQ(synchro, (std::vector<int>{0, 2, -1})) << entity;
        const std::string log = run.log();
        const std::string name = entity;
        EXPECT_EQ(log.find(name + " Z "), log.rfind(name + " Z ")) << "Z entered once\n" << log;
        EXPECT_NEAR(loggedTime(log, name + " R "), loggedTime(log, name + " T0 "), 1e-4) << "an Immediate fork\n" << log;
        const double after = loggedTime(log, name + " Z ") - loggedTime(log, name + " L5 ");
        EXPECT_NEAR(after, delay ? 1.0 : 1.0 / 30, 0.5 / 30) << entity << "\n" << log;
        EXPECT_EQ(count(log, name + " arrived\n"), 2u) << log;
    }
    EXPECT_EQ(run.quit(), 0);
}

// The bounds: an Immediate loop stops at 1,000 steps a cycle, a splitter feeding itself at
// 10,000 flows, code that throws ends its flow; each is logged once and the run goes on.
TEST(FlowTest, LoopsForksAndThrowingCodeEndInTheLogNotInAHang)
{
    FlowRun run("bounds");
    GenFolders& folders = run.folders();
    auto* spin = folders.db.logics.addLogic(new LogkRep("Spin"));
    TaskRep* again = addTask(spin, "Again", "", "", "return DONE;\n");
    startsAtOnce(again);
    again->exitLink->setTarget(again, 1);
    again->exitLink->immediate = 1;
    spin->newId();
    auto* fork = folders.db.logics.addLogic(new LogkRep("Fork"));
    auto* splitter = static_cast<SplitRep*>(fork->newItem(SplitRep::kType, 100, 100, "Twice"));
    startsAtOnce(splitter);
    splitter->right->setTarget(splitter, 1);
    splitter->left->setTarget(splitter, 1);
    fork->newId();
    auto* thrower = folders.db.logics.addLogic(new LogkRep("Thrower"));
    thrower->setCode0("#include <stdexcept>\n");
    TaskRep* boom = addTask(thrower, "Boom", "", "", "throw std::runtime_error(\"boom\");\n");
    startsAtOnce(boom);
    TaskRep* never = addTask(thrower, "Never", "", "if (_phase == RESET) fprintf(fout, \"Never entered\\n\");\n",
                             "return AGAIN;\n");
    boom->exitLink->setTarget(never, 1);
    thrower->newId();
    addRunner(folders, 21, "E1", spin, "Spin1");
    addRunner(folders, 22, "E2", fork, "Fork1");
    addRunner(folders, 23, "E3", thrower, "Thrower1");
    ASSERT_TRUE(run.start());

    const char* const lines[] = {
        "E1: logic Spin1, node Again: more than 1000 immediate steps in a cycle\n",
        "E2: logic Fork1, node Twice: more than 10000 flows\n",
        "E3: logic Thrower1, node Boom: boom\n",
    };
    for (const char* line : lines)
        EXPECT_TRUE(run.logged(line)) << line << run.log();
    const float now = run.workstation().simTime();
    EXPECT_TRUE(waitFor([&] { return run.workstation().simTime() > now + 1.0f; })) << "the cycle goes on";
    const std::string log = run.log();
    for (const char* line : lines)
        EXPECT_EQ(log.find(line), log.rfind(line)) << line << log;
    EXPECT_EQ(log.find("Never entered"), std::string::npos) << "the thrown flow ended";
    EXPECT_EQ(run.quit(), 0);
}

// A thousand traced entities whose records no one reads: the ring and its list fill, the rest
// is dropped and counted at stop, and the cycle keeps its pace.
TEST(FlowTest, RecordsNoOneReadsAreDroppedAndCounted)
{
    FlowRun run("unread");
    GenFolders& folders = run.folders();
    auto* ping = folders.db.logics.addLogic(new LogkRep("Ping"));
    TaskRep* there = addTask(ping, "There", "", "", "return DONE;\n");
    TaskRep* back = addTask(ping, "Back", "", "", "return DONE;\n");
    startsAtOnce(there);
    there->exitLink->setTarget(back, 1);
    back->exitLink->setTarget(there, 1);
    ping->newId();
    for (int i = 0; i < 1000; ++i)
        addRunner(folders, 100 + i, ("P" + std::to_string(i)).c_str(), ping, "Ping1");
    ASSERT_TRUE(run.start());
    const auto started = Clock::now();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 2.0f; }, 30));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 10.0);
    EXPECT_EQ(run.quit(), 0);
    const std::string log = run.log();
    const size_t at = log.find(" monitor records dropped\n");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_GT(std::atol(log.c_str() + log.rfind('\n', at) + 1), 10000);
}

// Rule 7: W at 5 Hz shows "v=1" to "v=9", then leaves once; without Enable Watchers it records
// nothing, without Enable Tracing nothing records at all.
TEST(FlowTest, AWatcherRecordsItsTextWhileOnAndLeavesOnce)
{
    FlowRun run("watcher");
    GenFolders& folders = run.folders();
    folders.db.options.watchers = 1;
    auto* logic = folders.db.logics.addLogic(new LogkRep("Watch"));
    startsAtOnce(addTask(logic, "Busy", "", "", "return AGAIN;\n"));
    addCountingWatcher(logic);
    logic->newId();
    addRunner(folders, 21, "E", logic, "Watch1");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.recorded({kWatcherType, "W", -1})) << run.log();
    std::vector<std::string> texts;
    std::vector<int> codes;
    for (const RuntimeMsg& record : run.records())
        if (record.type == kWatcherType) {
            codes.push_back(record.code);
            if (record.code == 1)
                texts.push_back(record.text);
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"v=1", "v=2", "v=3", "v=4", "v=5", "v=6", "v=7", "v=8", "v=9"}));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), -1), 1);
    const float at = run.workstation().simTime();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > at + 0.5f; }));
    const std::vector<RuntimeMsg> records = run.records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const RuntimeMsg& record) { return record.type == kWatcherType; }),
              10);

    folders.db.options.watchers = 0;
    ASSERT_TRUE(run.relaunch());
    ASSERT_TRUE(run.recorded({5, "Busy", 0}));
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 2.5f; }));
    for (const RuntimeMsg& record : run.records())
        EXPECT_NE(record.type, kWatcherType) << record.text;

    folders.db.options.watchers = 1;
    folders.db.options.monitor = 0;
    ASSERT_TRUE(run.relaunch());
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 2.5f; }));
    EXPECT_TRUE(run.records().empty());
    EXPECT_EQ(run.quit(), 0);
}

// Rules 8 and 10: Once1, done, reaches Next1 through its exit link; Idle1 waits for its start,
// freezes, resumes, stops and, ended, reaches After1.
TEST(FlowTest, BehaviourCommandsAndExitLinksStartHoldAndEndBehaviours)
{
    FlowRun run("commands");
    GenFolders& folders = run.folders();
    LogkRep* once = tickingLogic(folders, "Once", "A", "static int n = 0;\nreturn ++n >= 2 ? DONE : AGAIN;\n");
    LogkRep* next = tickingLogic(folders, "Next", "N", "return AGAIN;\n");
    LogkRep* idle = tickingLogic(folders, "Idle", "I", "fprintf(fout, \"I tic\\n\");\nreturn AGAIN;\n");
    LogkRep* after = tickingLogic(folders, "After", "F", "return AGAIN;\n");
    EntRep* entity = addRunner(folders, 21, "E", once, "Once1");
    auto* first = static_cast<BhvRep*>(entity->logics[0]);
    first->exitLink->setTarget(attachLogic(entity, next, "Next1", 1), 1);
    attachLogic(entity, idle, "Idle1", 1)->exitLink->setTarget(attachLogic(entity, after, "After1", 1), 1);
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.recorded({15, "Next1", 0})) << run.log();
    const std::vector<RuntimeMsg> records = run.records();
    auto done = std::find_if(records.begin(), records.end(), [](const RuntimeMsg& record) { return record.type == 1; });
    ASSERT_NE(done, records.end());
    EXPECT_STREQ(done->behaviour, "Once1");
    EXPECT_STREQ(done->secondName, "Once");
    EXPECT_STREQ(done->text, "");
    EXPECT_TRUE(run.recorded({15, "Idle1", 7}));
    EXPECT_EQ(run.log().find("I tic"), std::string::npos);

    auto tics = [&] { return count(run.log(), "I tic\n"); };
    auto settles = [&] {
        const size_t before = tics();
        const float at = run.workstation().simTime();
        waitFor([&] { return run.workstation().simTime() > at + 0.5f; });
        return tics() == before;
    };
    // Blocks whose names fill their fields, or name no entity of the run, start nothing.
    run.push("_StartBhv", "", std::vector<unsigned char>(evt::kDataSize, 'A'));
    run.command("_StartBhv", "Nobody", "Idle1");
    run.command("_StartBhv", "E", "Nothing");
    EXPECT_TRUE(settles());
    EXPECT_EQ(tics(), 0u);
    run.command("_StartBhv", "E", "Idle1");
    ASSERT_TRUE(run.recorded({15, "Idle1", 0}));
    ASSERT_TRUE(waitFor([&] { return tics() > 0; }));
    run.command("_FreezeBhv", "E", "Idle1");
    ASSERT_TRUE(waitFor(settles)) << "frozen";
    run.command("_StartBhv", "E", "Idle1");
    const size_t frozenAt = tics();
    ASSERT_TRUE(waitFor([&] { return tics() > frozenAt; })) << "resumed";
    run.command("_StopBhv", "E", "Idle1");
    ASSERT_TRUE(run.recorded({15, "Idle1", -1}));
    EXPECT_TRUE(settles()) << "stopped";
    EXPECT_EQ(count(run.steps(), {15, "After1", 0}), 0);
    run.command("_LeaveBhv", "E", "Idle1");
    EXPECT_TRUE(run.recorded({15, "After1", 0})) << run.log();
    EXPECT_EQ(run.quit(), 0);
}

// Rule 9: rule 1 "Restart Rule After 00:00:02" fires, is re-armed 2 s later and fires again;
// rule 2 "Exit Knowledge" quits the knowledge.
TEST(FlowTest, KnowledgeRulesFireAreRearmedAfterTheirTimeAndQuit)
{
    FlowRun run("knowledge");
    GenFolders& folders = run.folders();
    addKnower(folders, 21, "E", restartingKnowledge(folders), "Facts1");
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.recorded({28, "Facts1", -1})) << run.log();
    const std::string log = run.log();
    const double first = loggedTime(log, "rule 1 at ");
    const double second = loggedTime(log.substr(log.find("rule 1 at ") + 1), "rule 1 at ");
    EXPECT_NEAR(second - first, 2.0, 1.5 / 30) << log;
    EXPECT_NE(log.find("rule 2\n"), std::string::npos);
    std::vector<Step> rules;
    for (const RuntimeMsg& record : run.records()) {
        EXPECT_EQ(record.kind, RuntimeMsg::kKnowledge);
        if (record.type == 30)
            rules.emplace_back(record.type, record.name, record.code);
    }
    const std::vector<Step> expected = {{30, "1", 0}, {30, "1", -1}, {30, "1", 0}};
    EXPECT_EQ(rules, expected);
    const std::vector<RuntimeMsg> records = run.records();
    EXPECT_STREQ(records.back().text, "Quit");
    EXPECT_STREQ(records.back().secondName, "Facts");
    EXPECT_EQ(run.quit(), 0);
}

// Rule 8: a disabled behaviour is not made: the set-up and the cycle pass it over, whether it is
// a logic or a knowledge, and the entity's other behaviours run.
TEST(FlowTest, DisabledBehavioursAreNotMade)
{
    FlowRun run("disabled");
    GenFolders& folders = run.folders();
    auto ticker = [&](const char* name) {
        auto* logic = folders.db.logics.addLogic(new LogkRep(name));
        logic->setCode3("int laps; //&& DEF[0]\n");
        startsAtOnce(addTask(logic, "T", "", "", "fprintf(fout, \"tic of %s\\n\", logk()->bhv->getName());\nreturn AGAIN;\n"));
        logic->newId();
        return logic;
    };
    auto* knowledge = folders.db.knowledges.add(new KnowRep("Facts"));
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "C");
    addRule(*context, RuleRep::kExitKnowledge, "true", "fprintf(fout, \"rule of Facts\\n\")");
    knowledge->newId();
    EntRep* entity = addMover(folders, 21, "E");
    const std::pair<const char*, BhvRep*> attached[] = {
        {"Off1", entity->addLogic(ticker("Off"), 1, 0, 0)},
        {"On1", entity->addLogic(ticker("On"), 1, 0, 0)},
        {"Facts1", entity->addKnowledge(knowledge, 1, 0, 0)},
    };
    for (const auto& [name, behaviour] : attached) {
        ASSERT_NE(behaviour, nullptr) << name;
        behaviour->rename(name, 0);
        behaviour->disabled = std::strcmp(name, "On1") != 0;
    }
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.logged("tic of On1\n")) << run.log();
    const float at = run.workstation().simTime();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > at + 0.5f; }));
    const std::string log = run.log();
    EXPECT_EQ(log.find("tic of Off1"), std::string::npos) << log;
    EXPECT_EQ(log.find("rule of Facts"), std::string::npos) << log;
    for (const RuntimeMsg& record : run.records())
        EXPECT_STREQ(record.behaviour, "On1");
    EXPECT_EQ(run.quit(), 0) << run.log();
}

// A row of the table: an entity running a logic of its own; where its flow gets ("goal" logged,
// never when negative) and how the logic ends (null: it does not).
struct FlowCase {
    const char* entity;
    std::function<void(LogkRep*, TaskRep* goal)> build;
    double goalAt;
    const char* endText;
    size_t goals = 1;  // at least so many times
    const char* cycleCode = nullptr;  // the entity's own tic
    double within = 0.5 / 30;
    std::function<void(BhvRep*)> behaviour = nullptr;  // what the attached behaviour has
};

TaskRep* goalTask(LogkRep* logic)
{
    return addTask(logic, "Goal", "", ("if (_phase == RESET) {\n" + logTime("goal") + "}\n").c_str(), "return AGAIN;\n");
}

// A task starting at once whose tic is the code, at the tasks' default 15 Hz (from the cycle
// after it starts, every second cycle); its exit arrow leads to the target.
TaskRep* firstTask(LogkRep* logic, const char* tic, BaseObj* target)
{
    TaskRep* task = addTask(logic, "T", "", "", tic);
    startsAtOnce(task);
    if (target)
        task->exitLink->setTarget(target, 1);
    return task;
}

DelayRep* delayTo(LogkRep* logic, BaseObj* goal)
{
    auto* delay = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 100, 100, "D"));
    delay->reset();
    delay->exitLink->setTarget(goal, 1);
    return delay;
}

// The first task, done at once, throws the event (or sets the fact for the seconds) into the
// scope, taken from the target entity when there is one, on its way to the goal.
void throwsOnDone(LogkRep* logic, BaseObj* goal, const char* event, int scope, int type = ReactRep::kEventReaction,
                  int seconds = 0, const char* target = "")
{
    ReactRep& reaction = firstTask(logic, "return DONE;\n", goal)->exitLink->reaction;
    reaction.setName(event);
    reaction.type = type;
    reaction.setEvent(scope, target);
    reaction.value = seconds;
}

// A transition from the node to the goal on the events (or facts) of the names.
LinkRep* hears(LogkRep* logic, BaseObj* from, TaskRep* goal, const char* names, int kind = TriggerRep::kOnEvent)
{
    LinkRep* link = addLink(logic, from, goal, names);
    link->reactionKind = kind;
    link->setReactNames(names);
    return link;
}

// The first task waits for the event (or fact) to go to the goal.
LinkRep* waitsFor(LogkRep* logic, TaskRep* goal, const char* event, int kind = TriggerRep::kOnEvent)
{
    return hears(logic, firstTask(logic, "return AGAIN;\n", nullptr), goal, event, kind);
}

// A group whose member K starts at once and is done by its arrow Done.
GroupRep* groupOfOne(LogkRep* logic, const char* name, const char* tic)
{
    auto* group = static_cast<GroupRep*>(logic->newItem(GroupRep::kType, 100, 100, name));
    logic->openGroup(group);
    TaskRep* member = addTask(logic, "K", "", "", tic);
    startsAtOnce(member);
    logic->openGroup(nullptr);
    return group;
}

// The task waits for its entry point every second, which stays armed while it runs.
void persistentEntry(TaskRep* task, int restart)
{
    PointRep* entry = addPoint(task, kEntryPoint);
    entry->timeKind = TriggerRep::kFixedTime;
    entry->setTime("00:00:01");
    entry->persistent = 1;
    task->restart = restart;
}

// An entity of its own for each row, running its logic as Run1; one with cycle code gets a class.
void addRows(GenFolders& folders, std::span<const FlowCase> cases)
{
    int id = 21;
    for (const FlowCase& row : cases) {
        auto* logic = folders.db.logics.addLogic(new LogkRep((std::string("L") + row.entity).c_str()));
        row.build(logic, goalTask(logic));
        logic->newId();
        EntRep* entity = addRunner(folders, id++, row.entity, logic, "Run1");
        if (row.cycleCode) {
            folders.db.classes.addEntityClass()->rename(row.entity, 0);
            entity->className.set(row.entity);
            entity->code2.set(row.cycleCode, nullptr);
        }
        if (row.behaviour)
            row.behaviour(static_cast<BhvRep*>(entity->logics[0]));
    }
}

// Each row's goal is reached when and as often as it says, and its logic ends as it says.
void expectGoals(FlowRun& run, std::span<const FlowCase> cases)
{
    const std::string log = run.log();
    for (const FlowCase& row : cases) {
        const std::string entity = row.entity;
        const double goal = loggedTime(log, entity + " goal ");
        if (row.goalAt < 0)
            EXPECT_EQ(goal, -1) << entity << "\n" << log;
        else
            EXPECT_NEAR(goal, row.goalAt, row.within) << entity << "\n" << log;
        if (row.goalAt >= 0) {
            EXPECT_GE(count(log, entity + " goal "), row.goals) << entity;
        }
        if (row.goalAt >= 0 && row.goals == 1) {
            EXPECT_EQ(count(log, entity + " goal "), 1u) << entity;
        }
        std::vector<std::string> ends;
        for (const RuntimeMsg& record : run.records())
            if (record.type == 1 && entity == record.entity)
                ends.push_back(record.text);
        EXPECT_EQ(ends, row.endText ? std::vector<std::string>{row.endText} : std::vector<std::string>{}) << entity;
    }
}

// Rules 1 to 5, 7 and 8 in one simulation.
TEST(FlowTest, EveryNodeKindAndTriggerOfTheTable)
{
    const FlowCase cases[] = {
        {"ChoiceYes", [](LogkRep* l, TaskRep* goal) {
             auto* choice = static_cast<ChoiceRep*>(l->newItem(ChoiceRep::kType, 100, 100, "C"));
             choice->setCode2("return YES;\n");
             choice->yes->setTarget(goal, 1);
             firstTask(l, "return DONE;\n", choice);
         }, 1.0 / 30, nullptr},
        {"ChoiceNo", [](LogkRep* l, TaskRep* goal) {
             auto* choice = static_cast<ChoiceRep*>(l->newItem(ChoiceRep::kType, 100, 100, "C"));
             choice->setCode2("return NO;\n");
             choice->no->setTarget(goal, 1);
             firstTask(l, "return DONE;\n", choice);
         }, 1.0 / 30, nullptr},
        {"Delay1s", [](LogkRep* l, TaskRep* goal) {
             DelayRep* delay = delayTo(l, goal);
             delay->timeKind = TriggerRep::kFixedTime;
             delay->setTime("00:00:01");
             firstTask(l, "return DONE;\n", delay);
         }, 1.0, nullptr},
        {"DelayAbsolute", [](LogkRep* l, TaskRep* goal) {
             DelayRep* delay = delayTo(l, goal);
             delay->timeKind = TriggerRep::kFixedTime;
             delay->absoluteTime = 1;
             delay->setTime("00:00:02");
             firstTask(l, "static int n = 0;\nreturn ++n >= 30 ? DONE : AGAIN;\n", delay);
         }, 2.0, nullptr},
        {"Delay30Cycles", [](LogkRep* l, TaskRep* goal) {
             DelayRep* delay = delayTo(l, goal);
             delay->timeKind = TriggerRep::kFixedTime;
             delay->setTime("30");
             firstTask(l, "return DONE;\n", delay);
         }, 1.0, nullptr},
        {"BadTime", [](LogkRep* l, TaskRep* goal) {
             DelayRep* delay = delayTo(l, goal);
             delay->timeKind = TriggerRep::kFixedTime;
             delay->setTime("soon");
             firstTask(l, "return DONE;\n", delay);
         }, 1.0 / 30, nullptr},
        {"FiveHz", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = firstTask(l, "return AGAIN;\n", nullptr);
             LinkRep* link = addLink(l, task, goal, "Every");
             link->conditionKind = TriggerRep::kOnCondition;
             link->setCondition("static int n = 0;\nreturn _from != NULL && _to != NULL && ++n >= 2;\n");
             link->cycleAt = 1;
             link->period = 6;
             link->baseHz = 30;
         }, 6.0 / 30, nullptr},
        {"Restart", [](LogkRep* l, TaskRep* goal) {
             auto* action = static_cast<ActnRep*>(l->newItem(ActnRep::kType, 100, 100, "A"));
             action->setCode2("static int n = 0;\nif (++n < 3) return RESTART;\n");
             action->exitLink->setTarget(goal, 1);
             firstTask(l, "return DONE;\n", action);
         }, 3.0 / 30, nullptr},
        {"ActionDelay", [](LogkRep* l, TaskRep* goal) {
             auto* action = static_cast<ActnRep*>(l->newItem(ActnRep::kType, 100, 100, "A"));
             action->exitLink->setTarget(goal, 1);
             DelayRep* delay = action->getDelay();
             delay->reset();
             delay->timeKind = TriggerRep::kFixedTime;
             delay->setTime("00:00:01");
             firstTask(l, "return DONE;\n", action);
         }, 31.0 / 30, nullptr},
        {"PersistAgain", [](LogkRep*, TaskRep* goal) { persistentEntry(goal, 1); }, 29.0 / 30, nullptr, 3},
        {"PersistOnce", [](LogkRep*, TaskRep* goal) { persistentEntry(goal, 0); }, 29.0 / 30, nullptr, 1},
        // Its entry firing again at 2 s leaves the transition armed at 1 s due at 2.5 s.
        {"PersistTimed", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = addTask(l, "P", "", "", "return AGAIN;\n");
             persistentEntry(task, 0);
             LinkRep* link = addLink(l, task, goal, "Later");
             link->timeKind = TriggerRep::kFixedTime;
             link->setTime("45");
         }, 74.0 / 30, nullptr},
        {"Chrono", [](LogkRep* l, TaskRep* goal) {
             firstTask(l, "return chrono.time(\"activate\") >= 0.5 ? DONE : AGAIN;\n", goal);
         }, 16.0 / 30, nullptr},
        {"Abort", [](LogkRep* l, TaskRep* goal) { firstTask(l, "return ABORT;\n", goal); }, -1, nullptr},
        {"Quit", [](LogkRep* l, TaskRep* goal) { firstTask(l, "return QUIT;\n", goal); }, -1, "Quit"},
        {"ArrowDone", [](LogkRep* l, TaskRep*) { firstTask(l, "return DONE;\n", nullptr); }, -1, ""},
        {"ArrowQuit", [](LogkRep* l, TaskRep*) {
             firstTask(l, "return DONE;\n", nullptr)->exitLink->atEnd = ArrowRep::kQuit;
         }, -1, "Quit"},
        {"ExitQuit", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = firstTask(l, "return AGAIN;\n", goal);
             PointRep* exit = addPoint(task, kExitPoint);
             exit->timeKind = TriggerRep::kFixedTime;
             exit->setTime("00:00:01");
             exit->exitMode = 2;
         }, -1, "Quit"},
        {"Group", [](LogkRep* l, TaskRep* goal) {
             auto* group = static_cast<GroupRep*>(l->newItem(GroupRep::kType, 100, 100, "G"));
             startsAtOnce(group);
             group->exitLink->setTarget(goal, 1);
             l->openGroup(group);
             TaskRep* member = addTask(l, "H", "", "", "return _group != NULL ? DONE : AGAIN;\n");
             startsAtOnce(member);
             l->openGroup(nullptr);
         }, 0.0, nullptr},
        {"Refused", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = firstTask(l, "static int n = 0;\nent()->raiseEvent(\"Tick\", ++n, NULL);\nreturn AGAIN;\n", nullptr);
             LinkRep* link = addLink(l, task, goal, "OnTick");
             link->reactionKind = TriggerRep::kOnEvent;
             link->setReactNames("Tick");
             link->setValidation("return _event->code >= 3 && edata() != NULL && ename() != NULL;\n");
         }, 5.0 / 30, nullptr},
        {"Shouter", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Hear", 7); }, 0.0, nullptr},
        {"Whisperer", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Psst", 6); }, 0.0, nullptr},
        {"Listener", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Hear"); }, 1.0 / 30, nullptr},
        {"Deaf", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Psst"); }, -1, nullptr},
        {"Skip", [](LogkRep* l, TaskRep* goal) { firstTask(l, "return DONE;\n", goal); }, 1.0, nullptr, 1,
         "static int n = 0;\nif (++n <= 30) return SKIP;\n"},
        {"FixedHz", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = firstTask(l, "static int n = 0;\nreturn ++n >= 2 ? DONE : AGAIN;\n", goal);
             task->fixedHz = 1;
             task->period = 1;
             task->baseHz = 2;
         }, 1.0, nullptr, 1, nullptr, 0.1},
        {"ExitDone", [](LogkRep* l, TaskRep* goal) {
             TaskRep* task = firstTask(l, "return AGAIN;\n", goal);
             PointRep* exit = addPoint(task, kExitPoint);
             exit->conditionKind = TriggerRep::kOnCondition;
             exit->setCondition("return _owner != NULL;\n");
             exit->exitMode = 1;
         }, -1, ""},
        {"ExitSuspend", [](LogkRep*, TaskRep* goal) {
             PointRep* entry = addPoint(goal, kEntryPoint);
             entry->timeKind = TriggerRep::kFixedTime;
             entry->setTime("00:00:01");
             PointRep* exit = addPoint(goal, kExitPoint);
             exit->timeKind = TriggerRep::kFixedTime;
             exit->setTime("10");
             exit->exitMode = 3;
         }, 29.0 / 30, nullptr, 2},
        {"Nested", [](LogkRep* l, TaskRep* goal) {
             auto* outer = static_cast<GroupRep*>(l->newItem(GroupRep::kType, 100, 100, "G"));
             startsAtOnce(outer);
             outer->exitLink->setTarget(goal, 1);
             l->openGroup(outer);
             GroupRep* inner = groupOfOne(l, "H", "return _group != NULL ? DONE : AGAIN;\n");
             startsAtOnce(inner);
             l->openGroup(nullptr);
         }, 0.0, nullptr},
        {"PlainTwice", [](LogkRep* l, TaskRep* goal) {
             auto* fork = static_cast<SplitRep*>(l->newItem(SplitRep::kType, 100, 100, "P"));
             startsAtOnce(fork);
             GroupRep* group = groupOfOne(l, "G", "return DONE;\n");
             group->exitLink->setTarget(goal, 1);
             fork->right->setTarget(group, 1);
             fork->left->setTarget(group, 1);
         }, 1.0 / 30, nullptr},
        {"Reentrant", [](LogkRep* l, TaskRep* goal) {
             auto* fork = static_cast<SplitRep*>(l->newItem(SplitRep::kType, 100, 100, "P"));
             startsAtOnce(fork);
             GroupRep* group = groupOfOne(l, "G", "fprintf(fout, \"Reentrant K %p of %p\\n\", (void*)this, (void*)_group);\n"
                                                  "return DONE;\n");
             group->reentrant = 1;
             group->exitLink->setTarget(goal, 1);
             fork->right->setTarget(group, 1);
             fork->left->setTarget(group, 1);
         }, 1.0 / 30, nullptr, 2},
    };
    FlowRun run("table");
    addRows(run.folders(), cases);
    ASSERT_TRUE(run.start());
    // Read as they come, so that the ring never drops one.
    ASSERT_TRUE(waitFor([&] { return !run.records().empty() && run.workstation().simTime() > 3.0f; }, 30));
    expectGoals(run, cases);
    const std::string log = run.log();
    const std::vector<Step> restarts = stepsOf(run, "Restart");
    EXPECT_EQ(count(restarts, {6, "A", 0}), 3u);
    EXPECT_EQ(count(stepsOf(run, "ActionDelay"), {6, "A", 9}), 1u);
    for (const RuntimeMsg& record : run.records())
        if (std::strcmp(record.entity, "Group") == 0 && std::strcmp(record.name, "H") == 0) {
            EXPECT_STREQ(record.folder, "G");
            EXPECT_EQ(record.update, 1);
        }
    EXPECT_EQ(count(stepsOf(run, "Group"), {7, "G", -1}), 1u);
    const std::vector<std::pair<std::string, std::string>> nested = {{"H", "G"}, {"K", "G::H"}};
    for (const auto& [name, folder] : nested) {
        size_t seen = 0;
        for (const RuntimeMsg& record : run.records())
            if (std::strcmp(record.entity, "Nested") == 0 && name == record.name) {
                EXPECT_EQ(folder, record.folder) << name;
                ++seen;
            }
        EXPECT_GT(seen, 0u) << name;
    }
    EXPECT_EQ(count(stepsOf(run, "PlainTwice"), {7, "G", 0}), 1u);
    EXPECT_EQ(count(stepsOf(run, "Reentrant"), {7, "G", 0}), 2u);
    EXPECT_EQ(count(stepsOf(run, "Reentrant"), {5, "K", 0}), 2u);
    // Each run of the re-entrant group has a group and a member of its own.
    std::set<std::string> members, groups;
    for (size_t at = log.find("Reentrant K "); at != std::string::npos; at = log.find("Reentrant K ", at + 1)) {
        char member[32] = "", group[32] = "";
        ASSERT_EQ(std::sscanf(log.c_str() + at, "Reentrant K %31s of %31s", member, group), 2) << log;
        members.insert(member);
        groups.insert(group);
    }
    EXPECT_EQ(members.size(), 2u) << log;
    EXPECT_EQ(groups.size(), 2u) << log;
    EXPECT_EQ(run.quit(), 0);
}

// The task ticks until its nth tic (at 15 Hz, in cycle 2n - 1), then waits for the facts of the
// names to go to the goal.
void hearsAfter(LogkRep* logic, TaskRep* goal, int tics, const char* names)
{
    TaskRep* waiter = addTask(logic, "W", "", "", "return AGAIN;\n");
    firstTask(logic, ("static int n = 0;\nreturn ++n >= " + std::to_string(tics) + " ? DONE : AGAIN;\n").c_str(), waiter);
    hears(logic, waiter, goal, names, TriggerRep::kOnFact);
}

// Rule 3: facts set by reactions in the scenario's or the entity's scope reach the fact triggers
// listing them or "*" whose accept() takes them, from the next cycle and as long as they last.
TEST(FlowTest, FactsFireTheTriggersOfTheirScopeWhileTheyLast)
{
    constexpr int kFact = ReactRep::kFactReaction;
    constexpr int kOnFact = TriggerRep::kOnFact;
    const FlowCase cases[] = {
        {"OpenSetter", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Open", 7, kFact); }, 0.0, nullptr},
        {"BriefSetter", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Brief", 7, kFact, 1); }, 0.0, nullptr},
        {"OpenHearer", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Open", kOnFact); }, 1.0 / 30, nullptr},
        {"OpenDelay", [](LogkRep* l, TaskRep* goal) {
             DelayRep* delay = delayTo(l, goal);
             delay->reactionKind = kOnFact;
             delay->setReactNames("Open");
             firstTask(l, "return DONE;\n", delay);
         }, 1.0 / 30, nullptr},
        {"AnyHearer", [](LogkRep* l, TaskRep* goal) {
             waitsFor(l, goal, "*", kOnFact)->setValidation("return strcmp(_fact->name, \"Brief\") == 0 && _fact->value == 1;\n");
         }, 1.0 / 30, nullptr},
        {"Refusing", [](LogkRep* l, TaskRep* goal) {
             waitsFor(l, goal, "Open", kOnFact)->setValidation("return false;\n");
         }, -1, nullptr},
        {"EventHearer", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Open"); }, -1, nullptr},
        {"LateHearer", [](LogkRep* l, TaskRep* goal) { hearsAfter(l, goal, 10, "Brief"); }, 19.0 / 30, nullptr},
        {"TooLate", [](LogkRep* l, TaskRep* goal) { hearsAfter(l, goal, 20, "Brief"); }, -1, nullptr},
        {"Keeper", [](LogkRep* l, TaskRep* goal) {
             TaskRep* waiter = addTask(l, "W", "", "", "return AGAIN;\n");
             hears(l, waiter, goal, "Mine", kOnFact);
             throwsOnDone(l, waiter, "Mine", 6, kFact);
         }, 1.0 / 30, nullptr},
        {"Stranger", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Mine", kOnFact); }, -1, nullptr},
    };
    FlowRun run("facts");
    addRows(run.folders(), cases);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(waitFor([&] { return !run.records().empty() && run.workstation().simTime() > 2.5f; }, 30));
    expectGoals(run, cases);
    EXPECT_EQ(run.quit(), 0);
}

// Rule 3: an event thrown into the scope of the members or the master of an entity, or into a
// named entity's, reaches the behaviours of those entities and of no other.
TEST(FlowTest, EventsReachTheEntitiesOfTheirScope)
{
    constexpr int kEvent = ReactRep::kEventReaction;
    // Boss takes Deputy and Helper as its members in its first cycle, before their logics run (the
    // entities run in name order).
    const char* const links = "static bool linked = false;\n"
                              "if (!linked) {\n"
                              "  linked = true;\n"
                              "  for (const char* name : {\"Deputy\", \"Helper\"}) {\n"
                              "    Qx_Entity* member = scenario->findEntity((char*)name);\n"
                              "    members.add(member);\n"
                              "    member->master = this;\n"
                              "  }\n"
                              "}\n";
    const FlowCase cases[] = {
        {"Boss", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Report"); }, 1.0 / 30, nullptr, 1, links},
        {"Deputy", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Report", 13); }, 0.0, nullptr},
        {"Helper", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Orders"); }, 1.0 / 30, nullptr},
        {"Caller", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Orders", 14, kEvent, 0, "Boss"); }, 0.0, nullptr},
        {"Outsider", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Orders"); }, -1, nullptr},
        {"Pointer", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Poke", 6, kEvent, 0, "Poked"); }, 0.0, nullptr},
        {"Poked", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Poke"); }, 1.0 / 30, nullptr},
        {"Unpoked", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Poke"); }, -1, nullptr},
    };
    FlowRun run("scopes");
    addRows(run.folders(), cases);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(waitFor([&] { return !run.records().empty() && run.workstation().simTime() > 1.0f; }, 30));
    expectGoals(run, cases);
    EXPECT_EQ(run.quit(), 0);
}

// The owner's point of the kind, firing on nothing but what the caller sets: its own (the first
// behaviour of an entity has an entry point), else a new one.
PointRep* pointOf(BaseObj* owner, int kind)
{
    PointRep* point = owner->getPoint(kind);
    if (!point)
        return addPoint(owner, kind);
    point->reset();
    return point;
}

// A point of the kind on the owner firing at the time, with the exit mode.
PointRep* timedPoint(BaseObj* owner, int kind, const char* time, int exitMode = 0)
{
    PointRep* point = pointOf(owner, kind);
    point->timeKind = TriggerRep::kFixedTime;
    point->setTime(time);
    point->exitMode = exitMode;
    return point;
}

// A point of the kind on the owner firing on the events (or facts) of the names.
PointRep* hearingPoint(BaseObj* owner, int kind, const char* names, int reactionKind)
{
    PointRep* point = pointOf(owner, kind);
    point->reactionKind = reactionKind;
    point->setReactNames(names);
    return point;
}

// Rule 8: the entity's entry point of a behaviour starts it, on its time, an event or a fact;
// its exit point ends it as done, quits it, or stops it to wait at its entry point again.
TEST(FlowTest, TheEntitysOwnPointsStartAndEndItsBehaviours)
{
    constexpr int kEvent = ReactRep::kEventReaction;
    auto starts = [](LogkRep*, TaskRep* goal) { startsAtOnce(goal); };
    const FlowCase cases[] = {
        {"EntryLater", starts, 29.0 / 30, nullptr, 1, nullptr, 0.5 / 30,
         [](BhvRep* b) { timedPoint(b, kEntryPoint, "00:00:01"); }},
        {"EntryOnEvent", starts, 1.0 / 30, nullptr, 1, nullptr, 0.5 / 30,
         [](BhvRep* b) { hearingPoint(b, kEntryPoint, "Begin", TriggerRep::kOnEvent); }},
        {"Starter", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Begin", 6, kEvent, 0, "EntryOnEvent"); }, 0.0,
         nullptr},
        {"EntryOnFact", starts, 1.0 / 30, nullptr, 1, nullptr, 0.5 / 30,
         [](BhvRep* b) { hearingPoint(b, kEntryPoint, "Begun", TriggerRep::kOnFact); }},
        {"FactSetter", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Begun", 7, ReactRep::kFactReaction); },
         0.0, nullptr},
        {"EntryDisabled", starts, 0.0, nullptr, 1, nullptr, 0.5 / 30,
         [](BhvRep* b) { timedPoint(b, kEntryPoint, "00:00:01")->disabled = 1; }},
        {"ExitDone", starts, 0.0, "", 1, nullptr, 0.5 / 30, [](BhvRep* b) { timedPoint(b, kExitPoint, "00:00:01", 1); }},
        {"ExitQuit", starts, 0.0, "Quit", 1, nullptr, 0.5 / 30,
         [](BhvRep* b) { timedPoint(b, kExitPoint, "00:00:01", 2); }},
        {"ExitStop", starts, 29.0 / 30, nullptr, 2, nullptr, 0.5 / 30, [](BhvRep* b) {
             timedPoint(b, kEntryPoint, "00:00:01");
             timedPoint(b, kExitPoint, "00:00:01", 3);
         }},
    };
    FlowRun run("points");
    addRows(run.folders(), cases);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(waitFor([&] { return !run.records().empty() && run.workstation().simTime() > 3.5f; }, 30));
    expectGoals(run, cases);
    const std::vector<Step> entered = stepsOf(run, "EntryLater");
    EXPECT_EQ(std::vector<Step>(entered.begin(), entered.begin() + 3),
              (std::vector<Step>{{2, "Run1", 0}, {2, "Run1", -1}, {15, "Run1", 0}}));
    const std::vector<Step> left = stepsOf(run, "ExitDone");
    ASSERT_GE(left.size(), 4u);
    EXPECT_EQ(std::vector<Step>(left.end() - 4, left.end()),
              (std::vector<Step>{{3, "Run1", 0}, {3, "Run1", -1}, {5, "Goal", -1}, {1, "Run1", -1}}));
    EXPECT_EQ(count(stepsOf(run, "ExitStop"), {15, "Run1", -1}), 1u);
    EXPECT_EQ(count(stepsOf(run, "ExitStop"), {15, "Run1", 0}), 2u);
    EXPECT_EQ(run.quit(), 0);
}

// The records of the entity's behaviour.
std::vector<Step> stepsOf(FlowRun& run, const char* entity, const char* behaviour)
{
    std::vector<Step> steps;
    for (const RuntimeMsg& record : run.records())
        if (std::strcmp(record.entity, entity) == 0 && std::strcmp(record.behaviour, behaviour) == 0)
            steps.emplace_back(record.type, record.name, record.code);
    return steps;
}

// Rules 3, 8, 9 and 10 for the scenario's player: its behaviours run as an entity's do, under
// its name. Caller throws "Ready" into the player's scope, which the player's Hearer1 takes in
// the next cycle and no entity does; Whisperer's "Psst" stays with Whisperer; the player's
// Idle1 waits for the start command addressed to the player, Later1 for the player's own entry
// point; its knowledge Facts1 fires its rules and quits.
TEST(FlowTest, ThePlayerRunsItsBehavioursAndTakesThePlayerScope)
{
    const FlowCase cases[] = {
        {"Caller", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Ready", 11); }, 0.0, nullptr},
        {"Whisperer", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Psst", 6); }, 0.0, nullptr},
        {"Neighbour", [](LogkRep* l, TaskRep* goal) { waitsFor(l, goal, "Ready"); }, -1, nullptr},
    };
    FlowRun run("player");
    GenFolders& folders = run.folders();
    addRows(folders, cases);
    EntRep& player = folders.db.getScenario("S")->player;
    auto waiter = [&](const char* name, const char* event) {
        auto* logic = folders.db.logics.addLogic(new LogkRep(name));
        waitsFor(logic, goalTask(logic), event);
        logic->newId();
        return logic;
    };
    nameBehaviour(player.addLogic(waiter("Hearer", "Ready"), 1, 0, 0), "Hearer1");
    attachLogic(&player, waiter("Deaf", "Psst"), "Deaf1", 0);
    attachLogic(&player, tickingLogic(folders, "Idle", "I", "return AGAIN;\n"), "Idle1", 1);
    timedPoint(attachLogic(&player, tickingLogic(folders, "Later", "L", "return AGAIN;\n"), "Later1", 0), kEntryPoint,
               "00:00:01");
    nameBehaviour(player.addKnowledge(restartingKnowledge(folders), 1, 0, 0), "Facts1");
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(waitFor([&] { return count(stepsOf(run, "ScnPlayer", "Hearer1"), {5, "Goal", 0}) > 0; })) << run.log();
    const std::vector<Step> heard = {
        {15, "Hearer1", 0}, {2, "T", 0},      {2, "T", -1},       {5, "T", 0},
        {5, "T", -1},       {8, "Ready", 0}, {8, "Ready", -1}, {5, "Goal", 0},
    };
    EXPECT_EQ(stepsOf(run, "ScnPlayer", "Hearer1"), heard);
    EXPECT_NEAR(loggedTime(run.log(), "ScnPlayer goal "), 1.0 / 30, 0.5 / 30) << run.log();
    EXPECT_TRUE(run.recorded({15, "Idle1", 7}));
    run.command("_StartBhv", "ScnPlayer", "Idle1");
    ASSERT_TRUE(run.recorded({15, "Idle1", 0})) << run.log();
    EXPECT_TRUE(run.recorded({5, "I", 0}));
    EXPECT_EQ(count(stepsOf(run, "ScnPlayer", "Deaf1"), {5, "Goal", 0}), 0u) << "Psst stays with Whisperer";
    ASSERT_TRUE(run.recorded({15, "Later1", 0})) << run.log();
    const std::vector<Step> later = stepsOf(run, "ScnPlayer", "Later1");
    ASSERT_GE(later.size(), 3u);
    EXPECT_EQ(std::vector<Step>(later.begin(), later.begin() + 3),
              (std::vector<Step>{{2, "Later1", 0}, {2, "Later1", -1}, {15, "Later1", 0}}));
    ASSERT_TRUE(run.recorded({28, "Facts1", -1})) << run.log();
    EXPECT_EQ(count(stepsOf(run, "ScnPlayer", "Facts1"), {30, "1", 0}), 2u);
    EXPECT_TRUE(run.logged("rule 2\n"));
    expectGoals(run, cases);
    EXPECT_EQ(run.quit(), 0);
}

// Rules 3 and 9: the entry points of a knowledge's contexts fire on an event thrown to the
// entity and on a scenario fact, and not on what no one throws.
TEST(FlowTest, ContextsEnterOnEventsAndFacts)
{
    const FlowCase cases[] = {
        {"Waker", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Wake", 6, ReactRep::kEventReaction, 0, "Sleeper"); },
         0.0, nullptr},
        {"Teller", [](LogkRep* l, TaskRep* goal) { throwsOnDone(l, goal, "Told", 7, ReactRep::kFactReaction); }, 0.0,
         nullptr},
    };
    FlowRun run("contexts");
    GenFolders& folders = run.folders();
    addRows(folders, cases);
    auto* knowledge = folders.db.knowledges.add(new KnowRep("Sleep"));
    const std::tuple<const char*, const char*, int> contexts[] = {
        {"Woken", "Wake", TriggerRep::kOnEvent}, {"Heard", "Told", TriggerRep::kOnFact}, {"Never", "Nothing", TriggerRep::kOnEvent}};
    for (auto [name, names, kind] : contexts) {
        CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, name);
        hearingPoint(context, kEntryPoint, names, kind);
        addRule(*context, RuleRep::kDone, "true", (std::string("fprintf(fout, \"") + name + " ran\\n\")").c_str());
    }
    knowledge->newId();
    addKnower(folders, 50, "Sleeper", knowledge, "Sleep1");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.logged("Woken ran\n")) << run.log();
    ASSERT_TRUE(run.logged("Heard ran\n")) << run.log();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 1.0f; }));
    expectGoals(run, cases);
    const std::vector<Step> steps = stepsOf(run, "Sleeper");
    for (auto [name, names, kind] : contexts) {
        EXPECT_EQ(count(steps, {2, name, 0}), 1u) << name;
        EXPECT_EQ(count(steps, {2, name, -1}), std::string(name) == "Never" ? 0u : 1u) << name;
    }
    EXPECT_EQ(run.log().find("Never ran"), std::string::npos);
    EXPECT_EQ(run.quit(), 0);
}

// Rule 10: "_RequestUpd" gets the values of update() as an interface message; with Runtime Model
// The laps of the next answer to a value request for the entity's Counter1.
long lapsOf(FlowRun& run, RtInterface& answers, const char* entity)
{
    run.command("_RequestUpd", entity, "Counter1");
    long value = -1;
    std::vector<int> codes;
    EXPECT_TRUE(waitFor([&] { return answers.notifyCount() > 0; }));
    while (const IfcItem* item = answers.pop()) {
        codes.push_back(item->code);
        if (item->code == 84 && std::strcmp(item->first, "laps") == 0)
            value = std::atol(item->third);
        if (item->code == 0)
            break;
    }
    answers.addNotify(-1);
    EXPECT_FALSE(codes.empty());
    if (!codes.empty()) {
        EXPECT_EQ(codes.front(), 14);
    }
    return value;
}

// The workstation's value message setting E's Counter1 laps.
void sendLaps(RtInterface& values, const char* laps)
{
    values.push(14, "E", "", "");
    values.push(15, "Counter1", "", "");
    values.push(82, "", "", "");
    values.push(84, laps, "laps", "Counter");
    values.push(0, "", "", "");
    values.endMessage();
    values.flush();
}

// Update the workstation's value message reaches the logic through setUserData.
TEST(FlowTest, ValueRequestsAreAnsweredAndSentValuesReachTheLogic)
{
    FlowRun run("values");
    GenFolders& folders = run.folders();
    folders.db.options.rtIntfc = 1;
    addRunner(folders, 21, "E", countingLogic(folders), "Counter1");
    RtInterface answers;
    RtInterface values;
    answers.attach(run.workstation().upd, "sim");
    values.attach(run.workstation().upd, "gui");
    ASSERT_TRUE(run.start());

    auto laps = [&] { return lapsOf(run, answers, "E"); };
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 0.5f; }));
    const long first = laps();
    ASSERT_GT(first, 0) << run.log();
    ASSERT_TRUE(waitFor([&] { return laps() > first; }));

    sendLaps(values, "1000");
    EXPECT_TRUE(waitFor([&] { return laps() >= 1000; }));
    EXPECT_EQ(run.quit(), 0);
}

// The models of the database are those the parameter annotations name while it lives.
class ModelsInUse {
public:
    explicit ModelsInUse(ModelList& models) : previous_(currentModels) { currentModels = &models; }
    ~ModelsInUse() { currentModels = previous_; }

private:
    ModelList* previous_;
};

// Model Parts: data models Gear (teeth, and cog, a data model Cog of size) and Cog.
void addParts(GenFolders& folders)
{
    ModelRep* model = folders.db.models.newModel("Parts");
    auto* cog = static_cast<DModRep*>(model->newItem(DModRep::kType, 100, 100, nullptr));
    cog->setName("Cog");
    cog->setCode3("int size; //&& DEF[3]\n");
    auto* gear = static_cast<DModRep*>(model->newItem(DModRep::kType, 200, 100, nullptr));
    gear->setName("Gear");
    gear->addUse("Cog");
    gear->setCode3("int teeth; //&& DEF[12]\nCog cog; //&& INTF[Cog]\n");
}

// The parameters of Gearbox, logic or knowledge: gear, a Gear of model Parts, laps and the flag
// oiled, without a setter, so that a missing value would clear it.
constexpr const char* kGearboxParameters =
    "Gear gear; //&& INTF[Gear]\nint laps; //&& DEF[1]\nbool oiled; //&& DEF[true] NOSET\n";

// Logic Gearbox: task Show sets the cog's size to 5 and logs the values whenever they change.
LogkRep* gearboxLogic(GenFolders& folders)
{
    addParts(folders);
    auto* logic = folders.db.logics.addLogic(new LogkRep("Gearbox"));
    logic->setCode3(kGearboxParameters);
    startsAtOnce(addTask(logic, "Show", "int shown;\n", "if (_phase == RESET) {\n logk()->gear.cog.size = 5;\n shown = 0;\n}\n",
                         "Gearbox_Lgk* l = logk();\n"
                         "const int now = l->gear.teeth * 1000 + l->gear.cog.size * 10 + l->oiled;\n"
                         "if (now != shown)\n"
                         "   fprintf(fout, \"teeth %d size %d oiled %d\\n\", l->gear.teeth, l->gear.cog.size, l->oiled);\n"
                         "shown = now;\n"
                         "return AGAIN;\n"));
    logic->newId();
    return logic;
}

// Knowledge Gearbox, context Show: rule 1 sets the cog's size to 5 once, rule 2 fires again
// each cycle the values have changed and logs them.
KnowRep* gearboxKnowledge(GenFolders& folders)
{
    addParts(folders);
    auto* knowledge = folders.db.knowledges.add(new KnowRep("Gearbox"));
    knowledge->setCode3(kGearboxParameters);
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Show");
    context->setCode3("int shown = 0;\n");
    addRule(*context, RuleRep::kDone, "true", "know()->gear.cog.size = 5");
    const std::string now = "(know()->gear.teeth * 1000 + know()->gear.cog.size * 10 + know()->oiled)";
    addRule(*context, RuleRep::kRestartRule, (now + " != shown").c_str(),
            ("shown = " + now +
             ";\nfprintf(fout, \"teeth %d size %d oiled %d\\n\", know()->gear.teeth, know()->gear.cog.size, know()->oiled)")
                .c_str());
    knowledge->newId();
    return knowledge;
}

// Where Gearbox runs as Gears1: the entity's name and the attaching.
struct GearsCase {
    const char* name;
    const char* entity;
    BhvRep* (*attach)(GenFolders& folders);
};

void PrintTo(const GearsCase& gears, std::ostream* out)
{
    *out << gears.name;
}

const GearsCase kGearsCases[] = {
    {"Logic", "E",
     [](GenFolders& folders) {
         return static_cast<BhvRep*>(addRunner(folders, 21, "E", gearboxLogic(folders), "Gears1")->logics[0]);
     }},
    {"Knowledge", "E",
     [](GenFolders& folders) {
         return static_cast<BhvRep*>(addKnower(folders, 21, "E", gearboxKnowledge(folders), "Gears1")->knowledge[0]);
     }},
    {"Players logic", "ScnPlayer",
     [](GenFolders& folders) {
         addMover(folders, 21, "E");
         BhvRep* behaviour = folders.db.getScenario("S")->player.addLogic(gearboxLogic(folders), 1, 0, 0);
         nameBehaviour(behaviour, "Gears1");
         return behaviour;
     }},
};

// The item of the path through the sets of the behaviour: {"gear", "cog"} is gear's cog.
CIntfcItem* itemAt(UsrInterface* sets, std::initializer_list<const char*> path)
{
    CIntfcItem* item = nullptr;
    for (const char* name : path) {
        CInterface* set = sets ? sets->find(nullptr) : nullptr;
        item = set ? set->findItem(name) : nullptr;
        sets = item ? item->nested : nullptr;
    }
    return item;
}

class NestedValuesTest : public ::testing::TestWithParam<GearsCase> {};

// Rule 10 with nested sets: the answer carries the structured items' values in 83 blocks that
// the workstation's reader takes into the nested sets; the workstation's message for a nested
// set reaches it in the running behaviour, logic or knowledge, an entity's or the player's.
TEST_P(NestedValuesTest, NestedParameterSetsAreAnsweredAndSet)
{
    const GearsCase& gears = GetParam();
    FlowRun run("nested");
    GenFolders& folders = run.folders();
    ModelsInUse models(folders.db.models);
    folders.db.options.rtIntfc = 1;
    BhvRep* behaviour = gears.attach(folders);
    ASSERT_NE(behaviour, nullptr);
    RtInterface answers;
    RtInterface values;
    answers.attach(run.workstation().upd, "sim");
    values.attach(run.workstation().upd, "gui");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.logged("teeth 12 size 5 oiled 1\n"));
    CIntfcItem* gear = itemAt(behaviour->userInterface, {"gear"});
    CIntfcItem* teeth = itemAt(behaviour->userInterface, {"gear", "teeth"});
    CIntfcItem* size = itemAt(behaviour->userInterface, {"gear", "cog", "size"});
    ASSERT_TRUE(gear && teeth && size);

    // The answer to the next request, read as the workstation's beat reads it.
    ScnRep* scenario = folders.db.getScenario("S");
    auto answer = [&] {
        run.command("_RequestUpd", gears.entity, "Gears1");
        EXPECT_TRUE(waitFor([&] { return answers.notifyCount() > 0; }));
        if (const IfcItem* first = answers.pop()) {
            const IfcItem head = *first;
            scenario->applyInterfaceRecords(head, answers);
        }
        answers.addNotify(-1);
    };
    answer();
    EXPECT_STREQ(itemAt(behaviour->userInterface, {"laps"})->value, "1");
    EXPECT_STREQ(teeth->value, "12");
    EXPECT_STREQ(size->value, "5");
    EXPECT_EQ(gear->nested->updated, 1);
    EXPECT_EQ(answers.pending(), 0) << "the whole answer read";

    // The workstation's message for a set reached through the items (its nested values window).
    auto send = [&](std::vector<CIntfcItem*> parents, CIntfcItem* item, const char* value) {
        item->setValue(value);
        ++item->pickCount;
        ++item->owner->pickCount;
        UsrInterface& sets = *parents.back()->nested;
        ++sets.pickCount;
        BehaviourValues::send(*behaviour, sets, parents, values);
    };
    send({gear}, teeth, "30");
    EXPECT_TRUE(run.logged("teeth 30 size 5 oiled 1\n")) << run.log();
    send({gear, itemAt(behaviour->userInterface, {"gear", "cog"})}, size, "9");
    EXPECT_TRUE(run.logged("teeth 30 size 9 oiled 1\n")) << run.log();
    teeth->setValue("");
    size->setValue("");
    answer();
    EXPECT_STREQ(teeth->value, "30");
    EXPECT_STREQ(size->value, "9");
    EXPECT_EQ(run.log().find("skipped"), std::string::npos) << run.log();

    // Names the logic does not have: one line each, the values it has still set.
    values.push(14, gears.entity, "", "");
    values.push(15, "Gears1", "", "");
    values.push(82, "", "", "");
    values.push(83, "", "gear", "Gearbox");
    values.push(82, "", "", "");
    values.push(84, "40", "teeth", "Gear");
    values.push(84, "1", "spokes", "Gear");
    values.push(84, "1", "teeth", "Wheel");
    values.push(0, "", "", "");
    values.endMessage();
    values.flush();
    EXPECT_TRUE(run.logged("teeth 40 size 9 oiled 1\n")) << run.log();
    const std::string unread = std::string("The value message of <") + gears.entity + ">::<Gears1> names no parameter ";
    EXPECT_TRUE(run.logged(unread + "<Gearbox::gear:Gear::spokes>: skipped\n"));
    EXPECT_TRUE(run.logged(unread + "<Gearbox::gear:Wheel>: skipped\n"));
    EXPECT_EQ(count(run.log(), "skipped"), 2u) << run.log();

    // A count of messages the ring does not hold: dropped with one line; the next message counts.
    values.addNotify(2);
    EXPECT_TRUE(run.logged("Value messages announced that the ring does not hold: 2 skipped\n")) << run.log();
    values.push(14, gears.entity, "", "");
    values.push(15, "Gears1", "", "");
    values.push(82, "", "", "");
    values.push(84, "false", "oiled", "Gearbox");
    values.push(0, "", "", "");
    values.endMessage();
    values.flush();
    EXPECT_TRUE(run.logged("teeth 40 size 9 oiled 0\n")) << run.log();
    EXPECT_EQ(run.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, NestedValuesTest, ::testing::ValuesIn(kGearsCases), CaseName{});

} // namespace


namespace {

// Logic Patrol, one task ticking from the start, run by E as Patrol1.
LogkRep* addPatrol(GenFolders& folders)
{
    LogkRep* logic = tickingLogic(folders, "Patrol", "A", "return AGAIN;\n");
    addRunner(folders, 21, "E", logic, "Patrol1");
    return logic;
}

// A generated simulation whose entity runs a logic, over a runtime copy it cannot read: one line
// and exit status 1, never a call through the entity the copy would have made.
TEST(FlowTest, ARuntimeCopyThatCannotBeReadEndsTheSimulation)
{
    FlowRun run("unread");
    GenFolders& folders = run.folders();
    addPatrol(folders);
    ASSERT_TRUE(run.start());
    for (const char* copy : {"", "garbage\n"}) {
        EXPECT_EQ(run.launchOver(copy), 1) << run.log();
        EXPECT_NE(run.log().find("Cannot read the runtime copy <"), std::string::npos) << run.log();
        EXPECT_EQ(run.workstation().loaded(), 0);
    }
}

// The same simulation over a runtime copy that lacks one of its entities: that one is skipped
// with a line naming it, the other runs.
TEST(FlowTest, AnEntityTheRuntimeCopyLacksIsSkipped)
{
    FlowRun run("lacking");
    GenFolders& folders = run.folders();
    LogkRep* logic = addPatrol(folders);
    EntRep* lacking = addRunner(folders, 22, "F", logic, "Patrol2");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.recorded({15, "Patrol2", 0}));

    folders.db.getScenario("S")->removeEntity(lacking);
    ASSERT_TRUE(run.relaunch());
    EXPECT_TRUE(run.recorded({15, "Patrol1", 0}));
    EXPECT_TRUE(run.logged("The runtime copy lacks entity <F>: it is skipped")) << run.log();
    EXPECT_TRUE(waitFor([&] { return run.workstation().simTime() > 0.5f; })) << run.log();
    EXPECT_EQ(count(run.steps(), {15, "Patrol2", 0}), 0u);
    EXPECT_EQ(run.quit(), 0) << run.log();
}

// The same simulation over a runtime copy whose behaviour has an exit point that the generated
// point table lacks: one line, and the behaviour runs as without it.
TEST(FlowTest, ABehaviourPointTheGeneratedTableLacksIsSkipped)
{
    FlowRun run("pointless");
    GenFolders& folders = run.folders();
    EntRep* entity = addRunner(folders, 21, "E", tickingLogic(folders, "Patrol", "A", "return AGAIN;\n"), "Patrol1");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.recorded({15, "Patrol1", 0}));

    timedPoint(static_cast<BhvRep*>(entity->logics[0]), kExitPoint, "5", 2);
    ASSERT_TRUE(run.relaunch());
    EXPECT_TRUE(run.recorded({15, "Patrol1", 0}));
    EXPECT_TRUE(run.logged("E: logic Patrol1, node Patrol1: no generated point\n")) << run.log();
    EXPECT_TRUE(waitFor([&] { return run.workstation().simTime() > 1.0f; })) << run.log();
    for (const RuntimeMsg& record : run.records())
        EXPECT_NE(record.type, 1) << "the logic runs on";
    EXPECT_EQ(run.quit(), 0) << run.log();
}

} // namespace


namespace {

// The times the log gives after each line starting with the text, in order.
std::vector<double> loggedTimes(const std::string& log, const std::string& text)
{
    std::vector<double> times;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
        double time = 0;
        if (std::sscanf(log.c_str() + at + text.size(), "%lf", &time) == 1)
            times.push_back(time);
    }
    return times;
}

// Model Sensors: component Radar at 5 Hz, its range 10 by default, logging at its init with an
// entity, at each tic and at its clean-up; component Sonar, which the model cannot make.
std::pair<CompRep*, CompRep*> addSensors(GenFolders& folders)
{
    ModelRep* model = folders.db.models.newModel("Sensors");
    auto* radar = static_cast<CompRep*>(model->newItem(CompRep::kType, 100, 100, "Radar"));
    radar->setName("Radar");
    radar->CycleRate::set(CycleRate::fromText("5 Hz"));
    radar->setCode3("int range; //&& DEF[10]\n");
    radar->setCode1("if (_phase == INIT && ent()) fprintf(fout, \"Radar init %d\\n\", range);\n"
                    "if (_phase == CLEAN) fprintf(fout, \"Radar clean %d\\n\", range);\n");
    radar->runCode.set("fprintf(fout, \"Radar tic %d at %.4f\\n\", range, qx_rtc->getCurrentRealTime());\n", nullptr);
    // As the component's dialog keeps the values set at model level.
    radar->usrInterface->build(radar);
    auto* sonar = static_cast<CompRep*>(model->newItem(CompRep::kType, 200, 100, "Sonar"));
    sonar->setName("Sonar");
    sonar->instanciate = 0;
    return {radar, sonar};
}

// Models 1: Radar attached to E with range 7 in its values runs at its rate with 7, E's logic
// finds it by name, and Stop deletes it; Sonar, which no factory makes, is skipped with a line.
TEST(FlowTest, AnAttachedComponentIsMadeGivenItsValuesTickedAtItsRateAndDeletedAtStop)
{
    FlowRun run("component");
    GenFolders& folders = run.folders();
    ModelsInUse models(folders.db.models);
    const auto [radarItem, sonarItem] = addSensors(folders);
    LogkRep* look = tickingLogic(folders, "Look", "L",
                                 "static int seen = 0;\n"
                                 "Radar* radar = (Radar*) ent()->getComponent(\"Radar\");\n"
                                 "if (!seen++) fprintf(fout, \"found range %d\\n\", radar ? radar->range : -1);\n"
                                 "return AGAIN;\n");
    EntRep* entity = addRunner(folders, 21, "E", look, "Look1");
    BhvRep* radar = entity->addModel(radarItem, 0, 0);
    ASSERT_TRUE(radar && radar->userInterface);
    CInterface* values = radar->userInterface->find("Radar");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->setValue("range", "7"), 1);
    ASSERT_NE(entity->addModel(sonarItem, 0, 0), nullptr);
    ASSERT_TRUE(run.start());

    ASSERT_TRUE(run.logged("found range 7\n")) << run.log();
    ASSERT_TRUE(waitFor([&] { return loggedTimes(run.log(), "Radar tic 7 at ").size() >= 3; })) << run.log();
    const std::vector<double> tics = loggedTimes(run.log(), "Radar tic 7 at ");
    for (size_t i = 1; i < tics.size(); ++i)
        EXPECT_NEAR(tics[i] - tics[i - 1], 0.2, 0.5 / 30) << run.log();
    EXPECT_EQ(count(run.log(), "Radar init 7\n"), 1u) << run.log();
    EXPECT_EQ(run.log().find("Radar tic 10"), std::string::npos) << "the values come before the first tic";
    // One line, in the log and on the standard error.
    EXPECT_EQ(count(run.log(), "has no class in the simulation: it is skipped"), 2u) << run.log();
    EXPECT_NE(run.log().find("The component <Sonar"), std::string::npos) << run.log();

    EXPECT_EQ(run.quit(), 0);
    EXPECT_EQ(count(run.log(), "Radar clean 7\n"), 1u) << run.log();
}

// An entity command block as the hook windows fill it.
std::vector<unsigned char> commandFor(const char* entity, int code, float first = 0, float second = 0, int value = 0)
{
    EntCommandBlock block;
    block.setName(entity);
    block.setCode(code);
    block.setFirst(first);
    block.setSecond(second);
    block.setValue(value);
    return {block.data(), block.data() + EntCommandBlock::kSize};
}

// The entity pool of a started run, mapped once: a wait reads it many times.
class PoolView {
public:
    explicit PoolView(FlowRun& run) : pool_(run.workstation().segments.get(entityKey(), 0)) {}
    EntRecord at(int slot) const
    {
        EntRecord record = {};
        if (pool_)
            std::memcpy(record.bytes, pool_ + slot * EntRecord::kSize, EntRecord::kSize);
        return record;
    }

private:
    const unsigned char* pool_;
};

// The workstation's end of an event ring of a started run, "gui" or "sim", attached once as
// the workstation keeps it.
class EventRing {
public:
    EventRing(Workstation& ws, const char* mode)
    {
        const size_t head = std::strcmp(mode, "gui") == 0 ? upd::kGuiEvents : upd::kSimEvents;
        events_.attach(ws.segments, ws.upd, mode, ws.upd.int32(head + kEventHead.capacity));
    }
    void push(const char* name, const std::vector<unsigned char>& block)
    {
        events_.push(name, "", block.data(), 0, 0);
        events_.flush();
    }
    const EvtItem* pop() { return events_.pop(); }

private:
    RtEvents events_;
};

// Whether the entity's record in the slot stays put for a third of a second.
bool staysPut(FlowRun& run, const PoolView& pool, int slot)
{
    const double x = pool.at(slot).x();
    const float from = run.workstation().simTime();
    waitFor([&] { return run.workstation().simTime() > from + 0.33f; });
    return pool.at(slot).x() == x;
}

// Movers E, unit U (22) and its member M (23), as the records of a unit and its member are
// saved; M.
EntRep* addUnitBesideE(GenFolders& folders)
{
    addMover(folders, 21, "E");
    addMover(folders, 22, "U")->rec->setIsUnit(1);
    EntRep* member = addMover(folders, 23, "M");
    member->rec->setUnitId(22);
    return member;
}

// Commands 1: "_UpdateEnt" sets heading and speed (one out of range, clamped), the position;
// "_DisableEnt" stops E, which keeps its slot marked disabled, "_EnableEnt" moves it again;
// "_UnitCtrl" 13 takes M out of unit U (slots in name order: E, M, U). Commands naming no
// entity, field or member change nothing, with one line each however often they come. Each
// command is sent once the one before it was taken.
TEST(FlowTest, HookWindowCommandsSetFieldsStopAndRestartEntitiesAndChangeUnits)
{
    FlowRun run("commands");
    GenFolders& folders = run.folders();
    addUnitBesideE(folders);
    ASSERT_TRUE(run.start());
    const PoolView pool(run);
    ASSERT_TRUE(waitFor([&] { return pool.at(0).id() == 21 && pool.at(1).id() == 23 && pool.at(2).id() == 22; }));
    EXPECT_EQ(pool.at(0).enabled(), 1);
    EXPECT_EQ(pool.at(2).isUnit(), 1);
    EXPECT_EQ(pool.at(1).unitId(), 22);
    EventRing ring(run.workstation(), "gui");
    auto send = [&](const char* name, const std::vector<unsigned char>& block, const std::function<bool()>& taken) {
        ring.push(name, block);
        return waitFor(taken);
    };

    ASSERT_TRUE(send("_UpdateEnt", commandFor("E", EntCommandBlock::kHeading, static_cast<float>(M_PI)),
                     [&] { return pool.at(0).heading() == static_cast<float>(M_PI); }))
        << run.log();
    ASSERT_TRUE(send("_UpdateEnt", commandFor("E", EntCommandBlock::kSpeed, 5),
                     [&] { return pool.at(0).speed() == 5.0f; }));
    const double y = pool.at(0).y();
    const float from = run.workstation().simTime();
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > from + 0.3f; }));
    EXPECT_NEAR(pool.at(0).y(), y - 5 * (run.workstation().simTime() - from), 0.5) << "heading south";
    EXPECT_TRUE(send("_UpdateEnt", commandFor("U", EntCommandBlock::kSpeed, 1e12f),
                     [&] { return pool.at(2).speed() == 3.0e8f; }))
        << "the speed clamped";
    EXPECT_TRUE(send("_UpdateEnt", commandFor("U", EntCommandBlock::kPosition, 1000, -2000),
                     [&] { return std::abs(pool.at(2).y() + 2000) < 1e-3; }));

    ASSERT_TRUE(send("_DisableEnt", commandFor("E", 0), [&] { return pool.at(0).enabled() == 0; })) << run.log();
    EXPECT_TRUE(staysPut(run, pool, 0));
    EXPECT_EQ(pool.at(0).id(), 21) << "it keeps its slot";
    ASSERT_TRUE(send("_EnableEnt", commandFor("E", 0), [&] { return pool.at(0).enabled() == 1; }));
    EXPECT_FALSE(staysPut(run, pool, 0));

    const std::pair<std::vector<unsigned char>, const char*> refused[] = {
        {commandFor("Nobody", EntCommandBlock::kSpeed, 1), "_UpdateEnt names no entity <Nobody>: it changes nothing\n"},
        {commandFor("E", 7, 1), "_UpdateEnt of <E> names no field 7: it changes nothing\n"},
        {commandFor("U", 13, 0, 0, 21), "_UnitCtrl of <U> releases no member of id 21: it changes nothing\n"},
    };
    for (int twice = 0; twice < 2; ++twice)
        for (const auto& [block, line] : refused)
            EXPECT_TRUE(send(block[EntCommandBlock::kCodeAt] == 13 ? "_UnitCtrl" : "_UpdateEnt", block,
                             [&] { return run.log().find(line) != std::string::npos; }))
                << line << run.log();
    ASSERT_TRUE(send("_UnitCtrl", commandFor("U", 13, 0, 0, 23), [&] { return pool.at(1).unitId() == 0; }))
        << run.log();
    for (const auto& [block, line] : refused)
        EXPECT_EQ(count(run.log(), line), 2u) << "in the log and on the standard error: " << line << run.log();
    EXPECT_FLOAT_EQ(pool.at(0).speed(), 5.0f);
    EXPECT_EQ(run.quit(), 0);
}

// A request block of the scenario: a name at 8 (removal) or 12 (creation), a class at 92, two
// floats at 172 and 176 (a map point or offset), an id and a type at 0 and 4.
std::vector<unsigned char> requestFor(size_t nameAt, const char* name, const char* cls = "", float x = 0, float y = 0,
                                      int id = 0)
{
    std::vector<unsigned char> block(evt::kDataSize);
    std::snprintf(reinterpret_cast<char*>(block.data() + nameAt), 80, "%s", name);
    std::snprintf(reinterpret_cast<char*>(block.data() + 92), 80, "%s", cls);
    const int type = 14;
    std::memcpy(block.data(), &id, sizeof id);
    std::memcpy(block.data() + 4, &type, sizeof type);
    std::memcpy(block.data() + 172, &x, sizeof x);
    std::memcpy(block.data() + 176, &y, sizeof y);
    return block;
}

// The simulation's answer to a creation request: id, slot, unit, name, source and map point.
struct Creation {
    int id = 0;
    int slot = -1;
    int unit = 0;
    std::string name;
    std::string source;
    float x = 0;
    float y = 0;
};

// The next event of the name on the simulation's ring, others passed over; false when none
// comes.
bool nextAnswer(EventRing& ring, const char* name, Creation& answer)
{
    return waitFor([&] {
        while (const EvtItem* event = ring.pop()) {
            if (std::strcmp(event->name, name) != 0)
                continue;
            const EvtItem& e = *event;
            std::memcpy(&answer.id, e.data, sizeof answer.id);
            std::memcpy(&answer.slot, e.data + 4, sizeof answer.slot);
            std::memcpy(&answer.unit, e.data + 8, sizeof answer.unit);
            answer.name = reinterpret_cast<const char*>(e.data + 12);
            answer.source = reinterpret_cast<const char*>(e.data + 92);
            std::memcpy(&answer.x, e.data + 172, sizeof answer.x);
            std::memcpy(&answer.y, e.data + 176, sizeof answer.y);
            return true;
        }
        return false;
    });
}

// Requests: "_NewEnt" makes Tank of the catalog at the map point (300, 400), announced with a
// fresh id and the next slot, its logic logging once a second; "_CloneEnt" copies E 10 m east
// and 10 m south under a name of its own; "_RemoveEnt" takes Tank out: it logs no more, its slot
// is marked free and stays put, E and the copy keep theirs and a new Tank takes the free slot.
// Requests naming no catalog entry or entity change nothing, with one line each however often
// they come. A taken name that fills its field is cut to take the id.
TEST(FlowTest, ScenarioRequestsMakeCopyAndRemoveRunningEntities)
{
    FlowRun run("requests");
    GenFolders& folders = run.folders();
    addMover(folders, 21, "E");
    addBeepingEntry(folders, 31, "Tank", 10);
    const std::string fullName(79, 'L');
    folders.addEntity(folders.db.getScenario("S"), 32, fullName.c_str(), true);
    ASSERT_TRUE(run.start());
    const PoolView pool(run);
    ASSERT_TRUE(waitFor([&] { return pool.at(0).id() == 21; }));
    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");

    gui.push("_NewEnt", requestFor(12, "Tank", "Entity", 300, 400));
    Creation made;
    ASSERT_TRUE(nextAnswer(sim, "_NewEnt", made)) << run.log();
    EXPECT_EQ(made.name, "Tank");
    EXPECT_EQ(made.source, "Tank");
    EXPECT_GT(made.id, 31) << "an id of its own";
    EXPECT_EQ(made.slot, 1);
    EXPECT_FLOAT_EQ(made.x, 300);
    EXPECT_FLOAT_EQ(made.y, 400);
    ASSERT_TRUE(waitFor([&] { return pool.at(1).id() == made.id; })) << run.log();
    EXPECT_NEAR(pool.at(1).y(), 400, 1e-3);
    EXPECT_NEAR(pool.at(1).x(), 300, 1 + 10 * run.workstation().simTime());
    EXPECT_FALSE(staysPut(run, pool, 1)) << "it moves as the catalog entry says";
    ASSERT_TRUE(run.logged("beep Tank\n")) << run.log();

    gui.push("_CloneEnt", requestFor(12, "E", "Entity", 10, -10));
    Creation copy;
    ASSERT_TRUE(nextAnswer(sim, "_CloneEnt", copy)) << run.log();
    EXPECT_EQ(copy.name, "E_" + std::to_string(copy.id)) << "E is taken";
    EXPECT_EQ(copy.source, "E");
    EXPECT_EQ(copy.slot, 2);
    EXPECT_NE(copy.id, made.id);
    EXPECT_FLOAT_EQ(copy.y, 190);
    ASSERT_TRUE(waitFor([&] { return pool.at(2).id() == copy.id; }));
    EXPECT_FLOAT_EQ(pool.at(2).speed(), 10.0f) << "as E runs";

    gui.push("_RemoveEnt", requestFor(8, "Tank", "", 0, 0, made.id));
    ASSERT_TRUE(waitFor([&] { return pool.at(1).free() == 1; })) << run.log();
    const size_t beeps = count(run.log(), "beep Tank\n");
    const float from = run.workstation().simTime();
    EXPECT_TRUE(staysPut(run, pool, 1));
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > from + 1.5f; }));
    EXPECT_EQ(count(run.log(), "beep Tank\n"), beeps) << run.log();
    EXPECT_EQ(pool.at(0).id(), 21);
    EXPECT_EQ(pool.at(2).id(), copy.id);
    EXPECT_FALSE(staysPut(run, pool, 2)) << "the others run on";

    gui.push("_NewEnt", requestFor(12, "Tank", "Entity", 0, 0));
    Creation again;
    ASSERT_TRUE(nextAnswer(sim, "_NewEnt", again)) << run.log();
    EXPECT_EQ(again.name, "Tank") << "no running entity has the name";
    EXPECT_EQ(again.slot, 1) << "the free slot is taken again";
    ASSERT_TRUE(waitFor([&] { return pool.at(1).id() == again.id && pool.at(1).free() == 0; }));
    EXPECT_NEAR(pool.at(1).x(), 0, 1 + 10 * run.workstation().simTime()) << "its own place, not the last Tank's";
    EXPECT_EQ(pool.at(2).id(), copy.id);

    const std::tuple<const char*, std::vector<unsigned char>, std::string> refused[] = {
        {"_NewEnt", requestFor(12, "Jeep", "Entity", 1, 1), "_NewEnt names no catalog entry <Jeep>: it changes nothing\n"},
        {"_CloneEnt", requestFor(12, "Tank_9", "Entity"), "_CloneEnt names no entity <Tank_9>: it changes nothing\n"},
        {"_RemoveEnt", requestFor(8, "Tank", "", 0, 0, made.id),
         "_RemoveEnt names no entity <Tank> of id " + std::to_string(made.id) + ": it changes nothing\n"},
    };
    for (int twice = 0; twice < 2; ++twice)
        for (const auto& [name, block, line] : refused) {
            gui.push(name, block);
            EXPECT_TRUE(run.logged(line)) << line << run.log();
        }
    for (const auto& [name, block, line] : refused)
        EXPECT_EQ(count(run.log(), line), 2u) << "in the log and on the standard error: " << line << run.log();
    EXPECT_EQ(pool.at(3).id(), 0) << "nothing made";

    // A name that fills its field: the second entity made of it is cut to make room for its id.
    Creation full[2];
    for (Creation& answer : full) {
        gui.push("_NewEnt", requestFor(12, fullName.c_str(), "Entity"));
        ASSERT_TRUE(nextAnswer(sim, "_NewEnt", answer)) << run.log();
    }
    EXPECT_EQ(full[0].name, fullName);
    const std::string suffix = "_" + std::to_string(full[1].id);
    EXPECT_EQ(full[1].name, fullName.substr(0, fullName.size() - suffix.size()) + suffix);
    EXPECT_EQ(run.quit(), 0);
}

// The pool's size in the simulations generated while it lives.
class PoolSize {
public:
    explicit PoolSize(int slots) : kept_(programPreferences().maxEntities) { programPreferences().maxEntities = slots; }
    ~PoolSize() { programPreferences().maxEntities = kept_; }

private:
    int kept_;
};

// Requests 3: in a pool of four slots beside E, Tanks are made and removed three times as many
// times as there are free slots, two at a time: each takes the lowest free slot, with its own
// record in it; E keeps its slot and runs on, and so does the last pair.
TEST(FlowTest, SlotsLeftByRemovedEntitiesAreTakenByNewOnes)
{
    constexpr int kSlots = 4;
    PoolSize size(kSlots);
    FlowRun run("reuse");
    GenFolders& folders = run.folders();
    addMover(folders, 21, "E");
    addBeepingEntry(folders, 31, "Tank", 10);
    ASSERT_TRUE(run.start());
    const PoolView pool(run);
    ASSERT_TRUE(waitFor([&] { return pool.at(0).id() == 21; }));
    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");
    std::set<int> taken;
    Creation pair[2];
    for (int round = 0; round < 3 * (kSlots - 1) / 2; ++round) {
        if (round > 0) {
            for (const Creation& made : pair) {
                gui.push("_RemoveEnt", requestFor(8, made.name.c_str(), "", 0, 0, made.id));
                ASSERT_TRUE(waitFor([&] { return pool.at(made.slot).free() == 1; })) << round << run.log();
            }
            // A slot is taken again from the cycle after the one it was left in.
            const float left = run.workstation().simTime();
            ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > left; }));
        }
        for (int i = 0; i < 2; ++i) {
            const float x = 100.0f * static_cast<float>(round * 2 + i);
            gui.push("_NewEnt", requestFor(12, "Tank", "Entity", x, 50));
            Creation& made = pair[i];
            ASSERT_TRUE(nextAnswer(sim, "_NewEnt", made)) << round << run.log();
            ASSERT_GT(made.slot, 0) << round;
            ASSERT_LT(made.slot, kSlots) << round;
            taken.insert(made.slot);
            ASSERT_TRUE(waitFor([&] { return pool.at(made.slot).id() == made.id && pool.at(made.slot).free() == 0; }))
                << round << run.log();
            EXPECT_NEAR(pool.at(made.slot).x(), x, 5) << "its own record, round " << round;
            EXPECT_NEAR(pool.at(made.slot).y(), 50, 1e-3) << round;
        }
        EXPECT_NE(pair[0].slot, pair[1].slot);
    }
    EXPECT_EQ(taken, (std::set<int>{1, 2})) << "the lowest free slots, again and again";
    EXPECT_EQ(pool.at(0).id(), 21);
    EXPECT_FALSE(staysPut(run, pool, 0)) << "E runs on";
    EXPECT_FALSE(staysPut(run, pool, pair[1].slot)) << "so does the last Tank";
    EXPECT_EQ(run.quit(), 0);
}

// Requests 5: a unit made while running comes with its members, each as far from it as its
// source is from the unit's source: a copy of unit U, 10 m east and 10 m south of it, with a
// copy of its member M; catalog unit Platoon made at (300, 400) with its member entry Scout.
// Each member is announced after its unit, as a member of it, in a slot of its own with the
// unit's id as its unit, and runs as its source does.
TEST(FlowTest, AUnitMadeOrCopiedWhileRunningComesWithItsMembers)
{
    FlowRun run("unit");
    GenFolders& folders = run.folders();
    addUnitBesideE(folders)->rec->setY(150);
    ScnRep* scenario = folders.db.getScenario("S");
    EntRep* platoon = folders.addEntity(scenario, 31, "Platoon", true);
    EntRep* scout = folders.addEntity(scenario, 32, "Scout", true);
    platoon->rec->setX(50);
    platoon->rec->setY(60);
    platoon->rec->setIsUnit(1);
    scout->rec->setX(60);
    scout->rec->setY(40);
    scout->rec->setSpeed(4);
    scout->rec->setHeading(static_cast<float>(M_PI / 2));
    ASSERT_EQ(platoon->joinUnit(scout), 1);
    ASSERT_TRUE(run.start());
    const PoolView pool(run);
    ASSERT_TRUE(waitFor([&] { return pool.at(1).id() == 23 && pool.at(1).unitId() == 22; })) << run.log();
    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");

    struct Case {
        const char* request;
        const char* unit;
        float x, y;
        const char* member;
        bool memberNameTaken;
        float memberDx, memberDy, memberSpeed;  // from the unit
    };
    const Case cases[] = {
        {"_CloneEnt", "U", 10, -10, "M", true, 0, -50, 10},
        {"_NewEnt", "Platoon", 300, 400, "Scout", false, 10, -20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        gui.push(c.request, requestFor(12, c.unit, "Entity", c.x, c.y));
        Creation made;
        Creation madeMember;
        ASSERT_TRUE(nextAnswer(sim, c.request, made)) << run.log();
        ASSERT_TRUE(nextAnswer(sim, c.request, madeMember)) << run.log();
        EXPECT_EQ(made.source, c.unit);
        EXPECT_EQ(made.unit, 0);
        EXPECT_EQ(madeMember.source, c.member);
        const std::string memberName = c.memberNameTaken ? c.member + ("_" + std::to_string(madeMember.id)) : c.member;
        EXPECT_EQ(madeMember.name, memberName);
        EXPECT_EQ(madeMember.unit, made.id);
        EXPECT_NEAR(madeMember.x - made.x, c.memberDx, 1e-3);
        EXPECT_NEAR(madeMember.y - made.y, c.memberDy, 1e-3);
        EXPECT_NE(madeMember.slot, made.slot);
        ASSERT_TRUE(waitFor([&] { return pool.at(madeMember.slot).id() == madeMember.id; })) << run.log();
        EXPECT_EQ(pool.at(madeMember.slot).unitId(), made.id);
        EXPECT_EQ(pool.at(made.slot).isUnit(), 1);
        EXPECT_FLOAT_EQ(pool.at(madeMember.slot).speed(), c.memberSpeed) << "as its source runs";
        EXPECT_FALSE(staysPut(run, pool, madeMember.slot));
    }
    EXPECT_EQ(run.quit(), 0);
}

// Where E of class Rover goes: from (100, 200) at 10 m/s, 10 m east to P1, 10 m south to P2,
// whose routine mark reaches it at its speed parameter and logs it, and 10 m west to P3.
struct PlanLeg {
    const char* name;
    double x;
    double y;
    double reachedAt;  // seconds from the start
};
const PlanLeg kLegs[] = {{"P1", 110, 200, 1}, {"P2", 110, 190, 2}, {"P3", 100, 190, 3}};

void addPlan(GenFolders& folders, EntRep* entity, int loops)
{
    auto* rover = new ClassDef(kEntityCode, "Rover");
    folders.db.classes.addToEntity(rover);
    rover->methods = std::make_unique<RoutineList>(rover, rover->name);
    RoutineRep* mark = rover->methods->newRoutine("mark");
    mark->data.set("float speed;  //&&  DEF[] UNIT[m/s]\n", nullptr);
    mark->code.set("if (reachedPos(speed)) {\n"
                  "   fprintf(fout, \"mark at %.4f after %d calls\\n\", qx_rtc->getCurrentRealTime(), call);\n"
                  "   return DONE;\n"
                  "}\nreturn AGAIN;\n",
                  nullptr);
    mark->rebuildInterface();
    entity->className.set("Rover");
    entity->plan = new PlanDef(entity);
    entity->plan->restartAtEnd = loops;
    for (const PlanLeg& leg : kLegs) {
        auto* point = new PlanPoint(leg.name);
        point->position = WCoord(leg.x, leg.y, 0);
        if (std::strcmp(leg.name, "P2") == 0) {
            point->routine = mark;
            point->updateInterface();
            std::strcpy(point->parameters->pick("mark", 0)->value, "10");
        }
        entity->plan->add(point);
    }
}

class PlanTest : public ::testing::TestWithParam<int> {};

// Plans 1: E reaches P1, P2 and P3 in order at the times of their legs, each reported with
// "_RoutineDone" and its index while E is at the point, P2's routine logging once; then
// "_PlanDone", and E stops, or with a looping plan heads for P1 again.
TEST_P(PlanTest, AnEntityFollowsItsPlanPointByPoint)
{
    const int loops = GetParam();
    FlowRun run("plan");
    GenFolders& folders = run.folders();
    EntRep* entity = addMover(folders, 21, "E");
    addPlan(folders, entity, loops);
    ASSERT_TRUE(run.start());
    const PoolView pool(run);
    EventRing done(run.workstation(), "sim");
    const float from = run.workstation().simTime();

    // Each report with the time and place it was seen at.
    struct Report {
        std::string name;
        int index;
        float at;
        double x;
        double y;
    };
    std::vector<Report> reports;
    auto reported = [&](const char* name, int index) {
        for (const Report& report : reports)
            if (report.name == name && report.index == index)
                return true;
        return false;
    };
    const int wanted = loops ? 4 : 3;
    ASSERT_TRUE(waitFor([&] {
        while (const EvtItem* item = done.pop()) {
            int index = 0;
            std::memcpy(&index, item->data, sizeof index);
            const EntRecord record = pool.at(0);
            reports.push_back({item->name, index, run.workstation().simTime() - from, record.x(), record.y()});
        }
        return reports.size() > static_cast<size_t>(wanted);
    }, 15)) << run.log();
    for (size_t i = 0; i < 3; ++i) {
        const Report& report = reports[i];
        const PlanLeg& leg = kLegs[i];
        EXPECT_EQ(report.name, "_RoutineDone") << leg.name;
        EXPECT_EQ(report.index, static_cast<int>(i)) << leg.name;
        EXPECT_NEAR(report.at, leg.reachedAt, 0.2) << leg.name;
        EXPECT_NEAR(std::hypot(report.x - leg.x, report.y - leg.y), 0, 1.0) << leg.name;
    }
    EXPECT_EQ(reports[3].name, "_PlanDone");
    EXPECT_EQ(count(run.log(), "mark at "), 1u) << run.log();
    EXPECT_NEAR(loggedTime(run.log(), "mark at "), 2.0, 0.1) << run.log();
    if (loops) {
        ASSERT_TRUE(reported("_RoutineDone", 0) && reports.size() > 4) << run.log();
        EXPECT_EQ(reports[4].name, "_RoutineDone");
        EXPECT_EQ(reports[4].index, 0) << "P1 again";
        EXPECT_NEAR(reports[4].at, 3 + std::hypot(10.0, 10.0) / 10, 0.2);
    } else {
        EXPECT_FLOAT_EQ(pool.at(0).speed(), 0.0f);
        EXPECT_TRUE(staysPut(run, pool, 0)) << "stopped at P3";
    }
    EXPECT_EQ(run.quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "Looping" : "Once"; });

// Requests 2: catalog entry Tank of class Rover carries Radar (range 7 in its values) and the
// plan. Made at E's start point while the scenario runs, its Radar starts with its values and
// ticks, it follows the plan to its end, P2's routine logging once, and Stop cleans Radar up.
TEST(FlowTest, AnEntityMadeWhileRunningRunsItsModelsAndPlan)
{
    FlowRun run("made");
    GenFolders& folders = run.folders();
    ModelsInUse models(folders.db.models);
    CompRep* radarItem = addSensors(folders).first;
    addMover(folders, 21, "E");
    EntRep* tank = addBeepingEntry(folders, 31, "Tank", 10);
    BhvRep* radar = tank->addModel(radarItem, 0, 0);
    ASSERT_TRUE(radar && radar->userInterface);
    ASSERT_EQ(radar->userInterface->find("Radar")->setValue("range", "7"), 1);
    addPlan(folders, tank, 0);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(waitFor([&] { return run.workstation().simTime() > 0.2f; }));
    EXPECT_EQ(run.log().find("Radar init"), std::string::npos) << "no Tank yet";

    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");
    gui.push("_NewEnt", requestFor(12, "Tank", "Rover", 100, 200));
    ASSERT_TRUE(run.logged("Radar init 7\n")) << run.log();
    ASSERT_TRUE(waitFor([&] { return loggedTimes(run.log(), "Radar tic 7 at ").size() >= 3; })) << run.log();
    std::vector<std::string> reports;
    ASSERT_TRUE(waitFor([&] {
        while (const EvtItem* item = sim.pop())
            if (std::strcmp(item->text, "Tank") == 0)
                reports.emplace_back(item->name);
        return !reports.empty() && reports.back() == "_PlanDone";
    }, 15)) << run.log();
    const std::vector<std::string> expected = {"_RoutineDone", "_RoutineDone", "_RoutineDone", "_PlanDone"};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(count(run.log(), "mark at "), 1u) << run.log();
    EXPECT_EQ(run.quit(), 0);
    EXPECT_EQ(count(run.log(), "Radar clean 7\n"), 1u) << run.log();
}

// Requests 6: the laps the workstation keeps in the attachments of Counter1, 300 for E and 500
// for catalog entry Tank, are what each starts counting from: E at the start of a run on the
// runtime copy holding them, the Tank made from the entry while it runs.
TEST(FlowTest, EntitiesStartWithTheValuesTheirAttachmentsHold)
{
    FlowRun run("attached");
    GenFolders& folders = run.folders();
    folders.db.options.rtIntfc = 1;
    LogkRep* counter = countingLogic(folders);
    EntRep* entity = addRunner(folders, 21, "E", counter, "Counter1");
    EntRep* tank = folders.addEntity(folders.db.getScenario("S"), 31, "Tank", true);
    BhvRep* tankCounter = tank->addLogic(counter, 1, 0, 0);
    nameBehaviour(tankCounter, "Counter1");
    const std::pair<BhvRep*, const char*> values[] = {{static_cast<BhvRep*>(entity->logics[0]), "300"},
                                                      {tankCounter, "500"}};
    RtInterface answers;
    answers.attach(run.workstation().upd, "sim");
    // The attachments hold the logic's parameters once it is generated.
    ASSERT_TRUE(run.start());
    for (const auto& [attached, laps] : values) {
        CIntfcItem* item = itemAt(attached->userInterface, {"laps"});
        ASSERT_NE(item, nullptr) << laps;
        std::snprintf(item->value, sizeof item->value, "%s", laps);
    }
    ASSERT_TRUE(run.relaunch());
    const long first = lapsOf(run, answers, "E");
    EXPECT_GE(first, 300) << run.log();
    EXPECT_LT(first, 400) << "from 300, 10 a second";

    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");
    gui.push("_NewEnt", requestFor(12, "Tank", "Entity", 0, 0));
    Creation made;
    ASSERT_TRUE(nextAnswer(sim, "_NewEnt", made)) << run.log();
    const long madeLaps = lapsOf(run, answers, "Tank");
    EXPECT_GE(madeLaps, 500) << run.log();
    EXPECT_LT(madeLaps, 600);
    EXPECT_EQ(run.quit(), 0);
}

// Requests 4: E of class Rover counts laps in Counter1, set to 1000 by the workstation,
// carries Radar, whose range grows by one at each of its tics from 7, and follows the plan. Its
// copy, made once E is past P1, starts with E's laps and range as they are then, not with
// the defaults or the design's values, and heads for P2 as E does.
TEST(FlowTest, ACopyStartsWithItsSourcesValuesAndPlaceInThePlan)
{
    FlowRun run("copied");
    GenFolders& folders = run.folders();
    folders.db.options.rtIntfc = 1;
    ModelsInUse models(folders.db.models);
    CompRep* radarItem = addSensors(folders).first;
    radarItem->runCode.set("range++;\n", nullptr);
    EntRep* entity = addRunner(folders, 21, "E", countingLogic(folders), "Counter1");
    BhvRep* radar = entity->addModel(radarItem, 0, 0);
    ASSERT_TRUE(radar && radar->userInterface);
    ASSERT_EQ(radar->userInterface->find("Radar")->setValue("range", "7"), 1);
    addPlan(folders, entity, 0);
    RtInterface answers;
    RtInterface values;
    answers.attach(run.workstation().upd, "sim");
    values.attach(run.workstation().upd, "gui");
    ASSERT_TRUE(run.start());
    EventRing gui(run.workstation(), "gui");
    EventRing sim(run.workstation(), "sim");
    sendLaps(values, "1000");
    ASSERT_TRUE(waitFor([&] { return lapsOf(run, answers, "E") >= 1000; })) << run.log();
    ASSERT_TRUE(waitFor([&] {
        const EvtItem* item = sim.pop();
        return item && std::strcmp(item->name, "_RoutineDone") == 0;
    })) << "E at P1\n" << run.log();

    gui.push("_CloneEnt", requestFor(12, "E", "Rover"));
    Creation copy;
    ASSERT_TRUE(nextAnswer(sim, "_CloneEnt", copy)) << run.log();
    EXPECT_GE(lapsOf(run, answers, copy.name.c_str()), 1000) << run.log();
    ASSERT_TRUE(waitFor([&] { return count(run.log(), "Radar init ") == 2; })) << run.log();
    const std::string log = run.log();
    const size_t second = log.find("Radar init ", log.find("Radar init ") + 1);
    EXPECT_GT(std::atoi(log.c_str() + second + std::strlen("Radar init ")), 7) << log;
    int first = -1;
    ASSERT_TRUE(waitFor([&] {
        const EvtItem* item = sim.pop();
        if (item && copy.name == item->text && std::strcmp(item->name, "_RoutineDone") == 0)
            std::memcpy(&first, item->data, sizeof first);
        return first >= 0;
    }, 5)) << run.log();
    EXPECT_EQ(first, 1) << "P2 first";
    EXPECT_EQ(run.quit(), 0);
}

// A batch of the database running scenario S: its callback logs its phases, its code at each
// iteration where E is, its exit condition ends each iteration after a second.
BatchRep* addBatch(GenFolders& folders, const char* name, int runs, const char* tic)
{
    BatchRep* batch = folders.db.batches.create(0, 0, name);
    batch->runs = runs;
    std::snprintf(batch->scenario, sizeof batch->scenario, "%s", "S");
    const std::string log = std::string("fprintf(fout, \"") + name;
    batch->setCode1((log + " %s\\n\", _phase == INIT ? \"init\" : _phase == RESET ? \"reset\" : \"clean\");\n").c_str());
    batch->setCode2(("Qx_Entity* e = qx_rtc->scenario->findEntity((char*)\"E\");\n" + log
                     + " iteration %d of %d at %.1f %.1f\\n\", cIter(), nbIter(), e->pos.x, e->pos.y);\n" + tic)
                        .c_str());
    batch->setCode4(("if (chrono.time(\"start\") < 1) return AGAIN;\n"
                     "Qx_Entity* e = qx_rtc->scenario->findEntity((char*)\"E\");\n"
                     + log + " iteration %d ends at %.1f\\n\", cIter(), e->pos.x);\nreturn DONE;\n")
                        .c_str());
    return batch;
}

// Batches: Trio runs S three times, each iteration from a fresh start (E back at (100, 200)
// when it begins, about 10 m east a second later when its exit condition ends it), each
// reported by a monitor record with its number; then Trio's successor Last, on the scenario
// started as it names none, whose code ends it at its first iteration, and the run stops. Each batch is set up once, reset at each of its
// iterations and cleaned up at its end.
TEST(FlowTest, ABatchRunsItsIterationsEachFromAFreshStartOfItsScenario)
{
    FlowRun run("batch");
    GenFolders& folders = run.folders();
    addMover(folders, 21, "E");
    BatchRep* trio = addBatch(folders, "Trio", 3, "return AGAIN;\n");
    BatchRep* last = addBatch(folders, "Last", 5, "return DONE;\n");
    // Naming no scenario, it runs the one started.
    last->scenario[0] = '\0';
    trio->exitLink->setTarget(last, 2);
    folders.db.batches.setActive(trio);
    ASSERT_TRUE(run.start());
    // Read as the workstation reads them, while the batches run.
    ASSERT_TRUE(waitFor([&] {
        run.records();
        return run.workstation().state() == rtc::kStopped;
    })) << run.log();

    const std::string log = run.log();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const std::string iteration = "Trio iteration " + std::to_string(i);
        EXPECT_EQ(count(log, iteration + " of 3 at 100.0 200.0\n"), 1u) << log;
        const std::vector<double> ends = loggedTimes(log, iteration + " ends at ");
        ASSERT_EQ(ends.size(), 1u) << log;
        EXPECT_NEAR(ends[0], 110.0, 1.0);
    }
    EXPECT_EQ(log.find("Trio iteration 4"), std::string::npos);
    EXPECT_EQ(count(log, "Trio init\n"), 1u) << log;
    EXPECT_EQ(count(log, "Trio reset\n"), 3u) << log;
    const size_t trioClean = log.find("Trio clean\n");
    const size_t lastInit = log.find("Last init\n");
    ASSERT_NE(trioClean, std::string::npos) << log;
    EXPECT_LT(trioClean, lastInit) << "Trio ends before Last starts";
    EXPECT_EQ(count(log, "Last iteration 1 of 5 at 100.0 200.0\n"), 1u) << log;
    EXPECT_EQ(log.find("Last iteration 2"), std::string::npos) << "its code ended it";
    EXPECT_EQ(count(log, "Last clean\n"), 1u) << log;

    std::vector<std::pair<std::string, int>> reported;
    for (const RuntimeMsg& record : run.records())
        if (record.type == BatchRep::kType && record.kind == 15)
            reported.emplace_back(std::string(record.name) + " " + record.text, record.code);
    const std::vector<std::pair<std::string, int>> expected = {
        {"Trio 1", 1}, {"Trio 2", 1}, {"Trio 3", 1}, {"Trio ", -1}, {"Last 1", 1}, {"Last ", -1}};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(run.quit(), 0) << run.log();
}

// A batch's code finds its batch by name, as its default Variables text tells.
TEST(FlowTest, ABatchsCodeFindsItsBatchByName)
{
    FlowRun run("findbatch");
    GenFolders& folders = run.folders();
    addMover(folders, 21, "E");
    BatchRep* self = addBatch(folders, "Self", 1,
                              "fprintf(fout, \"found %d, none %d\\n\", qx_rtc->findBatch(\"Self\") == this,\n"
                              "        qx_rtc->findBatch(\"Other\") == NULL);\nreturn AGAIN;\n");
    folders.db.batches.setActive(self);
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(waitFor([&] {
        run.records();
        return run.workstation().state() == rtc::kStopped;
    })) << run.log();
    EXPECT_EQ(count(run.log(), "found 1, none 1\n"), 1u) << run.log();
    EXPECT_EQ(run.quit(), 0) << run.log();
}

} // namespace

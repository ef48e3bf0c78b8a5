// What the workstation shows of a running behaviour: the main window in the test process, a
// simulation generated from its database, built with g++ and launched, started with Start and
// followed by the beat's polls, the entity current and its logic open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "DatabaseWindow.h"
#include "EngineTestSupport.h"
#include "FlowDesign.h"
#include "core/CanvasRecorder.h"
#include "database/SimpleObj.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/WatchRep.h"

namespace {

using namespace engine_test;

class LiveBehaviourTest : public DatabaseWindowTest {
protected:
    LiveBehaviourTest() { livePolls = true; }
    ~LiveBehaviourTest() override
    {
        if (sim_ && sim_->running()) {
            runtimeLink().rtc.storeRelease(rtc::kState, rtc::kQuitRequest);
            sim_->wait(10);
        }
        sim_.reset();
        fs::remove_all(dir_);
    }

    // Saves the database and opens it in the window, as the user does; the simulation's folder
    // stays the test's.
    ::testing::AssertionResult openInWindow()
    {
        Database& db = database();
        const std::string simPath = db.options.simPath;
        std::filesystem::create_directories(dbFolder());
        if (db.save(dbFolder().c_str(), "Live") != 1)
            return ::testing::AssertionFailure() << "not saved";
        db.modified = 0;
        if (window().openDatabase(dbFile("Live").c_str(), 1) != 1)
            return ::testing::AssertionFailure() << "not opened";
        setField(db.options.simPath, simPath);
        return ::testing::AssertionSuccess();
    }
    // Generates the database, builds and launches the simulation on the window's link; then
    // the scenario and entity current, Start as the button sends it. False with the reason.
    ::testing::AssertionResult launchAndStart(EntRep* entity)
    {
        setField(folders_.db.options.simName, "flow");
        if (folders_.generate("flow") != 1 || folders_.db.saveRT(dir_.c_str(), "flow") != 1)
            return ::testing::AssertionFailure() << "not generated";
        const std::string program = buildSimulation(folders_.gen(), dir_, "flow");
        if (program.empty())
            return ::testing::AssertionFailure() << readFile(dir_ / "build.log");
        sim_ = std::make_unique<Process>(std::vector<std::string>{program},
                                         std::map<std::string, std::string>{{"BRINDLEX_DIR", dir_.string()},
                                                                            {"BRINDLEX_RT_DIR", dir_.string()}},
                                         (dir_ / "output.txt").string());
        if (!waitFor([] { return simulationLoaded(); }))
            return ::testing::AssertionFailure() << "not loaded\n" << log();
        currentScenario = entity->scenario;
        currentEntity = entity;
        window().sl_startClick(nullptr);
        if (!waitFor([] { return simulationActive(); }))
            return ::testing::AssertionFailure() << "not running\n" << log();
        return ::testing::AssertionSuccess();
    }
    // After the launch and Start, the first beat makes the run's copies of the entities: the
    // copy of the entity, then current, or null.
    EntRep* startRunning(EntRep* entity)
    {
        if (!launchAndStart(entity) || !beatUntil([] { return currentScenario->runtimeBuilt != 0; }))
            return nullptr;
        EntRep* running = currentScenario->findEntity(entity->name);
        if (running == entity)
            return nullptr;
        currentEntity = running;
        return running;
    }
    // Opens the definition of the entity's behaviour as a double click on the behaviour does
    // while the run lasts.
    void openDefinition(BaseObj* behaviour)
    {
        workspace.currentBehaviour = behaviour;
        window().DrawAreaDoubleClick(nullptr);
    }
    // One beat of the main window's timer.
    void beat()
    {
        window().mapBeatTimer();
        QApplication::processEvents();
    }
    // Beats until done holds; false after the time.
    bool beatUntil(const std::function<bool()>& done, double seconds = 20)
    {
        return waitFor([&] {
            beat();
            return done();
        }, seconds);
    }
    std::string log() const { return readFile(dir_ / "sim_out.txt") + readFile(dir_ / "output.txt"); }
    std::string scenarioLog() { return latin1(window().TextLog->toPlainText()); }

    GenFolders folders_;
    fs::path dir_ = tempDir("live");
    std::unique_ptr<Process> sim_;
};

// The names of the nodes whose highlight counter is at the highlight length.
std::set<std::string> atLength(std::initializer_list<SimpleObj*> nodes)
{
    std::set<std::string> lit;
    for (SimpleObj* node : nodes)
        if (node->highlight == programPreferences().highlightFade)
            lit.insert(node->name);
    return lit;
}

// The boxes the paint outlined in magenta: a task's rectangle, a state's rounded one.
std::vector<std::vector<int>> magentaBoxes(const CanvasRecorder& canvas)
{
    std::vector<std::vector<int>> found;
    for (const CanvasRecorder::Call& call : canvas.calls())
        if ((call.op == "rectangle" || call.op == "roundRect") && call.state.penColor == kLineMagenta)
            found.emplace_back(call.args.begin(), call.args.begin() + 4);
    return found;
}

// Whether a line of the log is "[<k>] " and the text, k a number.
bool hasNumberedLine(const std::string& log, const std::string& text)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const size_t close = line.find("] ");
        if (line.size() > 1 && line[0] == '[' && close != std::string::npos && close > 1
            && line.find_first_not_of("0123456789", 1) == close && line.substr(close + 2) == text)
            return true;
    }
    return false;
}

std::vector<int> box(const SimpleObj* node)
{
    return {node->x, node->y, node->x + node->width, node->y + node->height};
}

// The patrol logic with the counting watcher W: the nodes are lit at the highlight
// length one after the other, A, then S, then B, each outlined in magenta while it is current;
// W lights with "v=3" and the scenario log holds its line.
TEST_F(LiveBehaviourTest, TheRunningNodeIsHighlightedAndTheWatcherLit)
{
    folders_.db.options.watchers = 1;
    LogkRep* logic = patrolLogic(folders_);
    addCountingWatcher(logic);
    logic->newId();
    addRunner(folders_, 21, "E", logic, "Patrol1");
    ASSERT_TRUE(openInWindow());
    logic = dynamic_cast<LogkRep*>(database().logics.find("Patrol", nullptr));
    ASSERT_NE(logic, nullptr);
    EntRep* entity = database().getScenario("S")->findDesignEntity("E");
    auto* watcher = dynamic_cast<WatchRep*>(logic->find(WatchRep::kType, "W", nullptr));
    auto* a = dynamic_cast<SimpleObj*>(logic->find(TaskRep::kType, "A", nullptr));
    auto* s = dynamic_cast<SimpleObj*>(logic->find(StateRep::kType, "S", nullptr));
    auto* b = dynamic_cast<SimpleObj*>(logic->find(TaskRep::kType, "B", nullptr));
    ASSERT_TRUE(entity && watcher && a && s && b);
    b->x = 300;
    EntRep* running = startRunning(entity);
    ASSERT_NE(running, nullptr) << log();
    openDefinition(running->logics[0]);
    ASSERT_EQ(currentLogic, logic);

    // What is lit after each beat is noted, the same state once; "Go" is sent after A's 3rd tic.
    std::vector<std::set<std::string>> lit;
    bool watcherLit = false;
    bool pushed = false;
    ASSERT_TRUE(beatUntil([&] {
        const std::set<std::string> now = atLength({a, s, b});
        if (now.size() == 1) {
            CanvasRecorder canvas;
            window().paintDiagram(canvas);
            SimpleObj* node = *now.begin() == "A" ? a : *now.begin() == "S" ? s : b;
            EXPECT_EQ(magentaBoxes(canvas), std::vector<std::vector<int>>{box(node)}) << node->name;
        }
        if (!now.empty() && (lit.empty() || lit.back() != now))
            lit.push_back(now);
        watcherLit = watcherLit || (std::string(watcher->displayText) == "v=3" && watcher->lampColour == watcher->onColour);
        if (!pushed && log().find("A tic 3\n") != std::string::npos) {
            // As the hook window sends it: the text names the entity.
            const std::vector<unsigned char> block(evt::kDataSize);
            guiEvents().push("Go", running->name, block.data(), 0, 0);
            pushed = true;
        }
        return !lit.empty() && lit.back() == std::set<std::string>{"B"} && watcherLit;
    }, 30)) << log() << scenarioLog();
    const std::vector<std::set<std::string>> expected = {{"A"}, {"S"}, {"B"}};
    EXPECT_EQ(lit, expected);
    EXPECT_TRUE(hasNumberedLine(scenarioLog(), "E: v=3")) << scenarioLog();
}

} // namespace

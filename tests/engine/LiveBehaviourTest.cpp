// What the workstation shows of a running behaviour: the main window in the test process, a
// simulation generated from its database, built with g++ and launched, started with Start and
// followed by the beat's polls, the entity current and its logic open.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "DatabaseWindow.h"
#include "DialogControls.h"
#include "EngineTestSupport.h"
#include "FlowDesign.h"
#include "core/CanvasRecorder.h"
#include "database/CInterface.h"
#include "database/SimpleObj.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "engine/src/RecordSet.h"
#include "launch/Logger.h"
#include "launch/LinkLayout.h"
#include "launch/RtEvents.h"
#include "launch/forms/THookEntWin.h"
#include "launch/forms/THookScnWin.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/RtEnds.h"
#include "launch/UpdateBlock.h"
#include "launch/forms/TReplayProp.h"
#include "map/Draw.h"
#include "map/GlRecorder.h"
#include "map/MapPaint.h"
#include "MapPane.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/WatchRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "terrain/TerrainRep.h"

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
    // The database opened in the window, launched and started with the design entity of the
    // name current: its running copy, then current, or null.
    EntRep* startInWindow(const char* entityName)
    {
        if (!openInWindow())
            return nullptr;
        EntRep* entity = database().getScenario("S")->findDesignEntity(entityName);
        return entity ? startRunning(entity) : nullptr;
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
    // Opens the behaviour's dialog as a press on the behaviour and Properties do.
    TBehavProp* openProperties(BhvRep* behaviour)
    {
        currentAttachment = behaviour;
        window().sel_properties(nullptr);
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TBehavProp*>(behaviour->win);
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    // Beats until the simulation's time has gone on by half a second; whether held stayed true.
    bool holdsForHalfASecond(const std::function<bool()>& held)
    {
        const float from = rtcRunTime();
        bool kept = true;
        beatUntil([&] {
            kept = kept && held();
            return rtcRunTime() > from + 0.5f;
        });
        return kept && held();
    }
    void letHalfASecondPass()
    {
        holdsForHalfASecond([] { return true; });
    }
    std::string log() const { return readFile(dir_ / "sim_out.txt") + readFile(dir_ / "output.txt"); }
    std::string scenarioLog() { return latin1(window().TextLog->toPlainText()); }

    GenFolders folders_;
    fs::path dir_ = tempDir("live");
    std::unique_ptr<Process> sim_;
};

bool atLength(const Base* object)
{
    return object->highlight == programPreferences().highlightFade;
}

// The names of the objects whose highlight counter is at the highlight length.
std::set<std::string> atLength(std::initializer_list<const Base*> objects)
{
    std::set<std::string> lit;
    for (const Base* object : objects)
        if (atLength(object))
            lit.insert(object->name);
    return lit;
}

// What is lit, noted beat after beat: each state unlike the one before it.
class LitSequence {
public:
    void note(const std::set<std::string>& now)
    {
        if (all_.empty() ? !now.empty() : all_.back() != now)
            all_.push_back(now);
    }
    // The states noted, without the empty ones and the repeats they part.
    std::vector<std::set<std::string>> shown() const
    {
        std::vector<std::set<std::string>> states;
        for (const std::set<std::string>& state : all_)
            if (!state.empty() && (states.empty() || states.back() != state))
                states.push_back(state);
        return states;
    }
    const std::vector<std::set<std::string>>& noted() const { return all_; }
    bool endsWith(const std::set<std::string>& state) const { return !all_.empty() && all_.back() == state; }
    // How many times the name came to be lit.
    size_t lightings(const std::string& name) const
    {
        size_t count = 0;
        bool was = false;
        for (const std::set<std::string>& state : all_) {
            const bool is = state.count(name) != 0;
            count += is && !was;
            was = is;
        }
        return count;
    }
    // Whether the shown states pass through these in that order, others between them.
    bool passes(const std::vector<std::set<std::string>>& states) const
    {
        const std::vector<std::set<std::string>> seen = shown();
        auto at = seen.begin();
        for (const std::set<std::string>& state : states) {
            at = std::find(at, seen.end(), state);
            if (at == seen.end())
                return false;
            ++at;
        }
        return true;
    }

private:
    std::vector<std::set<std::string>> all_;
};

LogkRep* logicNamed(const char* name)
{
    return dynamic_cast<LogkRep*>(database().logics.find(name, nullptr));
}

template <class Rep>
SimpleObj* node(LogkRep* logic, const char* name)
{
    return dynamic_cast<SimpleObj*>(logic->find(Rep::kType, name, nullptr));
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
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    logic = logicNamed("Patrol");
    ASSERT_NE(logic, nullptr);
    auto* watcher = dynamic_cast<WatchRep*>(logic->find(WatchRep::kType, "W", nullptr));
    SimpleObj* a = node<TaskRep>(logic, "A");
    SimpleObj* s = node<StateRep>(logic, "S");
    SimpleObj* b = node<TaskRep>(logic, "B");
    ASSERT_TRUE(watcher && a && s && b);
    b->x = 300;
    openDefinition(running->logics[0]);
    ASSERT_EQ(currentLogic, logic);

    // What is lit after each beat is noted; "Go" is sent after A's 3rd tic.
    LitSequence lit;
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
        lit.note(now);
        watcherLit = watcherLit || (std::string(watcher->displayText) == "v=3" && watcher->lampColour == watcher->onColour);
        if (!pushed && log().find("A tic 3\n") != std::string::npos) {
            // As the hook window sends it: the text names the entity.
            const std::vector<unsigned char> block(evt::kDataSize);
            guiEvents().push("Go", running->name, block.data(), 0, 0);
            pushed = true;
        }
        return lit.endsWith({"B"}) && watcherLit;
    }, 30)) << log() << scenarioLog();
    const std::vector<std::set<std::string>> expected = {{"A"}, {"S"}, {"B"}};
    EXPECT_EQ(lit.shown(), expected);
    EXPECT_TRUE(hasNumberedLine(scenarioLog(), "E: v=3")) << scenarioLog();
}

// The scenario's player seen from the window: its running behaviour is lit, and the nodes of
// its open logic as an entity's are: after a second of W, A for a second, then B.
TEST_F(LiveBehaviourTest, ThePlayersRunningLogicIsLitAsAnEntitysIs)
{
    auto* steps = folders_.db.logics.addLogic(new LogkRep("Steps"));
    const char* const second = "static int n = 0;\nreturn ++n >= 15 ? DONE : AGAIN;\n";
    TaskRep* wait = addTask(steps, "W", "", "", second);
    startsAtOnce(wait);
    TaskRep* first = addTask(steps, "A", "", "", second);
    wait->exitLink->setTarget(first, 1);
    first->exitLink->setTarget(addTask(steps, "B", "", "", "return AGAIN;\n"), 1);
    steps->newId();
    addMover(folders_, 21, "E");
    nameBehaviour(folders_.db.getScenario("S")->player.addLogic(steps, 1, 0, 0), "Steps1");
    ASSERT_TRUE(openInWindow());
    EntRep* player = &database().getScenario("S")->player;
    ASSERT_TRUE(launchAndStart(player));
    ASSERT_TRUE(beatUntil([] { return currentScenario->runtimeBuilt != 0; }));
    // The player stays the design's while the run lasts.
    currentEntity = player;
    ASSERT_EQ(player->logics.nbElem(), 1);
    BaseObj* behaviour = player->logics[0];
    openDefinition(behaviour);
    LogkRep* logic = logicNamed("Steps");
    ASSERT_EQ(currentLogic, logic);
    SimpleObj* a = node<TaskRep>(logic, "A");
    SimpleObj* b = node<TaskRep>(logic, "B");
    ASSERT_TRUE(a && b);

    LitSequence lit;
    bool behaviourLit = false;
    ASSERT_TRUE(beatUntil([&] {
        lit.note(atLength({a, b}));
        behaviourLit = behaviourLit || behaviour->highlight > 0;
        return lit.endsWith({"B"}) && behaviourLit;
    })) << log() << ::testing::PrintToString(lit.noted());
    const std::vector<std::set<std::string>> expected = {{"A"}, {"B"}};
    EXPECT_EQ(lit.shown(), expected);
}

// The monitor records the window has taken from the update block's ring since the last look,
// read from the ring's slots behind its read index, which a beat moves on by any number.
class TakenRecords {
public:
    TakenRecords() : read_(head().int32(kMonitorHead.read)) {}
    std::vector<RuntimeMsg> since()
    {
        std::vector<RuntimeMsg> taken;
        for (const int32_t now = head().loadAcquire(kMonitorHead.read); read_ != now; read_ = (read_ + 1) % kFixedRingRecords)
            taken.push_back(readMonitorRecord(updateBlock().part(upd::kMonitor + kMonitorHead.size + read_ * mon::kSize, mon::kSize)));
        return taken;
    }

private:
    static LinkBytes head() { return updateBlock().part(upd::kMonitor, kMonitorHead.size); }
    int32_t read_;
};

// Rule 6 as the simulation reported it to the window: both legs of the splitter lit together,
// then the synchro lit beside the left leg once the right one arrived, then the node after the
// synchro alone. A beat may take several records: the window shows after each beat one of the
// states the records passed through, and Z alone at the end.
TEST_F(LiveBehaviourTest, TheJoinedLegsAreLitThenTheNodeAfterTheSynchro)
{
    // Inactive at start: its run begins at the dialog's Start, once the window follows it.
    attachLogic(addMover(folders_, 21, "E"), joinLogic(folders_, "Join", 0), "Join1", 1);
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    LogkRep* logic = logicNamed("Join");
    ASSERT_NE(logic, nullptr);
    SimpleObj* right = node<TaskRep>(logic, "R");
    SimpleObj* left = node<TaskRep>(logic, "L");
    SimpleObj* join = node<SyncRep>(logic, "Y");
    SimpleObj* after = node<TaskRep>(logic, "Z");
    ASSERT_TRUE(right && left && join && after);
    auto* behaviour = dynamic_cast<BhvRep*>(running->logics[0]);
    ASSERT_NE(behaviour, nullptr);
    openDefinition(behaviour);
    ASSERT_EQ(currentLogic, logic);
    ASSERT_TRUE(beatUntil([&] { return behaviour->waiting != 0; })) << log();
    TakenRecords records;
    TBehavProp* dialog = openProperties(behaviour);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_start");

    // A record with a code of 0 or more enters its node, one below 0 leaves it.
    const std::set<std::string> nodes = {"R", "L", "Y", "Z"};
    std::set<std::string> current;
    LitSequence reported;
    std::set<std::set<std::string>> states = {current};
    std::vector<std::set<std::string>> shownAtBeats;
    ASSERT_TRUE(beatUntil([&] {
        for (const RuntimeMsg& record : records.since()) {
            if (!nodes.count(record.name))
                continue;
            if (record.code >= 0)
                current.insert(record.name);
            else
                current.erase(record.name);
            reported.note(current);
            states.insert(current);
        }
        shownAtBeats.push_back(atLength({right, left, join, after}));
        return reported.endsWith({"Z"}) && shownAtBeats.back() == std::set<std::string>{"Z"};
    })) << log() << ::testing::PrintToString(reported.noted());
    EXPECT_TRUE(reported.passes({{"L", "R"}, {"L", "Y"}, {"Z"}})) << ::testing::PrintToString(reported.shown());
    EXPECT_EQ(reported.lightings("Z"), 1u);
    for (const std::set<std::string>& shown : shownAtBeats)
        EXPECT_EQ(states.count(shown), 1u) << ::testing::PrintToString(shown) << " is no reported state";
    dialog->close();
}

// The magenta boxes of the rule's rows in the paint: "If" and "Then".
std::vector<std::vector<int>> ruleRows(const RuleRep* rule)
{
    return {{rule->x, rule->y, rule->right, rule->y + 25}, {rule->x + 20, rule->y + 25, rule->right, rule->y + 50}};
}

bool paintsInMagenta(const CanvasRecorder& canvas, const std::vector<std::vector<int>>& boxes)
{
    const std::vector<std::vector<int>> painted = magentaBoxes(canvas);
    return std::all_of(boxes.begin(), boxes.end(), [&](const std::vector<int>& wanted) {
        return std::find(painted.begin(), painted.end(), wanted) != painted.end();
    });
}

// Rule 9 seen from the window: the rule view of the open context lights rule 1 at each of its
// two firings, 2 s apart, drawn in magenta while it is lit.
TEST_F(LiveBehaviourTest, TheRuleViewLightsARuleAtEachFiring)
{
    addKnower(folders_, 21, "E", restartingKnowledge(folders_, 1.5), "Facts1");
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    auto* knowledge = dynamic_cast<KnowRep*>(database().knowledges.find("Facts", nullptr));
    ASSERT_NE(knowledge, nullptr);
    openDefinition(running->knowledge[0]);
    ASSERT_EQ(currentKnow, knowledge);
    auto* context = dynamic_cast<CntxtRep*>(knowledge->contexts.members.find(CntxtRep::kType, "C"));
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->rules.nbElem(), 2);
    RuleRep* restarted = context->rules[0];
    RuleRep* exit = context->rules[1];
    // The double click on the selected context opens its rule view.
    context->select(1);
    window().DrawAreaDoubleClick(nullptr);
    ASSERT_EQ(knowledge->getOpenContext(), context);

    // Its records all taken once the knowledge's leave, the last of them, is.
    BaseObj* facts = running->knowledge[0];
    LitSequence lit;
    bool painted = true;
    ASSERT_TRUE(beatUntil([&] {
        lit.note(atLength({restarted, exit}));
        if (atLength(restarted)) {
            CanvasRecorder canvas;
            window().paintDiagram(canvas);
            painted = painted && paintsInMagenta(canvas, ruleRows(restarted));
        }
        return log().find("rule 2\n") != std::string::npos && !atLength(facts);
    })) << log() << ::testing::PrintToString(lit.noted());
    EXPECT_EQ(lit.lightings("1"), 2u) << ::testing::PrintToString(lit.noted()) << log();
    EXPECT_TRUE(painted);
}

// The parameter laps of the behaviour's sets as the workstation holds it.
CIntfcItem* lapsOf(BhvRep* behaviour)
{
    CInterface* set = behaviour->userInterface ? behaviour->userInterface->find("Counter") : nullptr;
    return set ? set->findItem("laps") : nullptr;
}

// Lit as running: entered, not waiting at its start.
bool runs(const BhvRep* behaviour)
{
    return atLength(behaviour) && !behaviour->waiting;
}

// Rules 8 and 10 seen from the window: Once1 done reaches Next1 through its exit link, lit;
// Counter1, inactive at start, waits until the behaviour dialog's Start; Refresh shows its laps
// counting; Freeze holds them, Apply of 7 reaches them, Start resumes; Stop leaves it stopped
// and End takes its exit link to After1.
TEST_F(LiveBehaviourTest, TheBehaviourDialogStartsHoldsSetsAndEndsARunningBehaviour)
{
    folders_.db.options.rtIntfc = 1;
    LogkRep* once = tickingLogic(folders_, "Once", "A", "static int n = 0;\nreturn ++n >= 2 ? DONE : AGAIN;\n");
    EntRep* entity = addRunner(folders_, 21, "E", once, "Once1");
    static_cast<BhvRep*>(entity->logics[0])
        ->exitLink->setTarget(attachLogic(entity, tickingLogic(folders_, "Next", "N", "return AGAIN;\n"), "Next1", 1), 1);
    attachLogic(entity, countingLogic(folders_), "Counter1", 1)
        ->exitLink->setTarget(attachLogic(entity, tickingLogic(folders_, "After", "F", "return AGAIN;\n"), "After1", 1), 1);
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    auto behaviour = [&](const char* name) { return dynamic_cast<BhvRep*>(running->logics.find(kAnyType, name)); };
    BhvRep* first = behaviour("Once1");
    BhvRep* next = behaviour("Next1");
    BhvRep* counter = behaviour("Counter1");
    BhvRep* after = behaviour("After1");
    ASSERT_TRUE(first && next && counter && after);
    ASSERT_TRUE(first->exitLink && counter->exitLink);

    ASSERT_TRUE(beatUntil([&] { return runs(next) && counter->waiting; })) << log();
    EXPECT_NE(first->exitLink->highlight, 0) << "the exit link taken is lit";
    EXPECT_EQ(counter->exitLink->highlight, 0);

    TBehavProp* dialog = openProperties(counter);
    ASSERT_NE(dialog, nullptr);
    CIntfcItem* laps = lapsOf(counter);
    ASSERT_NE(laps, nullptr);
    // The laps of the next answer; the dialog asked for one as it opened.
    auto answered = [&] {
        laps->value[0] = 0;
        return beatUntil([&] { return laps->value[0] != 0; }) ? std::atol(laps->value) : -1L;
    };
    auto refreshed = [&] {
        press(dialog, "bt_update");
        return answered();
    };
    ASSERT_EQ(answered(), 0) << "waiting: no lap yet\n" << log();
    EXPECT_TRUE(holdsForHalfASecond([&] { return counter->waiting != 0; }));
    EXPECT_EQ(refreshed(), 0);

    press(dialog, "bt_start");
    ASSERT_TRUE(beatUntil([&] { return runs(counter); })) << log();
    const long counted = refreshed();
    ASSERT_GT(counted, 0) << log();
    ASSERT_TRUE(beatUntil([&] { return refreshed() > counted; })) << "Refresh shows the laps counting";

    press(dialog, "bt_freeze");
    EXPECT_FALSE(dialog->bt_freeze->isEnabled());
    const long frozen = refreshed();
    letHalfASecondPass();
    EXPECT_EQ(refreshed(), frozen) << "frozen: no more laps";

    // The user types the value into the laps row of the values grid.
    ValuesGrid* grid = dialog->vl_bvalues;
    int lapsRow = 0;
    while (lapsRow < grid->rows().count() && grid->rows().itemOf(lapsRow) != laps)
        ++lapsRow;
    ASSERT_LT(lapsRow, grid->rows().count());
    grid->setValueText(lapsRow, QStringLiteral("7"));
    press(dialog, "btn_Apply");
    ASSERT_TRUE(beatUntil([&] { return refreshed() == 7; })) << "the value reaches the running logic\n" << log();
    letHalfASecondPass();
    EXPECT_EQ(refreshed(), 7) << "still frozen";

    press(dialog, "bt_start");
    ASSERT_TRUE(beatUntil([&] { return refreshed() > 7; })) << "resumed from 7";

    press(dialog, "bt_stop");
    ASSERT_TRUE(beatUntil([&] { return !atLength(counter); })) << log();
    const long stopped = refreshed();
    EXPECT_TRUE(holdsForHalfASecond([&] { return !runs(after); }));
    EXPECT_EQ(refreshed(), stopped) << "stopped: no more laps";
    EXPECT_EQ(counter->exitLink->highlight, 0) << "stopped, not done";

    press(dialog, "bt_end");
    ASSERT_TRUE(beatUntil([&] { return runs(after); })) << log();
    EXPECT_NE(counter->exitLink->highlight, 0) << "ended as done: its exit link is lit";
    dialog->close();
}

// The user types the value into the row's edit and presses its Update button.
void typeAndUpdate(QLineEdit* edit, QPushButton* update, const char* value)
{
    edit->clear();
    QTest::keyClicks(edit, QString::fromLatin1(value));
    ASSERT_TRUE(update->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
}

// The direction, in pane pixels, of the heading tick of the entity's symbol in a frame of the
// main window's map drawn on a recorded context: of the lines in the symbols' colour, the one
// starting nearest the entity; (0, 0) when none is drawn.
std::pair<float, float> drawnTick(TMainApp& main, EntRep* entity)
{
    GlRecorder gl;
    Draw& draw = main.mainDraw;
    int surface = 0;
    draw.createContext(nullptr, &surface, nullptr, 400, 300);
    gl.reset();
    MapFrame frame;
    frame.mapShowsScenario = 1;
    frame.paneWidth = 400;
    frame.paneHeight = 300;
    paintMapFrame(draw, frame);
    draw.releaseContext();
    CanvasPoint at;
    if (!entity->screenPos(&at))
        return {};
    const GlRecorder::Shape* nearest = nullptr;
    float distance = 0;
    for (const GlRecorder::Shape& shape : gl.shapes) {
        const bool symbolColour = shape.color[0] == 0.1f && shape.color[1] == 0.2f && shape.color[2] == 0.6f;
        if (shape.mode != GL_LINES || shape.vertices.size() != 2 || !symbolColour)
            continue;
        const float from = std::hypot(shape.vertices[0].x - at.x, shape.vertices[0].y - at.y);
        if (!nearest || from < distance) {
            nearest = &shape;
            distance = from;
        }
    }
    if (!nearest)
        return {};
    const float dx = nearest->vertices[1].x - nearest->vertices[0].x;
    const float dy = nearest->vertices[1].y - nearest->vertices[0].y;
    const float length = std::hypot(dx, dy);
    return length > 0 ? std::make_pair(dx / length, dy / length) : std::make_pair(0.0f, 0.0f);
}

// The direction, in pane pixels, of a step on the map from the entity along the world vector.
std::pair<float, float> onScreen(EntRep* entity, double dx, double dy)
{
    const TerrainRep& view = *entity->terrain();
    const double x = entity->rec->x();
    const double y = entity->rec->y();
    const float sx = view.toScreenX(x + dx) - view.toScreenX(x);
    const float sy = view.toScreenY(y + dy) - view.toScreenY(y);
    const float length = std::hypot(sx, sy);
    return {sx / length, sy / length};
}

void expectSameDirection(std::pair<float, float> drawn, std::pair<float, float> expected)
{
    EXPECT_NEAR(drawn.first, expected.first, 1e-3);
    EXPECT_NEAR(drawn.second, expected.second, 1e-3);
}

// Hook window commands seen from the window: heading 180 and speed 5 sent from E's hook window
// reach its pool record within two beats of their cycle and the map's symbol of E turns from
// east to south; Disable in the scenario hook window stops E, which stays in the list,
// Activate moves it again; V, a member of unit U, removed from the unit in U's hook window,
// leaves it in the simulation too.
TEST_F(LiveBehaviourTest, TheHookWindowsSteerStopAndRestartARunningEntity)
{
    addMover(folders_, 21, "E");
    // Far from E on the map; the entities in name order, as the scenario keeps them.
    EntRep* unit = addMover(folders_, 22, "U");
    EntRep* member = addMover(folders_, 23, "V");
    unit->rec->setY(1200);
    member->rec->setY(2200);
    unit->makeUnit(0);
    ASSERT_EQ(unit->joinUnit(member), 1);
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    expectSameDirection(drawnTick(window(), running), onScreen(running, 1, 0));
    EntScnRep::openHookWindow(running);
    auto* window = dynamic_cast<THookEntWin*>(running->hookWin);
    ASSERT_NE(window, nullptr);
    typeAndUpdate(window->tf_HdgT, window->bt_Hdg, "180");
    typeAndUpdate(window->tf_SpdT, window->bt_Spd, "5");
    ASSERT_TRUE(beatUntil([&] {
        return running->rec->heading() == static_cast<float>(M_PI) && running->rec->speed() == 5.0f;
    })) << log();
    expectSameDirection(drawnTick(this->window(), running), onScreen(running, 0, -1));
    const double y = running->rec->y();
    letHalfASecondPass();
    EXPECT_LT(running->rec->y(), y - 1) << "heading south";

    currentScenario->openHook();
    auto* list = dynamic_cast<THookScnWin*>(currentScenario->hookWin);
    ASSERT_NE(list, nullptr);
    currentEntity = running;
    list->refresh();
    ASSERT_TRUE(list->bt_disable->isEnabled());
    QTest::mouseClick(list->bt_disable, Qt::LeftButton);
    ASSERT_TRUE(beatUntil([&] { return running->rec->enabled() == 0; })) << log();
    const double stopped = running->rec->y();
    letHalfASecondPass();
    EXPECT_EQ(running->rec->y(), stopped) << "disabled: it stays";
    list->refresh();
    EXPECT_NE(list->findRow(running), nullptr) << "it stays in the list";
    ASSERT_TRUE(list->bt_enable->isEnabled());
    QTest::mouseClick(list->bt_enable, Qt::LeftButton);
    ASSERT_TRUE(beatUntil([&] { return running->rec->enabled() == 1 && running->rec->y() < stopped - 1; })) << log();

    // The run's copy of U holds the run's copy of V once the beats have brought the unit in.
    EntRep* runningUnit = nullptr;
    ASSERT_TRUE(beatUntil([&] {
        runningUnit = currentScenario->findEntity("U");
        return runningUnit && runningUnit->members.nbElem() == 1;
    })) << log();
    EntScnRep* runningMember = runningUnit->members[0];
    ASSERT_STREQ(runningMember->name, "V");
    ASSERT_NE(runningMember, currentScenario->findDesignEntity("V"));
    EntScnRep::openHookWindow(runningUnit);
    auto* unitWindow = dynamic_cast<THookEntWin*>(runningUnit->hookWin);
    ASSERT_NE(unitWindow, nullptr);
    unitWindow->PageCtrl->setCurrentWidget(unitWindow->Unit);
    unitWindow->refresherTimer();
    QListWidget* members = unitWindow->umbrList;
    ASSERT_EQ(members->count(), 1);
    ASSERT_EQ(members->item(0)->text(), QStringLiteral("V"));
    QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, members->visualItemRect(members->item(0)).center());
    messages.script({{1, 0}});
    QTest::mouseClick(unitWindow->bt_umbrDel, Qt::LeftButton);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Remove Selected?"});
    EXPECT_EQ(runningMember->unit, nullptr);
    EXPECT_EQ(members->count(), 0);
    // The window's own 0 in V's pool record lasts only until the simulation writes it again;
    // once the simulation has taken the request from the ring, it holds no unit there either.
    const auto outOfTheUnit = [&] { return runningMember->rec->unitId() == 0; };
    ASSERT_TRUE(beatUntil([&] { return guiEvents().pending() == 0 && outOfTheUnit(); })) << log();
    EXPECT_TRUE(holdsForHalfASecond(outOfTheUnit)) << log();
}

// The scenario hook window's Add and Delete on the run: Tank chosen from the catalog and the
// map clicked, the list shows a Tank row within a metre of the clicked point and the map draws
// its symbol heading east; Delete on that row, answered Yes, leaves its slot marked free and
// still, and its logic's line once a second comes no more. A copy of E asked for makes a second
// row, in the slot Tank left, at its own place; a "_NewEnt" naming no catalog entry adds none
// and is logged once.
TEST_F(LiveBehaviourTest, TheScenarioHookWindowAddsAndDeletesRunningEntities)
{
    addMover(folders_, 21, "E");
    addBeepingEntry(folders_, 31, "Tank", 0.5f);
    EntRep* running = startInWindow("E");
    ASSERT_NE(running, nullptr) << log();
    currentScenario->openHook();
    auto* list = dynamic_cast<THookScnWin*>(currentScenario->hookWin);
    ASSERT_NE(list, nullptr);
    inModal<TSlctEntList>(list, "bt_add", [&](TSlctEntList& picker) {
        const QList<QListWidgetItem*> found = picker.lb_availEnt->findItems(QStringLiteral("Tank"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QListWidget* entries = picker.lb_availEnt;
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(found.front()).center());
        press(&picker, "bt_ok");
    });
    clickMap(window(), fromBottom(window(), 120, 80));
    const double x = currentScenario->terrain->toWorldX(120);
    const double y = currentScenario->terrain->toWorldY(80);
    EntRep* tank = nullptr;
    ASSERT_TRUE(beatUntil([&] {
        list->refresh();
        tank = currentScenario->findEntity("Tank");
        return tank && list->findRow(tank);
    }, 10)) << log();
    EXPECT_NEAR(tank->rec->x(), x, 1);
    EXPECT_NEAR(tank->rec->y(), y, 1);
    EXPECT_EQ(list->lv_report->topLevelItemCount(), 2);
    expectSameDirection(drawnTick(window(), tank), onScreen(tank, 1, 0));
    ASSERT_TRUE(beatUntil([&] { return log().find("beep Tank\n") != std::string::npos; }, 10)) << log();

    const int slot = tank->rec->index();
    auto slotRecord = [slot] {
        EntRecord record;
        std::memcpy(record.bytes, runtimeLink().entities.record(slot).data, EntRecord::kSize);
        return record;
    };
    QTreeWidget* rows = list->lv_report;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(list->findRow(tank)).center());
    ASSERT_EQ(currentEntity, tank);
    list->refresh();
    messages.script({{1, 0}});
    QTest::mouseClick(list->bt_delete, Qt::LeftButton);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Remove Entity: Tank?"});
    EXPECT_EQ(currentScenario->findEntity("Tank"), nullptr);
    ASSERT_TRUE(beatUntil([&] { return slotRecord().free() == 1; }, 10)) << log();
    const size_t beeps = count(log(), "beep Tank\n");
    const double still = slotRecord().x();
    const float from = rtcRunTime();
    EXPECT_TRUE(beatUntil([&] { return rtcRunTime() > from + 1.5f; }));
    EXPECT_EQ(slotRecord().x(), still);
    EXPECT_EQ(count(log(), "beep Tank\n"), beeps) << log();

    currentScenario->requestClone("E");
    ASSERT_TRUE(beatUntil([&] {
        list->refresh();
        return rows->topLevelItemCount() == 2;
    }, 10)) << log();
    const std::string copyName = latin1(rows->topLevelItem(1)->text(0));
    EXPECT_EQ(copyName.rfind("E_", 0), 0u);
    EntRep* copy = currentScenario->findEntity(copyName.c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rec->index(), slot) << "the slot Tank left";
    ASSERT_TRUE(beatUntil([&] { return slotRecord().id() == copy->id && slotRecord().free() == 0; }, 10)) << log();
    const double dy = currentScenario->terrain->toWorldY(10) - currentScenario->terrain->toWorldY(0);
    EXPECT_NEAR(copy->rec->y(), running->rec->y() + dy, 1) << "its own place, not Tank's";

    unsigned char request[evt::kDataSize] = {};
    std::strcpy(reinterpret_cast<char*>(request + 12), "Jeep");
    std::strcpy(reinterpret_cast<char*>(request + 92), "Entity");
    guiEvents().push("_NewEnt", "", request, 0, 0);
    const std::string line = "_NewEnt names no catalog entry <Jeep>: it changes nothing\n";
    ASSERT_TRUE(beatUntil([&] { return log().find(line) != std::string::npos; }, 10)) << log();
    letHalfASecondPass();
    list->refresh();
    EXPECT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(count(readFile(dir_ / "sim_out.txt"), line), 1u);
}

} // namespace

namespace {

double recordedX(const unsigned char* record)
{
    EntRecord entity;
    std::memcpy(entity.bytes, record, EntRecord::kSize);
    return entity.x();
}

} // namespace

// A 5-second run recorded from the Logger menu at 30 Hz: the Log folder holds its five files and
// the logger lists it with its scenario and duration. Replayed from the menu, the pool holds the
// recorded records at 1, 2 and 3 s, and a seek back with the replay window's bar shows the
// record of 1 s again. The line the player's logic said comes again at its time, once; a seek
// past it sends nothing, and after a seek back it comes again as the replay passes its time.
TEST_F(LiveBehaviourTest, ARecordedRunIsListedAndReplayedAtItsTimes)
{
    // The database's name, as the program's preferences hold it, for this test only.
    struct DatabaseName {
        DatabaseName() : kept(programPreferences().databaseName) { set("Live"); }
        ~DatabaseName() { set(kept.c_str()); }
        static void set(const char* name)
        {
            std::snprintf(programPreferences().databaseName, sizeof programPreferences().databaseName, "%s", name);
        }
        std::string kept;
    } name;
    addMover(folders_, 21, "E");
    auto* say = folders_.db.logics.addLogic(new LogkRep("Say"));
    TaskRep* wait = addTask(say, "W", "", "", "static int n = 0;\nreturn ++n >= 30 ? DONE : AGAIN;\n");
    startsAtOnce(wait);
    TaskRep* line = addTask(say, "A", "", "",
                            "static char text[264] = \"once\";\nqx_rtc->sim_events.push(\"Say\", \"\", text, 1002);\n"
                            "return DONE;\n");
    wait->exitLink->setTarget(line, 1);
    line->exitLink->setTarget(addTask(say, "B", "", "", "return AGAIN;\n"), 1);
    say->newId();
    nameBehaviour(folders_.db.getScenario("S")->player.addLogic(say, 1, 0, 0), "Say1");
    folders_.db.options.movingEnt = 1;
    const std::string logDir = (dir_ / "Log").string();
    folders_.db.logger.folder = logDir;
    folders_.db.logger.setPeriodIndex(0);
    ASSERT_TRUE(openInWindow());
    auto action = [this](const char* name) { return window().findChild<QAction*>(fromLatin1(name)); };
    auto press = [this](const char* name) { window().findChild<QToolButton*>(fromLatin1(name))->click(); };
    const LinkBytes block = runtimeLink().rtc;
    action("MM_LogRecord")->trigger();
    ASSERT_EQ(rtcLoggerMode(), kLoggerRecording);
    ASSERT_NE(startRunning(database().getScenario("S")->findDesignEntity("E")), nullptr) << log();
    ASSERT_TRUE(beatUntil([] { return rtcRunTime() >= 5.0f; })) << log();
    press("sl_stop");
    ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kStopped; })) << log();

    Logger& logger = database().logger;
    logger.scan(true);
    ASSERT_EQ(logger.runs.size(), 1u) << log();
    const LoggedRun& run = logger.runs[0];
    for (const std::string& file : run.files)
        EXPECT_TRUE(fs::is_regular_file(logDir + "/" + file)) << file;
    EXPECT_EQ(run.files[0], "Live_" + std::to_string(run.stamp) + ".log");
    EXPECT_EQ(run.scenario, "S");
    const float duration = logger.currentDuration();
    EXPECT_NEAR(duration, 5.0f, 1.0f);
    const time_t at = run.stamp;
    struct tm local {};
    ASSERT_NE(localtime_r(&at, &local), nullptr);
    char label[100];
    std::snprintf(label, sizeof label, "At %02d:%02d the %d/%d/%d - duration: 00:00:0", local.tm_hour, local.tm_min,
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    EXPECT_EQ(run.label.substr(0, std::strlen(label)), label);
    EXPECT_NEAR(std::stoi(run.label.substr(std::strlen(label))), 5, 1) << run.label;

    // The records as the run wrote them, read as the replay reads them.
    record_set::EntityFrames frames;
    std::string why;
    ASSERT_TRUE(frames.open(logDir + "/" + run.files[1], EntRecord::kSize, why)) << why;
    ASSERT_GT(frames.size(), 100u);
    std::vector<unsigned char> records;
    auto xRecordedAt = [&](float time) {
        const size_t frame = frames.frameAt(time);
        EXPECT_LE(frames.timeOf(frame), time);
        EXPECT_GT(frames.timeOf(frame), time - 1.5f / 30);
        EXPECT_TRUE(frames.read(frame, records) && records.size() == EntRecord::kSize);
        return recordedX(records.data());
    };
    EXPECT_NEAR(xRecordedAt(1.0f), 110.0, 0.5);
    EXPECT_NEAR(xRecordedAt(3.0f), 130.0, 0.5);

    action("MM_LogReplay")->trigger();
    ASSERT_EQ(rtcLoggerMode(), kLoggerReplaying);
    ASSERT_EQ(block.int32(rtc::kReplayRecord), run.stamp);
    EXPECT_GE(simMsgCount, 1) << "the live run said its line";
    // When the run said it, as it was recorded.
    float sayAt = -1;
    {
        record_set::RecordedEvents events;
        ASSERT_TRUE(events.open(logDir + "/" + run.files[2], why)) << why;
        float at = 0;
        int32_t direction = 0;
        unsigned char event[record_set::kEventSize];
        for (size_t i = 0; i < events.size(); ++i)
            if (events.read(i, at, direction, event) && std::strcmp(reinterpret_cast<char*>(event), "Say") == 0)
                sayAt = at;
    }
    ASSERT_GT(sayAt, 1.5f);
    ASSERT_LT(sayAt, 3.5f);
    press("sl_start");
    ASSERT_TRUE(beatUntil([] { return simulationActive(); })) << log();
    const LinkBytes pool = runtimeLink().entities.pool();
    for (float second : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(second);
        ASSERT_TRUE(beatUntil([&] { return rtcRunTime() >= second; })) << log();
        press("sl_pause");
        ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kPaused; })) << log();
        const float time = rtcRunTime();
        EXPECT_LT(time, second + 0.5f);
        EXPECT_EQ(recordedX(pool.data), xRecordedAt(time));
        // The start emptied the message pane: the line comes once, at its time.
        ASSERT_TRUE(beatUntil([&] { return time < sayAt || simMsgCount == 1; })) << log();
        EXPECT_EQ(simMsgCount, time >= sayAt ? 1 : 0) << "at " << time;
        press("sl_start");
        ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kRunning; })) << log();
    }
    // Paused once more, back to 1 s with the bar (three steps a second) once its timer has
    // followed the run again: the pool shows that time.
    TReplayProp& replay = *window().replayWindow();
    ASSERT_TRUE(replay.isVisible());
    ASSERT_TRUE(beatUntil([&] { return replay.sl_time->isEnabled() && replay.sl_time->value() > 9; })) << log();
    press("sl_pause");
    ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kPaused; })) << log();
    replay.sl_time->setValue(3);
    EXPECT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kPaused && rtcRunTime() == 1.0f; }))
        << block.int32(rtc::kState) << " at " << rtcRunTime() << "\n" << log();
    EXPECT_EQ(recordedX(pool.data), xRecordedAt(1.0f));
    const int before = simMsgCount;
    // Forwards over the line's time: nothing is said.
    const int past = static_cast<int>(sayAt) + 1;
    replay.sl_time->setValue(past * 3);
    ASSERT_TRUE(beatUntil([&] { return rtcRunTime() == static_cast<float>(past); })) << rtcRunTime() << "\n" << log();
    press("sl_start");
    ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kRunning && rtcRunTime() >= past + 0.3f; }))
        << log();
    EXPECT_EQ(simMsgCount, before) << "a seek sends none of the events it passes";
    // Back before it once the bar follows the run again: the replay says it again as it passes
    // its time.
    ASSERT_TRUE(beatUntil([&] { return replay.sl_time->isEnabled() && replay.sl_time->value() > past * 3; })) << log();
    press("sl_pause");
    ASSERT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kPaused; })) << log();
    replay.sl_time->setValue(3);
    ASSERT_TRUE(beatUntil([&] { return rtcRunTime() == 1.0f; })) << rtcRunTime() << "\n" << log();
    EXPECT_EQ(simMsgCount, before);
    press("sl_start");
    ASSERT_TRUE(beatUntil([&] { return simMsgCount == before + 1; })) << log();
    EXPECT_GE(rtcRunTime(), sayAt);
    press("sl_stop");
    EXPECT_TRUE(beatUntil([&] { return block.int32(rtc::kState) == rtc::kStopped; })) << log();
}

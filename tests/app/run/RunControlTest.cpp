/*
 * Drives RunControl through start, pause, resume, stop, detach and restart without a simulation
 * process. Two heap blocks take the place of the shared memory, and a test plays the other side by
 * writing the state word itself. A click leaves a request in the control block, a test sets
 * kRunning or kPaused as the answer, and runConfirmed then reports the start. Effects are read
 * back from the blocks, the recorded window calls, the pane's lines and the recorded sleeps. The
 * blocks and the current scenario and entity are reached through globals, so the fixture sets and
 * clears them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/run/RunControl.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "launch/WarnBox.h"
#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "GuiEventCapture.h"
#include "TextPane.h"
#include "tests/database/DatabaseFixture.h"

namespace {

// The run commands over heap blocks of their own, an attached simulation that is stopped, the
// output pane's lines and the sleeps recorded with the state word at each.
class RunControlTest : public DatabaseTest {
protected:
    // Points the global block pointers at the fixture's vectors, then sets a stopped state and a
    // non-zero kLoaded. The 4242 matters only as a value that a detach visibly turns into 0 and
    // that a plain stop leaves alone.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        rtcBlock = rtc_.data();
        updBlock = upd_.data();
        control().setInt32(rtc::kState, rtc::kStopped);
        control().setInt32(rtc::kLoaded, 4242);
        WarnBox::init(&pane);
        simMsgCount = 0;
    }
    void TearDown() override
    {
        // The pane and both vectors die with the fixture while these globals live on, so each is
        // let go here; otherwise the next test would start with pointers into freed memory.
        WarnBox::forget(&pane);
        rtcBlock = nullptr;
        updBlock = nullptr;
        currentScenario = nullptr;
        currentEntity = nullptr;
        currentAttachment = nullptr;
        DatabaseTest::TearDown();
    }

    // Each call builds a new view over the same bytes, so a write through one temporary is seen by
    // the next read and by the code that goes through rtcBlock.
    LinkBytes control() { return {rtc_.data(), rtc_.size()}; }
    LinkBytes update() { return {upd_.data(), upd_.size()}; }
    int state() { return control().int32(rtc::kState); }
    std::string field(LinkBytes block, size_t offset, size_t size)
    {
        char text[256];
        block.text(offset, size, text, sizeof text);
        return text;
    }
    std::string runScenarioName() { return field(control(), rtc::kScenario, rtc::kScenarioSize); }
    std::string selectedName() { return field(update(), upd::kSelectionName, upd::kSelectionSize); }
    std::string selectedText() { return field(update(), upd::kSelectionDetail, upd::kSelectionSize); }
    // Matches the whole recorded string, arguments included: "tab TabEnv 0" does not count as "tab
    // TabEnv 1".
    bool called(const std::string& call) const
    {
        return std::count(mainWindow.calls.begin(), mainWindow.calls.end(), call) > 0;
    }
    // Gives the index of the first match. A call that was not recorded gives the size of the list,
    // which is greater than the index of any recorded call.
    size_t position(const std::string& call) const
    {
        return std::find(mainWindow.calls.begin(), mainWindow.calls.end(), call) - mainWindow.calls.begin();
    }
    // The entity is handed to the scenario's list as a raw pointer and not freed here; the
    // returned pointer is for use while the scenario keeps it.
    EntRep* addEntity(ScnRep* scenario, const char* name, int id)
    {
        auto* entity = new EntRep(scenario, 14);
        entity->setName(name);
        entity->id = id;
        scenario->entities.addElem(entity, 1);
        return entity;
    }
    // A started run that the simulation answered, as the beat builds it.
    ScnRep* runningScenario()
    {
        // The order follows a real run: the click leaves kStartRequest, the test answers with
        // kRunning, and runConfirmed takes that answer before the players are built. Only the
        // window calls are cleared at the end, so the pane still holds "Simulation Started" and
        // sleeps still holds the start's 100.
        ScnRep* scenario = addScenario("Harbour");
        addEntity(scenario, "Tank", 7);
        currentScenario = scenario;
        run.sl_startClick();
        control().setInt32(rtc::kState, rtc::kRunning);
        run.runConfirmed();
        scenario->buildRuntimePlayers();
        mainWindow.calls.clear();
        return scenario;
    }

    // Both vectors start zeroed, so a test that expects a word to be cleared must first write
    // something else into it.
    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize);
    std::vector<unsigned char> upd_ = std::vector<unsigned char>(upd::kSize);
    TextPane pane{true};
    GuiEventCapture events;
    std::vector<int> sleeps;
    std::vector<int> statesAtSleeps;
    // The callback takes the place of the real wait, so no test sleeps. It fills both lists
    // together: entry i of statesAtSleeps is the state word during wait i. Being declared last,
    // run is destroyed before the lists and blocks that the callback uses.
    RunControl run{[this](int ms) {
        sleeps.push_back(ms);
        statesAtSleeps.push_back(state());
    }};
};

// The button is set down beforehand, as a click would leave it, so the test shows that a refusal
// releases it again. Neither a wait nor a pane line may come from a refused start.
TEST_F(RunControlTest, StartWithoutAScenarioIsRefusedAndWritesNoStateWord)
{
    mainWindow.down["sl_start"] = true;
    run.sl_startClick();
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|No scenario to start with!"});
    EXPECT_EQ(state(), rtc::kStopped);
    EXPECT_FALSE(mainWindow.down["sl_start"]);
    EXPECT_EQ(run.simStarted, 0);
    EXPECT_EQ(run.viewRecallEnabled, 1);
    EXPECT_TRUE(pane.lines().empty());
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(RunControlTest, StartNamesTheCurrentElseTheActiveElseTheFirstScenario)
{
    addScenario("Anchor");  // the list is sorted by name
    ScnRep* active = addScenario("Bay");
    ScnRep* current = addScenario("Cove");
    active->id = 55;
    // The rows go down the order of choice: a current scenario wins even though 55 names Bay;
    // without one, 55 picks Bay; 0 and the unmatched 9 both fall back to Anchor, the first in the
    // sorted list.
    const struct {
        ScnRep* current;
        int activeId;
        const char* named;
    } cases[] = {{current, 55, "Cove"}, {nullptr, 55, "Bay"}, {nullptr, 0, "Anchor"}, {nullptr, 9, "Anchor"}};
    for (const auto& c : cases) {
        // A new RunControl for each row keeps the started flag of the previous row out of the
        // choice. The name is set to "old" so that a start that wrote nothing would be noticed.
        RunControl fresh{[](int) {}};
        currentScenario = c.current;
        db.defaultScenario = c.activeId;
        control().setText(rtc::kScenario, rtc::kScenarioSize, "old");
        fresh.sl_startClick();
        EXPECT_EQ(runScenarioName(), c.named) << c.activeId;
        fresh.sl_stopClick(false);
    }
}

TEST_F(RunControlTest, StartRequestsTheRunAndSendsTheCurrentEntity)
{
    ScnRep* scenario = addScenario("Harbour");
    currentScenario = scenario;
    currentEntity = addEntity(scenario, "Tank_7", 7);
    // Set to 1 because the zeroed block would otherwise pass the later check for 0 without the
    // start having cleared anything.
    for (size_t offset : {rtc::kTimeJump, rtc::kMaxSpeed, rtc::kStopAll})
        control().setInt32(offset, 1);
    simMsgCount = 12;
    mainWindow.texts["TextLog"] = "[12] old line";
    Draw draw;
    draw.simFlag = 0;
    mainWindow.drawing = &draw;
    workspace.currentTool = 26;

    run.sl_startClick();
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_EQ(draw.simFlag, 1);
    // The drawing is a local of this test, so the window must drop its pointer before the test
    // body ends.
    mainWindow.drawing = nullptr;
    EXPECT_EQ(state(), rtc::kStartRequest);
    EXPECT_EQ(runScenarioName(), "Harbour");
    for (size_t offset : {rtc::kTimeJump, rtc::kMaxSpeed, rtc::kStopAll})
        EXPECT_EQ(control().int32(offset), 0) << offset;
    EXPECT_EQ(update().int32(upd::kSelectionKind), 14);
    EXPECT_EQ(selectedName(), "Tank_7");
    EXPECT_EQ(update().int32(upd::kSelectionFlag), 1);
    EXPECT_TRUE(called("selectEnvNode 14 Tank_7"));
    EXPECT_FALSE(called("clearDiagram"));
    EXPECT_EQ(mainWindow.texts["TextLog"], "");
    EXPECT_EQ(simMsgCount, 0);
    EXPECT_TRUE(called("release TB_Scn") && called("release TB_Ent"));
    EXPECT_TRUE(called("track sl_simSpeed 0"));
    EXPECT_FALSE(mainWindow.down["sl_maxSpeed"]);
    EXPECT_EQ(run.simStarted, 1);
    EXPECT_EQ(run.viewRecallEnabled, 1);
    EXPECT_EQ(sleeps, std::vector<int>{100});
    // The runtime tab and the line wait for the simulation's answer, once.
    EXPECT_FALSE(called("tab TabEnv 1"));
    EXPECT_TRUE(pane.lines().empty());
    // Two beats confirm the same run; the count of 1 and the single line show that the first
    // confirmation uses up the pending start.
    for (int beat = 0; beat < 2; ++beat)
        run.runConfirmed();
    EXPECT_EQ(std::count(mainWindow.calls.begin(), mainWindow.calls.end(), "tab TabEnv 1"), 1);
    EXPECT_EQ(pane.lines(), std::vector<std::string>{"Simulation Started"});
    run.sl_stopClick(false);
}

// Stale texts and a selected entity are put in place first, so the empty fields prove an active
// clearing. The cleared mailbox still carries kind 14 and a raised flag, while the tree node
// selected is the scenario's, with 17.
TEST_F(RunControlTest, StartWithoutACurrentEntityClearsTheSelectionAndSelectsTheScenario)
{
    ScnRep* scenario = addScenario("Harbour");
    EntRep* entity = addEntity(scenario, "Tank", 7);
    entity->select(1);
    currentScenario = scenario;
    update().setText(upd::kSelectionName, upd::kSelectionSize, "stale");
    update().setText(upd::kSelectionDetail, upd::kSelectionSize, "stale");
    mainWindow.texts["lb_Ent"] = mainWindow.texts["lb_EntSelected"] = "Tank";

    run.sl_startClick();
    EXPECT_EQ(entity->selected, 0);
    EXPECT_TRUE(called("clearDiagram"));
    EXPECT_EQ(mainWindow.texts["lb_Ent"], "");
    EXPECT_EQ(mainWindow.texts["lb_EntSelected"], "");
    EXPECT_EQ(selectedName(), "");
    EXPECT_EQ(selectedText(), "");
    EXPECT_EQ(update().int32(upd::kSelectionKind), 14);
    EXPECT_EQ(update().int32(upd::kSelectionFlag), 1);
    EXPECT_TRUE(called("selectEnvNode 17 Harbour"));
    run.sl_stopClick(false);
}

// What the run had written when the diagram was cleared, in the middle of a start or a stop.
class MidRunProbe : public MainHooksRecorder {
public:
    // Holds the values as they were at one clearDiagram call; the defaulted comparison lets a
    // whole sequence be checked in one expectation.
    struct Seen {
        int viewRecall, state, timeJump, maxSpeed;
        bool operator==(const Seen&) const = default;
    };
    explicit MidRunProbe(const RunControl& run) : run_(run) {}
    // Copies the words at the moment of the call, since the start and the stop go on changing them
    // afterwards. It does not pass the call on to the base class.
    void clearDiagram() override
    {
        const LinkBytes block = controlBlock();
        seen.push_back({run_.viewRecallEnabled, block.int32(rtc::kState), block.int32(rtc::kTimeJump),
                        block.int32(rtc::kMaxSpeed)});
    }
    std::vector<Seen> seen;

private:
    // Only a reference, so the observed RunControl must outlive the probe; here it is a fixture
    // member and the probe a local of the test.
    const RunControl& run_;
};

TEST_F(RunControlTest, TheRequestFollowsTheJumpResetAndViewRecallIsOffWhileThePanesAreRebuilt)
{
    // No current entity is set, because a start with one does not clear the diagram and the probe
    // would then see nothing of the start.
    currentScenario = addScenario("Harbour");
    for (size_t offset : {rtc::kTimeJump, rtc::kMaxSpeed})
        control().setInt32(offset, 1);
    MidRunProbe probe(run);
    run.sl_startClick();
    EXPECT_EQ(run.viewRecallEnabled, 1);
    // The start has already cleared this flag, so it is raised again to make the stop's own
    // clearing visible: the second entry must show 0 where the first shows 1.
    control().setInt32(rtc::kMaxSpeed, 1);
    run.sl_stopClick(true);
    EXPECT_EQ(run.viewRecallEnabled, 1);
    // The start clears the speed flags after its request, the stop before the panes.
    EXPECT_EQ(probe.seen, (std::vector<MidRunProbe::Seen>{{0, rtc::kStartRequest, 0, 1}, {0, rtc::kStopRequest, 0, 0}}));
}

// A fresh block holds a factor of 0 and a finished run the last one: a start or restart leaves 1.
TEST_F(RunControlTest, StartAndRestartWriteTheSpeedFactorOfTheSliderMiddle)
{
    currentScenario = addScenario("Harbour");
    control().setText(rtc::kScenario, rtc::kScenarioSize, "Harbour");
    // Six passes: start and restart, each over a factor of 0, one above 1 and one below it. The
    // stop at the end of each pass ends the started run, so that the next click counts as a new
    // start.
    for (bool restart : {false, true}) {
        for (float stale : {0.0f, 8.0f, 0.125f}) {
            control().set(rtc::kSpeed, stale);
            restart ? run.restartSimulation() : run.sl_startClick();
            EXPECT_EQ(control().get<float>(rtc::kSpeed), 1.0f) << restart << " " << stale;
            run.sl_stopClick(false);
        }
    }
}

// The simulation refuses: the beat's stop comes before any answer of a run, and a later
// confirmation says nothing.
TEST_F(RunControlTest, ARefusedStartShowsNoRuntimeTabAndSaysNoStart)
{
    // The stop comes before any runConfirmed, so the start is still pending when it is dropped.
    // The later confirmation then has nothing to report.
    currentScenario = addScenario("Harbour");
    run.sl_startClick();
    run.sl_stopClick(false);
    run.runConfirmed();
    EXPECT_FALSE(called("tab TabEnv 1"));
    EXPECT_TRUE(called("tab TabEnv 0"));
    EXPECT_TRUE(pane.lines().empty());
}

// A repeated click must not send a second request, yet the button has to stay down. Start while
// running leaves kRunning, and pause while paused leaves kPaused.
TEST_F(RunControlTest, PauseResumeAndRepeatedClicks)
{
    currentScenario = addScenario("Harbour");
    run.sl_startClick();
    sleeps.clear();

    control().setInt32(rtc::kState, rtc::kRunning);
    run.runConfirmed();
    run.sl_startClick();
    EXPECT_EQ(state(), rtc::kRunning);
    EXPECT_TRUE(mainWindow.down["sl_start"]);

    run.sl_pauseClick();
    EXPECT_EQ(state(), rtc::kPauseRequest);
    EXPECT_EQ(run.simPaused, 1);
    control().setInt32(rtc::kState, rtc::kPaused);
    run.sl_pauseClick();
    EXPECT_EQ(state(), rtc::kPaused);
    EXPECT_TRUE(mainWindow.down["sl_pause"]);

    // The marker name shows that a resume does not name the scenario again, and the cleared call
    // list shows that it only resumes the replay and rebuilds no pane.
    control().setText(rtc::kScenario, rtc::kScenarioSize, "kept");
    mainWindow.calls.clear();
    run.sl_startClick();
    EXPECT_EQ(state(), rtc::kResumeRequest);
    EXPECT_EQ(run.simPaused, 0);
    EXPECT_EQ(runScenarioName(), "kept");
    EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"resumeReplay"});
    EXPECT_EQ(sleeps, std::vector<int>{100});
    EXPECT_EQ(pane.lines(), (std::vector<std::string>{"Simulation Started", "Simulation Paused", "Simulation Resumed"}));
    run.sl_stopClick(false);
}

TEST_F(RunControlTest, StopWithASenderEndsTheRunAndOffersToUnload)
{
    // A standalone scenario is not asked to quit by the unload, but the detach after it is.
    const struct {
        bool launchDown;
        int answer;
        int standalone;
        int endState;
        int loaded;
        bool asked;
        int stateAtUnloadWait;
    } cases[] = {{true, 1, 0, rtc::kQuitRequest, 0, true, rtc::kQuitRequest},
                 {true, 1, 1, rtc::kQuitRequest, 0, true, rtc::kStopRequest},
                 {true, 0, 0, rtc::kStopRequest, 4242, true, 0},
                 {false, 1, 0, rtc::kStopRequest, 4242, false, 0}};
    for (const auto& c : cases) {
        ScnRep* scenario = runningScenario();
        scenario->standalone = c.standalone;
        // One entity gives one player, so the count of 0 after the stop shows that the players
        // were really removed.
        ASSERT_EQ(scenario->runtimePlayerCount(), 1);
        // The start made by runningScenario left a pane line and a sleep of 100; they are dropped
        // so that the lists below hold only what the stop adds.
        messages.messages.clear();
        pane.setText("");
        sleeps.clear();
        statesAtSleeps.clear();
        run.engineLoaded = 1;
        mainWindow.down["sl_launch"] = c.launchDown;
        for (const char* button : {"sl_start", "sl_pause", "sl_stop", "sl_maxSpeed", "sl_strack"})
            mainWindow.down[button] = true;
        update().setInt32(upd::kFollow, 7);
        control().setInt32(rtc::kLoaded, 4242);
        messages.script({{c.answer, 0}});

        run.sl_stopClick(true);
        EXPECT_EQ(state(), c.endState) << c.launchDown << c.answer;
        EXPECT_EQ(control().int32(rtc::kLoaded), c.loaded);
        EXPECT_EQ(update().int32(upd::kFollow), 0);
        EXPECT_EQ(scenario->runtimePlayerCount(), 0);
        EXPECT_EQ(scenario->runtimeBuilt, 0);
        for (const char* button : {"sl_start", "sl_pause", "sl_stop", "sl_maxSpeed", "sl_strack"})
            EXPECT_FALSE(mainWindow.down[button]) << button;
        EXPECT_EQ(run.simStarted + run.simPaused, 0);
        EXPECT_LT(position("closeRuntimeDialogs"), position("showScenario"));
        EXPECT_TRUE(called("tab TabEnv 0") && called("clearRuntimeTree") && called("clearBackMemory"));
        EXPECT_GE(mainWindow.scenarioTreeRefreshes, 1);
        EXPECT_EQ(shown("question"),
                  c.asked ? std::vector<std::string>{"Engine|Unload Simulation?"} : std::vector<std::string>{});
        const bool unloaded = c.endState == rtc::kQuitRequest;
        std::vector<std::string> lines{"Simulation Stopped"};
        if (unloaded)
            lines.push_back("Simulation Unloaded!");
        EXPECT_EQ(pane.lines(), lines);
        // The stop itself waits 100; only an unload adds the 500, so the last recorded state
        // belongs to the unload wait.
        EXPECT_EQ(sleeps, unloaded ? (std::vector<int>{100, 500}) : std::vector<int>{100});
        if (unloaded) {
            EXPECT_EQ(statesAtSleeps.back(), c.stateAtUnloadWait) << c.standalone;
        }
        EXPECT_EQ(run.engineLoaded, unloaded ? 0 : 1);
        EXPECT_EQ(mainWindow.down["sl_launch"], c.launchDown && !unloaded);
        // The list is emptied so that the next row can add its own Harbour, and the global must
        // not go on pointing at the scenario just removed.
        db.scenarios.clean(MDELETE);
        currentScenario = nullptr;
    }
}

// With false the stop still takes down the runtime players and dialogs, but it leaves the state
// word, kLoaded and the launch button alone. It asks nothing even though the button is down, and
// the only line is the one from the start.
TEST_F(RunControlTest, StopFromCodeWritesAndAsksNothing)
{
    ScnRep* scenario = runningScenario();
    mainWindow.down["sl_launch"] = true;
    run.engineLoaded = 1;
    run.sl_stopClick(false);
    EXPECT_EQ(state(), rtc::kRunning);
    EXPECT_EQ(control().int32(rtc::kLoaded), 4242);
    EXPECT_TRUE(shown("question").empty());
    EXPECT_EQ(pane.lines(), std::vector<std::string>{"Simulation Started"});
    EXPECT_EQ(scenario->runtimePlayerCount(), 0);
    EXPECT_TRUE(called("closeRuntimeDialogs"));
    EXPECT_TRUE(mainWindow.down["sl_launch"]);
    EXPECT_EQ(run.engineLoaded, 1);
    EXPECT_EQ(mainWindow.refreshes, 1);
}

TEST_F(RunControlTest, DetachAsksTheSimulationToQuitAndFromTheMenuStopsFirst)
{
    // Both passes end in kQuitRequest with kLoaded at 0. Only with true is the run stopped first,
    // which closes the dialogs and resets simStarted; with false simStarted stays 1, so the stop
    // at the end of the pass has to clear it.
    for (bool sender : {false, true}) {
        currentScenario = addScenario("Harbour");
        currentScenario->standalone = 1;  // the detach writes its request all the same
        run.sl_startClick();
        mainWindow.calls.clear();
        run.engineLoaded = 1;
        mainWindow.down["sl_launch"] = true;
        control().setInt32(rtc::kLoaded, 4242);
        control().setInt32(rtc::kState, rtc::kRunning);

        run.MM_DetachClick(sender);
        EXPECT_EQ(state(), rtc::kQuitRequest);
        EXPECT_EQ(control().int32(rtc::kLoaded), 0);
        EXPECT_EQ(run.engineLoaded, 0);
        EXPECT_FALSE(mainWindow.down["sl_launch"]);
        EXPECT_EQ(called("closeRuntimeDialogs"), sender);
        EXPECT_EQ(run.simStarted, sender ? 0 : 1);
        EXPECT_TRUE(shown("question").empty());
        run.sl_stopClick(false);
        db.scenarios.clean(MDELETE);
        currentScenario = nullptr;
    }
}

TEST_F(RunControlTest, RestartStartsTheScenarioTheControlBlockNames)
{
    ScnRep* harbour = addScenario("Harbour");
    addScenario("Other");
    EntRep* entity = addEntity(harbour, "Tank", 7);
    currentEntity = entity;
    control().setText(rtc::kScenario, rtc::kScenarioSize, "Harbour");
    run.restartSimulation();
    EXPECT_EQ(currentScenario, harbour);
    EXPECT_EQ(state(), rtc::kStartRequest);
    EXPECT_TRUE(mainWindow.down["sl_start"]);
    // Always the scenario branch: the entity is not sent.
    EXPECT_EQ(selectedName(), "");
    EXPECT_TRUE(called("selectEnvNode 17 Harbour"));
    run.runConfirmed();
    EXPECT_EQ(pane.lines(), std::vector<std::string>{"Simulation Restarted"});
    run.sl_stopClick(false);

    // The stop from code leaves the start request in place, so the state is put back by hand
    // before the failing restart. "Gone" matches no scenario; the restart then drops the current
    // one, Harbour, instead of falling back to it.
    control().setInt32(rtc::kState, rtc::kStopped);
    control().setText(rtc::kScenario, rtc::kScenarioSize, "Gone");
    run.restartSimulation();
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|No scenario to restart with!"});
    EXPECT_EQ(state(), rtc::kStopped);
    EXPECT_FALSE(mainWindow.down["sl_start"]);
    EXPECT_EQ(run.simStarted, 0);
}

TEST_F(RunControlTest, TheSelectionMailboxTakesTheCommandOfTheRunState)
{
    ScnRep* scenario = addScenario("Harbour");
    EntRep* entity = addEntity(scenario, "Scout", 3);
    const std::string longText(100, 't');
    // Command -1 lets the run state choose: 69 while paused or running, 14 while stopped. A given
    // command such as 38 is written as it is, and without an object -1 gives 0 even while running.
    // The third row's null text must also remove the "go" left by the second, and 100 characters
    // come back as 79.
    const struct {
        int state;
        bool object;
        int command;
        const char* text;
        int written;
        std::string name, detail;
    } cases[] = {
        {rtc::kPaused, true, -1, nullptr, 69, "Scout", ""},
        {rtc::kRunning, true, -1, "go", 69, "Scout", "go"},
        {rtc::kStopped, true, -1, nullptr, 14, "Scout", ""},
        {rtc::kStopped, true, 38, "Patrol", 38, "Scout", "Patrol"},
        {rtc::kRunning, false, -1, "x", 0, "", "x"},
        {rtc::kStopped, true, 1, longText.c_str(), 1, "Scout", std::string(79, 't')},
    };
    for (const auto& c : cases) {
        control().setInt32(rtc::kState, c.state);
        update().setText(upd::kSelectionName, upd::kSelectionSize, "stale");
        // Lowered before each send, because the flag raised by the previous row would otherwise
        // satisfy the check.
        update().setInt32(upd::kSelectionFlag, 0);
        run.sendSelection(c.object ? entity : nullptr, c.command, c.text);
        EXPECT_EQ(update().int32(upd::kSelectionKind), c.written) << c.state << " " << c.command;
        EXPECT_EQ(selectedName(), c.name);
        EXPECT_EQ(selectedText(), c.detail);
        EXPECT_EQ(update().int32(upd::kSelectionFlag), 1);
    }

    update().setInt32(upd::kSelectionFlag, 0);
    run.clearSelection();
    EXPECT_EQ(selectedName(), "");
    EXPECT_EQ(selectedText(), "");
    EXPECT_EQ(update().int32(upd::kSelectionKind), 14);
    EXPECT_EQ(update().int32(upd::kSelectionFlag), 1);
}

// The counter and the log text are reset together, so numbering begins again with the empty log; a
// start does the same.
TEST_F(RunControlTest, ClearingTheLogRestartsTheMessageCount)
{
    simMsgCount = 5;
    mainWindow.texts["TextLog"] = "[5] Tank: hit";
    run.sl_clearlogClick();
    EXPECT_EQ(simMsgCount, 0);
    EXPECT_EQ(mainWindow.texts["TextLog"], "");
}

} // namespace

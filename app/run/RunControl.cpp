/*
 * Turns the run commands into requests in the shared control block and keeps the workstation's own
 * flags and panes in step. A start has two halves: enterRun stores its message, and runConfirmed
 * shows it with the runtime tab once the run is seen going. A stop resets the model in leaveRun
 * and the panes in showDesign. watchSimulation is to be called repeatedly; it notices a process
 * that has ended and acts on an unanswered stop. The buttons are set from the block's state, not
 * from simStarted or simPaused.
 */
#include "app/run/RunControl.h"

#include <signal.h>

#include <string>

#include "app/run/RunButtons.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "launch/WarnBox.h"
#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kEntityKind = 14;
constexpr int kRuntimePlayerCommand = 69;
constexpr int kAllKinds = 1112;
constexpr int kDesignTab = 0;
constexpr int kRuntimeTab = 1;
constexpr int kReloadIds = 119;
// Both waits are milliseconds for sleepMs_.
constexpr int kShortWait = 100;
constexpr int kUnloadWait = 500;

void setDown(const char* button, bool down) { MainApp->setControlDown(button, down); }

void writeState(int state) { controlBlock().setInt32(rtc::kState, state); }

void showEnvPage(int page) { MainApp->selectTab("TabEnv", page); }

// How the end is said: a stop signal, on which the simulation ends cleanly, by its number; any
// other signal as unexpected; an exit status as it ended by itself.
std::string endWords(const std::string& how)
{
    // With Linux numbers, "signal 15" gives " by signal 15" and "signal 11" gives " unexpectedly
    // (signal 11)".
    for (int signal : {SIGTERM, SIGINT})
        if (how == "signal " + std::to_string(signal))
            return " by " + how;
    if (how.empty())
        return "";
    return (how.starts_with("signal") ? " unexpectedly (" : " (") + how + ")";
}

void clearEntityLabels()
{
    MainApp->setControlText("lb_Ent", "");
    MainApp->setControlText("lb_EntSelected", "");
}

} // namespace

bool RunControl::nameRunScenario()
{
    Database& db = database();
    ScnRep* scenario = currentScenario;
    // A default id of 0 means none is set. An id that finds no scenario falls through to the first
    // one.
    if (!scenario && db.defaultScenario)
        scenario = db.getScenarioById(db.defaultScenario);
    if (!scenario && db.scenarios.nbElem())
        scenario = db.scenarios[0];
    if (!scenario)
        return false;
    // Only the block gets the name; currentScenario is not changed, so it can still be null when
    // the run starts.
    controlBlock().setText(rtc::kScenario, rtc::kScenarioSize, scenario->name);
    return true;
}

void RunControl::prepareStart()
{
    // Set before the scenario is known, so a caller that finds none must go through refuseStart to
    // undo it.
    simStarted = 1;
    resetSimulationRings();
    viewRecallEnabled = 0;
    strFreeAll();
    // The slider goes back to its middle, whose factor is 1: written here too, as the slider
    // writes only when it moves.
    MainApp->setTrackPosition("sl_simSpeed", 0);
    controlBlock().set(rtc::kSpeed, 1.0f);
    controlBlock().setInt32(rtc::kTimeJump, 0);
}

// No state request has been written when this is called, so there is nothing to take back from the
// simulation.
void RunControl::refuseStart(const char* text)
{
    TErrorDlg::ShowError("", text, 0);
    setDown("sl_start", false);
    simStarted = 0;
    // Nothing was started: the view memory works as before.
    viewRecallEnabled = 1;
}

void RunControl::sl_startClick()
{
    // The pause is tested first because simStarted stays set through it; the other way round, a
    // paused run could not be resumed from here.
    if (simPaused) {
        MainApp->runCommand("resumeReplay");
        writeState(rtc::kResumeRequest);
        simPaused = 0;
        showRunState();
        WarnBox::add("Simulation Resumed");
        return;
    }
    // The run is already going, so this merely puts back the button that the click has flipped.
    if (simStarted) {
        showRunState();
        return;
    }
    prepareStart();
    simMsgCount = 0;
    if (!nameRunScenario())
        return refuseStart("No scenario to start with!");
    database().batches.members.attachAll();
    // The request comes after the scenario name is in the block and the batches are attached.
    writeState(rtc::kStartRequest);
    sendStartSelection(true);
    enterRun("Simulation Started");
}

void showRunState()
{
    // The two buttons test different states, so at most one is down: kPauseRequest already raises
    // start and lowers pause, before the simulation has answered.
    const int32_t state = rtcRunState();
    setDown("sl_start", state == rtc::kStartRequest || state == rtc::kRunning || state == rtc::kResumeRequest);
    setDown("sl_pause", state == rtc::kPauseRequest || state == rtc::kPaused);
}

void RunControl::restartSimulation()
{
    prepareStart();
    char name[rtc::kScenarioSize];
    // The name comes from the block, not from the current selection, and the buffer has the size
    // of the field. The scenario found then becomes the current one.
    controlBlock().text(rtc::kScenario, rtc::kScenarioSize, name, sizeof name);
    currentScenario = database().getScenario(name);
    if (!currentScenario)
        return refuseStart("No scenario to restart with!");
    database().batches.members.attachAll();
    writeState(rtc::kStartRequest);
    sendStartSelection(false);
    enterRun("Simulation Restarted");
}

void RunControl::sendStartSelection(bool currentEntityFirst)
{
    EntRep* entity = currentEntity;
    // A start keeps a selected entity and sends it on; the early return spares it from the
    // clearing below. A restart passes false and always clears.
    if (currentEntityFirst && entity && entity->type == kEntityKind) {
        sendSelection(entity, -1, nullptr);
        MainApp->selectEnvNode(kEntityKind, entity->name);
        return;
    }
    ScnRep* scenario = currentScenario;
    if (scenario)
        scenario->unselectAll(kAllKinds);
    MainApp->clearDiagram();
    clearEntityLabels();
    clearSelection();
    if (scenario)
        MainApp->selectEnvNode(ScnRep::kType, scenario->name);
}

void RunControl::enterRun(const char* line)
{
    currentTool = 0;
    if (Draw* draw = MainApp->mainDrawing())
        draw->markSimulation();
    database().runStart();
    // The button and the kMaxSpeed word are reset together, so a new run does not inherit full
    // speed from the last one.
    setDown("sl_maxSpeed", false);
    controlBlock().setInt32(rtc::kMaxSpeed, 0);
    controlBlock().setInt32(rtc::kStopAll, 0);
    MainApp->releaseToolButtons("TB_Scn");
    MainApp->releaseToolButtons("TB_Ent");
    sl_clearlogClick();
    // prepareStart switched the recall off; it comes back once the old run's view is cleared.
    viewRecallEnabled = 1;
    showRunState();
    // Kept and not shown yet, since the simulation may still refuse the start.
    startLine_ = line;
    sleepMs_(kShortWait);
}

void RunControl::runConfirmed()
{
    // An empty line means no start is waiting, so repeated calls announce a run once.
    if (startLine_.empty())
        return;
    showEnvPage(kRuntimeTab);
    WarnBox::add(startLine_.c_str());
    startLine_.clear();
}

void RunControl::sl_pauseClick()
{
    // A second pause writes no request; the button is just set back to the true state.
    if (simPaused) {
        showRunState();
        return;
    }
    writeState(rtc::kPauseRequest);
    simPaused = 1;
    showRunState();
    sleepMs_(kShortWait);
    WarnBox::add("Simulation Paused");
}

void RunControl::sl_stopClick(bool sender)
{
    if (sender) {
        writeState(rtc::kStopRequest);
        WarnBox::add("Simulation Stopped");
        // Starts the time limit that watchSimulation checks.
        stopAsked_ = true;
        stopAskedAt_ = SimWatch::Clock::now();
    }
    for (const char* button : {"sl_start", "sl_pause", "sl_maxSpeed"})
        setDown(button, false);
    MainApp->setTrackPosition("sl_simSpeed", 0);
    controlBlock().setInt32(rtc::kMaxSpeed, 0);
    // The recall stays off while the model and panes change; showDesign turns it on again at its
    // end.
    simStarted = simPaused = viewRecallEnabled = 0;
    // A start not yet confirmed must not be announced after the stop.
    startLine_.clear();
    MainApp->clearDiagram();
    leaveRun();
    sleepMs_(kShortWait);
    showDesign();
    if (sender && MainApp->isControlDown("sl_launch"))
        offerUnload();
    MainApp->refreshAll();
}

void RunControl::leaveRun()
{
    // The stop also works without a current scenario; the database-wide resets below run either
    // way.
    if (ScnRep* scenario = currentScenario) {
        scenario->forwardGraphics(nullptr);
        scenario->clearRuntimePlayers();
    }
    Database& db = database();
    db.fadeAll();
    db.unselectAll();
    currentAttachment = nullptr;
    db.runStop();
    // As with full speed, the button and its word in the update block are cleared as a pair.
    setDown("sl_strack", false);
    updateBlock().setInt32(upd::kFollow, 0);
    MainApp->requestScenarioTreeRefresh();
    setIdMode(kReloadIds);
}

void RunControl::showDesign()
{
    setDown("sl_stop", false);
    showEnvPage(kDesignTab);
    MainApp->runCommand("bt_CenterAllClick");
    MainApp->runCommand("clearRuntimeTree");
    MainApp->closeRuntimeDialogs();
    MainApp->runCommand("clearBackMemory");
    clearEntityLabels();
    MainApp->runCommand("showScenario");
    MainApp->runCommand("releaseMapToolButtons");
    currentAttachment = nullptr;
    viewRecallEnabled = 1;
}

void RunControl::offerUnload()
{
    if (TQuestionDlg::AskQuestion("Engine", "Unload Simulation", nullptr) != 1)
        return;
    std::string how;
    // The process number is read before the quit, because a simulation that ends cleanly clears
    // that word. The check after the wait therefore passes 0.
    sim_.ended(controlBlock().int32(rtc::kLoaded), &how);
    quitSimulation();
    sleepMs_(kUnloadWait);
    if (!sim_.ended(0, &how))
        endUnanswered("Unload");
    WarnBox::add("Simulation Unloaded!");
    showEnvPage(kDesignTab);
    // False, because this runs inside sl_stopClick, which has already reset the run.
    MM_DetachClick(false);
}

void RunControl::MM_DetachClick(bool sender)
{
    // False resets the view without a stop request or an offer to unload; the quit request below
    // replaces both.
    if (sender)
        sl_stopClick(false);
    engineLoaded = 0;
    setDown("sl_launch", false);
    writeState(rtc::kQuitRequest);
    controlBlock().setInt32(rtc::kLoaded, 0);
    database().batches.members.detachAll();
}

void RunControl::watchSimulation()
{
    const LinkBytes block = controlBlock();
    const int32_t loaded = block.int32(rtc::kLoaded);
    std::string how;
    // If process 4711 ends while the block still names 4711, the end is reported. After a detach
    // the block holds 0 and kQuitRequest, so the same end passes silently. With 0 and any other
    // state it is reported too.
    const pid_t gone = sim_.ended(loaded, &how);
    // Unless the workstation asked it to quit: a simulation that ends cleanly clears the word.
    if (gone && (gone == loaded || block.int32(rtc::kState) != rtc::kQuitRequest))
        return simulationEnded(how);
    // Any other state means the stop was answered or replaced by a newer request, so the time
    // limit lapses.
    if (stopAsked_ && block.int32(rtc::kState) != rtc::kStopRequest)
        stopAsked_ = false;
    if (stopAsked_ && SimWatch::Clock::now() - stopAskedAt_ >= std::chrono::milliseconds(kStopAnswerMs)) {
        // Cleared before acting, so one stop request leads to one termination attempt.
        stopAsked_ = false;
        endUnanswered("Stop");
    }
    sim_.killDue();
}

void RunControl::simulationEnded(const std::string& how)
{
    std::string line = std::string("The simulation ") + database().options.simName + " ended" + endWords(how);
    // Logged and flushed before the windows are reset, so the line is kept even if a later step
    // fails.
    guiLogPrintf("%s\n", line.c_str());
    guiLogFlush();
    const int32_t state = rtcRunState();
    // The block is asked as well as the flags, so a run the flags do not know of is also reset.
    if (simStarted || simPaused || state == rtc::kRunning || state == rtc::kPaused)
        sl_stopClick(false);
    MM_DetachClick(false);
    // Must follow MM_DetachClick, which leaves kQuitRequest in the block; no process remains to
    // answer it.
    writeState(rtc::kStopped);
    stopAsked_ = false;
    WarnBox::add(line.c_str());
}

void RunControl::endUnanswered(const char* request)
{
    // The message appears only when terminate reports that it acted.
    if (sim_.terminate())
        WarnBox::add((std::string("The simulation ") + database().options.simName + " does not answer " + request +
                      ": it is ended").c_str());
}

void RunControl::sl_clearlogClick()
{
    MainApp->setControlText("TextLog", "");
    simMsgCount = 0;
}

void RunControl::sendSelection(Base* object, int command, const char* text)
{
    // Only -1 is translated; with an object, any other command goes through as given. Without one,
    // the kind is 0 and the name is null.
    if (!object)
        command = 0;
    else if (command == -1)
        command = simulationActive() ? kRuntimePlayerCommand : kEntityKind;
    const LinkBytes block = updateBlock();
    block.setText(upd::kSelectionName, upd::kSelectionSize, object ? object->name : nullptr);
    block.setText(upd::kSelectionDetail, upd::kSelectionSize, text);
    block.setInt32(upd::kSelectionKind, command);
    // The flag is stored last and with release order, so a reader that loads it with acquire also
    // sees the name, detail and kind written above.
    block.storeRelease(upd::kSelectionFlag, 1);
}

void RunControl::clearSelection()
{
    const LinkBytes block = updateBlock();
    block.setText(upd::kSelectionName, upd::kSelectionSize, nullptr);
    block.setText(upd::kSelectionDetail, upd::kSelectionSize, nullptr);
    // Sends 14 with no name, unlike sendSelection without an object, which sends 0.
    block.setInt32(upd::kSelectionKind, kEntityKind);
    block.storeRelease(upd::kSelectionFlag, 1);
}

#pragma once

// The run commands of the main window, without the window: start, pause, resume, restart, stop,
// unload and detach write their requests into the run-time control block, reset the
// workstation's view of the run and log one line in the output pane; they never wait for the
// simulation's answer, which the beat reads. The Qt main window forwards its buttons here and
// implements the window calls made through MainHooks.

#include <chrono>
#include <functional>
#include <string>

#include "launch/SimWatch.h"

class Base;

class RunControl {
public:
    static constexpr int kStopAnswerMs = 3000;

    explicit RunControl(std::function<void(int)> sleepMs) : sleepMs_(std::move(sleepMs)) {}

    // Resumes when paused, else starts the scenario to run.
    void sl_startClick();
    void sl_pauseClick();
    // From a control (sender) it writes the stop request and may offer to unload; from code it
    // only resets the run's view.
    void sl_stopClick(bool sender);
    // Starts again the scenario the control block names (the simulation's "_Restart").
    void restartSimulation();
    // The beat saw the run requested by start or restart going: the runtime tab is shown and
    // the start said. A start the simulation refuses leaves the tabs and says no start.
    void runConfirmed();
    // Writes the name of the current, else the active, else the first scenario into the control
    // block; false when the database has none.
    bool nameRunScenario();
    // From a control the run is stopped first; then the simulation is asked to quit.
    void MM_DetachClick(bool sender);
    // Empties the run-time message pane and its line count.
    void sl_clearlogClick();
    // The beat's look at the simulation process. One that ended while the control block still
    // names it brings the workstation back to design mode with a line in the output pane; one
    // that leaves a stop request unanswered for kStopAnswerMs is ended, as is one still running
    // after the unload's wait.
    void watchSimulation();
    // The simulation Launch started, followed before it attaches (0: none known).
    void launched(pid_t simulation) { sim_.follow(simulation); }

    // The selection mailbox of the update block. Command -1 is 69 while the simulation runs or
    // is paused, else 14; without an object it is 0. Texts are cut at their field.
    void sendSelection(Base* object, int command, const char* text);
    void clearSelection();

    int simStarted = 0;
    int simPaused = 0;
    // Set by Launch; mirrored by the down state of sl_launch.
    int engineLoaded = 0;
    // While 0 the main window does not recall stored view positions.
    int viewRecallEnabled = 1;

private:
    // Steps shared by start and restart.
    void prepareStart();
    void refuseStart(const char* text);
    void sendStartSelection(bool currentEntityFirst);
    void enterRun(const char* line);
    // Steps of the stop: the model leaves the run, the panes show the design again.
    void leaveRun();
    void showDesign();
    void offerUnload();
    void simulationEnded(const std::string& how);
    void endUnanswered(const char* request);

    std::function<void(int)> sleepMs_;
    SimWatch sim_;
    // The line of the start or restart the simulation has not answered yet.
    std::string startLine_;
    bool stopAsked_ = false;
    SimWatch::Clock::time_point stopAskedAt_;
};

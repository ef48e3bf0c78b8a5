#pragma once

// The workstation's side of the runtime link over its whole life: the segments, blocks and
// ring ends, their start-up, the polls of the beat and the shutdown.

#include <cstdio>

#include "launch/LinkBytes.h"
#include "launch/RtEnds.h"
#include "launch/SharedMem.h"

// The link's process-wide objects, made in this order and destroyed in the reverse one (the
// segments first). Destroying it also removes the names of the segments the simulation no
// longer holds (its loaded word 0 or naming no live process).
class RuntimeLinkState {
public:
    RuntimeLinkState();
    ~RuntimeLinkState();
    RuntimeLinkState(const RuntimeLinkState&) = delete;
    RuntimeLinkState& operator=(const RuntimeLinkState&) = delete;

    RtGraphics graphics;
    RtEvents guiEvents;
    RtEvents simEvents;
    RtEntities entities;
    RtMonitor monitor;
    RtInterface guiInterface;
    RtInterface simInterface;
    RtSharedMem segments;
    LinkBytes rtc;
    LinkBytes upd;
};

// The link's objects, made on first use.
RuntimeLinkState& runtimeLink();
// Destroys the link's objects (program exit); the globals of the blocks become null.
void endRuntimeLink();

// Whether the loaded word of the control block names a live simulation process.
bool simulationLoaded();

// Start-up: the interface texts and view memory, the recent databases, the workstation's own
// instance of the segments (claimShmInstance), the control and update blocks, the GUI log, the
// rings and pools after the preferences and the database's options.
void initRuntimeLink();
// Attaches the rings after the database's options and the pools that are not attached yet;
// also run when a database is opened.
void attachRuntimeRings();
// (Re)opens the GUI log "gui_out.txt" of the installation folder, created or emptied; when it
// cannot be opened, that of the built-in default installation folder, then "/tmp/gui_out.txt"
// through openPrivateLog.
void openGuiLog();
// Opens the file for writing, emptied, only when it is a plain file of the user's own or is made
// now (mode 0600); a link is not followed. Null otherwise.
FILE* openPrivateLog(const char* path);
// Drains the rings of the simulation for one beat; 1 when a ring was handled.
int pollSimQueues();
// The simulation's events while no run is live: its messages, "_Restart", a start it refused
// ("_StartRefused") and a runtime copy of another generation than its code ("_StaleCopy"),
// each with its reason as the data text; 1 when events were waiting.
int pollIdleEvents();
// Asks the simulation to end, unless the current scenario is a standalone one.
void quitSimulation();
// The workstation's sign of life, once a beat: the present word of the control block takes the
// next value of its count, which is never 0 (0 says the workstation has quit). The simulation
// ends when it sees the word unchanged for long.
void markWorkstationPresent();
// Launch and start: the heads of the rings the simulation writes and no attach clears during
// a session (graphics and monitor) are cleared, so a head a run left broken is not kept.
void resetSimulationRings();
// Shows a message of the simulation in its message window; an empty text closes it.
void showSimMessage(const char* title, const char* text);
// At exit: empties the interface texts and view memory, writes "Quit" to the GUI log and
// closes it, and the workstation is no longer present.
void closeRuntimeLink();

// The running number of the simulation's message lines.
extern int simMsgCount;

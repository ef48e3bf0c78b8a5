/*
 * Sets up the shared memory between workstation and simulation, polls what the simulation sends
 * and takes the link down again. initRuntimeLink needs the control block first, because its loaded
 * word decides how a broken update block is treated; the rings then attach to the update block.
 * During a run pollSimQueues passes records from four rings to the current scenario, the database
 * and the main window, and pollIdleEvents handles events by name. All of them share one
 * RuntimeLinkState, made at first use and dropped by endRuntimeLink.
 */
#include "launch/RuntimeLink.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/ViewMemory.h"
#include "core/Wording.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "launch/WarnBox.h"
#include "model/scenario/ScnRep.h"

int simMsgCount = 0;

namespace {

std::unique_ptr<RuntimeLinkState> linkState;
bool simWindowMade = false;

void toGuiLog(const char* line)
{
    // The line is passed as an argument, so a percent sign in it is not taken for a format.
    guiLogPrintf("%s", line);
}

// Signal 0 sends nothing and just tests for the process. A process that exists but may not be
// signalled fails with EPERM and still counts as alive. Zero and negative values are ruled out
// first, as kill takes them for process groups.
bool processAlive(int32_t pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno != ESRCH);
}

// A word of the data of the segment under a key, read even when its header is broken; 0 when
// the segment does not hold it.
int32_t leftoverWord(uint32_t key, size_t offset)
{
    // Opened without O_CREAT, so looking for a leftover does not bring a segment into being.
    const int descriptor = shm_open(shmName(key).c_str(), O_RDONLY, 0);
    if (descriptor < 0)
        return 0;
    int32_t word = 0;
    // A short read counts as a failure, so a half-filled word is not returned.
    if (pread(descriptor, &word, sizeof word, static_cast<off_t>(seg::kHeader + offset)) != sizeof word)
        word = 0;
    close(descriptor);
    return word;
}

// The block of a key. A segment under the key that is too short or has no signature is left
// over from an earlier run: it is made afresh unless the loaded word names a live process,
// which may still use it; then the workstation goes on with a private block.
LinkBytes linkBlock(RtSharedMem& segments, uint32_t key, size_t size, const char* what, int32_t loaded,
                    std::string* note)
{
    unsigned char* data = segments.get(key, static_cast<int>(size));
    if (data && segments.dataLength(data) >= size)
        return {data, size};
    // The segment was refused or is too short, so it is given back before its name is removed or a
    // private block replaces it.
    segments.release(data);
    if (!processAlive(loaded)) {
        // This takes away the name alone; a process that still maps the old segment keeps its
        // memory. The name must be free before the segment is created anew.
        shm_unlink(shmName(key).c_str());
        data = segments.create(static_cast<int>(size), kShmCreate, key);
        if (data) {
            *note += std::string("The ") + what + " left under its key was broken: it is made afresh\n";
            return {data, size};
        }
    }
    *note += std::string("The ") + what + " cannot be shared: the workstation goes on with its own\n";
    data = segments.get(0, static_cast<int>(size));
    // If even the private block fails, the length is 0 along with the null pointer.
    return {data, data ? size : 0};
}

float simTime()
{
    return runtimeLink().rtc.get<float>(rtc::kSimTime);
}

// The most records a poll takes from a ring in one beat, so that a flood of them cannot hold up
// the user interface.
int beatLimit()
{
    return programPreferences().maxIterations;
}

void addSimLine(const EvtItem& event)
{
    if (!MainApp)
        return;
    ++simMsgCount;
    // The colour takes the data block's last four bytes.
    int32_t colour;
    std::memcpy(&colour, event.data + evt::kDataSize - sizeof colour, sizeof colour);
    // The text ends before the colour: of 264 bytes, 260 are text and the last four the colour,
    // which would otherwise show up as characters after an unterminated text.
    std::string text = event.dataText(evt::kDataSize - sizeof colour);
    std::string line = "[" + std::to_string(simMsgCount) + "] " + event.name + ": " + text;
    MainApp->addSimMessage(line.c_str(), colour);
}

// Codes 1000 and 1002, which both polls handle; false for any other.
bool handleMessageEvent(const EvtItem& event)
{
    if (event.code == 1000) {
        // An event named "Sim" with the text "Info" gets the title "Sim::Info"; the data block is
        // the message, and an empty one can close the window.
        std::string title = std::string(event.name) + "::" + event.text;
        showSimMessage(title.c_str(), event.dataText().c_str());
        return true;
    }
    if (event.code == 1002) {
        addSimLine(event);
        return true;
    }
    return false;
}

// Message codes are tried first. Flight plan, orbit and validation events go to the database and
// need no scenario; the others are dropped while there is none.
void dispatchSimEvent(const EvtItem& event)
{
    if (handleMessageEvent(event))
        return;
    switch (event.code) {
    case 1001:
        if (currentScenario)
            if (EntRep* entity = currentScenario->findEntity(event.text))
                entity->setRuntimeText(reinterpret_cast<const char*>(event.data), sizeof event.data);
        return;
    case fplan_event::kReportCode:
        database().navigation.fplans.onRuntimeEvent(event);
        return;
    case OrbitList::kSimEventCode:
        database().navigation.orbits.handleSimEvent(event);
        return;
    case 1003:
        if (currentScenario)
            currentScenario->features.runtimeUpdate(&event);
        return;
    case 1006:
        database().validation.onRuntimeEvent(&event, event.data, &event.argument);
        return;
    default:
        if (currentScenario)
            currentScenario->handleSimEvent(&event);
    }
}

// Takes up to count records of a ring end, stopping at the first null pop.
template <typename End, typename Handle>
void takeRecords(End& end, int count, Handle handle)
{
    for (int taken = 0; taken < count; ++taken) {
        const auto* record = end.pop();
        if (!record)
            return;
        handle(*record);
    }
}

// Whether the records name the same object: entity, behaviour and its kind, group path, node
// type and name.
bool sameObject(const RuntimeMsg& one, const RuntimeMsg& other)
{
    return one.type == other.type && one.kind == other.kind && std::strcmp(one.name, other.name) == 0
           && std::strcmp(one.behaviour, other.behaviour) == 0 && std::strcmp(one.entity, other.entity) == 0
           && std::strcmp(one.folder, other.folder) == 0;
}

bool pollMonitor(RuntimeLinkState& link)
{
    int32_t pending = link.monitor.pending();
    if (!link.monitor.attached() || !currentScenario || pending <= 0)
        return false;
    guiLogPrintf("[%f] RuntimeMsg: %d\n", simTime(), pending);
    // Without fast trace one record is taken per beat, so that each step can be painted.
    int limit = database().options.fastTrace ? beatLimit() : 1;
    // An object left in this beat and entered again waits for the next beat, so that a paint
    // shows it left in between, unless more records wait than the next beat takes.
    std::vector<RuntimeMsg> left;
    for (int taken = 0; taken < limit && link.monitor.pending() > 0; ++taken) {
        const RuntimeMsg* record = link.monitor.pop();
        if (!record)
            break;
        // A negative code means an object is left, any other that it is entered.
        const bool again = record->code >= 0 && std::any_of(left.begin(), left.end(), [&](const RuntimeMsg& gone) {
            return sameObject(gone, *record);
        });
        // The count does not include the record just popped. With a limit of 10 and 4 more
        // waiting, the record is put back and the beat ends; with 10 or more waiting it is handled
        // now, so that the view does not fall behind.
        if (again && link.monitor.pending() < limit) {
            link.monitor.putBack();
            break;
        }
        // Stored as a copy, because the next pop overwrites the record behind the pointer.
        if (record->code < 0)
            left.push_back(*record);
        if (record->text[0] && MainApp)
            MainApp->logMonitorMessage(record->entity, record);
        if (record->code >= 0)
            currentScenario->rtEnter(record);
        else
            currentScenario->rtLeave(record);
    }
    return true;
}

bool pollEvents(RuntimeLinkState& link)
{
    int32_t pending = link.simEvents.pending();
    if (pending <= 0)
        return false;
    guiLogPrintf("[%f] SimEvents: %d\n", simTime(), pending);
    // The count is fixed before the first event is handled, so events that arrive meanwhile wait
    // for the next beat.
    takeRecords(link.simEvents, std::min(pending, beatLimit()), dispatchSimEvent);
    return true;
}

bool pollInterface(RuntimeLinkState& link)
{
    RtInterface& ring = link.simInterface;
    // The notify count decides and not the pending count: records may already be in the ring while
    // their message is still incomplete.
    if (!ring.attached() || ring.notifyCount() == 0)
        return false;
    int32_t pending = ring.pending();
    if (pending > 0)
        guiLogPrintf("[%f] SimInterface: %d\n", simTime(), pending);
    takeRecords(ring, std::min(pending, beatLimit()), [&ring](const IfcItem& item) {
        if (currentScenario)
            currentScenario->applyInterfaceRecords(item, ring);
    });
    // One call takes one announcement off, even when no record was pending, so several complete
    // messages need several beats.
    ring.addNotify(-1);
    return true;
}

bool pollGraphics(RuntimeLinkState& link)
{
    int32_t pending = link.graphics.pending();
    if (pending <= 0)
        return false;
    guiLogPrintf("[%f] SimGraphics: %d\n", simTime(), pending);
    for (int taken = 0; taken < beatLimit() && link.graphics.pending() > 0; ++taken) {
        GphItem* record = link.graphics.pop();
        // Without a scenario the records are still popped, which keeps the ring from filling up.
        if (currentScenario)
            currentScenario->forwardGraphics(record);
    }
    return true;
}

} // namespace

RuntimeLinkState::RuntimeLinkState()
{
    linkLog = toGuiLog;
}

RuntimeLinkState::~RuntimeLinkState()
{
    // The names of the segments stay while a live simulation is loaded, so that it and a later
    // workstation can still meet there. This has to come before the members go, since it reads the
    // control block.
    if (!processAlive(rtc.int32(rtc::kLoaded)))
        segments.unlinkAll();
    // These globals point into segments that end with this object.
    rtcBlock = nullptr;
    updBlock = nullptr;
    monitorRing = nullptr;
}

// The first call makes the state. A reference kept across endRuntimeLink dangles, so callers fetch
// it anew.
RuntimeLinkState& runtimeLink()
{
    if (!linkState)
        linkState = std::make_unique<RuntimeLinkState>();
    return *linkState;
}

void endRuntimeLink()
{
    linkState.reset();
    simWindowMade = false;
    simMsgCount = 0;
}

RtEvents& guiEvents()
{
    return runtimeLink().guiEvents;
}

RtInterface& guiInterface()
{
    return runtimeLink().guiInterface;
}

// The word alone is not enough: a simulation that crashed leaves its process number behind.
bool simulationLoaded()
{
    return processAlive(runtimeLink().rtc.int32(rtc::kLoaded));
}

void initRuntimeLink()
{
    RuntimeLinkState& link = runtimeLink();
    clearViewMemory(viewMemory());
    wording().clear();
    wording().load(programPreferences().language);
    programPreferences().loadRecent();

    claimShmInstance();
    removeDeadInstances();
    // Notes are collected here because the log is opened further down, after both blocks exist.
    std::string notes;
    // A repeated call keeps the block it has. The loaded word is read beforehand and past the
    // header, as a broken segment would not be handed out by get.
    if (!link.rtc)
        link.rtc = linkBlock(link.segments, rtcKey(), rtc::kSize, "run-time control block",
                             leftoverWord(rtcKey(), rtc::kLoaded), &notes);
    rtcBlock = link.rtc.data;
    int32_t loaded = link.rtc.int32(rtc::kLoaded);
    // For example, a word of 4711 with no such process is set to 0 and the state to stopped;
    // otherwise the polls would go on serving a dead run.
    if (loaded && !processAlive(loaded)) {
        notes += "The simulation " + std::to_string(loaded) + " of the control block is gone: the block starts afresh\n";
        link.rtc.setInt32(rtc::kLoaded, 0);
        link.rtc.setInt32(rtc::kState, rtc::kStopped);
    }
    // A run that no simulation is named for (one that ended without its workstation) is over.
    const int32_t state = link.rtc.int32(rtc::kState);
    // With the loaded word at 0, running and paused become stopped; with a live simulation they
    // stay, and the workstation joins the run.
    if (state == rtc::kFresh || (!link.rtc.int32(rtc::kLoaded) && (state == rtc::kRunning || state == rtc::kPaused)))
        link.rtc.setInt32(rtc::kState, rtc::kStopped);
    link.rtc.setInt32(rtc::kPresent, 1);

    // The loaded word has been cleaned of dead processes by now, so a broken update block is made
    // afresh unless a live simulation may still use it.
    if (!link.upd)
        link.upd = linkBlock(link.segments, updKey(), upd::kSize, "update block", link.rtc.int32(rtc::kLoaded), &notes);
    updBlock = link.upd.data;
    link.graphics.attach(link.upd);

    openGuiLog();
    if (!notes.empty())
        guiLogPrintf("%s", notes.c_str());
    if (programPreferences().notLoaded) {
        guiLogPrintf("File Access\nCannot Load the Option file!\n");
        WarnBox::show();
    }
    // The rings and the entity pool keep their heads and words in the update block, so they come
    // after it.
    attachRuntimeRings();
    currentAttachment = nullptr;
    currentEntity = nullptr;
    currentScenario = nullptr;
    currentLogic = nullptr;
    currentCode = nullptr;
}

void attachRuntimeRings()
{
    RuntimeLinkState& link = runtimeLink();
    const DbOptions& options = database().options;
    setMonitoring(options.monitor);
    // An empty block turns both interface rings off. They are attached at each call, so a changed
    // option takes effect and their records are cleared.
    LinkBytes interfaces = options.rtIntfc ? link.upd : LinkBytes{};
    link.guiInterface.attach(interfaces, "gui");
    link.simInterface.attach(interfaces, "sim");
    setMovingEntities(options.movingEnt);
    const Preferences& preferences = programPreferences();
    // The entity pool and the event rings are attached once, since a second attach would free
    // entities and drop events in use.
    if (!link.entities.attached())
        link.entities.attach(link.segments, link.upd, preferences.maxEntities);
    if (!link.simEvents.attached())
        link.simEvents.attach(link.segments, link.upd, "sim", preferences.simGuiEvents);
    if (!link.guiEvents.attached())
        link.guiEvents.attach(link.segments, link.upd, "gui", preferences.guiSimEvents);
}

FILE* openPrivateLog(const char* path)
{
    // O_NOFOLLOW refuses a symbolic link as the file. O_TRUNC is left out on purpose: an existing
    // file must not lose its content before it has been checked.
    const int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The order matters: ftruncate runs last, after the file proved to be a regular one that
    // belongs to this user.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || ftruncate(fd, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "w");
    // A successful fdopen hands the descriptor to the stream; after a failure it still has to be
    // closed here.
    if (!file)
        close(fd);
    return file;
}

// Tries the install folder, then the default one, then /tmp, and keeps the first that opens. An
// earlier log is closed first, so the function can be called again.
void openGuiLog()
{
    if (guiLog)
        std::fclose(guiLog);
    for (const char* folder : {getInstallDir(), defaultInstallDir()}) {
        guiLog = std::fopen((std::string(folder) + "/" + kGuiLogFile).c_str(), "w");
        if (guiLog)
            break;
    }
    if (!guiLog)
        guiLog = openPrivateLog((std::string("/tmp/") + kGuiLogFile).c_str());
    guiLogPrintf("processHeap(%d)\n", static_cast<int>(getpid()));
    guiLogFlush();
}

int pollSimQueues()
{
    RuntimeLinkState& link = runtimeLink();
    int32_t state = link.rtc.int32(rtc::kState);
    if (!link.rtc || (state != rtc::kRunning && state != rtc::kPaused))
        return 0;
    bool handled = pollMonitor(link);
    // The poll stands left of the || so that it runs even when an earlier one handled something;
    // the other way round, a busy monitor ring would starve the rest.
    handled = pollEvents(link) || handled;
    handled = pollInterface(link) || handled;
    handled = pollGraphics(link) || handled;
    return handled ? 1 : 0;
}

int pollIdleEvents()
{
    RuntimeLinkState& link = runtimeLink();
    int32_t pending = link.simEvents.pending();
    if (pending <= 0)
        return 0;
    guiLogPrintf("[%f] SimulationMsg: %d\n", simTime(), pending);
    // Takes what was pending at the start with no beat limit. Events that match neither a message
    // code nor a name below are removed and ignored.
    takeRecords(link.simEvents, pending, [](const EvtItem& event) {
        if (handleMessageEvent(event) || !MainApp)
            return;
        if (std::strcmp(event.name, "_Restart") == 0) {
            MainApp->restartRun();
        } else if (std::strcmp(event.name, "_StartRefused") == 0) {
            // Back to the launched state: the run's view stops as the beat stops it.
            const std::string line = std::string("The simulation ") + database().options.simName
                                     + " does not start: " + event.dataText();
            TErrorDlg::ShowError("Start", line.c_str(), 0);
            WarnBox::add(line.c_str());
            MainApp->runCommand("sl_stopClick");
        } else if (std::strcmp(event.name, "_StaleCopy") == 0) {
            guiLogPrintf("%s\n", event.dataText().c_str());
            WarnBox::add(event.dataText().c_str());
        }
    });
    return 1;
}

void quitSimulation()
{
    if (currentScenario && currentScenario->standalone)
        return;
    const LinkBytes block = controlBlock();
    block.setInt32(rtc::kState, rtc::kQuitRequest);
    // From here on simulationLoaded answers false, even while the process is still on its way out.
    block.setInt32(rtc::kLoaded, 0);
}

void markWorkstationPresent()
{
    const LinkBytes block = controlBlock();
    const int32_t word = block.int32(rtc::kPresent);
    // Counts up at each call, so the simulation can see the word change. It skips 0, which
    // closeRuntimeLink writes for an absent workstation: 1 becomes 2, while 0, a negative word and
    // INT32_MAX become 1, which also avoids overflow.
    block.storeRelease(rtc::kPresent, word > 0 && word < INT32_MAX ? word + 1 : 1);
}

// Drops the monitor and graphics records of a run, with a monitor record put back; the event and
// interface rings keep theirs.
void resetSimulationRings()
{
    RuntimeLinkState& link = runtimeLink();
    link.monitor.reset();
    link.graphics.ring().reset();
}

void showSimMessage(const char* title, const char* text)
{
    if (!MainApp)
        return;
    // An empty text closes the window once one has been shown; before that, even an empty text
    // opens it.
    if (simWindowMade && (!text || !*text)) {
        MainApp->closeSimMessage();
        return;
    }
    simWindowMade = true;
    MainApp->showSimMessage(title, text);
    guiLogPrintf("%s: %s\n", title, text ? text : "");
    guiLogFlush();
}

void closeRuntimeLink()
{
    wording().clear();
    clearViewMemory(viewMemory());
    if (guiLog) {
        guiLogPrintf("Quit\n");
        std::fclose(guiLog);
        // Set to null so that a later openGuiLog does not close the same stream twice.
        guiLog = nullptr;
    }
    // Tells the simulation that the workstation is gone. The segments stay mapped until
    // endRuntimeLink.
    runtimeLink().rtc.setInt32(rtc::kPresent, 0);
}

#include "TestPaths.h"
#include "launch/RuntimeLink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "TestFiles.h"
#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/ViewMemory.h"
#include "core/Wording.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/OrbitRep.h"
#include "plugins/RtTree.h"

namespace {

std::string processHeapLine()
{
    return "processHeap(" + std::to_string(getpid()) + ")\n";
}

// A process id that names no live process any more.
pid_t deadProcess()
{
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class RuntimeLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        freeGlobalStrings();
        database().clear();
        saved[0] = prefs().notLoaded;
        saved[1] = prefs().simGuiEvents;
        saved[2] = prefs().maxIterations;
        prefs().notLoaded = 0;
    }
    void TearDown() override
    {
        closeRuntimeLink();
        endRuntimeLink();
        currentScenario = nullptr;
        prefs().notLoaded = saved[0];
        prefs().simGuiEvents = saved[1];
        prefs().maxIterations = saved[2];
        database().clear();
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
        freeGlobalStrings();
    }

    static Preferences& prefs() { return programPreferences(); }
    std::string guiLogText() const
    {
        guiLogFlush();
        return fileBytes(install.file("gui_out.txt"));
    }
    LinkBytes rtc() const { return runtimeLink().rtc; }

    TempDir install;
    EnvironmentValue folder{"BRINDLEX_DIR", install.path().c_str()};
    EnvironmentValue data{"BRINDLEX_DATA", stagedPath("/Data")};
    int saved[3] = {};
};

TEST_F(RuntimeLinkTest, StartUpReadsTheRecentDatabases)
{
    writeBytes(install.file("lastdb.lst"), "Tanks\nShips\n");
    initRuntimeLink();
    std::vector<std::string> recent;
    for (char* name : prefs().recentDatabases)
        recent.push_back(name);
    EXPECT_EQ(recent, (std::vector<std::string>{"Tanks", "Ships"}));

    std::filesystem::remove(install.file("lastdb.lst"));
    prefs().loadRecent();
}

TEST_F(RuntimeLinkTest, FreshKeysGiveAStoppedBlockAndOnlyTheHeapLine)
{
    prefs().notLoaded = 0;
    initRuntimeLink();
    EXPECT_EQ(rtc().int32(rtc::kState), 2);
    EXPECT_EQ(rtc().int32(rtc::kPresent), 1);
    EXPECT_EQ(rtcBlock, rtc().data);
    EXPECT_NE(updBlock, nullptr);
    EXPECT_EQ(guiLogText(), processHeapLine());
    EXPECT_TRUE(guiEvents().attached());
    EXPECT_TRUE(runtimeLink().simEvents.attached());
    EXPECT_TRUE(runtimeLink().entities.attached());
    EXPECT_STREQ(wording().getText(kLabelWord, "LexicalList", "lb_error"), "Error");
}

TEST_F(RuntimeLinkTest, TheStateOfARunningSimulationIsKeptOnlyWhileItLives)
{
    const struct {
        const char* what;
        pid_t loaded;
        int state;
        bool logged;
    } cases[] = {{"live", getpid(), 4, false}, {"dead", deadProcess(), 2, true}, {"none", 0, 2, false}};
    for (const auto& c : cases) {
        RtSharedMem simulation;
        LinkBytes block{simulation.get(rtcKey(), rtc::kSize), rtc::kSize};
        block.setInt32(rtc::kState, 4);
        block.setInt32(rtc::kLoaded, c.loaded);
        initRuntimeLink();
        EXPECT_EQ(rtc().int32(rtc::kState), c.state) << c.what;
        EXPECT_EQ(rtc().int32(rtc::kLoaded), c.state == 4 ? c.loaded : 0) << c.what;
        EXPECT_EQ(guiLogText() != processHeapLine(), c.logged) << c.what;
        closeRuntimeLink();
        endRuntimeLink();
        simulation.unlinkAll();
    }
}

// A segment of the key without the header: bytes zero, so no signature.
void leaveUnsigned(uint32_t key, size_t bytes)
{
    const int descriptor = shm_open(shmName(key).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(ftruncate(descriptor, static_cast<off_t>(bytes)), 0);
    close(descriptor);
}

TEST_F(RuntimeLinkTest, BrokenBlocksOfALiveSimulationAreLeftToIt)
{
    RtSharedMem simulation;
    LinkBytes control{simulation.get(rtcKey(), rtc::kSize), rtc::kSize};
    control.setInt32(rtc::kState, rtc::kRunning);
    control.setInt32(rtc::kLoaded, getpid());
    unsigned char* shortUpd = simulation.create(100, kShmCreate, updKey());
    ASSERT_NE(shortUpd, nullptr);
    initRuntimeLink();
    EXPECT_EQ(rtc().int32(rtc::kLoaded), getpid());
    EXPECT_EQ(rtc().int32(rtc::kState), rtc::kRunning);
    EXPECT_EQ(runtimeLink().upd.length, upd::kSize);
    EXPECT_EQ(guiLogText(), processHeapLine() + "The update block cannot be shared: the workstation goes on with its own\n");
    guiEvents().push("e", nullptr, nullptr, 0, 0);
    EXPECT_EQ(guiEvents().pending(), 1);
    simulation.unlinkAll();
}

// What an earlier run left under a key, with no simulation named by the control block: the
// next start makes the block afresh and a simulation that comes later shares it whole.
TEST_F(RuntimeLinkTest, BrokenLeftoverBlocksAreMadeAfresh)
{
    const struct {
        const char* what;
        bool control;
        bool signed_;
        size_t bytes;  // the whole segment
    } cases[] = {{"update block", false, true, 4096},
                 {"update block", false, false, upd::kSize + 12},
                 {"run-time control block", true, true, 28},
                 {"run-time control block", true, false, rtc::kSize + 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.signed_ ? " short" : " unsigned"));
        const uint32_t key = c.control ? rtcKey() : updKey();
        const size_t size = c.control ? rtc::kSize : upd::kSize;
        {
            RtSharedMem earlier;
            if (c.signed_)
                ASSERT_NE(earlier.create(static_cast<int>(c.bytes - 12), kShmCreate, key), nullptr);
            else
                leaveUnsigned(key, c.bytes);
        }
        initRuntimeLink();
        LinkBytes block = c.control ? runtimeLink().rtc : runtimeLink().upd;
        ASSERT_EQ(block.length, size);
        EXPECT_EQ(guiLogText(),
                  processHeapLine() + "The " + c.what + " left under its key was broken: it is made afresh\n");

        RtSharedMem simulation;
        int how = 0;
        unsigned char* shared = simulation.get(key, static_cast<int>(size), &how);
        EXPECT_EQ(how, kShmWrite);
        EXPECT_EQ(simulation.dataLength(shared), size);
        block.setInt32(size - 4, 0x5A5A);
        EXPECT_EQ(LinkBytes({shared, size}).int32(size - 4), 0x5A5A);
        simulation.release(shared);
        closeRuntimeLink();
        endRuntimeLink();
        for (uint32_t k : {rtcKey(), updKey()})
            shm_unlink(shmName(k).c_str());
    }
}

TEST_F(RuntimeLinkTest, AMissingPreferencesFileIsReported)
{
    prefs().notLoaded = 1;
    initRuntimeLink();
    EXPECT_EQ(guiLogText(), processHeapLine() + "File Access\nCannot Load the Option file!\n");
}

TEST_F(RuntimeLinkTest, QuitAsksTheSimulationToEndUnlessItStandsAlone)
{
    initRuntimeLink();
    ScnRep scenario;
    scenario.standalone = 1;
    currentScenario = &scenario;
    rtc().setInt32(rtc::kLoaded, 77);
    quitSimulation();
    EXPECT_EQ(rtc().int32(rtc::kState), 2);
    EXPECT_EQ(rtc().int32(rtc::kLoaded), 77);
    scenario.standalone = 0;
    quitSimulation();
    EXPECT_EQ(rtc().int32(rtc::kState), 9);
    EXPECT_EQ(rtc().int32(rtc::kLoaded), 0);
    currentScenario = nullptr;
}

TEST_F(RuntimeLinkTest, APrivateLogIsAPlainFileOfTheUsersOwnAndNoLinkIsFollowed)
{
    const std::string made = install.file("made.txt");
    FILE* file = openPrivateLog(made.c_str());
    ASSERT_NE(file, nullptr);
    std::fputs("new\n", file);
    std::fclose(file);
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    file = openPrivateLog(made.c_str());
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(fileBytes(made), "");  // emptied

    const std::string target = install.file("target.txt");
    writeBytes(target, "kept");
    const std::string planted = install.file("planted.txt");
    std::filesystem::create_symlink(target, planted);
    EXPECT_EQ(openPrivateLog(planted.c_str()), nullptr);
    EXPECT_EQ(fileBytes(target), "kept");
    EXPECT_EQ(openPrivateLog(install.path().c_str()), nullptr);  // a folder
}

TEST_F(RuntimeLinkTest, CloseWritesQuitAndTheEndLeavesNoSegment)
{
    initRuntimeLink();
    storeViewPos(viewMemory(), 1, 7, 1.5f, 10, 20);
    closeRuntimeLink();
    EXPECT_EQ(guiLog, nullptr);
    EXPECT_EQ(fileBytes(install.file("gui_out.txt")), processHeapLine() + "Quit\n");
    EXPECT_EQ(rtc().int32(rtc::kPresent), 0);
    EXPECT_EQ(wording().classes.nbElem(), 0);
    EXPECT_EQ(viewMemory().nbElem(), 0);
    endRuntimeLink();
    for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
        EXPECT_FALSE(shmExists(key)) << std::hex << key;
    EXPECT_EQ(rtcBlock, nullptr);
    EXPECT_EQ(updBlock, nullptr);
}

TEST_F(RuntimeLinkTest, TheWorkstationLinksUnderItsOwnInstanceAndLeavesAnothersAlone)
{
    OtherInstance process;
    const long other = process.pid();
    ASSERT_GT(other, 0);
    RtSharedMem first(other);
    LinkBytes running{first.get(rtcKey(), rtc::kSize), rtc::kSize};
    ASSERT_TRUE(running);
    running.setInt32(rtc::kState, rtc::kRunning);
    running.setInt32(rtc::kLoaded, getpid());
    {
        EnvironmentValue inherited(kShmInstanceVariable, std::to_string(other).c_str());
        initRuntimeLink();
        EXPECT_EQ(shmInstance(), getpid());
        EXPECT_EQ(rtc().int32(rtc::kState), rtc::kStopped);
        EXPECT_TRUE(shmExists(rtcKey()));
        EXPECT_EQ(access(("/dev/shm" + shmName(rtcKey(), other)).c_str(), F_OK), 0);
        closeRuntimeLink();
        endRuntimeLink();
    }
    for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
        EXPECT_FALSE(shmExists(key)) << std::hex << key;
    EXPECT_EQ(running.int32(rtc::kState), rtc::kRunning);
    EXPECT_EQ(running.int32(rtc::kPresent), 0) << "never seen by the second workstation";
    first.unlinkAll();
}

// The simulation's side of the rings of a started link.
class RunningLinkTest : public RuntimeLinkTest {
protected:
    void SetUp() override
    {
        RuntimeLinkTest::SetUp();
        prefs().simGuiEvents = 400;
        prefs().maxIterations = 256;
        initRuntimeLink();
        LinkBytes upd = runtimeLink().upd;
        events.attach(upd.part(upd::kSimEvents, 16), {runtimeLink().simEvents.pool(), 400 * evt::kSize}, 400);
        monitor.attach(upd.part(upd::kMonitor, 16), upd.part(upd::kMonitor + 16, 100 * mon::kSize), 100);
        interface.attach(upd.part(upd::kSimInterface, 16), upd.part(upd::kSimInterface + 16, 100 * ifc::kSize), 100);
        rtc().setInt32(rtc::kState, 4);
        rtc().set<float>(rtc::kSimTime, 12.5f);
        currentScenario = &scenario;
        scenario.runtimeTree = &runtimeTree;
    }

    void sendEvent(const char* name, const char* text, const char* data, int code)
    {
        EvtItem item;
        std::snprintf(item.name, sizeof item.name, "%s", name);
        std::snprintf(item.text, sizeof item.text, "%s", text);
        std::snprintf(reinterpret_cast<char*>(item.data), sizeof item.data, "%s", data);
        int32_t colour = 0x0000FF;
        std::memcpy(item.data + evt::kDataSize - 4, &colour, 4);
        item.code = code;
        unsigned char record[evt::kSize] = {};
        item.write({record, sizeof record});
        events.push(record);
    }
    void sendMonitor(const RuntimeMsg& msg)
    {
        unsigned char record[mon::kSize] = {};
        writeMonitorRecord(msg, {record, sizeof record});
        monitor.push(record);
    }
    void sendInterface(int code)
    {
        unsigned char record[ifc::kSize] = {};
        LinkBytes({record, sizeof record}).setInt32(ifc::kCode, code);
        interface.push(record);
    }

    MainHooksRecorder main;
    ScnRep scenario;
    // Raised once for every event the scenario handles.
    RtTreeEntry runtimeTree{};
    RtRing events{kEventHead, evt::kSize, nullptr, nullptr};
    RtRing monitor{kMonitorHead, mon::kSize, nullptr, nullptr};
    RtRing interface{kInterfaceHead, ifc::kSize, nullptr, nullptr};
};

TEST_F(RunningLinkTest, OneBeatTakesAtMostTheLimitOfEvents)
{
    for (int i = 0; i < 300; ++i)
        sendEvent("e", "", "", 5);
    EXPECT_EQ(pollSimQueues(), 1);
    EXPECT_EQ(runtimeTree.changed, 256);
    EXPECT_NE(guiLogText().find("[12.500000] SimEvents: 300\n"), std::string::npos);
    EXPECT_EQ(pollSimQueues(), 1);
    EXPECT_EQ(runtimeTree.changed, 300);
    EXPECT_NE(guiLogText().find("[12.500000] SimEvents: 44\n"), std::string::npos);
    EXPECT_EQ(pollSimQueues(), 0);

    rtc().setInt32(rtc::kState, 2);
    sendEvent("e", "", "", 5);
    EXPECT_EQ(pollSimQueues(), 0);
}

TEST_F(RunningLinkTest, EventsAreDispatchedByCode)
{
    EntRep* entity = new EntRep();
    entity->setName("Ent1");
    scenario.runtimePlayers.addElem(entity, 0);

    sendEvent("Msg", "Hello", "the data", 1000);
    sendEvent("_SetText", "Ent1", "runtime words", 1001);
    sendEvent("Note", "", "some text", 1002);
    sendEvent("Note", "", "more", 1002);
    sendEvent("Full", "", std::string(300, 'w').c_str(), 1002);
    for (int code : {1003, 1005, 1006, 1007})
        sendEvent("ignored", "", "", code);
    sendEvent("_RemoveEnt", "", "", 0);
    EXPECT_EQ(pollSimQueues(), 1);

    EXPECT_EQ(main.simWindow, std::vector<std::string>{"Msg::Hello|the data"});
    EXPECT_NE(guiLogText().find("Msg::Hello: the data\n"), std::string::npos);
    EXPECT_STREQ(entity->rtText, "runtime words");
    EXPECT_EQ(main.simMessages, (std::vector<std::string>{"[1] Note: some text", "[2] Note: more",
                                                          "[3] Full: " + std::string(260, 'w')}));
    EXPECT_EQ(main.simColours, (std::vector<int>{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(runtimeTree.changed, 1);
}

TEST_F(RunningLinkTest, AnOrbitDateEventMovesTheOrbitsTrack)
{
    OrbitList& orbits = database().navigation.orbits;
    OrbitRep* orbit = orbits.create(0, 0, 0, "Sat");
    orbit->setUpPropagator();
    EvtItem item;
    item.code = OrbitList::kSimEventCode;
    const int32_t fields[] = {orbit->id, 29};
    const double date = 2451546.5;
    std::memcpy(item.data, fields, sizeof fields);
    std::memcpy(item.data + 88, &date, sizeof date);
    unsigned char record[evt::kSize] = {};
    item.write({record, sizeof record});
    events.push(record);
    EXPECT_EQ(pollSimQueues(), 1);
    EXPECT_EQ(orbit->trackDate, date);
    EXPECT_FALSE(orbit->track.empty());
    orbits.clear();
}

TEST_F(RunningLinkTest, AFlightPlanReportReachesTheFollowersOfThePlanItNames)
{
    Navigation& navigation = database().navigation;
    FlightPlan* plan = navigation.fplans.create(0, 0, "Route");
    auto* point = new FlightPoint(plan);
    point->setName("KSEA");
    plan->points.addElem(point, 0);
    EvtItem item;
    item.code = fplan_event::kReportCode;
    std::strcpy(item.text, "Jet_1");
    const int32_t kind = fplan_event::kStartKind;
    std::memcpy(item.data + fplan_event::kKind, &kind, sizeof kind);
    std::strcpy(reinterpret_cast<char*>(item.data + fplan_event::kPlanName), "Route");
    std::strcpy(reinterpret_cast<char*>(item.data + fplan_event::kLine), "0\t120\t3000");
    unsigned char record[evt::kSize] = {};
    item.write({record, sizeof record});
    events.push(record);
    EXPECT_EQ(pollSimQueues(), 1);
    ASSERT_EQ(plan->followers.nbElem(), 1);
    EXPECT_STREQ(plan->followers[0]->name, "Jet_1");
    EXPECT_EQ(plan->followers[0]->speed, 120.0f);
    navigation.fplans.clear();
}

TEST_F(RunningLinkTest, FastProcessingDecidesHowManyMonitorRecordsABeatTakes)
{
    for (int fast : {0, 1}) {
        database().options.fastTrace = fast;
        for (int i = 0; i < 3; ++i)
            sendMonitor(RuntimeMsg("", std::to_string(i).c_str(), 5, i % 2 ? -1 : 0));
        EXPECT_EQ(pollSimQueues(), 1);
        EXPECT_EQ(runtimeLink().monitor.pending(), fast ? 0 : 2) << fast;
        while (runtimeLink().monitor.pop()) {
        }
    }
}

TEST_F(RunningLinkTest, MonitorRecordsWithATextGoToTheScenarioLog)
{
    for (const char* text : {"v=3", ""}) {
        RuntimeMsg msg;
        std::snprintf(msg.entity, sizeof msg.entity, "E");
        msg.setText(text);
        msg.code = 1;
        sendMonitor(msg);
    }
    EXPECT_EQ(pollSimQueues(), 1);
    EXPECT_EQ(main.monitorLines, std::vector<std::string>{"E: v=3"});
}

// With fast processing, a record entering again what a record of the same beat left waits for
// the next beat, so that the paint between the beats shows the object left; unless more
// records wait than a beat takes. The texts logged show what each beat took.
TEST_F(RunningLinkTest, AnObjectLeftAndEnteredAgainInOneBeatIsEnteredAtTheNextBeat)
{
    struct Record {
        const char* name;
        int type;
        int code;
    };
    const struct {
        const char* what;
        std::vector<Record> records;
        int limit;
        std::vector<std::vector<std::string>> beats;
    } cases[] = {
        {"entered again", {{"1", 30, 0}, {"1", 30, -1}, {"1", 30, 0}, {"2", 30, 0}}, 256,
         {{"E: 1 0", "E: 1 -1"}, {"E: 1 0", "E: 2 0"}}},
        {"left twice", {{"1", 30, -1}, {"1", 30, -1}, {"1", 30, 0}}, 256, {{"E: 1 -1", "E: 1 -1"}, {"E: 1 0"}}},
        {"another type", {{"1", 30, -1}, {"1", 29, 0}}, 256, {{"E: 1 -1", "E: 1 0"}}},
        {"another name", {{"1", 30, -1}, {"2", 30, 0}}, 256, {{"E: 1 -1", "E: 2 0"}}},
        {"entered twice", {{"1", 30, 0}, {"1", 30, 0}}, 256, {{"E: 1 0", "E: 1 0"}}},
        {"a backlog", {{"1", 30, -1}, {"1", 30, 0}, {"2", 30, 0}, {"3", 30, 0}, {"4", 30, 0}}, 3,
         {{"E: 1 -1", "E: 1 0", "E: 2 0"}, {"E: 3 0", "E: 4 0"}}},
    };
    database().options.fastTrace = 1;
    for (const auto& c : cases) {
        prefs().maxIterations = c.limit;
        for (const Record& sent : c.records) {
            RuntimeMsg msg("", sent.name, sent.type, sent.code);
            std::snprintf(msg.entity, sizeof msg.entity, "E");
            msg.setText((std::string(sent.name) + " " + std::to_string(sent.code)).c_str());
            sendMonitor(msg);
        }
        for (const std::vector<std::string>& beat : c.beats) {
            main.monitorLines.clear();
            EXPECT_EQ(pollSimQueues(), 1) << c.what;
            EXPECT_EQ(main.monitorLines, beat) << c.what;
        }
        EXPECT_EQ(runtimeLink().monitor.pending(), 0) << c.what;
        EXPECT_EQ(runtimeLink().monitor.pop(), nullptr) << c.what;
    }
}

TEST_F(RunningLinkTest, AnInterfaceRingIsDrainedOnlyWhenNotified)
{
    sendInterface(14);
    sendInterface(82);
    sendInterface(0);
    EXPECT_EQ(pollSimQueues(), 0);
    EXPECT_EQ(runtimeLink().simInterface.pending(), 3);

    interface.notify(1);
    EXPECT_EQ(pollSimQueues(), 1);
    EXPECT_EQ(runtimeLink().simInterface.pending(), 0);
    EXPECT_EQ(runtimeLink().simInterface.notifyCount(), 0);
    EXPECT_NE(guiLogText().find("[12.500000] SimInterface: 3\n"), std::string::npos);
}

TEST_F(RunningLinkTest, IdleEventsRestartShowOrCloseTheWindowOrAreDropped)
{
    rtc().setInt32(rtc::kState, 2);
    EXPECT_EQ(pollIdleEvents(), 0);
    sendEvent("_Restart", "", "", 0);
    sendEvent("Msg", "Hi", "shown", 1000);
    sendEvent("Msg", "Hi", "", 1000);
    sendEvent("_NewEnt", "", "", 0);
    sendEvent("Note", "", "line", 1002);
    EXPECT_EQ(pollIdleEvents(), 1);
    EXPECT_EQ(main.restarts, 1);
    EXPECT_EQ(main.simWindow, (std::vector<std::string>{"Msg::Hi|shown", "closed"}));
    EXPECT_EQ(main.simMessages, std::vector<std::string>{"[1] Note: line"});
    EXPECT_EQ(runtimeTree.changed, 0);
    EXPECT_NE(guiLogText().find("[12.500000] SimulationMsg: 5\n"), std::string::npos);
    EXPECT_EQ(pollIdleEvents(), 0);
}

// A start the simulation refused is said with its reason and stops the run's view; a runtime
// copy of another generation is said in the GUI log.
TEST_F(RunningLinkTest, ARefusedStartAndAStaleCopyAreSaid)
{
    rtc().setInt32(rtc::kState, 2);
    std::snprintf(database().options.simName, sizeof database().options.simName, "walk");
    sendEvent("_StaleCopy", "", "The runtime copy <r/walk.rt> is older than the simulation's code", 0);
    sendEvent("_StartRefused", "", "The runtime copy holds no scenario <S2>: generate the code again", 0);
    MessageRecorder messages;
    EXPECT_EQ(pollIdleEvents(), 1);
    const std::string refused = "The simulation walk does not start: The runtime copy holds no scenario <S2>: generate the code again";
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Start|" + refused});
    EXPECT_EQ(main.calls, std::vector<std::string>{"sl_stopClick"});
    EXPECT_NE(guiLogText().find("The runtime copy <r/walk.rt> is older than the simulation's code\n"), std::string::npos);
    EXPECT_NE(guiLogText().find(refused), std::string::npos);
    database().options.simName[0] = 0;
}

} // namespace

// Two workstations of one user, each on a copy of the installation with the shipped Demo, each
// generating, building and launching its simulation, started at the same time: each follows its
// own run through segments named after it, and the one that quits removes only its own.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ProgramRuns.h"
#include "TestFiles.h"
#include "launch/LinkLayout.h"
#include "model/entities/EntRecord.h"

namespace fs = std::filesystem;

namespace {

// A workstation on an installation folder, and what the test maps of its link.
struct Desk {
    std::string folder;
    std::string output;
    pid_t program = -1;
    pid_t simulation = -1;
    LinkBytes control;
    LinkBytes pool;

    std::string file(const std::string& name) const { return folder + "/" + name; }
    // Where the first entity of the pool is, as one number.
    double place() const
    {
        EntRecord record;
        std::memcpy(record.bytes, pool.data, EntRecord::kSize);
        return record.x() + record.y();
    }
};

class TwoWorkstations : public ProgramRuns {
protected:
    // Each desk on a copy of its own.
    TwoWorkstations()
    {
        for (int i = 0; i < 2; ++i) {
            fs::copy(stagedPath(), installs_[i].path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            onFolder(desks_[i], installs_[i], i);
        }
    }
    static void onFolder(Desk& desk, const TempDir& install, int index)
    {
        desk.folder = install.path();
        desk.output = install.file("output" + std::to_string(index) + ".txt");
    }
    ~TwoWorkstations() override
    {
        for (Desk& desk : desks_)
            endProcessGroup(desk.program, 500);
    }
    std::string logs() const override
    {
        std::string text;
        for (const Desk& desk : desks_)
            for (const std::string& file :
                 {desk.output, desk.file("gui_out.txt"), desk.file("sim_out.txt")})
                text += "--- " + file + "\n" + fileBytes(file);
        return text;
    }
    void launch(Desk& desk, const std::vector<std::string>& options = {"/g", "/b", "/s"})
    {
        SpawnOptions spawn;
        spawn.output = spawn.errors = desk.output.c_str();
        spawn.ownGroup = true;
        spawn.environment = {"BRINDLEX_DIR=" + desk.folder, "QT_QPA_PLATFORM=offscreen",
                             "PATH=" + desk.file("bin") + ":/usr/local/bin:/usr/bin:/bin"};
        std::vector<std::string> args{desk.file("bin/brindlex"), "/nosplash", "/l", "Demo"};
        args.insert(args.end(), options.begin(), options.end());
        desk.program = spawnProgram(args, spawn);
        ASSERT_GT(desk.program, 0);
    }
    // The desk's simulation attached and stopped, with the workstation's instance handed to it.
    bool attached(Desk& desk)
    {
        if (!desk.control && !(desk.control = segment(desk.program, rtcKey())))
            return false;
        const int32_t loaded = desk.control.loadAcquire(rtc::kLoaded);
        if (loaded <= 0 || loaded == desk.program || kill(loaded, 0) != 0
            || desk.control.loadAcquire(rtc::kState) != rtc::kStopped)
            return false;
        desk.simulation = loaded;
        return true;
    }
    static std::string environmentOf(pid_t pid)
    {
        std::string text = fileBytes("/proc/" + std::to_string(pid) + "/environ");
        std::replace(text.begin(), text.end(), '\0', '\n');
        return "\n" + text;
    }
    static void start(const Desk& desk)
    {
        desk.control.setInt32(rtc::kTimeJump, 0);
        desk.control.setText(rtc::kScenario, rtc::kScenarioSize, "Scenario_1");
        desk.control.storeRelease(rtc::kState, rtc::kStartRequest);
        desk.control.setInt32(rtc::kMaxSpeed, 0);
        desk.control.setInt32(rtc::kStopAll, 0);
    }
    bool moving(const Desk& desk)
    {
        const double from = desk.place();
        return waitFor("a Rover moving", [&] { return std::abs(desk.place() - from) > 1.0; });
    }
    static bool hasSegments(pid_t program)
    {
        for (uint32_t key : linkKeys())
            if (!fs::exists("/dev/shm" + shmName(key, program)))
                return false;
        return true;
    }
    static bool hasNoSegment(pid_t program)
    {
        for (uint32_t key : linkKeys())
            if (fs::exists("/dev/shm" + shmName(key, program)))
                return false;
        return true;
    }

    TempDir installs_[2];
    Desk desks_[2];
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
};

TEST_F(TwoWorkstations, EachRunsItsOwnDemoAndQuittingOneLeavesTheOther)
{
    Desk& first = desks_[0];
    Desk& second = desks_[1];
    for (Desk& desk : desks_) {
        launch(desk);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(waitFor("both simulations launched", [&] { return attached(first) && attached(second); }, 900));
    EXPECT_NE(first.simulation, second.simulation);
    for (const Desk& desk : desks_)
        EXPECT_NE(environmentOf(desk.simulation).find("\nBRX_SHM_INSTANCE=" + std::to_string(desk.program) + "\n"),
                  std::string::npos) << desk.simulation;

    start(first);
    start(second);
    ASSERT_TRUE(waitFor("both running", [&] {
        return first.control.loadAcquire(rtc::kState) == rtc::kRunning
               && second.control.loadAcquire(rtc::kState) == rtc::kRunning;
    }));
    for (Desk& desk : desks_) {
        ASSERT_TRUE(waitFor("the entity pool", [&] { return bool(desk.pool = segment(desk.program, entityKey())); }));
        ASSERT_TRUE(moving(desk));
    }

    // A pause of the first run stops only its entities.
    first.control.storeRelease(rtc::kState, rtc::kPauseRequest);
    ASSERT_TRUE(waitFor("paused", [&] { return first.control.loadAcquire(rtc::kState) == rtc::kPaused; }));
    const double still = first.place();
    ASSERT_TRUE(moving(second));
    EXPECT_EQ(first.place(), still);

    // The first quits as Exit does: its simulation ends, then the workstation.
    first.control.setInt32(rtc::kLoaded, 0);
    first.control.storeRelease(rtc::kState, rtc::kQuitRequest);
    ASSERT_TRUE(waitFor("the first simulation's end", [&] {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return kill(first.simulation, 0) != 0;
    }));
    segments(first.program).release(first.pool.data);
    segments(first.program).release(first.control.data);
    kill(first.program, SIGTERM);
    ASSERT_TRUE(waitFor("the first program's end",
                        [&] { return waitpid(first.program, nullptr, WNOHANG) == first.program; }));
    EXPECT_TRUE(hasNoSegment(first.program));

    EXPECT_TRUE(hasSegments(second.program));
    EXPECT_EQ(kill(second.simulation, 0), 0);
    EXPECT_EQ(second.control.loadAcquire(rtc::kState), rtc::kRunning);
    EXPECT_NE(second.control.loadAcquire(rtc::kPresent), 0);  // its beat goes on
    EXPECT_TRUE(moving(second));
    first.program = -1;
}

// Two workstations on one installation folder, launching together ten times: each launch
// script is run as its workstation wrote it, so each simulation takes its own workstation's
// instance and each desk follows its own entities. The Demo is built once, before.
TEST_F(TwoWorkstations, TwoOnOneFolderEachLaunchTheirOwnSimulation)
{
    onFolder(desks_[1], installs_[0], 1);
    SpawnOptions spawn;
    spawn.output = spawn.errors = desks_[0].output.c_str();
    spawn.environment = {"BRINDLEX_DIR=" + desks_[0].folder, "QT_QPA_PLATFORM=offscreen",
                         "PATH=" + desks_[0].file("bin") + ":/usr/local/bin:/usr/bin:/bin"};
    // The code, the runtime copy a launch takes and the build; no launch.
    ASSERT_EQ(runProgram({desks_[0].file("bin/brindlex"), "/nosplash", "/l", "Demo", "/g", "/b", "/s", "/x"}, spawn, 900), 0)
        << logs();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto launched = std::chrono::steady_clock::now();
        for (Desk& desk : desks_) {
            desk.control = desk.pool = {};
            launch(desk, {"/s"});
            if (HasFatalFailure())
                return;
        }
        // Started together: a workstation takes seconds to reach its launch, and two spawns of
        // this test's large process may take most of one on a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - launched, std::chrono::seconds(2));
        ASSERT_TRUE(waitFor("both simulations launched", [&] { return attached(desks_[0]) && attached(desks_[1]); }, 120));
        for (const Desk& desk : desks_) {
            EXPECT_NE(environmentOf(desk.simulation).find("\nBRX_SHM_INSTANCE=" + std::to_string(desk.program) + "\n"),
                      std::string::npos) << desk.simulation;
            start(desk);
        }
        for (Desk& desk : desks_) {
            ASSERT_TRUE(waitFor("running", [&] { return desk.control.loadAcquire(rtc::kState) == rtc::kRunning; }));
            ASSERT_TRUE(waitFor("the entity pool", [&] { return bool(desk.pool = segment(desk.program, entityKey())); }));
            ASSERT_TRUE(moving(desk));
        }
        for (Desk& desk : desks_) {
            endProcessGroup(desk.program, 5000);
            ASSERT_TRUE(waitFor("the simulation's end", [&] {
                while (waitpid(-1, nullptr, WNOHANG) > 0) {
                }
                return kill(desk.simulation, 0) != 0;
            }, 20));
            desk.program = -1;
        }
    }
}

} // namespace

// The README's run command as a user takes it on the shipped Demo: "/g /b /x" builds the Demo's
// simulation, "/g /b /s" launches it, the run starts, the Demo's entity moves in the pool, and a
// quit ends the simulation with no segment left. Runs after the run_command test, which builds
// the program in the same build folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRuns.h"
#include "TestFiles.h"
#include "launch/LinkLayout.h"
#include "model/entities/EntRecord.h"

namespace fs = std::filesystem;

namespace {

class ReadmeRun : public ProgramRuns {
protected:
    static std::vector<std::string> runCommand(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"/bin/sh", BRX_SOURCE_DIR "/scripts/run.sh", "/nosplash"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
    std::string logs() const override
    {
        std::string text = "--- output\n" + fileBytes(output_);
        for (const std::string& file : {install_ + "/gui_out.txt", install_ + "/sim_out.txt"})
            text += "--- " + file + "\n" + fileBytes(file);
        return text;
    }
    static bool gone(pid_t pid)
    {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return kill(pid, 0) != 0;
    }

    TempDir scratch_;
    std::string output_ = scratch_.file("output.txt");
    std::string install_ = BRX_RUN_BUILD "/install";
    EnvironmentValue build_{"BRX_RUN_BUILD_DIR", BRX_RUN_BUILD};
    EnvironmentValue platform_{"QT_QPA_PLATFORM", "offscreen"};
};

TEST_F(ReadmeRun, TheDemoBuildsLaunchesRunsAndQuits)
{
    const std::string executable = install_ + "/Runtime/Demo";
    fs::remove(executable);
    SpawnOptions spawn;
    spawn.output = spawn.errors = output_.c_str();
    ASSERT_EQ(runProgram(runCommand({"/g", "/b", "/x"}), spawn, 1200), 0) << logs();
    ASSERT_TRUE(fs::exists(executable)) << logs();

    spawn.ownGroup = true;
    brindlex_ = spawnProgram(runCommand({"/g", "/b", "/s"}), spawn);
    ASSERT_GT(brindlex_, 0);
    LinkBytes control;
    ASSERT_TRUE(waitFor("the control block", [&] { return bool(control = segment(rtcKey())); }, 600));
    ASSERT_TRUE(waitFor("the launched simulation", [&] {
        const int32_t loaded = control.loadAcquire(rtc::kLoaded);
        return loaded > 0 && kill(loaded, 0) == 0 && control.loadAcquire(rtc::kState) == rtc::kStopped
               && fs::path(fs::read_symlink("/proc/" + std::to_string(loaded) + "/exe")).filename() == "Demo";
    }, 600));
    simulation_ = control.loadAcquire(rtc::kLoaded);

    // Start, as the Start button writes it.
    control.setInt32(rtc::kTimeJump, 0);
    control.setText(rtc::kScenario, rtc::kScenarioSize, "Scenario_1");
    control.storeRelease(rtc::kState, rtc::kStartRequest);
    ASSERT_TRUE(waitFor("running", [&] { return control.loadAcquire(rtc::kState) == rtc::kRunning; }));

    LinkBytes pool;
    ASSERT_TRUE(waitFor("the entity pool", [&] { return bool(pool = segment(entityKey())); }));
    auto rover = [&] {
        EntRecord record;
        std::memcpy(record.bytes, pool.data, EntRecord::kSize);
        return record;
    };
    const EntRecord start = rover();
    ASSERT_TRUE(waitFor("Rover moving", [&] {
        const EntRecord now = rover();
        return std::abs(now.x() - start.x()) + std::abs(now.y() - start.y()) > 1.0;
    }));

    // Quit, as Exit writes it.
    control.setInt32(rtc::kLoaded, 0);
    control.storeRelease(rtc::kState, rtc::kQuitRequest);
    ASSERT_TRUE(waitFor("the simulation's end", [&] { return gone(simulation_); }));
    simulation_ = -1;
    segments_.release(pool.data);
    segments_.release(control.data);
    kill(brindlex_, SIGTERM);
    ASSERT_TRUE(waitFor("the program's end", [&] { return waitpid(brindlex_, nullptr, WNOHANG) == brindlex_; }));
    brindlex_ = -1;
    for (uint32_t key : linkKeys())
        EXPECT_FALSE(fs::exists("/dev/shm" + shmName(key))) << shmName(key);
}

} // namespace

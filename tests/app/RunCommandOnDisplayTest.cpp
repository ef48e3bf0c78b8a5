// The README's run command as a user takes it on an X display (an Xvfb server of the test's
// own): the command builds the workstation and the Demo's simulation unattended, then starts
// the workstation with "/g /b /s", which launches the simulation. The main window, found by its
// title with xdotool, is worked with the keyboard only: the Engine menu's Run starts the
// simulation, whose rate and time the status line shows from the control block; Exit's keys,
// the unload question answered with its default, end the program with status 0, its log ending
// with "Quit", the simulation and the workstation's segments gone. Runs after the run_command
// test, which builds the program in the same build folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RunCommandRuns.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "XvfbDisplay.h"
#include "launch/LinkLayout.h"

namespace fs = std::filesystem;

namespace {

class RunCommandOnDisplay : public RunCommandRuns {
protected:
    // The run command's way of starting, its output kept, the environment entries added.
    SpawnOptions spawnOptions(const std::vector<std::string>& environment) const
    {
        SpawnOptions spawn;
        spawn.output = spawn.errors = output_.c_str();
        spawn.ownGroup = true;
        spawn.environment = {"BRX_RUN_BUILD_DIR=" + testPath("RUN_BUILD")};
        spawn.environment.insert(spawn.environment.end(), environment.begin(), environment.end());
        return spawn;
    }

    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
};

TEST_F(RunCommandOnDisplay, TheKeysStartTheDemoAndExitEndsItAndTheProgram)
{
    if (!XvfbDisplay::available())
        GTEST_SKIP() << "Xvfb and xdotool (scripts/setup.sh) are not installed";
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    ASSERT_EQ(runProgram(runCommand({"/g", "/b", "/x"}), spawnOptions({"QT_QPA_PLATFORM=offscreen"}), 1200), 0)
        << logs();
    ASSERT_TRUE(fs::exists(install_ + "/Runtime/Demo")) << logs();

    // The command execs the program, whose segments carry its process id.
    fs::remove(install_ + "/gui_out.txt");
    brindlex_ = spawnProgram(runCommand({"/g", "/b", "/s"}),
                             spawnOptions({"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb"}));
    ASSERT_GT(brindlex_, 0);
    const pid_t program = brindlex_;
    const std::string window = display.waitForWindow(".* - Database: Demo( - .*)?", 600);
    ASSERT_FALSE(window.empty()) << logs();
    LinkBytes control;
    ASSERT_TRUE(waitFor("the launched simulation", [&] {
        if (!control)
            control = segment(program, rtcKey());
        const int32_t loaded = control ? control.loadAcquire(rtc::kLoaded) : 0;
        return loaded > 0 && loaded != program && kill(loaded, 0) == 0 &&
               control.loadAcquire(rtc::kState) == rtc::kStopped;
    }, 600));
    simulation_ = control.loadAcquire(rtc::kLoaded);
    EXPECT_EQ(fs::path(fs::read_symlink("/proc/" + std::to_string(simulation_) + "/exe")).filename(), "Demo");

    // Engine > Run: Alt+L opens the Logger menu, Left the Engine menu before it with its first
    // item, Launch, active; Down goes to Run.
    display.keySequence(window, {"alt+l", "Left", "Down", "Return"});
    ASSERT_TRUE(waitFor("running", [&] { return control.loadAcquire(rtc::kState) == rtc::kRunning; }));
    // What the status line shows: the scenario's time going on and the rate in whole Hz.
    const float started = control.get<float>(rtc::kSimTime);
    ASSERT_TRUE(waitFor("the rate and the time", [&] {
        return control.get(rtc::kRate) > 0 && control.get<float>(rtc::kSimTime) > started + 1.0f;
    }));
    EXPECT_LT(control.get(rtc::kRate), 1000000);

    // File > Exit by its keys; the unload question answered with its default button, Yes.
    display.keys(window, "ctrl+q");
    const std::string unload = display.waitForWindow("Engine");
    if (!unload.empty())
        display.keys(unload, "Return");
    int status = -1;
    ASSERT_TRUE(waitFor("the program's end", [&] { return waitpid(program, &status, WNOHANG) == program; }));
    brindlex_ = -1;
    EXPECT_FALSE(unload.empty()) << "the unload question";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << logs();
    ASSERT_TRUE(waitFor("the simulation's end", [&] { return gone(simulation_); }));
    simulation_ = -1;
    const std::string log = fileBytes(install_ + "/gui_out.txt");
    EXPECT_TRUE(log.ends_with("Quit\n")) << log;
    EXPECT_EQ(log.find("ended unexpectedly"), std::string::npos) << log;
    for (uint32_t key : linkKeys())
        EXPECT_FALSE(fs::exists("/dev/shm" + shmName(key, program))) << shmName(key, program);
}

} // namespace

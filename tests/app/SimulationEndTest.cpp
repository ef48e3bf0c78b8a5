// A launched simulation that ends or hangs, as the beat sees it: a real child process started by
// Launch through start.sh, the control block on the heap, and the run commands and Launch
// sharing their launch flag as in the main window.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "LaunchFixture.h"
#include "RunProgram.h"
#include "TextPane.h"
#include "app/run/BuildCommands.h"
#include "app/run/RunControl.h"
#include "app/shell/StartupOptions.h"
#include "launch/WarnBox.h"

namespace {

class SimulationEndTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        WarnBox::init(&pane_);
    }
    void TearDown() override
    {
        for (pid_t pid : launched_)
            if (kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
        WarnBox::forget(&pane_);
        LaunchTest::TearDown();
    }

    // The simulation "walk": a shell script that writes its pid and then does what body says.
    void writeSimulation(const std::string& body)
    {
        writeBytes(folders_.sim.file("walk"), "#!/bin/sh\necho $$ > walk.pid.new\nmv walk.pid.new walk.pid\n" + body);
        chmod(folders_.sim.file("walk").c_str(), 0755);
    }
    // Launch, then the launched process as it attaches: its pid in the loaded word, running.
    pid_t launchRunning()
    {
        std::remove(folders_.sim.file("walk.pid").c_str());
        build_.launch();
        pid_t pid = 0;
        if (!waitUntil(10, [&] { return std::sscanf(fileBytes(folders_.sim.file("walk.pid")).c_str(), "%d", &pid) == 1; }))
            return 0;
        launched_.push_back(pid);
        control().setInt32(rtc::kLoaded, pid);
        control().setInt32(rtc::kState, rtc::kRunning);
        run_.simStarted = 1;
        return pid;
    }
    // Beats until done holds; false after the time.
    bool beatUntil(const std::function<bool()>& done, double seconds)
    {
        return waitUntil(seconds, [&] {
            run_.watchSimulation();
            return done();
        });
    }
    bool gone(pid_t pid) const { return kill(pid, 0) != 0; }
    bool paneHas(const std::string& line) const { return pane_.text().find(line) != std::string::npos; }

    TextPane pane_;
    StartupOptions options_;
    RunControl run_{[](int) {}};
    BuildCommands build_{options_, programPreferences(), nullptr, run_, [](const std::string&, const std::string&) { return BuildRun{}; }};
    std::vector<pid_t> launched_;
};

TEST_F(SimulationEndTest, ASimulationThatDiesIsReportedAndLaunchWorksAgain)
{
    writeSimulation("while [ ! -e die ]; do sleep 0.01; done\nkill -ILL $$\n");
    const pid_t first = launchRunning();
    ASSERT_GT(first, 0);
    run_.watchSimulation();
    EXPECT_EQ(run_.engineLoaded, 1);
    writeBytes(folders_.sim.file("die"), "");

    const std::string line = "The simulation walk ended unexpectedly (signal " + std::to_string(SIGILL) + ")";
    ASSERT_TRUE(beatUntil([&] { return paneHas(line); }, 2)) << pane_.text();
    EXPECT_TRUE(gone(first)) << "reaped";
    EXPECT_NE(streamBytes(guiLog).find(line + "\n"), std::string::npos);
    EXPECT_EQ(control().int32(rtc::kState), rtc::kStopped);
    EXPECT_EQ(control().int32(rtc::kLoaded), 0);
    EXPECT_EQ(run_.engineLoaded, 0);
    EXPECT_EQ(run_.simStarted, 0);
    EXPECT_FALSE(mainWindow.down["sl_launch"]);

    std::remove(folders_.sim.file("die").c_str());
    const pid_t second = launchRunning();
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(run_.engineLoaded, 1);
    EXPECT_EQ(mainWindow.outputs, (std::vector<std::string>{"Simulation Engine loaded!", "Simulation Engine loaded!"}));
    writeBytes(folders_.sim.file("die"), "");
    ASSERT_TRUE(beatUntil([&] { return gone(second); }, 2));
}

// However the simulation ends during a run, by itself or by a signal, the beat says how, the
// workstation is back in design mode and Launch starts another; an end the workstation asked
// for says nothing.
TEST_F(SimulationEndTest, EveryEndIsSaidAndLaunchWorksAgain)
{
    writeSimulation("while [ ! -e end ]; do sleep 0.01; done\nexit $(cat end)\n");
    const struct {
        const char* how;
        const char* status;  // written into "end", or none for a signal
        int signal;
        bool cleared;        // the loaded word cleared, as an engine ending cleanly does
        bool asked;          // the quit request written first
        const char* line;    // none: nothing said
    } ends[] = {
        {"clean exit", "0", 0, true, false, "The simulation walk ended (exit status 0)"},
        {"exit 3", "3", 0, false, false, "The simulation walk ended (exit status 3)"},
        {"crash", nullptr, SIGSEGV, false, false, "The simulation walk ended unexpectedly (signal 11)"},
        {"stop signal", nullptr, SIGTERM, true, false, "The simulation walk ended by signal 15"},
        {"quit asked", "0", 0, true, true, nullptr},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        pane_.setText("");
        std::remove(folders_.sim.file("end").c_str());
        const pid_t pid = launchRunning();
        ASSERT_GT(pid, 0);
        run_.watchSimulation();
        if (end.asked) {
            control().setInt32(rtc::kState, rtc::kQuitRequest);
            run_.engineLoaded = 0;
        } else if (end.cleared) {
            control().setInt32(rtc::kState, rtc::kStopped);
        }
        if (end.cleared)
            control().setInt32(rtc::kLoaded, 0);
        if (end.signal)
            kill(pid, end.signal);
        else
            writeBytes(folders_.sim.file("end"), end.status);
        ASSERT_TRUE(beatUntil([&] { return gone(pid) && (!end.line || paneHas(end.line)); }, 2)) << pane_.text();
        run_.watchSimulation();
        EXPECT_EQ(pane_.text().find("The simulation walk ended") != std::string::npos, end.line != nullptr) << pane_.text();
        EXPECT_EQ(run_.engineLoaded, 0);
        EXPECT_EQ(control().int32(rtc::kLoaded), 0);
        if (end.line) {
            EXPECT_EQ(run_.simStarted, 0) << "design mode";
            EXPECT_EQ(control().int32(rtc::kState), rtc::kStopped);
            EXPECT_FALSE(mainWindow.down["sl_launch"]);
        }
        run_.simStarted = 0;
    }
    std::remove(folders_.sim.file("end").c_str());
    const pid_t again = launchRunning();
    ASSERT_GT(again, 0) << "Launch works again";
    EXPECT_EQ(run_.engineLoaded, 1);
    writeBytes(folders_.sim.file("end"), "0");
    ASSERT_TRUE(beatUntil([&] { return gone(again); }, 2));
}

// A simulation that ends before it names itself in the loaded word, as one that fails to
// attach does: the pid the start script reported is followed, the end said, Launch works again.
TEST_F(SimulationEndTest, AnEndBeforeTheSimulationAttachesIsSaid)
{
    const struct {
        const char* body;
        const char* line;
    } ends[] = {
        {"exit 4\n", "The simulation walk ended (exit status 4)"},
        {"kill -SEGV $$\n", "The simulation walk ended unexpectedly (signal 11)"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.body);
        pane_.setText("");
        writeSimulation(end.body);
        build_.launch();
        EXPECT_EQ(run_.engineLoaded, 1);
        ASSERT_TRUE(beatUntil([&] { return paneHas(end.line); }, 5)) << pane_.text();
        EXPECT_EQ(run_.engineLoaded, 0);
        EXPECT_EQ(control().int32(rtc::kLoaded), 0);
        EXPECT_EQ(control().int32(rtc::kState), rtc::kStopped);
        EXPECT_FALSE(mainWindow.down["sl_launch"]);
    }
    writeSimulation("while [ ! -e end ]; do sleep 0.01; done\n");
    const pid_t again = launchRunning();
    ASSERT_GT(again, 0) << "Launch works again";
    writeBytes(folders_.sim.file("end"), "");
    ASSERT_TRUE(beatUntil([&] { return gone(again); }, 5));
}

// The simulation ignores SIGTERM and never answers: the unload ends it with SIGTERM after its
// wait and SIGKILL 3 s later; an unanswered stop does the same after 3 s.
TEST_F(SimulationEndTest, ASimulationThatAnswersNoRequestIsEnded)
{
    const struct {
        const char* request;
        bool unload;
        double seconds;
    } cases[] = {{"Unload", true, 6}, {"Stop", false, 9}};
    writeSimulation("trap '' TERM\nwhile :; do :; done\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        pane_.setText("");
        const pid_t pid = launchRunning();
        ASSERT_GT(pid, 0);
        run_.watchSimulation();
        mainWindow.down["sl_launch"] = c.unload;
        if (c.unload)
            messages.script({{1, 0}});
        run_.sl_stopClick(true);
        EXPECT_EQ(paneHas(std::string("The simulation walk does not answer ") + c.request + ": it is ended"), c.unload);
        ASSERT_TRUE(beatUntil([&] { return gone(pid); }, c.seconds)) << pane_.text();
        EXPECT_TRUE(paneHas(std::string("The simulation walk does not answer ") + c.request + ": it is ended"));
        // An unloaded simulation is no longer named by the block; a stopped one is, and ends
        // unexpectedly.
        EXPECT_EQ(paneHas("The simulation walk ended unexpectedly (signal " + std::to_string(SIGKILL) + ")"), !c.unload);
        EXPECT_EQ(run_.engineLoaded, 0);
        EXPECT_EQ(control().int32(rtc::kLoaded), 0);
    }
}

} // namespace

// The README's run command as a user takes it on the shipped Demo: "/g /b /x" builds the
// workstation and the Demo's simulation; then the program's window, started on the command's
// installation folder as the command starts it with "/g /b /s", launches the simulation under
// its own segment names; Start pressed on the window runs it, the status line shows its rate,
// the Demo's entity moves, and Exit, its unload answered, ends the simulation with no segment
// of the workstation left. Runs after the run_command test, which builds the program in the same build folder.
// The keys are the defaults, as in a user's run.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RunCommandRuns.h"
#include "TestFiles.h"
#include "app/shell/Application.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/forms/ModalRunner.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "model/entities/EntRecord.h"

namespace fs = std::filesystem;

namespace {

class ReadmeRun : public RunCommandRuns {
protected:
    ReadmeRun()
    {
        freeGlobalStrings();
        std::snprintf(preferences_.databasePath, sizeof preferences_.databasePath, "%s",
                      (install_ + "/Data/Db").c_str());
    }
    ~ReadmeRun() override
    {
        forms_.reset();
        closeRuntimeLink();
        endRuntimeLink();
        database().clear();
        freeGlobalStrings();
    }
    // Waits on the condition while the window handles its events and timers.
    bool beatUntil(const char* what, const std::function<bool()>& done, double seconds = 60)
    {
        return waitFor(what, [&] {
            QCoreApplication::processEvents();
            return done();
        }, seconds);
    }
    // The window as the run command starts it, on the command's installation folder.
    TMainApp& startedWindow(const char* commandLine)
    {
        File out(std::tmpfile(), std::fclose);
        parseCommandLine(commandLine, options_, out.get());
        forms_ = std::make_unique<ProgramForms>(options_, preferences_);
        startingUp = 1;
        forms_->showFirst();
        return *forms_->mainApp();
    }

    EnvironmentValue build_{"BRX_RUN_BUILD_DIR", testPath("RUN_BUILD")};
    EnvironmentValue platform_{"QT_QPA_PLATFORM", "offscreen"};
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    const char* searchPath_ = std::getenv("PATH");
    EnvironmentValue path_{"PATH", (install_ + "/bin:" + (searchPath_ ? searchPath_ : "/usr/bin:/bin")).c_str()};
    int argc_ = 1;
    char name_[9] = "brindlex";
    char* argv_[2] = {name_, nullptr};
    Application application_{argc_, argv_};
    Preferences preferences_;
    StartupOptions options_;
    std::unique_ptr<ProgramForms> forms_;
};

TEST_F(ReadmeRun, TheDemoBuildsLaunchesRunsAndQuits)
{
    const std::string executable = install_ + "/Runtime/Demo";
    fs::remove(executable);
    SpawnOptions spawn;
    spawn.output = spawn.errors = output_.c_str();
    ASSERT_EQ(runProgram(runCommand({"/g", "/b", "/x"}), spawn, 1200), 0) << logs();
    ASSERT_TRUE(fs::exists(executable)) << logs();

    TMainApp& window = startedWindow("/nosplash /l Demo /g /b /s");
    ASSERT_TRUE(beatUntil("the launched simulation", [&] {
        const int32_t loaded = controlBlock().loadAcquire(rtc::kLoaded);
        return loaded > 0 && kill(loaded, 0) == 0 && window.sl_start->isEnabled()
               && fs::path(fs::read_symlink("/proc/" + std::to_string(loaded) + "/exe")).filename() == "Demo";
    }, 600));
    simulation_ = controlBlock().loadAcquire(rtc::kLoaded);
    // The workstation's segments carry its own process id, which the simulation was handed.
    for (uint32_t key : linkKeys())
        EXPECT_TRUE(fs::exists("/dev/shm" + shmName(key, getpid()))) << shmName(key, getpid());
    EXPECT_NE(fileBytes(install_ + "/start.sh").find("export BRX_SHM_INSTANCE='" + std::to_string(getpid()) + "'"),
              std::string::npos) << fileBytes(install_ + "/start.sh");

    QTest::mouseClick(window.sl_start, Qt::LeftButton);
    ASSERT_TRUE(beatUntil("running", [&] { return controlBlock().loadAcquire(rtc::kState) == rtc::kRunning; }));

    // The status line: the scenario's time, the simulation's rate in whole Hz, the entities.
    std::smatch rate;
    std::string status;
    ASSERT_TRUE(beatUntil("the rate", [&] {
        status = window.shell.runStatusText();
        static const std::regex pattern("^.* - (\\d+) hz - ent: \\d+$");
        return std::regex_match(status, rate, pattern) && std::stol(rate[1]) > 0;
    })) << status;
    EXPECT_LT(std::stol(rate[1]), 1000000) << status;

    LinkBytes pool = segment(getpid(), entityKey());
    ASSERT_TRUE(pool);
    auto rover = [&] {
        EntRecord record;
        std::memcpy(record.bytes, pool.data, EntRecord::kSize);
        return record;
    };
    const EntRecord start = rover();
    ASSERT_TRUE(beatUntil("Rover moving", [&] {
        const EntRecord now = rover();
        return std::abs(now.x() - start.x()) + std::abs(now.y() - start.y()) > 1.0;
    }));
    segments(getpid()).release(pool.data);

    // File > Exit: Yes to unloading the simulation, No to anything else (a save).
    std::vector<std::string> asked;
    ScriptedModals user([&](QDialog& dialog) {
        asked.push_back(dialog.windowTitle().toStdString());
        const char* answer = asked.back() == "Engine" ? "btn_yes" : "btn_no";
        if (auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(answer)))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog.reject();
    });
    QAction* exit = window.findChild<QAction*>(QStringLiteral("MM_Exit"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Engine"), asked.end());
    ASSERT_TRUE(beatUntil("the simulation's end", [&] { return gone(simulation_); }));
    simulation_ = -1;
    forms_.reset();
    closeRuntimeLink();
    endRuntimeLink();
    for (uint32_t key : linkKeys())
        EXPECT_FALSE(fs::exists("/dev/shm" + shmName(key, getpid()))) << shmName(key, getpid());
}

} // namespace

// Build through the real main window: the compile button writes build.sh, the command window
// runs it with make and g++, and the window judges what the build left.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "tests/app/BuildFolders.h"
#include "GuiTest.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/forms/ModalRunner.h"
#include "launch/RuntimeLink.h"
#include "launch/forms/TCommand.h"
#include "launch/forms/TCompError.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/viewers/ViewerFixtures.h"

namespace {

class MainBuildTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addQuietConsole(db);
        // The engine's headers and libraries, which the build compiles and links against.
        for (const char* folder : {"include", "lib"})
            std::filesystem::create_directory_symlink(stagedPath() + "/" + folder,
                                                      folders.install.file(folder));
        BeatLink quiet{[] { return 0; }, [] { return 0; }, [](int) {}};
        app = std::make_unique<TMainApp>(options, programPreferences(), quiet);
        for (QTimer* timer : {&app->mapBeat, &app->autoSave, &app->startupTimer})
            timer->stop();
        folders.setOptions(db.options);
        app->show();
    }
    void TearDown() override
    {
        app.reset();
        closeRuntimeLink();
        DatabaseTest::TearDown();
    }

    // Presses the compile button. The command window, once the script has ended, is closed
    // or, when it offers the error list, asked for it; a window still open after the time-out
    // fails the test.
    void compile()
    {
        ScriptedModals modal([this](QDialog& window) {
            poll.start([&window] { return !window.isVisible() || window.findChild<QPushButton*>(QStringLiteral("btn_Close"))->text() == QStringLiteral("Close"); },
                       [&window] {
                           auto* debug = window.findChild<QPushButton*>(QStringLiteral("btn_Debug"));
                           if (window.isVisible())
                               debug->isEnabled() ? debug->click() : window.reject();
                       },
                       [&window] { window.reject(); }, 300000);
        });
        control<QToolButton>(app.get(), "sl_compile")->click();
        poll.stop();
    }
    bool isProgram(const std::string& path) const
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
    }

    EnglishTexts texts;
    BuildFolders folders;
    StartupOptions options;
    std::unique_ptr<TMainApp> app;
    Poll poll;
};

TEST_F(MainBuildTest, ACleanBuildAsksToLoadTheNewProgram)
{
    messages.script({{0, 0}});
    compile();
    ASSERT_NE(app->Command, nullptr);
    EXPECT_EQ(app->Command->exitStatus, 0) << fileBytes(folders.sim.file("io2.err"));
    EXPECT_EQ(app->Command->aborted, 0);
    EXPECT_EQ(fileBytes(folders.install.file("build.sh")).rfind("cd '" + folders.sim.path() + "'\n", 0), 0u);
    EXPECT_TRUE(isProgram(folders.sim.file("walk")));
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Build|Build is Successful!\nDo you want to Load the simulation?"});
    EXPECT_TRUE(shown("error").empty()) << shown("error").front();
    EXPECT_EQ(app->build().engineLoaded, 0) << "No loads nothing";
    EXPECT_FALSE(std::filesystem::exists(folders.install.file("start.sh")));
}

TEST_F(MainBuildTest, ACompilerErrorShowsTheBuildOutput)
{
    BuildFolders::set(db.options.compOpt, "-include /nonexistent/missing.h");
    compile();
    ASSERT_NE(app->Command, nullptr);
    EXPECT_NE(app->Command->exitStatus, 0);
    EXPECT_EQ(app->Command->debug, 1);
    EXPECT_NE(fileBytes(folders.sim.file("io2.err")).find("fatal error"), std::string::npos);
    EXPECT_TRUE(shown("question").empty());
    ASSERT_NE(app->CompError, nullptr);
    EXPECT_TRUE(app->CompError->isVisible());
}

} // namespace

// The compiler runner: a build script run in a process group of its own, make in it running a
// job a core, its output shown when it ends, and Cancel ending every process of the group.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GuiTest.h"
#include "TestFiles.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/MessageRecorder.h"
#include "core/ShellWords.h"
#include "core/forms/ModalRunner.h"
#include "launch/forms/TCommand.h"

namespace {

// Runs small shell scripts through TCommand and checks its pages, buttons and result fields. A
// script stands in for a compiler by writing io1.err and io2.err, which the window shows as Output
// and Errors. Because execute returns only when the window has closed, checks on the open window
// run from poll, which ScriptedModals starts once the dialog is up; debug, aborted and exitStatus
// are read afterwards. The one form serves several runs in some tests, so each run has to reset
// what the last one left.
class TCommandTest : public ::testing::Test {
protected:
    // A script of the body, run in the test's folder.
    std::string script(const std::string& body)
    {
        const std::string path = dir.file("build.sh");
        writeBytes(path, "cd " + shellQuoted(dir.path()) + "\n" + body);
        return path;
    }
    std::string text(TExtendEdit* view) const { return latin1(view->toPlainText()); }
    // The button reads "Cancel" while the script runs, so its change to "Close" marks the end.
    bool ended() const { return form.btn_Close->text() == QStringLiteral("Close"); }

    // The step runs in the window once the script has ended; a window left open fails the test.
    void run(const std::string& command, const char* message, std::function<void()> step)
    {
        ScriptedModals modal([&](QDialog&) { poll.start([&] { return ended(); }, step, [&] { form.reject(); }); });
        form.execute(command.c_str(), dir.path().c_str(), message);
        // Polling stops here because its functions refer to step, which is gone once run returns.
        poll.stop();
    }

    // Members are built in this order and destroyed in reverse, so the texts are in place before
    // the form is made, and poll goes before the form its functions use.
    EnglishTexts texts;
    TempDir dir;
    MessageRecorder messages;
    TCommand form;
    Poll poll;
};

TEST_F(TCommandTest, CompilerErrorsKeepTheWindowOnTheOutputWithDebug)
{
    // The last echo succeeds, so the script ends with status 0. The error line in io2.err alone
    // keeps the window open and enables Debug.
    const std::string path = script("echo compiling > io1.err\necho 'x.cpp:12:3: error: boom' > io2.err\n");
    run(path, nullptr, [&] {
        EXPECT_EQ(form.PageCtrl->currentIndex(), 1);
        EXPECT_EQ(form.PageCtrl->tabText(1), QStringLiteral("Output"));
        EXPECT_EQ(text(form.Output), "compiling\n");
        EXPECT_EQ(text(form.Errors), "x.cpp:12:3: error: boom\n");
        EXPECT_TRUE(form.btn_Debug->isEnabled());
        QTest::mouseClick(form.btn_Debug, Qt::LeftButton);
    });
    // The page shows the script's text with one more line end after it.
    EXPECT_EQ(text(form.Batch), fileBytes(path) + "\n");
    EXPECT_EQ(form.debug, 1);
    EXPECT_EQ(form.aborted, 0);
    EXPECT_EQ(form.exitStatus, 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TCommandTest, ErrorMarksOfCompilerAndLinkerEnableDebug)
{
    // The flag tells whether the line counts as an error. Both compiler styles are covered,
    // "file:line:" and "file(line) :", and so are linker messages that name no source line.
    const std::pair<const char*, bool> cases[] = {
        {"x.cpp:3:1: warning: unused", false},
        {"x.h:1:10: fatal error: y.h: No such file or directory", true},
        {"sim_code.cpp(120) : error C2065: x", true},
        {"x.o: in function `f': undefined reference to `g'", true},
        {"collect2: error: ld returned 1 exit status", true},
        {"x.cpp(3) : warning C4996: old", false},
    };
    for (auto [line, errors] : cases) {
        // Written before the run, since the script itself does nothing but exit with 3.
        writeBytes(dir.file("io2.err"), std::string(line) + "\n");
        bool debugEnabled = false;
        ScriptedModals modal([&](QDialog&) {
            poll.start([&] { return ended(); }, [&] {
                debugEnabled = form.btn_Debug->isEnabled();
                form.btn_CloseClick();
            }, [&] { form.reject(); });
        });
        form.execute(script("exit 3\n").c_str(), dir.path().c_str(), nullptr);
        poll.stop();
        // The button is read in the window and again afterwards, because a window that closes by
        // itself may be gone before the step runs.
        EXPECT_EQ(debugEnabled || form.btn_Debug->isEnabled(), errors) << line;
        EXPECT_EQ(form.exitStatus, 3);
        EXPECT_FALSE(form.isVisible()) << line;
    }
}

TEST_F(TCommandTest, MakeRunsAJobACoreUnlessOurEnvironmentGivesItFlags)
{
    const char* ours = std::getenv("MAKEFLAGS");
    // Copied into a string because setenv and unsetenv may invalidate the pointer that getenv
    // returned.
    const std::string saved = ours ? ours : "";
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into -j1;
    // with 8 cores it is -j8.
    const std::string cores = "-j" + std::to_string(std::max(1u, std::thread::hardware_concurrency()));
    const std::pair<const char*, std::string> cases[] = {{nullptr, cores}, {"-k -j2", "-k -j2"}};
    for (const auto& [given, seen] : cases) {
        if (given)
            setenv("MAKEFLAGS", given, 1);
        else
            unsetenv("MAKEFLAGS");
        // printf adds no line end, so the output is exactly the value that the script saw.
        run(script("printf '%s' \"$MAKEFLAGS\" > io1.err\n"), nullptr, [&] { form.btn_CloseClick(); });
        EXPECT_EQ(text(form.Output), seen) << (given ? given : "none");
    }
    // A variable that was not set is removed again, which is not the same as setting it to an
    // empty string.
    if (ours)
        setenv("MAKEFLAGS", saved.c_str(), 1);
    else
        unsetenv("MAKEFLAGS");
}

TEST_F(TCommandTest, WarningsAloneCloseTheWindowByItself)
{
    const std::string path = script("echo 'x.cpp:3:1: warning: unused' > io2.err\n");
    // The condition is never true, so nothing clicks Close; the window has to go by itself, and
    // the last function rejects it if it stays.
    ScriptedModals modal([&](QDialog&) { poll.start([] { return false; }, [] {}, [&] { form.reject(); }); });
    form.execute(path.c_str(), dir.path().c_str(), nullptr);
    poll.stop();
    EXPECT_FALSE(form.btn_Debug->isEnabled());
    EXPECT_EQ(text(form.Errors), "x.cpp:3:1: warning: unused\n");
    EXPECT_EQ(form.aborted, 0);
    EXPECT_EQ(form.debug, 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TCommandTest, CompletionMessageShowsAndKeepsTheWindow)
{
    // The same script without a message would let the window close by itself; the message is what
    // holds it open.
    run(script("echo ok > io1.err\n"), "Build done", [&] {
        EXPECT_TRUE(form.isVisible());
        // An ASSERT, since the lines below index the first message.
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].kind, "inform");
        EXPECT_EQ(messages.messages[0].title, "Command");
        EXPECT_EQ(messages.messages[0].text, "Build done");
        QTest::mouseClick(form.btn_Close, Qt::LeftButton);
    });
    EXPECT_EQ(form.aborted, 0);
    EXPECT_EQ(form.debug, 0);
}

TEST_F(TCommandTest, MissingScriptCannotExecute)
{
    // One path does not exist and the other is a folder, which exists but cannot be run. Both give
    // the same text, an empty script page and a status of -1.
    for (const std::string& path : {dir.file("none.sh"), dir.path()}) {
        run(path, nullptr, [&] {
            EXPECT_EQ(text(form.Output), "Cannot execute: " + path);
            EXPECT_EQ(text(form.Batch), "\n");
            form.btn_CloseClick();
        });
        EXPECT_EQ(form.aborted, 1);
        EXPECT_EQ(form.exitStatus, -1);
    }
}

// Orphans of the test's children become its own, so that the runner reaps them.
class Subreaper {
public:
    // The setting holds for the whole process, so the destructor turns it off again for later
    // tests.
    Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

TEST_F(TCommandTest, CancelEndsAndReapsTheWholeGroup)
{
    Subreaper subreaper;
    writeBytes(dir.file("io1.err"), "old output\n");
    // The started file tells the test that the script is running. The sleep is a second process in
    // the group, and "late" would replace the old output if the shell outlived the click.
    const std::string path = script("echo started > started\nsleep 30\necho late > io1.err\n");
    ScriptedModals modal([&](QDialog&) {
        poll.start([&] { return std::filesystem::exists(dir.file("started")); },
                 [&] {
                     EXPECT_EQ(form.btn_Close->text(), QStringLiteral("Cancel"));
                     QTest::mouseClick(form.btn_Close, Qt::LeftButton);
                 },
                 [&] { form.reject(); });
    });
    form.execute(path.c_str(), dir.path().c_str(), nullptr);
    poll.stop();
    EXPECT_EQ(form.aborted, 1);
    // The group must be positive: with 0, the kill below would ask about the test's own group.
    ASSERT_GT(form.group, 0);
    // Signal 0 sends nothing and only asks whether the group exists. Ended processes not yet
    // waited for still count, so ESRCH means that they were reaped too, and ECHILD below confirms
    // that no child is left to wait for.
    EXPECT_EQ(kill(-form.group, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(waitpid(-form.group, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The old io1.err is still on disk, but a cancelled run must not show it as its own output.
    EXPECT_EQ(text(form.Output), "");
    EXPECT_EQ(fileBytes(dir.file("io1.err")), "old output\n");
}

} // namespace

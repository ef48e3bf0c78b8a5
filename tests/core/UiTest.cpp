#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"

namespace {

using Message = MessageRecorder::Message;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startedUp = startingUp;
        guiLog = tmpfile();
        ASSERT_NE(guiLog, nullptr);
        TQuestionDlg::answer = 0;
    }

    void TearDown() override
    {
        fclose(guiLog);
        guiLog = nullptr;
        free(pendingErrors);
        free(pendingWarnings);
        pendingErrors = pendingWarnings = nullptr;
        startingUp = startedUp;
    }

    static std::string logText()
    {
        fflush(guiLog);
        rewind(guiLog);
        std::string text;
        for (int c; (c = fgetc(guiLog)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    static std::string pending(const char* collection) { return collection ? collection : "(null)"; }

    MessageRecorder recorder;
    int startedUp = 0;
};

TEST_F(UiTest, TheProgramStartsInStartUpMode)
{
    EXPECT_EQ(startingUp, 1);
}

TEST_F(UiTest, EntryPointsReachTheSinkAndTheLog)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* kind;
        const char* title;
        const char* text;
        bool modal;
        const char* logLine;
    };
    const Case cases[] = {
        {"modal error", [] { TErrorDlg::ShowError("Save", "Disk full", 1); }, "error", "Save", "Disk full", true,
         "Error Save: Disk full\n"},
        {"error without title", [] { TErrorDlg::ShowError("", "Cannot load the Database!", 0); },
         "error", "", "Cannot load the Database!", false, "Error : Cannot load the Database!\n"},
        {"error with null title", [] { TErrorDlg::ShowError(nullptr, "x", 1); }, "error", "", "x", true,
         "Error : x\n"},
        {"warning", [] { TWarningDlg::ShowWarning("RTC Frequency", "Save and Reload", 1); },
         "warning", "RTC Frequency", "Save and Reload", true, "Warning RTC Frequency: Save and Reload\n"},
        {"information", [] { TInformDlg::ShowInform("Build", "Code generated!", 0); },
         "inform", "Build", "Code generated!", false, "Build: Code generated!\n"},
        {"information without title", [] { TInformDlg::ShowInform("", "Done", 1); }, "inform", "", "Done", true,
         ": Done\n"},
        {"note", [] { TInformDlg::ShowNote("Wait", "Loading..."); }, "note", "Wait", "Loading...", false, ""},
        {"auto close", [] { TInformDlg::autoClose(3); }, "autoClose", "", "3", false, ""},
    };
    startingUp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.messages.clear();
        long before = ftell(guiLog);
        c.call();
        ASSERT_EQ(recorder.messages.size(), 1u);
        const Message& shown = recorder.messages[0];
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.modal, c.modal);
        EXPECT_EQ(logText().substr(before), c.logLine);
        fseek(guiLog, 0, SEEK_END);
    }
}

TEST_F(UiTest, QuestionsComposeTheirTextAndAnswerFromTheWindow)
{
    struct Case {
        const char* title;
        const char* question;
        const char* subject;
        MessageRecorder::Reply reply;
        const char* text;
    };
    const Case cases[] = {
        {"", "Delete Selected Logic", "", {1, 0}, "Delete Selected Logic?"},
        {"Warning", "Delete Behavior:", "Patrol", {0, 0}, "Delete Behavior: Patrol?"},
        {nullptr, "Quit", nullptr, {-1, 0}, "Quit?"},
    };
    startingUp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.messages.clear();
        recorder.script({c.reply});
        EXPECT_EQ(TQuestionDlg::AskQuestion(c.title, c.question, c.subject), c.reply.answer);
        EXPECT_EQ(TQuestionDlg::answer, c.reply.answer);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].kind, "question");
        EXPECT_EQ(recorder.messages[0].title, c.title ? c.title : "");
        EXPECT_EQ(recorder.messages[0].text, c.text);
    }
    // A window closed without an answer leaves Cancel.
    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Go on", ""), -1);
    EXPECT_EQ(logText(), "");
}

TEST_F(UiTest, EachQuestionUndoesTheCheckBoxCancelAndCaptions)
{
    startingUp = 0;
    TQuestionDlg::withCancel = 1;
    TQuestionDlg::setCheck("Apply to all", 1);
    TQuestionDlg::setButtons("Save", nullptr, "Skip");
    recorder.script({{1, 0}, {0, 1}});

    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Overwrite", "a.ent"), 1);
    EXPECT_EQ(TQuestionDlg::isChecked(), 0);
    EXPECT_EQ(TQuestionDlg::withCancel, 0);
    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Overwrite", "b.ent"), 0);

    ASSERT_EQ(recorder.messages.size(), 2u);
    const Message& first = recorder.messages[0];
    EXPECT_EQ(first.withCancel, 1);
    EXPECT_EQ(first.checkVisible, 1);
    EXPECT_EQ(first.checkText, "Apply to all");
    EXPECT_EQ(first.checked, 1);
    EXPECT_EQ(first.yes, "Save");
    EXPECT_EQ(first.no, "No");
    EXPECT_EQ(first.cancel, "Skip");

    const Message& second = recorder.messages[1];
    EXPECT_EQ(second.withCancel, 0);
    EXPECT_EQ(second.checkVisible, 0);
    EXPECT_EQ(second.yes, "Yes");
    EXPECT_EQ(second.no, "No");
    EXPECT_EQ(second.cancel, "Cancel");
    // The box's state stays readable after the question.
    EXPECT_EQ(TQuestionDlg::isChecked(), 1);
}

TEST_F(UiTest, StartUpShowsErrorsAtOnceAndCollectsThemOnce)
{
    startingUp = 1;
    TErrorDlg::ShowError("", "Cannot load Plugin A", 1);
    TErrorDlg::ShowError("", "Cannot load Plugin A", 1);
    TErrorDlg::ShowError("Plugins", "cannot LOAD plugin a", 1);
    TErrorDlg::ShowError("", "Plugin", 1);
    TErrorDlg::ShowError("", "Entity Pool too small", 1);

    ASSERT_EQ(recorder.messages.size(), 5u);
    for (const Message& shown : recorder.messages) {
        EXPECT_EQ(shown.kind, "error");
        EXPECT_FALSE(shown.modal);
    }
    EXPECT_EQ(recorder.messages[2].text, "cannot LOAD plugin a");
    EXPECT_EQ(pending(pendingErrors), "Cannot load Plugin A\nEntity Pool too small");
    EXPECT_EQ(pending(pendingWarnings), "(null)");
    EXPECT_EQ(logText(), "Error : Cannot load Plugin A\nError : Cannot load Plugin A\n"
                         "Error Plugins: cannot LOAD plugin a\nError : Plugin\nError : Entity Pool too small\n");
}

TEST_F(UiTest, StartUpCollectsWarningsWithoutShowingThemAndAsksNothing)
{
    startingUp = 1;
    TWarningDlg::ShowWarning("Pools", "Entity Pool < 10", 1);
    TWarningDlg::ShowWarning("", "Cannot find bin in PATH", 1);
    TQuestionDlg::withCancel = 1;
    TQuestionDlg::setCheck("Remember", 1);
    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Unload the simulation", ""), 0);
    EXPECT_EQ(TQuestionDlg::answer, 0);
    TInformDlg::ShowInform("", "Hint", 0);

    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].kind, "inform");
    EXPECT_EQ(pending(pendingWarnings), "Entity Pool < 10\nCannot find bin in PATH");
    EXPECT_EQ(logText(), "Warning Pools: Entity Pool < 10\nWarning : Cannot find bin in PATH\n: Hint\n");

    // The form set up for the unasked question does not reach the next one.
    startingUp = 0;
    TQuestionDlg::AskQuestion("", "Quit", "");
    EXPECT_EQ(recorder.messages.back().withCancel, 0);
    EXPECT_EQ(recorder.messages.back().checkVisible, 0);
}

// A /x run: every message goes to the log and standard error, no window shows and no
// question is asked, before and after start-up.
TEST_F(UiTest, UnattendedRunsShowNothingAndAskNothing)
{
    unattended = 1;
    for (int mode : {1, 0}) {
        startingUp = mode;
        TErrorDlg::ShowError("Compiler Error", "Cannot build", 1);
        TWarningDlg::ShowWarning("", "Locked", 1);
        TInformDlg::ShowInform("Compiler", "Compilation Aborted!", 1);
        EXPECT_EQ(TQuestionDlg::AskQuestion("Build", "Load", nullptr), 0);
    }
    unattended = 0;
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(pending(pendingErrors), "(null)");
    const std::string once = "Error Compiler Error: Cannot build\nWarning : Locked\nCompiler: Compilation Aborted!\n";
    EXPECT_EQ(logText(), once + once);
}

TEST_F(UiTest, AfterStartUpOneWarningThenOneErrorWindowShowTheCollections)
{
    startingUp = 1;
    TErrorDlg::ShowError("", "E1", 1);
    TWarningDlg::ShowWarning("", "W1", 1);
    TErrorDlg::ShowError("", "E2", 1);
    TWarningDlg::ShowWarning("", "W2", 1);
    showPendingMessages(); // still starting up: nothing yet
    recorder.messages.clear();
    fseek(guiLog, 0, SEEK_END);
    long before = ftell(guiLog);

    startingUp = 0;
    showPendingMessages();
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].kind, "warning");
    EXPECT_EQ(recorder.messages[0].title, "");
    EXPECT_EQ(recorder.messages[0].text, "W1\nW2");
    EXPECT_FALSE(recorder.messages[0].modal);
    EXPECT_EQ(recorder.messages[1].kind, "error");
    EXPECT_EQ(recorder.messages[1].text, "E1\nE2");
    EXPECT_EQ(pendingErrors, nullptr);
    EXPECT_EQ(pendingWarnings, nullptr);
    EXPECT_EQ(logText().substr(before), "Warning : W1\nW2\nError : E1\nE2\n");

    showPendingMessages();
    TErrorDlg::ShowError("", "E3", 1);
    EXPECT_EQ(recorder.messages.size(), 3u);
    EXPECT_EQ(pendingErrors, nullptr);
}

} // namespace

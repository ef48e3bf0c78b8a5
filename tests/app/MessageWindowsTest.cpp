/*
 * Drives the error, warning, information and question windows through the static calls the program
 * uses, then checks captions, sizes, answers and log lines. The fixture builds a fresh set of
 * windows over the English text table, and those static calls act on that set. Where a call blocks
 * until the window is closed, the test first queues the click with onceShown(), which runs once
 * the window is up. The startingUp flag decides whether messages are shown normally or held back,
 * so the fixture sets it to 0 and puts the earlier value back afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "GuiTest.h"
#include "app/MessageWindows.h"
#include "database/MainHooksRecorder.h"

namespace {

class MessageWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        startedUp = startingUp;
        startingUp = 0;
        // The answer is static and would otherwise still hold the reply from an earlier test.
        TQuestionDlg::answer = 0;
    }

    void TearDown() override
    {
        startingUp = startedUp;
        // Texts held back during start-up are C allocations, so they go to free(), which accepts
        // null. Clearing the pointers keeps the next test from showing or freeing them again.
        free(pendingErrors);
        free(pendingWarnings);
        pendingErrors = pendingWarnings = nullptr;
    }

    static std::string textOf(const QWidget* window, const char* label)
    {
        return latin1(control<QLabel>(window, label)->text());
    }

    static QPushButton* button(const QWidget* window, const char* name)
    {
        return control<QPushButton>(window, name);
    }

    // The order of these members matters: windows take their texts while being constructed, so the
    // table has to be loaded before them. Destruction runs in reverse, with the windows going
    // first.
    EnglishTexts texts;
    TemporaryGuiLog log;
    MessageWindows windows;
    int startedUp = 0;
};

TEST_F(MessageWindowsTest, WindowsCarryTheirTextsFromTheTable)
{
    struct Case {
        const QWidget* window;
        const char* name;
        const char* caption;
        std::vector<std::pair<const char*, const char*>> buttons;
    };
    // The information window has no wording of its own for a caption and shows its object name;
    // the others have a real one.
    const std::vector<Case> cases = {
        {&windows.errorWindow, "ErrorDlg", "Error", {{"btn_Ok", "OK"}}},
        {&windows.warningWindow, "WarningDlg", "Warning", {{"btn_Ok", "OK"}}},
        {&windows.informWindow, "InformDlg", "InformDlg", {{"btn_Ok", "OK"}}},
        {&windows.questionWindow, "QuestionDlg", "Question",
         {{"btn_yes", "Yes"}, {"btn_no", "No"}, {"btn_cancel", "Cancel"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(latin1(test.window->objectName()), test.name);
        EXPECT_EQ(latin1(test.window->windowTitle()), test.caption);
        for (auto [name, caption] : test.buttons)
            EXPECT_EQ(latin1(button(test.window, name)->text()), caption);
    }
    EXPECT_TRUE(windows.errorWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(windows.questionWindow.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MessageWindowsTest, AWindowWithoutItsSectionShowsItsKeysAndLogsEachMiss)
{
    // The global table is swapped for one that lacks the section. A new window is needed after
    // that, because those of the fixture have already taken their texts.
    wording().clear();
    ASSERT_EQ(wording().load(fixturePath("/app/no_error_section.xml").c_str()), 1);
    AlertWindow window(AlertWindow::kError, nullptr);
    EXPECT_EQ(latin1(window.windowTitle()), "ErrorDlg");
    EXPECT_EQ(latin1(button(&window, "btn_Ok")->text()), "btn_Ok");
    EXPECT_EQ(textOf(&window, "er_text"), "er_text");
    // A missing label falls back to its key and logs one line per lookup, in the order caption,
    // button, text.
    EXPECT_EQ(log.text(), "Translator: Cannot find Label ErrorDlg in ErrorDlg\n"
                          "Translator: Cannot find Label btn_Ok in ErrorDlg\n"
                          "Translator: Cannot find Label er_text in ErrorDlg\n");
    // Leaves no trace of the incomplete table for later tests.
    wording().clear();
}

TEST_F(MessageWindowsTest, ErrorsAndWarningsTakeTheirDefaultCaptionAndTheirHeightFromTheLineFeeds)
{
    struct Case {
        const char* title;
        const char* text;
        bool warning;
        const char* caption;
        int height;
    };
    // An empty title selects the default caption. Height depends on the number of line feeds and
    // on the kind of window: an error stays at 209 with two and grows to 235 with three, while a
    // warning is still 190 with three and reaches 239 with ten. The cases reuse the same two
    // windows, so a height or caption left over from the previous case would show up.
    const std::vector<Case> cases = {
        {"Build", "one line", false, "Build", 209},
        {"", "a\nb\nc", false, "Error", 209},
        {"", "a\nb\nc\nd", false, "Error", 235},
        {"", "<Logic> is read-only!", true, "Warning", 190},
        {"", "a\nb\nc\nd", true, "Warning", 190},
        {"Save", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", true, "Save", 239},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        AlertWindow& window = test.warning ? windows.warningWindow : windows.errorWindow;
        if (test.warning)
            TWarningDlg::ShowWarning(test.title, test.text, 0);
        else
            TErrorDlg::ShowError(test.title, test.text, 0);
        EXPECT_TRUE(window.isVisible());
        // The last argument of 0 asks for a window that does not block, so the call has already
        // returned while the window is still visible.
        EXPECT_FALSE(window.isModal());
        EXPECT_EQ(latin1(window.windowTitle()), test.caption);
        EXPECT_EQ(latin1(window.text()->text()), test.text);
        EXPECT_EQ(window.height(), test.height);
    }
    EXPECT_NE(log.text().find("Error : a\nb\nc\n"), std::string::npos);
    EXPECT_NE(log.text().find("Warning : <Logic> is read-only!\n"), std::string::npos);
}

TEST_F(MessageWindowsTest, AModalErrorWaitsUntilItIsClosed)
{
    bool shownModal = false;
    // Must be queued before ShowError(), which with 1 as its last argument does not return until
    // the window is closed. The state is recorded inside the callback because the window is hidden
    // again afterwards.
    onceShown([&] {
        shownModal = windows.errorWindow.isModal() && windows.errorWindow.isVisible();
        QTest::mouseClick(button(&windows.errorWindow, "btn_Ok"), Qt::LeftButton);
    });
    TErrorDlg::ShowError("", "Cannot Save the Settings!", 1);
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(windows.errorWindow.isVisible());
}

TEST_F(MessageWindowsTest, DuringStartUpErrorsShowWithoutWaitingAndWarningsWait)
{
    startingUp = 1;
    // A size unlike any computed one. The text below has five line feeds, more than the three that
    // made an error grow, yet the height has to remain 300 during start-up.
    windows.errorWindow.resize(500, 300);
    TErrorDlg::ShowError("", "Cannot open the ID file\n\n\n\n\n", 1);
    // Despite the 1 for waiting, this returns at once: the warning is stored, and its window stays
    // hidden until the pending messages are shown.
    TWarningDlg::ShowWarning("", "Entity pool below 10", 1);
    EXPECT_TRUE(windows.errorWindow.isVisible());
    EXPECT_FALSE(windows.errorWindow.isModal());
    EXPECT_EQ(windows.errorWindow.height(), 300);
    EXPECT_FALSE(windows.warningWindow.isVisible());

    // The flag is lowered first, since showing the pending messages while it is still set would be
    // showing them during start-up.
    startingUp = 0;
    showPendingMessages();
    EXPECT_TRUE(windows.warningWindow.isVisible());
    EXPECT_EQ(latin1(windows.warningWindow.text()->text()), "Entity pool below 10");
}

TEST_F(MessageWindowsTest, InformationKeepsAnEarlierCaptionAndNotesHaveNoButton)
{
    MainHooksRecorder mainWindow;
    InformWindow& window = windows.informWindow;
    QPushButton* ok = button(&window, "btn_Ok");

    TInformDlg::ShowInform("Generate", "Code generated.", 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(latin1(window.windowTitle()), "Generate");
    EXPECT_EQ(textOf(&window, "ms_text"), "Code generated.");
    EXPECT_EQ(window.size(), QSize(420, 200));
    EXPECT_TRUE(ok->isVisibleTo(&window));
    EXPECT_FALSE(control<QLabel>(&window, "tf_lbl")->isVisibleTo(&window));

    // An empty title leaves the caption of the previous message in place, here "Generate", unlike
    // errors and warnings, which return to their default.
    TInformDlg::ShowNote("", "Please wait...");
    EXPECT_EQ(latin1(window.windowTitle()), "Generate");
    EXPECT_EQ(textOf(&window, "ms_text"), "Please wait...");
    EXPECT_EQ(window.size(), QSize(350, 150));
    EXPECT_FALSE(ok->isVisibleTo(&window));

    QTest::mouseClick(ok, Qt::LeftButton);
    // The note hid the OK button; an ordinary message has to bring it back.
    TInformDlg::ShowInform("", "Done.", 0);
    EXPECT_TRUE(ok->isVisibleTo(&window));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    // Builds a list as long as the recorded one and filled with the information window, so the
    // comparison holds whatever the number of registrations, provided that no other form is among
    // them. Each registration must also be matched by a removal.
    std::vector<Form*> informOnly(mainWindow.registered.size(), &window);
    EXPECT_EQ(mainWindow.registered, informOnly);
    EXPECT_EQ(mainWindow.unregistered.size(), mainWindow.registered.size());
}

TEST_F(MessageWindowsTest, AutoCloseActsAsOkAtOnceOrOnTheTimersFirstTick)
{
    InformWindow& window = windows.informWindow;
    // Found by its object name, so renaming the timer in the window breaks this lookup.
    auto timer = window.findChild<QTimer*>(QStringLiteral("timer"));
    ASSERT_NE(timer, nullptr);

    TInformDlg::ShowInform("", "Loaded.", 0);
    // With 0 seconds the window closes inside the call, without the timer.
    TInformDlg::autoClose(0);
    EXPECT_FALSE(window.isVisible());

    TInformDlg::ShowInform("", "Loaded.", 0);
    TInformDlg::autoClose(3);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(timer->isActive());
    // The argument is in seconds and the timer's interval in milliseconds: 3 becomes 3000.
    EXPECT_EQ(timer->interval(), 3000);
    // Restarts the timer with no delay, so the test need not wait three seconds. The tick is
    // delivered by the event loop that qWaitFor() runs.
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    // The timer must stop after its first tick, or it would go on to close a later message.
    EXPECT_FALSE(timer->isActive());
}

TEST_F(MessageWindowsTest, InformationClosesWhenAnotherWindowIsActivated)
{
    InformWindow& window = windows.informWindow;
    TInformDlg::ShowInform("", "Loaded.", 0);
    window.activateWindow();
    // The window has to be active first, because it closes on losing activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(window.isVisible());
}

// What the question window showed while it was open.
struct Shown {
    // Copied while the question is open, because captions and check box return to their defaults
    // afterwards.
    std::string caption, text, yes, no, cancel, check;
    bool cancelEnabled = false;
    bool checkVisible = false;
    bool checked = false;
    int height = 0;
};

Shown shownQuestion(const QuestionWindow& window)
{
    auto check = control<QCheckBox>(&window, "cbox");
    // The values are given by position, so their order has to follow the members of the struct.
    // isVisibleTo() tells whether the box itself is hidden, regardless of whether the window is on
    // screen.
    return Shown{latin1(window.windowTitle()),
                 latin1(control<QLabel>(&window, "qt_text")->text()),
                 latin1(control<QPushButton>(&window, "btn_yes")->text()),
                 latin1(control<QPushButton>(&window, "btn_no")->text()),
                 latin1(control<QPushButton>(&window, "btn_cancel")->text()),
                 latin1(check->text()),
                 control<QPushButton>(&window, "btn_cancel")->isEnabled(),
                 check->isVisibleTo(&window),
                 check->isChecked(),
                 window.height()};
}

TEST_F(MessageWindowsTest, QuestionsAnswerFromTheirButtonsAndEscape)
{
    QuestionWindow& window = windows.questionWindow;
    const int height = window.height();
    struct Case {
        const char* title;
        const char* question;
        const char* subject;
        const char* press;  // a button, or "Escape"
        int withCancel;
        int answer;
        const char* caption;
        const char* text;
    };
    // Yes answers 1, No 0, and both Cancel and Escape -1; Escape does so even when the Cancel
    // button is disabled. The text is the question, then a space and the subject if there is one,
    // then a question mark: "Delete Behavior:" with "Patrol" reads "Delete Behavior: Patrol?".
    const std::vector<Case> cases = {
        {"", "Delete Selected Logic", "", "btn_yes", 0, 1, "Question", "Delete Selected Logic?"},
        {"Warning", "Delete Behavior:", "Patrol", "btn_no", 0, 0, "Warning", "Delete Behavior: Patrol?"},
        // A question without a title shows the window's own caption, not the last one.
        {"", "Save the database", "", "btn_cancel", 1, -1, "Question", "Save the database?"},
        {"", "Quit", "", "Escape", 0, -1, "Question", "Quit?"},
        {"Duplicate", "Duplicate", "Rover_1", "btn_no", 0, 0, "Duplicate", "Duplicate Rover_1?"},
        {"", "Quit", "", "Escape", 1, -1, "Question", "Quit?"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.question) + " " + test.press);
        Shown shown;
        onceShown([&] {
            shown = shownQuestion(window);
            if (std::string(test.press) == "Escape")
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                QTest::mouseClick(control<QPushButton>(&window, test.press), Qt::LeftButton);
        });
        // Set anew for each case, because the setting lasts for one question.
        TQuestionDlg::withCancel = test.withCancel;
        EXPECT_EQ(TQuestionDlg::AskQuestion(test.title, test.question, test.subject), test.answer);
        EXPECT_EQ(TQuestionDlg::answer, test.answer);
        EXPECT_EQ(shown.caption, test.caption);
        EXPECT_EQ(shown.text, test.text);
        EXPECT_EQ(shown.cancelEnabled, test.withCancel != 0);
        EXPECT_FALSE(shown.checkVisible);
        EXPECT_EQ(shown.height, height);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(MessageWindowsTest, CheckBoxAndCaptionsLastForOneQuestion)
{
    QuestionWindow& window = windows.questionWindow;
    const int height = window.height();
    std::vector<Shown> shown;
    auto answerWith = [&](const char* press, bool toggleCheck) {
        // The two parameters are captured by value, since the callback runs after answerWith() has
        // returned; the remaining captures are locals of the test and still alive.
        onceShown([&, press, toggleCheck] {
            shown.push_back(shownQuestion(window));
            if (toggleCheck)
                control<QCheckBox>(&window, "cbox")->click();
            QTest::mouseClick(control<QPushButton>(&window, press), Qt::LeftButton);
        });
    };

    // The 1 makes the box start ticked. The click in the callback unticks it, which is why
    // isChecked() gives 0 after the first question.
    TQuestionDlg::setCheck("Apply to all", 1);
    // A null caption keeps the button's standard text, so No stays "No" between "Merge" and
    // "Skip".
    TQuestionDlg::setButtons("Merge", nullptr, "Skip");
    TQuestionDlg::withCancel = 1;
    answerWith("btn_no", true);
    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Merge the catalogs", ""), 0);
    EXPECT_EQ(TQuestionDlg::isChecked(), 0);

    // Nothing is set before this second question, so whatever the first one left behind would
    // appear in it.
    answerWith("btn_yes", false);
    EXPECT_EQ(TQuestionDlg::AskQuestion("", "Merge the catalogs", ""), 1);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].checkVisible);
    EXPECT_EQ(shown[0].check, "Apply to all");
    EXPECT_TRUE(shown[0].checked);
    // The visible check box makes the window 15 taller, and the extra height has to go again with
    // the box.
    EXPECT_EQ(shown[0].height, height + 15);
    EXPECT_EQ(shown[0].yes, "Merge");
    EXPECT_EQ(shown[0].no, "No");
    EXPECT_EQ(shown[0].cancel, "Skip");
    EXPECT_TRUE(shown[0].cancelEnabled);

    EXPECT_FALSE(shown[1].checkVisible);
    EXPECT_EQ(shown[1].height, height);
    EXPECT_EQ(shown[1].yes, "Yes");
    EXPECT_EQ(shown[1].cancel, "Cancel");
    EXPECT_FALSE(shown[1].cancelEnabled);
    EXPECT_EQ(window.height(), height);
}

TEST_F(MessageWindowsTest, ATextCopiedToTheClipboardIsOnItAsPlainTextWhileTheWindowsLive)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    copyTextToClipboard("WC_XYZ, 1.000000, 2.000000, 0");
    EXPECT_EQ(latin1(clipboard->text()), "WC_XYZ, 1.000000, 2.000000, 0");
    // The byte 0xE9 is e acute in Latin-1. Read as UTF-8 it would be an invalid sequence and the
    // comparison with U+00E9 would fail.
    copyTextToClipboard("Caf\xe9");
    EXPECT_EQ(clipboard->text(), QStringLiteral("Caf\u00e9")) << "a Latin-1 text";
    {
        // A second set of windows takes over the copying while it lives. Its destruction has to
        // hand the task back to the fixture's set, or the copy after the block would not reach the
        // clipboard.
        MessageWindows inner;
        copyTextToClipboard("inner");
    }
    copyTextToClipboard("outer");
    EXPECT_EQ(latin1(clipboard->text()), "outer") << "the writer before the inner windows is back";
}

} // namespace

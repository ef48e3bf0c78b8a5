// The commands on a running simulation through the real main window: the control tool bar's
// time field, the snapshot, the Logger menu, the scenario analysis window, the runtime tree and
// the run-time message pane. The control block, the event ring and the pool are the test's own.

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Printing.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "launch/Logger.h"
#include "launch/forms/TLoggerProp.h"
#include "launch/forms/TReplayProp.h"
#include "launch/forms/TSnapSlctDlg.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "plugins/RtTree.h"
#include "workspace/PopupEnv.h"
#include "tests/app/HookWindows.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Reads a name from a field of at most 80 bytes at the offset. It ends at the first zero byte, or
// after 80 bytes if there is none, so a name written without its terminator comes back 80
// characters long and fails the comparison.
std::string nameAt(const PushedEvent& event, size_t offset)
{
    const auto* field = reinterpret_cast<const char*>(event.data.data() + offset);
    return std::string(field, strnlen(field, 80));
}

// The document title entry of a PDF that Qt writes: the text in UTF-16BE behind its byte order mark.
std::string pdfTitle(const std::string& title)
{
    // A PDF text string opens with a parenthesis and the byte order mark FE FF. Each character
    // then gets a zero high byte, so "Log" becomes 00 4C 00 6F 00 67. This holds for plain titles;
    // a parenthesis or backslash in one would be escaped in the file and not be found.
    std::string entry = "/Title (\xFE\xFF";
    for (char c : title)
        entry += std::string{'\0', c};
    return entry + ")";
}

// The fixture works on the window, scenario and simulation link that its base class sets up. Its
// helpers act as a user would, with clicks and keys, and the tests then read the control block,
// the pushed events and the output pane.
class RuntimeCommandsTest : public HookWindowsTest {
protected:
    void SetUp() override
    {
        HookWindowsTest::SetUp();
        main().snapshots.clear();
        // Moves the mark past the text that the set-up itself wrote, so that a test's first look
        // returns just the lines of its own commands.
        takeLines();
    }
    void TearDown() override
    {
        // The logger mode, the chosen log, the replay window and the print file name are changed
        // by single tests and would carry over into the next one. They are reset before the base
        // class tears down, because main() and database() are still needed for it.
        database().logger.setMode(kLoggerOff);
        database().logger.current = -1;
        main().hideReplayWindow();
        printFile().clear();
        HookWindowsTest::TearDown();
    }

    // Fetched anew for each access, so a check after a command reads what the control block holds
    // then, and a set through the returned object has to reach the block itself.
    LinkBytes block() { return runtimeLink().rtc; }
    void setRunTime(float seconds) { block().set(rtc::kSimTime, seconds); }
    // The output pane's lines added since the last look.
    Lines takeLines()
    {
        const std::string text = output();
        Lines added;
        // The mark is a character position in the pane's whole text: with "a\nb\n" and a mark of 2
        // the result is just "b". If the pane has been emptied since, the text is shorter than the
        // mark; the minimum then keeps substr from throwing and the result is empty.
        std::istringstream lines(text.substr(std::min(seen_, text.size())));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                added.push_back(line);
        // Set to the present length even when the text has shrunk, so that lines written after a
        // clearing are found again.
        seen_ = text.size();
        return added;
    }
    // Gives null when no action has that name; the callers use the result without a check, so a
    // wrong name ends the test program.
    QAction* entry(const char* name) { return main().findChild<QAction*>(fromLatin1(name)); }
    QLineEdit* timeField() { return main().findChild<QLineEdit*>(QStringLiteral("tf_timeJump")); }
    // A real click on the speed button next to the time field.
    void clickMaxSpeed()
    {
        // A disabled button ignores mouse clicks, so it is enabled first, whatever the run state
        // has made of it.
        main().sl_maxSpeed->setEnabled(true);
        QTest::mouseClick(main().sl_maxSpeed, Qt::LeftButton);
    }
    // A button of the scenario log page's tool bar, enabled and pressed as on that page.
    void pressLogButton(const char* name)
    {
        // A button inside a disabled tool bar is disabled too, and click() on a disabled button
        // does nothing. So the bar is enabled before the button.
        main().TB_Log->setEnabled(true);
        button(name)->setEnabled(true);
        button(name)->click();
    }
    // Checks the bytes from "from" up to but not including "to", by default to the end of the
    // event's data. An empty range counts as zero.
    bool allZeroFrom(const PushedEvent& event, size_t from, size_t to = evt::kDataSize)
    {
        for (size_t i = from; i < to; ++i)
            if (event.data[i] != 0)
                return false;
        return true;
    }
    // The runtime tree on show, filled from the run.
    QTreeWidget* runtimeTree()
    {
        main().show();
        // EXPECT is used here because ASSERT needs a function that returns void. The clicks that
        // follow aim at positions inside widgets, which are laid out once the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        QTabBar* tabs = main().TabEnv;
        // The page is changed by a click on the second tab, as a user does it, and the refresh
        // comes after that so that the tree is filled while its page is in front.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        main().refreshAll();
        return main().RuntimeEnv;
    }
    // Finds the node by the id of the design entity, which the runtime tree's nodes carry as their
    // reference, and gives null if there is none. A refill makes new nodes, so a pointer from here
    // must not be kept across a refresh.
    QTreeWidgetItem* runtimeNode(const EntRep* design)
    {
        for (QTreeWidgetItemIterator it(main().RuntimeEnv); *it; ++it)
            if (treeNodeRef(*it) == design->id)
                return *it;
        return nullptr;
    }
    // Types the text into the node's in-place editor and commits it with Enter.
    void renameNode(QTreeWidgetItem* node, const QString& text)
    {
        QTreeWidget* tree = main().RuntimeEnv;
        tree->setCurrentItem(node);
        // Opens the item's editor, which Qt creates as a child of the tree's viewport; that is why
        // it is looked for there and not in the tree itself.
        tree->editItem(node);
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        // Leaves this helper on failure but not the calling test, which goes on and fails at its
        // own checks of the name.
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // Qt deletes a closed editor through a posted event. Without running it here, the next
        // search for a QLineEdit in the viewport could still find the old editor.
        runPostedDeletes();
    }

    // A right click on the tree's point as the user gives it: the press, then the menu request.
    QMenu* rightClick(QTreeWidget* tree, QPoint at)
    {
        // A menu left open from an earlier click would look like the answer to this one, so it is
        // hidden before the request.
        main().envMenu()->hide();
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        // QTest sends just the press and the release; the menu request that the platform would add
        // after a right click has to be sent by hand, with the same point in viewport and in
        // screen coordinates.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &request);
        return main().envMenu();
    }
    // Compares the whole text, so "Sorted" does not match a longer entry; null if no action has
    // it.
    static QAction* actionNamed(QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == fromLatin1(text))
                return action;
        return nullptr;
    }
    // Leaves the separators out, so that a test can compare the entries and their order with a
    // plain list.
    static Lines texts(QMenu& menu)
    {
        Lines shown;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                shown.push_back(latin1(action->text()));
        return shown;
    }

private:
    // Length of the output pane's text at the last takeLines(); what lies behind it is new.
    size_t seen_ = 0;
};

// A jump needs a target more than ten seconds ahead. The target 00:10:00 is 600 seconds: at 589 it
// is 11 ahead and is written to the block, at 590 it is exactly 10 ahead and is not, and at 595 it
// is 5 ahead and is not either. A text that is not in the form of two digits, colon, two digits,
// colon, two digits puts the field back to 00:00:00.
TEST_F(RuntimeCommandsTest, TheTimeFieldJumpsAheadOnlyBeyondTenSecondsAndResetsABadTime)
{
    const struct {
        const char* text;
        float runTime;
        int32_t jump;  // at 128 afterwards
        const char* fieldAfter;
        Lines lines;
    } cases[] = {
        {"00:10:00", 589.0f, 600, "00:10:00", {"Time Jump at:00:10:00"}},
        {"00:10:00", 595.0f, 0, "00:10:00", {}},
        {"00:10:00", 590.0f, 0, "00:10:00", {}},
        {"0:10:00", 0.0f, 0, "00:00:00", {}},
        {"00:1x:00", 0.0f, 0, "00:00:00", {}},
        {"", 0.0f, 0, "00:00:00", {}},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since the 600 from the first row would otherwise still stand there
        // in the rows that expect no jump.
        block().setInt32(rtc::kTimeJump, 0);
        setRunTime(c.runTime);
        timeField()->setText(QLatin1String(c.text));
        clickMaxSpeed();
        EXPECT_EQ(block().int32(rtc::kTimeJump), c.jump) << c.text << " at " << c.runTime;
        // With a time typed in, or a bad one, the button does not switch maximum speed on, and it
        // must come up again after the click.
        EXPECT_EQ(block().int32(rtc::kMaxSpeed), 0) << c.text;
        EXPECT_EQ(latin1(timeField()->text()), c.fieldAfter) << c.text;
        EXPECT_FALSE(main().sl_maxSpeed->isChecked()) << c.text;
        EXPECT_EQ(takeLines(), c.lines) << c.text;
    }
}

// With 00:00:00 in the field the same button acts as a plain switch: the first click sets the
// maximum speed word to 1, the second sets it back to 0, and no jump is written.
TEST_F(RuntimeCommandsTest, AZeroTimeSwitchesMaximumSpeedWithTheButton)
{
    timeField()->setText(QStringLiteral("00:00:00"));
    // Disabled beforehand, so that finding it enabled after the click proves that the click did
    // it.
    main().sl_normSpeed->setEnabled(false);
    clickMaxSpeed();
    ASSERT_TRUE(main().sl_maxSpeed->isChecked());
    EXPECT_EQ(block().int32(rtc::kMaxSpeed), 1);
    EXPECT_TRUE(main().sl_normSpeed->isEnabled());
    EXPECT_EQ(takeLines(), Lines{"Simulation Maximum Speed!"});

    clickMaxSpeed();
    EXPECT_FALSE(main().sl_maxSpeed->isChecked());
    EXPECT_EQ(block().int32(rtc::kMaxSpeed), 0);
    // Switching back to normal speed writes no line; just the way up is reported.
    EXPECT_TRUE(takeLines().empty());
    EXPECT_EQ(block().int32(rtc::kTimeJump), 0);
}

TEST_F(RuntimeCommandsTest, ASnapshotCarriesTheWholeSecondsAndIsListedForRestore)
{
    // Outside a run the command must leave no trace but its message: no event is pushed and no
    // snapshot is listed.
    setState(rtc::kStopped);
    click("sl_snapshot");
    EXPECT_EQ(takeLines(), Lines{"Snapshot available during Runtime only!"});
    EXPECT_TRUE(events().pushed().empty());
    EXPECT_TRUE(main().snapshots.empty());

    setState(rtc::kPaused);
    // A value with a fraction above one half tells cutting from rounding: 12.7 must give 12, where
    // rounding would give 13.
    setRunTime(12.7f);
    entry("MM_Snapshot")->trigger();
    const PushedEvent snapshot = takeEvent();
    EXPECT_EQ(snapshot.name, "__Snapshot");
    EXPECT_EQ(snapshot.text, "");
    EXPECT_EQ(snapshot.code, 0);
    EXPECT_EQ(snapshot.argument, 0);
    int32_t seconds = 0;
    // Copied out because the event's data is a plain byte array, which need not be aligned for an
    // int32_t. The seconds fill bytes 0 to 3, and the rest must stay zero.
    std::memcpy(&seconds, snapshot.data.data(), sizeof seconds);
    EXPECT_EQ(seconds, 12);
    EXPECT_TRUE(allZeroFrom(snapshot, 4)) << "the time only";
    ASSERT_EQ(main().snapshots.size(), 1u);
    // The name is the scenario's name, an underscore and the whole seconds: Alpha and 12.
    EXPECT_EQ(main().snapshots[0].name, "Alpha_12");
    EXPECT_EQ(main().snapshots[0].seconds, 12);
    EXPECT_EQ(takeLines(), (Lines{"Snapshot Done!", "Snapshot File: Alpha_12"}));

    Lines listed;
    // The script has to exist before openModal(), which returns once the dialog has closed. It
    // copies the rows while the dialog is up and then cancels it, or the modal loop would not end.
    ScriptedModals script([&listed](QDialog& shown) {
        auto& selector = dynamic_cast<TSnapSlctDlg&>(shown);
        listed = rows(selector.lb_snap);
        press(&selector, "bt_cancel");
    });
    ASSERT_TRUE(DialogRegistry::openModal("TSnapSlctDlg"));
    EXPECT_EQ(listed, Lines{"Alpha_12"});
}

// Triggering a checkable action flips its mark before the handler runs. So in the second and third
// rows the click takes the tick away and the handler has to put it back, as recording goes on
// during a run or a pause. After a stop the flipped mark stands, and the mode follows it. In the
// last row recording takes over from a replay, whose mark and window must go.
TEST_F(RuntimeCommandsTest, RecordEndsTickedWhileRunningAndTogglesOnlyAfterTheRun)
{
    QAction* record = entry("MM_LogRecord");
    QAction* replay = entry("MM_LogReplay");
    const struct {
        int state;
        bool recordTicked;
        int32_t modeBefore;
        bool replayShown;
        bool recordAfter;
        int32_t modeAfter;
        bool replayShownAfter;
    } cases[] = {
        {rtc::kRunning, false, kLoggerOff, false, true, kLoggerRecording, false},
        {rtc::kRunning, true, kLoggerRecording, false, true, kLoggerRecording, false},
        {rtc::kPaused, true, kLoggerRecording, false, true, kLoggerRecording, false},
        {rtc::kStopped, true, kLoggerRecording, false, false, kLoggerOff, false},
        {rtc::kStopped, false, kLoggerOff, false, true, kLoggerRecording, false},
        {rtc::kStopped, false, kLoggerReplaying, true, true, kLoggerRecording, false},
    };
    for (const auto& c : cases) {
        setState(c.state);
        // setChecked() does not emit triggered(), so the marks can be set up here without counting
        // as a click on the entry.
        record->setChecked(c.recordTicked);
        replay->setChecked(c.modeBefore == kLoggerReplaying);
        database().logger.setMode(c.modeBefore);
        main().replayWindow()->setVisible(c.replayShown);
        record->trigger();
        EXPECT_EQ(record->isChecked(), c.recordAfter) << c.state << " " << c.recordTicked;
        EXPECT_EQ(rtcLoggerMode(), c.modeAfter) << c.state << " " << c.recordTicked;
        EXPECT_EQ(main().replayWindow()->isVisible(), c.replayShownAfter) << c.state;
        if (c.recordAfter) {
            EXPECT_FALSE(replay->isChecked()) << c.state;
        }
    }
}

TEST_F(RuntimeCommandsTest, ReplayAsksForARunOnTheReplayPageAndStartsOnlyWithOne)
{
    Preferences& program = programPreferences();
    // The preferences are shared by the whole program, so the name is kept here and copied back at
    // the end of the test.
    char savedName[sizeof program.databaseName];
    std::memcpy(savedName, program.databaseName, sizeof savedName);
    std::snprintf(program.databaseName, sizeof program.databaseName, "A");
    const std::string logDir = install_.file("Data/Log");
    fs::create_directories(logDir);
    // The log's files share one base name, which starts with the database name set above; each has
    // its own extension.
    const std::string base = logDir + "/A_1700000000";
    const std::string scenarioName = "Alpha";
    const int32_t length = static_cast<int32_t>(scenarioName.size());
    // The .log file starts with the length of the scenario name in four bytes, here 5, followed by
    // the name without a terminator.
    writeBytes(base + ".log", std::string(reinterpret_cast<const char*>(&length), 4) + scenarioName);
    const float seconds = 20.0f;
    // The .evt file starts with a float, here 20 seconds, in its four raw bytes.
    writeBytes(base + ".evt", std::string(reinterpret_cast<const char*>(&seconds), 4));
    for (const char* ext : {".ent", ".rec", ".usr"})
        writeBytes(base + ext, "x");
    QAction* replay = entry("MM_LogReplay");
    QAction* record = entry("MM_LogRecord");

    // The fixture starts with a simulation in progress, so this first click is refused and the
    // tick that it made is taken back.
    replay->trigger();
    EXPECT_EQ(shown("warning"), Lines{"Logger|Forbiden during runtime!"});
    EXPECT_FALSE(replay->isChecked());
    messages.messages.clear();

    setState(rtc::kStopped);
    // No log is chosen now, so the entry has to ask for one in the settings dialog.
    database().logger.current = -1;
    bool onReplayPage = false;
    {
        // The script lives just in this block, so that the next one, with other answers, takes
        // over for the second dialog.
        ScriptedModals cancel([&onReplayPage](QDialog& shown) {
            auto& settings = dynamic_cast<TLoggerProp&>(shown);
            onReplayPage = settings.PageCtrl->currentWidget() == settings.Replay;
            press(&settings, "btn_Cancel");
        });
        replay->trigger();
    }
    EXPECT_TRUE(onReplayPage);
    // Cancelling leaves things as they were before the click: no tick, the logger off and no
    // replay window.
    EXPECT_EQ(shown("warning"), Lines{"Logger|No file selected.\nReplay mode cancelled!"});
    EXPECT_FALSE(replay->isChecked());
    EXPECT_EQ(rtcLoggerMode(), kLoggerOff);
    EXPECT_FALSE(main().replayWindow()->isVisible());
    messages.messages.clear();

    // Ticked in advance to show that the start of a replay takes the record mark away.
    record->setChecked(true);
    {
        ScriptedModals choose([](QDialog& shown) {
            auto& settings = dynamic_cast<TLoggerProp&>(shown);
            ASSERT_EQ(settings.cl_list->count(), 1);
            settings.cl_list->setCurrentRow(0);
            // Setting the current row just moves the cursor; the Space key then picks the log in
            // the list, as a user would do it.
            QTest::keyClick(settings.cl_list, Qt::Key_Space);
            press(&settings, "btn_OK");
        });
        replay->trigger();
    }
    EXPECT_TRUE(shown("warning").empty());
    EXPECT_TRUE(replay->isChecked());
    EXPECT_FALSE(record->isChecked());
    EXPECT_EQ(rtcLoggerMode(), kLoggerReplaying);
    EXPECT_TRUE(main().replayWindow()->isVisible());

    // Ticked, it switches the replay off again without asking.
    replay->trigger();
    EXPECT_FALSE(replay->isChecked());
    EXPECT_EQ(rtcLoggerMode(), kLoggerOff);
    EXPECT_FALSE(main().replayWindow()->isVisible());
    // The message list was emptied before the replay began, so this covers both the start and the
    // switching off.
    EXPECT_TRUE(messages.messages.empty());
    std::memcpy(program.databaseName, savedName, sizeof savedName);
}

TEST_F(RuntimeCommandsTest, SettingsOpenOnTheRecordPageEvenWhileReplaying)
{
    setState(rtc::kStopped);
    database().logger.setMode(kLoggerReplaying);
    bool onRecordPage = false;
    // The page is read inside the script because the dialog is open just while trigger() runs; the
    // flag carries the answer out. It stays false if no dialog opens, so the check fails in that
    // case too.
    ScriptedModals look([&onRecordPage](QDialog& shown) {
        auto& settings = dynamic_cast<TLoggerProp&>(shown);
        onRecordPage = settings.PageCtrl->currentWidget() == settings.Prop;
        press(&settings, "btn_Cancel");
    });
    entry("MM_LogSettings")->trigger();
    EXPECT_TRUE(onRecordPage);
}

TEST_F(RuntimeCommandsTest, ScenarioAnalysisOpensTheScenarioWindowAtRuntimeOnly)
{
    QAction* analysis = entry("MM_ScenAnalysis");
    setState(rtc::kStopped);
    // The run state is checked before the scenario: stopped gives the first hint, and running
    // without a current scenario gives the second. The messages add up, so one comparison checks
    // both and their order.
    analysis->trigger();
    setState(rtc::kRunning);
    currentScenario = nullptr;
    analysis->trigger();
    EXPECT_EQ(shown("warning"), (Lines{"Hint|Available at Runtime only", "Hint|No Scenario selected!"}));
    // Neither refusal may have made a window for the scenario.
    EXPECT_EQ(scenario->hookWin, nullptr);

    currentScenario = scenario;
    analysis->trigger();
    auto* window = dynamic_cast<THookScnWin*>(scenario->hookWin);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RuntimeCommandsTest, ADoubleClickOnARuntimeNodeOpensItsEntitysHookWindowAndOnlyThat)
{
    QTreeWidget* tree = runtimeTree();
    QTreeWidgetItem* node = runtimeNode(tank);
    ASSERT_NE(node, nullptr);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(currentEntity, playerOf(tank)) << "the first click shows the entity";
    // Cleared so that a reaction to the release that ends the double click would show up in the
    // check of currentEntity below.
    currentEntity = nullptr;
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    THookEntWin* window = windowOf(tank);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window keeps the double-clicked node itself, not the entity, so the pointers are
    // compared.
    EXPECT_EQ(main().backNode, node);
    EXPECT_EQ(currentEntity, nullptr) << "the click that ends the double click does not act";
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr) << "a double click does not edit the name";
    EXPECT_TRUE(events().pushed().empty());

    // The next click acts as usual.
    main().activateWindow();
    QTreeWidgetItem* other = runtimeNode(jeep);
    ASSERT_NE(other, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(other).center());
    EXPECT_EQ(currentEntity, playerOf(jeep));
}

// The runtime tree's menu: the view options of the scenario's runtime list, checked as they
// stand; a toggle raises the list's changed flag, Refresh also refills the tree.
TEST_F(RuntimeCommandsTest, TheRuntimeTreesMenuTogglesTheListsOptionsAndRefreshesTheTree)
{
    QTreeWidget* tree = runtimeTree();
    // This local hides the fixture's member of the same name; the menu works on the current
    // scenario.
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario->runtimeTree, nullptr);
    // Each row starts from the result of the row before. Both options begin at 1: Sorted goes to
    // 0, Tree View goes to 0, Sorted goes back to 1, and Refresh leaves them at 1 and 0.
    const struct {
        const char* chosen;
        int sorted, treeView;  // after the choice
        bool refilled;
    } cases[] = {
        {"Sorted", 0, 1, false},
        {"Tree View", 0, 0, false},
        {"Sorted", 1, 0, false},
        {"Refresh", 1, 0, true},
    };
    for (const auto& c : cases) {
        // Looked up for each row, because it is also the reference for the comparison that tells a
        // refilled tree from an untouched one.
        QTreeWidgetItem* node = runtimeNode(tank);
        ASSERT_NE(node, nullptr);
        const int sortedBefore = scenario->runtimeSorted;
        const int treeViewBefore = scenario->runtimeTreeView;
        QMenu* menu = rightClick(tree, tree->visualItemRect(node).center());
        ASSERT_TRUE(menu->isVisible()) << c.chosen;
        EXPECT_EQ(texts(*menu), (Lines{"Refresh", "Tree View", "Sorted"}));
        EXPECT_EQ(actionNamed(*menu, "Sorted")->isChecked(), sortedBefore != 0) << c.chosen;
        EXPECT_EQ(actionNamed(*menu, "Tree View")->isChecked(), treeViewBefore != 0) << c.chosen;
        EXPECT_EQ(popupEnv().object(), playerOf(tank)) << "opened on the selected player";

        // Taken down after the menu is open and before the choice, so that a raised flag can come
        // just from the chosen entry.
        scenario->runtimeTree->changed = 0;
        QAction* action = actionNamed(*menu, c.chosen);
        ASSERT_NE(action, nullptr);
        // The entry is clicked at its place in the menu, so that the menu's own handling of the
        // mouse is part of the test.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        EXPECT_EQ(scenario->runtimeSorted, c.sorted) << c.chosen;
        EXPECT_EQ(scenario->runtimeTreeView, c.treeView) << c.chosen;
        // A refill takes the flag down again and makes new nodes.
        EXPECT_EQ(scenario->runtimeTree->changed, c.refilled ? 0 : 1) << c.chosen;
        EXPECT_EQ(runtimeNode(tank) != node, c.refilled) << c.chosen;
    }
}

// The design tree's menu: the standard commands of the current attachment, none without one.
TEST_F(RuntimeCommandsTest, TheDesignTreesMenuOffersTheAttachmentsStandardCommands)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QTreeWidget* tree = main().DesignEnv;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
    // The same right click on the same node brings no menu while no attachment is current; what
    // counts is currentAttachment, not the node under the mouse.
    currentAttachment = nullptr;
    EXPECT_FALSE(rightClick(tree, at)->isVisible());

    LogkRep* patrol = database().logics.newLogic("Patrol");
    BhvRep* attached = tank->addLogic(patrol, 0, 0, 0);
    currentAttachment = attached;
    QMenu* menu = rightClick(tree, at);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(popupEnv().object(), attached);
    EXPECT_EQ(texts(*menu), (Lines{"Rename...", "Cut", "Copy", "Duplicate", "Delete!"}));
    menu->hide();
    // Cleared while the object still exists, so that the global does not point to it after the
    // test.
    currentAttachment = nullptr;
}

// The rows build on one another. Tank_7 becomes Tank_9 and is sent; typing Tank_9 again changes
// nothing and sends nothing; Jeep_8 is refused, and the node shows Tank_9 again; 100 characters
// are cut to 79 and sent with Tank_9 as the old name.
TEST_F(RuntimeCommandsTest, RenamingARuntimeNodeTellsTheSimulationBothNames)
{
    runtimeTree();
    const struct {
        QString typed;
        bool sent;
        const char* oldName;
        std::string newName;  // as the entity holds it
    } cases[] = {
        {QStringLiteral("Tank_9"), true, "Tank_7", "Tank_9"},
        {QStringLiteral("Tank_9"), false, "", "Tank_9"},
        {QStringLiteral("Jeep_8"), false, "", "Tank_9"},
        {QString(100, QLatin1Char('x')), true, "Tank_9", std::string(79, 'x')},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* node = runtimeNode(tank);
        ASSERT_NE(node, nullptr);
        renameNode(node, c.typed);
        EXPECT_EQ(playerOf(tank)->name, c.newName) << latin1(c.typed);
        EXPECT_EQ(latin1(runtimeNode(tank)->text(0)), c.newName) << "the node shows the entity's name";
        // While the simulation runs, the typed Return also goes to it as a key.
        std::vector<PushedEvent> pushed = events().pushed();
        // Emptied after the copy, so that each row sees just the events of its own renaming.
        events().clear();
        std::erase_if(pushed, [](const PushedEvent& event) { return event.name == "__Keyboard"; });
        if (!c.sent) {
            EXPECT_TRUE(pushed.empty()) << latin1(c.typed);
            continue;
        }
        ASSERT_EQ(pushed.size(), 1u) << latin1(c.typed);
        const PushedEvent& rename = pushed[0];
        EXPECT_EQ(rename.name, "_RenameEnt");
        EXPECT_EQ(rename.text, "");
        EXPECT_EQ(rename.code, 0);
        EXPECT_EQ(rename.argument, 0);
        // The event's data starts with eight zero bytes. The old name follows in an 80-byte field
        // at 8 and the new one in an 80-byte field at 88.
        EXPECT_TRUE(allZeroFrom(rename, 0, 8));
        EXPECT_EQ(nameAt(rename, 8), c.oldName);
        EXPECT_EQ(nameAt(rename, 88), c.newName);
        // The last byte of each field, at 87 and at 167, stays zero. The name of 79 characters
        // fills its field up to exactly that byte.
        EXPECT_EQ(rename.data[8 + 79], 0);
        EXPECT_EQ(rename.data[88 + 79], 0);
        EXPECT_TRUE(allZeroFrom(rename, 88 + c.newName.size())) << "nothing after the new name";
    }
}

TEST_F(RuntimeCommandsTest, TheLogIsSavedAsTextLinesAndAFailureKeepsTheOldFile)
{
    main().TextLog->setPlainText(QStringLiteral("first line\nsecond line"));
    std::string answer;
    // The script takes the place of the file chooser and reads "answer" by reference, so each step
    // sets it before pressing the button.
    ScriptedFiles chooser([&answer](const FileQuery& query) {
        EXPECT_TRUE(query.save);
        EXPECT_EQ(query.folder, std::string(getDataDir()) + "/data");
        return answer;
    });

    answer = install_.file("run1.log");
    pressLogButton("sl_savelog");
    // The chosen extension is replaced: run1.log is written as run1.txt, and no run1.log appears.
    const std::string saved = install_.file("run1.txt");
    // The last line gets a line end too, although the log's text has none there.
    EXPECT_EQ(fileBytes(saved), "first line\nsecond line\n");
    EXPECT_FALSE(fs::exists(install_.file("run1.log")));
    EXPECT_EQ(shown("inform"), Lines{saved + "|Log file saved successfully"});
    EXPECT_TRUE(shown("error").empty());
    messages.messages.clear();

    // A folder that cannot hold files, and a locked file, which stays as it was.
    writeBytes(install_.file("plain"), "a file, not a folder");
    const std::string locked = install_.file("kept.txt");
    writeBytes(locked, "old log\n");
    // Without the owner's write permission the file cannot be opened for writing, which makes the
    // save fail on a file that already has contents.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
    for (const std::string& chosen : {install_.file("plain/run2.log"), install_.file("kept.log")}) {
        answer = chosen;
        pressLogButton("sl_savelog");
        // Takes off the four characters of ".log" and adds ".txt", so the message must name the
        // file that was to be written and not the one that was chosen.
        const std::string path = chosen.substr(0, chosen.size() - 4) + ".txt";
        EXPECT_EQ(shown("error"), Lines{path + "|Cannot Save Log file!"}) << chosen;
        EXPECT_TRUE(shown("inform").empty()) << chosen;
        messages.messages.clear();
    }
    EXPECT_EQ(fileBytes(locked), "old log\n");

    // An empty name stands for a cancelled chooser: nothing is saved and no message is shown.
    answer.clear();
    pressLogButton("sl_savelog");
    EXPECT_TRUE(messages.messages.empty()) << "cancelled";
}

TEST_F(RuntimeCommandsTest, TheLogIsPrintedAsTheScenariosLogOutput)
{
    main().TextLog->setPlainText(QStringLiteral("printed line"));
    const struct {
        ScnRep* current;
        const char* title;
    } cases[] = {{scenario, "Alpha Log Output"}, {nullptr, "Log Output"}};
    for (const auto& c : cases) {
        currentScenario = c.current;
        const std::string pdf = install_.file(std::string(c.title) + ".pdf");
        // The print command writes to this file, which lets the test read the result as a PDF.
        printFile() = fromLatin1(pdf.c_str());
        pressLogButton("sl_printlog");
        const std::string bytes = fileBytes(pdf);
        // Searching backwards from position 0 can match just at the very start, which is where the
        // PDF mark must stand.
        EXPECT_EQ(bytes.rfind("%PDF", 0), 0u) << c.title;
        EXPECT_NE(bytes.find(pdfTitle(c.title)), std::string::npos) << c.title;
    }
    // Puts back what the second row cleared to get the title without a scenario name.
    currentScenario = scenario;
}

} // namespace

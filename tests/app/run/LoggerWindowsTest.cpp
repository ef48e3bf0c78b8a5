// The logger dialog, the replay window and the snapshot selector on the real main window: the
// dialogs opened as the Logger menu will open them, the control block written by the test and
// the replay window's timer ticked by it.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "core/Wording.h"
#include "launch/LinkLayout.h"
#include "launch/Logger.h"
#include "launch/RtRing.h"
#include "launch/forms/TLoggerProp.h"
#include "launch/forms/TReplayProp.h"
#include "launch/forms/TSnapSlctDlg.h"
#include "model/scenario/ScnRep.h"
#include "tests/app/DatabaseWindow.h"
#include "tests/app/DialogControls.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::vector<int>& linkWaits()
{
    // The function put into linkSleep captures nothing, so it reaches the list through this
    // static. It lives as long as the process, which is why a test clears it before counting.
    static std::vector<int> waits;
    return waits;
}

// A test puts run files into the Log folder, has the logger scan them, and opens a dialog with a
// script that works its controls while the modal call is waiting. What came of it is read from the
// logger, the control block, the menu item and the folder. The scenarios A and B exist so that
// runs of a scenario other than the current one can be told apart.
class LoggerWindowsTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        wording().load((install_.file("Data/Resource/english.xml")).c_str());
        Preferences& program = programPreferences();
        // The program's preferences outlive a single test, so both texts are copied whole here and
        // copied back in TearDown.
        std::memcpy(savedName_, program.databaseName, sizeof savedName_);
        std::memcpy(savedSnapshots_, program.snapshotPath, sizeof savedSnapshots_);
        // "db1" is also the start of the file names that addRun writes; with another name here the
        // two would no longer agree.
        std::snprintf(program.databaseName, sizeof program.databaseName, "db1");
        std::snprintf(program.snapshotPath, sizeof program.snapshotPath, "%s", snapDir().c_str());
        fs::create_directories(logDir());
        fs::create_directories(snapDir());
        for (const char* name : {"A", "B"}) {
            auto* scenario = new ScnRep(&database());
            scenario->setName(name);
            database().addScenario(scenario);
        }
        window();
        currentScenario = database().scenarios[0];
        // Called for its effect: it makes the Replay item when the window has none, so the tests
        // find it in place.
        replayItem();
    }
    void TearDown() override
    {
        std::memcpy(programPreferences().databaseName, savedName_, sizeof savedName_);
        std::memcpy(programPreferences().snapshotPath, savedSnapshots_, sizeof savedSnapshots_);
    }

    // The data folder's Log folder, the logger's default.
    std::string logDir() const { return install_.file("Data/Log"); }
    std::string snapDir() const { return install_.file("Data/Snap"); }
    Logger& logger() { return database().logger; }
    LinkBytes block() { return runtimeLink().rtc; }

    // The five files of a run of a scenario, lasting seconds.
    void addRun(int32_t stamp, const std::string& scenario, float seconds = 20.0f)
    {
        // For stamp 100 the files are db1_100.log and its four companions. The .log holds the
        // length of the scenario's name as four raw bytes and then the name, so "A" gives the
        // number 1 and one letter. The .evt holds the duration as the four bytes of a float; the
        // other three get a single letter.
        const std::string base = logDir() + "/db1_" + std::to_string(stamp);
        const int32_t length = static_cast<int32_t>(scenario.size());
        writeBytes(base + ".log", std::string(reinterpret_cast<const char*>(&length), 4) + scenario);
        writeBytes(base + ".evt", std::string(reinterpret_cast<const char*>(&seconds), 4));
        for (const char* ext : {".ent", ".rec", ".usr"})
            writeBytes(base + ext, "x");
    }
    // Looks at the .log alone, which here speaks for the whole run.
    bool runFilesExist(int32_t stamp) const { return fs::exists(logDir() + "/db1_" + std::to_string(stamp) + ".log"); }

    // The Replay item of the Logger menu.
    QAction* replayItem()
    {
        auto* item = window().findChild<QAction*>(QStringLiteral("MM_LogReplay"));
        if (!item) {
            // The window is the parent, so it owns the item and a later findChild by the same name
            // returns this one and not a second.
            item = new QAction(QStringLiteral("Replay"), &window());
            item->setObjectName(QStringLiteral("MM_LogReplay"));
            item->setCheckable(true);
        }
        return item;
    }

    // Opens the logger dialog and acts on it; the runs' labels it listed.
    Lines inLoggerDialog(const std::function<void(TLoggerProp&)>& act)
    {
        Lines listed;
        // The script has to be in place before openModal, which does not return until the dialog
        // is closed. The lines are read before act runs, so the result is the list as it was on
        // opening. The cast to a reference throws if some other dialog comes up.
        ScriptedModals script([&](QDialog& shown) {
            auto& dialog = dynamic_cast<TLoggerProp&>(shown);
            listed = rows(dialog.cl_list);
            act(dialog);
            // If act left the dialog open it is cancelled here; otherwise openModal would go on
            // waiting.
            if (dialog.isVisible())
                press(&dialog, "btn_Cancel");
        });
        EXPECT_TRUE(DialogRegistry::openModal("TLoggerProp"));
        return listed;
    }
    // Ticks a line as the space key on it does.
    static void tick(TLoggerProp& dialog, int row)
    {
        // The key works on the current line, so the line has to be made current first.
        dialog.cl_list->setCurrentRow(row);
        QTest::keyClick(dialog.cl_list, Qt::Key_Space);
    }
    static std::vector<bool> ticks(const TLoggerProp& dialog)
    {
        std::vector<bool> states;
        for (int row = 0; row < dialog.cl_list->count(); ++row)
            states.push_back(dialog.cl_list->item(row)->checkState() == Qt::Checked);
        return states;
    }

    TReplayProp& replay() { return *window().replayWindow(); }

    // Sized from the fields themselves, so the whole-array copies in SetUp and TearDown fit
    // exactly.
    char savedName_[sizeof Preferences::databaseName];
    char savedSnapshots_[sizeof Preferences::snapshotPath];
};

TEST_F(LoggerWindowsTest, TheDialogOpensOnThePageOfTheMode)
{
    for (auto [mode, page] : {std::pair{kLoggerOff, "Prop"}, {kLoggerRecording, "Prop"}, {kLoggerReplaying, "Replay"}}) {
        logger().setMode(mode);
        std::string caption, shownPage, tab;
        inLoggerDialog([&](TLoggerProp& dialog) {
            caption = latin1(dialog.windowTitle());
            shownPage = latin1(dialog.PageCtrl->currentWidget()->objectName());
            tab = latin1(dialog.PageCtrl->tabText(dialog.PageCtrl->currentIndex()));
        });
        EXPECT_EQ(caption, "Logger Property Window");
        EXPECT_EQ(shownPage, page) << mode;
    }
    // The dialog is still a child of the window after it has been closed, so its controls can be
    // looked at without opening it again.
    auto* dialog = window().findChild<TLoggerProp*>();
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    Lines tabs;
    for (int page = 0; page < dialog->PageCtrl->count(); ++page)
        tabs.push_back(latin1(dialog->PageCtrl->tabText(page)));
    EXPECT_EQ(tabs, (Lines{"Record", "Replay", "Event Recorder", "Logic Recorder"}));
    const std::pair<const char*, const char*> texts[] = {
        {"lb_host", "Directory"}, {"Label1", "Record At"}, {"cb_gfxEvents", "Runtime Graphics"},
        {"bt_clean", "Clean All"}, {"btn_OK", "Ok"}};
    for (auto [name, text] : texts)
        EXPECT_EQ(textOf(dialog, name), text) << name;
    EXPECT_EQ(latin1(dialog->bt_del->toolTip()), "Delete selected Feature");
    EXPECT_EQ(latin1(dialog->cb_userData->toolTip()), "Any User Data sent to the Logger");
    EXPECT_EQ(dialog->cb_freq->count(), Logger::kPeriodRows);
}

TEST_F(LoggerWindowsTest, TheListShowsTheCurrentScenariosRunsAndTicksChooseOne)
{
    addRun(100, "A");
    addRun(150, "B");
    addRun(200, "A", 30.0f);
    logger().scan(false);
    ASSERT_EQ(logger().runs.size(), 3u);
    const Lines listed = inLoggerDialog([](TLoggerProp& dialog) {
        EXPECT_EQ(ticks(dialog), (std::vector<bool>{false, false}));
        tick(dialog, 1);
        EXPECT_EQ(dialog.chosen(), 2) << "the second run of A is the third run";
        tick(dialog, 0);
        // Ticking one line takes the tick from the other, so at most one run is chosen.
        EXPECT_EQ(ticks(dialog), (std::vector<bool>{true, false}));
        EXPECT_EQ(dialog.chosen(), 0);
        tick(dialog, 1);
        choose(dialog.cb_freq, "2 Hz");
        press(&dialog, "cb_gfxEvents");
        press(&dialog, "cb_cmdEvents");
        press(&dialog, "cb_userData");
        press(&dialog, "btn_OK");
    });
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_NE(listed[1].find("duration: 00:00:30"), std::string::npos) << listed[1];
    EXPECT_EQ(logger().current, 2);
    EXPECT_EQ(logger().period, 15);
    EXPECT_EQ(logger().graphicsEvents, 1);
    // Pressing a box turns it over. This one was ticked when the dialog opened and ends at 0,
    // while the other two end at 1.
    EXPECT_EQ(logger().commandEvents, 0);
    EXPECT_EQ(logger().userData, 1);

    // Opened again, the chosen run is ticked; unticking it chooses none.
    inLoggerDialog([](TLoggerProp& dialog) {
        EXPECT_EQ(ticks(dialog), (std::vector<bool>{false, true}));
        tick(dialog, 1);
        EXPECT_EQ(dialog.chosen(), -1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(logger().current, 2) << "Escape stores nothing";
}

TEST_F(LoggerWindowsTest, OkInReplayWithoutARunTurnsReplayOff)
{
    addRun(100, "A");
    // scan(true) leaves a run chosen, whereas after scan(false) no line is ticked. The single tick
    // below therefore takes the choice away instead of making one.
    logger().scan(true);
    logger().setMode(kLoggerReplaying);
    replayItem()->setChecked(true);
    replay().show();
    inLoggerDialog([](TLoggerProp& dialog) {
        tick(dialog, 0);
        press(&dialog, "btn_OK");
    });
    // Replay cannot go on without a run, so OK undoes all of it: the menu item, the window and the
    // mode in the control block.
    EXPECT_EQ(logger().current, -1);
    EXPECT_FALSE(replayItem()->isChecked());
    EXPECT_FALSE(replay().isVisible());
    EXPECT_EQ(block().int32(rtc::kLoggerMode), kLoggerOff);
}

TEST_F(LoggerWindowsTest, DeleteAndCleanAskAndRemoveTheRunsFiles)
{
    addRun(100, "A");
    addRun(150, "B");
    addRun(200, "A");
    addRun(300, "A");
    // No line selected: it asks and removes nothing.
    messages.script({{1, 0}});
    inLoggerDialog([](TLoggerProp& dialog) { press(&dialog, "bt_del"); });
    EXPECT_EQ(shown("question"), Lines{"Warning|Are you sure you want to\nremove selected File?"});
    EXPECT_EQ(logger().runs.size(), 4u);

    // The answers are used in order: first no, which leaves three lines, then yes, which leaves
    // two.
    messages.script({{0, 0}, {1, 0}});
    Lines after;
    inLoggerDialog([&after](TLoggerProp& dialog) {
        clickRow(dialog.cl_list, 1);
        press(&dialog, "bt_del");
        EXPECT_EQ(rows(dialog.cl_list).size(), 3u) << "No keeps the run";
        clickRow(dialog.cl_list, 1);
        press(&dialog, "bt_del");
        after = rows(dialog.cl_list);
    });
    EXPECT_EQ(after.size(), 2u);
    EXPECT_FALSE(runFilesExist(200));
    for (int32_t kept : {100, 150, 300})
        EXPECT_TRUE(runFilesExist(kept)) << kept;

    messages.messages.clear();
    messages.script({{1, 0}});
    inLoggerDialog([&after](TLoggerProp& dialog) {
        press(&dialog, "bt_clean");
        after = rows(dialog.cl_list);
    });
    EXPECT_EQ(shown("question"), Lines{"Warning|Are you sure you want to\nremove all Files?"});
    EXPECT_TRUE(after.empty());
    // Clean takes the runs of every scenario, not just the lines listed: stamp 150 belongs to B,
    // was not on the list and is gone as well.
    EXPECT_TRUE(logger().runs.empty());
    for (int32_t gone : {100, 150, 300})
        EXPECT_FALSE(runFilesExist(gone)) << gone;
}

TEST_F(LoggerWindowsTest, TheReplayBarFollowsTheRunAndSeeks)
{
    addRun(100, "A", 100.0f);
    logger().scan(true);
    logger().setMode(kLoggerReplaying);
    replayItem()->setChecked(true);
    replay().show();
    EXPECT_EQ(latin1(replay().windowTitle()), "Replay Time Control");
    // The bar has three positions for a second, so a run of 100 seconds gives 300.
    EXPECT_EQ(replay().sl_time->maximum(), 300);
    EXPECT_EQ(replay().sl_time->value(), 0);
    EXPECT_FALSE(replay().sl_time->isEnabled());
    EXPECT_TRUE(replay().Timer.isActive());

    replay().TimerTimer();
    EXPECT_FALSE(replay().sl_time->isEnabled()) << "no run yet";
    setState(rtc::kRunning);
    block().set(rtc::kSimTime, 20.0f);
    // Time 20 gives position 60. The timer moves the bar itself, and the window has to tell that
    // from a drag by the user, or each tick would ask for a seek.
    replay().TimerTimer();
    EXPECT_TRUE(replay().sl_time->isEnabled());
    EXPECT_EQ(replay().sl_time->value(), 60);
    EXPECT_EQ(block().int32(rtc::kReplaySeekTime), 0) << "following the run is no seek";

    // A move that is not the timer's is a seek: position 90 is second 30. That lies ahead of
    // second 20, so rewind stays 0. The run is asked to pause, and the timer stops so that it does
    // not pull the bar back.
    replay().sl_time->setValue(90);
    EXPECT_EQ(block().int32(rtc::kReplaySeekTime), 30);
    EXPECT_EQ(logger().rewind, 0);
    EXPECT_EQ(runState(), rtc::kPauseRequest);
    EXPECT_EQ(block().int32(rtc::kReplaySeekState), 1);
    EXPECT_FALSE(replay().Timer.isActive());

    struct Drag {
        int position;
        int32_t seek;
        int32_t rewind;
    };
    // Back before the last seek sets rewind; more than a second beyond it clears it.
    for (Drag drag : {Drag{45, 15, 1}, Drag{48, 16, 1}, Drag{99, 33, 0}}) {
        // Position 45 is second 15, before the last seek to 30, so rewind becomes 1. Position 48
        // is second 16, just one second beyond 15 and not more, so it stays 1. Position 99 is
        // second 33, well past 16, and clears it.
        replay().sl_time->setValue(drag.position);
        EXPECT_EQ(block().int32(rtc::kReplaySeekTime), drag.seek) << drag.position;
        EXPECT_EQ(logger().rewind, drag.rewind) << drag.position;
    }

    // The test answers the pause request in place of the simulation. The Start button then resumes
    // the run, moves the seek on from state 1 to 2 and lets the timer follow again.
    setState(rtc::kPaused);
    window().sl_startClick(nullptr);
    EXPECT_EQ(block().int32(rtc::kReplaySeekState), 2);
    EXPECT_TRUE(replay().Timer.isActive());
    EXPECT_EQ(runState(), rtc::kResumeRequest);

    replay().close();
    EXPECT_FALSE(replayItem()->isChecked());
    EXPECT_FALSE(replay().Timer.isActive());
    EXPECT_EQ(block().int32(rtc::kLoggerMode), kLoggerOff);
}

TEST_F(LoggerWindowsTest, ARunStartRefreshesTheReplayWindowAndAnOpenHidesIt)
{
    addRun(100, "A", 100.0f);
    logger().scan(true);
    logger().setMode(kLoggerReplaying);
    replay().show();
    // Remains of a seek from an earlier run; a new start has to clear both, or the run would begin
    // with a jump.
    block().setInt32(rtc::kReplaySeekState, 1);
    block().setInt32(rtc::kReplaySeekTime, 40);
    database().runStart();
    EXPECT_EQ(block().int32(rtc::kReplaySeekState), 0);
    EXPECT_EQ(block().int32(rtc::kReplaySeekTime), 0);
    linkWaits().clear();
    const LinkSleep previous = linkSleep;
    // The wait of runStop is written down instead of spent. The former function is put back right
    // after the call, so later code sleeps as before.
    linkSleep = [](int ms) { linkWaits().push_back(ms); };
    database().runStop();
    linkSleep = previous;
    EXPECT_EQ(linkWaits(), std::vector<int>{1000});

    // The pointer leads to a scenario of the database that is open now, so it is cleared before
    // another one is opened.
    currentScenario = nullptr;
    makeDatabase(dbFolder(), "Other", {"Alpha"});
    ASSERT_EQ(window().openDatabase(dbFile("Other").c_str(), 0), 1);
    EXPECT_FALSE(replay().isVisible());
    EXPECT_EQ(block().int32(rtc::kLoggerMode), kLoggerOff);
}

TEST_F(LoggerWindowsTest, TheSnapshotSelectorPicksOnlyWhilePausedAndDeletesFiles)
{
    // "outside" lies in the folder but is not entered in the window's list below, which shows that
    // the dialog lists the entries and not the files.
    for (const char* name : {"s1", "s2", "s3", "outside"})
        writeBytes(snapDir() + "/" + name, "state");
    // The file that "../outside" would lead to from the snapshot folder; it has to outlive the
    // deletions at the end.
    writeBytes(install_.file("Data/outside"), "keep");
    window().snapshots = {{"s1", 10}, {"s2", 20}, {"s3", 30}};
    // The same dialog object serves each opening, so its answer can be read here after it has
    // closed.
    auto* selector = dynamic_cast<TSnapSlctDlg*>(DialogRegistry::startupFormOf("TSnapSlctDlg"));
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(latin1(selector->windowTitle()), "Snaphot Window");

    auto open = [](const std::function<void(TSnapSlctDlg&)>& act) {
        // Holding act by reference is enough, since openModal returns before the caller's function
        // object goes away.
        ScriptedModals script([&act](QDialog& shown) {
            auto& dialog = dynamic_cast<TSnapSlctDlg&>(shown);
            act(dialog);
            if (dialog.isVisible())
                press(&dialog, "bt_cancel");
        });
        EXPECT_TRUE(DialogRegistry::openModal("TSnapSlctDlg"));
    };

    open([this](TSnapSlctDlg& dialog) {
        EXPECT_EQ(rows(dialog.lb_snap), (Lines{"s1", "s2", "s3"}));
        EXPECT_FALSE(dialog.bt_ok->isEnabled());
        setState(rtc::kRunning);
        clickRow(dialog.lb_snap, 0);
        EXPECT_FALSE(dialog.bt_ok->isEnabled()) << "running";
        // A second click takes the line out of the selection again, leaving s2 as the only one
        // selected after the next click.
        clickRow(dialog.lb_snap, 0);
        setState(rtc::kPaused);
        clickRow(dialog.lb_snap, 1);
        EXPECT_TRUE(dialog.bt_ok->isEnabled());
        press(&dialog, "bt_ok");
    });
    EXPECT_EQ(selector->ok(), 1);
    EXPECT_EQ(selector->chosenName(), "s2");

    open([](TSnapSlctDlg& dialog) {
        // Opening again clears the answer of the last time, so a Cancel cannot hand back the old
        // "s2".
        EXPECT_EQ(dialog.ok(), 0);
        EXPECT_EQ(dialog.chosenName(), "");
        clickRow(dialog.lb_snap, 0);
        press(&dialog, "bt_cancel");
    });
    EXPECT_EQ(selector->chosenName(), "") << "Cancel chooses nothing";

    Lines left;
    open([&left](TSnapSlctDlg& dialog) {
        // Clicks add to the selection here, so both lines are selected and one press deletes both
        // files.
        clickRow(dialog.lb_snap, 0);
        clickRow(dialog.lb_snap, 2);
        press(&dialog, "bt_delSnap");
        left = rows(dialog.lb_snap);
        EXPECT_FALSE(dialog.bt_ok->isEnabled());
        EXPECT_EQ(dialog.chosenName(), "");
    });
    EXPECT_EQ(left, Lines{"s2"});
    EXPECT_TRUE(messages.messages.empty()) << "no question";
    EXPECT_FALSE(fs::exists(snapDir() + "/s1"));
    EXPECT_FALSE(fs::exists(snapDir() + "/s3"));
    EXPECT_TRUE(fs::exists(snapDir() + "/s2"));
    // The assertion guards the access to the first entry below.
    ASSERT_EQ(window().snapshots.size(), 1u);
    EXPECT_EQ(window().snapshots[0].name, "s2");

    // Names that name no file of the folder, or a file already gone, still leave the list.
    window().snapshots = {{"gone", 1}, {"../outside", 2}, {"..", 3}, {"", 4}, {"s2", 5}};
    // Of the five names only "s2" is a file of the folder. "gone" does not exist, "../outside"
    // would lead out of it, and ".." and the empty name are no files at all. All five lines leave
    // the list, but s2 is the one file removed.
    open([&left](TSnapSlctDlg& dialog) {
        press(&dialog, "cb_AllSnap");
        EXPECT_EQ(dialog.lb_snap->selectedItems().size(), 5);
        // With several lines selected there is no single snapshot to load, so no name is chosen.
        EXPECT_EQ(dialog.chosenName(), "");
        press(&dialog, "bt_delSnap");
        left = rows(dialog.lb_snap);
    });
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(window().snapshots.empty());
    EXPECT_TRUE(fs::exists(install_.file("Data/outside")));
    EXPECT_TRUE(fs::exists(snapDir() + "/outside"));
    EXPECT_FALSE(fs::exists(snapDir() + "/s2"));
}

} // namespace

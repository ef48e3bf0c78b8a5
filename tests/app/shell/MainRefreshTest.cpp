/*
 * Builds the main window over a temporary copy of the staged data and checks what it makes of the
 * global workspace state. Most tests set globals such as currentEntity, repositoryMode or
 * diagramMode, then either call refreshAll and read buttons, labels and trees, or render DrawArea
 * to an image and probe pixels. Because that state outlives a single test, the fixture resets much
 * of it on teardown, and tests that leave pointers to their own locals or touch other globals
 * clean up themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/RuntimeMsg.h"
#include "launch/SharedMem.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/DiagramPaint.h"
#include "workspace/WorkspaceState.h"
#include "GuiTest.h"
#include "TestFiles.h"

namespace {

// Owns the window and its surroundings for one test. The constructor needs the data directory in
// place before it creates the window, and the destructor takes things down in the opposite sense:
// selection, window, runtime link, then the stores.
class MainRefreshTest : public ::testing::Test {
protected:
    MainRefreshTest()
    {
        // Members are initialised before this body runs, so the temporary directory exists and
        // BRINDLEX_DIR already names it when the data is copied in and the window is built.
        std::filesystem::copy(stagedPath("/Data"), install_.file("Data"), std::filesystem::copy_options::recursive);
        freeGlobalStrings();
        main = std::make_unique<TMainApp>(options, preferences);
        // With these timers stopped, a pending tick cannot change the state between a test's setup
        // and its checks while events are processed.
        for (QTimer* timer : {&main->mapBeat, &main->autoSave, &main->startupTimer})
            timer->stop();
        main->resize(1200, 800);
        main->shell.beatBusy = 0;
    }
    ~MainRefreshTest() override
    {
        // The test body's locals are already destroyed here, so the selection is reset before the
        // window that reads it goes away.
        workspace = InteractionState();
        main.reset();
        closeRuntimeLink();
        endRuntimeLink();
        cutPaste.clear();
        database().clear();
        diagramBackground = kDiagramBackground;
        // POSIX shared memory names outlive the process until unlinked, so a leftover block could
        // carry state into the next test. The result is ignored because a block that was not
        // created simply makes the call fail.
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
        freeGlobalStrings();
    }

    bool toolEnabled(const char* name)
    {
        // The search starts at the toolbar, whereas treeButtonEnabled searches the whole window.
        // EXPECT is used because ASSERT cannot return from a function with a result; a missing
        // button is reported and then counts as disabled.
        auto* button = main->MainToolBar->findChild<QToolButton*>(fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button && button->isEnabled();
    }
    bool treeButtonEnabled(const char* name)
    {
        auto* button = main->findChild<QToolButton*>(fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button && button->isEnabled();
    }
    // Joins both labels so one comparison covers them; two empty labels give "|".
    std::string labels() const { return latin1(main->lb_Obj->text()) + "|" + latin1(main->lb_ObjSelected->text()); }

    QImage diagram()
    {
        // Shown, the panes take their sizes (the output pane is the window's from the start);
        // the first rendering lays them out, the second shows the pane at its size.
        main->show();
        QApplication::processEvents();
        // The loop ends through the return in its second pass. The image is created anew each time
        // because the first rendering may change the pane's size.
        for (int pass = 0;; ++pass) {
            QImage image(main->DrawArea->size(), QImage::Format_RGB32);
            main->DrawArea->render(&image);
            if (pass == 1)
                return image;
        }
    }
    // A colour of the files (0x00BBGGRR) as the pixel shows it.
    static QRgb pixelOf(int colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

    EnglishTexts texts;
    TempDir install_;
    // Takes its value from install_, so it must stay declared after it: members are initialised in
    // declaration order.
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    Preferences preferences;
    StartupOptions options;
    // Held by pointer so that it can be created after the data is copied and destroyed midway
    // through the teardown.
    std::unique_ptr<TMainApp> main;
};

TEST_F(MainRefreshTest, WhatIsCurrentNamesTheLabelsAndEnablesCopyAndCut)
{
    ScnRep scenario(&database());
    EntRep entity(&scenario, 14);
    EntRep entry(&scenario, 63);
    EntRep player(&scenario, 60);
    TaskRep task(0, 0, "Move");
    LogkRep patrol("Patrol");
    // Kept in a named string because the table below stores its c_str(), which must stay valid
    // through the loop.
    const std::string taskLabels = std::string(getTypeName(5)) + "|Move";
    const struct {
        const char* what;
        std::function<void()> set;
        const char* labels;
        bool copyable;
    } cases[] = {
        {"nothing", [] {}, "|", false},
        {"entity", [&] { currentEntity = &entity; }, "|", true},
        {"catalog entry", [&] { currentEntity = &entry; }, "|", true},
        {"player", [&] { currentEntity = &player; }, "|", false},
        {"entity attachment and logic",
         [&] {
             // With attachment type 14 the labels come from currentLogic, not from the task:
             // "Logic|Patrol" instead of the type name and "Move". Type 17 below behaves alike.
             currentAttachment = &task;
             task.type = 14;
             currentLogic = &patrol;
         },
         "Logic|Patrol", true},
        {"scenario attachment and logic",
         [&] {
             currentAttachment = &task;
             task.type = 17;
             currentLogic = &patrol;
         },
         "Logic|Patrol", true},
        {"task attachment", [&] { currentAttachment = &task; }, taskLabels.c_str(), true},
    };
    for (const auto& c : cases) {
        // Each case starts with nothing selected and the task back at type 5. Without this the
        // last case would inherit type 17 and the logic from the one before it.
        workspace = InteractionState();
        task.type = 5;
        c.set();
        main->refreshAll();
        EXPECT_EQ(labels(), c.labels) << c.what;
        EXPECT_EQ(toolEnabled("sl_copy"), c.copyable) << c.what;
        EXPECT_EQ(toolEnabled("sl_cut"), c.copyable) << c.what;
        EXPECT_EQ(treeButtonEnabled("btn_torep"), c.copyable) << c.what;
        EXPECT_FALSE(treeButtonEnabled("btn_fromrep")) << c.what;
    }
    // Drops the pointers while the objects they refer to are still alive.
    workspace = InteractionState();
}

// Uses the same kind of entity that enables btn_torep in the previous test, so the mode alone
// accounts for the difference; copying stays possible.
TEST_F(MainRefreshTest, RepositoryModeEnablesTheRepositoryButtonsButNotToRepository)
{
    ScnRep scenario(&database());
    EntRep entity(&scenario, 14);
    currentEntity = &entity;
    repositoryMode = 1;
    main->refreshAll();
    for (const char* button : {"btn_fromrep", "btn_delrep", "btn_proprep"})
        EXPECT_TRUE(treeButtonEnabled(button)) << button;
    EXPECT_FALSE(treeButtonEnabled("btn_torep"));
    EXPECT_TRUE(toolEnabled("sl_copy"));
}

TEST_F(MainRefreshTest, TheRepositoryTreeIsRefreshedInRepositoryModeAndTheDesignTreeOtherwise)
{
    LogkRep shelved("Shelved");
    auto* entry = new RepEntry;
    std::snprintf(entry->name, sizeof entry->name, "Shelved");
    entry->object = &shelved;
    repository().getCateg(1)->entries.addElem(entry, MULTIPLE);
    database().logics.newLogic("Patrol");
    // Mode 1 goes first, while the design tree is still without Patrol. The expected child counts
    // are 1 and 0 in the first pass, then 1 and 1, since the repository tree keeps its entry.
    for (int mode : {1, 0}) {
        repositoryMode = mode;
        main->refreshAll();
        EXPECT_EQ(main->repTree->findRepRoot(1004)->childCount(), 1) << mode;
        EXPECT_EQ(main->designTree->env.findEnvRoot(1005)->childCount(), 1 - mode) << mode;
    }
    // The entry points at a local object and the fixture does not clear the repository, so it is
    // emptied here.
    repository().clear();
}

TEST_F(MainRefreshTest, PasteFollowsTheClipboardGenerateAndCompileTheScenarios)
{
    main->refreshAll();
    EXPECT_FALSE(toolEnabled("sl_paste"));
    EXPECT_FALSE(toolEnabled("sl_generate"));
    EXPECT_FALSE(toolEnabled("sl_compile"));

    // An item without an object is enough, as paste depends on the clipboard holding something.
    cutPaste.items.addElem(new CutPasteItem(nullptr), MULTIPLE);
    auto* scenario = new ScnRep(&database());
    scenario->setName("Alpha");
    database().addScenario(scenario);
    main->refreshAll();
    EXPECT_TRUE(toolEnabled("sl_paste"));
    EXPECT_TRUE(toolEnabled("sl_generate"));
    EXPECT_TRUE(toolEnabled("sl_compile"));
}

TEST_F(MainRefreshTest, TheFitFlagGivesTheTerrainTheMapSizeOnce)
{
    auto* scenario = new ScnRep(&database());
    database().addScenario(scenario);
    // Stops the test before the null terrain would be dereferenced below.
    ASSERT_NE(scenario->terrain, nullptr);
    currentScenario = scenario;
    // The refresh copies the MapArea size into the current scenario's terrain and takes the
    // request back by setting the flag to 0.
    main->terrainFitPending = 1;
    main->refreshAll();
    EXPECT_EQ(scenario->terrain->width, main->MapArea->width());
    EXPECT_EQ(scenario->terrain->height, main->MapArea->height());
    EXPECT_EQ(main->terrainFitPending, 0);
}

TEST_F(MainRefreshTest, TheBackgroundFollowsTheRepositoryMode)
{
    for (int mode : {0, 1}) {
        repositoryMode = mode;
        const int expected = mode ? kRepositoryBackground : kDiagramBackground;
        const QImage image = diagram();
        // Samples near the bottom right corner, away from titles. No refreshAll is needed:
        // painting itself picks the colour and stores it in diagramBackground.
        EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), pixelOf(expected)) << mode;
        EXPECT_EQ(diagramBackground, expected) << mode;
    }
}

TEST_F(MainRefreshTest, AModeWithoutPageShowsTheCentredCross)
{
    diagramMode = 1028;
    const QImage image = diagram();
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    EXPECT_EQ(image.pixel(5, 5), pixelOf(kNoPageBackground));
    EXPECT_EQ(image.pixel(cx + 10, cy + 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(cx - 10, cy + 10), qRgb(0, 0, 0));
    // Points on both diagonals are black while this one, level with the centre, is background, so
    // the cross is an X and not a plus.
    EXPECT_EQ(image.pixel(cx + 10, cy), pixelOf(kNoPageBackground));
}

TEST_F(MainRefreshTest, TheScenarioLogTabIsNeverPainted)
{
    main->DiagramControl->setTabText(main->DiagramControl->currentIndex(), fromLatin1(kScenarioLogTab));
    // Painting in this mode would switch diagramBackground to the repository colour, so an
    // unchanged value shows that painting was skipped.
    repositoryMode = 1;
    diagram();
    EXPECT_EQ(diagramBackground, kDiagramBackground);
}

bool isBlue(QRgb pixel)
{
    // The limits leave room for smoothed glyph edges; white fails on its red and green parts.
    return qBlue(pixel) > 200 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

// Whether the rows from y0 to y1 hold a blue pixel at or right of x0.
bool blueIn(const QImage& image, int x0, int y0, int y1)
{
    // The end row y1 is excluded, so 10 to 25 covers rows 10 to 24.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < image.width(); ++x)
            if (isBlue(image.pixel(x, y)))
                return true;
    return false;
}

TEST_F(MainRefreshTest, TitlesAreBlueOnWhite)
{
    LogkRep patrol("Patrol");
    currentLogic = &patrol;
    QImage image = diagram();
    EXPECT_FALSE(blueIn(image, 0, 0, 10));
    EXPECT_TRUE(blueIn(image, 10, 10, 25));
    EXPECT_FALSE(blueIn(image, 0, 0, 10));
    // A white pixel beside the glyphs shows that the title has its own white ground. The entity
    // has a second title line, probed the same way in rows 27 to 41.
    EXPECT_EQ(image.pixel(10, 11), qRgb(255, 255, 255));
    currentLogic = nullptr;

    ScnRep scenario(&database());
    EntRep entity(&scenario, 14);
    entity.setName("Tank");
    currentEntity = &entity;
    image = diagram();
    EXPECT_TRUE(blueIn(image, 10, 10, 25));
    EXPECT_TRUE(blueIn(image, 10, 27, 42));
    EXPECT_EQ(image.pixel(10, 28), qRgb(255, 255, 255));
    currentEntity = nullptr;
}

TEST_F(MainRefreshTest, TheBandGetsABlackFocusRectangle)
{
    workspace.currentTool = 25;
    workspace.mousePane = InteractionState::kDiagramPane;
    workspace.bandRect = {100, 100, 200, 160};
    const QImage image = diagram();
    int black = 0;
    for (int x = 100; x < 200; ++x)
        black += image.pixel(x, 100) == qRgb(0, 0, 0);
    // More than 20 of the 100 pixels on the top edge must be black, so a dotted line passes as
    // well as a solid one.
    EXPECT_GT(black, 20);
    EXPECT_EQ(image.pixel(150, 130), pixelOf(kDiagramBackground));
}

TEST_F(MainRefreshTest, WhileRunningWithoutTheMapTheStatusLineShowsAtTwoThirds)
{
    auto isPurple = [](QRgb pixel) { return qRed(pixel) > 90 && qBlue(pixel) > 90 && qGreen(pixel) < 60; };
    // Scans column by column, so the result is the leftmost purple x within rows 8 to 25, or -1 if
    // there is none.
    auto purpleFrom = [&](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 8; y < 26; ++y)
                if (isPurple(image.pixel(x, y)))
                    return x;
        return -1;
    };
    main->MapPanel->hide();
    EXPECT_EQ(purpleFrom(diagram()), -1);

    runtimeLink().rtc.setInt32(rtc::kState, kRunRunning);
    const QImage image = diagram();
    // The text must start within ten pixels of two thirds of the width: for a width of 900, from
    // 600 to 609.
    EXPECT_GE(purpleFrom(image), image.width() * 2 / 3);
    EXPECT_LT(purpleFrom(image), image.width() * 2 / 3 + 10);

    // The state is still running here, so the visible map alone removes the line.
    main->MapPanel->show();
    EXPECT_EQ(purpleFrom(diagram()), -1);
    runtimeLink().rtc.setInt32(rtc::kState, 0);
}

TEST_F(MainRefreshTest, TheTreeButtonsCarryTheirHints)
{
    const std::pair<const char*, const char*> hints[] = {
        {"btn_new", "Create a new Category Instance"}, {"btn_del", "Delete Selected Category Instance"},
        {"btn_torep", "Move to Repository"},           {"btn_delrep", "Delete selected repository object"},
    };
    for (const auto& [name, hint] : hints) {
        auto* button = main->findChild<QToolButton*>(fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(latin1(button->toolTip()), hint);
    }
}

TEST_F(MainRefreshTest, MonitorMessagesAreNumberedAndBounded)
{
    // The counter is global and gives the number in brackets; it is zeroed here so the first line
    // is [1], and again at the end for later tests.
    simMsgCount = 0;
    RuntimeMsg record;
    record.setText("entered");
    char name[RuntimeMsg::kNameSize];
    // Fills the whole array without a terminating zero, as is done with the text below, so the log
    // must stop at the field sizes instead of looking for the end of a string.
    std::memset(name, 'n', sizeof name);
    main->logMonitorMessage("Tank", &record);
    std::memset(record.text, 't', sizeof record.text);
    main->logMonitorMessage(name, &record);
    const std::string log = latin1(main->TextLog->toPlainText());
    EXPECT_EQ(log, "[1] Tank: entered\n[2] " + std::string(RuntimeMsg::kNameSize, 'n') + ": " +
                       std::string(RuntimeMsg::kTextSize, 't'));
    simMsgCount = 0;
}

} // namespace

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/StartupOptions.h"
#include "app/THintDlg.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TFloatSlct.h"
#include "core/forms/ModalRunner.h"
#include "core/NamedText.h"
#include "core/ViewMemory.h"
#include "database/CurrentObjects.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "map/GlRecorder.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"
#include "GuiTest.h"
#include "tests/database/DatabaseFixture.h"

namespace {

// An object with a description and a condition text of its own.
class Described final : public Base {
public:
    // Keeps both pointers without copying the texts, so they must outlive the object; the tests
    // pass string literals. A null condition is allowed here and comes back as null from
    // conditionText().
    Described(const char* text, const char* condition) : Base(14, "Patrol"), text_(text), condition_(condition) {}
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    const char* conditionText() override { return condition_; }
    const char* description() override { return text_; }

private:
    const char* text_;
    const char* condition_;
};

// What a map-drawing plug-in call was told, in order.
std::vector<std::string> pluginCalls;
// Answers that recordEditor gives in turn to code 37. SetUp resets only the counter, so a test
// that depends on the answers sets both entries itself.
int editorAnswers[2] = {0, 0};
int editorCall = 0;

// Writes each pointer check as 0 or 1, so "GfxDraw 0 1 32" reads: no drawing object, the current
// scenario as data, code 32. The comparison with currentScenario is made at the moment of the
// call, not when the test reads the list.
int recordGfx(Draw* draw, void* data, int code)
{
    pluginCalls.push_back("GfxDraw " + std::to_string(draw != nullptr) + " " +
                          std::to_string(data == currentScenario) + " " + std::to_string(code));
    return 0;
}

int recordExtra(Draw* draw, void* data, int code)
{
    pluginCalls.push_back("ExtraDraw " + std::to_string(draw != nullptr) + " " +
                          std::to_string(data == currentScenario) + " " + std::to_string(code));
    return 0;
}

// Logs the code alone and answers 0, except for code 37, which takes the next entry of
// editorAnswers. With {-1, 0} the first call gets -1, the second 0, and a third would wrap round
// to -1.
int recordEditor(Draw*, void*, int code)
{
    pluginCalls.push_back("Editor3D " + std::to_string(code));
    return code == 37 ? editorAnswers[editorCall++ % 2] : 0;
}

// The main window on an installation folder of the test, shown, with its timers stopped: the
// test fires them.
class MainPanesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The link's three functions do nothing or return 0, so the window gets no outside beat
        // while a test runs.
        BeatLink quiet{[] { return 0; }, [] { return 0; }, [](int) {}};
        app = std::make_unique<TMainApp>(options, preferences, quiet);
        app->shell.computeWelcomeAddresses();
        for (QTimer* timer : {&app->mapBeat, &app->autoSave, &app->startupTimer})
            timer->stop();
        app->resize(1400, 900);
        app->show();
        // Lets the show and the resize reach the layout, so that tests start from settled pane
        // sizes.
        QApplication::processEvents();
        // The recorder's list and counter are file-wide; without this a test would also see the
        // calls of an earlier one.
        pluginCalls.clear();
        editorCall = 0;
    }
    // The order matters. The window goes first, while the database, the plug-in table and the
    // runtime link still exist. The stopped state is written before closeRuntimeLink(), because
    // run() writes into the link's block, and the base fixture is torn down last.
    void TearDown() override
    {
        app.reset();
        run(rtc::kStopped);
        // Tests point these globals at local objects that are gone by now, so they are emptied
        // before another test can read them.
        currentScenario = nullptr;
        currentEntity = nullptr;
        currentAttachment = nullptr;
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentModel = nullptr;
        // Unbinds the recorders, so that later database work no longer calls into this file's
        // functions.
        db.plugins.calls[Plugin::kGfxDraw].bindFunction(nullptr);
        db.plugins.calls[Plugin::kExtraDraw].bindFunction(nullptr);
        db.plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        closeRuntimeLink();
        DatabaseTest::TearDown();
    }

    // Writes the run state into the shared runtime block, where the window finds it. Without a
    // block the call does nothing.
    static void run(int state)
    {
        if (rtcBlock)
            LinkBytes{rtcBlock, rtc::kSize}.setInt32(rtc::kState, state);
    }
    // Adds the scenario to the database and makes it current, but does not tell the window. A test
    // that needs the scenario in the tree has to call refreshAll() afterwards.
    ScnRep* openScenario()
    {
        ScnRep* scenario = addScenario("Harbour");
        currentScenario = scenario;
        return scenario;
    }
    const char* caption(MainShell::Caption name) const { return app->shell.caption(name); }
    // Fills the map tabs with Terrain first, which is then the tab in focus, and Welcome last. The
    // array must hold ten entries, so the two unused places are empty texts.
    void mapTabs()
    {
        const char* const names[10] = {caption(MainShell::kTerrain), caption(MainShell::kFeatures),
                                       caption(MainShell::kMeshes),  caption(MainShell::kWinds),
                                       caption(MainShell::kRoads),   caption(MainShell::kRNav),
                                       caption(MainShell::kHmi),     caption(MainShell::kWelcome),
                                       "",                           ""};
        app->setMapTitle(0, names);
    }
    // Three captions are given and the last two places are empty; empty places make no tab, so the
    // diagram control ends up with three.
    void behaviourTabs(int index = 0)
    {
        app->setDiagramTitle(index, caption(MainShell::kLogics), caption(MainShell::kKnowledge),
                             caption(MainShell::kModels), "", "");
    }
    // A real click on the tab of that text.
    static void clickTab(QTabBar* tabs, const QString& text)
    {
        // The first tab with the text is clicked at the centre of its rectangle, in the bar's own
        // coordinates, so the tab must lie within the bar's visible width. A text that is not
        // found adds a failure but does not stop the test.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << latin1(text);
    }
    void clickTab(QTabBar* tabs, const char* text) { clickTab(tabs, fromLatin1(text)); }
    QToolButton* button(const char* name) const { return control<QToolButton>(app.get(), name); }
    bool called(const std::string& call) const
    {
        for (const TMainApp::Call& made : app->notBuiltCalls)
            if (made.handler == call)
                return true;
        return false;
    }
    std::vector<std::string> visibleBars() const
    {
        std::vector<std::string> names;
        // isHidden() looks at the bar's own state, so the result does not depend on whether its
        // parents are on screen. Bars without the TB_ prefix are left out.
        for (QToolBar* bar : app->findChildren<QToolBar*>())
            if (bar->objectName().startsWith(QStringLiteral("TB_")) && !bar->isHidden())
                names.push_back(latin1(bar->objectName()));
        return names;
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // environment variable is pointed at it and is removed only after the variable is dealt with.
    TempDir install_;
    EnvironmentValue installDir_{"BRINDLEX_DIR", install_.path().c_str()};
    // Declared ahead of the window that is built on them, so that the options and preferences
    // outlive it.
    StartupOptions options;
    Preferences preferences;
    std::unique_ptr<TMainApp> app;
};

TEST_F(MainPanesTest, CaptionNamesDatabaseTemplateAndRunMode)
{
    const struct {
        const char* database;
        const char* templateName;
        int slave;
        int readOnly;
        const char* caption;
    } rows[] = {
        {"", "", 0, 0, "Brindlex 6.2.17 - Quarrymoor"},
        {"", "Basic", 0, 0, "Brindlex 6.2.17 - Quarrymoor - Template: Basic"},
        {"Demo", "Basic", 1, 1, "Brindlex 6.2.17 - Quarrymoor - Database: Demo - Template: Basic - SLAVE - READ-ONLY"},
    };
    for (const auto& row : rows) {
        // The window sees changes made to the fixture's preferences and options after its
        // construction, so each row only needs another setCaption() call. The title is built anew
        // every time: a part with an empty name or a zero flag is left out together with its dash,
        // as the first two rows show.
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", row.database);
        std::snprintf(db.templateName, sizeof db.templateName, "%s", row.templateName);
        db.options.slave = row.slave;
        options.readOnly = uint8_t(row.readOnly);
        app->setCaption();
        EXPECT_EQ(latin1(app->windowTitle()), row.caption);
    }
    // Ends the slave mode that the last row switched on, before the teardown runs.
    db.options.slave = 0;
}

TEST_F(MainPanesTest, ObjectLabelsAndStatusBarReset)
{
    app->setObjectLabels("Logic", "Patrol");
    EXPECT_EQ(latin1(app->lb_Obj->text()), "Logic");
    EXPECT_EQ(latin1(app->lb_ObjSelected->text()), "Patrol");

    app->ProgressBar->setValue(40);
    app->ProgressBar->show();
    // Started by hand so that the check below proves that sbBeatTimer() stops its own timer; a
    // timer that never ran would pass as well.
    app->sbBeat.start();
    app->sbBeatTimer();
    EXPECT_EQ(app->ProgressBar->value(), 0);
    EXPECT_TRUE(app->ProgressBar->isHidden());
    EXPECT_FALSE(app->sbBeat.isActive());
    EXPECT_EQ(latin1(app->statusBar()->currentMessage()), namedText("lb_ready"));
}

TEST_F(MainPanesTest, DescriptionBoxIsSizedPlacedAndShownWhenTheHintFires)
{
    // Three line breaks give the box a height of 54; the next test shows that a text without a
    // break gives 0.
    Described object("ab\ncde\nf\n", nullptr);
    app->showObjectDescription(&object, 5, 30);
    QPlainTextEdit* box = app->descriptionBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), app->DAPanel);
    // The kept hint text has its line ends turned into CR LF, while the box gives back plain line
    // feeds.
    EXPECT_EQ(app->hintText, "ab\r\ncde\r\nf\r\n");
    EXPECT_EQ(latin1(box->toPlainText()), "ab\ncde\nf\n");
    EXPECT_EQ(box->size(), QSize(24, 54));
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The box is set 12 to the left of the given x but never left of the panel. For x = 5 that is
    // -7, so the panel's own x wins; for x = 400 further down it is 388 plus the panel's x.
    EXPECT_EQ(box->x(), std::max(5 - 12 + app->DAPanel->x(), app->DAPanel->x()));
    EXPECT_EQ(box->y(), 50);
    // Showing takes two steps: the call only fills and places the box and starts the timer, and
    // the timer's handler then reveals it and stops the timer.
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(app->autoHint.isActive());
    app->autoHintTimer();
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(app->autoHint.isActive());

    app->showObjectDescription(&object, 400, 30);
    EXPECT_EQ(box->x(), 400 - 12 + app->DAPanel->x());
}

TEST_F(MainPanesTest, DescriptionBoxFallsBackOnTheConditionAndForgetsOnHide)
{
    Described oneLine("a single line", nullptr);
    app->showObjectDescription(&oneLine, 100, 10);
    EXPECT_EQ(app->descriptionBox->height(), 0);

    // The placeholder counts as no description even with leading blanks, so the condition text is
    // shown in its place, this time without wrapping.
    Described condition("  No Description", "x > 1");
    app->showObjectDescription(&condition, 100, 10);
    EXPECT_EQ(latin1(app->descriptionBox->toPlainText()), "x > 1");
    EXPECT_EQ(app->descriptionBox->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(app->autoHint.isActive());

    app->hideObjectDescription();
    // Fired by hand after the hide, as a late timer would be. The box must stay hidden, since the
    // object to describe has been forgotten.
    app->autoHintTimer();
    EXPECT_TRUE(app->descriptionBox->isHidden());
    EXPECT_EQ(app->hintObject, nullptr);

    Described nothing("No Description", "  ");
    // Running beforehand, so the check proves that an object with neither text stops a pending
    // hint, not merely that it starts none. The condition of two blanks counts as empty too.
    app->autoHint.start();
    app->showObjectDescription(&nothing, 100, 10);
    EXPECT_FALSE(app->autoHint.isActive());
    app->showObjectDescription(nullptr, 100, 10);
    EXPECT_FALSE(app->autoHint.isActive());
}

TEST_F(MainPanesTest, ToolButtonsFollowTheirRecordsNotTheClick)
{
    QToolButton* zoom = button("sl_szoom");
    // pressToolButton() returns the state the button has after the press, so two presses on the
    // same button give 1 and then 0.
    EXPECT_EQ(app->pressToolButton(app->TB_Scn, "sl_szoom"), 1);
    EXPECT_TRUE(zoom->isChecked());
    EXPECT_EQ(app->pressToolButton(app->TB_Scn, "sl_szoom"), 0);
    EXPECT_FALSE(zoom->isChecked());

    // A click goes to the button's handler (here the value selector), not to the check state.
    QToolButton* symbols = button("sl_sSymb");
    bool selector = false;
    {
        // The click opens the selector as a modal dialog and returns only when that is closed, so
        // the script that rejects it must be in place before the click.
        ScriptedModals script([&](QDialog& shown) {
            selector = dynamic_cast<TFloatSlct*>(&shown) != nullptr;
            shown.reject();
        });
        QTest::mouseClick(symbols, Qt::LeftButton);
    }
    EXPECT_FALSE(symbols->isChecked());
    EXPECT_TRUE(selector);

    app->pressToolButton(app->TB_Scn, "sl_smove");
    // Pressing this one gives 0 even on the first press and releases the rest of the bar,
    // including the button pressed just before, so none of the bar's buttons may stay checked.
    EXPECT_EQ(app->pressToolButton(app->TB_Scn, "sl_task"), 0);
    for (QToolButton* each : app->TB_Scn->findChildren<StickyToolButton*>())
        EXPECT_FALSE(each->isChecked()) << latin1(each->objectName());
}

TEST_F(MainPanesTest, ReleasingKeepsModeButtonsAndResetsTheMapCursor)
{
    app->pressToolButton(app->TB_Scn, "sl_strack");
    app->ClickToolButton(button("sl_sline"));
    // The second argument names a button to spare. Null spares none, yet sl_strack keeps both its
    // check and its record because it is a mode button, while sl_sline is released.
    app->releaseToolButtons(app->TB_Scn, nullptr);
    EXPECT_TRUE(button("sl_strack")->isChecked());
    EXPECT_EQ(app->GetToolButton(button("sl_strack")), 1);
    EXPECT_FALSE(button("sl_sline")->isChecked());

    app->ClickToolButton(button("sl_sline"));
    EXPECT_EQ(app->GetToolButton(button("sl_sline")), 1);
    // With sl_sline spared, the cross cursor has to go back to the arrow; in the case below, with
    // sl_szoom spared, the pointing hand stays.
    app->MapArea->setCursor(Qt::CrossCursor);
    app->releaseToolButtons(app->TB_Scn, button("sl_sline"));
    EXPECT_TRUE(button("sl_sline")->isChecked());
    EXPECT_EQ(app->MapArea->cursor().shape(), Qt::ArrowCursor);

    app->MapArea->setCursor(Qt::PointingHandCursor);
    app->ClickToolButton(button("sl_szoom"));
    app->releaseToolButtons(app->TB_Scn, button("sl_szoom"));
    EXPECT_EQ(app->MapArea->cursor().shape(), Qt::PointingHandCursor);

    // Releasing a single button clears both the visible check and the record behind it, which is
    // why both are read.
    app->releaseToolButton(app->TB_Scn, "sl_szoom");
    EXPECT_FALSE(button("sl_szoom")->isChecked());
    EXPECT_EQ(app->GetToolButton(button("sl_szoom")), 0);
}

TEST_F(MainPanesTest, ButtonsAreEnabledBySharedCaptionsAndTreeNames)
{
    // The name given is not the object name of the button it reaches: on this bar it stands for
    // sl_kepoint. The button sl_lepoint must not be touched by the call.
    app->enableToolButton(app->TB_Knw, "sl_epoint", 0);
    EXPECT_FALSE(button("sl_kepoint")->isEnabled());
    EXPECT_TRUE(button("sl_lepoint")->isEnabled());

    // A name the bar does not know changes nothing and prints three question marks. The output is
    // captured because that is the only sign of the failed search.
    testing::internal::CaptureStdout();
    app->enableToolButton(app->TB_Knw, "sl_nothing", 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "???\n");

    app->enableTreeButton("btn_torep", 0);
    EXPECT_FALSE(button("btn_torep")->isEnabled());
    app->enableTreeButton("btn_x", 0);
    // The lock button is not switched by this call and stays enabled, unlike btn_torep above.
    app->enableTreeButton("btn_lock", 0);
    EXPECT_TRUE(button("btn_lock")->isEnabled());

    // Exactly the tools for cells are switched off; the move tool of the same page must remain
    // usable.
    app->enableCellTools(0);
    for (const char* name : {"sl_mline", "sl_mccell", "sl_maWall", "sl_maNoWalk", "sl_maWalkway"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("sl_mmove")->isEnabled());
}

// The button found once by name is found again when it goes by another name, has left its bar
// or is gone.
TEST_F(MainPanesTest, AButtonEnabledByNameIsLookedUpAgainOnceRenamedMovedOrGone)
{
    QToolButton* kept = button("sl_kepoint");
    // Returns what the call printed: an empty text means that the button was found, question marks
    // mean that it was not.
    const auto enableKept = [&](int enable) {
        testing::internal::CaptureStdout();
        app->enableToolButton(app->TB_Knw, "sl_kepoint", enable);
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(enableKept(0), "");
    EXPECT_FALSE(kept->isEnabled());

    // The address is still good here and only the name has changed, so a remembered button has to
    // be checked by name before it is used. Its enabled state must stay as it was.
    kept->setObjectName(QStringLiteral("sl_renamed"));
    EXPECT_EQ(enableKept(1), "???\n");
    EXPECT_FALSE(kept->isEnabled());
    kept->setObjectName(QStringLiteral("sl_kepoint"));
    EXPECT_EQ(enableKept(1), "");
    EXPECT_TRUE(kept->isEnabled());

    // Now the name fits but the parent is another bar, so the button no longer belongs to the bar
    // that is searched.
    kept->setParent(app->TB_Scn);
    EXPECT_EQ(enableKept(0), "???\n");
    EXPECT_TRUE(kept->isEnabled());

    // A remembered address must not be followed once its button is destroyed; the call has to end
    // as a plain failed search.
    delete kept;
    EXPECT_EQ(enableKept(0), "???\n");
}

TEST_F(MainPanesTest, MainToolBarFollowsTheScenarioButKeepsTwelveButtons)
{
    const std::vector<std::string> followed = {"sl_connect", "sl_copy",   "sl_cut",     "sl_erase", "sl_group",
                                               "sl_grpup",   "sl_paste",  "sl_prop",    "sl_revert", "sl_ungroup",
                                               "btn_new",    "btn_del",   "btn_prop"};
    const std::vector<std::string> kept = {"sl_newdb", "sl_opendb", "sl_savedb",   "sl_find",    "sl_resize",
                                           "sl_back",  "sl_snapshot", "sl_restore", "sl_generate", "sl_compile",
                                           "sl_check", "sl_help"};
    // The 22 are the ten sl_ names in followed plus the twelve in kept. The three btn_ names come
    // on top of that, so enabling the main bar reaches buttons beyond those counted here. A button
    // added to the bar has to join one of the lists.
    ASSERT_EQ(app->MainToolBar->findChildren<StickyToolButton*>().size(), 22);
    // Asks to enable, but with no current scenario the followed buttons are disabled all the same.
    app->enableToolBar(app->MainToolBar, 1);
    for (const std::string& name : followed)
        EXPECT_FALSE(button(name.c_str())->isEnabled()) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(button(name.c_str())->isEnabled()) << name;

    openScenario();
    app->enableToolBar(app->MainToolBar, 1);
    for (const std::string& name : followed)
        EXPECT_TRUE(button(name.c_str())->isEnabled()) << name;
}

TEST_F(MainPanesTest, ShowToolBarShowsOneBarPerPaneAndForgetsTheRecords)
{
    app->ClickToolButton(button("sl_szoom"));
    // Set to a value other than zero, like the pressed button above, so that the checks prove that
    // changing the bar drops both the button records and the mouse mode of the old page.
    workspace.mapMouseMode = 2;
    app->showToolBar(13, app->TB_Lgk);
    EXPECT_EQ(visibleBars(), std::vector<std::string>{"TB_Lgk"});
    EXPECT_EQ(app->currentDiagramToolBar(), app->TB_Lgk);
    EXPECT_EQ(app->buttonStates.nbElem(), 0);
    EXPECT_EQ(workspace.mapMouseMode, 0);

    // Pane 11 is the map's. After this call the map's current bar is reported as TB_Scn and not as
    // the bar that was passed in.
    app->showToolBar(11, app->TB_Ent);
    EXPECT_EQ(app->currentMapToolBar(), app->TB_Scn);
    // With 15 and no bar, all TB_ bars are hidden and both panes are left without a current one.
    app->showToolBar(15, nullptr);
    EXPECT_TRUE(visibleBars().empty());
    EXPECT_EQ(app->currentDiagramToolBar(), nullptr);
    EXPECT_EQ(app->currentMapToolBar(), nullptr);
}

TEST_F(MainPanesTest, TheToolBarsNamedByTheShellAreTheWindowsOwn)
{
    app->showToolBar(13, app->TB_Lgk);
    app->hideToolBars(15);
    EXPECT_TRUE(visibleBars().empty());

    openScenario();
    // The shell knows the bars only by name; this overload has to reach the same bar, and follow
    // the same rules, as the one that takes a pointer. Hence sl_savedb stays enabled even when the
    // bar is switched off.
    app->enableToolBar("MainToolBar", 1);
    EXPECT_TRUE(button("sl_cut")->isEnabled());
    app->enableToolBar("MainToolBar", 0);
    EXPECT_FALSE(button("sl_cut")->isEnabled());
    EXPECT_TRUE(button("sl_savedb")->isEnabled());
}

TEST_F(MainPanesTest, ThePopUpMenusTakeTheSkinOnlyWithASkin)
{
    const QString sheet = QStringLiteral("QMenu { color: red; }");
    qApp->setStyleSheet(sheet);
    const QList<QMenu*> popups = app->findChildren<QMenu*>();
    // Without any menu the loop below would check nothing and still pass.
    ASSERT_FALSE(popups.isEmpty());
    // The default skin comes first, when the menus must have no sheet of their own; the second
    // turn then has to give each of them the application's sheet.
    for (int defaultSkin : {1, 0}) {
        preferences.defaultSkin = defaultSkin;
        app->skinPopupMenus();
        for (QMenu* popup : popups)
            EXPECT_EQ(popup->styleSheet(), defaultSkin ? QString() : sheet) << latin1(popup->objectName());
    }
    // The sheet belongs to the application object, which outlives this window, so it must not stay
    // for the next test.
    qApp->setStyleSheet(QString());
}

TEST_F(MainPanesTest, DiagramTitleRebuildsOnlyOnANewSignature)
{
    behaviourTabs();
    EXPECT_EQ(app->DiagramControl->count(), 3);
    EXPECT_EQ(app->pageFocus, 13);
    EXPECT_TRUE(app->DiagFocusOnLogics());
    EXPECT_TRUE(app->diagFocusOnLogics());

    // Zero serves as a mark: the first fill set the focus to 13, so if it is still zero after the
    // next two calls, the tabs were not rebuilt. The second of them passes the same captions in
    // another order, which counts as the same signature and leaves Logics in front.
    app->pageFocus = 0;
    behaviourTabs();
    app->setDiagramTitle(0, caption(MainShell::kModels), caption(MainShell::kLogics), caption(MainShell::kKnowledge),
                         "", "");
    EXPECT_EQ(app->pageFocus, 0);
    EXPECT_EQ(latin1(app->DiagramControl->tabText(0)), caption(MainShell::kLogics));

    // With nothing to show the control keeps a single disabled tab instead of becoming empty, and
    // the focus is not moved.
    app->setDiagramTitle(-1, "", "", "", "", "");
    EXPECT_EQ(app->DiagramControl->count(), 1);
    EXPECT_EQ(latin1(app->DiagramControl->tabText(0)), namedText("lb_void"));
    EXPECT_FALSE(app->DiagramControl->isEnabled());
    EXPECT_EQ(app->pageFocus, 0);
}

TEST_F(MainPanesTest, ClickedDiagramTabsNameTheAttachmentKind)
{
    behaviourTabs();
    EXPECT_EQ(app->diagramAttachmentKind(), 0);
    EntRep entity;
    currentEntity = &entity;
    // Reset so that the 13 below can only come from the click.
    app->pageFocus = 0;
    clickTab(app->DiagramControl, caption(MainShell::kKnowledge));
    EXPECT_EQ(app->pageFocus, 13);
    EXPECT_TRUE(app->DiagFocusOnKnowledge());
    EXPECT_EQ(app->diagramAttachmentKind(), 16);
    clickTab(app->DiagramControl, caption(MainShell::kModels));
    EXPECT_EQ(app->diagramAttachmentKind(), 39);
    EXPECT_TRUE(app->isBehaviorDiagram());
    // The entity is a local object, so the global lets go of it before the test returns and the
    // window is destroyed.
    currentEntity = nullptr;
}

TEST_F(MainPanesTest, MapTabsSelectAndTest)
{
    mapTabs();
    EXPECT_TRUE(app->MapFocusOnTerrain());
    // The result is 1 only if the tab really changed: selecting the current tab again, or one that
    // does not exist, gives 0.
    EXPECT_EQ(app->selectMapTab(caption(MainShell::kWelcome)), 1);
    EXPECT_TRUE(app->MapFocusOnWelcome());
    EXPECT_EQ(app->selectMapTab(caption(MainShell::kWelcome)), 0);
    EXPECT_EQ(app->selectMapTab("Nowhere"), 0);
    app->selectMapTab(caption(MainShell::kHmi));
    EXPECT_TRUE(app->MapFocusOnSprites());
    EXPECT_FALSE(app->MapFocusOnTerrain());
}

TEST_F(MainPanesTest, ModeAndViewTabsAreFilledPerMapTab)
{
    app->fillViewTabs(caption(MainShell::kTerrain));
    ASSERT_EQ(app->ViewTab->count(), 1);
    EXPECT_EQ(latin1(app->ViewTab->tabText(0)), "View 1");
    EXPECT_EQ(app->ViewTab->width(), 78);

    app->fillModeTabs(caption(MainShell::kTerrain));
    ASSERT_EQ(app->ModeTab->count(), 4);
    const char* keys[] = {"lb_planView", "lb_perspective", "lb_globeView", "lb_editor3d"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(latin1(app->ModeTab->tabText(i)), namedText(keys[i]));
    EXPECT_EQ(app->ModeTab->currentIndex(), 0);
    // A page without view modes empties the tabs that the page before it had filled.
    app->fillModeTabs(caption(MainShell::kMap));
    EXPECT_EQ(app->ModeTab->count(), 0);
    // The mark for a running fill must be down again after the call, even if no tab was added.
    EXPECT_EQ(app->modeTabsFilling, 0);
}

TEST_F(MainPanesTest, ViewMemoryStoresAndRecallsTheDiagramAndTheMap)
{
    // Offsets are stored as whole numbers cut towards zero: 120.7 comes back as 120 and -40.2 as
    // -40, where rounding down would have given -41.
    app->diagOffsetX = 120.7f;
    app->diagOffsetY = -40.2f;
    app->storeView(13, 5);
    app->diagOffsetX = app->diagOffsetY = 0.0f;
    ASSERT_TRUE(app->recallView(13, 5));
    EXPECT_EQ(app->diagOffsetX, 120.0f);
    EXPECT_EQ(app->diagOffsetY, -40.0f);

    ScnRep* scenario = openScenario();
    mapTabs();
    app->selectMapTab(caption(MainShell::kMeshes));
    app->fillModeTabs(caption(MainShell::kTerrain));
    // The mode index is changed with signals blocked, so that the window's handler for a mode
    // change does not run and only the tab position differs when the view is stored.
    app->ModeTab->blockSignals(true);
    app->ModeTab->setCurrentIndex(1);
    app->ModeTab->blockSignals(false);
    scenario->terrain->setZoom(2.5f);
    app->sb_MapH->setValue(30);
    // A scroll bar clamps values to its range, so reading -20 back below also requires a vertical
    // range that reaches below zero.
    app->sb_MapV->setValue(-20);
    app->storeView(11, 0);
    // For the map the record is not filed under the 0 that was passed but under 21; recalling with
    // a 1 further down finds this same record.
    const WPData* stored = findViewPos(viewMemory(), 11, 21);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->zoom, 2.5f);
    EXPECT_EQ(stored->position1, 30);
    EXPECT_EQ(stored->position2, -20);

    app->sb_MapH->setValue(0);
    // While recall is switched off the call returns null and must leave the scroll bar at the 0
    // just set.
    app->shell.run.viewRecallEnabled = 0;
    EXPECT_EQ(app->recallView(11, 1), nullptr);
    EXPECT_EQ(app->sb_MapH->value(), 0);
    app->shell.run.viewRecallEnabled = 1;
    scenario->terrain->setZoom(1.0f);
    EXPECT_EQ(app->recallView(11, 1), stored);
    EXPECT_EQ(app->sb_MapH->value(), 30);
    EXPECT_EQ(scenario->terrain->getZoom(), 2.5f);
}

TEST_F(MainPanesTest, ClearDiagramLeavesVoidAndKeepsTheKeptObjectWhileRunning)
{
    behaviourTabs();
    EntRep entity;
    LogkRep logic;
    Described attachment("", nullptr);
    currentEntity = &entity;
    currentLogic = &logic;
    // The cast is there only to have a non-null address to compare; the test itself never reads an
    // object through it.
    currentKnow = reinterpret_cast<BaseObj*>(&entity);
    run(rtc::kRunning);
    // While running, the object passed in stays current and the other current objects are cleared.
    app->clearDiagram(&logic);
    EXPECT_EQ(app->DiagramControl->count(), 1);
    EXPECT_EQ(latin1(app->DiagramControl->tabText(0)), caption(MainShell::kVoid));
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_EQ(currentLogic, &logic);
    EXPECT_EQ(currentKnow, nullptr);

    // In the stopped state the current model survives the same call.
    run(rtc::kStopped);
    currentModel = reinterpret_cast<BaseObj*>(&entity);
    app->clearDiagram(nullptr);
    EXPECT_EQ(currentModel, reinterpret_cast<BaseObj*>(&entity));
    currentModel = nullptr;
    currentLogic = nullptr;
}

TEST_F(MainPanesTest, MemorizeEnablesBack)
{
    EntRep entity;
    LogkRep logic;
    button("sl_back")->setEnabled(false);
    // With no current entity there is nothing to remember, so Back must stay disabled.
    app->memorize();
    EXPECT_FALSE(button("sl_back")->isEnabled());
    currentEntity = &entity;
    currentAttachment = &logic;
    app->memorize();
    EXPECT_TRUE(button("sl_back")->isEnabled());
    EXPECT_EQ(app->backEntity, &entity);
    EXPECT_EQ(app->backKind, logic.type);
    app->setBackEnabled(0);
    EXPECT_FALSE(button("sl_back")->isEnabled());
    currentAttachment = nullptr;
}

TEST_F(MainPanesTest, MapPagesSetFocusToolBarAndTellThePlugins)
{
    ScnRep* scenario = openScenario();
    db.plugins.calls[Plugin::kGfxDraw].bindFunction(recordGfx);
    db.plugins.calls[Plugin::kExtraDraw].bindFunction(recordExtra);
    mapTabs();
    // Terrain is not the first row because mapTabs() has already selected it, and a click on the
    // tab in front changes nothing. By the time its row comes, another page is in front.
    const struct {
        MainShell::Caption page;
        int focus;
        const char* bar;
    } rows[] = {
        {MainShell::kFeatures, 2, "TB_Fea"}, {MainShell::kMeshes, 3, "TB_Msh"}, {MainShell::kWinds, 10, "TB_Wnd"},
        {MainShell::kRoads, 9, "TB_Rds"},    {MainShell::kRNav, 11, "TB_Rnv"},  {MainShell::kTerrain, 1, "TB_Scn"},
        {MainShell::kHmi, 8, "TB_Hmi"},
    };
    for (const auto& row : rows) {
        // The recorded calls and the refit flag are cleared for each row, so that what is checked
        // below stems from this click alone.
        pluginCalls.clear();
        app->shell.mapRefitPending = 0;
        clickTab(app->MapControl, caption(row.page));
        EXPECT_EQ(scenario->mapFocus, row.focus) << caption(row.page);
        EXPECT_EQ(visibleBars(), std::vector<std::string>{row.bar});
        // Only the last two calls are compared, as others may come before them. With fewer than
        // two calls the index wraps to a huge value and at() throws, which fails the test instead
        // of reading outside the list.
        EXPECT_EQ(pluginCalls.at(pluginCalls.size() - 2), "GfxDraw 0 1 32");
        EXPECT_EQ(pluginCalls.back(), "ExtraDraw 0 1 32");
        EXPECT_EQ(app->shell.mapRefitPending, 1);
        EXPECT_EQ(app->pageFocus, 11);
    }
}

TEST_F(MainPanesTest, MeshesDisableTheCellToolsAndHmiClearsTheCurrentObjects)
{
    openScenario();
    mapTabs();
    clickTab(app->MapControl, caption(MainShell::kMeshes));
    EXPECT_TRUE(button("sl_mmove")->isEnabled());
    EXPECT_FALSE(button("sl_mline")->isEnabled());

    // Set so that the checks show the sprite page clearing them; the two others only borrow this
    // object's address.
    LogkRep logic;
    currentLogic = &logic;
    currentKnow = currentModel = reinterpret_cast<BaseObj*>(&logic);
    clickTab(app->MapControl, caption(MainShell::kHmi));
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(currentKnow, nullptr);
    EXPECT_EQ(currentModel, nullptr);
    EXPECT_EQ(app->shell.spritePageShown, 1);
    EXPECT_EQ(app->shell.mapPageShown, 0);
}

TEST_F(MainPanesTest, PerspectiveRefusesAnotherMapPageWithTheHint)
{
    openScenario();
    mapTabs();
    clickTab(app->ModeTab, namedText("lb_perspective"));
    EXPECT_EQ(app->mainDraw.viewMode, 1);
    EXPECT_FALSE(app->sb_MapH->isEnabled());
    // The click itself works, but the window puts the old page back and explains why, so the index
    // has to be 0 again afterwards.
    clickTab(app->MapControl, caption(MainShell::kFeatures));
    EXPECT_EQ(app->MapControl->currentIndex(), 0);
    ASSERT_NE(app->HintDlg, nullptr);
    EXPECT_TRUE(app->HintDlg->isVisible());
    EXPECT_EQ(app->HintDlg->hintId, 1006);
    EXPECT_EQ(latin1(app->HintDlg->wn_text->text()), "You must be in Plan View to\nchange the current display.\n");
    clickTab(app->ModeTab, namedText("lb_planView"));
    EXPECT_EQ(app->mainDraw.viewMode, 0);
    EXPECT_TRUE(app->sb_MapH->isEnabled());
}

TEST_F(MainPanesTest, WelcomeShowsTheReleaseNotesOnceThenTheHelpIndex)
{
    const std::string install = install_.path();
    // An empty file with this name marks a fresh installation. The first visit to the page removes
    // it and shows the release notes; from then on its absence leads to the help index.
    writeBytes(install + "/update", "");
    mapTabs();
    clickTab(app->MapControl, caption(MainShell::kWelcome));
    EXPECT_FALSE(std::filesystem::exists(install + "/update"));
    EXPECT_EQ(latin1(app->Welcome->source().toString()), "file://" + install + "/Doc/release_notes_6.htm");
    EXPECT_FALSE(app->WebDisplay->isHidden());
    EXPECT_TRUE(app->MapDisplay->isHidden());
    EXPECT_TRUE(visibleBars().empty());

    // The page has to be left first, since a click on the tab already in front would not open it
    // again.
    clickTab(app->MapControl, caption(MainShell::kTerrain));
    EXPECT_TRUE(app->WebDisplay->isHidden());
    clickTab(app->MapControl, caption(MainShell::kWelcome));
    EXPECT_EQ(latin1(app->Welcome->source().toString()), "file://" + install + "/Help/html/index.html");
}

TEST_F(MainPanesTest, SeeWebSiteShowsTheWebSiteOnTheWelcomePageOnce)
{
    mapTabs();
    // Replaces the computed address by a file in the test's folder, which is easy to tell from the
    // help index.
    app->shell.welcome.webSite = "file://" + install_.path() + "/web.html";
    app->findChild<QAction*>(QStringLiteral("MM_Web"))->trigger();
    EXPECT_EQ(latin1(app->MapControl->tabText(app->MapControl->currentIndex())), caption(MainShell::kWelcome));
    EXPECT_EQ(latin1(app->Welcome->source().toString()), app->shell.welcome.webSite);
    // The request holds for one visit only: it is used up by showing the page, so the next visit
    // falls back on the help index.
    EXPECT_EQ(app->showWebPage, 0);
    clickTab(app->MapControl, caption(MainShell::kTerrain));
    clickTab(app->MapControl, caption(MainShell::kWelcome));
    EXPECT_EQ(latin1(app->Welcome->source().toString()), app->shell.welcome.helpIndex);
}

TEST_F(MainPanesTest, DiagramPagesSetTheirToolBars)
{
    EntRep entity;
    entity.setName("Scout");
    currentEntity = &entity;
    LogkRep logic;
    currentLogic = &logic;
    app->setDiagramTitle(0, caption(MainShell::kDiagram), caption(MainShell::kLogics), caption(MainShell::kModels),
                         TMainApp::kDescriptionTab, TMainApp::kScenarioLogTab);
    // With a current entity this page publishes the selection for the other side of the link:
    // name, kind 69 and a flag of 1. It also drops the current logic set above.
    clickTab(app->DiagramControl, caption(MainShell::kLogics));
    EXPECT_EQ(app->currentDiagramToolBar(), app->TB_Ent);
    EXPECT_TRUE(button("sl_eepoint")->isEnabled());
    EXPECT_TRUE(button("sl_expoint")->isEnabled());
    EXPECT_EQ(currentLogic, nullptr);
    char selected[upd::kSelectionSize];
    updateBlock().text(upd::kSelectionName, upd::kSelectionSize, selected, sizeof selected);
    EXPECT_STREQ(selected, "Scout");
    EXPECT_EQ(updateBlock().int32(upd::kSelectionKind), 69);
    EXPECT_EQ(updateBlock().int32(upd::kSelectionFlag), 1);
    // The first tab was filled with the general diagram caption; after the click no tab may carry
    // it any more.
    for (int i = 0; i < app->DiagramControl->count(); ++i)
        EXPECT_NE(latin1(app->DiagramControl->tabText(i)), caption(MainShell::kDiagram));

    // The same bar serves this page, but its two point tools are switched off here.
    clickTab(app->DiagramControl, caption(MainShell::kModels));
    EXPECT_FALSE(button("sl_eepoint")->isEnabled());
    EXPECT_FALSE(button("sl_expoint")->isEnabled());

    // The log's text takes the place of the diagram, so its own bar comes on and the diagram's
    // scroll bars go off; the tab after it has to undo that.
    clickTab(app->DiagramControl, TMainApp::kScenarioLogTab);
    EXPECT_TRUE(app->TB_Log->isEnabled());
    EXPECT_FALSE(app->TextLog->isHidden());
    EXPECT_FALSE(app->sb_DiagH->isEnabled());
    EXPECT_FALSE(app->sb_DiagV->isEnabled());
    clickTab(app->DiagramControl, TMainApp::kDescriptionTab);
    EXPECT_FALSE(app->TB_Log->isEnabled());
    EXPECT_TRUE(app->TextLog->isHidden());
    EXPECT_TRUE(app->sb_DiagH->isEnabled());
    currentEntity = nullptr;
}

TEST_F(MainPanesTest, GlobeViewWithoutAGlobeAsksAndKeepsThePlanView)
{
    ScnRep* scenario = openScenario();
    mapTabs();
    // The first number is the scripted answer to the question: 0 refuses, so tab and view mode
    // must go back to the plan view. The 1 further down accepts and has the globe built.
    messages.script({{0, 0}});
    clickTab(app->ModeTab, namedText("lb_globeView"));
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Earth Globe|Build Earth Globe?"});
    EXPECT_EQ(app->ModeTab->currentIndex(), 0);
    EXPECT_EQ(app->mainDraw.viewMode, 0);
    EXPECT_EQ(scenario->terrain->hasGlobe, 0);

    messages.script({{1, 0}});
    clickTab(app->ModeTab, namedText("lb_globeView"));
    EXPECT_EQ(app->mainDraw.viewMode, 2);
    EXPECT_EQ(scenario->terrain->hasGlobe, 1);
    EXPECT_EQ(scenario->terrain->globe, 1);
}

TEST_F(MainPanesTest, EditorModeNeedsTheEditorPluginAndLoadsTwiceWhenNotReady)
{
    openScenario();
    mapTabs();
    // No editor function is bound yet, so the mode is refused with a warning and the tab returns
    // to the first one.
    clickTab(app->ModeTab, namedText("lb_editor3d"));
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Warning|Editor3D plugin not set in Database!"});
    EXPECT_EQ(app->ModeTab->currentIndex(), 0);

    db.plugins.calls[Plugin::kEditor3D].bindFunction(recordEditor);
    // Trace of the calls: the first code 37 gets -1, so the window shows the loading note and asks
    // again; the second gets 0, and code 22 follows. Two zeros would not exercise the second try.
    editorAnswers[0] = -1;
    editorAnswers[1] = 0;
    clickTab(app->ModeTab, namedText("lb_editor3d"));
    // The extra parentheses keep the commas of the list from being taken as separators between the
    // macro's arguments.
    EXPECT_EQ(pluginCalls, (std::vector<std::string>{"Editor3D 37", "Editor3D 37", "Editor3D 22"}));
    EXPECT_EQ(shown("note"), std::vector<std::string>{"Editor3D|Loading 3D Database.\nPlease wait..."});
    EXPECT_EQ(shown("autoClose"), std::vector<std::string>{"|3"});
    EXPECT_EQ(app->mainDraw.viewMode, 3);
}

TEST_F(MainPanesTest, TheEditorModeHandsTheContextOverAndLeavingTakesItBack)
{
    openScenario();
    mapTabs();
    GlRecorder gl;
    int surface = 0;
    // The address of a local integer merely serves as a surface handle. A context is needed
    // because without one there would be nothing to hand over; the recorder is reset afterwards so
    // that creating it does not count.
    app->mainDraw.createContext(nullptr, &surface, nullptr, 400, 300);
    db.plugins.calls[Plugin::kEditor3D].bindFunction(recordEditor);
    gl.reset();
    clickTab(app->ModeTab, namedText("lb_editor3d"));
    EXPECT_EQ(gl.callsOf("makeCurrent"), std::vector<std::string>{"makeCurrent off"});
    gl.reset();
    clickTab(app->ModeTab, namedText("lb_planView"));
    EXPECT_EQ(gl.callsOf("makeCurrent"), std::vector<std::string>{"makeCurrent on"});
    // Released while the recorder and the surface still exist; both are gone by the time TearDown
    // destroys the window.
    app->mainDraw.releaseContext();
}

TEST_F(MainPanesTest, TheLastViewTabIsRefused)
{
    openScenario();
    mapTabs();
    app->fillViewTabs(caption(MainShell::kTerrain));
    // The new tab is added past the window's own filling, and the bar is then shown and resized to
    // its hint. Otherwise the second tab could lie outside the bar and the click would miss it.
    app->ViewTab->addTab(QStringLiteral("View 2"));
    app->ViewTab->show();
    app->ViewTab->resize(app->ViewTab->sizeHint());
    clickTab(app->ViewTab, "View 2");
    EXPECT_EQ(app->ViewTab->currentIndex(), 0);
}

TEST_F(MainPanesTest, LayoutButtonsShareTheDisplayGroup)
{
    app->GDisplay->setFixedWidth(900);
    QApplication::processEvents();
    // All widths below are worked out from 900, so the test stops here if the layout did not grant
    // it.
    ASSERT_EQ(app->GDisplay->width(), 900);
    auto images = [this] {
        return std::vector<int>{app->bt_dualv->property("imageIndex").toInt(),
                                app->bt_diagv->property("imageIndex").toInt(),
                                app->bt_terrv->property("imageIndex").toInt()};
    };
    QTest::mouseClick(app->bt_dualv, Qt::LeftButton);
    EXPECT_EQ(app->DiagPanel->width(), 300);
    // Diagram, handle and map together fill the 900; the map gets what the other two leave.
    EXPECT_EQ(app->MapPanel->width(), 900 - app->MainSplitr->handleWidth() - 300);
    EXPECT_EQ(images(), (std::vector<int>{60, 61, 61}));

    QTest::mouseClick(app->bt_diagv, Qt::LeftButton);
    EXPECT_EQ(app->MainSplitr->sizes(), (QList<int>{900, 0}));
    // Handle 1 is the one between the two panes. It has to be hidden in this view, or its width
    // would be missing from the 900.
    EXPECT_TRUE(app->MainSplitr->handle(1)->isHidden());
    EXPECT_EQ(images(), (std::vector<int>{61, 60, 61}));

    QTest::mouseClick(app->bt_terrv, Qt::LeftButton);
    // The map view leaves the diagram pane one pixel wide instead of closing it, unlike the map
    // pane above, which goes down to 0.
    EXPECT_EQ(app->MainSplitr->sizes()[0], 1);
    EXPECT_EQ(app->DiagPanel->width(), 1);
    EXPECT_EQ(images(), (std::vector<int>{61, 61, 60}));

    QTest::mouseClick(app->bt_dualv, Qt::LeftButton);
    EXPECT_FALSE(app->MainSplitr->handle(1)->isHidden());
}

TEST_F(MainPanesTest, HelpPaneOpensOnTheHelpIndexAndKeepsItsWidth)
{
    QTest::mouseClick(app->bt_helpv, Qt::LeftButton);
    EXPECT_EQ(app->HelpPanel->width(), 300);
    EXPECT_EQ(app->bt_helpv->property("imageIndex").toInt(), 60);
    EXPECT_EQ(latin1(app->Tutorial->source().toString()), "file://" + install_.path() + "/Help/html/index.html");
    QList<int> sizes = app->RightSplitr->sizes();
    // Moves the divider as a user would, widening the pane from 300 to 320. Closing it has to
    // remember that width, since the closed pane itself reports 0, and the next opening uses it.
    app->RightSplitr->setSizes({sizes[0] - 20, sizes[1] + 20});
    QTest::mouseClick(app->bt_helpv, Qt::LeftButton);
    EXPECT_EQ(app->RightSplitr->sizes()[1], 0);
    EXPECT_EQ(app->bt_helpv->property("imageIndex").toInt(), 61);
    EXPECT_EQ(app->helpWidth, 320);
    QTest::mouseClick(app->bt_helpv, Qt::LeftButton);
    EXPECT_EQ(app->HelpPanel->width(), 320);
}

TEST_F(MainPanesTest, MapAreaLeavesRoomForTheScrollBarsAndRefitClearsTheFlags)
{
    app->MapDisplay->resize(500, 400);
    QApplication::processEvents();
    // The expected size is taken from the pane's actual width and height, so the test holds even
    // if the layout changes the requested 500 by 400. What remains free are the scroll bars plus 8
    // across and 3 down.
    EXPECT_EQ(app->MapArea->width(), app->MapDisplay->width() - app->sb_MapV->width() - 8);
    EXPECT_EQ(app->MapArea->height(), app->MapDisplay->height() - app->sb_MapH->height() - 3);

    ScnRep* scenario = openScenario();
    // All three flags are raised together, because one refit has to settle them all.
    app->shell.mapRefitPending = app->shell.resizePending = 1;
    app->mapResetPending = 1;
    app->refitMap();
    EXPECT_EQ(scenario->terrain->width, app->MapArea->width());
    EXPECT_EQ(scenario->terrain->height, app->MapArea->height());
    EXPECT_EQ(app->shell.mapRefitPending, 0);
    EXPECT_EQ(app->shell.resizePending, 0);
    EXPECT_EQ(app->mapResetPending, 0) << "the refit's wheel served the load's reset";
}

TEST_F(MainPanesTest, EnvironmentTabsAndGoBack)
{
    clickTab(app->TabEnv, "Runtime");
    EXPECT_FALSE(app->RuntimeEnv->isHidden());
    EXPECT_TRUE(app->DesignEnv->isHidden());
    clickTab(app->TabEnv, "Design");
    EXPECT_TRUE(app->RuntimeEnv->isHidden());
    EXPECT_FALSE(app->DesignEnv->isHidden());

    // Enabled by force: canGoBack() still says no, so the click must have no effect, not even an
    // entry among the recorded calls.
    button("sl_back")->setEnabled(true);
    EXPECT_EQ(app->canGoBack(), 0);
    const size_t calls = app->notBuiltCalls.size();
    QTest::mouseClick(button("sl_back"), Qt::LeftButton);
    EXPECT_EQ(app->notBuiltCalls.size(), calls);

    // Stopped, Back selects the remembered node and routes it.
    ScnRep* scenario = openScenario();
    // Only the refresh gives the new scenario its node in the design tree.
    app->refreshAll();
    QTreeWidgetItem* node = app->designTree->env.findScenarioNode(scenario->id);
    ASSERT_NE(node, nullptr);
    app->backNode = node;
    // Selection and label are emptied first, so that both results below can only come from the
    // click on Back.
    app->DesignEnv->setCurrentItem(nullptr);
    auto* shown = app->findChild<QLabel*>(QStringLiteral("lb_ScnSelected"));
    shown->clear();
    QTest::mouseClick(button("sl_back"), Qt::LeftButton);
    EXPECT_EQ(app->DesignEnv->currentItem(), node);
    EXPECT_EQ(latin1(shown->text()), "Harbour");
    // The node belongs to the tree, so the window should not keep pointing at it while it is taken
    // down.
    app->backNode = nullptr;
}

TEST_F(MainPanesTest, TheMapsDrawingObjectHandsTheWorkspaceToPlugins)
{
    const Draw& draw = app->mainDraw;
    // Addresses are compared, not values: plug-ins must see the live workspace through this
    // object, and a copy would go stale with the next mouse move or key.
    EXPECT_EQ(draw.currentTool, &currentTool);
    EXPECT_EQ(draw.keyState, &keyFlags);
    EXPECT_EQ(draw.mouseRecord, &mouseRecord);
    EXPECT_EQ(draw.mapPick, &mapPick);
    EXPECT_EQ(draw.bandRect, &bandRect);
    EXPECT_EQ(draw.zoomRect, &zoomRect);
    EXPECT_EQ(draw.rtcBlock, rtcBlock);
    EXPECT_EQ(draw.dbOptions, &db.options);
    EXPECT_EQ(draw.hostPointer, app.get());
    EXPECT_EQ(draw.hglrc, nullptr) << "the offscreen platform makes no context";
    // Painting has to work without a context too; the events are processed so that a repaint that
    // was only queued runs within the test.
    app->paintMap();
    QApplication::processEvents();
}

TEST_F(MainPanesTest, ModeTabsAndTheWholeMapCommandResetTheCamera)
{
    ScnRep* scenario = openScenario();
    mapTabs();
    TerrainRep& terrain = *scenario->terrain;
    // Marks the globe as built, because otherwise the click on the globe tab would open the
    // question whether to build it.
    terrain.hasGlobe = 1;
    Draw& draw = app->mainDraw;
    auto target = [&draw] { return std::vector<float>(draw.camera.target, draw.camera.target + 3); };
    app->refreshAll(); // the start-up's pending fit gives the terrain the map pane's size
    // The middle of the terrain at height zero; a terrain of 800 by 600, for example, gives (400,
    // 300, 0).
    const std::vector<float> areaCentre = {terrain.width * 0.5f, terrain.height * 0.5f, 0.0f};
    const double r = OpenGlLib::kEarthRadiusKm;

    // Zeroed as a mark: it can equal the map's width afterwards only if the mode change set the
    // viewport again.
    draw.viewportWidth = 0;
    clickTab(app->ModeTab, namedText("lb_perspective"));
    EXPECT_EQ(draw.viewMode, 1);
    EXPECT_EQ(target(), areaCentre);
    EXPECT_EQ(draw.camera.distance, 700.0);
    EXPECT_EQ(draw.viewportWidth, app->MapArea->width()) << "ends with setViewport";

    draw.viewportWidth = 0;
    clickTab(app->ModeTab, namedText("lb_globeView"));
    EXPECT_EQ(draw.viewMode, 2);
    EXPECT_EQ(target(), std::vector<float>(3, 0.0f));
    EXPECT_NEAR(draw.camera.distance, 3 * r, 1e-9);
    // The added term is 0.1 * (5.7 - 1.7) / 2 = 0.2, so the azimuth becomes 90.2 and the elevation
    // 0.2.
    EXPECT_NEAR(draw.camera.azimuth, 90.0 + 0.1 * (1.9 * 3 - 1.7) / 2, 1e-6) << "turned by 0.1";
    EXPECT_NEAR(draw.camera.elevation, 0.1 * (1.9 * 3 - 1.7) / 2, 1e-6);
    EXPECT_EQ(draw.viewportWidth, app->MapArea->width());

    terrain.setZoom(3.0f);
    // Zoom and distance are moved off their defaults so that the command has something to reset:
    // zoom back to 1, distance back to three earth radii, and a refit asked for.
    draw.camera.distance = 5000.0;
    app->shell.mapRefitPending = 0;
    app->MM_LUnzoomClick(nullptr);
    EXPECT_EQ(terrain.getZoom(), 1.0f);
    EXPECT_NEAR(draw.camera.distance, 3 * r, 1e-9);
    EXPECT_EQ(app->shell.mapRefitPending, 1);

    clickTab(app->ModeTab, namedText("lb_perspective"));
    const float away[3] = {1.0f, 2.0f, 3.0f};
    // In the perspective view the command must also bring back the target, so it is first moved
    // away from the centre.
    draw.setTarget(away);
    terrain.setZoom(0.5f);
    app->MM_LUnzoomClick(nullptr);
    EXPECT_EQ(terrain.getZoom(), 1.0f);
    EXPECT_EQ(target(), areaCentre);
}

} // namespace

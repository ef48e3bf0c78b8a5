/*
 * Drives the main window and the program's set of forms through start-up, running, saving, plug-in
 * menus and closing, with no real simulation and no user. A fixture gives each test an
 * installation folder of its own, and a recorder takes the messages and answers the questions from
 * a script. Tests set preferences and options first, then make the window, then call its timer
 * handlers directly instead of waiting for them; the first beat runs the start-up sequence. The
 * simulation's part is played by writing its state and events into the shared control block, which
 * the next beat reads. A derived fixture adds importer, feature and sprite plug-ins. Much of the
 * state is program-wide, so order counts in set-up and teardown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QSlider>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <sys/mman.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "app/MessageWindows.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/StartupOptions.h"
#include "app/THintDlg.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TAboutForm.h"
#include "app/shell/TSplashForm.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Wording.h"
#include "core/forms/ModalRunner.h"
#include "map/forms/TFeatureProp.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "database/Repository.h"
#include "database/Undelete.h"
#include "plugins/BaseSprites.h"
#include "plugins/ScnFeatures.h"
#include "plugins/forms/TSpriteProp.h"
#include "plugins/sdk/SpriteMgr.h"
#include "workspace/InteractionState.h"
#include "tests/plugins/PluginTexts.h"
#include "core/forms/FileChooser.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/TypeIds.h"
#include "model/entities/EntRep.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "launch/WarnBox.h"
#include "launch/forms/TWarnBox.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/KindIcons.h"
#include "CannedHttpServer.h"
#include "GuiTest.h"
#include "TestFiles.h"

namespace {

// A message sink that also notes, at each question, whether the database was still modified.
class QuitQuestions : public MessageRecorder {
public:
    // One entry for each question asked, in order, so a test can tell whether an earlier Yes had
    // already saved the database when the next question came.
    std::vector<int> databaseModifiedAt;
    int ask(Question& question) override
    {
        // Read before the scripted reply is fetched, so the entry is the state the question was
        // asked in and not an effect of its answer.
        databaseModifiedAt.push_back(database().modified);
        return MessageRecorder::ask(question);
    }
};

// A dialog opened on an object, which notes when the window closes it.
class NotedDialog : public Form {
public:
    // The list belongs to the test and must outlive the dialog. Several dialogs share one list,
    // which then shows the order in which they were closed.
    explicit NotedDialog(std::vector<Form*>* closed) : closed_(closed) {}
    // Only notes the call and leaves the base class's closing out, so the dialog, a local of the
    // test, stays intact after the window has closed it.
    void closeForm() override { closed_->push_back(this); }

private:
    std::vector<Form*>* closed_;
};

// Notes, as each hint window shows, whether the main window is shown then with its beat on.
class HintShows : public QObject {
public:
    // While this is null no show is noted. A test that makes several windows must point it at the
    // new one before running its start-up.
    const TMainApp* main = nullptr;
    std::vector<bool> overStartedWindow;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and so sees events of other widgets too. The cast
        // lets through just the hint windows, and the test for main comes first because the next
        // line reads through it.
        if (event->type() == QEvent::Show && main && qobject_cast<THintDlg*>(watched))
            overStartedWindow.push_back(main->isVisible() && main->mapBeat.isActive());
        // False lets the event go on to its receiver; true would swallow it and the hint would not
        // show normally.
        return false;
    }
};

// The main window on an installation folder of the test's own, which holds the staged data
// folder and is on PATH.
class MainWindowTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists and the environment
    // already names it when the data is copied in. The tests get a copy of the staged data because
    // they save, delete and break files in it. No window is made here: a test may still change
    // preferences and options.
    MainWindowTest()
    {
        std::filesystem::copy(stagedPath("/Data"), install_.file("Data"), std::filesystem::copy_options::recursive);
        std::filesystem::copy(stagedPath("/default.db"), install_.file("default.db"));
        freeGlobalStrings();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", install_.file("Data/Db").c_str());
        std::snprintf(preferences.repositoryPath, sizeof preferences.repositoryPath, "%s", install_.path().c_str());
        std::snprintf(preferences.generationPath, sizeof preferences.generationPath, "%s", install_.path().c_str());
        // Set with the other preferences before a window exists, as the window is built from them.
        preferences.defaultSkin = 1;
        // Start-up has not run yet at this point. Tests of the ordinary behaviour after it, such
        // as the questions on quitting, either run the first beat or set this to 0 themselves.
        startingUp = 1;
    }
    // Puts the program-wide state back for the next test. The windows go first, while the link,
    // the database and the workspace they work on still exist; the link is closed next, and the
    // lists are emptied after that. The environment values and the folder are members and so go
    // after this body has ended.
    ~MainWindowTest() override
    {
        forms_.reset();
        window_.reset();
        closeRuntimeLink();
        endRuntimeLink();
        // Each test starts from the interaction state of a program just started.
        workspace = InteractionState();
        database().clear();
        repository().clear();
        startingUp = 1;
        showPendingMessages();
        diagramZoom = 1.0f;
        setDiagOffset(0, 0);
        // Shared memory objects keep their name and contents after they are unmapped, until they
        // are unlinked. Without this the next test could find the run state left by this one. A
        // name that does not exist only makes the call fail, which is ignored here.
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
        freeGlobalStrings();
    }

    TMainApp& window()
    {
        // Made at the first call, so whatever the test set or parsed before is what the window
        // starts with. Later calls give the same window, and a test that needs a second one resets
        // window_ first.
        if (!window_)
            window_ = std::make_unique<TMainApp>(options, preferences);
        return *window_;
    }
    ProgramForms& forms()
    {
        // Made at the first call like the window. The forms include a main window of their own, so
        // a test uses either forms() or window(), not both.
        if (!forms_)
            forms_ = std::make_unique<ProgramForms>(options, preferences);
        return *forms_;
    }
    void parse(const char* line)
    {
        // Takes what the parser prints. The temporary file disappears when it is closed at the end
        // of this call.
        File out(std::tmpfile(), std::fclose);
        parseCommandLine(line, options, out.get());
    }
    // The first beat, which runs the start-up sequence.
    void startUp(TMainApp& main) { main.mapBeatTimer(); }
    // The window, set to check for updates at the server's address.
    TMainApp& windowCheckingUpdatesAt(const CannedHttpServer& server)
    {
        // The preference is set before the window is made, and the address before the first beat,
        // which is when the check runs. The server must outlive that beat.
        preferences.checkUpdates = 1;
        TMainApp& main = window();
        main.aboutForm().sites.versionPage = server.url();
        return main;
    }

    std::vector<std::string> shown(const char* kind) const { return messages.shown(kind); }
    // Stands in for the simulation: the window reads the same word on its next beat or command and
    // cannot tell who wrote it.
    void setState(int state) { runtimeLink().rtc.setInt32(rtc::kState, state); }
    // The scenario "Harbour" made current, the control block stopped.
    void stoppedAtHarbour()
    {
        // The database is given the scenario and the tests do not delete it themselves. It is
        // added before it becomes current, so the current scenario is one the database lists.
        auto* scenario = new ScnRep(&database());
        scenario->setName("Harbour");
        database().addScenario(scenario);
        currentScenario = scenario;
        setState(rtc::kStopped);
    }
    // The shipped Demo opened and marked modified.
    void openModifiedDemo()
    {
        // A failing ASSERT returns from this helper only; the calling test goes on and will then
        // fail at its own checks as well.
        ASSERT_EQ(database().open(preferences.databasePath, "Demo"), 1);
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "Demo");
        // Opening alone leaves the database without changes as far as the tests are concerned;
        // this flag is what auto-save and the questions on quitting look at.
        database().modified = 1;
    }

    // Must stay the first member: the initializers below use its path, and since members are
    // destroyed in reverse order the folder outlives the environment values that name it.
    TempDir install_;

    PluginFolder plugins_{testPath("STUB_PLUGINS")};
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    EnvironmentValue path_{"PATH", ("/usr/bin:/bin:" + install_.path() + "/bin").c_str()};
    Preferences preferences;
    StartupOptions options;
    QuitQuestions messages;
    // Declared after the preferences and options they are built from, so the windows would still
    // be destroyed before those even without the resets in the destructor.
    std::unique_ptr<TMainApp> window_;
    std::unique_ptr<ProgramForms> forms_;
};

// The flag stands for preferences that could not be read. The window is shown first and the first
// beat then meets the error, so the test sees a visible window disappear rather than one that was
// not shown at all.
TEST_F(MainWindowTest, TheFatalPreferencesErrorHidesTheWindowForGood)
{
    preferences.notLoaded = 1;
    ProgramForms& made = forms();
    made.showFirst();
    TMainApp& main = *made.mainApp();
    EXPECT_TRUE(main.isVisible());
    startUp(main);
    // The message is looked for in the log file, so what is still buffered must be written out
    // first.
    guiLogFlush();
    EXPECT_NE(fileBytes(install_.file("gui_out.txt"))
                  .find("Error Fatal Error: /default.db cannot be found in BRINDLEX_DIR\nCannot continue!\n"),
              std::string::npos);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.mapBeat.isActive());
    // Three further beats, with their events delivered, would reveal a beat that shows the window
    // again after the fatal error.
    for (int tick = 0; tick < 3; ++tick) {
        main.mapBeatTimer();
        QApplication::processEvents();
    }
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(main.windowClosing, 1);
}

// The order matters to callers: made() lists the main window at 0 and the splash at 1, and the
// globals MainApp and SplashForm name the same two objects. Showing the forms then maximises the
// main window and leaves the splash visible.
TEST_F(MainWindowTest, TheEntryMakesTheMainWindowFirstThenTheSplash)
{
    ProgramForms& made = forms();
    const std::vector<QWidget*> windows = made.made();
    // Stops the test here if fewer than two windows were made, as the next lines index the list.
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows[0], made.mainApp());
    EXPECT_EQ(windows[1], SplashForm);
    EXPECT_EQ(MainApp, made.mainApp());
    made.showFirst();
    ASSERT_NE(SplashForm, nullptr);
    EXPECT_TRUE(SplashForm->isVisible());
    EXPECT_TRUE(made.mainApp()->isMaximized());
    EXPECT_EQ(made.mainApp()->splash(), SplashForm);

    TSplashForm& splash = *SplashForm;
    EXPECT_EQ(splash.size(), QSize(440, 316));
    const std::pair<QLabel*, const char*> texts[] = {
        {splash.lb_product, "Brindlex"}, {splash.lb_version, "6.2"},     {splash.lb_build, "Build 17"},
        {splash.sLabel2, "Patch 3"},     {splash.InfoLine, "Initializing..."},
    };
    for (const auto& [label, text] : texts)
        EXPECT_EQ(latin1(label->text()), text) << latin1(label->objectName());
    EXPECT_TRUE(splash.lb_build->font().bold());
    EXPECT_EQ(splash.lb_build->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    // The splash line keeps the bare name: "/x/y/demo.db" loses its folder and its extension and
    // becomes "Loading: demo".
    made.mainApp()->showSplashInfo("/x/y/demo.db", nullptr);
    EXPECT_EQ(latin1(splash.InfoLine->text()), "Loading: demo");
}

// The option must be parsed before forms() is called, because the splash is made, or left out,
// along with the other forms. The call for the splash line is still allowed without it and has no
// effect on the window.
TEST_F(MainWindowTest, WithoutTheSplashItsLinesGoNowhere)
{
    parse("/nosplash");
    ProgramForms& made = forms();
    made.showFirst();
    EXPECT_EQ(SplashForm, nullptr);
    EXPECT_EQ(made.mainApp()->splash(), nullptr);
    EXPECT_EQ(made.made().size(), 5u);  // the main window and the four message windows
    made.mainApp()->showSplashInfo("/x/y/demo.db", nullptr);
    EXPECT_TRUE(made.mainApp()->isVisible());
}

// Start-up only begins the fade; the splash's own timer carries it out and a later beat of the
// main window gives the splash up. The test calls both handlers by hand. The values fit a step of
// 20 down from 255: after 11 ticks 255 - 11 * 20 = 35, and after the twelfth 15.
TEST_F(MainWindowTest, TheSplashFadesAfterTheSequenceAndTheBeatReleasesIt)
{
    ProgramForms& made = forms();
    made.showFirst();
    TMainApp& main = *made.mainApp();
    TSplashForm* splash = SplashForm;
    startUp(main);
    EXPECT_EQ(splash->fading, 1);
    for (int tick = 1; tick <= 11; ++tick)
        splash->refresherTimer();
    EXPECT_EQ(splash->alpha(), 35);
    EXPECT_TRUE(splash->isVisible());
    // The twelfth tick ends the fade: the splash is hidden, fading becomes -1 and its timer stops,
    // which is what the next beat finds.
    splash->refresherTimer();
    EXPECT_EQ(splash->alpha(), 15);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->fading, -1);
    EXPECT_FALSE(splash->refresher.isActive());
    // From here on only the global and the window's own pointers are read. The local splash
    // pointer must not be used after this beat, which releases the object.
    main.mapBeatTimer();
    EXPECT_EQ(SplashForm, nullptr);
    EXPECT_EQ(main.splash(), nullptr);
    EXPECT_EQ(main.shell.splash, nullptr);
    EXPECT_EQ(main.shell.beatBusy, 0);
}

// The wording is loaded before the forms are made, so that the captions come from the English
// file. The empty "update" file is a marker: its presence is enough for start-up to show the
// release notes, and it is gone afterwards, so the next start shows them no more.
TEST_F(MainWindowTest, StartUpNamesTheEnvironmentTabsAndShowsTheReleaseNotesOfAnUpdate)
{
    ASSERT_EQ(wording().load(install_.file("Data/Resource/english.xml").c_str()), 1);
    writeBytes(install_.file("update"), "");
    // With a database the map pane shows its terrain first.
    parse("/l Demo");
    ProgramForms& made = forms();
    made.showFirst();
    TMainApp& main = *made.mainApp();
    startUp(main);
    EXPECT_EQ(main.TabEnv->tabText(0), QStringLiteral("Design"));
    EXPECT_EQ(main.TabEnv->tabText(1), QStringLiteral("Runtime"));
    EXPECT_EQ(main.designTree->env.findEnvRoot(1024)->text(0), QStringLiteral("Networks"));
    EXPECT_EQ(main.MapControl->tabText(main.MapControl->currentIndex()), QStringLiteral("Welcome"));
    EXPECT_FALSE(std::filesystem::exists(install_.file("update")));
    EXPECT_TRUE(main.Welcome->source().toString().endsWith(QStringLiteral("/Doc/release_notes_6.htm")))
        << main.Welcome->source().toString().toStdString();
    // The wording is shared by the whole program and the fixture's destructor does not clear it,
    // so a test that loads it clears it again.
    wording().clear();
}

TEST_F(MainWindowTest, StartUpShowsTheRepositoryGroupAsThePreferencesSayAndClosesTheHelpPanel)
{
    // Each pass builds forms of its own instead of calling forms(), which would hand back the
    // first pass's window, built with the other value of the preference.
    for (int shown : {0, 1}) {
        preferences.showRepository = shown;
        ProgramForms made(options, preferences);
        made.showFirst();
        TMainApp& main = *made.mainApp();
        startUp(main);
        EXPECT_EQ(main.GRep->isVisible(), shown != 0);
        EXPECT_EQ(main.RightSplitr->sizes().value(1), 0);
        EXPECT_TRUE(main.MapControl->isVisible());
    }
}

// What a user sees: icons with hints, never an internal name; the menus take the keyboard.
TEST_F(MainWindowTest, ControlsShowIconsAndMenusTakeTheKeyboardButNoneShowsItsInternalName)
{
    // Captions, hints and menu titles come from this file, so it must be loaded before the window
    // is made.
    ASSERT_EQ(wording().load(install_.file("Data/Resource/english.xml").c_str()), 1);
    parse("/nosplash /l Demo");
    ProgramForms& made = forms();
    made.showFirst();
    TMainApp& main = *made.mainApp();
    startUp(main);

    // Offending names are collected and compared with an empty list at the end, so a failure
    // prints the complete list instead of stopping at the first one.
    std::vector<std::string> named;
    std::vector<std::string> bare;
    for (QAbstractButton* button : main.findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        // Qt's own: a tool bar's extension button, a tab row's scroll arrows.
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || qobject_cast<QTabBar*>(button->parent()))
            continue;
        // A button whose text equals its object name has had no caption given to it. Hidden
        // buttons are passed over here, while the icon check below also covers tool buttons that
        // are not visible.
        if (button->isVisibleTo(&main) && button->text() == name)
            named.push_back(latin1(name));
        if (qobject_cast<QToolButton*>(button) && button->icon().isNull())
            bare.push_back(latin1(name));
    }
    // Actions get their texts in the same way as the buttons; those without an object name have no
    // internal name to show and are left out.
    for (QAction* action : main.findChildren<QAction*>())
        if (!action->objectName().isEmpty() && action->text() == action->objectName())
            named.push_back(latin1(action->objectName()));
    EXPECT_EQ(named, std::vector<std::string>{});
    EXPECT_EQ(bare, std::vector<std::string>{});
    auto* newDb = main.MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_newdb"));
    EXPECT_EQ(latin1(newDb->toolTip()), "Create a new Database");
    EXPECT_TRUE(newDb->text().isEmpty());

    QTreeWidgetItem* logics = main.designTree->env.findEnvRoot(1005);
    ASSERT_NE(logics, nullptr);
    auto* delegate = dynamic_cast<ImageListDelegate*>(main.DesignEnv->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // The icons are drawn by the delegate and not stored in the tree item, so they are asked for
    // by model index. Both values of the second argument must give one.
    const QModelIndex index = main.DesignEnv->indexFromItem(logics);
    EXPECT_FALSE(delegate->iconAt(index, false).isNull());
    EXPECT_FALSE(delegate->iconAt(index, true).isNull());

    for (const auto& [name, title] : {std::pair{"MM_File", "&File"}, std::pair{"MM_Engine", "&Engine"},
                                      std::pair{"MM_Tools", "&Tools"}, std::pair{"MM_Help", "&Help"}})
        EXPECT_EQ(latin1(main.findChild<QMenu*>(fromLatin1(name))->title()), title);
    const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
        {"MM_NewDb", QKeySequence::New}, {"MM_OpenDb", QKeySequence::Open}, {"MM_SaveDb", QKeySequence::Save},
        {"MM_Exit", QKeySequence::Quit}};
    // The standard keys are resolved by Qt for the platform, so the comparison holds wherever the
    // test runs and no key is spelled out.
    for (const auto& [name, key] : keys)
        EXPECT_EQ(main.findChild<QAction*>(fromLatin1(name))->shortcut(), QKeySequence(key)) << name;
    EXPECT_EQ(main.MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_find"))->shortcut(),
              QKeySequence(QKeySequence::Find));
    wording().clear();
}

// Checks a window that has been made but has run no beat. Intervals are in milliseconds: the beat
// comes each second and auto-save every ten, and these two are the ones already running. The
// handlers are called directly in the other tests, so this is where the real timing is checked.
TEST_F(MainWindowTest, TheTimersAreThoseOfTheForm)
{
    const struct {
        const char* name;
        int interval;
        bool on;
    } timers[] = {
        {"mapBeat", 1000, true}, {"autoSave", 10000, true}, {"sbBeat", 3000, false},
        {"autoHint", 2000, false}, {"WheelTimer", 1000, false},
    };
    for (const auto& expected : timers) {
        auto* timer = window().findChild<QTimer*>(fromLatin1(expected.name));
        ASSERT_NE(timer, nullptr) << expected.name;
        EXPECT_EQ(timer->interval(), expected.interval) << expected.name;
        EXPECT_EQ(timer->isActive(), expected.on) << expected.name;
    }
    for (const char* name : {"sl_start", "sl_pause", "sl_stop", "sl_maxSpeed", "sl_simSpeed", "sl_normSpeed",
                             "sl_launch", "sb_DiagH", "sb_DiagV", "sb_MapH", "sb_MapV", "DesignEnv", "Repository",
                             "DrawArea", "MapArea", "tf_warnBox", "ts_warnBox"})
        EXPECT_NE(window().findChild<QWidget*>(fromLatin1(name)), nullptr) << name;
    // window_ can be used directly because the calls to window() above have made it.
    EXPECT_EQ(window_->sl_simSpeed->minimum(), -3);
    EXPECT_EQ(window_->sl_simSpeed->maximum(), 10);
    EXPECT_EQ(window_->sl_simSpeed->value(), 0);
    EXPECT_EQ(latin1(window_->windowTitle()), "Brindlex");
}

// The output pane is the window's from its start, activated or not (no window manager
// activates it offscreen); an activation keeps what it shows.
TEST_F(MainWindowTest, TheOutputPaneIsAttachedAtStartUpWhateverTheActivation)
{
    TMainApp& main = window();
    // A precondition: were the window already active, the text could have reached the pane through
    // the activation and the check would prove nothing.
    ASSERT_FALSE(main.isActiveWindow());
    WarnBox::add("The simulation walk ended unexpectedly (signal 9)");
    EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find("ended unexpectedly (signal 9)"), std::string::npos);
    // The activation is repeated in both states, during start-up and after it, and must not empty
    // the pane in either.
    for (int starting : {1, 0}) {
        startingUp = starting;
        main.OnActivate();
        EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find("ended unexpectedly (signal 9)"), std::string::npos);
    }
    EXPECT_TRUE(main.startupTimer.isActive());
}

// The installation's sprite list fills the Sprites menu after "Settings..." and loads each
// enabled, named entry's pair; a broken pair warns and start-up goes on.
TEST_F(MainWindowTest, TheSpritesMenuListsTheInstalledPlugInsAndWarnsOfABrokenOne)
{
    // Four copies make two pairs. The broken pair gets the working manager library under the name
    // libNoDrawM.so, so the only thing wrong with it is the add-on half, which has no draw
    // function.
    std::filesystem::create_directories(install_.file("Sprite"));
    // The data libraries make sprite managers, which the database's HMI adopts at start-up.
    const struct {
        const char* folder;
        const char* built;
        const char* as;
    } libraries[] = {
        {"TEST_SPRITES", "libTestLampM.so", "libTestLampM.so"}, {"TEST_ADDONS", "libTestLampX.so", "libTestLampX.so"},
        {"TEST_SPRITES", "libTestLampM.so", "libNoDrawM.so"},   {"TEST_ADDONS", "libNoDrawX.so", "libNoDrawX.so"},
    };
    for (const auto& library : libraries)
        std::filesystem::copy_file(testPath(library.folder, std::string("/") + library.built),
                                   install_.file(std::string("Sprite/") + library.as));
    // The fields are separated by tabs: a flag that enables the entry, its name, and the stem of
    // its two libraries, so TestLamp leads to libTestLampM.so and libTestLampX.so. The third line
    // is disabled and the fourth has "-" for a name, so two of the four lines become definitions.
    writeBytes(install_.file("Sprite/sprites.lst"), "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n"
                                                    "1\tBroken_Lamp\tNoDraw\tlamp\tlamp\n"
                                                    "0\tOff_Lamp\tTestLamp\tlamp\tlamp\n"
                                                    "1\t-\tTestLamp\tlamp\tlamp\n");
    TMainApp& main = window();
    startUp(main);
    // Drops what was shown while starting, so that the list below holds just what the first tick
    // after start-up brings out.
    messages.messages.clear();
    main.startupTimerTimer();
    std::vector<std::string> captions;
    // Each caption is paired with its action's data, the index of the plug-in's definition.
    // Test_Lamp appears as "Test Lamp" with 0 and Broken_Lamp as "Broken Lamp" with 1, the
    // underscore being shown as a blank.
    for (QAction* action : main.findChild<QMenu*>(QStringLiteral("MM_Sprites"))->actions())
        captions.push_back(latin1(action->text()) + "," + std::to_string(action->data().toInt()));
    EXPECT_EQ(captions, (std::vector<std::string>{"Settings...,0", "Test Lamp,0", "Broken Lamp,1"}));
    // Collected during start-up, the warning shows after it without its title.
    EXPECT_EQ(shown("warning"),
              std::vector<std::string>{"|Cannot find draw() function in libNoDrawX.so!\n\nError Code: 99"});
    ASSERT_NE(baseSprites, nullptr);
    ASSERT_EQ(baseSprites->definitions.size(), 2u);
    EXPECT_STREQ(baseSprites->definitions[0]->name, "Test_Lamp");
    EXPECT_NE(baseSprites->definitions[0]->draw, nullptr);
    EXPECT_STREQ(baseSprites->definitions[1]->name, "Broken_Lamp");
    // The menu was filled during the tick above. Filling it once more must not append the entries
    // a second time, so the count stays at 3.
    main.MM_SpritesClick(nullptr);
    EXPECT_EQ(main.findChild<QMenu*>(QStringLiteral("MM_Sprites"))->actions().size(), 3) << "filled once";
    EXPECT_EQ(database().hmi.managers.size(), 2u);
    // The managers go back to their libraries before the libraries go.
    database().hmi.clear();
    database().hmi.relink();
    // Comes last, because the managers' code lives in these libraries.
    unloadSpriteDlls(*baseSprites);
}

TEST_F(MainWindowTest, TheFirstTickAfterStartUpShowsTheCollectedMessagesOnce)
{
    // Two separate troubles are set up, a database that does not exist and an entity pool that is
    // too small, so the tick has both an error and a warning to bring out.
    parse("/l missing");
    preferences.maxEntities = 5;
    TMainApp& main = window();
    main.startupTimerTimer();  // still starting up: nothing
    startUp(main);
    EXPECT_EQ(startingUp, 0);
    messages.messages.clear();
    main.startupTimerTimer();
    ASSERT_EQ(shown("warning").size(), 1u);
    EXPECT_NE(shown("warning")[0].find("Entity Pool is < 10!"), std::string::npos);
    ASSERT_EQ(shown("error").size(), 1u);
    EXPECT_NE(shown("error")[0].find("Cannot load the Database!"), std::string::npos);
    // The collected messages must have been used up by the tick before, so a further tick leaves
    // the recorder empty.
    messages.messages.clear();
    main.startupTimerTimer();
    EXPECT_TRUE(messages.messages.empty());
}

// The beat is held through the start-up, so a simulation its command line launched would hear
// nothing from the workstation while the slow steps after the launch run, such as the version
// check, and end itself.
TEST_F(MainWindowTest, TheStartUpMarksTheWorkstationPresentBeforeItsVersionCheck)
{
    CannedHttpServer server;
    // The same version and build as the program's own, so the check finds nothing new and the test
    // is only about when it takes place.
    server.answer("200 OK", "6.2\t17");
    TMainApp& main = windowCheckingUpdatesAt(server);
    const int32_t before = runtimeLink().rtc.int32(rtc::kPresent);
    int32_t atCheck = 0;
    // Runs while the request is being answered and so reads the mark at the moment start-up is
    // inside the version check.
    server.onRequest = [&atCheck] { atCheck = runtimeLink().rtc.int32(rtc::kPresent); };
    startUp(main);
    ASSERT_EQ(server.requests.size(), 1u);
    // One mark is the beat's own, before the start-up.
    EXPECT_GT(atCheck, before + 1);
}

TEST_F(MainWindowTest, TheQuietAnswerOfStartUpShowsOnceAsTheUpdateManagerHint)
{
    CannedHttpServer server;
    // Build 18 is newer than the program's build 17. The blanks after the number stand for padding
    // in the answer, which must not spoil the comparison.
    server.answer("200 OK", "6.2\t18    ");
    TMainApp& main = windowCheckingUpdatesAt(server);
    main.OnActivate();
    startUp(main);
    EXPECT_EQ(server.requests.size(), 1u);
    EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find("A new update is available!"), std::string::npos);
    // Start-up writes the news to the output pane at once, but the hint waits for the first tick
    // after it.
    main.startupTimerTimer();
    ASSERT_TRUE(main.HintDlg && main.HintDlg->isVisible());
    EXPECT_EQ(latin1(main.HintDlg->windowTitle()), "Update Manager");
    EXPECT_EQ(latin1(main.HintDlg->wn_text->text()), "A new update is available!\nGo to Help::Check for Updates");
    EXPECT_EQ(main.HintDlg->hintId, 1005);
    // The tick in the box makes the hint's number go into hint.lst when OK is pressed. The second
    // start-up below reads its effect: the check is made again, yet no hint is shown.
    main.HintDlg->cb_forgetMe->setChecked(true);
    QTest::mouseClick(main.HintDlg->btn_Ok, Qt::LeftButton);
    main.startupTimerTimer();
    EXPECT_FALSE(main.HintDlg->isVisible()) << "shown once";

    // Suppressed for good: the next start-up's news are only written to the output pane.
    startingUp = 1;
    startUp(main);
    EXPECT_EQ(server.requests.size(), 2u);
    main.HintDlg->hide();  // the start-up's own hints
    main.startupTimerTimer();
    EXPECT_FALSE(main.HintDlg->isVisible());
    EXPECT_EQ(fileBytes(install_.file("hint.lst")), "1005\n");
}

// Without the generated header, the code-insight hint shows once, over the window the start-up
// has shown; a start that generates the code or quits when done shows none.
TEST_F(MainWindowTest, TheCodeInsightHintShowsOverTheStartedWindowUnlessTheStartGeneratesOrQuits)
{
    const struct {
        const char* line;
        bool hinted;
    } cases[] = {
        {"/nosplash /l Demo", true},
        {"/l Demo", true},
        {"/nosplash /l Demo /x", false},
        {"/nosplash /l Demo /g", false},
    };
    // Installed on the application, so it sees the hint window's show event although that window
    // does not exist yet.
    HintShows shows;
    qApp->installEventFilter(&shows);
    for (const auto& c : cases) {
        // Takes the program back to its state before a start, in the order the fixture's
        // destructor uses: the forms go before the link and the database they work on.
        forms_.reset();
        closeRuntimeLink();
        database().clear();
        startingUp = 1;
        parse(c.line);
        ProgramForms& made = forms();
        made.showFirst();
        TMainApp& main = *made.mainApp();
        shows.main = &main;
        shows.overStartedWindow.clear();
        startUp(main);
        // Delivers what start-up left in the event queue before the hint is looked for.
        QApplication::processEvents();
        // The pointer is tested first, as a start without hints may not have made the window. The
        // number is compared too, so that a different hint does not count.
        EXPECT_EQ(main.HintDlg && main.HintDlg->isVisible() && main.HintDlg->hintId == 1001, c.hinted) << c.line;
        // The whole list is compared: exactly one show, and at that moment the main window was
        // visible with its beat running. An early hint would give false, a repeated one a second
        // entry.
        EXPECT_EQ(shows.overStartedWindow, c.hinted ? std::vector<bool>{true} : std::vector<bool>{}) << c.line;
    }
    qApp->removeEventFilter(&shows);
    shows.main = nullptr;
}

TEST_F(MainWindowTest, TheHelpMenuChecksForUpdatesWithMessagesAndShowsTheAboutBox)
{
    TMainApp& main = window();
    auto* help = main.findChild<QMenu*>(QStringLiteral("MM_Help"));
    ASSERT_TRUE(help);
    auto* check = main.findChild<QAction*>(QStringLiteral("MM_CheckUpdate"));
    auto* about = main.findChild<QAction*>(QStringLiteral("MM_About"));
    ASSERT_TRUE(check && about);
    EXPECT_TRUE(help->actions().contains(check) && help->actions().contains(about));
    EXPECT_EQ(main.menuBar()->actions().back(), help->menuAction()) << "the last menu";

    // Outside start-up the messages are shown at once instead of being collected for the first
    // tick.
    startingUp = 0;
    // An address that refuses the connection makes the check fail without depending on any outside
    // server.
    main.aboutForm().sites.versionPage = CannedHttpServer::refusedUrl();
    check->trigger();
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Version Checker|Cannot access Internet"});

    int modals = 0;
    // The box is modal, so trigger() does not return until it is closed. The script runs while it
    // is open, checks it and presses OK; otherwise the test would hang there.
    ScriptedModals script([&](QDialog& dialog) {
        ++modals;
        EXPECT_EQ(&dialog, main.AboutForm);
        EXPECT_EQ(main.AboutForm->PageCtrl->currentWidget(), main.AboutForm->ts_Product);
        QTest::mouseClick(main.AboutForm->bt_Ok, Qt::LeftButton);
    });
    about->trigger();
    EXPECT_EQ(modals, 1);
    EXPECT_FALSE(main.AboutForm->isVisible());
    // Opens the box outside the script. The entry must then see it is already on show, and the
    // count stays at 1.
    main.AboutForm->show();
    about->trigger();
    EXPECT_EQ(modals, 1) << "not again while on show";
    main.AboutForm->hide();
    EXPECT_EQ(&main.aboutForm(), main.AboutForm) << "one box for the run";
}

// Saving happens in the first case alone. The second and third have another run state and the last
// one is read-only; each of these is enough to leave the database marked as modified.
TEST_F(MainWindowTest, AutoSaveSavesAModifiedDatabaseOnlyWhileNothingRuns)
{
    const struct {
        int state;
        bool readOnly;
        bool saved;
    } cases[] = {{2, false, true}, {4, false, false}, {6, false, false}, {2, true, false}};
    TMainApp& main = window();
    for (const auto& c : cases) {
        openModifiedDemo();
        setState(c.state);
        options.readOnly = c.readOnly;
        main.autoSaveTimer();
        EXPECT_EQ(database().modified, c.saved ? 0 : 1) << c.state << " " << c.readOnly;
        // Empties the database so the next case opens the Demo afresh instead of adding to what is
        // already loaded.
        database().clear();
    }
    database().modified = 0;
    main.autoSaveTimer();
    EXPECT_EQ(database().modified, 0);
}

// A reply starts with 1 for Yes, 0 for No and -1 for Escape. In "Yes, then No" the flag is 1 at
// the first question and 0 at the second, which proves the database is saved before the repository
// is asked about. No leaves the changes unsaved and goes on; Escape makes the result false and
// ends the questions.
TEST_F(MainWindowTest, ConfirmQuitAsksForWhatIsModifiedAndSavesWhatIsAskedFor)
{
    const std::string dbQuestion = "Quit Brindlex?|Database is modified.\nDo you want to save it?";
    const std::string repQuestion = "Quit Brindlex?|Repository is modified.\nDo you want to save it?";
    const struct {
        const char* what;
        bool dbModified;
        bool repModified;
        std::vector<MessageRecorder::Reply> replies;
        bool result;
        std::vector<std::string> questions;
        std::vector<int> dbModifiedAt;
        int dbLeftModified;
    } cases[] = {
        {"nothing modified", false, false, {}, true, {}, {}, 0},
        {"No, then Escape", true, true, {{0, 0}, {-1, 0}}, false, {dbQuestion, repQuestion}, {1, 1}, 1},
        {"Yes, then No", true, true, {{1, 0}, {0, 0}}, true, {dbQuestion, repQuestion}, {1, 0}, 0},
        {"Escape at the first", true, false, {{-1, 0}}, false, {dbQuestion}, {1}, 1},
    };
    TMainApp& main = window();
    // Needed for any question to appear, as quitting during start-up asks nothing.
    startingUp = 0;
    for (const auto& c : cases) {
        if (c.dbModified)
            openModifiedDemo();
        repository().modified = c.repModified;
        messages.messages.clear();
        messages.databaseModifiedAt.clear();
        messages.script(c.replies);
        EXPECT_EQ(main.confirmQuit(), c.result) << c.what;
        EXPECT_EQ(shown("question"), c.questions) << c.what;
        EXPECT_EQ(messages.databaseModifiedAt, c.dbModifiedAt) << c.what;
        EXPECT_EQ(database().modified, c.dbLeftModified) << c.what;
        // Both are emptied of changes after each case, since a flag left over would add a question
        // to the next one.
        database().clear();
        repository().modified = 0;
    }
}

TEST_F(MainWindowTest, ASaveThatFailsKeepsTheWindowOpen)
{
    TMainApp& main = window();
    startingUp = 0;
    openModifiedDemo();
    // Changed only after the Demo has been opened, because the opening uses the same path.
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", install_.file("none/deeper").c_str());
    // With a plain file named "none", the folder "none/deeper" cannot be created. The save
    // therefore fails for any user, whatever the permissions on the folder are.
    writeBytes(install_.file("none"), "a file where the folder would be");
    messages.script({{1, 0}});
    EXPECT_FALSE(main.confirmQuit());
    // The flag must survive the failed save, or the next attempt to quit would not ask and the
    // changes would be lost.
    EXPECT_EQ(database().modified, 1);
}

// The repository counterpart of the failing database save. Only the repository is modified, so the
// single scripted Yes answers its question, and the failure is also reported as an error.
TEST_F(MainWindowTest, ARepositorySaveThatFailsAtExitSaysSoAndKeepsTheWindowOpen)
{
    TMainApp& main = window();
    startingUp = 0;
    repository().modified = 1;
    std::snprintf(preferences.repositoryPath, sizeof preferences.repositoryPath, "%s", install_.file("none/deeper").c_str());
    std::snprintf(preferences.repositoryName, sizeof preferences.repositoryName, "Rep");
    writeBytes(install_.file("none"), "a file where the folder would be");
    messages.script({{1, 0}});
    EXPECT_FALSE(main.confirmQuit());
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Cannot save the Repository!"});
    EXPECT_EQ(repository().modified, 1);
    repository().modified = 0;
}

// Goes through close(), the way the frame's button does, instead of calling confirmQuit(). The
// window is shown first so that its staying visible means something, and windowClosing must still
// be 0, as no closing has begun.
TEST_F(MainWindowTest, TheFrameCloseAsksTheSameAndEscapeKeepsTheWindow)
{
    TMainApp& main = window();
    startingUp = 0;
    main.show();
    openModifiedDemo();
    messages.script({{-1, 0}});
    main.close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(shown("question"), std::vector<std::string>{
                                     "Quit Brindlex?|Database is modified.\nDo you want to save it?"});
    EXPECT_EQ(main.windowClosing, 0);
}

// Relies on the fixture leaving start-up on: both the database and the repository are modified, so
// outside start-up this would ask two questions.
TEST_F(MainWindowTest, DuringStartUpQuitAsksNothing)
{
    TMainApp& main = window();
    openModifiedDemo();
    repository().modified = 1;
    EXPECT_TRUE(main.confirmQuit());
    EXPECT_TRUE(shown("question").empty());
    repository().modified = 0;
}

// Read-only and slave each leave the run at a stop request, while the plain case goes on to ask
// the simulation to quit. The recent list depends on read-only alone, so a slave still writes it.
TEST_F(MainWindowTest, CloseStopsQuitsWritesTheRecentListAndEmptiesEverything)
{
    const struct {
        bool readOnly;
        bool slave;
        bool quitAsked;
        bool recentWritten;
    } cases[] = {{false, false, true, true}, {true, false, false, false}, {false, true, false, true}};
    for (const auto& c : cases) {
        // Removes the list an earlier case wrote, so that its existence afterwards is the work of
        // this case.
        std::filesystem::remove(install_.file("lastdb.lst"));
        options.readOnly = c.readOnly;
        TMainApp& main = window();
        setState(rtc::kStopped);
        // Thirteen names are added and eleven lines are expected in the file, with the last one
        // added, db12, at the top.
        for (int i = 0; i < 13; ++i)
            preferences.addRecent(("db" + std::to_string(i)).c_str());
        auto* scenario = new ScnRep(&database());
        scenario->setName("S");
        database().addScenario(scenario);
        database().options.slave = c.slave;
        // One object in the repository and one in the undelete list, so that finding both empty
        // after the close shows they were cleared and not merely unused.
        repository().logics.addLogic(new LogkRep("Kept"));
        undeleteObj.push(new LogkRep("Deleted"));
        QObject sender;

        main.OnClose(&sender);
        const int state = runtimeLink().rtc.int32(rtc::kState);
        EXPECT_EQ(state, c.quitAsked ? rtc::kQuitRequest : rtc::kStopRequest) << c.readOnly << c.slave;
        EXPECT_EQ(std::filesystem::exists(install_.file("lastdb.lst")), c.recentWritten);
        if (c.recentWritten) {
            const std::string list = fileBytes(install_.file("lastdb.lst"));
            EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 11) << list;
            EXPECT_EQ(list.rfind("db12\n", 0), 0u) << list;
        }
        EXPECT_EQ(main.windowClosing, 1);
        // A resize arriving after the close must do nothing: the flag is put to 0 by hand and
        // FullResize leaves it there because the window is closing.
        main.shell.resizePending = 0;
        main.FullResize();
        EXPECT_EQ(main.shell.resizePending, 0);
        EXPECT_EQ(database().scenarios.nbElem(), 0);
        EXPECT_EQ(repository().logics.members.nbElem(), 0);
        EXPECT_EQ(undeleteObj.items.nbElem(), 0);
        // The next case needs a window that has not been closed, made with that case's options.
        window_.reset();
    }
}

TEST_F(MainWindowTest, CentreAllPutsTheDiagramBackEvenWhenTheBarsAreAtZero)
{
    TMainApp& main = window();
    // One step of the bar moves the diagram by ten in the opposite direction: 3 gives -30, and -2
    // on the other bar gives 20. The offset is kept both in the window and in the shared diagram
    // offset, so both are checked.
    main.sb_DiagH->setValue(3);
    EXPECT_FLOAT_EQ(main.diagOffsetX, -30.0f);
    EXPECT_EQ(getDiagOffsetX(), -30);
    main.sb_DiagV->setValue(-2);
    EXPECT_FLOAT_EQ(main.diagOffsetY, 20.0f);
    main.diagViewA = main.diagViewB = 4.0f;
    main.diagViewValue = 9;
    diagramZoom = 2.5f;
    main.bt_CenterAllClick();
    EXPECT_EQ(main.sb_DiagH->value(), 0);
    EXPECT_EQ(main.sb_DiagV->value(), 0);
    for (float value : {main.diagOffsetX, main.diagOffsetY, main.diagViewA, main.diagViewB})
        EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(main.diagViewValue, 0);
    EXPECT_EQ(getDiagOffsetX(), 0);
    EXPECT_FLOAT_EQ(diagramZoom, 1.0f);

    // The bars are now at 0, and a Qt slider sends no change signal when it is set to the value it
    // has. The zoom must therefore be put back by the button itself and not as a result of the
    // bars moving.
    diagramZoom = 3.0f;
    main.bt_CenterAllClick();
    EXPECT_FLOAT_EQ(diagramZoom, 1.0f);
}

TEST_F(MainWindowTest, TheRunButtonsAndTheEngineMenuDriveTheRunThroughTheControlBlock)
{
    TMainApp& main = window();
    startingUp = 0;
    stoppedAtHarbour();
    // A live process that is no child of ours: the beat does not see it end.
    runtimeLink().rtc.setInt32(rtc::kLoaded, getpid());
    // A disabled button ignores mouse clicks, so the three are enabled here by hand.
    for (QToolButton* button : {main.sl_start, main.sl_pause, main.sl_stop})
        button->setEnabled(true);
    main.runCommand("nameRunScenario");
    char named[rtc::kScenarioSize];
    runtimeLink().rtc.text(rtc::kScenario, rtc::kScenarioSize, named, sizeof named);
    EXPECT_STREQ(named, "Harbour");

    QTest::mouseClick(main.sl_start, Qt::LeftButton);
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), rtc::kStartRequest);
    EXPECT_EQ(main.TabEnv->currentIndex(), 0) << "until the simulation runs";
    EXPECT_TRUE(main.sl_start->isChecked());
    // The click has only written a request. The window changes to the run page when the simulation
    // answers, which the test does here, and the beat after it reads the answer.
    setState(rtc::kRunning);
    main.mapBeatTimer();
    EXPECT_EQ(main.TabEnv->currentIndex(), 1);
    EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find("Simulation Started"), std::string::npos);
    main.findChild<QAction*>(QStringLiteral("MM_Pause"))->trigger();
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), rtc::kPauseRequest);
    EXPECT_TRUE(main.sl_pause->isChecked());

    setState(rtc::kPaused);
    std::vector<Form*> closed;
    NotedDialog first(&closed), second(&closed);
    main.registerDialog(&first);
    main.registerDialog(&second);
    // Set by hand, as no simulation was launched, so that the stop has something to offer to
    // unload.
    main.sl_launch->setChecked(true);
    // Answers No to unloading, so the simulation stays loaded and the launch button must stay down
    // after the stop.
    messages.script({{0, 0}});
    QTest::mouseClick(main.sl_stop, Qt::LeftButton);
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), rtc::kStopRequest);
    // The stop closes the registered dialogs from the newest to the oldest, so second comes before
    // first, and it empties the list of registered dialogs.
    EXPECT_EQ(closed, (std::vector<Form*>{&second, &first}));
    EXPECT_TRUE(main.dialogs.runtimeDialogs().empty());
    EXPECT_EQ(main.TabEnv->currentIndex(), 0);
    EXPECT_FALSE(main.sl_start->isChecked());
    EXPECT_FALSE(main.sl_pause->isChecked());
    EXPECT_FALSE(main.sl_stop->isChecked());
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Engine|Unload Simulation?"});
    EXPECT_TRUE(main.sl_launch->isChecked());

    // Detaching asks the simulation to quit and sets the loaded process back to 0 at once, without
    // waiting for an answer.
    main.findChild<QAction*>(QStringLiteral("MM_Detach"))->trigger();
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), rtc::kQuitRequest);
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kLoaded), 0);
    EXPECT_FALSE(main.sl_launch->isChecked());

    main.TextLog->setPlainText(QStringLiteral("[3] Tank: hit"));
    simMsgCount = 3;
    main.TB_Log->setEnabled(true);  // as the scenario's log page does; the stop showed the scenario
    main.findChild<QToolButton*>(QStringLiteral("sl_clearlog"))->click();
    EXPECT_TRUE(main.TextLog->toPlainText().isEmpty());
    EXPECT_EQ(simMsgCount, 0);
    // The current scenario is program-wide. It is let go here because the fixture's destructor
    // empties the database that holds it.
    currentScenario = nullptr;
}

// The start and pause buttons follow the control block's state after every command and every
// beat: after Pause then Start only Start is down, whether the buttons or the menu do it.
TEST_F(MainWindowTest, TheStartAndPauseButtonsFollowTheRunState)
{
    TMainApp& main = window();
    startingUp = 0;
    stoppedAtHarbour();
    // A live process that is no child of ours: the beat does not see it end.
    runtimeLink().rtc.setInt32(rtc::kLoaded, getpid());
    main.mapBeatTimer();
    // The pair is start, then pause. Both are read together, so a step that leaves the two of them
    // down fails as well.
    auto downs = [&] { return std::pair{main.sl_start->isChecked(), main.sl_pause->isChecked()}; };
    const std::pair running{true, false}, paused{false, true};
    // Each step gives the control to use, the request it must write and the answer the simulation
    // would give. The same Start button writes a start request from a stopped run but a resume
    // request from a paused one, so the order of the steps matters.
    const struct {
        const char* command;
        int32_t request;
        int32_t answer;
    } steps[] = {
        {"sl_start", rtc::kStartRequest, rtc::kRunning}, {"sl_pause", rtc::kPauseRequest, rtc::kPaused},
        {"sl_start", rtc::kResumeRequest, rtc::kRunning}, {"MM_Pause", rtc::kPauseRequest, rtc::kPaused},
        {"MM_Run", rtc::kResumeRequest, rtc::kRunning},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.command) + " " + std::to_string(step.request));
        // The name decides the way in: those starting with sl_ are tool buttons and are clicked,
        // and those starting with MM_ are not found as buttons and are triggered as menu actions.
        if (auto* button = main.findChild<QToolButton*>(fromLatin1(step.command))) {
            button->setEnabled(true);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            main.findChild<QAction*>(fromLatin1(step.command))->trigger();
        }
        // The same pair is expected before and after the answer: the buttons already follow the
        // request, and the beat must not make them flicker back.
        const auto expected = step.answer == rtc::kRunning ? running : paused;
        EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), step.request);
        EXPECT_EQ(downs(), expected) << "after the command";
        setState(step.answer);
        main.mapBeatTimer();
        EXPECT_EQ(downs(), expected) << "after the beat";
    }
    setState(rtc::kStopped);
    main.mapBeatTimer();
    EXPECT_EQ(downs(), (std::pair{false, false}));
    currentScenario = nullptr;
}

// Launch and Start clear the heads of the graphics and monitor rings, which a run may have
// left broken.
TEST_F(MainWindowTest, LaunchAndStartClearTheRingsTheSimulationWrites)
{
    TMainApp& main = window();
    startingUp = 0;
    // Turned on before the rings are attached, since attaching follows the database's options. The
    // end of the test turns it off and attaches again for the same reason.
    database().options.monitor = 1;
    attachRuntimeRings();
    stoppedAtHarbour();
    // Gives access to the same shared block the program writes, so what Launch and Start clear is
    // seen through it without fetching it again.
    const LinkBytes update = runtimeLink().upd;
    // Leaves a write position, a read position and a pending count that are all non-zero in both
    // heads, so a word that was not cleared is noticed.
    auto breakHeads = [&] {
        for (size_t head : {upd::kMonitor, upd::kGraphics}) {
            update.setInt32(head + kMonitorHead.write, 5000);
            update.setInt32(head + kMonitorHead.read, 7);
            update.setInt32(head + kMonitorHead.pending, 3);
        }
    };
    auto cleared = [&] {
        for (size_t head : {upd::kMonitor, upd::kGraphics})
            for (int word : {kMonitorHead.write, kMonitorHead.read, kMonitorHead.pending})
                if (update.int32(head + word) != 0)
                    return false;
        // Reached only when the six words, three in each of the two heads, have been found to be
        // zero.
        return true;
    };
    breakHeads();
    main.findChild<QAction*>(QStringLiteral("MM_Launch"))->trigger();
    EXPECT_TRUE(cleared()) << "Launch";
    // The launch itself fails as there is no simulation, yet the heads are already cleared, so the
    // clearing does not depend on a launch that succeeds.
    EXPECT_EQ(shown("error").size(), 1u) << "no simulation to launch";
    breakHeads();
    main.sl_start->setEnabled(true);
    QTest::mouseClick(main.sl_start, Qt::LeftButton);
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kState), rtc::kStartRequest);
    EXPECT_TRUE(cleared()) << "Start";
    database().options.monitor = 0;
    attachRuntimeRings();
    currentScenario = nullptr;
}

// A start the simulation refuses: its reason is shown and the window is back in design mode,
// the simulation still launched; a stale runtime copy said at the launch goes to the output.
TEST_F(MainWindowTest, AStartTheSimulationRefusesIsSaidAndLeavesRunMode)
{
    TMainApp& main = window();
    startingUp = 0;
    // Directs the messages to this window's pane; the matching call at the end of the test must
    // come while the window still exists.
    WarnBox::init(main.warnBox);
    std::snprintf(database().options.simName, sizeof database().options.simName, "walk");
    stoppedAtHarbour();
    runtimeLink().rtc.setInt32(rtc::kLoaded, getpid());
    main.sl_launch->setChecked(true);
    // Plays the simulation's side of the event queue. The text is copied into a zeroed buffer of
    // the size an event carries, and a longer reason would be cut at its end.
    auto tell = [](const char* event, const char* reason) {
        char data[evt::kDataSize] = {};
        std::snprintf(data, sizeof data, "%s", reason);
        runtimeLink().simEvents.push(event, "", data, 0, 0);
    };
    tell("_StaleCopy", "The runtime copy <r/walk.rt> is older than the simulation's code: generate the code again");
    // A beat takes the waiting events out of the queue. The stale copy is only a notice: it
    // reaches the output pane and stops nothing.
    main.mapBeatTimer();
    EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find("is older than the simulation's code"), std::string::npos);

    main.sl_start->setEnabled(true);
    QTest::mouseClick(main.sl_start, Qt::LeftButton);
    // The simulation answers stopped and says why.
    setState(rtc::kStopped);
    // The state and the reason are both in place before the next beat, so that one beat sees the
    // run stopped and learns why.
    tell("_StartRefused", "The runtime copy holds no scenario <Harbour>: generate the code again");
    main.mapBeatTimer();
    const std::string line =
        "The simulation walk does not start: The runtime copy holds no scenario <Harbour>: generate the code again";
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Start|" + line});
    EXPECT_NE(latin1(main.tf_warnBox->toPlainText()).find(line), std::string::npos);
    EXPECT_EQ(main.TabEnv->currentIndex(), 0) << "design mode";
    // The run was requested but did not start, so the line that announces a started simulation
    // must not have been written.
    EXPECT_EQ(latin1(main.tf_warnBox->toPlainText()).find("Simulation Started"), std::string::npos);
    EXPECT_FALSE(main.sl_start->isChecked());
    EXPECT_EQ(main.shell.run.simStarted, 0);
    EXPECT_TRUE(main.sl_launch->isChecked()) << "still launched";
    WarnBox::forget(main.warnBox);
    database().options.simName[0] = 0;
    currentScenario = nullptr;
}

} // namespace

// An import folder of the test's installation holding the example importer under the list's
// lines, named by the preferences for the test's time; the importer records its calls.
class ImportMenuTest : public MainWindowTest {
protected:
    // The base fixture and the members are complete when this runs, so the preferences already
    // name the import folder that is created here. A test that wants another list overwrites it
    // before start-up reads it.
    ImportMenuTest()
    {
        std::filesystem::create_directories(install_.file("Import"));
        std::filesystem::copy_file(testPath("TEST_IMPORTERS", "/test_import.so"), install_.file("Import/test_import.so"));
        // The fields are separated by tabs, so a name may hold a blank. After the name come the
        // import, export and clean calls, with NULL where there is none, then the library. The
        // final 1 on Ask makes it ask for a file. Csv Files has no export call and STK no clean
        // call.
        writeBytes(install_.file("Import/import.lst"), "3\n1\tCsv Files\tImport\tNULL\tClean\ttest_import.so\t0\n"
                                                       "1\tAsk\tImport\tExport\tClean\ttest_import.so\t1\n"
                                                       "1\tSTK\tImport\tExport\tNULL\ttest_import.so\t0\n");
    }
    QAction* entry(const char* menu, const char* name)
    {
        // Looked up within the given menu, because Ask and STK each have an entry under both
        // Import and Export.
        return window().findChild<QMenu*>(fromLatin1(menu))->findChild<QAction*>(fromLatin1(name));
    }
    std::vector<std::string> entries(const char* menu)
    {
        std::vector<std::string> captions;
        // Gives each entry as name=caption,index. "Csv Files" becomes "Csv_Files=Csv Files,0", as
        // the object name has an underscore for the blank.
        for (QAction* action : window().findChild<QMenu*>(fromLatin1(menu))->actions())
            captions.push_back(latin1(action->objectName()) + "=" + latin1(action->text()) + ","
                               + std::to_string(action->data().toInt()));
        return captions;
    }
    std::vector<std::string> calls() const { return recordLines(recordFile_); }
    std::string output() { return latin1(window().tf_warnBox->toPlainText()); }
    // The scenario "Harbour" made current after start-up, the messages of start-up dropped.
    void startOnHarbour()
    {
        // The scenario is added after start-up, when the plug-ins are loaded, and the messages are
        // dropped last, so a test begins with an empty record.
        startUp(window());
        stoppedAtHarbour();
        messages.messages.clear();
    }

    // The Test_Lamp sprite plug-in installed and loaded on the harbour scenario; its manager.
    SpriteMgr* startWithTestLamps()
    {
        // The libraries and the list must be in place before start-up, which reads them. The
        // result is the database's manager for the plug-in, to be given back with dropTestLamps()
        // at the end of the test.
        std::filesystem::create_directories(install_.file("Sprite"));
        std::filesystem::copy_file(testPath("TEST_SPRITES", "/libTestLampM.so"), install_.file("Sprite/libTestLampM.so"));
        std::filesystem::copy_file(testPath("TEST_ADDONS", "/libTestLampX.so"), install_.file("Sprite/libTestLampX.so"));
        writeBytes(install_.file("Sprite/sprites.lst"), "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
        startOnHarbour();
        window().MM_SpritesClick(nullptr);
        return database().hmi.findManagerByName("Test_Lamp");
    }
    // The lamps dropped and their plug-ins unloaded.
    void dropTestLamps()
    {
        database().modified = 0;
        // The managers go first and the libraries last, as the managers' code is in the libraries.
        database().hmi.clear();
        database().hmi.relink();
        unloadSpriteDlls(*baseSprites);
    }

    PluginFolder importFolder_{install_.file("Import"), &Preferences::importPath};
    // Must stay above recordName_, whose initializer passes this path on to the importer; members
    // are initialised in the order of their declaration.
    std::string recordFile_ = install_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    // The text the importer returns. A test that needs another one declares an EnvironmentValue of
    // its own for the same name.
    EnvironmentValue message_{"BRX_IMPORT_MESSAGE", "Imported 3 tracks"};
    EnvironmentValue answer_{"BRX_IMPORT_ANSWER", nullptr};
};

// Start-up lists each importer under Import > Scenario, and under Export > Scenario when it has
// an export call; without a current scenario an entry only says so.
TEST_F(ImportMenuTest, TheMenusListTheImportersByTheirCallsAndNeedAScenario)
{
    startUp(window());
    // The number is the importer's place in the list file and not in the menu: under Export, Ask
    // comes first but still carries 1, as Csv Files is missing there.
    EXPECT_EQ(entries("MM_ImportScn"), (std::vector<std::string>{"Csv_Files=Csv Files,0", "Ask=Ask,1", "STK=STK,2"}));
    EXPECT_EQ(entries("Scenario1"), (std::vector<std::string>{"Ask=Ask,1", "STK=STK,2"}));
    messages.messages.clear();
    entry("MM_ImportScn", "Csv_Files")->trigger();
    entry("Scenario1", "Ask")->trigger();
    EXPECT_EQ(shown("error"), (std::vector<std::string>{"Import|No current scenario!\nCannot Import",
                                                        "Export|No current Scenario\nCannot Export"}));
    // Without a scenario the entries stop at the error, before the importer or a file choice is
    // reached.
    EXPECT_TRUE(calls().empty());
}

// An entry runs its importer on the current scenario with the record, then the clean call with
// the direction's code; the message goes to the output pane and shows as information.
TEST_F(ImportMenuTest, AnEntryRunsItsImporterThenItsCleanCallAndShowsTheMessage)
{
    startOnHarbour();
    database().modified = 0;
    entry("MM_ImportScn", "Csv_Files")->trigger();
    // The importer notes the chosen file between "scenario" and the numbers; Csv Files asks for
    // none, hence the two blanks. The clean call gets 1 after an import and 2 after an export.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Import scenario  0 1", "Clean 1 Imported 3 tracks"}));
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"Import|Imported 3 tracks"});
    EXPECT_FALSE(messages.of("inform")[0].modal);
    EXPECT_NE(output().find("Imported 3 tracks"), std::string::npos);
    // Set back to 0 just before, so this shows that a successful import marks the database as
    // modified.
    EXPECT_EQ(database().modified, 1);

    // A message longer than its field is read up to its field's last byte.
    const std::string longText(200, 'm');
    EnvironmentValue longMessage("BRX_IMPORT_MESSAGE", longText.c_str());
    messages.messages.clear();
    std::vector<std::string> opened;
    {
        // Lives in a block of its own, so the script answers just the dialog opened by the STK
        // entry.
        ScriptedModals closing([&](QDialog& dialog) {
            opened.push_back(latin1(dialog.objectName()));
            dialog.findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
        });
        entry("MM_ImportScn", "STK")->trigger();
    }
    EXPECT_EQ(opened, std::vector<std::string>{"ImpStkScn"});
    // Still the two lines of the first import: the STK entry opens its own dialog instead of
    // calling the importer from the list.
    EXPECT_EQ(calls().size(), 2u) << "an importer named STK in any case is not called";
    ScriptedFiles chosen([&](const FileQuery& query) {
        EXPECT_EQ(query.folder, install_.path());
        return FileAnswer("/data/tracks.csv");
    });
    entry("Scenario1", "Ask")->trigger();
    EXPECT_EQ(calls()[2], "Export scenario /data/tracks.csv 0 1");
    // Of the 200 letters 127 arrive, which is a field of 128 bytes less the one that ends the
    // text. The clean call and the message shown are cut at the same place.
    EXPECT_EQ(calls()[3], "Clean 2 " + std::string(127, 'm'));
    // The STK dialog closed without its class: the menu shows what it was left with.
    EXPECT_EQ(shown("inform"), (std::vector<std::string>{"Import|Import aborted!", "Export|" + std::string(127, 'm')}));
}

// A cancelled file choice calls nothing; a failing importer's text goes to the output pane and
// into an error, without its clean call.
TEST_F(ImportMenuTest, ACancelledChoiceCallsNothingAndAFailureShowsTheImportersText)
{
    startOnHarbour();
    {
        // An answer without a file is what a cancelled choice gives. The block ends the script
        // before the next entry is triggered.
        ScriptedFiles cancelled([](const FileQuery&) { return FileAnswer(); });
        entry("MM_ImportScn", "Ask")->trigger();
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_NE(output().find("Import Cancelled"), std::string::npos);
    EXPECT_TRUE(messages.messages.empty());

    // Makes the importer report a failure. Its text is then shown as an error, no clean call
    // follows the import call, and the database stays unmodified.
    EnvironmentValue failing("BRX_IMPORT_ANSWER", "2");
    EnvironmentValue text("BRX_IMPORT_MESSAGE", "Bad line 3 in tracks.csv");
    database().modified = 0;
    entry("MM_ImportScn", "Csv_Files")->trigger();
    EXPECT_EQ(calls(), std::vector<std::string>{"Import scenario  0 1"});
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Import|Bad line 3 in tracks.csv"});
    EXPECT_NE(output().find("Bad line 3 in tracks.csv"), std::string::npos);
    EXPECT_EQ(database().modified, 0);
}

// Feature and HMI tool buttons warn with the caption's plug-in name when no plug-in of it is
// loaded; a loaded feature plug-in's menu entry and button reach the scenario's manager of its
// name; leaving the map page disables the plug-in entries, "Settings..." keeps its state.
TEST_F(ImportMenuTest, FeatureAndSpriteButtonsAndEntriesReachTheirPlugInsByName)
{
    std::filesystem::create_directories(install_.file("Feature"));
    std::filesystem::copy_file(testPath("TEST_FEATURES", "/libTestPointsM.so"), install_.file("Feature/libTestPointsM.so"));
    writeBytes(install_.file("Feature/features.lst"), "1\tPoints\tTestPoints\t-\t-\n");
    startOnHarbour();
    TMainApp& main = window();
    // An unknown name gives 0 and opens nothing.
    EXPECT_EQ(main.callFeature("Nope", 0), 0);
    const std::pair<const char*, const char*> buttons[] = {
        {"sl_aFZone", "Feature|Special_Zones are not available"},
        {"sl_aSPattern", "Feature|Search_Patterns are not available"},
        {"sl_lamp", "Sprite|Lamps are not available"},
        {"sl_gdimap", "Sprite|GdiMaps are not available"},
    };
    for (const auto& [button, warning] : buttons) {
        messages.messages.clear();
        main.findChild<QToolButton*>(fromLatin1(button))->click();
        EXPECT_EQ(shown("warning"), std::vector<std::string>{warning}) << button;
        EXPECT_TRUE(messages.messages.back().modal);
    }

    // The plug-in was loaded by start-up and the scenario was added after it, so the scenario has
    // a manager with the name given in the list.
    FeatureMgr* points = currentScenario->features.findManagerByName("Points");
    ASSERT_NE(points, nullptr) << "the plug-in's manager of the harbour";
    messages.messages.clear();
    int opened = 0;
    {
        // Counts a dialog only if it is the feature dialog and points is the current feature at
        // that time. It is then rejected, since the modal call would not return otherwise.
        ScriptedModals features([&](QDialog& dialog) {
            if (dynamic_cast<TFeatureProp*>(&dialog) && workspace.currentFeature == points)
                ++opened;
            dialog.reject();
        });
        main.findChild<QToolButton*>(QStringLiteral("sl_aFPoint"))->click();
        entry("MM_Features", "Points")->trigger();
    }
    EXPECT_TRUE(messages.messages.empty());
    // One from the tool button and one from the menu entry, which shows that both reach the same
    // manager.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(workspace.currentFeature, nullptr);
    currentScenario = nullptr;
    EXPECT_EQ(main.callFeature("Points", 0), 0) << "without a scenario";

    main.onMapChange(nullptr);
    const QList<QAction*> featureEntries = main.findChild<QMenu*>(QStringLiteral("MM_Features"))->actions();
    ASSERT_EQ(featureEntries.size(), 2);
    // The first entry is "Settings...", which is not a plug-in and stays enabled while the entry
    // after it is switched off.
    EXPECT_TRUE(featureEntries[0]->isEnabled());
    EXPECT_FALSE(featureEntries[1]->isEnabled());
    main.enableFeatureMenu(true);
    EXPECT_TRUE(featureEntries[1]->isEnabled());
    // The managers go back to their plug-in before it is unloaded.
    for (ScnRep* scenario : database().scenarios)
        scenario->features.clear();
    unloadFeatureDlls(*baseFeatures);
}

// The Sprites menu entry of a loaded sprite plug-in opens the sprite dialog on the HMI's manager
// of its name: a name the plug-in refuses is said in the output pane and the dialog stays, an
// accepted one closes it for the next press on the map; the manager and its selected sprite
// export to the chosen file.
TEST_F(ImportMenuTest, TheSpritesEntryOfAPlugInOpensTheSpriteDialogOnItsManager)
{
    SpriteMgr* lamps = startWithTestLamps();
    ASSERT_NE(lamps, nullptr);
    TMainApp& main = window();
    // The press and the cursor are given values that differ from those expected at the end, so the
    // test can see that only an accepted name changes them.
    workspace.swallowPress = 1;
    main.setMapCursor(Qt::ArrowCursor);
    // Clears the field first, because the refused name is still in it when the second one is
    // typed.
    const auto type = [](TSpriteProp& dialog, const char* name) {
        dialog.tf_sptName->clear();
        QTest::keyClicks(dialog.tf_sptName, QLatin1String(name));
        QTest::mouseClick(dialog.bt_feaNew, Qt::LeftButton);
    };
    int opened = 0;
    {
        // The parameter hides the fixture's window() inside this script, so the main window is
        // reached through main here.
        ScriptedModals script([&](QDialog& window) {
            auto* dialog = dynamic_cast<TSpriteProp*>(&window);
            ASSERT_NE(dialog, nullptr);
            ++opened;
            EXPECT_EQ(workspace.currentSpriteMgr, lamps);
            EXPECT_EQ(dialog->windowTitle(), fromLatin1(wording().getText(kLabelWord, "LexicalList", "Test_Lamp")));
            EXPECT_EQ(dialog->lb_spt->count(), 0);
            EXPECT_FALSE(dialog->bt_export->isEnabled()) << "no sprite to export";
            type(*dialog, "two words");
            EXPECT_TRUE(dialog->isVisible());
            // Takes the text from the last "A lamp" to the end of the pane, so the refusal must be
            // the last thing written there.
            EXPECT_EQ(output().substr(output().rfind("A lamp")), "A lamp name has no blank\n");
            EXPECT_EQ(workspace.swallowPress, 1);
            // The accepted name closes the dialog and lets callSprite return; the sprite has been
            // made by then.
            type(*dialog, "Lamp1");
            EXPECT_FALSE(dialog->isVisible());
        });
        entry("MM_Sprites", "Test_Lamp")->trigger();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(workspace.currentSpriteMgr, nullptr);
    EXPECT_EQ(workspace.swallowPress, 0);
    EXPECT_EQ(main.MapArea->cursor().shape(), Qt::CrossCursor);
    ASSERT_EQ(lamps->sprites.nbElem(), 1);
    EXPECT_STREQ(lamps->sprites[0]->name, "Lamp1");
    EXPECT_EQ(database().modified, 1);

    // Export: the manager's without a selection, the selected sprite's under its own name.
    std::vector<std::string> proposed;
    {
        ScriptedModals script([&](QDialog& window) {
            auto& dialog = dynamic_cast<TSpriteProp&>(window);
            ASSERT_EQ(dialog.lb_spt->count(), 1);
            ASSERT_TRUE(dialog.bt_export->isEnabled());
            ScriptedFiles files([&](const FileQuery& query) {
                // The proposed name tells the two exports apart. Without a selection it is empty
                // and the whole manager goes to all.lmp; with Lamp1 selected the sprite's own name
                // is proposed and it goes to one.lamp.
                proposed.push_back(query.proposed + "|" + query.filter);
                return FileAnswer(install_.file(query.proposed.empty() ? "all.lmp" : "one.lamp"));
            });
            QTest::mouseClick(dialog.bt_export, Qt::LeftButton);
            // Selecting the row also marks the sprite itself as selected, and the mark is taken
            // off again when the dialog closes.
            dialog.lb_spt->setCurrentRow(0);
            EXPECT_TRUE(lamps->sprites[0]->selected);
            QTest::mouseClick(dialog.bt_export, Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        main.callSprite("Test_Lamp");
    }
    EXPECT_EQ(proposed, (std::vector<std::string>{"|Test_Lamp (*.lmp)", "Lamp1|Lamp1 (*.lamp)"}));
    EXPECT_EQ(fileBytes(install_.file("all.lmp")), "Lamp1\n");
    EXPECT_EQ(fileBytes(install_.file("one.lamp")), "Lamp1\t0\t0\n");
    EXPECT_EQ(shown("inform"), (std::vector<std::string>{"Export Manager|1 Test_Lamp exported", "Export Sprite|Lamp1 exported"}));
    EXPECT_FALSE(lamps->sprites[0]->selected) << "unselected on closing";
    dropTestLamps();
}

// The sprite dialog's list moves and deletes the manager's sprites in drawing order.
TEST_F(ImportMenuTest, TheSpriteDialogMovesAndDeletesTheManagersSprites)
{
    SpriteMgr* lamps = startWithTestLamps();
    ASSERT_NE(lamps, nullptr);
    // The dialog closes as soon as a name is accepted, so it is opened once for each lamp.
    for (const char* name : {"Lamp1", "Lamp2"}) {
        ScriptedModals script([&](QDialog& window) {
            auto& dialog = dynamic_cast<TSpriteProp&>(window);
            QTest::keyClicks(dialog.tf_sptName, QLatin1String(name));
            QTest::mouseClick(dialog.bt_feaNew, Qt::LeftButton);
        });
        window().callSprite("Test_Lamp");
    }
    ASSERT_EQ(lamps->sprites.nbElem(), 2);
    {
        ScriptedModals script([&](QDialog& window) {
            auto& dialog = dynamic_cast<TSpriteProp&>(window);
            EXPECT_FALSE(dialog.bt_up->isEnabled()) << "nothing selected";
            // Row 1 is Lamp2. Moving it up gives Lamp2, Lamp1 and drops the selection, so row 1
            // has to be selected again before the deletion; it is then Lamp1 that goes, and Lamp2
            // is left.
            dialog.lb_spt->setCurrentRow(1);
            ASSERT_TRUE(dialog.bt_up->isEnabled());
            QTest::mouseClick(dialog.bt_up, Qt::LeftButton);
            ASSERT_EQ(dialog.lb_spt->count(), 2);
            EXPECT_EQ(latin1(dialog.lb_spt->item(0)->text()), "Lamp2");
            EXPECT_FALSE(dialog.bt_up->isEnabled()) << "nothing selected after the move";
            dialog.lb_spt->setCurrentRow(1);
            QTest::mouseClick(dialog.bt_del, Qt::LeftButton);
            EXPECT_EQ(dialog.lb_spt->count(), 1);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        window().callSprite("Test_Lamp");
    }
    ASSERT_EQ(lamps->sprites.nbElem(), 1);
    EXPECT_STREQ(lamps->sprites[0]->name, "Lamp2");
    dropTestLamps();
}

// The STK entries open the exchange dialogs on the current scenario, which hand its entities to
// the "stk" importer and take its platforms back; a dialog's page is hidden without its class.
TEST_F(ImportMenuTest, TheStkEntriesRunTheExchangeDialogsWithTheStkImporter)
{
    std::filesystem::copy_file(testPath("TEST_STK"), install_.file("Import/stk.so"));
    // Replaces the list written by the fixture, and so must come before start-up reads it.
    writeBytes(install_.file("Import/import.lst"), "2\n1\tstk\tImport\tExport\tClean\tstk.so\n");
    EnvironmentValue script("BRX_STK_SCRIPT", install_.file("script.txt").c_str());
    writeBytes(install_.file("script.txt"), "scenario Bay\nplatform Echo 1 0 10 20 0 15 90\n");
    startOnHarbour();
    std::vector<bool> pageShown;
    {
        // This name hides the fixture's shown() inside the block, which is why the warnings are
        // read after it.
        ScriptedModals shown([&](QDialog& dialog) {
            pageShown.push_back(dialog.findChild<QTabWidget*>(QStringLiteral("PageCtrl"))->isTabVisible(0));
            dialog.findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
        });
        entry("MM_ImportScn", "stk")->trigger();
        entry("Scenario1", "stk")->trigger();
    }
    EXPECT_EQ(pageShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Missing|StkImport Class must be defined!",
                                                          "Missing|StkExport Class must be defined!"}));
    EXPECT_TRUE(calls().empty());

    // Jet is based on StkExport, so an entity of class Jet counts as one to export. StkImport is
    // the class that received platforms are given. Without these classes both dialogs showed the
    // warnings above and no page.
    ClassDef* base = new ClassDef(kEntityCode, "StkExport");
    database().classes.addToEntity(base);
    auto* jet = new ClassDef(kEntityCode, "Jet");
    database().classes.addToEntity(jet);
    jet->setBase(base);
    database().classes.addToEntity(new ClassDef(kEntityCode, "StkImport"));
    auto* alpha = new EntRep(currentScenario, 14);
    alpha->copyName("Alpha", 0);
    alpha->className.set("Jet");
    currentScenario->addEntity(alpha, 1);
    auto* catalogEntry = new EntRep(currentScenario, 63);
    currentScenario->addEntity(catalogEntry, 1);
    catalogEntry->setName("JetEntry");
    ASSERT_EQ(currentScenario->findCatalog("JetEntry"), catalogEntry);
    messages.messages.clear();
    // Chooses a value in the grid as a user would: the second column holds a combo box in each
    // row. A row without one fails here and not later in the exchange.
    auto pick = [](QDialog& dialog, const char* grid, int row, const char* value) {
        auto* cell = qobject_cast<QComboBox*>(dialog.findChild<QTableWidget*>(fromLatin1(grid))->cellWidget(row, 1));
        ASSERT_NE(cell, nullptr);
        cell->setCurrentText(fromLatin1(value));
    };
    auto press = [](QDialog& dialog, const char* button) {
        dialog.findChild<QPushButton*>(fromLatin1(button))->click();
    };
    {
        ScriptedModals exporting([&](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("vl_xValues"))->rowCount(), 0)
                << "the bindings are kept from the first showing, before the classes were made";
            // The reset builds the bindings again from the classes that exist now, taking the grid
            // from 0 rows to 2; row 1 could not be set before it.
            press(dialog, "bt_reset");
            EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("vl_xValues"))->rowCount(), 2);
            pick(dialog, "vl_xValues", 1, "Aircraft");
            press(dialog, "bt_export");
            press(dialog, "bt_close");
        });
        entry("Scenario1", "stk")->trigger();
    }
    EXPECT_EQ(shown("inform")[0], "Export|1 entity exported");
    EXPECT_STREQ(alpha->stkLink.get(), "stk://Alpha");
    {
        ScriptedModals importing([&](QDialog& dialog) {
            pick(dialog, "vl_iValues", 1, "JetEntry");
            // The check asks the importer what it holds and fills in the scenario's name and the
            // number of entities. Nothing is brought into the scenario until the import button is
            // pressed.
            press(dialog, "bt_iCheck");
            EXPECT_EQ(latin1(dialog.findChild<QLineEdit*>(QStringLiteral("tf_iScenario"))->text()), "Bay");
            EXPECT_EQ(latin1(dialog.findChild<QLineEdit*>(QStringLiteral("tf_iEntities"))->text()), "1");
            press(dialog, "bt_import");
            press(dialog, "bt_close");
        });
        entry("MM_ImportScn", "stk")->trigger();
    }
    // Each exchange leaves two messages: the dialog's own count, then the one the menu entry shows
    // once the dialog has closed.
    EXPECT_EQ(shown("inform"), (std::vector<std::string>{"Export|1 entity exported", "Export|",
                                                         "Import|1 entity imported\n0 entity updated\n0 entity removed",
                                                         "Import|"}));
    EXPECT_EQ(shown("error"), std::vector<std::string>{});
    ASSERT_NE(currentScenario->findEntity("Echo"), nullptr);
    EXPECT_STREQ(currentScenario->findEntity("Echo")->className.get(), "StkImport");
    // The export hands over Alpha and cleans up with 2. Import then appears twice, once for the
    // check and once for the import itself, each followed by its own clean call with 1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Export scenario 1 0 1 1", "P Alpha 0.00 0.0000 1 0 0.0 0.0 0.0 0",
                                                 "Clean 2", "Import scenario", "Clean 1", "Import scenario", "Clean 1"}));
}

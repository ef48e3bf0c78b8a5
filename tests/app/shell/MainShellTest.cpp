#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "app/shell/MainShell.h"
#include "app/shell/StartupOptions.h"
#include "core/Environment.h"
#include "core/UniqueId.h"
#include "core/Wording.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "map/Draw.h"
#include "model/entities/EntRecord.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "GuiEventCapture.h"
#include "database/CutPaste.h"
#include "database/Repository.h"
#include "plugins/Plugin.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// The shell over heap blocks of its own, an installation folder on PATH, the database folder
// and a generation folder of the test, and a link that counts its polls and sleeps.
class MainShellTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        rtcBlock = rtc_.data();
        updBlock = upd_.data();
        for (size_t capacity : {upd::kPoolSize, upd::kSimEvents, upd::kGuiEvents})
            update().setInt32(capacity, 1000);
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", dbs_.path().c_str());
        std::snprintf(preferences.generationPath, sizeof preferences.generationPath, "%s", generated_.path().c_str());
    }
    void TearDown() override
    {
        rtcBlock = nullptr;
        updBlock = nullptr;
        currentScenario = nullptr;
        currentEntity = nullptr;
        startingUp = 1;  // collected messages are shown and freed as after a start-up
        showPendingMessages();
        DatabaseTest::TearDown();
    }

    LinkBytes control() { return {rtc_.data(), rtc_.size()}; }
    LinkBytes update() { return {upd_.data(), upd_.size()}; }

    // The first beat, which runs the start-up sequence.
    void startUp(const std::string& line = "")
    {
        File out(std::tmpfile(), std::fclose);
        parseCommandLine(line.c_str(), options, out.get());
        startingUp = 1;
        shell.mapBeatTimer(true);
    }
    // A later tick with the control block showing an attached simulation in a state.
    void tick(int state, int loaded = 1)
    {
        control().setInt32(rtc::kState, state);
        control().setInt32(rtc::kLoaded, loaded);
        shell.mapBeatTimer(true);
    }
    // The window calls that are menu or run-button handlers, in order.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> found;
        for (const std::string& call : mainWindow.calls)
            if (call.find("Click") != std::string::npos && call.rfind("bt_", 0) != 0)
                found.push_back(call);
        return found;
    }
    bool called(const std::string& call) const
    {
        return std::count(mainWindow.calls.begin(), mainWindow.calls.end(), call) > 0;
    }
    std::vector<std::string> hints(int id) const
    {
        std::vector<std::string> found;
        for (const std::string& hint : mainWindow.hints)
            if (hint.rfind(std::to_string(id) + " ", 0) == 0)
                found.push_back(hint);
        return found;
    }

    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize);
    std::vector<unsigned char> upd_ = std::vector<unsigned char>(upd::kSize);
    TempDir install_;
    PluginFolder plugins_{testPath("STUB_PLUGINS")};
    TempDir generated_;
    EnvironmentValue installDir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue path_{"PATH", ("/usr/bin:" + install_.path() + "/bin").c_str()};
    Preferences preferences;
    StartupOptions options;
    int simPolls = 0;
    int idlePolls = 0;
    std::vector<int> sleeps;
    MainShell shell{options, preferences,
                    BeatLink{[this] { return ++simPolls, 0; }, [this] { return ++idlePolls, 0; },
                             [this](int ms) { sleeps.push_back(ms); }}};
};

TEST_F(MainShellTest, WithoutTheInstallationVariableTheErrorShowsAtOnceAndStartUpGoesOn)
{
    EnvironmentValue unset("BRINDLEX_DIR", nullptr);
    freeGlobalStrings();
    EnvironmentValue path("PATH", nullptr);
    SplashState splash;
    shell.splash = &splash;
    startUp();
    const std::string text = "Set environment variable: BRINDLEX_DIR\nto: /opt/brindlex, or reboot\n"
                             "if you have just installed the program.";
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|" + text});
    ASSERT_NE(pendingErrors, nullptr);
    EXPECT_EQ(std::string(pendingErrors), text);
    EXPECT_TRUE(called("closeSplash"));
    EXPECT_TRUE(mainWindow.beatEnabled);
    EXPECT_EQ(mainWindow.windowMode, MainHooks::kShown);
    EXPECT_EQ(splash.fading, 1);
}

TEST_F(MainShellTest, WithoutPreferencesTheSequenceEndsHidden)
{
    preferences.notLoaded = 1;
    startUp("/l any");
    EXPECT_EQ(shown("error"), std::vector<std::string>{
                                  "Fatal Error|/default.db cannot be found in BRINDLEX_DIR\nCannot continue!"});
    EXPECT_EQ(commands(), std::vector<std::string>{"MM_ExitClick"});
    EXPECT_EQ(mainWindow.windowMode, MainHooks::kHidden);
    EXPECT_FALSE(mainWindow.beatEnabled);
    EXPECT_EQ(shell.beatBusy, 1);
    EXPECT_STREQ(preferences.databaseName, "");
}

TEST_F(MainShellTest, PathWithoutTheInstallationFolderGivesAHint)
{
    std::string upper = install_.path() + "/bin";
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const struct {
        std::string path;
        size_t hints;
    } cases[] = {{"/usr/bin:" + install_.path() + "/bin", 0}, {"/usr/bin:" + upper, 0}, {"/usr/bin:/bin", 1}};
    for (const auto& c : cases) {
        EnvironmentValue path("PATH", c.path.c_str());
        mainWindow.hints.clear();
        startUp();
        ASSERT_EQ(hints(1002).size(), c.hints) << c.path;
        if (c.hints) {
            EXPECT_EQ(hints(1002)[0],
                      "1002 Hint|Cannot find $BRINDLEX_DIR/bin in PATH.\nIt is recommanded to add it manually.\n");
        }
    }
}

TEST_F(MainShellTest, TabCaptionsComeFromTheNamedTexts)
{
    ASSERT_EQ(wording().load((fixturePath() + "/../../resources/Data/Resource/english.xml").c_str()), 1);
    startUp();
    EXPECT_STREQ(shell.caption(0), "Void");
    EXPECT_STREQ(shell.caption(6), "Winds");
    EXPECT_STREQ(shell.caption(19), "Classes");

    const std::string other = install_.file("other.xml");
    writeBytes(other, "1\n<Class Other>\n0\n");
    wording().clear();
    ASSERT_EQ(wording().load(other.c_str()), 1);
    startUp();
    for (int i = 0; i < MainShell::kCaptionCount; ++i)
        EXPECT_STREQ(shell.caption(i), MainShell::kCaptionKeys[i]);
    wording().clear();
}

TEST_F(MainShellTest, TheEnvironmentTabsAndTheToolBarsStartEmpty)
{
    const std::string table = install_.file("tabs.xml");
    writeBytes(table, "1\n<Class LexicalList>\n2\n<Label lb_design>\nlb_design\nConception\n1\n490\n"
                      "<Label lb_runtime>\nlb_runtime\nExecution\n1\n490\n");
    ASSERT_EQ(wording().load(table.c_str()), 1);
    const std::vector<std::string> labels = {"lb_ScnSelected", "lb_EntSelected", "lb_Ent", "lb_Obj",
                                             "lb_ObjSelected"};
    for (const std::string& label : labels)
        mainWindow.texts[label] = "old";
    for (const char* button : {"btn_fromrep", "btn_torep", "btn_proprep"})
        mainWindow.enabled[button] = true;
    startUp();
    wording().clear();
    EXPECT_EQ(mainWindow.tabTexts["TabEnv"], (std::vector<std::string>{"Conception", "Execution"}));
    for (const std::string& label : labels)
        EXPECT_EQ(mainWindow.texts[label], "") << label;
    EXPECT_TRUE(mainWindow.enabled["btn_new"]);
    for (const char* button : {"btn_fromrep", "btn_torep", "btn_proprep"})
        EXPECT_FALSE(mainWindow.enabled[button]) << button;
}

TEST_F(MainShellTest, TheRepositoryIsLoadedWhenThePreferencesAskForIt)
{
    TempDir library;
    const std::string previous = programPreferences().repositoryName;
    repository().clear();
    ASSERT_EQ(repository().save(library.path().c_str(), "lib"), 1);
    repository().clear();
    std::snprintf(preferences.repositoryPath, sizeof preferences.repositoryPath, "%s", library.path().c_str());
    const struct {
        int autoLoad;
        const char* name;
        const char* shown;
        bool error;
        bool treeFilled;
    } cases[] = {
        {0, "lib", "", false, false}, {1, "", "", false, false},
        {1, "lib", "lib", false, true}, {1, "gone", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.autoLoadRepository = c.autoLoad;
        std::snprintf(preferences.repositoryName, sizeof preferences.repositoryName, "%s", c.name);
        mainWindow.calls.clear();
        mainWindow.texts["lb_RepActive"] = "old";
        startUp();
        EXPECT_EQ(mainWindow.texts["lb_RepActive"], c.shown);
        EXPECT_EQ(shown("error"), c.error ? std::vector<std::string>{"|Cannot load the Repository!"}
                                          : std::vector<std::string>{});
        EXPECT_STREQ(preferences.repositoryName, c.autoLoad ? c.shown : c.name);
        EXPECT_EQ(called("repositoryTree"), c.treeFilled);
        EXPECT_EQ(workspace.repositoryMode, 0);
    }
    EXPECT_EQ(repository().loaded, 0);
    repository().clear();
    std::snprintf(programPreferences().repositoryName, sizeof programPreferences().repositoryName, "%s",
                  previous.c_str());
}

TEST_F(MainShellTest, TheUpdateMarkerShowsTheWelcomePage)
{
    const struct {
        bool marker;
        int tabChanges;
        bool tabSelected;
        bool pageShown;
    } cases[] = {{false, 1, false, false}, {true, 0, true, false}, {true, 1, true, true}};
    for (const auto& c : cases) {
        std::filesystem::remove(install_.file("update"));
        if (c.marker)
            writeBytes(install_.file("update"), "");
        mainWindow.mapTabChanges = c.tabChanges;
        mainWindow.calls.clear();
        startUp();
        const std::string welcome = std::string("selectMapTab ") + shell.caption(MainShell::kWelcome);
        EXPECT_EQ(called(welcome), c.tabSelected) << c.marker << c.tabChanges;
        EXPECT_EQ(called("onMapChange"), c.pageShown) << c.marker << c.tabChanges;
    }
}

TEST_F(MainShellTest, AScenarioShowingIts3DWorldAtStartOpensIn3DEditor)
{
    ScnRep* scenario = addScenario("s");
    scenario->terrain = std::make_unique<TerrainRep>();
    scenario->terrain->setAltitudeSource([](double, double) { return 20.0; });
    auto* entity = new EntRep(scenario, 14);
    entity->setName("e");
    scenario->entities.addElem(entity, 1);
    currentScenario = scenario;
    const struct {
        const char* file;
        int showAtStart;
        bool opened;
    } cases[] = {{"", 1, false}, {"world.ive", 0, false}, {"world.ive", 1, true}};
    for (const auto& c : cases) {
        scenario->editor3D.setFile(c.file);
        scenario->editor3D.showAtStart = c.showAtStart;
        entity->rec->setZ(5.0);
        mainWindow.calls.clear();
        startUp();
        EXPECT_EQ(called("tab ModeTab 3"), c.opened) << c.file << c.showAtStart;
        EXPECT_DOUBLE_EQ(entity->rec->z(), c.opened ? 20.0 : 5.0) << c.file << c.showAtStart;
    }
}

TEST_F(MainShellTest, PopUpMenusAreSkinnedOnlyWithASkin)
{
    std::filesystem::create_directories(data_.file("Resource/Skins"));
    for (int defaultSkin : {0, 1}) {
        preferences.defaultSkin = defaultSkin;
        mainWindow.calls.clear();
        startUp();
        EXPECT_EQ(called("skinPopupMenus"), defaultSkin == 0) << defaultSkin;
    }
}

TEST_F(MainShellTest, CreateMakesTheDatabaseFromTheTemplateOnceThenOpensIt)
{
    startUp("/c new Basic");
    ASSERT_EQ(scenarioNames(), std::vector<std::string>{"stk"});
    EXPECT_TRUE(std::filesystem::exists(dbs_.file("new")));
    EXPECT_TRUE(shown("question").empty());
    EXPECT_TRUE(shown("error").empty());
    EXPECT_STREQ(preferences.databaseName, "new");

    reset();
    MainShell again(options, preferences, BeatLink{[] { return 0; }, [] { return 0; }, [](int) {}});
    startingUp = 1;
    again.RunStartupSequence();
    EXPECT_EQ(scenarioNames(), std::vector<std::string>{"stk"});
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(MainShellTest, CreateLeavesADatabaseThatIsThereButDoesNotLoad)
{
    const std::string file = dbs_.file("broken/broken.db");
    std::filesystem::create_directories(dbs_.file("broken"));
    writeBytes(file, "not a database\n");
    startUp("/c broken Basic");
    EXPECT_EQ(fileBytes(file), "not a database\n");
    EXPECT_TRUE(scenarioNames().empty());
}

TEST_F(MainShellTest, TheSequenceSetsUpTheWindowInOrder)
{
    preferences.autoSaveMinutes = 3;
    startUp("/c sub/base Basic");
    EXPECT_EQ(mainWindow.texts["tf_timeJump"], "00:00:00");
    EXPECT_EQ(mainWindow.texts["lb_DbSelected"], "base");
    EXPECT_EQ(mainWindow.autoSaveInterval, 180000);
    const std::vector<std::string> order = {
        "showWindow 0",    "waitCursor",      "setInterfaceTexts",
        "fillModeTabs",    "fillViewTabs",    "captionTreeNodes",
        "fillRecentMenu",  "buildImportMenu", "buildExportMenu", "MM_FeaturesClick", "MM_SpritesClick",
        "hideToolBars 15", "enableToolBar MainToolBar 0", "showWindow 2",
        "bt_CenterAllClick", "selectInEnvTree", "arrangeStartupPanes 1", "bt_dualvClick", "refitMap",
        "setDiagramTitle", "showWindow 1",
        "resetCursor"};
    EXPECT_EQ(mainWindow.calls, order);
}

TEST_F(MainShellTest, SkinAndCodeLengthAreLogged)
{
    const std::string skins = data_.file("Resource/Skins");
    const struct {
        int defaultSkin;
        bool folder;
        const char* codeLength;
        std::string log;
        int defaultAfter;
    } cases[] = {
        {1, true, nullptr, "Use Default Windows Skin\n", 1},
        {0, false, "0", "Use Skin: WEB2\nSkin Directory: Cannot Find Skin Directory!\n", 1},
        {0, true, "4096", "Use Skin: WEB2\nSkin Directory: " + skins + "\nCode Max Length set to: 4096 bytes\n", 0},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(skins);
        if (c.folder)
            std::filesystem::create_directories(skins);
        EnvironmentValue codeLength("CODE_MLENGTH", c.codeLength);
        preferences.defaultSkin = c.defaultSkin;
        mainWindow.skins.clear();
        GuiLogCapture log;
        startUp();
        EXPECT_NE(log.text().find(c.log), std::string::npos) << log.text();
        EXPECT_EQ(preferences.defaultSkin, c.defaultAfter);
        EXPECT_EQ(mainWindow.skins.size(), c.defaultAfter ? 0u : 1u);
    }
    EXPECT_EQ(mainWindow.skins, std::vector<std::string>{skins + "|WEB2"});
    EXPECT_EQ(mainWindow.outputs.back(), "");
}

TEST_F(MainShellTest, TheQuietVersionCheckRunsOnlyWhenAskedAndItsAnswerFollowsReady)
{
    mainWindow.versionAnswer = "A new update is available!";
    startUp();
    EXPECT_TRUE(mainWindow.versionChecks.empty());
    shell.showVersionNotice();
    EXPECT_TRUE(hints(1005).empty());

    preferences.checkUpdates = 1;
    mainWindow.outputs.clear();
    startUp();
    EXPECT_EQ(mainWindow.versionChecks, std::vector<bool>{true});
    ASSERT_EQ(mainWindow.outputs.size(), 2u);
    EXPECT_EQ(mainWindow.outputs[1], "A new update is available!");
    mainWindow.versionAnswer = "changed";
    shell.showVersionNotice();
    shell.showVersionNotice();
    EXPECT_EQ(hints(1005), std::vector<std::string>{
                               "1005 Update Manager|A new update is available!\nGo to Help::Check for Updates"})
        << "shown once, with the answer kept at start-up";
}

TEST_F(MainShellTest, OnlyAnAnswerTellingOfSomethingNewIsShownAsTheUpdateManagerHint)
{
    preferences.checkUpdates = 1;
    const struct {
        const char* answer;
        bool shown;
    } rows[] = {
        {"A new version is available!", true},
        {"A NEW thing", true},
        {"The product is up to date.", false},
        {"Cannot access Internet", false},
        {"", false},
    };
    for (const auto& row : rows) {
        mainWindow.versionAnswer = row.answer;
        mainWindow.hints.clear();
        startUp();
        shell.showVersionNotice();
        EXPECT_EQ(hints(1005).size(), row.shown ? 1u : 0u) << row.answer;
    }
}

TEST_F(MainShellTest, LoadOpensTheNamedDatabaseAndMakesItTheCurrentName)
{
    startUp("/c other Basic");
    reset();
    std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "earlier");

    startUp("/l other");
    EXPECT_STREQ(preferences.databaseName, "other");
    ASSERT_GE(preferences.recentDatabases.nbElem(), 1);
    EXPECT_STREQ(preferences.recentDatabases[0], "other");
    EXPECT_TRUE(shown("error").empty());

    startUp("/l missing");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Cannot load the Database!"});
    EXPECT_STREQ(preferences.databaseName, "");
}

TEST_F(MainShellTest, AutoLoadOfAVanishedDatabaseOpensEmpty)
{
    startUp("/c empty Basic");
    reset();
    preferences.autoLoadDatabase = 1;
    std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "gone");
    startUp();
    EXPECT_STREQ(preferences.databaseName, "empty");
    EXPECT_STREQ(preferences.recentDatabases[0], "empty");
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(MainShellTest, CommandLineActionsRunInOrder)
{
    const struct {
        const char* line;
        std::vector<std::string> commands;
    } cases[] = {
        {"/g /b /x", {"MM_FeaturesClick", "MM_SpritesClick", "sl_generateClick", "sl_compileClick", "MM_ExitClick"}},
        {"/s /x", {"MM_FeaturesClick", "MM_SpritesClick", "MM_ExitClick"}},
        {"/s", {"MM_FeaturesClick", "MM_SpritesClick", "sl_launchClick"}},
    };
    for (const auto& c : cases) {
        mainWindow.calls.clear();
        startUp(c.line);
        EXPECT_EQ(commands(), c.commands) << c.line;
    }
}

TEST_F(MainShellTest, PoolSizesAreCheckedAgainstTheirCapacities)
{
    const std::string restart = "Delete Brindlex GUI & SIM processes and restart\n";
    const struct {
        int entities, simGui, guiSim;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {100, 50, 10, {}, {}},
        {5, 50, 10, {}, {"|Entity Pool is < 10!\nIncrease this value in:\nEnvironment::Runtime::Max Entities\n"}},
        {1001, 50, 10, {"|Cannot increase Entity Pool!\n" + restart}, {}},
        {100, 1001, 1001,
         {"|Cannot increase Sim -> Gui Event Pool!" + restart, "|Cannot increase Gui -> Sim Event Pool!" + restart},
         {}},
        {100, 49, 9, {},
         {"|Runtime Sim -> Gui Event Pool is < 50!\nIncrease this value in:\nEnvironment::Runtime::Sim->Gui!\n",
          "|Runtime Gui -> Sim Event Pool is < 10!\nIncrease this value in:\nEnvironment::Runtime::Gui->Sim!\n"}},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        preferences.maxEntities = c.entities;
        preferences.simGuiEvents = c.simGui;
        preferences.guiSimEvents = c.guiSim;
        startingUp = 0;
        shell.RunStartupSequence();
        EXPECT_EQ(shown("error"), c.errors) << c.entities << " " << c.simGui;
        EXPECT_EQ(shown("warning"), c.warnings) << c.entities << " " << c.simGui;
    }
}

TEST_F(MainShellTest, CodeInsightHintExactlyWhenTheGeneratedHeaderIsMissing)
{
    startUp("/c demo Basic");
    EXPECT_EQ(hints(1001), std::vector<std::string>{"1001 Hint|You must generate the code\nto improve Code Insight"});
    EXPECT_EQ(mainWindow.windowMode, MainHooks::kShown);
    // A start that generates the code or quits when done goes without it.
    for (const char* line : {"/l demo /g", "/l demo /x", "/l demo /g /b /s"}) {
        mainWindow.hints.clear();
        reset();
        startUp(line);
        EXPECT_TRUE(hints(1001).empty()) << line;
    }
    writeBytes(generated_.file("demo.h"), "");
    mainWindow.hints.clear();
    reset();
    startUp("/l demo");
    ASSERT_STREQ(preferences.databaseName, "demo");
    EXPECT_TRUE(hints(1001).empty());
}

TEST_F(MainShellTest, TheBeatIntervalFollowsTheGuiRate)
{
    for (auto [rate, interval] : {std::pair{20, 50}, {3, 333}, {1, 1000}, {0, 1000}, {-2, 1000}}) {
        db.options.guiFreq = rate;
        startUp();
        EXPECT_EQ(mainWindow.beatInterval, interval) << rate;
        EXPECT_TRUE(mainWindow.beatEnabled);
        EXPECT_EQ(shell.beatBusy, 0);
    }
}

TEST_F(MainShellTest, CompilersAreComparedWithoutAskingAtStartUp)
{
    ScnRep* scenario = addScenario("s");
    currentScenario = scenario;
    preferences.compilerKind = db.options.compilerVersion() + 1;
    startUp();
    EXPECT_TRUE(shown("question").empty());
    EXPECT_EQ(scenario->compilerAsked, 1);
    EXPECT_STRNE(db.options.compName, preferences.compilerPath);
}

TEST_F(MainShellTest, FirstTickRunsTheSequenceThenOnlyResetsTheCursor)
{
    startUp();
    EXPECT_EQ(startingUp, 0);
    EXPECT_EQ(mainWindow.calls.back(), "resetCursor");
    EXPECT_EQ(idlePolls, 1);  // the worker's only
    EXPECT_EQ(shell.mapRefitPending, 1);
    mainWindow.calls.clear();
    tick(0);
    EXPECT_EQ(mainWindow.calls.front(), "refitMap");
    EXPECT_TRUE(called("unzoomMap"));  // the fit the sequence asked for
}

TEST_F(MainShellTest, TheSplashHoldsTheBeatUntilItsFadeEnds)
{
    SplashState splash;
    shell.splash = &splash;
    startUp();
    ASSERT_EQ(splash.fading, 1);
    mainWindow.calls.clear();
    tick(0);
    tick(0);
    EXPECT_EQ(shell.beatBusy, 1);
    EXPECT_TRUE(mainWindow.calls.empty());
    splash.fading = -1;
    tick(0);
    EXPECT_EQ(mainWindow.calls.front(), "releaseSplash");
    EXPECT_FALSE(called("refitMap"));
    EXPECT_EQ(shell.beatBusy, 0);
    EXPECT_EQ(shell.splash, nullptr);
    tick(0);
    EXPECT_TRUE(called("refitMap"));
}

TEST_F(MainShellTest, RunButtonsFollowTheControlBlock)
{
    const char* const buttons[] = {"sl_start", "sl_maxSpeed", "sl_pause", "sl_stop", "sl_simSpeed", "sl_normSpeed"};
    const struct {
        int loaded, state;
        bool replay;
        int rtMode, maxSpeed;
        const char* expected;  // per button: 1 enabled, 0 disabled, - unchanged
        bool launchDown;
    } cases[] = {
        {0, 4, false, 0, 0, "000000", false}, {1, 0, false, 0, 0, "000000", false},
        {1, 4, false, 0, 0, "11111-", false}, {1, 4, true, 0, 0, "10110-", false},
        {1, 4, false, 1, 0, "11110-", false}, {1, 4, false, 0, 1, "11110-", false},
        {1, 6, false, 0, 0, "1-01--", false}, {1, 2, false, 0, 0, "100000", true},
        {1, 9, false, 0, 0, "------", false},
    };
    startUp();
    for (const auto& c : cases) {
        mainWindow.enabled.clear();
        mainWindow.down.clear();
        mainWindow.menuChecked["MM_LogReplay"] = c.replay;
        db.options.rtMode = c.rtMode;
        control().setInt32(rtc::kMaxSpeed, c.maxSpeed);
        tick(c.state, c.loaded);
        std::string seen;
        for (const char* button : buttons)
            seen += mainWindow.enabled.count(button) ? (mainWindow.enabled[button] ? '1' : '0') : '-';
        EXPECT_EQ(seen, c.expected) << c.loaded << " " << c.state << " " << c.replay << c.rtMode << c.maxSpeed;
        EXPECT_EQ(mainWindow.down["sl_launch"], c.launchDown);
        EXPECT_FALSE(mainWindow.enabled.count("sl_launch"));
    }
}

TEST_F(MainShellTest, ANewRunSendsGuiReadyOnceAndEveryStopRunsStop)
{
    GuiEventCapture events;
    ScnRep* scenario = addScenario("s");
    currentScenario = scenario;
    startUp();
    for (int state : {2, 4, 4, 6, 7, 4})
        tick(state);
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "_GuiReady");
    EXPECT_EQ(events.pushed()[0].text, "");
    EXPECT_EQ(events.pushed()[0].code, 0);
    EXPECT_EQ(events.pushed()[0].data, (std::array<unsigned char, evt::kDataSize>{}));
    EXPECT_EQ(scenario->runtimeBuilt, 1);
    EXPECT_EQ(scenario->behaviourResets, 1);
    EXPECT_EQ(sleeps, std::vector<int>(4, 10));  // 4, 4, 6 and 4
    EXPECT_GT(simPolls, 0);

    // With a starting batch too: the end of its last iteration is the run's end.
    for (int batch : {1, 0}) {
        tick(4);
        mainWindow.calls.clear();
        control().setInt32(rtc::kBatch, batch);
        tick(2);
        tick(2);
        EXPECT_EQ(std::count(mainWindow.calls.begin(), mainWindow.calls.end(), "sl_stopClick"), 1) << batch;
    }
}

// A batch of three iterations: the run's status names each as the simulation reports it, and
// none once the batch has ended.
TEST_F(MainShellTest, TheRunStatusNamesTheBatchsIteration)
{
    currentScenario = addScenario("s");
    BatchRep* batch = db.batches.create(100, 100, "Bat");
    batch->runs = 3;
    const std::string plain = shell.runStatusText();
    for (int iteration = 1; iteration <= 3; ++iteration) {
        RuntimeMsg record("", "Bat", 0, 1);
        record.kind = 15;
        record.setText(std::to_string(iteration).c_str());
        currentScenario->rtEnter(&record);
        EXPECT_EQ(shell.runStatusText(), plain + " - iteration " + std::to_string(iteration) + " of 3");
    }
    RuntimeMsg end("", "Bat", 0, -1);
    end.kind = 15;
    currentScenario->rtLeave(&end);
    EXPECT_EQ(shell.runStatusText(), plain);
}

TEST_F(MainShellTest, ARunningBeatGivesTheScenarioTheSimulationsTime)
{
    ScnRep* scenario = addScenario("s");
    currentScenario = scenario;
    startUp();
    control().set(rtc::kSimTime, 65.0f);
    tick(4);
    EXPECT_STREQ(scenario->timeText(), "00:01:05");
}

TEST_F(MainShellTest, TheSelectionMailboxIsReadWithinItsField)
{
    ScnRep* scenario = addScenario("s");
    int nextId = 1;
    for (const std::string& name : {std::string("alpha"), std::string("beta")}) {
        auto* entity = new EntRep(scenario, 14);
        entity->setName(name.c_str());
        entity->id = nextId++;
        scenario->entities.addElem(entity, 1);
    }
    currentScenario = scenario;
    startUp();
    tick(4);
    auto select = [&](const std::string& name) {
        std::memset(upd_.data() + upd::kSelectionName, 0, 2 * upd::kSelectionSize);
        std::memcpy(upd_.data() + upd::kSelectionName, name.data(), name.size());
        update().setInt32(upd::kSelectionFlag, -1);
        tick(4);
        EXPECT_EQ(update().int32(upd::kSelectionFlag), 0) << name;
    };
    select("beta");
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_STREQ(currentEntity->name, "beta");
    EXPECT_EQ(currentEntity->selected, 1);
    EntRep* beta = currentEntity;
    select("beta");
    EXPECT_EQ(currentEntity, beta);
    EXPECT_EQ(beta->selected, 1);  // the current entity is not selected again
    // Without a terminator the name is the field's 80 bytes, which name no entity.
    select(std::string(100, 'n'));
    EXPECT_EQ(currentEntity, nullptr);
    select("alpha");
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_STREQ(currentEntity->name, "alpha");
}

TEST_F(MainShellTest, TheFollowedEntityIsCentredWhenItLeavesTheViewCentre)
{
    ScnRep* scenario = addScenario("s");
    scenario->terrain = std::make_unique<TerrainRep>();
    TerrainRep& terrain = *scenario->terrain;
    terrain.setSize(400, 300);
    terrain.verticalAspect = -1.0f;
    auto* entity = new EntRep(scenario, 14);
    entity->setName("e");
    scenario->entities.addElem(entity, 1);
    currentScenario = scenario;
    currentEntity = entity;
    update().setInt32(upd::kFollow, 1);
    startUp();
    tick(4);
    // The run follows the entity's player.
    EntRep* running = scenario->findEntity("e");
    ASSERT_NE(running, nullptr);
    ASSERT_NE(running, entity);
    const double pixel = 1.0 / (double(terrain.scale) * terrain.zoom);
    const struct {
        double pixels;
        int enabled, shown, selected;
        bool centred;
    } cases[] = {
        {49, 1, 1, 0, false}, {50, 1, 1, 0, true}, {80, 0, 1, 1, false},
        {80, 1, 0, 0, false}, {80, 1, 0, 1, true},
    };
    for (const auto& c : cases) {
        terrain.shiftX = terrain.shiftY = 0.0f;
        terrain.scrollX = 3.0f;
        const double x = terrain.centre.x + (c.pixels - 3) * pixel;  // c.pixels off the centre with the scroll
        const double y = terrain.centre.y - 10 * pixel;
        running->rec->setX(x);
        running->rec->setY(y);
        running->rec->setEnabled(int16_t(c.enabled));
        running->rec->setShown(int16_t(c.shown));
        running->selected = int16_t(c.selected);
        tick(4);
        if (c.centred) {
            EXPECT_FLOAT_EQ(terrain.shiftX, float(terrain.scale * terrain.zoom * (terrain.centre.x - x))) << c.pixels;
            EXPECT_FLOAT_EQ(terrain.shiftY, float(terrain.scale * terrain.zoom * (terrain.centre.y - y) * -1.0));
            EXPECT_EQ(terrain.scrollX, 0.0f);
        } else {
            EXPECT_EQ(terrain.shiftX, 0.0f) << c.pixels << c.enabled << c.shown << c.selected;
            EXPECT_EQ(terrain.scrollX, 3.0f);
        }
    }
}

TEST_F(MainShellTest, InPerspectiveTheCameraLooksAtTheFollowedEntity)
{
    Draw draw;
    draw.viewMode = Draw::k3DView;
    ScnRep* scenario = addScenario("s");
    scenario->terrain = std::make_unique<TerrainRep>();
    TerrainRep& terrain = *scenario->terrain;
    terrain.setSize(400, 300);
    terrain.setView(&draw);
    auto* entity = new EntRep(scenario, 14);
    entity->setName("e");
    scenario->entities.addElem(entity, 1);
    currentScenario = scenario;
    currentEntity = entity;
    startUp();
    tick(4);
    EntRep* running = scenario->findEntity("e");
    ASSERT_NE(running, nullptr);
    running->rec->setX(terrain.centre.x + 5000.0);
    running->rec->setY(terrain.centre.y - 2000.0);
    running->rec->setZ(120.0);
    running->rec->setEnabled(1);
    running->rec->setShown(1);
    for (int follow : {0, 1}) {
        update().setInt32(upd::kFollow, follow);
        shell.centreMapOn(running->rec->x(), running->rec->y());
        const float expected[3] = {follow ? float(terrain.centre.x + 5000.0) : 0.0f,
                                   follow ? float(terrain.centre.y - 2000.0) : 0.0f, follow ? 120.0f : 0.0f};
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_FLOAT_EQ(draw.camera.target[axis], expected[axis]) << follow << axis;
        EXPECT_EQ(terrain.shiftX, 0.0f);  // the plan view's offsets stay
    }
    terrain.setView(nullptr);
}

TEST_F(MainShellTest, TheFirstRunningBeatCountsHighlightsDownAroundThePlayersAndUpdatesTheGlobe)
{
    ScnRep* scenario = addScenario("s");
    scenario->terrain = std::make_unique<TerrainRep>();
    TerrainRep& terrain = *scenario->terrain;
    terrain.hasGlobe = 1;
    preferences.daylight = 1;
    preferences.terminator = 1;
    currentScenario = scenario;
    startUp();
    tick(2);
    scenario->highlight = 5;
    tick(4);
    EXPECT_EQ(scenario->highlight, 3);
    EXPECT_EQ(getIdMode(), 1);
    EXPECT_EQ(terrain.globeDaylight, 0);  // the globe view is off
    terrain.globe = 1;
    tick(4);
    EXPECT_EQ(scenario->highlight, 3);
    EXPECT_EQ(terrain.globeDaylight, 1);
    EXPECT_EQ(terrain.globeTerminator, 1);
    setIdMode(0);
}

TEST_F(MainShellTest, FollowingTheSimulationsSelectionSelectsTheEntityNode)
{
    ScnRep* scenario = addScenario("s");
    auto* entity = new EntRep(scenario, 14);
    entity->setName("beta");
    scenario->entities.addElem(entity, 1);
    scenario->highlight = 2;
    currentScenario = scenario;
    PlainObj behaviour(15, "b");
    workspace.currentBehaviour = &behaviour;
    shell.followSimSelection("beta");
    EXPECT_EQ(currentEntity, entity);
    EXPECT_EQ(scenario->highlight, 1);
    EXPECT_TRUE(called("selectEnvNode 14 beta"));
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    shell.followSimSelection("none");
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_EQ(scenario->highlight, 0);
}

// The reports come once start-up is over, each warning under its own title.
TEST_F(MainShellTest, StartUpPreparesTheDisplayAndReportsPlugInsThatFailedToLoad)
{
    Draw draw;
    mainWindow.drawing = &draw;
    PluginFolder empty(install_.file("Plugins"));
    // As the start-up database's open binds the defaults.
    db.plugins.setDefaults();
    auto broken = std::make_unique<Importer>();
    broken->status = Importer::kNoExport;
    db.importers.importers.push_back(std::move(broken));
    startUp();
    EXPECT_EQ(startingUp, 0);
    EXPECT_EQ(db.navigation.mapDraw, &draw);
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Plugins|Some plugins could not be loaded\nCheck Warn Window",
                                                         "Importers|Some Importer Dll could not be loaded\nCheck Warn Window"}));
    EXPECT_EQ(shell.welcome.releaseNotes, "file://" + install_.path() + "/Doc/release_notes_6.htm");
    EXPECT_EQ(shell.welcome.helpIndex, "file://" + install_.path() + "/Help/html/index.html");
    db.importers.clear();
    EXPECT_EQ(db.plugins.loadErrors(), 22 * PlugFunc::kMissing) << "every default library missing";
    for (PlugFunc& slot : db.plugins.calls)
        slot.status = PlugFunc::kLoaded;
    db.navigation.setDraw(nullptr);
    mainWindow.drawing = nullptr;
}

// A clipboard object that, told to forget, asks the shell to forget the same object again.
class ReentrantObj final : public PlainObj {
public:
    ReentrantObj(const char* text, MainShell* shell, std::vector<std::string>* log)
        : PlainObj(5, text), shell_(shell), log_(log)
    {
    }
    ReentrantObj* clone() override
    {
        auto* copy = new ReentrantObj(name, shell_, log_);
        copyTo(copy);
        return copy;
    }
    void forget(Base* object) override
    {
        log_->push_back(std::string(name) + " forgets " + object->name);
        shell_->forgetObject(object);
    }

private:
    MainShell* shell_;
    std::vector<std::string>* log_;
};

TEST_F(MainShellTest, ForgettingAnObjectReachesEveryClipboardItemOnce)
{
    std::vector<std::string> log;
    ReentrantObj first("first", &shell, &log);
    ReentrantObj second("second", &shell, &log);
    ReentrantObj gone("gone", &shell, &log);
    cutPaste.add(&first);
    cutPaste.add(&second);
    shell.forgetObject(&gone);
    EXPECT_EQ(log, (std::vector<std::string>{"first forgets gone", "second forgets gone"}));
    log.clear();
    shell.forgetObject(&gone);  // not held any more as being forgotten
    EXPECT_EQ(log.size(), 2u);
    cutPaste.clear();
}

TEST_F(MainShellTest, TheSpeedSliderWritesTheFactor)
{
    const struct {
        int position;
        float factor;
        bool normal;
    } cases[] = {{-3, 8.0f, true}, {0, 1.0f, false}, {10, 0.0009765625f, true}};
    for (const auto& c : cases) {
        shell.sl_simSpeedChange(c.position);
        EXPECT_EQ(control().get<float>(rtc::kSpeed), c.factor) << c.position;
        EXPECT_EQ(mainWindow.enabled["sl_normSpeed"], c.normal) << c.position;
        EXPECT_EQ(shell.speedFactor, c.factor);
    }
    shell.sl_simSpeedChange(11);
    EXPECT_EQ(control().get<float>(rtc::kSpeed), 0.0009765625f);

    control().setInt32(rtc::kMaxSpeed, 1);
    shell.sl_normSpeedClick();
    EXPECT_EQ(control().get<float>(rtc::kSpeed), 1.0f);
    EXPECT_EQ(control().int32(rtc::kMaxSpeed), 0);
    EXPECT_FALSE(mainWindow.down["sl_maxSpeed"]);
    EXPECT_TRUE(called("track sl_simSpeed 0"));
}

TEST_F(MainShellTest, StatusTextsShowTimeRateAndCounts)
{
    EXPECT_STREQ(shell.mapStatusText(), "");
    EXPECT_STREQ(shell.runStatusText(), " - 0 hz - ent: ");
    ScnRep* scenario = addScenario("s");
    int nextId = 1;
    for (const char* name : {"a", "b"}) {
        auto* entity = new EntRep(scenario, 14);
        entity->setName(name);
        entity->id = nextId++;
        scenario->entities.addElem(entity, 1);
    }
    scenario->buildRuntimePlayers();
    currentScenario = scenario;
    const std::string t = scenario->timeText();
    const struct {
        int rate, base, position, maxSpeed;
        std::string text;
    } cases[] = {
        {60, 30, -3, 0, t + "  /8 - 60 hz /2 - ent: 2"},
        {60, 30, 0, 1, t + "  max - 60 hz x2 - ent: 2"},
        {60, 30, 0, 0, t + " - 60 hz - ent: 2"},
        {60, 30, 10, 0, t + "  x1024 - 60 hz x2 - ent: 2"},
        {10, 30, -1, 0, t + "  /2 - 10 hz /3 - ent: 2"},
        {45, 30, -1, 0, t + "  /2 - 45 hz /2 - ent: 2"},
        {0, 30, -1, 0, t + "  /2 - 0 hz - ent: 2"},
        {60, 0, 0, 1, t + "  max - 60 hz - ent: 2"},
    };
    for (const auto& c : cases) {
        control().set(rtc::kRate, c.rate);
        db.options.rtcFreq = c.base;
        control().setInt32(rtc::kMaxSpeed, c.maxSpeed);
        shell.sl_simSpeedChange(c.position);
        EXPECT_EQ(shell.runStatusText(), c.text) << c.rate << " " << c.base << " " << c.position;
    }
    const std::string catalogs = std::to_string(scenario->catalog ? scenario->catalog->nbElem() : 0);
    const struct {
        int focus;
        int mapPage;
        int spritePage;
        std::string text;
    } pages[] = {
        {0, 1, 0, t + " - entities: 2 - catalogs: " + catalogs},
        {2, 1, 0, "categories: 0 - features: 0"},
        {3, 1, 0, "material: 0 - proximity: 0"},
        {9, 1, 0, "roads: 0 "},
        {10, 1, 0, "winds: 0 "},
        {3, 0, 0, "winds: 0 "},  // neither page: the previous text stays
        {3, 0, 1, "categories: 0 - sprites: 0"},
        {0, 1, 1, "categories: 0 - sprites: 0"},
    };
    for (const auto& page : pages) {
        scenario->mapFocus = page.focus;
        shell.mapPageShown = page.mapPage;
        shell.spritePageShown = page.spritePage;
        EXPECT_EQ(shell.mapStatusText(), page.text) << page.focus << " " << page.mapPage << page.spritePage;
    }
}

} // namespace

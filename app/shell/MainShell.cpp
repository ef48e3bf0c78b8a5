/*
 * Takes the main window through its start-up and then, beat by beat, keeps it in step with the
 * simulation. Each timer beat enters through mapBeatTimer: BeatWorker runs the start-up sequence
 * once, waits for the splash to fade and updates the run buttons, and then the beat either follows
 * the run or polls for idle events. The simulation's state is read from the control and update
 * blocks, and widgets are reached by name through MainApp. While beatBusy is set, the beat stops
 * after BeatWorker and the diagram is not painted. Work that must wait for a later beat is left in
 * pending flags, and lastRunState holds the previous beat's state so that a run's start and end
 * are each handled once.
 */
#include "app/shell/MainShell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/run/RunButtons.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/VersionCheck.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/Repository.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "workspace/DatabasePaths.h"
#include "workspace/WorkspaceState.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "map/Draw.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/EntRecord.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

// Runs parallel to kCaptionDefaults: a caption's number is its position in both tables, so index 8
// is "lb_welcome" here and "Welcome" there. An entry added, moved or removed in one needs the same
// in the other.
const char* const MainShell::kCaptionKeys[kCaptionCount] = {
    "lb_void",    "lb_logics", "lb_knowledge", "lb_models",   "lb_diagram", "lb_terrain",
    "lb_winds",   "lb_maps",   "lb_welcome",   "lb_hmi",      "lb_meshes",  "lb_roads",
    "lb_rnav",    "lb_features", "lb_som",     "lb_omt",      "lb_stnmsg",  "lb_stndef",
    "lb_pdu",     "lb_classes",
};

// These fill captions_ from construction until the start-up sequence reads the named texts, so a
// tab row built earlier still has a caption.
const char* const MainShell::kCaptionDefaults[kCaptionCount] = {
    "Void",   "Logics", "Knowledge", "Models",   "Diagram", "Terrain",  "Winds",    "Map",
    "Welcome", "HMI",   "Meshes",    "Roads",    "RNav",    "Features", "SOM",      "OMT",
    "Messages", "Definitions", "PDUs", "Classes",
};

namespace {

// sl_start has to stay first: the stopped state enables the first entry and disables the others.
constexpr const char* kRunButtons[] = {"sl_start",    "sl_pause",    "sl_stop",
                                       "sl_maxSpeed", "sl_simSpeed", "sl_normSpeed"};

// Both wrap the block's address as it is at the moment of the call, with length 0 while there is
// none. Calling them afresh picks up a block that was attached or dropped since the last beat.
LinkBytes control() { return {rtcBlock, rtcBlock ? rtc::kSize : 0}; }
LinkBytes update() { return {updBlock, updBlock ? upd::kSize : 0}; }

// The id of the entity the run's beats follow (the current one), kNoEntity before the first
// beat of a run follows one: the main window's, of which there is one.
constexpr int kNoEntity = -1;
int followedId = kNoEntity;

// The scenario's map focus values that have a status text of their own.
constexpr int kFocusFeatures = 2;
constexpr int kFocusMeshes = 3;
constexpr int kFocusRoads = 9;
constexpr int kFocusWinds = 10;

constexpr int kEntityNode = 14;  // a design entity's node in the environment tree

void enable(const char* name, bool on) { MainApp->setControlEnabled(name, on); }

// A substring test, so an entry for a folder below the installation, such as its bin, is enough.
bool pathHolds(const char* path, const char* folder)
{
    return std::strstr(path, folder) || strcasestr(path, folder);
}

// " x2", " /3": the ratio of the simulation's rate to the base frequency, or its inverse when
// the rate is the smaller, rounded half up; none while either is 0.
std::string ratioText(int rate, int base, char sign)
{
    if (rate <= 0 || base <= 0)
        return "";
    // The integer division is the test: it is 0 exactly when the rate is below the base. A rate of
    // 100 over a base of 50 gives q = 2 and "2"; 30 over 100 gives 0, so the inverse 3.33 is taken
    // and rounds to "3". The sign comes from the caller and does not depend on which way the ratio
    // went.
    const float q = rate / base ? float(rate) / float(base) : float(base) / float(rate);
    return std::string(" ") + sign + std::to_string(int(std::floor(q + 0.5f)));
}

// A name too long for the field is cut, and the result is still terminated.
void copyName(char* field, size_t size, const char* name) { std::snprintf(field, size, "%s", name); }

// The database name is kept only after it opened or saved, and the database refuses a name longer
// than its own field: the preference's copy is never cut.
static_assert(sizeof Preferences::databaseName >= sizeof Database::name);

} // namespace

// The polling and waiting used in a real run. The shell calls them through the link it was
// constructed with, so another set can be passed in their place.
BeatLink BeatLink::live()
{
    return {::pollSimQueues, ::pollIdleEvents,
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

MainShell::MainShell(const StartupOptions& options, Preferences& preferences, BeatLink link)
    : options_(options), preferences_(preferences), link_(std::move(link)), codeInsight_(&preferences)
{
    std::copy(kCaptionDefaults, kCaptionDefaults + kCaptionCount, captions_);
}

// Does nothing without a splash, so the start-up checks can call it before a message without
// testing first.
void MainShell::closeSplash()
{
    if (splash)
        MainApp->closeSplash();
}

// Runs once, from the first beat. The steps build on each other: texts before the tabs that show
// them, the database before the map is fitted, the panes arranged before the map takes its size,
// and the window shown last.
void MainShell::RunStartupSequence()
{
    // The timer is stopped for the whole sequence and started again near its end with the
    // database's own rate.
    MainApp->setMapBeat(1000, false);
    MainApp->showWindow(MainHooks::kHidden);
    beatBusy = 1;
    MainApp->setWaitCursor(true);
    MainApp->setInterfaceTexts();
    for (int i = 0; i < kCaptionCount; ++i)
        captions_[i] = namedText(kCaptionKeys[i]);
    MainApp->setTabText("TabEnv", 0, namedText("lb_design"));
    MainApp->setTabText("TabEnv", 1, namedText("lb_runtime"));
    MainApp->runCommand("fillModeTabs");
    MainApp->runCommand("fillViewTabs");
    MainApp->runCommand("captionTreeNodes");
    checkInstallation();
    // Without preferences nothing below can work. This return leaves the beat stopped and beatBusy
    // set.
    if (preferences_.notLoaded) {
        closeSplash();
        TErrorDlg::ShowError("Fatal Error", "/default.db cannot be found in BRINDLEX_DIR\nCannot continue!", 0);
        MainApp->runCommand("MM_ExitClick");
        return;
    }
    if (const char* path = std::getenv("PATH"); path && !pathHolds(path, getInstallDir())) {
        closeSplash();
        MainApp->showHint("Hint",
                          "Cannot find $BRINDLEX_DIR/bin in PATH.\nIt is recommanded to add it manually.\n",
                          1002);
    }
    computeWelcomeAddresses();
    MainApp->runCommand("fillRecentMenu");
    for (const char* menu : {"buildImportMenu", "buildExportMenu", "MM_FeaturesClick", "MM_SpritesClick"})
        MainApp->runCommand(menu);
    database().prepareDisplay(MainApp->mainDrawing());
    MainApp->setAutoSaveInterval(preferences_.autoSaveMinutes * 60000);
    resetToolBars();
    openStartupDatabase();
    database().initTerrains();
    MainApp->showWindow(MainHooks::kMaximised);
    MainApp->setCaption();
    openStartupRepository();
    MainApp->setControlText("tf_timeJump", "00:00:00");
    // Only a request: the fit is done by the first beat that gets past beatBusy.
    fitMapPending = 1;
    MainApp->runCommand("bt_CenterAllClick");
    MainApp->refreshAll();
    MainApp->runCommand("selectInEnvTree");
    // The label shows the part after the last slash, so "demo/town.db" appears as "town.db".
    const char* slash = std::strrchr(preferences_.databaseName, '/');
    MainApp->setControlText("lb_DbSelected", slash ? slash + 1 : preferences_.databaseName);
    MainApp->arrangeStartupPanes(preferences_.showRepository != 0);
    MainApp->runCommand("bt_dualvClick");
    MainApp->refitMap();
    showUpdateNotes();
    openEditor3D();
    checkCompilers();
    runCommandLine();
    // A simulation the command line launched counts the workstation's silence while the beat is
    // still held: the slow steps after the launch each mark the workstation present.
    markWorkstationPresent();
    applySkin();
    reportCodeLength();
    const char* ready = namedText("lb_ready");
    // A text equal to its own key means that none was found, and an empty line is output instead
    // of the key.
    MainApp->addOutput(std::strcmp(ready, "lb_ready") ? ready : "");
    markWorkstationPresent();
    if (preferences_.checkUpdates) {
        // The answer is kept for showVersionNotice, which presents it later.
        versionNotice_ = MainApp->checkVersion(true);
        MainApp->addOutput(versionNotice_.c_str());
        markWorkstationPresent();
    }
    checkPools();
    markWorkstationPresent();
    const bool headerParsed = prepareCodeInsight();
    markWorkstationPresent();
    MainApp->runCommand("setDiagramTitle");
    database().redrawElevation();
    // Tested after applySkin, which falls back to the default skin when the skin folder is
    // missing.
    if (!preferences_.defaultSkin)
        MainApp->skinPopupMenus();
    const int rate = database().options.guiFreq;
    // The rate is turned into whole milliseconds: 25 gives 40 and 30 gives 33. A rate of 0 or less
    // gives one beat a second and avoids dividing by zero.
    MainApp->setMapBeat(rate > 0 ? 1000 / rate : 1000, true);
    // Released before the window is shown, because paintDiagram returns at once while it is set
    // and the first paint would leave the diagram empty.
    beatBusy = 0;
    if (splash)
        splash->fading = 1;
    MainApp->showWindow(MainHooks::kShown);
    // Over the shown window, and not on a start that generated the code or quits when done.
    if (!headerParsed && !options_.generateCode && !options_.exitWhenDone)
        showCodeInsightHint();
}

// The notice is cleared whether or not it was shown, so a second call has nothing to announce.
void MainShell::showVersionNotice()
{
    if (announcesNews(versionNotice_))
        MainApp->showHint("Update Manager", (versionNotice_ + "\nGo to Help::Check for Updates").c_str(), 1005);
    versionNotice_.clear();
}

// Reports the missing variable and returns; the start-up goes on.
void MainShell::checkInstallation()
{
    if (std::getenv("BRINDLEX_DIR"))
        return;
    closeSplash();
    TErrorDlg::ShowError("",
                         "Set environment variable: BRINDLEX_DIR\nto: /opt/brindlex, or reboot\n"
                         "if you have just installed the program.",
                         0);
}

void MainShell::computeWelcomeAddresses()
{
    const std::string install = std::string("file://") + getInstallDir();
    welcome.releaseNotes = install + "/Doc/release_notes_6.htm";
    welcome.helpIndex = install + "/Help/html/index.html";
    // No maker's site: the web page shows the help index.
    welcome.webSite = welcome.helpIndex;
}

// Each kind with errors gets a warning of its own, so up to three can follow one another.
void MainShell::reportPluginErrors()
{
    const Database& db = database();
    const struct {
        int errors;
        const char* title;
        const char* text;
    } reports[] = {
        {db.plugins.loadErrors(), "Plugins", "Some plugins could not be loaded\nCheck Warn Window"},
        {db.validation.loadErrors(), "Validation", "Some validation Dll could not be loaded\nCheck Warn Window"},
        {db.importers.loadErrors(), "Importers", "Some Importer Dll could not be loaded\nCheck Warn Window"},
    };
    for (const auto& report : reports)
        if (report.errors)
            TWarningDlg::ShowWarning(report.title, report.text, 0);
}

// The state before anything is current. The refresh later in the start-up sets the copy and
// repository buttons from what was opened.
void MainShell::resetToolBars()
{
    for (const char* label : {"lb_ScnSelected", "lb_EntSelected", "lb_Ent", "lb_Obj", "lb_ObjSelected"})
        MainApp->setControlText(label, "");
    MainApp->hideToolBars(15);
    MainApp->enableToolBar("MainToolBar", 0);
    enable("btn_new", true);
    for (const char* button : {"btn_fromrep", "btn_torep", "btn_proprep"})
        enable(button, false);
}

void MainShell::openStartupRepository()
{
    Preferences& p = preferences_;
    if (!p.autoLoadRepository || !p.repositoryName[0]) {
        MainApp->setControlText("lb_RepActive", "");
        return;
    }
    // Set only while the repository is opened and its tree filled. It must be back at 0
    // afterwards, or the next refresh would rebuild the repository tree in place of the design
    // trees.
    repositoryMode = 1;
    if (!repository().open(p.repositoryPath, p.repositoryName)) {
        TErrorDlg::ShowError("", "Cannot load the Repository!", 0);
        // With the name emptied, the label below is empty too.
        p.repositoryName[0] = '\0';
    }
    MainApp->setControlText("lb_RepActive", p.repositoryName);
    MainApp->rebuildTree(true);
    repositoryMode = 0;
}

// The installation's update marker opens the welcome page on the release notes.
void MainShell::showUpdateNotes()
{
    std::error_code error;
    if (std::filesystem::exists(std::string(getInstallDir()) + "/update", error) &&
        MainApp->selectMapTab(caption(kWelcome)))
        MainApp->runCommand("onMapChange");
}

// A scenario whose 3-D world shows at start opens in the 3-D editor.
void MainShell::openEditor3D()
{
    ScnRep* scenario = currentScenario;
    // Both conditions are needed: the scenario must have a 3-D file and must ask for it to be
    // shown at start.
    if (!scenario || !scenario->editor3D.getFile() || !scenario->editor3D.showAtStart)
        return;
    MainApp->selectTab("ModeTab", kEditor3DTab);
    scenario->fitToTerrain();
}

// Tells a file that is not there from one that does not load, because the start-up treats the two
// differently. The preferences change only after a successful opening, so a failure keeps the
// earlier name.
int MainShell::openDatabase(const char* name)
{
    const std::string file = databaseFile(preferences_.databasePath, name);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return kNoDatabase;
    if (!MainApp->openDatabase(file.c_str(), 0))
        return kNotLoaded;
    copyName(preferences_.databaseName, sizeof preferences_.databaseName, name);
    preferences_.addRecent(preferences_.databaseName);
    return kOpened;
}

// The first case that applies wins: create from a template, open the one named on the command
// line, reopen the last one, or start without any.
void MainShell::openStartupDatabase()
{
    Preferences& p = preferences_;
    auto cannotLoad = [&] {
        TErrorDlg::ShowError("", "Cannot load the Database!", 0);
        // Emptying the name keeps the window from showing a database that is not open.
        p.databaseName[0] = '\0';
    };
    if (options_.createDatabase) {
        // A database that is there but does not load is never replaced by the template.
        if (openDatabase(options_.dbName) != kNoDatabase)
            return;
        Database& db = database();
        if (!db.createFromTemplate(options_.templateName)) {
            TErrorDlg::ShowError("", strAdd("Cannot find the template ", options_.templateName), 0);
            return;
        }
        auto* scenario = new ScnRep(&db);
        scenario->setName("stk");
        db.addScenario(scenario);
        db.setCurrentScenario(scenario);
        // The preference and the recent list take the new name only if the file was written.
        if (db.save(p.databasePath, options_.dbName)) {
            copyName(p.databaseName, sizeof p.databaseName, db.name);
            p.addRecent(p.databaseName);
        }
    } else if (options_.loadDatabase) {
        // Only a missing file is reported here and empties the name; one that is there but does
        // not load leaves the preference as it was.
        if (openDatabase(options_.dbName) == kNoDatabase)
            cannotLoad();
    } else if (p.autoLoadDatabase && p.databaseName[0]) {
        // A copy is needed because openDatabase writes into databaseName, the very field this text
        // comes from.
        const std::string last = p.databaseName;
        if (openDatabase(last.c_str()) != kOpened) {
            // If the last database does not open, the one named "empty" is tried. Should that be
            // missing as well, the error is shown and the name emptied, so nothing is added to the
            // recent list.
            if (openDatabase("empty") == kNoDatabase)
                cannotLoad();
            if (p.databaseName[0])
                p.addRecent(p.databaseName);
        }
    } else {
        p.databaseName[0] = '\0';
    }
}

// Code is generated before the engine is built from it. Exiting takes precedence over launching,
// so with both options set nothing is launched.
void MainShell::runCommandLine()
{
    if (options_.generateCode)
        MainApp->runCommand("sl_generateClick");
    if (options_.buildEngine)
        MainApp->runCommand("sl_compileClick");
    if (options_.exitWhenDone)
        MainApp->runCommand("MM_ExitClick");
    else if (options_.startEngine)
        MainApp->runCommand("sl_launchClick");
}

// Without a skin folder the preference itself is switched to the default skin, and the start-up
// reads it again before it skins the popup menus.
void MainShell::applySkin()
{
    Preferences& p = preferences_;
    if (p.defaultSkin) {
        guiLogPrintf("Use Default Windows Skin\n");
        return;
    }
    const std::string folder = std::string(getDataDir()) + "/Resource/Skins";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        p.defaultSkin = 1;
    guiLogPrintf("Use Skin: %s\n", p.skinName);
    guiLogPrintf("Skin Directory: %s\n", p.defaultSkin ? "Cannot Find Skin Directory!" : folder.c_str());
    if (!p.defaultSkin)
        MainApp->applySkin(folder.c_str(), p.skinName);
}

void MainShell::reportCodeLength()
{
    const char* text = std::getenv("CODE_MLENGTH");
    // An unset variable, or one that does not begin with a number, counts as 0 and is not logged.
    const long length = text ? std::strtol(text, nullptr, 10) : 0;
    if (length)
        guiLogPrintf("Code Max Length set to: %ld bytes\n", length);
}

// Compares the pool sizes in the preferences with those of the update block. The two tests are
// independent: wanting 8 entities with room for 5 gives both the error and the warning, while
// wanting 500 with room for 200 gives the error alone.
void MainShell::checkPools()
{
    const LinkBytes block = update();
    const struct {
        int wanted;
        int capacity;
        int minimum;
        const char* tooLarge;
        const char* tooSmall;
    } pools[] = {
        {preferences_.maxEntities, block.int32(upd::kPoolSize), 10,
         "Cannot increase Entity Pool!\nDelete Brindlex GUI & SIM processes and restart\n",
         "Entity Pool is < 10!\nIncrease this value in:\nEnvironment::Runtime::Max Entities\n"},
        {preferences_.simGuiEvents, block.int32(upd::kSimEvents + kEventHead.capacity), 50,
         "Cannot increase Sim -> Gui Event Pool!Delete Brindlex GUI & SIM processes and restart\n",
         "Runtime Sim -> Gui Event Pool is < 50!\nIncrease this value in:\nEnvironment::Runtime::Sim->Gui!\n"},
        {preferences_.guiSimEvents, block.int32(upd::kGuiEvents + kEventHead.capacity), 10,
         "Cannot increase Gui -> Sim Event Pool!Delete Brindlex GUI & SIM processes and restart\n",
         "Runtime Gui -> Sim Event Pool is < 10!\nIncrease this value in:\nEnvironment::Runtime::Gui->Sim!\n"},
    };
    for (const auto& pool : pools) {
        if (pool.wanted > pool.capacity)
            TErrorDlg::ShowError("", pool.tooLarge, 0);
        if (pool.wanted < pool.minimum)
            TWarningDlg::ShowWarning("", pool.tooSmall, 0);
    }
}

// Derives the generated header's name from the database's: "demo/town.db" with a generation path
// of "/tmp/gen" gives "/tmp/gen/town.h". The result tells whether that header could be parsed,
// which decides whether the hint is shown.
bool MainShell::prepareCodeInsight()
{
    codeInsight_.load();
    std::string stem = preferences_.databaseName;
    if (const size_t slash = stem.find_last_of('/'); slash != std::string::npos)
        stem.erase(0, slash + 1);
    // The length test keeps a name that is nothing but ".db" from becoming empty.
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, ".db") == 0)
        stem.resize(stem.size() - 3);
    const std::string header = std::string(preferences_.generationPath) + "/" + stem + ".h";
    return codeInsight_.parseHeader(header.c_str()) != 0;
}

void MainShell::showCodeInsightHint()
{
    MainApp->showHint("Hint", "You must generate the code\nto improve Code Insight", 1001);
}

// Asks only when the database and the preferences name different compilers, and not again for a
// scenario that was already asked about, whatever the answer was.
void MainShell::checkCompilers()
{
    ScnRep* scenario = currentScenario;
    DbOptions& o = database().options;
    if (!scenario || scenario->compilerAsked || o.compilerVersion() == preferences_.compilerKind)
        return;
    const std::string text = std::string("Database setting: ") + o.compilerName() + "\nPreference: " +
                             preferences_.compilerName() + "\nChange to " + preferences_.compilerName() + " ";
    if (TQuestionDlg::AskQuestion("Compilers differ", text.c_str(), nullptr) == 1) {
        copyName(o.compName, sizeof o.compName, preferences_.compilerPath);
        copyName(o.linkName, sizeof o.linkName, preferences_.linkerPath);
        // The options belong to the database, so changing them makes it need saving.
        database().modified = 1;
    }
    scenario->compilerAsked = 1;
}

// Guards against being entered again for the same object while it is being forgotten. A list is
// kept because forgetting one object may lead to another.
void MainShell::forgetObject(Base* object)
{
    if (std::find(forgetting_.begin(), forgetting_.end(), object) != forgetting_.end())
        return;
    forgetting_.push_back(object);
    cutPaste.forget(object);
    // The position is searched for again, since nested calls may have grown or shortened the list
    // in the meantime.
    forgetting_.erase(std::find(forgetting_.begin(), forgetting_.end(), object));
}

// One beat of the window. When sender is true BeatWorker goes first and may hold the rest of the
// beat through beatBusy.
void MainShell::mapBeatTimer(bool sender)
{
    if (sender)
        BeatWorker();
    if (beatBusy)
        return;
    // Uses up this beat; the refit it requests is done by BeatWorker on a later one.
    if (cursorResetPending) {
        mapRefitPending = 1;
        cursorResetPending = 0;
        MainApp->resetCursor();
        return;
    }
    // The flag is left set on purpose: BeatWorker clears it together with the refit request, and
    // until then no beat draws on a map of the old size.
    if (resizePending) {
        mapRefitPending = 1;
        return;
    }
    const int state = control().int32(rtc::kState);
    // The block is tested along with the state, and followRun relies on the scenario tested here.
    if (rtcBlock && (state == rtc::kRunning || state == rtc::kPaused) && currentScenario) {
        followRun();
    } else {
        link_.pollIdleEvents();
        if (currentScenario && (mapPageShown || spritePageShown))
            MainApp->paintMap();
    }
    if (treeRebuildPending) {
        MainApp->rebuildTree(repositoryMode != 0);
        treeRebuildPending = 0;
    }
    if (fitMapPending) {
        // Zooming out comes first, so that fitting the view to the entities starts from the full
        // map.
        MainApp->unzoomMap();
        // With no terrain to show, the view shows the scenario's entities.
        if (mapPageShown && currentScenario && !currentScenario->terrain->hasLayers())
            currentScenario->fitViewToEntities();
        fitMapPending = 0;
    }
}

// Needs a current scenario. The time and the queues are brought up to date first and the refresh
// comes last, so the window shows the state of this beat.
void MainShell::followRun()
{
    currentScenario->updateTime();
    if (TerrainRep* terrain = currentScenario->terrain.get())
        terrain->drawEarth(1116, preferences_);
    // Before the players are built at the run's start there is nothing for the queued records to
    // update.
    if (currentScenario->runtimeBuilt)
        link_.pollSimQueues();
    // Read before the followed entity is compared, so an entity picked in the simulation is
    // followed in the same beat.
    readSelectionMailbox();
    // The first beat that follows an entity shows its run at once, not at its next records.
    if (const int followed = currentEntity ? currentEntity->id : kNoEntity; followed != followedId) {
        followedId = followed;
        if (currentEntity)
            markRun(*currentEntity);
    }
    followCurrentEntity();
    MainApp->refreshAll();
}

// Moves the map only if following is switched on and the entity has an enabled record that is
// shown or is selected.
void MainShell::followCurrentEntity()
{
    if (!currentEntity || !update().int32(upd::kFollow))
        return;
    EntRep* entity = currentScenario->findEntityById(currentEntity->id);
    const EntRecord* record = entity ? entity->rec : nullptr;
    if (!record || !record->enabled() || !(record->shown() || entity->selected >= 1))
        return;
    // Leaves the map still while the entity stays near the middle, so it does not shift on every
    // beat.
    if (isNearViewCentre(record->x(), record->y()))
        return;
    centreMapOn(record->x(), record->y());
    // The centre has moved, so the positions on the screen have to be worked out again.
    currentScenario->reproject(1116);
}

// On a view 800 wide the centre is 400: an entity at 430 is near and one at 450 is not, and the
// height is tested the same way. Without a terrain the answer is true, so the caller does not try
// to move anything.
bool MainShell::isNearViewCentre(double x, double y) const
{
    const TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!terrain)
        return true;
    return std::fabs(terrain->toScreenX(x) - terrain->width / 2.0f) < 50.0f &&
           std::fabs(terrain->toScreenY(y) - terrain->height / 2.0f) < 50.0f;
}

void MainShell::centreMapOn(double x, double y)
{
    TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!terrain || !mapPageShown)
        return;
    Draw* draw = terrain->view();
    // In the 3-D view the coordinates passed in are not used; the camera takes its target from the
    // entity's record.
    if (draw && draw->viewMode == Draw::k3DView) {
        followInPerspective(*draw);
        return;
    }
    terrain->centreOn(x, y);
}

// The 3-D camera looks at the followed entity's position in the entity pool.
void MainShell::followInPerspective(Draw& draw)
{
    // Tested here as well, because centreMapOn does not look at the follow flag itself.
    if (!currentEntity || !update().int32(upd::kFollow))
        return;
    EntRep* entity = currentScenario->findEntityById(currentEntity->id);
    if (const EntRecord* record = entity ? entity->rec : nullptr) {
        const float target[3] = {float(record->x()), float(record->y()), float(record->z())};
        draw.setTarget(target);
    }
}

// A negative flag means that a name is waiting. It is set back to 0 after the name has been taken,
// and also when that entity was already current, or the same request would be handled again on
// each beat.
void MainShell::readSelectionMailbox()
{
    const LinkBytes block = update();
    if (block.int32(upd::kSelectionFlag) >= 0)
        return;
    // One byte more than the field, for the terminator of a name that fills it.
    char name[upd::kSelectionSize + 1];
    block.text(upd::kSelectionName, upd::kSelectionSize, name, sizeof name);
    if (!currentEntity || std::strcmp(currentEntity->name, name) != 0)
        followSimSelection(name);
    block.setInt32(upd::kSelectionFlag, 0);
}

// The old selection is dropped before the search, so a name the scenario does not know leaves no
// entity current.
void MainShell::followSimSelection(const char* name)
{
    currentScenario->fadeAll();
    currentScenario->unselectAll(1112);
    currentEntity = currentScenario->findEntity(name);
    if (currentEntity) {
        currentEntity->select(1);
        MainApp->selectEnvNode(kEntityNode, currentEntity->name);
    }
    // An entity is no diagram object, so it cannot be the current attachment.
    currentAttachment = nullptr;
    workspace.currentBehaviour = nullptr;
}

// After the start-up sequence the same beat goes on to the run state below. If there is a splash,
// later beats return early until it has faded.
void MainShell::BeatWorker()
{
    markWorkstationPresent();
    if (startingUp) {
        RunStartupSequence();
        startingUp = 0;
        // After start-up, so that each warning keeps its own title.
        reportPluginErrors();
    } else if (splash) {
        // Set again on each of these beats, which keeps mapBeatTimer from going on while the
        // splash is up.
        beatBusy = 1;
        if (splash->fading == -1) {
            MainApp->releaseSplash();
            splash = nullptr;
            beatBusy = 0;
        }
        return;
    }
    if (mapRefitPending) {
        MainApp->refitMap();
        // Clearing resizePending here is what lets mapBeatTimer draw again after a resize.
        mapRefitPending = resizePending = 0;
    }
    run.watchSimulation();
    const LinkBytes block = control();
    const int state = block.int32(rtc::kState);
    showRunButtons(state);
    showRunState();
    // Stored after showRunButtons, which compares the new state with the previous one.
    lastRunState = state;
    if (rtcBlock && (state == rtc::kRunning || state == rtc::kPaused))
        link_.sleepMs(10);
    else
        link_.pollIdleEvents();
}

void MainShell::showRunButtons(int state)
{
    const LinkBytes block = control();
    // Nothing is loaded or the engine has not begun, so no run button has an effect yet.
    if (!block.int32(rtc::kLoaded) || state == rtc::kFresh) {
        for (const char* button : kRunButtons)
            enable(button, false);
        return;
    }
    if (state == rtc::kRunning) {
        const bool replay = MainApp->isMenuChecked("MM_LogReplay");
        enable("sl_start", true);
        enable("sl_pause", true);
        enable("sl_stop", true);
        enable("sl_maxSpeed", !replay);
        // The speed can be set only in real-time mode 0, outside a replay and while the engine is
        // not told to run at full speed.
        enable("sl_simSpeed",
               database().options.rtMode == 0 && !replay && !block.int32(rtc::kMaxSpeed));
        setIdMode(1);
        // True only on the beat that first sees a new run. Going from stopped to running passes,
        // while going on after a pause does not, so the players and behaviour times of a paused
        // run are kept.
        if (lastRunState != rtc::kRunning && lastRunState != rtc::kResumeRequest &&
            lastRunState != rtc::kPaused) {
            database().fadeAll();
            if (ScnRep* scenario = currentScenario) {
                scenario->buildRuntimePlayers();
                scenario->resetBehaviourTimes();
            }
            MainApp->clearDiagram();
            database().fadeAll();
            // Makes the next followRun mark the current entity afresh, even if it is the one
            // followed in the last run.
            followedId = kNoEntity;
            run.runConfirmed();
        }
    } else if (state == rtc::kPaused) {
        enable("sl_start", true);
        enable("sl_pause", false);
        enable("sl_stop", true);
    } else if (state == rtc::kStopped) {
        // Comparing pointers is enough, because button is taken from the same table.
        for (const char* button : kRunButtons)
            enable(button, button == kRunButtons[0]);
        MainApp->setControlDown("sl_launch", true);
        // A batch's iterations follow each other in one run: its end is the last one's.
        if (lastRunState != rtc::kStopped)
            MainApp->runCommand("sl_stopClick");
    }
}

// Each step doubles or halves the factor: position 2 gives 0.25, which runStatusText shows as
// "x4", and -3 gives 8, shown as "/8". Positions outside -3 to 10 are ignored.
void MainShell::sl_simSpeedChange(int position)
{
    if (position < -3 || position > 10)
        return;
    const float factor = std::ldexp(1.0f, -position);
    control().set(rtc::kSpeed, factor);
    enable("sl_normSpeed", factor != 1.0f);
    speedFactor = factor;
}

void MainShell::sl_normSpeedClick()
{
    MainApp->setTrackPosition("sl_simSpeed", 0);
    MainApp->setControlDown("sl_maxSpeed", false);
    control().setInt32(rtc::kMaxSpeed, 0);
    // Called directly, so the factor returns to 1 without depending on the slider to report its
    // move.
    sl_simSpeedChange(0);
}

// The first case that fits gives the text, and the focus values count only while the map page is
// shown. If none fits, the last text stays. The pointer is good until the next call.
const char* MainShell::mapStatusText()
{
    ScnRep* scenario = currentScenario;
    auto count = [](int n) { return std::to_string(n); };
    if (!scenario)
        mapStatus_.clear();
    else if (mapPageShown && scenario->mapFocus == kFocusFeatures)
        mapStatus_ = "categories: 0 - features: " + count(scenario->countFeatures());
    else if (mapPageShown && scenario->mapFocus == kFocusMeshes)
        mapStatus_ = "material: " + count(scenario->meshes.materials.nbElem()) +
                     " - proximity: " + count(scenario->meshes.proximities.nbElem());
    else if (mapPageShown && scenario->mapFocus == kFocusWinds)
        mapStatus_ = "winds: 0 ";
    else if (mapPageShown && scenario->mapFocus == kFocusRoads)
        mapStatus_ = "roads: " + count(scenario->roads.roads.nbElem()) + " ";
    else if (spritePageShown)
        mapStatus_ = "categories: 0 - sprites: " + count(database().hmi.countSprites());
    else if (mapPageShown)
        mapStatus_ = std::string(scenario->timeText()) + " - entities: " + count(scenario->entities.nbElem()) +
                     " - catalogs: " + count(scenario->catalog ? scenario->catalog->nbElem() : 0);
    return mapStatus_.c_str();
}

// With a factor of 0.5, a rate of 200 and a base of 100, the time is followed by "  x2 - 200 hz
// x2". The first figure is the speed asked for and the second the ratio of rate to base. The
// pointer is good until the next call.
const char* MainShell::runStatusText()
{
    ScnRep* scenario = currentScenario;
    const std::string time = scenario ? scenario->timeText() : "";
    const int rate = control().get(rtc::kRate);
    const int base = database().options.rtcFreq;
    const std::string hz = std::to_string(rate) + " hz";
    if (control().int32(rtc::kMaxSpeed))
        runStatus_ = time + "  max - " + hz + ratioText(rate, base, 'x');
    else if (speedFactor > 1.0f)
        runStatus_ = time + "  /" + std::to_string(int(speedFactor)) + " - " + hz + ratioText(rate, base, '/');
    else if (speedFactor < 1.0f)
        runStatus_ = time + "  x" + std::to_string(int(1.0f / speedFactor)) + " - " + hz + ratioText(rate, base, 'x');
    else
        runStatus_ = time + " - " + hz;
    // The label is added even without a scenario; only the number after it is left out.
    runStatus_ += " - ent: ";
    if (scenario)
        runStatus_ += std::to_string(scenario->runtimePlayerCount());
    if (const BatchRep* batch = database().batches.runningBatch())
        runStatus_ += " - iteration " + std::to_string(batch->iteration) + " of " + std::to_string(batch->runs);
    return runStatus_.c_str();
}

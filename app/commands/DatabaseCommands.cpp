// The File commands of the main window: open, reopen, save and save-as of the database.

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/ViewMemory.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "editors/terrain/LayersEditor.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/WarnBox.h"
#include "model/entities/ModelList.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/DatabasePaths.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kDatabaseFilter = "Database Files (*.db);;All Files (*)";
constexpr int kStopWaitMs = 250;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kScenarioType = 17;
constexpr int kBothPanes = 15;
constexpr int kPlanView = 0;
constexpr int kEditorView = 3;
constexpr int kOpenHint = 1000;

// The controls that write or remove the database where it lies.
constexpr const char* kSavingControls[] = {"sl_savedb", "MM_SaveDb", "MM_DeleteDb", "MM_RevertDb"};

// N is taken from the array itself, so the bound always fits the field. Longer text is cut to N -
// 1 characters and still ends with a zero: an 8-byte field keeps "databas" of "database".
template <std::size_t N>
void copyField(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

// Where the file dialogs start: the database folder, else the data folder's "Db".
std::string dialogFolder(const Preferences& preferences)
{
    return preferences.databasePath[0] ? preferences.databasePath : std::string(getDataDir()) + "/Db";
}

bool simulationLive()
{
    // Asks for the loaded flag and not for the run state, so a simulation that is loaded but
    // neither running nor paused counts too.
    return LinkBytes{rtcBlock, rtcBlock ? rtc::kSize : 0}.int32(rtc::kLoaded) != 0;
}

std::string lastComponent(const char* name)
{
    // "a/b/c.db" gives "c.db", a name without a slash comes back whole, and one that ends with a
    // slash gives an empty string.
    const char* slash = std::strrchr(name, '/');
    return slash ? slash + 1 : name;
}

// Each scenario's SVG sets that no ".vgm" holds, saved when the user agrees.
void keepVectorMaps()
{
    for (ScnRep* scenario : database().scenarios)
        if (scenario->terrain) {
            // A fresh editor is made for each scenario and set to its terrain only for this step.
            // Scenarios without terrain are skipped.
            LayersEditor editor;
            editor.setTerrain(scenario->terrain.get());
            editor.keepSvgSets(scenario->name);
        }
}

} // namespace

void TMainApp::buildDatabaseCommands()
{
    auto button = [this](const char* name, std::function<void(QObject*)> handler) {
        auto* control = MainToolBar->findChild<QToolButton*>(fromLatin1(name));
        // Earlier click connections to this window are removed first, so that one click does not
        // run two handlers.
        disconnect(control, &QToolButton::clicked, this, nullptr);
        connect(control, &QToolButton::clicked, this, [control, handler] { handler(control); });
    };
    button("sl_newdb", [this](QObject* sender) { sl_newdbClick(sender); });
    button("sl_opendb", [this](QObject* sender) { sel_opendb(sender); });
    button("sl_savedb", [this](QObject* sender) { sl_savedbClick(sender); });
    buildLifecycleCommands();
}

TNameDlg& TMainApp::nameDialog()
{
    // Made on first use and then kept. The window is its Qt parent and deletes it along with
    // itself.
    if (!nameDlg_)
        nameDlg_ = new TNameDlg(this);
    return *nameDlg_;
}

void TMainApp::sel_opendb(QObject*)
{
    FileQuery query;
    query.folder = dialogFolder(preferences_);
    query.filter = kDatabaseFilter;
    const std::string chosen = chooseFile(query);
    // An empty answer means that no file was chosen, and the open database stays as it is.
    if (!chosen.empty())
        openDatabase(chosen.c_str(), 1);
}

std::string TMainApp::askOpenFile(const char* folder, const char* filter)
{
    FileQuery query;
    query.folder = folder;
    query.filter = filter;
    return chooseFile(query);
}

void TMainApp::fillRecentMenu()
{
    auto* menu = namedChild<QMenu>("MM_ReopenDb");
    menu->clear();
    // The first entry is the open database.
    const FArray<char>& recent = preferences_.recentDatabases;
    for (int i = 1; i < recent.nbElem(); ++i) {
        std::string caption = recent[i];
        // The caption ends at the first line break. Without one, find answers npos, min turns that
        // into the size, and erase removes nothing.
        caption.erase(std::min(caption.find('\n'), caption.size()));
        // Qt reads a single & in a menu text as a shortcut mark, so each one is doubled to be
        // shown.
        QAction* action = menu->addAction(fromFileName(caption.c_str()).replace(u'&', QStringLiteral("&&")));
        // The action carries the entry's index in the recent list, not its name. sel_reopendb
        // looks the name up when the action is triggered.
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, action] { sel_reopendb(action); });
    }
}

void TMainApp::sel_reopendb(QObject* sender)
{
    auto* action = qobject_cast<QAction*>(sender);
    const FArray<char>& recent = preferences_.recentDatabases;
    // A sender that is not an action gives -1. The range test also covers a list that has become
    // shorter since the menu was filled.
    const int index = action ? action->data().toInt() : -1;
    if (index < 0 || index >= recent.nbElem())
        return;
    openDatabase(databaseFile(preferences_.databasePath, recent[index]).c_str(), 1);
}

void TMainApp::enableDatabaseSaving(bool on)
{
    // The flag does more than the disabled controls: sl_savedbClick reads it and goes to save-as,
    // whichever way the save was called.
    foreignDatabase_ = !on;
    for (const char* name : kSavingControls)
        setControlEnabled(name, on);
}

void TMainApp::stopSimulationForOpen()
{
    sl_stopClick(nullptr);
    setControlDown("sl_launch", false);
    quitSimulation();
}

int TMainApp::openDatabase(const char* path, int askSave)
{
    // Returns 1 when the database opened, and 0 when the user keeps the simulation running or the
    // load fails. A refusal here comes before anything is closed.
    if (simulationActive()) {
        if (TQuestionDlg::AskQuestion("", "Simulation is Running!\nStop Simulation", nullptr) != 1)
            return 0;
        stopSimulationForOpen();
    }
    Database& db = database();
    // Asked before the open database is closed, so that Yes saves what the user sees.
    if (db.modified && askSave &&
        TQuestionDlg::AskQuestion("", "Current Database is modified.\nDo you want to save it", nullptr) == 1)
        sl_savedbClick(nullptr);
    const std::string file = path;
    setWaitCursor(true);
    // The beat stays marked busy while the database is exchanged. endOpen clears the mark, so each
    // return from here on has to go through it.
    shell.beatBusy = 1;
    shell.cursorResetPending = 1;
    mapResetPending = 1;

    openGuiLog();
    WarnBox::reload();
    clearViewMemory(viewMemory());
    dialogs.closeDesignDialogs();
    // The new database's scenario nodes are made of the closed one's.
    closeDatabase(true);
    // Only entities and catalogs are taken off the clipboard. Items of other kinds stay and can be
    // pasted into the next database.
    cutPaste.removeType(kEntityType);
    cutPaste.removeType(kCatalogType);

    const DatabaseLocation where = locateDatabase(file, preferences_.databasePath);
    enableDatabaseSaving(!where.foreign);
    if (where.foreign) {
        guiLogPrintf("Warning: %s | %s\n", file.c_str(), preferences_.databasePath);
        WarnBox::show();
        showHint("Hint", "As Database is not from local /Data/Db\nUse SaveAs to create a copy in /Db\n", kOpenHint);
    }
    repositoryMode = 0;
    designTree->clearEnvTree();
    copyField(preferences_.databaseName, where.name);
    cutPaste.resetFlags();
    currentScenario = nullptr;

    if (!db.open(where.root.c_str(), where.name.c_str())) {
        TErrorDlg::ShowError(where.name.c_str(), "Cannot load the Database!", 0);
        // The name was set before the load. Emptying it after a failure makes a later save ask for
        // a place instead of writing over the file that could not be read.
        preferences_.databaseName[0] = '\0';
        setCaption();
        endOpen();
        return 0;
    }
    // Only a database that opened is the one the next start opens.
    if (!where.foreign) {
        preferences_.addRecent(where.name.c_str());
        fillRecentMenu();
    }
    if (db.scenarios.nbElem() == 0) {
        if (TQuestionDlg::AskQuestion("Warning", "No Scenario defined\nCreate one", nullptr) == 1)
            newScenario("", 1);
        else
            showToolBar(kBothPanes, nullptr);
    }
    clearWorkspaceState();
    currentModels = &db.models;
    setCaption();
    // A simulation still loaded at this point is stopped, unless the new database is set as a
    // slave. The options are those just read, so this cannot be tested before the open.
    if (simulationLive() && !db.options.slave) {
        sl_stopClick(nullptr);
        shell.sleepMs(kStopWaitMs);
        setControlDown("sl_launch", false);
        quitSimulation();
    }
    attachRuntimeRings();
    followMapSize();
    shell.sleepMs(kStopWaitMs);
    designTree->dbJustOpened = 1;
    // The tree first, for the start scenario's node; the window is refreshed once it is shown.
    rebuildTree(false);
    showOpenedDatabase();
    endOpen();
    return 1;
}

void TMainApp::clearWorkspaceState()
{
    shell.mapPageShown = 1;
    shell.spritePageShown = 0;
    clearCurrentObjects();
    setDiagramTitle(-1, "", "", "", "", "");
    setControlText("tf_timeJump", "00:00:00");
}

// The node of the start scenario, else the first scenario's; its routing makes it current.
void TMainApp::selectStartScenario()
{
    Database& db = database();
    // An unknown default id gives null, and the empty name is then passed to the tree. The current
    // scenario is read again below because the selection may have set it.
    const ScnRep* start = db.getScenarioById(db.defaultScenario);
    designTree->env.selectInEnvTree(kScenarioType, start ? start->name : "");
    if (QTreeWidgetItem* node = currentScenario ? designTree->env.findScenarioNode(currentScenario->id) : nullptr)
        node->setExpanded(true);
}

void TMainApp::showOpenedDatabase()
{
    selectStartScenario();
    // Showing the start scenario refreshed the window; without one it is refreshed here.
    if (!currentScenario)
        refreshAll();
    preferences_.saveChanged("default.db");
    // The start-up sequence reports them once, after its own open.
    if (!startingUp) {
        shell.reportPluginErrors();
        addOutput("Done!");
    }
    bt_CenterAllClick();
    sbBeat.start();
    const bool editor = currentScenario && currentScenario->editor3D.showAtStart;
    ModeTab->setCurrentIndex(editor ? kEditorView : kPlanView);
    for (const char* item : {"MM_LogReplay", "MM_LogRecord"})
        if (auto* action = namedChild<QAction>(item))
            action->setChecked(false);
    hideReplayWindow();
    // A start-up gives the hint itself once its window shows.
    if (!shell.prepareCodeInsight() && !startingUp)
        MainShell::showCodeInsightHint();
    setControlText("lb_DbSelected", lastComponent(preferences_.databaseName).c_str());
    shell.checkCompilers();
}

void TMainApp::endOpen()
{
    designTree->dropParkedNodes();
    guiLogFlush();
    // A rate below 1 Hz counts as 1, and the beat is never 0 ms.
    const int rate = std::max(1, database().options.guiFreq);
    mapBeat.setInterval(std::max(1, 1000 / rate));
    shell.beatBusy = 0;
    showWindow(kShown);
    raise();
}

bool TMainApp::sl_savedbClick(QObject* sender)
{
    // The result is true only when the database was written and is no longer marked as modified.
    // The locked mode and a running simulation are refused before anything is changed.
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Save Database", 0);
        return false;
    }
    if (simulationActive()) {
        TWarningDlg::ShowWarning("", "Cannot Save Database during Runtime!", 0);
        return false;
    }
    Database& db = database();
    if (db.scenarios.nbElem() == 0 &&
        TQuestionDlg::AskQuestion("Warning", "No Scenario defined\nCreate one", nullptr) == 1)
        newScenario("", 1);
    // A database from outside the database folder is written only where save-as puts it.
    if (!preferences_.databaseName[0] || foreignDatabase_) {
        sl_saveasdbClick(sender);
        // Save-as returns nothing, so the modified flag tells how it went: after a cancelled file
        // dialog a modified database is still modified, and the answer is false.
        return !db.modified;
    }
    keepVectorMaps();
    setControlDown("sl_savedb", true);
    ProgressBar->setValue(0);
    openGuiLog();
    WarnBox::reload();
    repositoryMode = 0;
    setWaitCursor(true);
    // Saving empties the clipboard, so objects copied before it cannot be pasted afterwards.
    cutPaste.clear();
    bool saved = db.save(preferences_.databasePath, preferences_.databaseName) == 1;
    // Shown once: showing the pane again would reload it from the log without these lines.
    WarnBox::show();
    if (!saved) {
        TErrorDlg::ShowError("", "Cannot save the Design Database.\nCheck the Save Directory!", 0);
    } else {
        WarnBox::add("Design Database Saved");
        // The runtime database is written only when a control asked for the save. The save offered
        // by openDatabase passes null and writes the design database alone. A failure here is
        // reported but does not change the result.
        if (sender && !db.saveRT(db.options.simPath, db.options.simName))
            TErrorDlg::ShowError("", "Cannot save the Runtime Database.\nCheck the path in Setting::Runtime!", 0);
        else if (sender)
            WarnBox::add("Runtime Database Saved");
    }
    ProgressBar->setValue(100);
    strFreeAll();
    setWaitCursor(false);
    setControlDown("sl_savedb", false);
    sbBeat.start();
    return saved && !db.modified;
}

void TMainApp::sl_saveasdbClick(QObject*)
{
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Save the Database", 0);
        return;
    }
    FileQuery query;
    query.save = true;
    query.folder = dialogFolder(preferences_);
    query.filter = kDatabaseFilter;
    query.proposed = lastComponent(preferences_.databaseName);
    const std::string chosen = chooseFile(query);
    if (!chosen.empty())
        saveDatabaseAs(chosen.c_str());
    strFreeAll();
}

int TMainApp::saveDatabaseAs(const char* path)
{
    // The target may differ from the path chosen, so the folder, name and file used from here on
    // are those of the target.
    const SaveAsTarget target = saveAsTarget(path, getDataDir());
    // The file dialog asked about the path as chosen; blanks turned into '_' may name a database
    // that exists.
    const bool converted = std::strchr(path, ' ') != nullptr;
    if (converted && fileExists(target.file.c_str()) &&
        TQuestionDlg::AskQuestion("", (target.name + " already exists.\nDo you want to replace it").c_str(), nullptr) != 1)
        return 0;
    Database& db = database();
    // The new name is put in the options before the save. It stays there even when the save fails.
    db.options.setDbName(target.name.c_str());
    keepVectorMaps();
    if (db.save(target.folder.c_str(), target.name.c_str()) != 1) {
        TErrorDlg::ShowError("", "Cannot save the Database!", 0);
        return 0;
    }
    // Reopened from where it was written.
    return openDatabase(target.file.c_str(), 0);
}

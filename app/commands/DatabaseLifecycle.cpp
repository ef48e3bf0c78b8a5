// The commands that act on the database as a whole: Close All, New, Fix Database, and the
// environment pane's Lock.

#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/ViewMemory.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/Undelete.h"
#include "database/forms/TTmplSlctDlg.h"
#include "model/scenario/ScnRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "viewers/HmiRep.h"
#include "viewers/ViewerList.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;

} // namespace

void TMainApp::buildLifecycleCommands()
{
    MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_newdb"))->setToolTip(QStringLiteral("Create a new Database"));
    auto* lock = findChild<QToolButton*>(QStringLiteral("btn_lock"));
    connect(lock, &QToolButton::clicked, this, [this, lock] { btn_lockClick(lock); });
}

void TMainApp::clearCurrentObjects()
{
    clearCurrentLists();
    currentScenario = nullptr;
    workspace.savedScenario = nullptr;
    currentEntity = nullptr;
    currentAttachment = nullptr;
    workspace.currentBehaviour = nullptr;
    workspace.currentOrder = nullptr;
    workspace.currentReaction = nullptr;
    currentCode = nullptr;
    workspace.currentGraph = nullptr;
    workspace.currentPattern = nullptr;
    currentSqlDb = nullptr;
    currentMesh = nullptr;
    currentWind = nullptr;
    currentRoad = nullptr;
}

void TMainApp::MM_CloseClick(QObject* sender)
{
    // The user's Close All first settles the edits of the open dialogs.
    if (sender && !dialogs.settleDesignDialogs())
        return;
    closeDatabase(false);
}

void TMainApp::closeDatabase(bool keepScenarioNodes)
{
    // Before the objects they are open on go: a closing dialog writes its fields back.
    dialogs.closeDesignDialogs();
    clearDiagram(nullptr);
    // The objects last pasted or undeleted go with the database.
    cutPaste.clearPasted();
    cutPaste.removeType(kEntityType);
    cutPaste.removeType(kCatalogType);
    undeleteObj.clear();
    Database& db = database();
    db.clear();
    db.setCurrentScenario(nullptr);
    db.hmi.clearPanels();

    repositoryMode = 0;
    clearCurrentObjects();
    enableToolBar(MainToolBar, 0);
    enableToolBar(currentDiagramToolBar(), 0);
    enableToolBar(currentMapToolBar(), 0);
    setDiagramTitle(-1, "", "", "", "", "");

    // The 3-D editor's plug-in gives the window back.
    if (mainDraw.viewMode == Draw::kEditorView)
        mainDraw.gl().makeCurrent(mainDraw.hdc, mainDraw.hglrc);
    mainDraw.viewMode = Draw::kPlanView;
    ModeTab->setCurrentIndex(Draw::kPlanView);
    mainDraw.clearWindow();
    clearViewMemory(viewMemory());

    preferences_.databaseName[0] = '\0';
    db.setDefaultOptions();
    shell.codeInsight().reset();
    if (keepScenarioNodes)
        designTree->parkScenarioNodes();
    designTree->clearEnvTree();
    db.options.setDbName(preferences_.databaseName);

    setControlText("lb_DbSelected", "");
    setControlText("lb_ScnSelected", "");
    setCaption();
    enableDatabaseSaving(true);
    setControlEnabled("MM_DeleteDb", false);
    setControlEnabled("MM_RevertDb", false);
    // With the engine loaded, Launch only closes the dialogs and drops the Back memory.
    if (shell.run.engineLoaded)
        sl_launchClick();
    setControlDown("sl_launch", false);
    if (selectMapTab(shell.caption(MainShell::kTerrain)))
        onMapChange(nullptr);
    refreshAll();
}

void TMainApp::sl_newdbClick(QObject*)
{
    if (simulationActive()) {
        if (TQuestionDlg::AskQuestion("", "Simulation is Running!\nStop Simulation", nullptr) != 1)
            return;
        stopSimulationForOpen();
        shell.run.engineLoaded = 0;
    }
    if (TQuestionDlg::AskQuestion("", "Create a New Database", nullptr) != 1)
        return;
    if (database().modified) {
        const int answer = TQuestionDlg::AskQuestion("", "Current Database is modified.\nDo you want to save it", nullptr);
        // A save refused or a save-as cancelled keeps the changes: nothing is closed.
        if (answer == -1 || (answer == 1 && !sl_savedbClick(nullptr)))
            return;
    }
    shell.beatBusy = 1;
    shell.cursorResetPending = 1;
    mapResetPending = 1;
    MM_CloseClick(nullptr);

    // The window copies the template and loads the new database.
    TTmplSlctDlg templates(this);
    templates.reset();
    templates.setObject(nullptr);
    templates.loadMode = 1;
    templates.nameHidden = 0;
    templates.cancelButton()->setEnabled(false);
    templates.execute(namedText("lb_database"));
    // Escape chose no template: New stops with the database closed.
    if (templates.result != 1) {
        shell.beatBusy = 0;
        refreshAll();
        return;
    }

    newScenario("", 1);
    sbBeat.start();
    shell.codeInsight().load();
    refreshAll();
    shell.fitMapPending = 1;
    shell.beatBusy = 0;
}

void TMainApp::MM_FixDbClick(QObject*)
{
    Database& db = database();
    db.logics.fillGroups();
    db.renumberIds();
    db.fix();
    db.modified = 1;
    // The tree nodes name their objects by the old ids.
    designTree->clearEnvTree();
    designTree->rebuildTrees(true);

    // Only a repository that is loaded has anything to fix.
    ::Repository& library = repository();
    if (library.loaded) {
        library.renumber();
        library.modified = 1;
        clearRepTree();
        refreshRepository();
    }
    TWarningDlg::ShowWarning("Fixing Tool", "All databases fixed!\nNow, Save and Recompile.", 1);
}

void TMainApp::btn_lockClick(QObject*)
{
    if (repositoryMode)
        return;
    toggleShownLock();
    refreshAll();
}

namespace {

// Flips the lock flag of every feature of the scenario; false when it has none.
bool toggleFeatureLocks(ScnFeatures& features)
{
    bool any = false;
    for (FeatureMgr* manager : features.managers)
        for (int i = 0; i < manager->features.nbElem(); ++i) {
            Feature* feature = manager->features[i];
            feature->locked = !feature->locked;
            any = true;
        }
    return any;
}

// Flips the lock flag of every panel of the HMI design; false when it has none.
bool togglePanelLocks(HmiRep& design)
{
    for (const auto& panel : design.panels)
        panel->locked = !panel->locked;
    return !design.panels.empty();
}

} // namespace

// The first shown object that exists is locked or unlocked.
void TMainApp::toggleShownLock()
{
    for (BaseObj* object : {static_cast<BaseObj*>(currentLogic), currentKnow, currentModel,
                            static_cast<BaseObj*>(workspace.currentGraph), static_cast<BaseObj*>(workspace.currentPattern),
                            static_cast<BaseObj*>(currentSqlDb)})
        if (object) {
            object->toggleLock();
            return;
        }
    if (currentNetworks) {
        if (BaseList* list = currentNetworks->shownLockList())
            list->toggleLock();
        return;
    }
    for (BaseList* list : {static_cast<BaseList*>(currentViewers), static_cast<BaseList*>(currentBatches),
                           static_cast<BaseList*>(currentFlightPlans), static_cast<BaseList*>(currentOrbits)})
        if (list) {
            list->toggleLock();
            return;
        }
    if (currentEntity) {
        // The entity's flag in memory: it has no file of its own.
        currentEntity->Base::toggleLock();
        return;
    }
    if (currentScenario && toggleFeatureLocks(currentScenario->features))
        return;
    // Every HMI design holds a panel: its panels are taken only while the design is shown.
    if (shell.spritePageShown && togglePanelLocks(database().hmi))
        return;
    for (BaseObj* layer : {static_cast<BaseObj*>(currentMesh), currentWind, static_cast<BaseObj*>(currentRoad)})
        if (layer) {
            layer->toggleLock();
            return;
        }
    if (currentScenario)
        currentScenario->BaseList::toggleLock();
}

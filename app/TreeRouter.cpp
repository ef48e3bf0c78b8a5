// The router of the design tree: a chosen node becomes the current object and its diagram, an
// environment page of the diagram pane, or a dialog.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <string>

#include "app/TMainApp.h"
#include "core/NamedText.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"

namespace {

constexpr int kDiagramView = 13;
constexpr int kMapView = 11;
// Splits the kinds: from here up they are pages, dialogs, terrain layers and code pages, while
// kinds below drop the layer selections and never reach showEnvironmentPage.
constexpr int kFirstPage = 1001;
constexpr int kScenarioType = 17;
constexpr int kPlayerType = 60;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kFlightPlanType = 119;
constexpr int kOrbitType = 131;
// The monitor ring header's fourth word carries the kind of the chosen node.
constexpr size_t kRoutedKind = upd::kMonitor + 12;

bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Null means the kind has no dialog of its own; routeNode then still asks isTerrainLayer, whose
// kinds all go to the one handler TerrainPropShow.
const char* dialogOf(int kind)
{
    switch (kind) {
    case 1033: return "MM_SettingsClick";
    case 1034: return "MM_PluginsClick";
    case 1044: return "MM_ValidationClick";
    case 1041: return "MM_MakeTmplClick";
    case 1068: return "MM_ChannelsClick";
    case 1069: return "MM_AllEventsClick";
    default: return nullptr;
    }
}

bool isTerrainLayer(int kind)
{
    return isOneOf(kind, {1057, 1058, 1070, 1059, 1060, 1061, 1062, 1063, 1064, 1072});
}

} // namespace

// Leaves one node and enters the next in a fixed order: store the old view, note the new kind,
// recall its view, clear the current objects, then route. Routing comes last because its branches
// set again what the reset clears, such as diagramMode and currentSqlDb.
void TMainApp::sel_environment(QObject* sender)
{
    TextLog->hide();
    sb_DiagH->setEnabled(true);
    sb_DiagV->setEnabled(true);
    // envNodeKind still holds the kind being left. Going from kind 17 to kind 60 stores the view
    // under 17 and recalls the one under 60; storing after the assignment below would overwrite
    // the view of 60.
    storeView(kDiagramView, workspace.envNodeKind);
    QTreeWidgetItem* node = DesignEnv->currentItem();
    if (!node)
        return;
    const int kind = treeNodeKind(node);
    workspace.envNodeKind = kind;
    LinkBytes{updBlock, updBlock ? upd::kSize : 0}.setInt32(kRoutedKind, kind);
    // Turned on for every kind first; the branches of routeNode with nothing to add turn it off
    // again.
    enableToolButton(TB_New, "sl_addnew", 1);
    recallView(kDiagramView, kind);
    resetCurrentObjects();
    // From 1001 up the current mesh, wind and road are left alone, so a terrain layer such as 1057
    // is routed with them still current.
    if (kind < kFirstPage)
        dropLayerSelections();
    routeNode(node, kind, sender);
}

// The order of the tests matters. Code pages and dialogs lie above kFirstPage and must be caught
// before the last branch, which takes whatever is left as a page; the object kinds must come
// before the general test for kinds below kFirstPage.
void TMainApp::routeNode(QTreeWidgetItem* node, int kind, QObject* sender)
{
    Database& db = database();
    const int objectId = treeNodeRef(node);
    const int ownerId = treeNodeOwner(node);
    if (kind == 1030 || kind == 1031 || kind == 1032) {
        // Not built yet: the code pages of the user classes.
        enableTreeButton("btn_torep", 0);
        setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
        enableToolBar(MainToolBar, 0);
        showToolBar(kDiagramView, TB_Cod);
        diagramMode = kind;
        showCurrentObject();
    } else if (const char* dialog = dialogOf(kind); dialog || isTerrainLayer(kind)) {
        // A call with a null sender leaves the flag as it is.
        if (sender)
            workspace.swallowPress = 1;
        // Not built yet: the terrain settings and layer dialogs.
        runCommand(dialog ? dialog : "TerrainPropShow");
        showCurrentObject();
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else if (kind == kScenarioType) {
        selectScenario(db.getScenarioById(objectId));
        showToolBar(kDiagramView, TB_Log);
        enableToolBar(TB_Log, 0);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else if (kind == kPlayerType) {
        if (!currentScenario)
            return;
        // The player node carries its scenario as owner, and that scenario becomes current first.
        // An owner that is not found leaves the current scenario in place.
        if (ScnRep* owner = db.getScenarioById(ownerId); owner && owner != currentScenario) {
            currentScenario = owner;
            db.setCurrentScenario(owner);
        }
        // The player is a member of its scenario, so objectId is not needed to find it.
        currentEntity = &currentScenario->player;
        showEntity("");
    } else if (kind == kEntityType || kind == kCatalogType) {
        if (!currentScenario)
            return;
        currentEntity = kind == kEntityType ? currentScenario->findEntityById(objectId)
                                            : currentScenario->findCatalogById(objectId);
        showEntity("");
    } else if (kind == LogkRep::kType) {
        LogkRep* logic = db.logics.findLogicById(objectId);
        // The reset does not touch currentLogic, so choosing the same logic again keeps the
        // selection inside it; only a change unselects.
        if (logic != currentLogic) {
            db.logics.unselectAll();
            currentLogic = logic;
        }
        showLogic();
    } else if (kind == KnowRep::kType) {
        BaseObj* knowledge = db.knowledges.findById(KnowRep::kType, objectId);
        if (knowledge != currentKnow) {
            db.knowledges.unselectAll();
            currentKnow = knowledge;
        }
        showKnowledge();
    } else if (kind == SqlDbRep::kType) {
        SqlDbRep* schema = db.sqlDbs.getById(objectId);
        // Coming from sel_environment, currentSqlDb has just been cleared, so any schema found
        // counts as a change, even the one shown before, and the list is unselected.
        if (schema != currentSqlDb) {
            db.sqlDbs.getList()->unselectAll();
            currentSqlDb = schema;
        }
        showSqlDb();
    } else if (isOneOf(kind, {5, 70, 73, 6, 9, 10, 11, 13, 8, 7})) {
        selectLogicItem(ownerId, objectId, kind);
    } else if ((kind == kFlightPlanType || kind == kOrbitType) && !currentScenario) {
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else if (kind < kFirstPage) {
        // Not built yet: the pages of the models, graphs, patterns, networks, viewers, batch
        // runs, flight plans and orbits, and their items.
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else {
        showEnvironmentPage(node, kind);
    }
}

// Clears what belongs to the node being left. The current scenario, entity, logic and knowledge
// are kept, because routeNode compares against them or needs them to look up the new node.
void TMainApp::resetCurrentObjects()
{
    currentAttachment = nullptr;
    repositoryMode = 0;
    diagramMode = 0;
    currentCode = nullptr;
    currentNetworks = nullptr;
    currentViewers = nullptr;
    currentBatches = nullptr;
    currentFlightPlans = nullptr;
    currentOrbits = nullptr;
    workspace.currentPattern = nullptr;
    currentSqlDb = nullptr;
    workspace.envTreeFocused = 1;
    workspace.repTreeFocused = 0;
    storeView(kMapView, mainDraw.viewMode);
    setControlEnabled("MM_MakeTmpl", false);
}

// Each layer object is told to unselect before its pointer is cleared; the other way round it
// would stay marked as selected with nothing left here to reach it.
void TMainApp::dropLayerSelections()
{
    if (currentScenario)
        database().hmi.unselectAll();
    for (BaseObj* layer : {static_cast<BaseObj*>(workspace.currentMesh), currentWind, static_cast<BaseObj*>(currentRoad)})
        if (layer)
            layer->select(0);
    workspace.currentBehaviour = nullptr;
    workspace.currentMesh = nullptr;
    currentWind = nullptr;
    currentRoad = nullptr;
}

// A null scenario, or the one already current, changes nothing and is only shown again, so the map
// keeps its zoom.
void TMainApp::selectScenario(ScnRep* scenario)
{
    Database& db = database();
    if (scenario && scenario != currentScenario) {
        db.unselectAll();
        currentScenario = scenario;
        // The database holds its own current scenario, which has to change together with
        // currentScenario.
        db.setCurrentScenario(scenario);
        designTree->refreshScenarioNode(true);
        unzoomMap();
    }
    showScenario();
}

// Makes the owning logic current if it is not, then selects the item in it. With logic 4 current,
// an item owned by 4 keeps the diagram, while one owned by 9 clears it first; if 9 is not found,
// the method returns with nothing changed.
void TMainApp::selectLogicItem(int ownerId, int objectId, int kind)
{
    Database& db = database();
    if (!currentLogic || currentLogic->id != ownerId) {
        LogkRep* logic = db.logics.findLogicById(ownerId);
        if (!logic)
            return;
        if (currentEntity)
            currentEntity->unselect();
        clearDiagram(nullptr);
        clearCurrentLists();
        currentSqlDb = nullptr;
        // Set after the two clears, so nothing they reset can undo it.
        currentLogic = logic;
    }
    showToolBar(kDiagramView, TB_Lgk);
    setObjectLabels(namedText("lb_logic"), currentLogic->name);
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    recallView(kDiagramView, LogkRep::kType);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    currentLogic->unselect();
    // The lookup takes the kind as well as the id. If it finds nothing, the logic is shown with no
    // item selected.
    currentAttachment = currentLogic->findById(kind, objectId);
    if (currentAttachment)
        currentAttachment->select(1);
    enableToolBar(MainToolBar, 1);
    enableToolBar(TB_Lgk, 1);
    enableTreeButton("btn_new", 0);
    enableTreeButton("btn_prop", 1);
    designTree->treeDirtyFlags[DesignTree::kLogics] = 1;
    refreshAll();
}

// Starts from a bare state, with the diagram cleared and its tool bars off, and then turns on only
// what the kind offers. Kind 1002, for instance, gets the new and properties buttons and has the
// scenario branch marked for refreshing.
void TMainApp::showEnvironmentPage(QTreeWidgetItem* node, int kind)
{
    clearDiagram(nullptr);
    clearCurrentLists();
    currentSqlDb = nullptr;
    // While a simulation is active, the node to go back to stays the one remembered before.
    if (!simulationActive()) {
        backNode = node;
        setControlEnabled("sl_back", true);
    }
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    enableToolBar(MainToolBar, 0);
    if (QToolBar* shown = currentDiagramToolBar())
        enableToolBar(shown, 0);
    enableTreeButton("btn_new", 0);
    if (isOneOf(kind, {1002, 1005, 1016, 1020, 1022, 1045, 1048})) {
        showToolBar(kDiagramView, TB_New);
        enableTreeButton("btn_new", 1);
    }
    if (kind == 1002 || kind == 1048) {
        enableTreeButton("btn_prop", 1);
        designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
    }
    if (kind == 1001) {
        enableTreeButton("btn_del", 1);
        // Page 1001 is the one that turns this command on; resetCurrentObjects turns it off again
        // when the next node is chosen.
        setControlEnabled("MM_MakeTmpl", true);
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    }
    if (kind == 1027 || kind == 1029) {
        showToolBar(kDiagramView, TB_New);
        enableTreeButton("btn_new", 1);
        designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
        designTree->treeDirtyFlags[DesignTree::kCatalogs] = 1;
    }
    setDiagramTitle(-1, "", "", "", "", "");
    // Set before refreshAll, as are the tree flags above, so that the refresh works on the new
    // page and not on the 0 left by the reset.
    diagramMode = kind;
    workspace.mouseButton = 0;
    refreshAll();
}

// The router of the design tree: a chosen node becomes the current object and its diagram, an
// environment page of the diagram pane, or a dialog.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <string>

#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "navigation/Navigation.h"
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

// The view number goes to storeView(), recallView() and showToolBar() to say which pane is meant;
// kMapView is the second such number.
constexpr int kDiagramView = 13;
constexpr int kMapView = 11;
// The border between object kinds and folder kinds: what no other branch of routeNode() takes is
// shown as a page from 1001 up, and below that gets just the plain toolbar.
constexpr int kFirstPage = 1001;
constexpr int kScenarioType = 17;
constexpr int kPlayerType = 60;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kFlightPlanType = 119;
constexpr int kOrbitType = 131;
constexpr int kSomEntryType = 88;
constexpr int kBatchType = 81;
constexpr int kCurvesType = 42;
// The monitor ring header's fourth word carries the kind of the chosen node.
constexpr size_t kRoutedKind = upd::kMonitor + 12;

bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

const char* dialogOf(int kind)
{
    // The names are commands for runCommand(), and null doubles as "not a dialog node". A case
    // added here therefore also keeps the layer selections when that node is chosen.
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

bool isClassPage(int kind)
{
    // The three kinds must stay consecutive: routeNode() turns them into a section index by
    // subtracting 1030, so 1031 gives kGlobal + 1.
    return isOneOf(kind, {1030, 1031, 1032});
}

bool isTerrainLayer(int kind)
{
    // A kind added here also needs a case in layerTypeOf(), or it opens the default layer page.
    return isOneOf(kind, {1057, 1058, 1070, 1059, 1060, 1061, 1062, 1063, 1064, 1072});
}

// The layer page of a terrain folder of the tree.
int layerTypeOf(int kind)
{
    switch (kind) {
    case 1058: return 45;
    case 1070: return 136;
    case 1059: return 51;
    case 1060: return 95;
    case 1061: return 74;
    case 1062: return 66;
    case 1063: return 94;
    case 1064: return 57;
    // Of the kinds in isTerrainLayer() this serves 1072; 1057 has its own form and does not get
    // this far in openTerrainDialog().
    default: return 137;
    }
}

// Choosing the object that is already current keeps the list's selection. Another one clears the
// selection first, and an id that was not found makes the current pointer null. Both pointer
// arguments must have the same type, because Kind is deduced from each of them.
template <class Kind, class List>
void chooseContainer(Kind* found, Kind*& current, List& list)
{
    if (found == current)
        return;
    list.unselectAll();
    current = found;
}

} // namespace

const TMainApp::NetworkRow* TMainApp::networkRowOf(int kind)
{
    // A row holds the folder's kind, the item's kind and the page both share: 1026 and 54 lead to
    // showLan(). The table is static, so the returned pointer stays valid.
    static const NetworkRow rows[] = {
        {1026, 54, &TMainApp::showLan},
        {1046, 127, &TMainApp::showCigi},
        {1037, 55, &TMainApp::showDis},
        {1066, 125, &TMainApp::showStanag},
    };
    for (const NetworkRow& row : rows)
        if (kind == row.folder || kind == row.item)
            return &row;
    return nullptr;
}

void TMainApp::sel_environment(QObject* sender)
{
    TextLog->hide();
    sb_DiagH->setEnabled(true);
    sb_DiagV->setEnabled(true);
    // The view is stored under the kind of the node being left, so this must come before
    // envNodeKind is overwritten; otherwise the old view would be filed under the new node.
    storeView(kDiagramView, workspace.envNodeKind);
    QTreeWidgetItem* node = DesignEnv->currentItem();
    if (!node)
        return;
    const int kind = treeNodeKind(node);
    workspace.envNodeKind = kind;
    // Without an update block the wrapper gets size 0 instead of the full size.
    LinkBytes{updBlock, updBlock ? upd::kSize : 0}.setInt32(kRoutedKind, kind);
    // The button starts enabled for each node; branches of routeNode() that offer nothing to add
    // switch it off again.
    enableToolButton(TB_New, "sl_addnew", 1);
    recallView(kDiagramView, kind);
    // Must run before routeNode(): each branch there sets just its own pointers and relies on the
    // others being cleared.
    resetCurrentObjects();
    // The class pages, dialogs and terrain folders leave the map's layer selections.
    if (!isClassPage(kind) && !dialogOf(kind) && !isTerrainLayer(kind))
        dropLayerSelections();
    routeNode(node, kind, sender);
}

void TMainApp::routeNode(QTreeWidgetItem* node, int kind, QObject* sender)
{
    Database& db = database();
    // The node carries two ids, its own object's and its owner's; items inside a container need
    // both to be found.
    const int objectId = treeNodeRef(node);
    const int ownerId = treeNodeOwner(node);
    if (isClassPage(kind)) {
        // The page's code is its section's first class's, the built-in one.
        DArray<ClassDef>& section = db.classes.sections[ClassList::kGlobal + kind - 1030];
        // An empty section leaves no code to show, so the pointer is null rather than the address
        // of a missing first entry.
        currentCode = section.nbElem() > 0 ? &section[0]->code : nullptr;
        enableTreeButton("btn_torep", 0);
        setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
        enableToolBar(MainToolBar, 0);
        showToolBar(kDiagramView, TB_Cod);
        enableToolButton(TB_Cod, "sl_eProc", 0);
        // Set by hand because resetCurrentObjects() has just zeroed it.
        diagramMode = kind;
        showCurrentObject();
    } else if (const char* dialog = dialogOf(kind); dialog || isTerrainLayer(kind)) {
        // The flag is set when a sender came with the call; a call with a null sender leaves the
        // next press alone.
        if (sender)
            workspace.swallowPress = 1;
        if (dialog)
            runCommand(dialog);
        else
            openTerrainDialog(kind);
        showCurrentObject();
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else if (kind == kScenarioType) {
        // An id that finds no scenario passes null, and selectScenario() then leaves the current
        // one in place.
        selectScenario(db.getScenarioById(objectId));
        showToolBar(kDiagramView, TB_Log);
        enableToolBar(TB_Log, 0);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else if (kind == kPlayerType) {
        if (!currentScenario)
            return;
        // The player's node can belong to a scenario other than the current one, which then
        // becomes current here. Unlike selectScenario(), this neither clears selections nor resets
        // the map's zoom.
        if (ScnRep* owner = db.getScenarioById(ownerId); owner && owner != currentScenario) {
            currentScenario = owner;
            db.setCurrentScenario(owner);
        }
        // The player is a member of the scenario itself, so no search by id is needed and the
        // pointer is good for as long as the scenario lives.
        currentEntity = &currentScenario->player;
        showEntity("");
    } else if (kind == kEntityType || kind == kCatalogType) {
        if (!currentScenario)
            return;
        // Entities and catalog objects have separate searches, so an id is looked up according to
        // the node's kind.
        currentEntity = kind == kEntityType ? currentScenario->findEntityById(objectId)
                                            : currentScenario->findCatalogById(objectId);
        showEntity("");
    } else if (kind == LogkRep::kType) {
        chooseContainer(db.logics.findLogicById(objectId), currentLogic, db.logics);
        showLogic();
    } else if (kind == KnowRep::kType) {
        // The cast gives both arguments the type of currentKnow, without which the template's type
        // could not be deduced.
        chooseContainer(static_cast<BaseObj*>(db.knowledges.byId(objectId)), currentKnow, db.knowledges);
        showKnowledge();
    } else if (kind == ModelRep::kType) {
        chooseContainer(db.models.getById(objectId), currentModel, db.models);
        showModel();
    } else if (kind == GraphRep::kType) {
        chooseContainer(db.graphs.getById(objectId), currentGraph, db.graphs);
        showGraph();
    } else if (kind == PatternRep::kType) {
        chooseContainer(db.patterns.getById(objectId), currentPattern, db.patterns);
        showPattern();
    } else if (kind == SqlDbRep::kType) {
        // resetCurrentObjects() has already cleared currentSqlDb, so even choosing the same schema
        // again clears the list's selection.
        chooseContainer(db.sqlDbs.getById(objectId), currentSqlDb, *db.sqlDbs.getList());
        showSqlDb();
    } else if (kind == 1025 || kind == FedRep::kType) {
        currentNetworks = &db.networks;
        currentAttachment = db.networks.find(kind, objectId);
        showHla();
        currentSomEntry = nullptr;
    } else if (kind == kSomEntryType) {
        currentNetworks = &db.networks;
        // The owner's id names the federate, and the entry is then searched inside it. The
        // attachment below is the federate, not the entry.
        BaseObj* item = db.networks.find(FedRep::kType, ownerId);
        if (auto* federate = dynamic_cast<FedRep*>(item))
            currentSomEntry = federate->entryById(objectId);
        currentAttachment = item;
        showHla();
    } else if (const NetworkRow* row = networkRowOf(kind)) {
        currentNetworks = &db.networks;
        currentAttachment = db.networks.find(kind, objectId);
        (this->*row->show)();
    } else if (kind == 1036 || kind == kViewerType) {
        currentViewers = &db.viewers;
        currentAttachment = db.viewers.findById(kind, objectId);
        showViewers();
        // Of the branches in this chain, the viewer and batch ones remember the node for the back
        // button; folder pages do so in showEnvironmentPage().
        rememberTreeNode(node);
    } else if (kind == 1043 || kind == kBatchType) {
        currentBatches = &db.batches;
        currentAttachment = db.batches.findById(kind, objectId);
        showBatches();
        rememberTreeNode(node);
    } else if (kind == 1054 || (kind == kFlightPlanType && currentScenario)) {
        // A flight plan, kind 119, gets here when a scenario is current. Without one it falls
        // through to the kind < kFirstPage branch, since 119 is below 1001; the folder 1054 needs
        // no scenario. Orbits below work the same way with 131 and 1067.
        currentFlightPlans = &db.navigation.fplans;
        currentAttachment = db.navigation.fplans.findById(kind, objectId);
        showFlightPlans();
    } else if (kind == 1067 || (kind == kOrbitType && currentScenario)) {
        currentOrbits = &db.navigation.orbits;
        currentAttachment = db.navigation.orbits.findById(kind, objectId);
        showOrbits();
    } else if (const ItemRow* row = itemRowOf(kind)) {
        selectItem(*row, ownerId, objectId, kind);
    } else if (kind < kFirstPage) {
        showToolBar(kDiagramView, TB_New);
        enableToolButton(TB_New, "sl_addnew", 0);
    } else {
        // Reached by folder kinds that no branch above has claimed, so a new folder with its own
        // page needs its branch before this point.
        showEnvironmentPage(node, kind);
    }
}

void TMainApp::openTerrainDialog(int kind)
{
    if (kind == 1057) {
        // A form that is already shown is not shown again.
        if (!DialogRegistry::isShown("TTerrainProp"))
            DialogRegistry::showForm("TTerrainProp");
    } else if (!TLayersProp().isVisible()) {
        // Kind 1059, for example, opens page 51. While the layer form is visible it is left on the
        // page it shows.
        TLayersProp().showLayerPage(layerTypeOf(kind));
    }
}

void TMainApp::rememberTreeNode(QTreeWidgetItem* node)
{
    // During a simulation the back node and its button stay as they were.
    if (simulationActive())
        return;
    backNode = node;
    setControlEnabled("sl_back", true);
}

void TMainApp::resetCurrentObjects()
{
    // The current scenario, entity, logic, knowledge, model and graph are not cleared here:
    // routeNode() and selectItem() compare the chosen node with them to see whether anything
    // changes.
    currentAttachment = nullptr;
    leaveRepositoryMode();
    // The delete command tests diagramMode against its page numbers, so a value left from an
    // earlier folder would send an object's deletion to that folder's kind.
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
    // showEnvironmentPage() enables this again for node 1001.
    setControlEnabled("MM_MakeTmpl", false);
}

void TMainApp::dropLayerSelections()
{
    if (currentScenario)
        database().hmi.unselectAll();
    // The layers are deselected while the pointers still lead to them; once these are null the old
    // selections could not be reached from here. The casts give the list one element type.
    for (BaseObj* layer : {static_cast<BaseObj*>(workspace.currentMesh), currentWind, static_cast<BaseObj*>(currentRoad)})
        if (layer)
            layer->select(0);
    workspace.currentBehaviour = nullptr;
    workspace.currentMesh = nullptr;
    currentWind = nullptr;
    currentRoad = nullptr;
}

void TMainApp::selectScenario(ScnRep* scenario)
{
    Database& db = database();
    // For null or the scenario already current nothing is switched and the page is simply shown
    // again.
    if (scenario && scenario != currentScenario) {
        db.unselectAll();
        currentScenario = scenario;
        // The database keeps its own current scenario, which has to move together with the global
        // one.
        db.setCurrentScenario(scenario);
        designTree->refreshScenarioNode(true);
        unzoomMap();
    }
    showScenario();
}

const TMainApp::ItemRow* TMainApp::itemRowOf(int kind)
{
    // A row gives the item kinds, the container's kind, its toolbar and tree branch, then how to
    // read, set and find the container, what to reset in it and which word labels it. The reset
    // may be null.
    static const ItemRow rows[] = {
        {{5, 70, 73, 6, 9, 10, 11, 13, 8, 7}, LogkRep::kType, &TMainApp::TB_Lgk, DesignTree::kLogics,
         [] { return static_cast<BaseObj*>(currentLogic); },
         [](BaseObj* logic) { currentLogic = static_cast<LogkRep*>(logic); },
         [](int id) -> BaseObj* { return database().logics.findLogicById(id); }, nullptr,
         [](BaseObj*) { return "lb_logic"; }},
        {{29, 30}, KnowRep::kType, &TMainApp::TB_Knw, DesignTree::kKnowledge, [] { return currentKnow; },
         [](BaseObj* knowledge) { currentKnow = knowledge; },
         [](int id) -> BaseObj* { return database().knowledges.byId(id); },
         [](BaseObj* knowledge) {
             // currentKnow is a plain BaseObj pointer, so the type is checked before the contexts
             // are closed.
             if (auto* rules = dynamic_cast<KnowRep*>(knowledge))
                 rules->contexts.closeAll();
         },
         [](BaseObj*) { return "lb_knowledge"; }},
        {{18, 40, 106, 105, 46}, ModelRep::kType, &TMainApp::TB_Mdl, DesignTree::kModels, [] { return currentModel; },
         [](BaseObj* model) { currentModel = model; }, [](int id) { return database().models.getById(id); }, nullptr,
         [](BaseObj*) { return "lb_model"; }},
        {{42, 80}, GraphRep::kType, &TMainApp::TB_Gph, DesignTree::kGraphs,
         [] { return static_cast<BaseObj*>(currentGraph); },
         [](BaseObj* graph) { currentGraph = static_cast<GraphRep*>(graph); },
         [](int id) -> BaseObj* { return database().graphs.getById(id); },
         [](BaseObj* graph) { static_cast<GraphRep*>(graph)->resetCurves(); },
         [](BaseObj* item) { return item->type == kCurvesType ? "lb_curves" : "lb_chart"; }},
        {{99, 123}, PatternRep::kType, &TMainApp::TB_Ptn, DesignTree::kPatterns,
         [] { return static_cast<BaseObj*>(currentPattern); },
         [](BaseObj* pattern) { currentPattern = static_cast<PatternRep*>(pattern); },
         [](int id) -> BaseObj* { return database().patterns.getById(id); },
         [](BaseObj* pattern) { static_cast<PatternRep*>(pattern)->resetFormations(); },
         [](BaseObj*) { return "lb_formation"; }},
        {{103}, SqlDbRep::kType, &TMainApp::TB_Sql, DesignTree::kSqlDbs,
         [] { return static_cast<BaseObj*>(currentSqlDb); },
         [](BaseObj* schema) { currentSqlDb = static_cast<SqlDbRep*>(schema); },
         [](int id) -> BaseObj* { return database().sqlDbs.getById(id); },
         [](BaseObj* schema) { static_cast<SqlDbRep*>(schema)->closeTableWindows(); },
         [](BaseObj* item) { return item->type == SqlDbRep::kType ? "lb_schema" : "lb_sqltable"; }},
    };
    for (const ItemRow& row : rows)
        for (int k : row.kinds)
            if (k == kind)
                return &row;
    // Null sends routeNode() on to its last two branches.
    return nullptr;
}

void TMainApp::selectItem(const ItemRow& row, int ownerId, int objectId, int kind)
{
    const bool logic = row.container == LogkRep::kType;
    // The behaviour containers are named at once, the others after the item that is found.
    const bool namedFirst = logic || row.container == KnowRep::kType || row.container == ModelRep::kType;
    BaseObj* container = row.current();
    // The container is kept if it already is the item's owner, and then the diagram is not
    // cleared. For kind 103 it is searched each time on the router's path, because currentSqlDb
    // has just been reset.
    if (!container || container->id != ownerId) {
        container = row.find(ownerId);
        // An unknown owner ends the call before the diagram or a current pointer has been touched.
        if (!container)
            return;
        if (row.container == KnowRep::kType && currentLogic)
            currentLogic->openGroup(nullptr);
        if (currentEntity)
            currentEntity->unselect();
        clearDiagram(nullptr);
        dropShownContainers();
        // Set last, after the shown containers have been dropped, so that step cannot take the new
        // one away again.
        row.setCurrent(container);
    }
    QToolBar* bar = this->*row.bar;
    showToolBar(kDiagramView, bar);
    if (namedFirst)
        setObjectLabels(namedText(row.word(container)), container->name);
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    // The view is recalled under the container's kind, not the item's: 42 and 80 both bring back
    // the graph's view. It replaces what sel_environment() recalled for the item's kind.
    recallView(kDiagramView, row.container);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    // Clearing and resetting come before the new item is selected; the other way round they would
    // undo its selection.
    container->unselect();
    if (row.reset)
        row.reset(container);
    currentAttachment = container->findById(kind, objectId);
    // An item that is not found leaves the container shown without a selection. For graphs,
    // patterns and schemas the labels are then not renewed either.
    if (currentAttachment) {
        currentAttachment->select(1);
        if (!namedFirst)
            setObjectLabels(namedText(row.word(currentAttachment)), currentAttachment->name);
    }
    // The main toolbar is on as a whole for a logic. For the other containers it is switched off,
    // and three of its buttons are enabled one by one below, so this has to come first.
    enableToolBar(MainToolBar, logic);
    enableToolBar(bar, 1);
    if (logic) {
        enableTreeButton("btn_new", 0);
        enableTreeButton("btn_prop", 1);
    } else {
        for (const char* button : {"sl_erase", "sl_prop", "sl_revert"})
            enableToolButton(MainToolBar, button, 1);
    }
    designTree->treeDirtyFlags[row.branch] = 1;
    refreshAll();
}

void TMainApp::showEnvironmentPage(QTreeWidgetItem* node, int kind)
{
    // The open group is closed before the diagram is cleared and the containers are dropped.
    if (currentLogic)
        currentLogic->openGroup(nullptr);
    clearDiagram(nullptr);
    dropShownContainers();
    rememberTreeNode(node);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    // Everything is switched off first; the tests on the kind below then turn on what the page
    // offers, and a kind can pass more than one, as 1002 does.
    enableToolBar(MainToolBar, 0);
    // The toolbar can be null, when there is none to disable.
    if (QToolBar* shown = currentDiagramToolBar())
        enableToolBar(shown, 0);
    enableTreeButton("btn_new", 0);
    // A kind listed here gets the plain toolbar and the tree's new button. 1027 and 1029 get both
    // in their own test below.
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
        setControlEnabled("MM_MakeTmpl", true);
        showToolBar(kDiagramView, TB_New);
        // Switches off what sel_environment() enabled: this page shows the toolbar but offers
        // nothing to add.
        enableToolButton(TB_New, "sl_addnew", 0);
    }
    if (kind == 1027 || kind == 1029) {
        showToolBar(kDiagramView, TB_New);
        enableTreeButton("btn_new", 1);
        // Both branches are marked whichever of the two folders was chosen.
        designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
        designTree->treeDirtyFlags[DesignTree::kCatalogs] = 1;
    }
    setDiagramTitle(-1, "", "", "", "", "");
    // From here on the delete command knows the folder by this value. Set after clearDiagram() and
    // before refreshAll(), so the refresh already sees the new page.
    diagramMode = kind;
    workspace.mouseButton = 0;
    refreshAll();
}

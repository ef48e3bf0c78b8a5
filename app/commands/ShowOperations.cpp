// Showing the current scenario on the map and in the diagram, the current entity with its
// behaviour tabs, and the current logic, knowledge or SQL schema as a diagram.

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include <array>
#include <cstring>

#include "app/shell/TMainApp.h"
#include "core/Files.h"
#include "core/NamedText.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include <string>
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "interop/Networks.h"
#include "model/scenario/BatchList.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"

namespace {

// Switches the main window to a chosen object: a scenario on the map, an entity with its behaviour
// tabs, or a container or network section in the diagram pane. Each show method does nothing
// without its current object; otherwise it sets labels and selection, drops the other containers,
// sets toolbars and titles, marks tree branches where needed and refreshes. Logic, knowledge,
// models and graphs share showContainer, while schemas, patterns, network sections and lists end
// in showPage. Both take a keepOnly callback that clears the shared current pointers and puts back
// the one being shown.
constexpr int kMapPane = 11;
constexpr int kDiagramView = 13;
constexpr int kScenarioType = 17;
constexpr int kPlayerType = 60;
constexpr int kCatalogType = 63;
constexpr int kMapDetail = 1116;
constexpr int kSelectAgain = -1;

// The name in the GUI-to-simulation selection mailbox; empty without an update block.
std::string mailboxName()
{
    // The buffer is one byte longer than the mailbox field, which leaves room for a terminator
    // when a name fills the field. A missing block is passed with size 0.
    char name[upd::kSelectionSize + 1] = "";
    LinkBytes{updBlock, updBlock ? upd::kSize : 0}.text(upd::kSelectionName, upd::kSelectionSize, name, sizeof name);
    return name;
}

} // namespace

// The object names are the ones the show methods pass to setControlText, such as lb_Ent. Call this
// once: a second call would add another set of labels with the same names.
void TMainApp::buildSelectionLabels()
{
    for (const char* name : {"lb_DbSelected", "lb_ScnSelected", "lb_Ent", "lb_EntSelected", "lb_RepActive"}) {
        auto* label = new QLabel(this);
        label->setObjectName(fromLatin1(name));
        statusBar()->addPermanentWidget(label);
    }
}

void TMainApp::clearShownContainers()
{
    // The open group is closed first, while currentLogic is still at hand, because the call below
    // clears the current lists.
    if (currentLogic)
        currentLogic->openGroup(nullptr);
    dropShownContainers();
}

// Clears the current pointers without touching the logic's open group; showContainer deals with
// that group itself. A caller that wants to keep one object must hold its pointer in a local or a
// parameter beforehand and assign it back afterwards.
void TMainApp::dropShownContainers()
{
    clearCurrentLists();
    currentSqlDb = nullptr;
    currentGraph = nullptr;
    currentPattern = nullptr;
}

void TMainApp::showScenario()
{
    Database& db = database();
    // With no scenario chosen yet, the first in the database becomes current. An empty database
    // leaves it null and the method returns without changing the window.
    if (!currentScenario && db.scenarios.nbElem() > 0)
        currentScenario = db.scenarios[0];
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    diagramMode = 0;
    scenario->relinkAll();
    // Only the shown scenario's objects stay bound to the validation routines.
    db.validation.clearBindings();
    // This follows clearBindings, so any binding made here is not wiped by it.
    scenario->refreshLinks();
    setControlText("lb_ScnSelected", scenario->name);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    setObjectLabels("", "");
    setControlEnabled("MM_MakeTmpl", true);
    scenario->select(1);
    enableToolBar(MainToolBar, 0);
    showToolBar(kMapPane, TB_Scn);
    for (const char* button : {"sl_resize", "sl_erase"})
        enableToolButton(MainToolBar, button, 1);
    for (const char* button : {"btn_del", "btn_prop"})
        enableTreeButton(button, 1);
    if (currentEntity)
        currentEntity->unselect();
    clearShownContainers();
    db.setCurrentScenario(scenario);
    clearDiagram(nullptr);

    // The full set of tabs is put in place before one of them is selected by its caption.
    setFullMapTabs();
    recallView(kDiagramView, kScenarioType);
    TerrainRep* terrain = scenario->terrain.get();
    // True when the scenario has no entities, no terrain with layers, and the database holds at
    // least one HMI sprite. With 0 entities, no terrain and 3 sprites the map opens on the HMI tab
    // with TB_Hmi; a single entity is enough to bring back the terrain tab and TB_Scn.
    const bool hmiOnly = scenario->entities.nbElem() == 0 && !(terrain && terrain->hasLayers()) &&
                         db.hmi.countSprites() > 0;
    // The map's change handler is called by hand only when selectMapTab reports true.
    if (selectMapTab(shell.caption(hmiOnly ? MainShell::kHmi : MainShell::kTerrain)))
        onMapChange(nullptr);
    showToolBar(kMapPane, hmiOnly ? TB_Hmi : TB_Scn);
    // A stored view is applied once and its flag then cleared, so showing the scenario again keeps
    // the user's present view. Without a terrain the flag stays set and the view waits. Zoom and
    // centre are set before the reprojection, which needs both in place.
    if (scenario->viewStored && terrain) {
        terrain->setZoom(scenario->viewZoom);
        shell.centreMapOn(scenario->viewCentre.x, scenario->viewCentre.y);
        scenario->viewStored = 0;
        scenario->reproject(kMapDetail);
    }
    // The branches are marked before refreshAll, so that the refresh finds them dirty.
    for (DesignTree::Branch branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kRNav,
                                      DesignTree::kOrbits})
        designTree->treeDirtyFlags[branch] = 1;
    refreshAll();
    shell.mapBeatTimer(false);
    paintMap();
    setDiagramTitle(0, kDescriptionTab, kScenarioLogTab, "", "", "");
}

// Shows the current entity and its three behaviour tabs. tab is the caption of the wanted tab;
// null or empty means no preference.
void TMainApp::showEntity(const char* tab)
{
    EntRep* entity = currentEntity;
    if (!entity)
        return;
    diagramMode = 0;
    const char* word = entity->type == kPlayerType ? "lb_player" : entity->type == kCatalogType ? "lb_catalog" : "lb_entity";
    setControlText("lb_Ent", namedText(word));
    setControlText("lb_EntSelected", entity->name);
    setObjectLabels("", "");
    setControlEnabled("MM_MakeTmpl", true);
    // The count is read before the selection is cleared, then raised by one: an entity with count
    // 0 is selected again with 1, one with count 1 with 2. Reading it after the unselect calls
    // would lose the earlier value.
    const int count = entity->selected;
    if (currentScenario)
        currentScenario->unselectAll(kAnyType);
    // The entity is also unselected by itself, which covers the case where no scenario is current.
    entity->unselect();
    entity->select(count + 1);
    enableToolBar(MainToolBar, 0);
    showToolBar(kMapPane, TB_Ent);
    for (const char* button : {"sl_resize", "sl_revert", "sl_connect", "sl_erase"})
        enableToolButton(MainToolBar, button, 1);
    for (const char* button : {"btn_del", "btn_prop"})
        enableTreeButton(button, 1);
    clearShownContainers();
    // During a simulation the whole scenario is faded first and the shown entity marked
    // afterwards; the other way round, the fade would come on top of the mark.
    if (simulationActive() && currentScenario) {
        currentScenario->fadeAll();
        markRun(*entity);
    }
    // The selection is sent only if the mailbox holds another name, so showing the same entity
    // again does not repeat it. Without an update block the mailbox name is empty, and an entity
    // with a name is sent.
    if (mailboxName() != entity->name)
        sendSelection(entity, kSelectAgain, nullptr);

    const char* knowledge = shell.caption(MainShell::kKnowledge);
    const char* models = shell.caption(MainShell::kModels);
    // Testing for null and empty here keeps strcmp below from receiving a null tab.
    const bool named = tab && *tab;
    int index = 0;
    // Index 0 is logics, 1 knowledge and 2 models. The second test can overrule the first: if tab
    // names knowledge while the focus is on models, the result is 2.
    if (DiagFocusOnKnowledge() || (named && std::strcmp(tab, knowledge) == 0))
        index = 1;
    if (DiagFocusOnModels() || (named && std::strcmp(tab, models) == 0))
        index = 2;
    setDiagramTitle(index, shell.caption(MainShell::kLogics), knowledge, models, "", "");
    refreshAll();
}

// Common path for logic, knowledge, models and graphs; the flags below hold their differences.
// object must not be null, which the callers check. kind.keepOnly is required, kind.reset is
// optional.
void TMainApp::showContainer(BaseObj* object, const ShownContainer& kind)
{
    const bool logic = kind.type == LogkRep::kType;
    const bool graph = kind.type == GraphRep::kType;
    // Logic and knowledge also become the current attachment at the end; models and graphs leave
    // it unchanged.
    const bool current = logic || kind.type == KnowRep::kType;
    diagramMode = 0;
    setObjectLabels(namedText(kind.word), object->name);
    // Knowledge alone keeps the entity labels: the condition is true for logic, models and graphs.
    if (!current || logic) {
        setControlText("lb_Ent", "");
        setControlText("lb_EntSelected", "");
    }
    // A logic goes up through its own groups; any other container closes the group still open in
    // the current logic. This must precede keepOnly, which drops currentLogic.
    if (logic)
        static_cast<LogkRep*>(object)->groupUp(kAnyType);
    else if (currentLogic)
        currentLogic->openGroup(nullptr);
    if (currentEntity)
        currentEntity->unselect();
    // A graph is the one kind shown without clearing the diagram first.
    if (!graph)
        clearDiagram(object);
    kind.keepOnly(object);
    object->unselect();
    object->fade();
    if (kind.reset)
        kind.reset(object);
    // The main toolbar is enabled as a whole only for a logic. For the others it is disabled, and
    // three of its buttons are then enabled one by one.
    enableToolBar(MainToolBar, logic);
    showToolBar(kDiagramView, kind.bar);
    if (!logic)
        for (const char* button : {"sl_resize", "sl_erase", "sl_revert"})
            enableToolButton(MainToolBar, button, 1);
    if (graph)
        enableToolButton(TB_Gph, "sl_pplot", 0);
    enableTreeButton("btn_new", 0);
    if (!logic) {
        enableTreeButton("btn_del", 1);
        enableTreeButton("btn_prop", 1);
    }
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    recallView(kDiagramView, kind.type);
    // The selection comes after the unselect and fade above, which would otherwise undo it.
    if (current) {
        currentAttachment = object;
        object->select(1);
    }
    designTree->treeDirtyFlags[kind.branch] = 1;
    refreshAll();
}

void TMainApp::showLogic()
{
    if (LogkRep* logic = currentLogic)
        showContainer(logic, {LogkRep::kType, "lb_logic", TB_Lgk, DesignTree::kLogics, [this](BaseObj* kept) {
                                  dropShownContainers();
                                  currentLogic = static_cast<LogkRep*>(kept);
                              }});
}

void TMainApp::showKnowledge()
{
    if (BaseObj* knowledge = currentKnow)
        showContainer(knowledge, {KnowRep::kType, "lb_knowledge", TB_Knw, DesignTree::kKnowledge,
                                  [this](BaseObj* kept) {
                                      dropShownContainers();
                                      currentKnow = kept;
                                  },
                                  [](BaseObj* shown) {
                                      // currentKnow is held as a plain BaseObj, so the cast is
                                      // checked and an object that is no KnowRep is shown without
                                      // closing any contexts.
                                      if (auto* rules = dynamic_cast<KnowRep*>(shown))
                                          rules->contexts.closeAll();
                                  }});
}

void TMainApp::showModel()
{
    if (BaseObj* model = currentModel)
        showContainer(model, {ModelRep::kType, "lb_model", TB_Mdl, DesignTree::kModels, [this](BaseObj* kept) {
                                  dropShownContainers();
                                  currentModel = kept;
                              }});
}

void TMainApp::showGraph()
{
    if (GraphRep* graph = currentGraph)
        showContainer(graph, {GraphRep::kType, "lb_graph", TB_Gph, DesignTree::kGraphs,
                              [this](BaseObj* kept) {
                                  dropShownContainers();
                                  currentGraph = static_cast<GraphRep*>(kept);
                              },
                              [](BaseObj* shown) { static_cast<GraphRep*>(shown)->resetCurves(); }});
}

// Selects and labels the current attachment, which may be an item inside the container shown
// rather than the container itself. With nothing attached, both the selection and the labels stay
// as they are.
void TMainApp::showCurrentItemLabels(const char* word)
{
    if (BaseObj* item = currentAttachment) {
        item->select(1);
        setObjectLabels(namedText(word), item->name);
    }
}

// Common last part for pages with up to two tabs; an empty second caption means a single tab.
// Callers set labels and selection beforehand. page.keepOnly is called here and finished before
// the method returns.
void TMainApp::showPage(const ShownPage& page)
{
    if (currentEntity)
        currentEntity->unselect();
    page.keepOnly();
    enableToolBar(MainToolBar, 0);
    showToolBar(kDiagramView, page.bar);
    // The page's own bar is enabled as a whole, while the main bar stays disabled except for the
    // three buttons below.
    enableToolBar(page.bar, 1);
    for (const char* button : {"sl_resize", "sl_erase", "sl_revert"})
        enableToolButton(MainToolBar, button, 1);
    enableTreeButton("btn_prop", 1);
    setDiagramTitle(0, page.tabs[0], page.tabs[1], "", "", "");
    recallView(kDiagramView, page.view);
    // kBranchCount means that no branch belongs to the page, as for the network sections, and must
    // not index the flags.
    if (page.branch != DesignTree::kBranchCount)
        designTree->treeDirtyFlags[page.branch] = 1;
    refreshAll();
}

// Counterpart of showContainer for schemas and patterns. The labels name the current attachment
// instead of the container, and the rest goes through showPage.
void TMainApp::showItemContainer(BaseObj* object, const ShownContainer& kind)
{
    diagramMode = 0;
    object->unselect();
    showCurrentItemLabels(kind.word);
    const char* diagram = shell.caption(MainShell::kDiagram);
    // The callback captures by reference, which holds because showPage calls it before returning;
    // it must not be kept for later.
    showPage({kind.bar, {diagram, ""}, kind.type, kind.branch, [&] {
                  kind.keepOnly(object);
                  if (kind.reset)
                      kind.reset(object);
                  // Unselecting again after the reset leaves the container itself unselected and
                  // faded when the toolbars and titles are set.
                  object->unselect();
                  object->fade();
              }});
}

void TMainApp::showSqlDb()
{
    if (SqlDbRep* schema = currentSqlDb)
        showItemContainer(schema, {SqlDbRep::kType, "lb_schema", TB_Sql, DesignTree::kSqlDbs, [this](BaseObj* kept) {
                                       dropShownContainers();
                                       currentSqlDb = static_cast<SqlDbRep*>(kept);
                                   }});
}

void TMainApp::showPattern()
{
    if (PatternRep* pattern = currentPattern)
        showItemContainer(pattern, {PatternRep::kType, "lb_pattern", TB_Ptn, DesignTree::kPatterns,
                                    [this](BaseObj* kept) {
                                        dropShownContainers();
                                        currentPattern = static_cast<PatternRep*>(kept);
                                    },
                                    [](BaseObj* shown) { static_cast<PatternRep*>(shown)->resetFormations(); }});
}

// The lock of the manager shown follows its list file.
void TMainApp::showNetworkSection(int section, const char* word, QToolBar* bar, int view,
                                  std::array<const char*, 2> tabs)
{
    // The local copy outlives dropShownContainers; the callback below uses it to restore
    // currentNetworks.
    Networks* networks = currentNetworks;
    if (!networks)
        return;
    diagramMode = 0;
    // The section is set before shownLockList is asked, because that call answers for the section
    // shown.
    networks->shownSection = section;
    networks->unselectAll();
    // A section without a lock list, or a list without a file path, keeps its lock state
    // unchanged.
    if (BaseList* list = networks->shownLockList(); list && list->path)
        list->locked = isReadOnly(list->path);
    showCurrentItemLabels(word);
    showPage({bar, tabs, view, DesignTree::kBranchCount, [this, networks] {
                  dropShownContainers();
                  currentNetworks = networks;
              }});
}

void TMainApp::showHla()
{
    // The first number is the section stored in shownSection, the second the view that recallView
    // brings back. Tab changes inside the page later alter only the section: showHlaObjectModels
    // sets 90 and showSomDiagram returns to 53.
    showNetworkSection(53, "lb_som", TB_Hla, 85, {shell.caption(MainShell::kSom), shell.caption(MainShell::kOmt)});
}

void TMainApp::showLan()
{
    showNetworkSection(54, "lb_socket", TB_Lan, 86, {shell.caption(MainShell::kDiagram), ""});
}

void TMainApp::showCigi()
{
    showNetworkSection(127, "lb_cigi", TB_Cgi, 101, {shell.caption(MainShell::kDiagram), ""});
}

void TMainApp::showDis()
{
    showNetworkSection(55, "lb_pdu", TB_Dis, 87, {shell.caption(MainShell::kPdus), shell.caption(MainShell::kClasses)});
}

void TMainApp::showStanag()
{
    showNetworkSection(125, "lb_stnmsg", TB_Stn, 124,
                       {shell.caption(MainShell::kMessages), shell.caption(MainShell::kDefinitions)});
}

// Lighter than showNetworkSection: it changes the section and clears the selection but leaves
// toolbars, titles, locks and the current pointers alone. It is meant for a page already on screen
// and does no refresh of its own.
void TMainApp::showNetworkTab(int section)
{
    if (!currentNetworks)
        return;
    diagramMode = 0;
    currentNetworks->shownSection = section;
    currentNetworks->unselectAll();
}

void TMainApp::showHlaObjectModels() { showNetworkTab(90); }

void TMainApp::showSomDiagram()
{
    // The bar is enabled again here because showOmtPages disables it. This happens even when no
    // networks section is current.
    TB_Hla->setEnabled(true);
    showNetworkTab(53);
}

void TMainApp::showOmtPages()
{
    // The bar stays disabled while the object model pages are shown, until showSomDiagram or
    // showHla enables it again.
    TB_Hla->setEnabled(false);
    showHlaObjectModels();
}
void TMainApp::showStanagDefinitions() { showNetworkTab(126); }

// The lists keep no member yet, so no item's lock is refreshed.
template <class List>
void TMainApp::showList(List*& shown, const char* word, QToolBar* bar, int view, DesignTree::Branch branch)
{
    // shown refers to the member itself, such as currentViewers, and dropShownContainers clears
    // the current lists. The local copy keeps the list so that the callback can write it back
    // through the reference.
    List* list = shown;
    if (!list)
        return;
    diagramMode = 0;
    list->unselectAll();
    // The labels come after unselectAll, or the current item would lose the selection it receives
    // here.
    showCurrentItemLabels(word);
    showPage({bar, {shell.caption(MainShell::kDiagram), ""}, view, branch, [this, list, &shown] {
                  dropShownContainers();
                  shown = list;
              }});
}

// In these four methods the member passed first must be the one belonging to the section, since
// showList both reads it and restores it. The number is the view to recall, and the branch is
// marked dirty for the next tree refresh.
void TMainApp::showViewers() { showList(currentViewers, "lb_viewer", TB_Vwr, 65, DesignTree::kViewers); }
void TMainApp::showBatches() { showList(currentBatches, "lb_batch", TB_Bat, 81, DesignTree::kAnalytics); }
void TMainApp::showFlightPlans() { showList(currentFlightPlans, "lb_flightPlan", TB_Fpl, 119, DesignTree::kRNav); }
void TMainApp::showOrbits() { showList(currentOrbits, "lb_orbit", TB_Orb, 131, DesignTree::kOrbits); }

void TMainApp::setFullMapTabs()
{
    // setMapTitle takes ten captions. Eight are in use and the last two are empty, so a new tab
    // should fill an empty slot and keep the array at ten.
    const char* const mapTabs[10] = {shell.caption(MainShell::kTerrain), shell.caption(MainShell::kFeatures),
                                     shell.caption(MainShell::kMeshes),  shell.caption(MainShell::kWinds),
                                     shell.caption(MainShell::kRoads),   shell.caption(MainShell::kRNav),
                                     shell.caption(MainShell::kHmi),     shell.caption(MainShell::kWelcome),
                                     "",                                 ""};
    setMapTitle(0, mapTabs);
}

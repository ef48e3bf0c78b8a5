// Showing the current scenario on the map and in the diagram, the current entity with its
// behaviour tabs, and the current logic, knowledge or SQL schema as a diagram.

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include <cstring>

#include "app/TMainApp.h"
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
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"

namespace {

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
    // The buffer has one byte more than the field, for the terminator, and starts out empty; a
    // missing block is passed with size 0.
    char name[upd::kSelectionSize + 1] = "";
    LinkBytes{updBlock, updBlock ? upd::kSize : 0}.text(upd::kSelectionName, upd::kSelectionSize, name, sizeof name);
    return name;
}

} // namespace

void TMainApp::buildSelectionLabels()
{
    for (const char* name : {"lb_ScnSelected", "lb_Ent", "lb_EntSelected"}) {
        auto* label = new QLabel(this);
        label->setObjectName(fromLatin1(name));
        statusBar()->addPermanentWidget(label);
    }
}

// Leaves no logic group, graph, pattern or schema open. It also resets the pointer of the
// container being shown, so showLogic, showKnowledge and showSqlDb keep theirs in a local or a
// parameter and set it again afterwards.
void TMainApp::clearShownContainers()
{
    // The group is closed while currentLogic is still at hand, before the lists are cleared.
    if (currentLogic)
        currentLogic->openGroup(nullptr);
    clearCurrentLists();
    currentSqlDb = nullptr;
    workspace.currentGraph = nullptr;
    workspace.currentPattern = nullptr;
}

// Makes the scenario the subject of the window: labels and tools first, then the former entity and
// containers are let go, then the map tabs, the stored view and the repaint. Without a current
// scenario the first one in the database is taken; with none at all nothing changes.
void TMainApp::showScenario()
{
    Database& db = database();
    if (!currentScenario && db.scenarios.nbElem() > 0)
        currentScenario = db.scenarios[0];
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    diagramMode = 0;
    scenario->relinkAll();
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

    // setMapTitle gets ten captions; the two unused places are empty strings, not null.
    const char* const mapTabs[10] = {shell.caption(MainShell::kTerrain), shell.caption(MainShell::kFeatures),
                                     shell.caption(MainShell::kMeshes),  shell.caption(MainShell::kWinds),
                                     shell.caption(MainShell::kRoads),   shell.caption(MainShell::kRNav),
                                     shell.caption(MainShell::kHmi),     shell.caption(MainShell::kWelcome),
                                     "",                                 ""};
    setMapTitle(0, mapTabs);
    recallView(kDiagramView, kScenarioType);
    TerrainRep* terrain = scenario->terrain.get();
    // True for a database that has sprites but nothing to see on the terrain: no entities, and a
    // terrain that is missing or without layers. With 0 entities, no terrain and 3 sprites the HMI
    // tab opens; one entity is enough to open the terrain tab instead.
    const bool hmiOnly = scenario->entities.nbElem() == 0 && !(terrain && terrain->hasLayers()) &&
                         db.hmi.countSprites() > 0;
    if (selectMapTab(shell.caption(hmiOnly ? MainShell::kHmi : MainShell::kTerrain)))
        onMapChange(nullptr);
    // Replaces the scenario bar chosen above when the HMI tab was opened.
    showToolBar(kMapPane, hmiOnly ? TB_Hmi : TB_Scn);
    // A stored view is applied once: the flag is cleared here, so showing the scenario again keeps
    // the zoom and centre the user has reached since. Without a terrain the flag stays set for a
    // later call.
    if (scenario->viewStored && terrain) {
        terrain->setZoom(scenario->viewZoom);
        shell.centreMapOn(scenario->viewCentre.x, scenario->viewCentre.y);
        scenario->viewStored = 0;
        scenario->reproject(kMapDetail);
    }
    // Marked before refreshAll, so that this refresh already finds the branches out of date.
    for (DesignTree::Branch branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kRNav,
                                      DesignTree::kOrbits})
        designTree->treeDirtyFlags[branch] = 1;
    refreshAll();
    shell.mapBeatTimer(false);
    paintMap();
    setDiagramTitle(0, kDescriptionTab, kScenarioLogTab, "", "", "");
}

// Makes the current entity the subject of the window and picks its behaviour tab. The tab argument
// is a caption and may be null or empty, in which case the tab in focus decides.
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
    // Read before the selections are cleared, because the entity's own count is cleared with them.
    // An entity with a count of 2 is unselected and then selected with 3.
    const int count = entity->selected;
    if (currentScenario)
        currentScenario->unselectAll(kAnyType);
    entity->unselect();
    entity->select(count + 1);
    enableToolBar(MainToolBar, 0);
    showToolBar(kMapPane, TB_Ent);
    for (const char* button : {"sl_resize", "sl_revert", "sl_connect", "sl_erase"})
        enableToolButton(MainToolBar, button, 1);
    for (const char* button : {"btn_del", "btn_prop"})
        enableTreeButton(button, 1);
    clearShownContainers();
    if (simulationActive() && currentScenario)
        currentScenario->fadeAll();
    // Sent only when the mailbox names another object, so a selection that is already there is not
    // sent again.
    if (mailboxName() != entity->name)
        sendSelection(entity, kSelectAgain, nullptr);

    const char* knowledge = shell.caption(MainShell::kKnowledge);
    const char* models = shell.caption(MainShell::kModels);
    const bool named = tab && *tab;
    // 0 is logics, 1 knowledge, 2 models. The models test comes last and wins: with the knowledge
    // tab in focus and a tab argument naming models, the index goes from 0 to 1 to 2.
    int index = 0;
    if (DiagFocusOnKnowledge() || (named && std::strcmp(tab, knowledge) == 0))
        index = 1;
    if (DiagFocusOnModels() || (named && std::strcmp(tab, models) == 0))
        index = 2;
    setDiagramTitle(index, shell.caption(MainShell::kLogics), knowledge, models, "", "");
    refreshAll();
}

// The shared steps for showing a logic or a knowledge as a diagram; the kind brings the label
// word, the tool bar, the tree branch and the function that restores the current pointer. The
// object must not be null, and kind.type must match its class, since the cast below relies on it.
void TMainApp::showContainer(BaseObj* object, const ShownContainer& kind)
{
    diagramMode = 0;
    setObjectLabels(namedText(kind.word), object->name);
    if (kind.type == LogkRep::kType) {
        setControlText("lb_Ent", "");
        setControlText("lb_EntSelected", "");
        static_cast<LogkRep*>(object)->groupUp(kAnyType);
    } else if (currentLogic) {
        // Another kind of container takes over the diagram, so the group open in the current logic
        // is closed.
        currentLogic->openGroup(nullptr);
    }
    if (currentEntity)
        currentEntity->unselect();
    clearDiagram(object);
    // Clears the other containers and makes this object current again; the pointer held here stays
    // usable while the global one is reset.
    kind.keepOnly(object);
    object->unselect();
    object->fade();
    // A logic enables the whole main bar. Any other kind disables it, then switches on three
    // buttons one by one, so this call must come before them.
    enableToolBar(MainToolBar, kind.type == LogkRep::kType);
    showToolBar(kDiagramView, kind.bar);
    if (kind.type != LogkRep::kType)
        for (const char* button : {"sl_resize", "sl_erase", "sl_revert"})
            enableToolButton(MainToolBar, button, 1);
    enableTreeButton("btn_new", 0);
    if (kind.type != LogkRep::kType) {
        enableTreeButton("btn_del", 1);
        enableTreeButton("btn_prop", 1);
    }
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    recallView(kDiagramView, kind.type);
    // The object becomes the attachment and is selected only after the earlier unselect and fade,
    // which would otherwise undo the selection.
    currentAttachment = object;
    object->select(1);
    designTree->treeDirtyFlags[kind.branch] = 1;
    refreshAll();
}

void TMainApp::showLogic()
{
    if (LogkRep* logic = currentLogic)
        showContainer(logic, {LogkRep::kType, "lb_logic", TB_Lgk, DesignTree::kLogics, [this](BaseObj* kept) {
                                  // The clearing resets the current containers, so the logic is
                                  // put back after it and not before.
                                  clearShownContainers();
                                  currentLogic = static_cast<LogkRep*>(kept);
                              }});
}

void TMainApp::showKnowledge()
{
    // Not built yet: the knowledge's contexts have no reset.
    if (BaseObj* knowledge = currentKnow)
        showContainer(knowledge, {KnowRep::kType, "lb_knowledge", TB_Knw, DesignTree::kKnowledge,
                                  [this](BaseObj* kept) {
                                      clearShownContainers();
                                      currentKnow = kept;
                                  }});
}

// Shows the schema without going through showContainer, because the attachment is left as it is:
// the label carries the name of the attached item, not that of the schema.
void TMainApp::showSqlDb()
{
    SqlDbRep* schema = currentSqlDb;
    if (!schema)
        return;
    diagramMode = 0;
    // Comes before the item's select(1), so that clearing the schema does not take that selection
    // away.
    schema->unselect();
    if (BaseObj* item = currentAttachment) {
        item->select(1);
        setObjectLabels(namedText("lb_schema"), item->name);
    }
    if (currentLogic)
        currentLogic->openGroup(nullptr);
    if (currentEntity)
        currentEntity->unselect();
    // This sets currentSqlDb to null; the local pointer brings the schema back on the next line.
    clearShownContainers();
    currentSqlDb = schema;
    schema->unselect();
    schema->fade();
    enableToolBar(MainToolBar, 0);
    showToolBar(kDiagramView, TB_Sql);
    // The schema's own bar is enabled as a whole, while the main bar, disabled above, gets back
    // just the three buttons below.
    enableToolBar(TB_Sql, 1);
    for (const char* button : {"sl_resize", "sl_erase", "sl_revert"})
        enableToolButton(MainToolBar, button, 1);
    enableTreeButton("btn_prop", 1);
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    recallView(kDiagramView, SqlDbRep::kType);
    designTree->treeDirtyFlags[DesignTree::kSqlDbs] = 1;
    refreshAll();
}

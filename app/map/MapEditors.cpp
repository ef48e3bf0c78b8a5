// The map pane's click and double click: the editor of what the press before picked on the
// shown map tab; and the Populate command of the Tools menu and of the map's popup.

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <utility>

#include "app/map/SpritePopup.h"
#include "app/shell/ButtonIcons.h"
#include "app/shell/DialogRegistry.h"
#include "app/shell/MainTexts.h"
#include "app/shell/TMainApp.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "launch/HookValues.h"
#include "launch/RtcBlock.h"
#include "map/forms/TItemList.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPopulateProp.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "navigation/rnav/forms/TRNavEnroute.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "plugins/Plugin.h"
#include "terrain/MeshMgr.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "viewers/forms/THmiWinProp.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupMenu.h"
#include "workspace/forms/PopupMenuView.h"

namespace {

// These three are the numbers passed to the overlay plugin when a double click may concern the
// overview, the scale or the profile panel; see insetTakesDoubleClick.
constexpr int kOverviewCall = 6;
constexpr int kScaleCall = 9;
constexpr int kProfileCall = 12;
// The type under which a double-clicked entity is selected in the design tree.
constexpr int kEntityType = 14;
// This and the next value are compared with an item's type to choose between the point and the
// strip dialog.
constexpr int kRoadPoint = 111;
constexpr int kRoadStrip = 112;
// Asks a road for its selected item of either type; openRoadEditor then looks at the type it got.
constexpr int kAnyRoadItem = 1112;

// Only the mouse's double click is followed by a press to ignore.
void swallowPress(QObject* sender)
{
    // With a null sender the flag keeps its value: no press would follow to use it up, and a
    // later, unrelated one would be lost.
    if (sender)
        workspace.swallowPress = 1;
}

} // namespace

// Keeps one form per main window: a form created here becomes a direct child, so the next call
// finds it instead of making another. Qt deletes it with its parent.
TPopulateProp& TMainApp::populateProp()
{
    auto* form = findChild<TPopulateProp*>(QString(), Qt::FindDirectChildrenOnly);
    return form ? *form : *new TPopulateProp(this);
}

// Found or created in the same way as populateProp(). The features, meshes and winds share this
// one window and pass their kind to openList.
TItemList& TMainApp::itemList()
{
    auto* form = findChild<TItemList*>(QString(), Qt::FindDirectChildrenOnly);
    return form ? *form : *new TItemList(this);
}

void TMainApp::MM_PopulateClick(QObject*)
{
    // Without a scenario the command ends silently; with one but no selected entity the user is
    // told to select first.
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    if (scenario->getSelectedEntities()->nbElem() == 0) {
        TWarningDlg::ShowWarning("Populate Tool", "No Entity Selected!\nSelect one or many first.", 1);
        return;
    }
    populateProp().openArea();
    setMapCursor(Qt::ArrowCursor);
}

void TMainApp::MapAreaClick(QObject*)
{
    repaintAll();
}

// The double click is handled before the press is passed on, because it sets the flags in
// workspace that concern that press. A double click with another button goes on as a press alone.
void TMainApp::mapDoublePressed(QObject* sender, int button, int x, int y)
{
    if (button == InteractionState::kLeftButton)
        MapAreaDoubleClick(sender);
    MapMouseDown(sender, button, x, y);
}

void TMainApp::MapAreaDoubleClick(QObject* sender)
{
    // A double click ends a drag its first press may have begun.
    workspace.dragStarted = 0;
    workspace.skipMapPress = 1;
    // The inset panels lie over the map, so they are asked before the page below. When one takes
    // the click, the page's editors and the repaint are skipped.
    if (insetTakesDoubleClick(sender))
        return;
    ScnRep* scenario = currentScenario;
    // Without a scenario the focus is 0, and the scenario test in each map branch keeps that 0
    // from being compared as a real focus.
    const int focus = scenario ? scenario->mapFocus : 0;
    // The order decides. Features, meshes, winds and roads are tried first on the map page, then
    // the sprite page, then navigation; what is left goes to the scenario. For example, a map page
    // focused on winds opens the wind editor, while an unlisted focus reaches
    // scenarioMapDoubleClick. With neither a scenario nor a sprite page only the repaint happens.
    if (shell.mapPageShown && scenario && focus == ScnRep::kFocusFeatures)
        featuresDoubleClick(sender);
    else if (shell.mapPageShown && scenario && focus == ScnRep::kFocusMeshes)
        meshesDoubleClick(sender);
    else if (shell.mapPageShown && scenario && focus == ScnRep::kFocusWinds)
        windsDoubleClick(sender);
    else if (shell.mapPageShown && scenario && focus == ScnRep::kFocusRoads)
        roadsDoubleClick(sender);
    else if (shell.spritePageShown)
        spritesDoubleClick(sender);
    else if (shell.mapPageShown && scenario && focus == ScnRep::kFocusRNav)
        navigationDoubleClick(sender);
    else if (scenario)
        scenarioMapDoubleClick(sender);
    repaintAll();
}

// Answers true only when the overlay plugin took the click, which tells the caller to stop.
// Without a bound plugin no panel can take it.
bool TMainApp::insetTakesDoubleClick(QObject* sender)
{
    const Plugin& plugins = database().plugins;
    if (!plugins.bound(Plugin::kOvrlyDraw))
        return false;
    // A shown overview is the only panel asked: if the plugin declines, the scale and profile
    // panels are not tried.
    if (mainDraw.overviewPanel.shown) {
        if (!plugins.call(Plugin::kOvrlyDraw, &mainDraw, currentScenario, kOverviewCall))
            return false;
        swallowPress(sender);
        // Read again on purpose, since the plugin call can hide the panel. The View menu's check
        // mark is then cleared to match.
        if (!mainDraw.overviewPanel.shown)
            if (QAction* item = viewAction("MM_ViewOV"))
                item->setChecked(false);
        showCurrentObject();
        return true;
    }
    // The scale panel wins when both are shown; 0 means neither is, and the click goes on to the
    // map.
    const int call = mainDraw.scalePanel.shown ? kScaleCall : mainDraw.profilePanel.shown ? kProfileCall : 0;
    if (!call || !plugins.call(Plugin::kOvrlyDraw, &mainDraw, currentScenario, call))
        return false;
    showVertViewProp(true);
    swallowPress(sender);
    showCurrentObject();
    return true;
}

void TMainApp::navigationDoubleClick(QObject* sender)
{
    // Tool and button state are reset before a dialog opens, so that no map action is still under
    // way behind it.
    workspace.currentTool = 0;
    workspace.mouseButton = 0;
    RNavRep& rnav = database().navigation.rnav;
    void* item = rnav.selected();
    const int kind = rnav.selectedKind();
    // With nothing selected the navigation's own properties open. The range test relies on the
    // enroute to approach kinds being consecutive in their enum; a kind outside it gets the
    // general item dialog.
    if (!item)
        DialogRegistry::openProperties("TRNavProp", &database().navigation);
    else if (kind >= RNAV_ENROUTE && kind <= RNAV_APPROACH)
        TRNavEnroute::openOn(this, &rnav, kind, item);
    else
        TRNavItemProp::openItem(this, &rnav, kind, item);
    swallowPress(sender);
}

namespace {

// The flight plan, flight point or orbit the map pick answered opens its dialog on the one the
// pick selected; false for another answer.
bool openPickedOnMap(int picked)
{
    Navigation& navigation = database().navigation;
    // The picked type, the list and type asked for the selected object, and the dialog.
    const struct {
        // The value of the map pick this row answers to.
        int type;
        // Chooses the list to search: the orbits when true, else the flight plans.
        bool orbit;
        // The type asked of that list. A picked plan accepts a selected object of any type,
        // whereas a picked point accepts a point only.
        int selectedType;
        const char* dialog;
    } kinds[] = {
        {FlightPlan::kType, false, kAnyType, "TFPlanProp"},
        {FlightPoint::kType, false, FlightPoint::kType, "TFPlanProp"},
        {OrbitRep::kType, true, OrbitRep::kType, "TOrbitProp"},
    };
    for (const auto& kind : kinds)
        if (kind.type == picked) {
            Base* selected = kind.orbit ? navigation.orbits.getSelectedOfType(kind.selectedType)
                                        : navigation.fplans.getSelectedOfType(kind.selectedType);
            // The cast gives null for a missing selection or one that is not a BaseObj. The
            // attachment is then cleared and no dialog opens, yet the answer is still true, so the
            // caller does not fall back to the scenario's dialog.
            currentAttachment = dynamic_cast<BaseObj*>(selected);
            if (currentAttachment)
                DialogRegistry::openProperties(kind.dialog, currentAttachment);
            return true;
        }
    return false;
}

// Every map object a press can hit.
constexpr int kMapHit = 1112;

// The map popup's own entries.
enum MapPopupTag {
    // The tags count up from 2320, so kItemEdit is 2321 and kHoldingTool, the last, is 2333. An
    // entry inserted in the middle shifts the ones after it.
    kPickedProperties = 2320, kItemEdit, kItemRemove, kBulkImport, kRoadEnd, kMapMove, kMapZoom, kMapString, kMapLos,
    kPlanRuntime, kUnitMake, kUnitFree, kEntityActivation, kHoldingTool
};

PopupMenu& mapPopup()
{
    // One menu lives for the whole run, so its items and their handlers outlast the call of
    // buildMapPopup that filled them.
    static PopupMenu menu;
    return menu;
}

// The current road's selected point or strip, else the road, else the road network.
void openRoadEditor()
{
    RoadRep* road = workspace.currentRoad;
    BaseObj* item = road ? road->getSelectedItem(kAnyRoadItem) : nullptr;
    if (!road)
        DialogRegistry::openModal("TRoadNetProp");
    else if (item && item->type == kRoadPoint)
        DialogRegistry::openProperties("TRdPointProp", item);
    else if (item && item->type == kRoadStrip)
        DialogRegistry::openProperties("TRdStripProp", item);
    else
        DialogRegistry::openProperties("TRoadProp", road);
}

// While a road is drawn its end, which opens the road's dialog; the editor of the current road.
void addRoadEntries(PopupMenu& menu, RoadMgr& roads)
{
    // The road being drawn is remembered in the handler, so its dialog opens even if ending the
    // mode changes currentRoad.
    if (RoadRep* drawn = currentRoad; drawn && drawn->isMode(1))
        menu.addItem(Caption::literal("End Road"), kRoadEnd)->onClick = [&roads, drawn](const PopupItem&) {
            // The dialog opens only when setMode(0) reports success.
            if (roads.setMode(0))
                DialogRegistry::openProperties("TRoadProp", drawn);
        };
    // The current road is read when the entry is chosen, not when the menu is built.
    menu.addItem(Caption::asking("lb_properties"), kPickedProperties, 122)->onClick = [](const PopupItem&) {
        openRoadEditor();
    };
}

// The editor and the removal of the tab's current item.
void addEditEntries(PopupMenu& menu, PopupHandler edit, PopupHandler remove)
{
    // The handlers are taken by value and moved into the items, so the caller's temporaries need
    // not live on.
    menu.addItem(Caption::asking("lb_edit"), kItemEdit)->onClick = std::move(edit);
    menu.addItem(Caption::ofKey("lb_delete"), kItemRemove, 1)->onClick = std::move(remove);
}

void addWindEntries(TMainApp& main, PopupMenu& menu)
{
    // Without a current wind the menu gets no edit or delete entry.
    auto* wind = dynamic_cast<WindRep*>(currentWind);
    if (!wind)
        return;
    addEditEntries(
        menu, [](const PopupItem&) { currentScenario->winds.editWindCell(); },
        [&main, wind](const PopupItem&) {
            // The two globals are cleared after the removal and before the repaint, so drawing
            // does not meet a pointer to the removed wind.
            currentScenario->winds.remove(wind);
            currentWind = nullptr;
            currentAttachment = nullptr;
            main.repaintAll();
        });
}

void addMeshEntries(TMainApp& main, PopupMenu& menu)
{
    // The delete entry keeps this mesh, while the edit entry asks for the mesh that is current at
    // the time of the choice.
    MeshRep* mesh = currentMesh;
    if (!mesh)
        return;
    addEditEntries(
        menu, [](const PopupItem&) { currentScenario->meshes.editCurrent(); },
        [&main, mesh](const PopupItem&) {
            currentScenario->meshes.remove(mesh);
            currentAttachment = nullptr;
            main.repaintAll();
        });
}

// The first flight plan the entity flies at run time.
FlightPlan* flownPlan(const EntRep& entity)
{
    // Matching goes by the entity's name, and the first plan in list order wins if several know
    // it. Null means that no plan does.
    for (BaseObj* item : database().navigation.fplans.plans)
        if (auto* plan = dynamic_cast<FlightPlan*>(item); plan && plan->findFollower(entity.name))
            return plan;
    return nullptr;
}

// At run time the run-time flight-plan window on the plan, when there is one.
void addPlanRuntimeEntry(PopupMenu& menu, FlightPlan* plan)
{
    // A null plan is accepted and adds nothing, so callers can pass the result of flownPlan
    // unchecked.
    if (!plan || !simulationActive())
        return;
    menu.addItem(Caption::asking("lb_runtime"), kPlanRuntime)->onClick = [plan](const PopupItem&) {
        DialogRegistry::openProperties("TFPlanRtProp", plan);
    };
}

// At run time the entity's unit made or released, and the entity disabled or activated, sent as
// its hook windows send them.
void addEntityEvents(TMainApp& main, PopupMenu& menu, const EntRep& entity)
{
    // Both entries depend on the entity's record, so one without a record gets none, nor does a
    // simulation that is not running.
    const EntRecord* record = entity.rec;
    if (!record || !simulationActive())
        return;
    const Wording& texts = wording();
    // The player may go before the choice: it is found again by its id.
    const auto player = [id = entity.id] { return currentScenario ? currentScenario->findEntityById(id) : nullptr; };
    // Read once, when the menu is built, so caption, tag and action agree. An entity that is a
    // unit gets "bt_freeUnit", kUnitFree and later kFreeUnit, even if its state changes while the
    // menu is open.
    const bool unit = record->isUnit() != 0;
    const char* unitKey = unit ? "bt_freeUnit" : "bt_makeUnit";
    menu.addItem(Caption{unitKey, texts.getText(kLabelWord, "HookEntWin", unitKey)}, unit ? kUnitFree : kUnitMake)
        ->onClick = [&main, player, unit](const PopupItem&) {
        // Looked up anew, and the record is tested again because makeUnit needs its kind.
        EntRep* chosen = player();
        if (!chosen || !chosen->rec)
            return;
        if (unit)
            chosen->freeUnit();
        else
            chosen->makeUnit(chosen->rec->unitKind());
        // The local entity is changed first; the command then passes the same change on under its
        // name.
        pushEntityCommand("_UnitCtrl", chosen->name, unit ? kFreeUnit : kMakeUnit);
        main.refreshAll();
    };
    // The entry offers the opposite of the present state: an enabled entity shows "bt_disable" and
    // sends "_DisableEnt". Here the command alone is sent, with no local change.
    const bool enabled = record->enabled() != 0;
    const char* activationKey = enabled ? "bt_disable" : "bt_enable";
    menu.addItem(Caption{activationKey, texts.getText(kHintWord, "HookScnWin", activationKey)}, kEntityActivation)
        ->onClick = [player, enabled](const PopupItem&) {
        if (EntRep* chosen = player())
            pushEntityCommand(enabled ? "_DisableEnt" : "_EnableEnt", chosen->name);
    };
}

// A flight plan or point the map pick answers, else the entity under the press, else the
// scenario: the dialog a double click opens.
void addScenarioEntries(TMainApp& main, PopupMenu& menu, ScnRep& scenario)
{
    PopupHandler open;
    FlightPlan* flown = nullptr;
    EntRep* entity = nullptr;
    // The pick runs while the menu is built, so the entry refers to what was under the press
    // rather than to a later pointer position.
    const int picked = database().getAt(&main.mainDraw);
    if (picked == FlightPlan::kType || picked == FlightPoint::kType) {
        open = [picked](const PopupItem&) { openPickedOnMap(picked); };
        // Only a picked plan can get the run-time entry this way; for a picked point flown stays
        // null.
        if (picked == FlightPlan::kType)
            flown = dynamic_cast<FlightPlan*>(database().navigation.fplans.getSelectedOfType(FlightPlan::kType));
    } else {
        const PanePoint at = workspace.pressPoint;
        // The cast leaves entity null when the press hit nothing or something other than an
        // entity, and the entry then concerns the scenario.
        entity = dynamic_cast<EntRep*>(scenario.pointedBy(at.x, at.y, kMapHit));
        flown = entity ? flownPlan(*entity) : nullptr;
        // Four cases: an entity opens its hook window at run time and its dialog otherwise; the
        // scenario likewise opens its hook or its properties. The simulation state is tested at
        // the choice, so it may have changed since the menu was built.
        open = [entity](const PopupItem&) {
            if (entity && simulationActive())
                EntScnRep::openHookWindow(entity);
            else if (entity)
                DialogRegistry::openEntityDialog(entity);
            else if (simulationActive())
                currentScenario->openHook();
            else
                DialogRegistry::openProperties("TScnProp", currentScenario);
        };
    }
    menu.addItem(Caption::asking("lb_properties"), kPickedProperties, 122)->onClick = open;
    addPlanRuntimeEntry(menu, flown);
    if (entity)
        addEntityEvents(main, menu, *entity);
}

// The bulk flight-plan import, and the holding tool of the navigation bar.
void addNavigationEntries(TMainApp& main, PopupMenu& menu)
{
    // The import calls back with a position and a path for each file. A plan is created under the
    // file's base name and then read at that position; 0 is returned if no plan could be created.
    menu.addItem(Caption::literal("Bulk Import..."), kBulkImport)->onClick = [&main](const PopupItem&) {
        TBulkImport window(&main);
        bulkImportFlightPlans(window, [](int x, int y, const std::string& path) {
            FlightPlan* plan = database().navigation.fplans.create(x, y, baseName(path.c_str()));
            return plan ? FPlanEditor::readPlanAt(*plan, path.c_str(), x, y) : 0;
        });
    };
    const Caption holding{"sl_rholding", wording().getText(kHintWord, kMainAppSection, "sl_rholding")};
    // Acts as if the toolbar button had been pressed, by passing the button itself to sl_addRNav.
    // Without a button of that name nothing happens.
    menu.addItem(holding, kHoldingTool)->onClick = [&main](const PopupItem&) {
        if (auto* button = main.TB_Rnv->findChild<QToolButton*>(QStringLiteral("sl_rholding")))
            main.sl_addRNav(button);
    };
}

// One builder per kind the map pick answers.
void addPickedEntries(TMainApp& main, PopupMenu& menu, ScnRep& scenario)
{
    // The focus alone selects the builder; a focus not listed, such as the features, gets the
    // scenario's entries.
    switch (scenario.mapFocus) {
    case ScnRep::kFocusWinds: addWindEntries(main, menu); break;
    case ScnRep::kFocusRoads: addRoadEntries(menu, scenario.roads); break;
    case ScnRep::kFocusRNav: addNavigationEntries(main, menu); break;
    case ScnRep::kFocusMeshes: addMeshEntries(main, menu); break;
    default: addScenarioEntries(main, menu, scenario); break;
    }
}

} // namespace

// Rebuilds the popup from scratch on each call: first the entries for what was pressed, then a
// separator and the fixed map commands. The result is then copied into the Qt menu and skinned.
void TMainApp::buildMapPopup()
{
    PopupMenu& menu = mapPopup();
    menu.clear();
    ScnRep* scenario = currentScenario;
    // A press on the vertical view comes before the page below it and offers only that view's
    // properties.
    if (vertViewPressed_)
        menu.addItem(Caption::asking("lb_properties"), kPickedProperties, 122)->onClick = [this](const PopupItem&) {
            showVertViewProp(true);
        };
    else if (scenario && shell.mapPageShown)
        addPickedEntries(*this, menu, *scenario);
    else if (scenario && shell.spritePageShown)
        addSpriteEntries(*this, menu);
    // The flag counts for one popup; left set, it would give the next press on the map the wrong
    // entries.
    vertViewPressed_ = false;
    // No separator when nothing was added above, since the menu would otherwise begin with one.
    if (!menu.items().empty())
        menu.addSeparator();
    // LOS has no handler.
    const struct {
        // Serves as the item's key and as the key of its label text.
        const char* key;
        int tag;
        // Null for an entry that is shown without an action.
        void (TMainApp::*click)(QObject*);
    } kAlways[] = {
        {"MM_Move", kMapMove, &TMainApp::MM_MoveClick},
        {"MM_LZoom", kMapZoom, &TMainApp::MM_LZoomClick},
        {"MM_String", kMapString, &TMainApp::MM_StringClick},
        {"MM_LOS", kMapLos, nullptr},
    };
    for (const auto& entry : kAlways) {
        const Caption caption{entry.key, wording().getText(kLabelWord, kMainAppSection, entry.key)};
        PopupItem* item = menu.addItem(caption, entry.tag);
        // The member pointer is copied into the lambda because the table is local and gone when
        // the user chooses. MapArea stands in as the sender.
        if (entry.click)
            item->onClick = [this, click = entry.click](const PopupItem&) { (this->*click)(MapArea); };
    }
    popupFilled_ = fillMenu(*popupMenu(), menu, imageIcon);
    skinPopup(popupMenu());
}

void TMainApp::scenarioMapDoubleClick(QObject* sender)
{
    InteractionState& ws = workspace;
    // Reset first, so that the double click does not continue the tool of the press before it.
    ws.currentTool = 0;
    ws.mouseButton = 0;
    ScnRep* scenario = currentScenario;
    EntRep* entity = ws.currentEntity;
    if (!entity) {
        // Not built yet: on the sprite design the HMI panel pick does nothing.
        if (shell.spritePageShown)
            return;
        swallowPress(sender);
        // With no current entity a picked plan, point or orbit comes first; the scenario's hook or
        // properties open only if the pick was none of these.
        if (openPickedOnMap(database().getAt(&mainDraw)))
            return;
        if (simulationActive())
            scenario->openHook();
        else
            DialogRegistry::openProperties("TScnProp", scenario);
        return;
    }
    // The tree is brought in line with the map before a dialog opens.
    designTree->env.selectInEnvTree(kEntityType, entity->name);
    swallowPress(sender);
    // A selected plan point takes precedence over its entity, even at run time.
    if (PlanPoint* point = entity->plan ? entity->plan->getSelected() : nullptr)
        TPlanPointProp::openOn(point);
    else if (simulationActive())
        EntScnRep::openHookWindow(entity);
    else
        DialogRegistry::openEntityDialog(entity);
}

void TMainApp::spritesDoubleClick(QObject* sender)
{
    HmiSprites& design = database().hmi;
    // A sprite that shows its own properties settles the click, and at run time the design is not
    // opened for editing.
    if (design.showSpriteProperties() || simulationActive())
        return;
    swallowPress(sender);
    // The index is checked at both ends: with three panels, 0 to 2 are valid, while -1 or 3 gives
    // no panel.
    HmiPanel* panel = design.currentPanel >= 0 && design.currentPanel < static_cast<int>(design.panels.size())
                          ? design.panels[static_cast<size_t>(design.currentPanel)].get()
                          : nullptr;
    // The panel's current window comes first; without one the design's own properties open, but
    // only if there is a scenario.
    if (HmiWindow* window = panel ? panel->getCurrentWindow() : nullptr)
        THmiWinProp::open(window);
    else if (currentScenario)
        DialogRegistry::openProperties("THmiProp", &design);
}

void TMainApp::featuresDoubleClick(QObject* sender)
{
    // Needs a current scenario, which MapAreaDoubleClick has checked before calling; the mesh and
    // wind handlers rely on the same check.
    ScnFeatures& features = currentScenario->features;
    // Not built yet: no feature manager is of an editable kind, so the cursor stays.
    if (!features.editFeature(features.selectedFeature()))
        itemList().openList(TItemList::kFeatures);
    swallowPress(sender);
}

void TMainApp::meshesDoubleClick(QObject* sender)
{
    // A false answer means no mesh was opened for editing, so the list of meshes is offered
    // instead.
    if (!currentScenario->meshes.editCurrent())
        itemList().openList(TItemList::kMeshes);
    else
        swallowPress(sender);
}

void TMainApp::windsDoubleClick(QObject* sender)
{
    // Works like the meshes: the cell editor if there is something to edit, else the list of
    // winds.
    if (!currentScenario->winds.editWindCell())
        itemList().openList(TItemList::kWinds);
    else
        swallowPress(sender);
}

void TMainApp::roadsDoubleClick(QObject* sender)
{
    // Needs no fallback list: without a current road the road network's dialog opens.
    openRoadEditor();
    swallowPress(sender);
}

// The map pane's release: a dialog's pick answered, the pan ended or the popup opened, the zoom
// and terrain-area boxes applied, the measuring gestures ended, and an ordinary release passed to
// the map tab shown. And the wheel step recorded for the map plug-ins.

#include <QMenu>
#include <QToolBar>

#include <cmath>
#include <iterator>

#include "app/shell/TMainApp.h"
#include "core/Ui.h"
#include "core/WCoord.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "editors/terrain/forms/TElevProp.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "editors/terrain/forms/TWireFrameProp.h"
#include "launch/forms/THookEntWin.h"
#include "launch/forms/THookScnWin.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPopulateProp.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "plugins/sdk/SpriteMgr.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

// MapMouseUp flips the sign of the stored button before it picks a branch, so a right release
// shows as this negative value. The added one keeps a button code of 0 apart from the 0 that means
// no button.
constexpr int kRightReleased = -(InteractionState::kRightButton + 1);
constexpr int kMoveMode = 1;
constexpr int kZoomMode = 2;
constexpr int kInfoLineMode = 3;
constexpr int kAreaMode = 6;
constexpr int kPickUnderWay = 2;
constexpr int kCircleShape = 2;
constexpr int kBandTool = 25;
constexpr int kMultiTool = 26;
constexpr int kRoadTool = 110;
constexpr int kMapHit = 1112;
constexpr int kReprojectView = 1116;
constexpr int kReleaseNotice = 29;
constexpr int kWheelNotice = 30;
constexpr int kWheelDelayMs = 1000;
constexpr float kLargestZoom = 100.0f;

// The dialogs that ask for a map pick, by their requester code, with their answer.
struct PickAnswer {
    int requester;
    void (*answer)(void* dialog, const MapPick& pick);
};

// The first row whose requester matches is used. Each answer casts the void pointer back without a
// check, so the dialog stored in the pick must be of exactly the type its row names; a wrong
// pairing is undefined behaviour.
const PickAnswer kPickAnswers[] = {
    {TPopulateProp::kRequester, [](void* dialog, const MapPick&) { static_cast<TPopulateProp*>(dialog)->onMapPick(); }},
    {TTerrainProp::kPickRequester, [](void* dialog, const MapPick&) { static_cast<TTerrainProp*>(dialog)->centrePicked(); }},
    {TEntProp::kPickRequester, [](void* dialog, const MapPick&) { static_cast<TEntProp*>(dialog)->onMapPick(); }},
    {TElevProp::kPickRequester, [](void* dialog, const MapPick&) { static_cast<TElevProp*>(dialog)->positionPicked(); }},
    {TWireFrameProp::kPickRequester,
     [](void* dialog, const MapPick&) { static_cast<TWireFrameProp*>(dialog)->positionPicked(); }},
    {THookScnWin::kRequester,
     [](void* dialog, const MapPick& pick) { static_cast<THookScnWin*>(dialog)->positionPicked(pick.x0, pick.y0); }},
    {THookEntWin::kRequester,
     [](void* dialog, const MapPick& pick) { static_cast<THookEntWin*>(dialog)->positionPicked(pick.x0, pick.y0); }},
    {TRNavItemProp::kPickRequester,
     [](void* dialog, const MapPick&) { static_cast<TRNavItemProp*>(dialog)->positionPicked(); }},
    {TPlanPointProp::kPickRequester,
     [](void* dialog, const MapPick& pick) {
         static_cast<TPlanPointProp*>(dialog)->onMapPick(int(pick.x0), int(pick.y0));
     }},
};

int truncated(float value) { return int(value); }

} // namespace

bool TMainApp::startMapPick(int button, int x, int y)
{
    InteractionState& ws = workspace;
    MapPick& pick = ws.mapPick;
    if (pick.state < kPickUnderWay)
        return false;
    ws.pressPrologue(button, InteractionState::kMapPane, x, y, MapArea->height());
    // A box starts empty with both corners on the press: (120, 80) gives 120, 80, 120, 80. A
    // circle keeps that y1 but gets 0 for x1 just below, so the shape must be known before x1 is
    // read as a corner.
    pick.x0 = pick.x1 = ws.mousePos.x;
    pick.y0 = pick.y1 = ws.mousePos.y;
    if (pick.shape == kCircleShape)
        pick.x1 = 0.0f;
    return true;
}

// The click has to run before the release, because MapMouseUp ends by zeroing mouseButton and a
// later click would no longer find its button there.
void TMainApp::mapButtonReleased(QObject* sender, int button, int x, int y)
{
    if (button == InteractionState::kLeftButton)
        MapAreaClick(sender);
    MapMouseUp(sender, x, y);
}

// A pick under way takes the release before any mouse mode does; next a right release ends the pan
// whatever the mode; only then does the mode decide. Mode 0 belongs to the tab shown, and the
// modes left over need the map page and a scenario. A handler's early return ends just that
// handler, so the clean-up below still runs.
void TMainApp::MapMouseUp(QObject*, int x, int y)
{
    InteractionState& ws = workspace;
    ws.mouseButton = -ws.mouseButton;
    if (ws.mapPick.state >= kPickUnderWay)
        answerMapPick();
    else if (ws.mouseButton == kRightReleased || ws.mapMouseMode == kMoveMode)
        endMapPan(x, y);
    else if (ws.mapMouseMode == 0)
        mapTabMouseUp();
    else if (shell.mapPageShown && currentScenario)
        endMapGesture();
    // Both drags end with any release, whichever branch ran. The button is zeroed last, so
    // repaintAll is still called with the negative value in place.
    overviewDrag = 0;
    profileDrag = 0;
    repaintAll();
    ws.mouseButton = 0;
}

void TMainApp::answerMapPick()
{
    const MapPick& pick = workspace.mapPick;
    for (const PickAnswer& row : kPickAnswers)
        if (row.requester == pick.requester) {
            row.answer(pick.dialog, pick);
            return;
        }
}

void TMainApp::endMapPan(int x, int y)
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    // In move mode the cursor belongs to the chosen tool and stays; in the other modes it returns
    // to the arrow once the right-button pan is over.
    if (ws.mapMouseMode != kMoveMode)
        MapArea->setCursor(Qt::ArrowCursor);
    if (mainDraw.viewMode == Draw::k3DView && scenario)
        scenario->reproject(kReprojectView);
    else if (mainDraw.viewMode == Draw::kEditorView && scenario)
        scenarioMapMouseUp();
    if (shell.spritePageShown && scenario)
        database().hmi.HmiRep::mouseUp(HmiMouse{ws.mousePos.x, ws.mousePos.y});
    if (ws.mouseButton != kRightReleased)
        return;
    // mapToGlobal takes widget coordinates, so the raw x and y are used and not mousePos. popup()
    // returns without waiting for a choice, so beatBusy is cleared while the menu may still be
    // open. A release that finds beatBusy set opens no menu, but clears it for the next one.
    if (!shell.beatBusy && popupFilled_)
        popupMenu()->popup(MapArea->mapToGlobal(QPoint(x, y)));
    shell.beatBusy = 0;
}

// On the map page the focus picks the handler; a focus without a case goes on to the sprite test
// and then to the scenario map. The tab handlers use currentScenario untested and rely on the null
// check here.
void TMainApp::mapTabMouseUp()
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    if (shell.mapPageShown) {
        switch (scenario->mapFocus) {
        case ScnRep::kFocusFeatures: featuresMouseUp(); return;
        case ScnRep::kFocusMeshes: meshesMouseUp(); return;
        case ScnRep::kFocusWinds: windsMouseUp(); return;
        case ScnRep::kFocusRoads: roadsMouseUp(); return;
        default: break;
        }
    }
    if (shell.spritePageShown)
        spritesMouseUp();
    else
        scenarioMapMouseUp();
}

void TMainApp::featuresMouseUp()
{
    const PanePointF at = workspace.mousePos;
    currentScenario->features.mouseUp(truncated(at.x), truncated(at.y));
}

void TMainApp::spritesMouseUp()
{
    HmiSprites& design = database().hmi;
    const PanePointF at = workspace.mousePos;
    if (design.HmiRep::mouseUp(HmiMouse{at.x, at.y}) == 0)
        design.mouseUp(truncated(at.x), truncated(at.y));
}

void TMainApp::meshesMouseUp()
{
    const PanePointF at = workspace.mousePos;
    ScnRep& scenario = *currentScenario;
    if (const TerrainRep* map = scenario.terrain.get())
        scenario.meshes.mouseUp(map->toWorld(at.x, at.y));
    endPlacementTool(MeshMgr::kMeshTool, TB_Msh, {"sl_addmesh"});
}

void TMainApp::windsMouseUp()
{
    currentScenario->winds.mouseUp();
    endPlacementTool(WindMgr::kAreaTool, TB_Wnd, {"sl_addwind", "sl_addtube"});
    endPlacementTool(WindMgr::kTubeTool, TB_Wnd, {"sl_addwind", "sl_addtube"});
}

void TMainApp::roadsMouseUp()
{
    const PanePointF at = workspace.mousePos;
    ScnRep& scenario = *currentScenario;
    if (const TerrainRep* map = scenario.terrain.get())
        scenario.roads.mouseUp(*map, at.x, at.y);
    endPlacementTool(kRoadTool, TB_Rds, {"sl_addroad"});
}

// Makes a placement tool last for one release: it is cleared and its buttons let go only if it is
// the current tool. After windsMouseUp's first call matches, currentTool is 0 and the second call
// returns at once.
void TMainApp::endPlacementTool(int tool, QToolBar* bar, std::initializer_list<const char*> buttons)
{
    if (workspace.currentTool != tool)
        return;
    workspace.currentTool = 0;
    for (const char* button : buttons)
        releaseToolButton(bar, button);
}

void TMainApp::endMapGesture()
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    TerrainRep* terrain = scenario->terrain.get();
    if (ws.mapMouseMode == kZoomMode) {
        if (terrain)
            zoomToBox(*scenario, *terrain, ws.zoomRect);
        ws.currentTool = 0;
        // MapArea is no tool button, so chooseMapMode finds none to keep and releases the whole
        // bar, the zoom button included.
        MM_LZoomClick(MapArea);
    } else if (ws.mapMouseMode == kAreaMode) {
        if (terrain)
            setTerrainArea(*terrain, ws.areaRect);
        ws.currentTool = 0;
        ws.mapMouseMode = 0;
        bt_CenterAllClick();
        MM_LUnzoomClick(nullptr);
        MapArea->setCursor(Qt::ArrowCursor);
    } else if (ws.mapMouseMode >= 3 && ws.mapMouseMode <= 5) {
        mapHit = scenario->pointedBy(truncated(ws.mousePos.x), truncated(ws.mousePos.y), kMapHit);
        followMapTool(*scenario, kReleaseNotice);
        // On the roads tab only the information line, mode 3, hands over a path, with both ends in
        // world coordinates; modes 4 and 5 leave the roads alone.
        if (scenario->mapFocus == ScnRep::kFocusMeshes)
            scenario->meshes.updateNodes();
        else if (scenario->mapFocus == ScnRep::kFocusWinds)
            scenario->winds.reproject();
        else if (scenario->mapFocus == ScnRep::kFocusRoads && ws.mapMouseMode == kInfoLineMode && terrain)
            scenario->roads.keepPath(terrain->toWorld(ws.pressPoint.x, ws.pressPoint.y),
                                     terrain->toWorld(ws.mousePos.x, ws.mousePos.y));
    }
}

void TMainApp::zoomToBox(ScnRep& scenario, TerrainRep& terrain, const PaneRect& box)
{
    const float zoom = terrain.zoomForRect(box.x0, box.y0, box.x1, box.y1);
    // The negated less-than refuses NaN as well, which a test for 100 or more would let through. A
    // zoom of 99.5 is applied, 100 is not.
    if (!(zoom < kLargestZoom))
        return;
    float lowerLeft[2], upperRight[2];
    terrain.getCorners2D(lowerLeft, upperRight);
    if (upperRight[0] - lowerLeft[0] == 0.0f || upperRight[1] - lowerLeft[1] == 0.0f) {
        TWarningDlg::ShowWarning("Warning", "Check terrain size (width & height)", 1);
        return;
    }
    // The box was drawn at the present zoom, so its middle is turned into world coordinates before
    // setZoom changes the scale. With x0 = 100 and x1 = 300 the pane x converted is 200.
    const double x = terrain.toWorldX((box.x0 + box.x1) * 0.5);
    const double y = terrain.toWorldY((box.y0 + box.y1) * 0.5);
    terrain.setZoom(zoom);
    shell.centreMapOn(x, y);
    scenario.reproject(kReprojectView);
}

void TMainApp::setTerrainArea(TerrainRep& terrain, const PaneRect& box)
{
    const double x = terrain.toWorldX((box.x0 + box.x1) * 0.5);
    const double y = terrain.toWorldY((box.y0 + box.y1) * 0.5);
    // The edges are converted before setCentre and setSize alter the terrain that converts them.
    // The absolute values below make the drag's direction irrelevant: edges at 2000 and -1000 give
    // a width of 3000 either way.
    const double width = terrain.toWorldX(box.x1) - terrain.toWorldX(box.x0);
    const double height = terrain.toWorldY(box.y0) - terrain.toWorldY(box.y1);
    terrain.setCentre(WCoord(WC_XYZ, x, y, 0.0));
    terrain.setSize(float(std::fabs(width)), float(std::fabs(height)));
    terrain.setScenario(terrain.scenario);
}

void TMainApp::scenarioMapMouseUp()
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    if (ws.currentTool == kBandTool) {
        normalizeRect(ws.bandRect);
        const PaneRect& band = ws.bandRect;
        scenario->selectInRect(band.x0, band.y0, band.x1, band.y1);
        scenario->selectInRect(band.x0, band.y0, band.x1, band.y1);
        // The band picks entities and catalog entries: the selected scenario does not count.
        const int count = scenario->countAllSelected();
        // A band that caught something leaves the multi-selection tool on, which also keeps the
        // single-object block below from running; an empty band goes back to no tool.
        if (count > 0) {
            ws.pickCount = count;
            ws.currentTool = kMultiTool;
            enableToolButton(MainToolBar, "sl_prop", 1);
            clearDiagramOwners();
        } else {
            ws.currentTool = 0;
        }
    }
    if (ws.currentAttachment && ws.currentTool != kMultiTool) {
        EntRep* entity = ws.currentEntity;
        if (entity && (entity->handleState || entity->dragOn))
            return;
        if (entity && entity->plan)
            if (PlanPoint* point = entity->plan->getSelected())
                point->sendUpdate();
        // Held in a local and written back after the tree call, so the same object is current at
        // the end whatever the selection does to currentAttachment. Types 14 and 63 are the entity
        // and the catalog entry.
        BaseObj* attachment = ws.currentAttachment;
        const int kind = attachment->type;
        if (kind == ScnRep::kType || kind == 14 || kind == 63)
            designTree->env.selectInEnvTree(kind, attachment->name);
        ws.currentAttachment = attachment;
    }
    const int view = mainDraw.viewMode;
    if (view == Draw::k3DView || view == Draw::kGlobeView) {
        mainDraw.updateCamera();
        scenario->notifyPlugins(&mainDraw, kReleaseNotice);
        if (scenario->terrain)
            scenario->terrain->updateView(&mainDraw);
    } else if (view == Draw::kEditorView) {
        scenario->notifyPlugins(&mainDraw, kReleaseNotice);
    }
}

// Only the workspace's pointers are set to null; the objects are not deleted, and currentEntity
// and currentAttachment are not touched.
void TMainApp::clearDiagramOwners()
{
    InteractionState& ws = workspace;
    ws.currentLogic = nullptr;
    ws.currentKnowledge = nullptr;
    ws.currentModel = nullptr;
    ws.currentGraph = nullptr;
    ws.currentNetItem = nullptr;
    ws.currentViewer = nullptr;
    ws.currentBatch = nullptr;
    ws.currentFlightPlan = nullptr;
    ws.currentOrbit = nullptr;
    ws.currentPattern = nullptr;
    ws.currentSqlDb = nullptr;
}

// The y argument comes before x and is turned to count from the bottom: in a pane 600 high, 150
// becomes 450. The record is filled in any view, but plug-ins are told only in the editor view
// with a scenario.
void TMainApp::mapWheelStep(int delta, int, int y, int x)
{
    MouseRecord& record = workspace.mouseRecord;
    record.wheelPos[0] = float(x);
    record.wheelPos[1] = float(MapArea->height() - y);
    record.wheelPending = 1;
    record.wheelDelta = delta;
    if (mainDraw.viewMode == Draw::kEditorView && currentScenario) {
        currentScenario->notifyPlugins(&mainDraw, kWheelNotice);
        WheelTimer.setInterval(kWheelDelayMs);
        // Starting a running timer begins its interval anew, so in a quick run of steps the
        // timeout moves to one second after the last.
        WheelTimer.start();
    }
}

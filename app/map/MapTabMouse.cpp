// The presses and drags of the map pane's meshes, winds, roads and navigation tabs, handed to the
// scenario's mesh, wind and road managers and to the navigation database; y counts up from the
// pane's bottom edge.

#include "app/shell/TMainApp.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "navigation/Navigation.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kRight = InteractionState::kRightButton;

} // namespace

void TMainApp::mapTabMouseDown(int button, int x, int y)
{
    const int focus = shell.mapPageShown ? currentScenario->mapFocus : 0;
    if (focus == ScnRep::kFocusMeshes)
        meshesMouseDown(button, x, y);
    else if (focus == ScnRep::kFocusWinds)
        windsMouseDown(button, x, y);
    else if (focus == ScnRep::kFocusRoads)
        roadsMouseDown(button, x, y);
    else if (focus == ScnRep::kFocusRNav)
        navigationMouseDown(button, x, y);
    else if (shell.spritePageShown)
        spritesMouseDown(button, x, y);
    else
        // Not built yet: the features tab's presses; they reach the scenario map.
        scenarioMapMouseDown(button, x, y);
}

// The design's own press first (the runtime window area and the windows), else the sprite
// under the mouse is selected: added with shift, else alone. A picked sprite without an open
// dialog ends a placement's cursor and shows the design's GdiOsg error under its name. A right
// press leaves the selection to the popup.
void TMainApp::spritesMouseDown(int button, int x, int y)
{
    workspace.dropSwallowedPress();
    if (button == kRight)
        return;
    HmiSprites& design = database().hmi;
    HmiMouse mouse{float(x), float(y)};
    const int shift = workspace.keyFlags.shiftDown;
    Sprite* picked = design.HmiRep::mouseDown(mouse) ? nullptr : design.selectPicked(&mouse, shift);
    if (picked && !picked->win) {
        setMapCursor(Qt::ArrowCursor);
        if (const char* error = design.checkGdiOsg())
            TErrorDlg::ShowError(picked->name, error, 1);
    }
    repaintAll();
}

void TMainApp::meshesMouseDown(int button, int x, int y)
{
    workspace.dropSwallowedPress();
    ScnRep& scenario = *currentScenario;
    const TerrainRep* map = scenario.terrain.get();
    currentMesh = map ? scenario.meshes.mouseDown(map->toWorld(float(x), float(y))) : nullptr;
    if (button != kRight) {
        currentAttachment = currentMesh;
        enableCellTools(currentMesh != nullptr);
    }
    repaintAll();
}

void TMainApp::windsMouseDown(int button, int x, int y)
{
    workspace.dropSwallowedPress();
    currentWind = currentScenario->winds.mouseDown(float(x), float(y));
    if (button != kRight)
        currentAttachment = currentWind;
    repaintAll();
}

void TMainApp::roadsMouseDown(int button, int x, int y)
{
    workspace.dropSwallowedPress();
    ScnRep& scenario = *currentScenario;
    if (button == kRight) {
        if (ScnRep::running())
            return;
    } else {
        const TerrainRep* map = scenario.terrain.get();
        currentAttachment = map ? scenario.roads.mouseDown(*map, float(x), float(y)) : nullptr;
        currentRoad = scenario.roads.getSelected();
    }
    repaintAll();
}

// An armed RNav tool makes its item at the press, over what the press picks, and is disarmed;
// without one the press picks.
void TMainApp::navigationMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    ws.dropSwallowedPress();
    if (button == kRight)
        return;
    RNavRep& rnav = database().navigation.rnav;
    const int tool = ws.currentTool;
    if (tool < RNAV_NAVAID || tool > RNAV_AIRPORT) {
        rnav.pickAt(ws.mouseRecord);
        return;
    }
    if (TerrainRep* map = currentScenario->terrain.get()) {
        rnav.pick(x, y, map->getZoom());
        // The new item gets its screen point at once, so it shows and picks before the next pan.
        if (rnav.newItemAt(map->toWorld(float(x), float(y)), tool, rnav.selected(), rnav.selectedKind()))
            rnav.reproject(map);
    }
    ws.currentTool = 0;
    releaseToolButtons(TB_Rnv, nullptr);
    MapArea->setCursor(Qt::ArrowCursor);
}

int TMainApp::draggedMapTab() const
{
    const ScnRep* scenario = currentScenario;
    if (!scenario || !shell.mapPageShown || ScnRep::running())
        return 0;
    const int focus = scenario->mapFocus;
    const bool managed =
        focus == ScnRep::kFocusMeshes || focus == ScnRep::kFocusWinds || focus == ScnRep::kFocusRoads;
    return managed ? focus : 0;
}

void TMainApp::mapTabDrag(int x, int y)
{
    switch (draggedMapTab()) {
    case ScnRep::kFocusMeshes: meshesDrag(x, y); break;
    case ScnRep::kFocusWinds: windsDrag(x, y); break;
    case ScnRep::kFocusRoads: roadsDrag(x, y); break;
    default:
        // Not built yet: the features drags; they reach the scenario map.
        if (shell.spritePageShown)
            spriteDesignDrag(x, y);
        else
            mapObjectDrag(x, y);
        break;
    }
}

void TMainApp::spriteDesignDrag(int x, int y)
{
    workspace.dropSwallowedPress();
    HmiSprites& design = database().hmi;
    if (!design.HmiRep::mouseMove(HmiMouse{float(x), float(y)}))
        design.mouseMove(x, y);
    repaintAll();
}

void TMainApp::meshesDrag(int x, int y)
{
    workspace.dropSwallowedPress();
    ScnRep& scenario = *currentScenario;
    if (const TerrainRep* map = scenario.terrain.get())
        scenario.meshes.mouseMove(map->toWorld(float(x), float(y)));
    repaintAll();
}

void TMainApp::windsDrag(int x, int y)
{
    workspace.dropSwallowedPress();
    currentScenario->winds.mouseMove(float(x), float(y));
    repaintAll();
}

void TMainApp::roadsDrag(int x, int y)
{
    workspace.dropSwallowedPress();
    ScnRep& scenario = *currentScenario;
    if (const TerrainRep* map = scenario.terrain.get())
        scenario.roads.mouseMove(*map, float(x), float(y));
    repaintAll();
}

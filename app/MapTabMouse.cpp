// The presses and drags of the map pane's meshes, winds and roads tabs, handed to the scenario's
// mesh, wind and road managers; y counts up from the pane's bottom edge.

#include "app/TMainApp.h"
#include "database/CurrentObjects.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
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
    else
        // Not built yet: the features, navigation and sprite design tabs' presses; their presses
        // reach the scenario map.
        scenarioMapMouseDown(button, x, y);
}

// The right presses' mesh, wind and road popups wait for the map popup's builders (mapMouseDown).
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
        // Not built yet: the features and sprite design drags; theirs reach the scenario map.
        mapObjectDrag(x, y);
        break;
    }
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

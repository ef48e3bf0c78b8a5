// The map pane's presses and moves: the pan, the zoom and terrain-area boxes, the hand-over to
// the map tabs, the scenario map's selection, a running order's target, the insertion of plan
// points, the map picks of dialogs, the rubber band start, the drags of the selection, of an
// entity's handles and of its plan point, and the 3-D and globe camera turns; and the running
// simulation's "__Mouse" and "_UpdateEnt" events.

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "core/Geometry.h"
#include "core/Preferences.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "launch/LinkLayout.h"
#include "launch/RtEvents.h"
#include "editors/terrain/forms/PointPick.h"
#include "editors/terrain/forms/TAifQuery.h"
#include "launch/forms/TWarnBox.h"
#include "model/behaviour/OrderRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kLeft = InteractionState::kLeftButton;
constexpr int kRight = InteractionState::kRightButton;
constexpr int kLeftDown = kLeft + 1;
constexpr int kRightDown = kRight + 1;
constexpr int kMoveMode = 1;
constexpr int kZoomMode = 2;
constexpr int kStringMode = 3;
constexpr int kSightAreaMode = 5;
constexpr int kAreaMode = 6;
constexpr int kZoomTool = 49;
constexpr int kAreaTool = 113;
constexpr int kBandTool = 25;
constexpr int kMultiTool = 26;
constexpr int kOrderTool = OrderRep::kType;
constexpr int kMapHit = 1112;
constexpr int kEntityType = 14;
constexpr int kSelectionCommand = 69;
constexpr int kPressNotice = 27;
// The overlay calls of a press in the overview, the altitude scale and the profile panel.
constexpr int kOverviewPress = 6;
constexpr int kScalePress = 9;
constexpr int kProfilePress = 12;
constexpr int kMoveNotice = 28;
constexpr int kReprojectView = 1116;
constexpr int kPickUnderWay = 2;
constexpr float kPanThreshold = 4.0f;
constexpr double kDragThreshold = 20.0;
constexpr int kHeadingHandle = 1;
constexpr int kSpeedHandle = 2;
constexpr int kSpeedUpdate = 1;
constexpr int kHeadingUpdate = 2;
constexpr int kVectorGrabbed = 1;
constexpr int kVectorDragged = 2;
constexpr int kUpdateNameAt = 8;
constexpr int kUpdateNameSize = 80;
constexpr int kUpdateValueAt = 228;
constexpr double kSpeedHandleStart = 25.0;
constexpr double kTopSpeed = 50.0;

int nearest(float value) { return int(std::lround(value)); }

template <class T>
void putLe(unsigned char* block, int offset, T value)
{
    static_assert(sizeof(T) == 4);
    std::uint32_t word;
    std::memcpy(&word, &value, 4);
    for (int i = 0; i < 4; ++i)
        block[offset + i] = static_cast<unsigned char>(word >> (8 * i));
}

// A left press while running: button 1, the pixel (y from the bottom) and the world point. No
// event for a point off the terrain's finite world.
void pushMouseEvent(const TerrainRep* terrain, PanePointF at)
{
    const double worldX = terrain ? terrain->toWorldX(at.x) : 0.0;
    const double worldY = terrain ? terrain->toWorldY(at.y) : 0.0;
    if (!std::isfinite(worldX) || !std::isfinite(worldY))
        return;
    unsigned char block[evt::kDataSize] = {};
    putLe<std::int32_t>(block, 0, 1);
    putLe<std::int32_t>(block, 4, nearest(at.x));
    putLe<std::int32_t>(block, 8, nearest(at.y));
    putLe<float>(block, 16, float(worldX));
    putLe<float>(block, 20, float(worldY));
    guiEvents().push("__Mouse", "", block, 0, 0);
}

// A handle of the entity's symbol while running: the kind at 4, the name at 8 (at most 79
// characters and the terminator), the speed or heading at 228, every other byte zero.
void pushEntityUpdate(const EntScnRep& entity, int kind, float value)
{
    unsigned char block[evt::kDataSize] = {};
    putLe<std::int32_t>(block, 4, kind);
    std::memcpy(block + kUpdateNameAt, entity.name, strnlen(entity.name, kUpdateNameSize - 1));
    putLe<float>(block, kUpdateValueAt, value);
    guiEvents().push("_UpdateEnt", "", block, 0, 0);
}

// The heading handle turns the entity towards the pointer, the speed handle gives it the
// pointer's distance beyond 25 pixels as speed, at most 50. While running the simulation gets the
// heading and keeps the pool's; the speed goes to both.
void dragSymbolHandle(EntScnRep& entity, PanePointF centre, PanePointF pointer)
{
    const bool running = ScnRep::running();
    if (entity.dragKind == kHeadingHandle) {
        const float from[2] = {centre.x, centre.y};
        const float to[2] = {pointer.x, pointer.y};
        const float heading = float(angleOf(from, to));
        if (running)
            pushEntityUpdate(entity, kHeadingUpdate, heading);
        else
            entity.rec->setHeading(heading);
    } else if (entity.dragKind == kSpeedHandle) {
        const double reach = std::hypot(pointer.x - centre.x, pointer.y - centre.y);
        const float speed = float(std::clamp(reach - kSpeedHandleStart, 0.0, kTopSpeed));
        if (running)
            pushEntityUpdate(entity, kSpeedUpdate, speed);
        entity.rec->setSpeed(speed);
    }
}

// The entity's direction vector: grabbed, it keeps the press's offset from the vector's end;
// dragged, the end (less that offset) gives its length and heading.
void dragVectorHandle(EntScnRep& entity, InteractionState& ws, PanePointF centre)
{
    if (entity.handleState == kVectorGrabbed) {
        const float endX = float(nearest(std::sin(entity.handleAngle) * entity.handleLen + centre.x));
        const float endY = float(nearest(std::cos(entity.handleAngle) * entity.handleLen + centre.y));
        ws.handleGrabOffset = {ws.dragAnchor.x - endX, ws.dragAnchor.y - endY};
        entity.handleState = kVectorDragged;
    }
    const float from[2] = {centre.x, centre.y};
    const float end[2] = {ws.mousePos.x - ws.handleGrabOffset.x, ws.mousePos.y - ws.handleGrabOffset.y};
    const double length = std::hypot(end[0] - from[0], end[1] - from[1]);
    entity.handleLen = std::int16_t(std::min<long>(std::lround(length), INT16_MAX));
    entity.handleAngle = float(angleOf(from, end));
}

// A new point of the entity's plan at the pane pixel: after the plan's selected point when the
// pending word is positive, at it when negative, at the end when none is selected. It stays
// when its dialog is confirmed and the entity takes it; else it goes and the plan has no
// selected point.
void insertPlanPoint(EntScnRep& entity, int x, int y)
{
    const PlanPoint* selected = entity.plan ? entity.plan->getSelected() : nullptr;
    auto* point = new PlanPoint("");
    point->id = !selected ? -1 : entity.pendingPlanPoint > 0 ? selected->id + 1 : selected->id;
    entity.pendingPlanPoint = 0;
    point->setEntity(&entity);
    point->inheritRoutine();
    point->isNew = 1;
    point->setScreenPos(x, y);
    if (TPlanPointProp::runOn(point, false) && entity.addPlanPoint(point))
        return;
    delete point;
    if (entity.plan)
        entity.plan->unselectAll();
}

// Whether the dialog that asked for a map pick is still there.
bool pickRequesterExists(const void* dialog)
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [dialog](QWidget* widget) { return dynamic_cast<void*>(widget) == dialog; });
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return kRight;
    case Qt::MiddleButton: return 2;
    default: return kLeft;
    }
}

// MapArea's presses and moves, as the window's handlers take them.
class MapMouseFilter : public QObject {
public:
    MapMouseFilter(TMainApp& main, QWidget* area) : QObject(area), main_(main), area_(area)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != area_)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseMove)
            main_.MapMouseMove(area_, at.x(), at.y());
        else if (type == QEvent::MouseButtonRelease)
            main_.mapButtonReleased(area_, buttonCode(mouse->button()), at.x(), at.y());
        else if (type == QEvent::MouseButtonDblClick)
            main_.mapDoublePressed(area_, buttonCode(mouse->button()), at.x(), at.y());
        else
            main_.MapMouseDown(area_, buttonCode(mouse->button()), at.x(), at.y());
        return false;
    }

private:
    TMainApp& main_;
    QWidget* area_;
};

} // namespace

void TMainApp::connectMapMouse()
{
    new MapMouseFilter(*this, MapArea);
    // The overlay's coordinates under the cursor follow the pointer with no button down.
    MapArea->setMouseTracking(true);
}

void TMainApp::MapMouseDown(QObject*, int button, int x, int y)
{
    if (workspace.skipMapPress) {
        workspace.skipMapPress = 0;
        return;
    }
    if (startMapPick(button, x, y))
        return;
    if (button == kRight && preferences_.rightClickSelect) {
        mapMouseDown(kLeft, x, y);
        mapMouseDown(kRight, x, y);
    } else {
        mapMouseDown(button, x, y);
    }
}

namespace {

// The view a pan shifts: the current scenario's terrain on a map tab, the HMI design on its page.
AppWindow* pannedView(bool mapPage, bool hmiPage)
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return nullptr;
    if (mapPage)
        return scenario->terrain.get();
    return hmiPage ? &database().hmi : nullptr;
}

} // namespace

void TMainApp::startMapPan(bool cursor)
{
    const AppWindow* view = pannedView(shell.mapPageShown, shell.spritePageShown);
    if (!view)
        return;
    // The 3-D editor view keeps its cursor on the scenario's map.
    if (cursor && (!shell.mapPageShown || mainDraw.viewMode != Draw::kEditorView))
        MapArea->setCursor(Qt::SizeAllCursor);
    workspace.mapPanStart = {-view->shiftX, -view->shiftY};
}

void TMainApp::mapMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    const int height = MapArea->height();
    BaseObj* const current = ws.currentAttachment;
    ws.pressPrologue(button, InteractionState::kMapPane, x, y, height);
    ScnRep* scenario = currentScenario;
    bool takePick = true;
    const bool ctrlMove = preferences_.ctrlMoveMap != 0;
    const bool ctrl = ws.keyFlags.ctrlDown != 0;
    if (button == kRight || ws.mapMouseMode == kMoveMode) {
        ws.dragAnchor = ws.mousePos;
        if (!ctrlMove || ctrl)
            startMapPan(true);
        if (mainDraw.viewMode == Draw::kEditorView && scenario)
            scenarioMapMouseDown(button, x, height - y);
    } else if (ws.mapMouseMode == 0) {
        if (button == kLeft && ctrlMove && ctrl) {
            ws.dragAnchor = ws.mousePos;
            startMapPan(false);
        }
    } else {
        ws.dragAnchor = ws.mousePos;
        if (!MouseDownVertview() && shell.mapPageShown && scenario) {
            const PaneRect box{ws.pressPoint.x, ws.pressPoint.y, ws.pressPoint.x, ws.pressPoint.y};
            if (ws.mapMouseMode == kZoomMode) {
                ws.zoomRect = box;
                ws.currentTool = kZoomTool;
            } else if (ws.mapMouseMode == kAreaMode) {
                ws.areaRect = box;
                ws.currentTool = kAreaTool;
            } else {
                scenario->pointedBy(ws.pressPoint.x, ws.pressPoint.y, kMapHit);
                followMapTool(*scenario, kPressNotice);
            }
            takePick = false;
        }
    }
    if (takePick && !orderPick() && scenario) {
        // A press an inset panel takes keeps the current item.
        if (MouseDownOverview() || MouseDownVertview())
            ws.currentAttachment = current;
        else
            mapTabMouseDown(button, x, height - y);
    }
    if (mainDraw.viewMode != Draw::kEditorView && !ws.currentAttachment && scenario && shell.mapPageShown)
        pickMapLayer();
    // Entities are no attachments: a press that picked nothing leaves nothing selected.
    if (!ws.currentAttachment && ws.currentTool == kMultiTool && !(scenario && scenario->countAllSelected()))
        ws.currentTool = 0;
    // The release shows the menu of what the press picked.
    if (button == kRight)
        buildMapPopup();
    enableToolButton(MainToolBar, "sl_resize", 1);
    showCurrentObject();
    repaintAll();
    if (ScnRep::running() && button == kLeft && scenario)
        pushMouseEvent(scenario->terrain.get(), ws.mousePos);
}

void TMainApp::pickMapLayer()
{
    TerrainRep* terrain = currentScenario->terrain.get();
    const int code = database().getAt(&mainDraw);
    showArcInfoQuery(terrain && code == kArcInfoLayer ? &terrain->arcInfo.queryRecord : nullptr);
    const bool layer = terrain && (code == kWebMapLayer || terrain->layer(code));
    if (code != kArcInfoLayer && layer && !TLayersProp().isVisible())
        TLayersProp().showLayerPage(code);
}

void TMainApp::showArcInfoQuery(ArcInfQuery* query)
{
    if (auto* window = dynamic_cast<TAifQuery*>(DialogRegistry::startupFormOf("TAifQuery")))
        window->setQuery(query);
}

int TMainApp::MouseDownOverview()
{
    if (!mainDraw.overviewPanel.shown)
        return 0;
    return database().plugins.call(Plugin::kOvrlyDraw, &mainDraw, currentScenario, kOverviewPress);
}

// A right press the scale panel takes gets the vertical view's menu.
int TMainApp::MouseDownVertview()
{
    const int code = mainDraw.scalePanel.shown ? kScalePress : mainDraw.profilePanel.shown ? kProfilePress : 0;
    const int taken = code ? database().plugins.call(Plugin::kOvrlyDraw, &mainDraw, currentScenario, code) : 0;
    vertViewPressed_ = taken && code == kScalePress && workspace.mouseButton == InteractionState::kRightButton + 1;
    return taken;
}

int TMainApp::orderPick()
{
    InteractionState& ws = workspace;
    ws.dropSwallowedPress();
    OrderRep* order = ws.currentOrder;
    if (!ScnRep::running() || !order || ws.currentTool != kOrderTool)
        return 0;
    ScnRep* scenario = currentScenario;
    const TerrainRep* terrain = scenario ? scenario->terrain.get() : nullptr;
    order->picked = nullptr;
    order->pickedFeature = nullptr;
    if (order->input == OrderRep::kMousePosition) {
        const WCoord at = terrain ? terrain->toWorld(ws.mousePos.x, ws.mousePos.y) : WCoord();
        // A point off the terrain's finite world is no target.
        if (terrain && std::isfinite(at.x) && std::isfinite(at.y)) {
            order->position = at;
            ws.currentTool = 0;
        }
    } else if (scenario) {
        // Not built yet: the feature managers find no feature under the press.
        order->picked = scenario->pointedBy(nearest(ws.mousePos.x), nearest(ws.mousePos.y), kMapHit);
        if (order->picked)
            ws.currentTool = 0;
    }
    if (ws.currentTool == 0) {
        if (order->valueKind == OrderRep::kRequestValue) {
            TNameDlg prompt(this);
            // The dialog's field is shorter than the order's: the proposal is cut to it.
            std::snprintf(prompt.initialName, sizeof prompt.initialName, "%.*s", int(sizeof prompt.initialName) - 1,
                          order->data);
            prompt.askName(order->hint, nullptr, 0);
            if (!prompt.cancelled)
                std::snprintf(order->data, sizeof order->data, "%s", prompt.newName);
        }
        order->send(order->sender ? order->sender->name : nullptr);
        setMapCursor(Qt::ArrowCursor);
    }
    ws.mouseButton = 0;
    return 1;
}

void TMainApp::scenarioMapMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    ws.dragAnchor = {float(x), float(y)};
    const int view = mainDraw.viewMode;
    if (button == kRight) {
        if (view == Draw::kEditorView)
            scenario->notifyPlugins(&mainDraw, kPressNotice);
        return;
    }
    if (view == Draw::k3DView || view == Draw::kGlobeView) {
        scenario->notifyPlugins(&mainDraw, kPressNotice);
        return;
    }
    if (EntRep* entity = ws.currentEntity; entity && entity->pendingPlanPoint) {
        // A point kept stays its plan's selected point: plan points are no attachments.
        setMapCursor(Qt::ArrowCursor);
        insertPlanPoint(*entity, x, y);
        ws.mouseButton = 0;
        ws.currentAttachment = nullptr;
        return;
    }
    if (view == Draw::kEditorView && !ws.keyFlags.altDown) {
        scenario->notifyPlugins(&mainDraw, kPressNotice);
        return;
    }
    const bool running = ScnRep::running();
    Base* hit = scenario->pointedBy(x, y, kMapHit);
    if (!hit) {
        scenario->unselectAll(kMapHit);
        clearDiagram();
        setFullMapTabs();
        selectMapTab(shell.caption(MainShell::kTerrain));
        if (running)
            clearSelection();
        return;
    }
    if (!ws.keyFlags.ctrlDown && ws.currentTool != kMultiTool && !hit->selected)
        scenario->unselectAll(kMapHit);
    EntRep* entity = dynamic_cast<EntRep*>(hit);
    if (!running)
        clearDiagramOwners();
    if (entity) {
        if (ws.currentEntity && ws.currentEntity != entity)
            ws.currentEntity->highlight = 0;
        hit->select(1);
        ws.currentEntity = entity;
        if (running)
            sendSelection(entity, kSelectionCommand, nullptr);
        // Showing the entity counts one more selection: the press's own stands for it, so that
        // only a second press on the entity lets a drag move it.
        if (scenario->countSelected(kEntityType) == 1) {
            hit->select(-1);
            showEntity("");
        } else
            ws.currentEntity = nullptr;
    }
    ws.currentAttachment = dynamic_cast<BaseObj*>(hit);
}

bool TMainApp::panMap()
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    const float dx = ws.mousePos.x - ws.dragAnchor.x;
    const float dy = ws.mousePos.y - ws.dragAnchor.y;
    // The HMI design follows every move: its shift at the press plus the mouse travel.
    if (scenario && !shell.mapPageShown && shell.spritePageShown) {
        HmiRep& design = database().hmi;
        design.shiftX = dx - ws.mapPanStart.x;
        design.shiftY = dy - ws.mapPanStart.y;
        scenario->reproject(kReprojectView);
        return true;
    }
    if (!scenario || !shell.mapPageShown)
        return true;
    if (std::fabs(dx) + std::fabs(dy) < kPanThreshold)
        return false;
    switch (mainDraw.viewMode) {
    case Draw::kPlanView:
        if (TerrainRep* terrain = scenario->terrain.get()) {
            terrain->shiftX = dx - ws.mapPanStart.x;
            terrain->shiftY = dy - ws.mapPanStart.y;
            scenario->reproject(kReprojectView);
        }
        break;
    case Draw::kEditorView:
        mapObjectDrag(nearest(ws.mousePos.x), nearest(ws.mousePos.y));
        break;
    default:
        mainDraw.moveAlongX(dx);
        mainDraw.moveAlongY(dy);
        ws.dragAnchor = ws.mousePos;
        break;
    }
    return true;
}

bool TMainApp::keepToolPoints(ScnRep& scenario) const
{
    const InteractionState& ws = workspace;
    const TerrainRep* map = scenario.terrain.get();
    if (!map)
        return false;
    scenario.toolStart = map->toWorld(float(ws.pressPoint.x), float(ws.pressPoint.y));
    scenario.toolEnd = map->toWorld(ws.mousePos.x, ws.mousePos.y);
    return true;
}

void TMainApp::followMapTool(ScnRep& scenario, int code)
{
    if (mainDraw.viewMode != Draw::kPlanView || !keepToolPoints(scenario))
        return;
    scenario.toolMode = workspace.mapMouseMode;
    scenario.notifyPlugins(&mainDraw, code);
}

namespace {

bool meshSearchQueued = false;

// The current scenario's mesh search taken on between events, one slice queued at a time, until
// it ends; then the map is drawn.
void continueMeshSearch(TMainApp* main)
{
    if (meshSearchQueued)
        return;
    meshSearchQueued = true;
    QTimer::singleShot(0, main, [main] {
        meshSearchQueued = false;
        if (!currentScenario)
            return;
        if (currentScenario->meshes.continueTool())
            continueMeshSearch(main);
        else
            main->repaintAll();
    });
}

} // namespace

void TMainApp::applyMeshTool(ScnRep& scenario)
{
    if (!keepToolPoints(scenario))
        scenario.meshes.updateNodes();
    else if (scenario.meshes.applyTool(scenario.toolStart, scenario.toolEnd))
        continueMeshSearch(this);
}

void TMainApp::MapMouseMove(QObject*, int x, int yFromTop)
{
    InteractionState& ws = workspace;
    ws.lastMovedPane = 1;
    const int y = MapArea->height() - yFromTop;
    if (ws.lastMapPos.x == x && ws.lastMapPos.y == y)
        return;
    ws.lastMapPos = {x, y};
    ws.mousePos = {float(x), float(y)};
    if (ws.mouseButton <= 0)
        return;
    MapPick& pick = ws.mapPick;
    // A pick whose dialog has gone is withdrawn: nothing writes into its request.
    if (pick.state == kPickUnderWay && pick.dialog && !pickRequesterExists(pick.dialog))
        withdrawPointPick(pick.dialog);
    if (pick.state == kPickUnderWay) {
        if (pick.shape == 0 || pick.shape == 1) {
            pick.x1 = ws.mousePos.x;
            pick.y1 = ws.mousePos.y;
        } else if (pick.shape == 2) {
            pick.x1 = std::hypot(ws.mousePos.x - pick.x0, ws.mousePos.y - pick.y0);
        } else if (pick.shape == 4) {
            pick.x0 = ws.mousePos.x;
            pick.y0 = ws.mousePos.y;
        }
        repaintAll();
        return;
    }
    const bool ctrlMove = preferences_.ctrlMoveMap != 0;
    if ((ws.mouseButton == kLeftDown && ctrlMove && ws.keyFlags.ctrlDown) ||
        (ws.mouseButton == kRightDown && !ctrlMove) || (ws.mapMouseMode == kMoveMode && !ws.panBlocked)) {
        if (panMap())
            paintMap();
        return;
    }
    if (ws.mouseButton == kRightDown) {
        repaintAll();
        return;
    }
    ScnRep* scenario = currentScenario;
    if (ws.mapMouseMode != 0) {
        if (scenario && (shell.mapPageShown || shell.spritePageShown)) {
            const PanePoint end{nearest(ws.mousePos.x), nearest(ws.mousePos.y)};
            PaneRect* box = ws.mapMouseMode == kZoomMode ? &ws.zoomRect
                            : ws.mapMouseMode == kAreaMode ? &ws.areaRect
                                                           : nullptr;
            if (box) {
                box->x1 = end.x;
                box->y1 = end.y;
            }
        }
        if (shell.mapPageShown && scenario && ws.mapMouseMode >= kStringMode && ws.mapMouseMode <= kSightAreaMode) {
            if (scenario->mapFocus == ScnRep::kFocusMeshes)
                applyMeshTool(*scenario);
            followMapTool(*scenario, kMoveNotice);
        }
        repaintAll();
        return;
    }
    if (!ws.dragStarted) {
        const double ex = ws.pressPoint.x - ws.mousePos.x;
        const double ey = ws.pressPoint.y - ws.mousePos.y;
        if (ex * ex + ey * ey <= kDragThreshold)
            return;
        ws.dragStarted = 1;
    }
    // The band starts only where the release applies it: never on a tab whose manager takes
    // the drags.
    const bool running = ScnRep::running();
    if (mainDraw.viewMode == Draw::kPlanView && ws.mouseButton == kLeftDown && ws.currentTool == 0 && !running &&
        !draggedMapTab() && !(scenario && scenario->countAllSelected())) {
        ws.bandRect = {x, y, x, y};
        releaseToolButtons(MainToolBar, nullptr);
        releaseToolButtons(TB_Scn, nullptr);
        ws.currentTool = kBandTool;
    }
    ws.mapDragging = 1;
    if (scenario && !MouseDownOverview() && !MouseDownVertview())
        mapTabDrag(x, y);
    ws.mapDragging = 0;
    if (ws.mouseButton > 0)
        paintMap();
}

void TMainApp::mapObjectDrag(int x, int y)
{
    InteractionState& ws = workspace;
    ScnRep* scenario = currentScenario;
    if (ws.mouseButton <= 0 || !scenario)
        return;
    if (ws.currentTool == kBandTool) {
        ws.bandRect.x1 = x;
        ws.bandRect.y1 = y;
    }
    const int view = mainDraw.viewMode;
    if (view == Draw::k3DView || view == Draw::kGlobeView) {
        // A hidden or empty viewport turns nothing.
        if (mainDraw.viewportWidth <= 0 || mainDraw.viewportHeight <= 0)
            return;
        const float a = (ws.dragAnchor.x - ws.mousePos.x) / float(mainDraw.viewportWidth) * 90.0f;
        const float e = (ws.dragAnchor.y - ws.mousePos.y) / float(mainDraw.viewportHeight) * 45.0f;
        if (view == Draw::k3DView) {
            mainDraw.turnAzimuth(2.0f * a);
            mainDraw.turnElevation(2.0f * e);
        } else {
            mainDraw.turnAzimuth(-a);
            mainDraw.turnElevation(e);
        }
        scenario->notifyPlugins(&mainDraw, kMoveNotice);
        if (view == Draw::kGlobeView)
            ws.dragAnchor = ws.mousePos;
        return;
    }
    if (view == Draw::kEditorView) {
        scenario->notifyPlugins(&mainDraw, kMoveNotice);
        return;
    }
    if (ws.currentTool == kMultiTool) {
        if (scenario->countSelected(kEntityType) < 1)
            return;
        if (scenario->Base::locked) {
            WarnBox::add("Objects are Locked!");
            return;
        }
        scenario->moveEntities(nearest(x - ws.dragAnchor.x), nearest(y - ws.dragAnchor.y), kSelectedOnly);
        ws.dragAnchor = {float(x), float(y)};
        return;
    }
    EntRep* entity = ws.currentEntity;
    if (!entity)
        return;
    if (entity->handleState || entity->dragOn) {
        CanvasPoint centre;
        // An entity without a pool record (a design entity may lack one) has no handle to drag.
        if (!entity->screenPos(&centre))
            return;
        const PanePointF at{float(centre.x), float(centre.y)};
        if (entity->handleState)
            dragVectorHandle(*entity, ws, at);
        else
            dragSymbolHandle(*entity, at, ws.mousePos);
    } else if (PlanPoint* point = entity->plan ? entity->plan->getSelected() : nullptr) {
        point->moveTo({x, y});
    } else if (entity->selected >= 2) {
        if (entity->Base::locked) {
            WarnBox::add("Object is Locked!");
        } else {
            entity->EntScnRep::moveTo({x, y});
            if (ws.repositoryMode)
                repository().modified = 1;
            else
                database().modified = 1;
        }
    } else {
        return;
    }
    entity->runValidation();
}

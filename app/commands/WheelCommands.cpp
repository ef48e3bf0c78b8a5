// The mouse wheel anywhere over the main window: it scrolls the diagram when the mouse is over
// it, else zooms the map in the way of the view mode; the map scroll bars and the wheel timer of
// the 3-D editor.

#include <QApplication>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kWheelNotice = 30;
constexpr int kReprojectMap = 1116;
constexpr int kReprojectView = 1117;
// One usual wheel notch is a delta of 120, which makes 6 units of the diagram's scroll bar.
constexpr int kDiagramWheelStep = 20;
// A fraction of the present zoom, so a turn changes the panel in proportion at any zoom.
constexpr float kPanelWheelStep = 0.1f;
constexpr float kTerrainScrollFactor = 2.0f;
constexpr float kPanelScrollFactor = 5.0f;
constexpr int kMouseCentered = 0;

// The window's wheel turns and the diagram's enter and leave, handed to the handlers.
class WheelFilter : public QObject {
public:
    // The window becomes the filter's parent and so deletes it; nobody else has to keep the
    // pointer.
    WheelFilter(TMainApp& window, QWidget* diagram)
        : QObject(&window), window_(window), frame_(&window), diagram_(diagram)
    {
        // Installed on the application, the filter sees an event before the child widget it is
        // meant for. That is how a turn over any child of the window gets here.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter and leave are reported and then passed on, since the type test below returns false
        // for them.
        if (watched == diagram_ && event->type() == QEvent::Enter)
            window_.DiagMouseEnter(watched);
        else if (watched == diagram_ && event->type() == QEvent::Leave)
            window_.DiagMouseLeave(watched);
        auto* widget = qobject_cast<QWidget*>(watched);
        // A dialog has a window of its own, so wheel turns over it fail this test and reach it as
        // usual.
        if (event->type() != QEvent::Wheel || !widget || widget->window() != frame_)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        bool handled = false;
        // The vertical angle alone is handed on, so a purely sideways turn arrives as a delta of
        // 0.
        window_.FormMouseWheel(watched, TMainApp::shiftState(wheel->modifiers()), wheel->angleDelta().y(),
                               wheel->globalPosition().toPoint(), handled);
        // Returning true stops the event here, so a list or tree under the mouse does not scroll
        // as well.
        return handled;
    }

private:
    TMainApp& window_;
    // The window as a widget and the diagram, compared while the window is taken down too.
    QWidget* frame_;
    QObject* diagram_;
};

} // namespace

void TMainApp::connectKeysAndWheel()
{
    new WheelFilter(*this, DrawArea);
    connect(&WheelTimer, &QTimer::timeout, this, &TMainApp::WheelTimerTimer);
    // A user's scroll, not a position the program sets.
    connect(sb_MapV, &QScrollBar::actionTriggered, this, [this] { VMapScroll(sb_MapV, sb_MapV->sliderPosition()); });
    // When actionTriggered is emitted the slider position has already moved but the bar's value
    // has not, so the position is read from sliderPosition.
    connect(sb_MapH, &QScrollBar::actionTriggered, this, [this] { HMapScroll(sb_MapH, sb_MapH->sliderPosition()); });
    connect(DesignEnv, &QTreeWidget::currentItemChanged, this, [this] { sel_env_change(DesignEnv); });
    connect(Repository, &QTreeWidget::currentItemChanged, this, [this] { sel_rep_change(Repository); });
}

// Picks one target for the turn: the diagram if the mouse is over it, else the terrain page, else
// the sprite page. The map is painted afterwards in all three cases, and also when none applies.
void TMainApp::FormMouseWheel(QObject*, int shift, int wheelDelta, QPoint mousePos, bool& handled)
{
    // A delta of 0 is let through when a map reset is pending. It then reprojects with a step of
    // 0, and the pending mark is cleared so that this happens once.
    if (featureInput || (wheelDelta == 0 && !mapResetPending))
        return;
    mapResetPending = 0;
    handled = true;
    ScnRep* scenario = currentScenario;
    const QPoint onMap = MapArea->mapFromGlobal(mousePos);
    if (mouseOverDiagram) {
        // Turning forward lowers the value and so scrolls up: a delta of 120 takes off 6. The
        // division is between integers, so a delta smaller than 20 moves nothing.
        sb_DiagV->setValue(sb_DiagV->value() - wheelDelta / kDiagramWheelStep);
    } else if (shell.mapPageShown && scenario && scenario->terrain) {
        wheelOnTerrain(*scenario, wheelDelta, shift, onMap);
    } else if (shell.spritePageShown && scenario) {
        HmiRep& panel = database().hmi;
        // The delta gives the sign and not the size: at zoom 2.0 the step is 0.2 or -0.2 however
        // far the wheel turned. Zero needs its own case, because copysign would make a positive
        // step of it.
        const float step = wheelDelta == 0 ? 0.0f : std::copysign(kPanelWheelStep, float(wheelDelta)) * panel.zoom();
        panel.zoomBy(step);
        scenario->reproject(kReprojectMap);
        // mapWheelStep takes the vertical position before the horizontal one.
        mapWheelStep(wheelDelta, shift, onMap.y(), onMap.x());
    }
    paintMap();
}

void TMainApp::wheelOnTerrain(ScnRep& scenario, int wheelDelta, int shift, QPoint onMap)
{
    TerrainRep& terrain = *scenario.terrain;
    const float speed = database().options.zoomSpeed;
    // The step is the zoom divided by the zoom speed, so a higher speed value means a smaller
    // step. At zoom 4 and speed 20, forward adds 0.2 and backward takes 0.2 away.
    float step = wheelDelta == 0 ? 0.0f : terrain.getZoom() / (wheelDelta > 0 ? speed : -speed);
    // A zoom speed of 0 has no step.
    if (!std::isfinite(step))
        step = 0.0f;
    const PanePoint mouse = workspace.lastMapPos;
    switch (mainDraw.viewMode) {
    case Draw::kPlanView: {
        // Both world points must be read before setZoom, as they record what the old zoom showed
        // at the middle and under the mouse.
        const WCoord centre = terrain.toWorld(terrain.width / 2.0f, terrain.height / 2.0f);
        const WCoord before = terrain.toWorld(float(mouse.x), float(mouse.y));
        terrain.setZoom(terrain.getZoom() + step);
        centreViewOn(terrain, centre);
        // Centring on the old middle lets the point under the mouse drift, and the drift is added
        // to the centre to undo it. If the mouse was at x 100 and is now at 90, the centre moves
        // by 10 and 100 is under the mouse again.
        if (database().options.zoomMode == kMouseCentered) {
            const WCoord after = terrain.toWorld(float(mouse.x), float(mouse.y));
            WCoord target = centre;
            target.x += before.x - after.x;
            target.y += before.y - after.y;
            centreViewOn(terrain, target);
        }
        tellDrawPlugins();
        scenario.reproject(kReprojectMap);
        // The beat starts over with its interval as the preferences set it.
        if (mapBeat.isActive())
            mapBeat.start();
        break;
    }
    case Draw::k3DView: {
        // The world point is taken in the old projection and turned back into screen coordinates
        // after the reprojection, so the camera aims at where that point has moved to.
        const WCoord pointed = terrain.toWorld(float(mouse.x), float(mouse.y));
        terrain.setZoom(terrain.getZoom() + step);
        scenario.reproject(kReprojectView);
        if (!aimCameraAtTrackedEntity()) {
            const ScreenPoint moved = terrain.toScreen(pointed);
            const float target[3] = {moved.x, moved.y, 0.0f};
            mainDraw.setTarget(target);
        }
        break;
    }
    // The globe zooms by moving the camera; the terrain's own zoom, and with it the step above, is
    // not used. Without tracking, the camera aims at the origin.
    case Draw::kGlobeView:
        mainDraw.zoomCamera(float(wheelDelta));
        if (!aimCameraAtTrackedEntity()) {
            const float centre[3] = {0.0f, 0.0f, 0.0f};
            mainDraw.setTarget(centre);
        }
        scenario.reproject(kReprojectMap);
        break;
    case Draw::kEditorView: mapWheelStep(wheelDelta, shift, onMap.y(), onMap.x()); break;
    default: break;
    }
}

// Returns whether tracking was switched on when called, not whether a target was found. If the
// entity is missing or gives no target, tracking is released but the result is still true, so the
// caller leaves the camera target alone for this turn.
bool TMainApp::aimCameraAtTrackedEntity()
{
    auto* track = TB_Scn->findChild<QToolButton*>(QStringLiteral("sl_strack"));
    if (!track || !GetToolButton(track))
        return false;
    float target[3];
    if (currentEntity && entityCameraTarget(*currentEntity, target))
        mainDraw.setTarget(target);
    else
        releaseToolButton(currentMapToolBar(), "sl_strack");
    return true;
}

// Shifts the view by the distance between the world point now in the middle and the wanted one, in
// pixels. With 500 in the middle, 600 wanted and 0.5 pixels per metre, shiftX changes by -50. It
// reads the present zoom, so it must be called after setZoom.
void TMainApp::centreViewOn(TerrainRep& terrain, const WCoord& position)
{
    const WCoord shown = terrain.toWorld(terrain.width / 2.0f, terrain.height / 2.0f);
    const double pixelsPerMetre = double(terrain.scale) * terrain.zoom;
    terrain.shiftX += float((shown.x - position.x) * pixelsPerMetre);
    terrain.shiftY += float((shown.y - position.y) * pixelsPerMetre * terrain.verticalAspect);
}

// Stopping the timer first makes it fire once for each start. The wheel record is cleared before
// the plugins are told, so it is already at rest when they are called.
void TMainApp::WheelTimerTimer()
{
    WheelTimer.stop();
    workspace.mouseRecord.wheelDelta = 0;
    workspace.mouseRecord.wheelPending = 0;
    if (currentScenario)
        currentScenario->notifyPlugins(&mainDraw, kWheelNotice);
}

// The slider position is scaled by the page shown: 30 becomes 60 on the terrain and 150 on the
// panel.
void TMainApp::VMapScroll(QObject*, int position)
{
    ScnRep* scenario = currentScenario;
    if (scenario && shell.mapPageShown && scenario->terrain) {
        scenario->terrain->setScrollY(kTerrainScrollFactor * float(position));
        scenario->reproject(kReprojectMap);
    } else if (scenario && shell.spritePageShown) {
        database().hmi.setViewY(kPanelScrollFactor * float(position));
        scenario->reproject(kReprojectMap);
    }
    paintMap();
}

void TMainApp::HMapScroll(QObject*, int position)
{
    ScnRep* scenario = currentScenario;
    if (scenario && shell.mapPageShown && scenario->terrain) {
        scenario->terrain->setScrollX(kTerrainScrollFactor * float(position));
        scenario->reproject(kReprojectMap);
    } else if (scenario && shell.spritePageShown) {
        // The panel's horizontal view runs against the scroll bar: position 30 sets -150, while
        // the vertical one above keeps its sign.
        database().hmi.setViewX(-kPanelScrollFactor * float(position));
        scenario->reproject(kReprojectMap);
    }
    paintMap();
}

// FormMouseWheel reads this flag to choose the diagram, so enter and leave must both arrive for
// the wheel to go to the right place.
void TMainApp::DiagMouseEnter(QObject*)
{
    mouseOverDiagram = 1;
}

void TMainApp::DiagMouseLeave(QObject*)
{
    mouseOverDiagram = 0;
}

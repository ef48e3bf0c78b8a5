// The tools of the map pane: the navigation modes and their cursors, the mesh, wind, road and
// RNav tools, the vertical view and overview overlays, track mode, the azimuth setter, Revert
// Zoom, and the entities dropped on the map from the design tree.

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolBar>
#include <QTreeWidget>

#include <string>

#include "app/shell/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "core/Ui.h"
#include "core/WCoord.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/forms/EnvData.h"

namespace {

// chooseMapMode uses these numbers, with 0 for no mode, as indices into its table of six cursors,
// so a mode above 5 needs a longer table there.
constexpr int kMoveMode = 1;
constexpr int kZoomMode = 2;
constexpr int kInfoLineMode = 3;
constexpr int kLineOfSightMode = 4;
constexpr int kAreaOfSightMode = 5;

// windsMouseUp and roadsMouseUp end a placement by comparing currentTool with WindMgr's constants
// and with their own 110. These values must stay equal to those, or a tool would remain armed
// after the release.
constexpr int kWindAreaTool = 116;
constexpr int kWindTubeTool = 117;
constexpr int kRoadTool = 110;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;

// The globe's radius in kilometres, as the globe view measures.
constexpr double kEarthRadiusKm = 6378137.0 / 1000.0;
constexpr double kTrackDistance = 500.0;
constexpr double kPerspectiveDistance = 700.0;

// The buttons of the navigation modes on the map tool bars.
struct MapModeTool {
    const char* button;
    int mode;
};
constexpr MapModeTool kMapModeTools[] = {
    {"sl_smove", kMoveMode},      {"sl_fmove", kMoveMode},      {"sl_mmove", kMoveMode},
    {"sl_wmove", kMoveMode},      {"sl_rmove", kMoveMode},      {"sl_nmove", kMoveMode},
    {"sl_pmove", kMoveMode},      {"sl_szoom", kZoomMode},      {"sl_fzoom", kZoomMode},
    {"sl_mzoom", kZoomMode},      {"sl_wzoom", kZoomMode},      {"sl_rzoom", kZoomMode},
    {"sl_nzoom", kZoomMode},      {"sl_pzoom", kZoomMode},      {"sl_sline", kInfoLineMode},
    {"sl_fline", kInfoLineMode},  {"sl_wline", kInfoLineMode},  {"sl_mline", kInfoLineMode},
    {"sl_rline", kInfoLineMode},  {"sl_nline", kInfoLineMode},  {"sl_slos", kLineOfSightMode},
    {"sl_saos", kAreaOfSightMode},
};

constexpr const char* kUnzoomButtons[] = {"ToolButton3", "sl_fUnzoom", "sl_pUnzoom", "sl_rUnzoom",
                                          "sl_wUnzoom",  "sl_sUnzoom", "sl_nUnzoom"};

// The cell tools of the mesh bar and the grid edit mode each one sets.
constexpr struct {
    const char* button;
    int mode;
} kCellTools[] = {{"sl_mccell", 1}, {"sl_maWall", 2}, {"sl_maNoWalk", 3}, {"sl_maWalkway", 4}};

// The RNav kinds by the caption's word after "sl_r".
constexpr struct {
    const char* word;
    // navigationMouseDown treats currentTool as armed only from RNAV_NAVAID to RNAV_AIRPORT, so
    // these numbers have to stay inside that range.
    int tool;
} kRNavTools[] = {{"Navaid", 2301}, {"Waypoint", 2302}, {"Holding", 2303}, {"Airport", 2304}};

LinkBytes updateWords()
{
    return {updBlock, updBlock ? upd::kSize : 0};
}

// Accepts the drags of the design tree's entities and catalog entries over the map and adds
// what is dropped there.
class MapDropFilter : public QObject {
public:
    // The map becomes the filter's parent, so Qt deletes the filter with it and connectMapTools
    // need not keep the pointer.
    MapDropFilter(TMainApp& main, QWidget* map) : QObject(map), main_(main), map_(map)
    {
        map->setAcceptDrops(true);
        map->installEventFilter(this);
    }

    // Returning false passes the event on to the map, true ends it here. The map's drag and drop
    // events are consumed whether they are accepted or refused.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != map_)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        // The entity or catalog node dragged becomes the tree's current object.
        QTreeWidgetItem* node = fromTree(drop) ? main_.DesignEnv->currentItem() : nullptr;
        const int kind = node ? treeNodeKind(node) : 0;
        const bool entityNode = kind == kEntityType || kind == kCatalogType;
        // The dragged node is selected once, on entry. The moves and the drop that follow read
        // currentEntity and so depend on this selection.
        if (type == QEvent::DragEnter && entityNode)
            main_.sel_environment(main_.DesignEnv);
        Base* dragged = entityNode ? workspace.currentEntity : nullptr;
        if (!main_.MapAreaDragOver(dragged)) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            const QPoint at = drop->position().toPoint();
            main_.DesignEnvEndDrag(dragged, at.x(), at.y());
        }
        return true;
    }

private:
    // The source is null for a drag from another application. The parent test also accepts a
    // direct child of the tree, such as its viewport.
    bool fromTree(const QDropEvent* drop) const
    {
        const QObject* source = drop->source();
        return source && (source == main_.DesignEnv || source->parent() == main_.DesignEnv);
    }

    TMainApp& main_;
    QWidget* map_;
};

} // namespace

QString buttonCaption(const QObject* button)
{
    const QVariant caption = button ? button->property("caption") : QVariant();
    return caption.isValid() ? caption.toString() : (button ? button->objectName() : QString());
}

bool TMainApp::runMapTool(const std::string& button, QObject* sender)
{
    for (const MapModeTool& tool : kMapModeTools)
        if (button == tool.button) {
            // These buttons need more than a mode and a cursor: their handlers also switch the
            // overlays or build the road paths. The other buttons of the table go straight to
            // chooseMapMode.
            if (tool.mode == kLineOfSightMode)
                MM_LOSClick(sender);
            else if (tool.mode == kAreaOfSightMode)
                sl_saosClick(sender);
            else if (button == "sl_rline" || button == "sl_nline")
                sl_rlineClick(sender);
            else
                chooseMapMode(sender, tool.mode);
            return true;
        }
    for (const char* unzoom : kUnzoomButtons)
        if (button == unzoom) {
            MM_LUnzoomClick(sender);
            return true;
        }
    for (const auto& cell : kCellTools)
        if (button == cell.button) {
            chooseCellTool(cell.button, cell.mode);
            return true;
        }
    if (button == "sl_addmesh")
        sl_addmeshClick(sender);
    else if (button == "sl_addwind")
        chooseWindTool("sl_addwind", kWindAreaTool, Qt::SizeBDiagCursor);
    else if (button == "sl_addtube")
        chooseWindTool("sl_addtube", kWindTubeTool, Qt::CrossCursor);
    else if (button == "sl_addroad")
        sl_addroadClick(sender);
    else if (button == "sl_rairport" || button == "sl_rholding" || button == "sl_rnavaid" || button == "sl_rwaypoint")
        sl_addRNav(sender);
    else if (button == "sl_svertview" || button == "sl_fvertview")
        sl_svertviewClick(sender);
    else if (button == "sl_strack")
        sl_strackClick(sender);
    else if (button == "sl_setazim")
        sl_setazimClick(sender);
    else
        return false;
    return true;
}

void TMainApp::connectMapTools()
{
    DesignEnv->setDragEnabled(true);
    DesignEnv->setDragDropMode(QAbstractItemView::DragOnly);
    new MapDropFilter(*this, MapArea);
}

// findChild gives null for an unknown name and the callers here use the result untested, so the
// action must exist under exactly this name.
QAction* TMainApp::viewAction(const char* name)
{
    return findChild<QAction*>(fromLatin1(name));
}

// Returns whether the sender's button is down after the click, and that state decides the rest:
// with zoom down the mode is 2 and the cursor a pointing hand, with zoom up again the mode is 0
// and the cursor an arrow. The bar's other buttons are released first, so two modes do not show as
// chosen together. Without a tool bar nothing is pressed and the mode is cleared as well.
int TMainApp::chooseMapMode(QObject* sender, int mode)
{
    static constexpr Qt::CursorShape kCursors[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::PointingHandCursor,
                                                   Qt::CrossCursor, Qt::CrossCursor, Qt::CrossCursor};
    QToolBar* bar = currentMapToolBar();
    auto* kept = qobject_cast<QToolButton*>(sender);
    int down = 0;
    if (bar) {
        releaseToolButtons(bar, kept);
        const QByteArray name = toLatin1(sender ? sender->objectName() : QString());
        down = pressToolButton(bar, name.constData());
    }
    workspace.mapMouseMode = down ? mode : 0;
    MapArea->setCursor(kCursors[workspace.mapMouseMode]);
    return down;
}

void TMainApp::MM_MoveClick(QObject* sender)
{
    chooseMapMode(sender, kMoveMode);
}

void TMainApp::MM_LZoomClick(QObject* sender)
{
    chooseMapMode(sender, kZoomMode);
}

void TMainApp::MM_StringClick(QObject* sender)
{
    chooseMapMode(sender, kInfoLineMode);
}

void TMainApp::sl_rlineClick(QObject* sender)
{
    if (chooseMapMode(sender, kInfoLineMode) && currentScenario)
        currentScenario->roads.buildPaths();
}

// The vertical view goes off first, because its altitude scale and the profile panel take turns;
// setVerticalView(1) hides the profile in return. The panel follows the button, so a click that
// lets the button up hides it.
void TMainApp::MM_LOSClick(QObject* sender)
{
    setVerticalView(0);
    const int down = chooseMapMode(sender, kLineOfSightMode);
    mainDraw.profilePanel.shown = down;
    mainDraw.profilePanel.pending = down;
    showVertViewProp(down != 0);
}

void TMainApp::sl_saosClick(QObject* sender)
{
    setVerticalView(0);
    const int down = chooseMapMode(sender, kAreaOfSightMode);
    showVertViewProp(down != 0);
}

// The sender is not read, which lets endMapGesture pass nullptr. The refit is only marked as
// pending here, and a pending resize is dropped.
void TMainApp::MM_LUnzoomClick(QObject*)
{
    unzoomMap();
    shell.mapRefitPending = 1;
    shell.resizePending = 0;
}

void TMainApp::sl_addmeshClick(QObject*)
{
    InteractionState& ws = workspace;
    enableCellTools(0);
    // With a map mode left on, MapMouseUp would not pass the release to the mesh tab, where the
    // placement tool is ended. The wind and road tools clear the mode for the same reason.
    ws.mapMouseMode = 0;
    releaseToolButtons(TB_Msh, TB_Msh->findChild<QToolButton*>(QStringLiteral("sl_addmesh")));
    const int down = pressToolButton(TB_Msh, "sl_addmesh");
    ws.currentTool = down ? MeshMgr::kMeshTool : 0;
    MapArea->setCursor(down ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    if (!down)
        return;
    if (currentScenario)
        currentScenario->meshes.unselectAll();
    repaintAll();
}

// Cell editing needs the button down and a current mesh whose editState is 1. If either is
// missing, control falls through to the end: cellEdit goes off and the button is let up, so it
// does not stay down with no mesh to edit. The mesh keeps its last cellEditMode.
void TMainApp::chooseCellTool(const char* button, int mode)
{
    MeshRep* mesh = workspace.currentMesh;
    if (pressToolButton(TB_Msh, button)) {
        // The names are compared as pointers, not as text, so button must be the very pointer held
        // in kCellTools, as runMapTool passes it. An equal string from elsewhere could have its
        // own button released here.
        for (const auto& cell : kCellTools)
            if (cell.button != button)
                releaseToolButton(TB_Msh, cell.button);
        if (mesh && mesh->editState == 1) {
            mesh->cellEditMode = mode;
            if (currentScenario)
                currentScenario->cellEdit = 1;
            return;
        }
    }
    if (currentScenario)
        currentScenario->cellEdit = 0;
    releaseToolButton(TB_Msh, button);
}

void TMainApp::chooseWindTool(const char* button, int tool, int cursor)
{
    InteractionState& ws = workspace;
    ws.mapMouseMode = 0;
    releaseToolButtons(TB_Wnd, TB_Wnd->findChild<QToolButton*>(fromLatin1(button)));
    const int down = pressToolButton(TB_Wnd, button);
    ws.currentTool = down ? tool : 0;
    MapArea->setCursor(down ? static_cast<Qt::CursorShape>(cursor) : Qt::ArrowCursor);
    if (!down)
        return;
    if (currentScenario)
        currentScenario->winds.unselectAll();
    repaintAll();
}

void TMainApp::sl_addroadClick(QObject*)
{
    InteractionState& ws = workspace;
    auto* addRoad = TB_Rds->findChild<QToolButton*>(QStringLiteral("sl_addroad"));
    releaseToolButtons(TB_Rds, addRoad);
    // The button shows as down while the name is asked, but currentTool stays 0 until the road
    // exists, so a cancelled dialog leaves nothing armed.
    putToolButton(addRoad, 1);
    ws.mapMouseMode = 0;
    ws.currentTool = 0;
    TNameDlg& dialog = nameDialog();
    dialog.initialName[0] = '\0';
    dialog.askName("Name:", "Road Name", 0);
    if (!dialog.cancelled && currentScenario) {
        RoadMgr& roads = currentScenario->roads;
        if (const char* refusal = roads.addRoad(dialog.newName)) {
            TErrorDlg::ShowError("Error", refusal, 0);
            roads.refresh();
        } else {
            ws.currentTool = kRoadTool;
            // Relies on addRoad putting the new road last: with three roads in the list it is at
            // index 2.
            ws.currentRoad = roads.roads[roads.roads.nbElem() - 1];
            roads.setMode(1);
            MapArea->setCursor(Qt::CrossCursor);
            // Returning here skips the clean-up below, which is shared by a cancelled dialog, a
            // refused name and a missing scenario.
            return;
        }
    }
    releaseToolButton(TB_Rds, "sl_addroad");
    if (currentScenario)
        currentScenario->roads.unselectAll();
    repaintAll();
}

void TMainApp::sl_addRNav(QObject* sender)
{
    InteractionState& ws = workspace;
    QString word = buttonCaption(sender);
    // A caption such as "sl_rWaypoint" loses its four-character prefix and the rest is matched
    // without regard to case, giving 2302; "sl_rwaypoint" gives the same. An unknown word arms no
    // tool and leaves the cursor as it was.
    if (const int at = word.indexOf(QStringLiteral("sl_r")); at >= 0)
        word.remove(at, 4);
    releaseToolButtons(TB_Rnv, qobject_cast<QToolButton*>(sender));
    ws.currentTool = 0;
    for (const auto& kind : kRNavTools)
        if (word.compare(QLatin1String(kind.word), Qt::CaseInsensitive) == 0)
            ws.currentTool = kind.tool;
    if (ws.currentTool)
        MapArea->setCursor(Qt::CrossCursor);
}

// Brings the buttons on both bars, the menu action and the scale panel to one state, so they agree
// whichever control was used. A bar that lacks a button is skipped. When the terrain gives no
// altitude extent, the panel keeps its former limits.
void TMainApp::setVerticalView(int on)
{
    for (const char* button : {"sl_svertview", "sl_fvertview"})
        for (QToolBar* bar : {TB_Scn, TB_Fea})
            if (auto* shown = bar->findChild<QToolButton*>(fromLatin1(button)))
                putToolButton(shown, on);
    viewAction("MM_ViewVV")->setChecked(on != 0);
    const TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    float lowest = 0.0f;
    float highest = 0.0f;
    if (terrain && terrain->altitudeExtent(lowest, highest)) {
        mainDraw.scalePanel.minAltitude = lowest;
        mainDraw.scalePanel.maxAltitude = highest;
    }
    mainDraw.scalePanel.shown = on ? 1 : 0;
    mainDraw.scalePanel.pending = 0;
    if (!on)
        return;
    mainDraw.profilePanel.shown = 0;
    releaseToolButton(TB_Scn, "sl_slos");
}

void TMainApp::setOverview(int on)
{
    viewAction("MM_ViewOV")->setChecked(on != 0);
    mainDraw.overviewPanel.shown = on ? 1 : 0;
    mainDraw.overviewPanel.pending = 0;
}

void TMainApp::sl_svertviewClick(QObject*)
{
    if (viewAction("MM_ViewVV")->isChecked()) {
        setVerticalView(0);
        showVertViewProp(false);
        return;
    }
    setVerticalView(1);
    if (currentScenario)
        currentScenario->fitToTerrain();
    showVertViewProp(true);
}

void TMainApp::MM_ViewVVClick(QObject*)
{
    // The present state is asked of mainDraw and not of the action, because Qt flips a checkable
    // action's mark before it signals the trigger.
    setVerticalView(!mainDraw.verticalViewShown());
}

void TMainApp::MM_ViewOVClick(QObject*)
{
    setOverview(!mainDraw.overviewShown());
}

void TMainApp::sl_strackClick(QObject*)
{
    const int viewMode = mainDraw.viewMode;
    EntRep* entity = currentEntity;
    const EntRecord* record = entity ? entity->rec : nullptr;
    const bool tracking = simulationActive() || viewMode == Draw::kEditorView;
    // Without an entity there is nothing to follow.
    const int down = tracking && record ? pressToolButton(currentMapToolBar(), "sl_strack") : 0;
    // Outside a simulation and the editor view, down is 0 and the follow word and trackFollow keep
    // their values, though the map is still centred on the entity.
    if (tracking) {
        updateWords().setInt32(upd::kFollow, down);
        trackFollow = down;
    }
    if (record)
        shell.centreMapOn(record->x(), record->y());
    if (record && viewMode == Draw::kGlobeView) {
        float target[3] = {0.0f, 0.0f, 0.0f};
        if (down)
            entityCameraTarget(*entity, target);
        mainDraw.setTarget(target);
        // Tracking sets the globe camera 500 km from its target. Letting go looks at the globe's
        // centre from three radii, 3 x 6378.137 = 19134.411 km.
        mainDraw.camera.distance = down ? kTrackDistance : 3.0 * kEarthRadiusKm;
    } else if (record && viewMode == Draw::k3DView) {
        float target[3];
        const TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
        // If the entity has no screen position, the camera keeps its target. When tracking ends
        // the target is the middle of the terrain: 800 by 600 gives (400, 300, 0).
        if (down && entityCameraTarget(*entity, target)) {
            mainDraw.setTarget(target);
        } else if (!down && terrain) {
            const float target[3] = {terrain->width / 2.0f, terrain->height / 2.0f, 0.0f};
            mainDraw.setTarget(target);
        }
        mainDraw.camera.distance = down ? kTrackDistance : kPerspectiveDistance;
    } else if (!down) {
        releaseToolButton(currentMapToolBar(), "sl_strack");
    }
    if (currentScenario)
        currentScenario->reproject(1116);
}

// The target's space depends on the view: kilometres from the earth's centre on the globe, screen
// coordinates with z at 0 otherwise. On false nothing has been written to target, so a default set
// by the caller survives.
bool TMainApp::entityCameraTarget(const EntRep& entity, float target[3]) const
{
    const EntRecord* record = entity.rec;
    if (!record)
        return false;
    if (mainDraw.viewMode == Draw::kGlobeView) {
        WCoord at;
        at.x = record->x();
        at.y = record->y();
        at.z = record->z();
        // Converts in place to earth-centred metres; the divisions below bring 6378137 m to
        // 6378.137, the scale of kEarthRadiusKm.
        at.flatToEcef();
        target[0] = float(at.x / 1000.0);
        target[1] = float(at.y / 1000.0);
        target[2] = float(at.z / 1000.0);
        return true;
    }
    CanvasPoint screen;
    if (!entity.screenPos(&screen))
        return false;
    target[0] = float(screen.x);
    target[1] = float(screen.y);
    target[2] = 0.0f;
    return true;
}

void TMainApp::sl_setazimClick(QObject*)
{
    if (EntRep* entity = currentEntity; entity && entity->rec) {
        // A second click switches the setter off. The anchor takes the entity's position at the
        // moment of the click and is not updated here as the entity moves.
        entity->quickSetter = entity->quickSetter ? 0 : 1;
        entity->quickSetterAnchor.x = entity->rec->x();
        entity->quickSetterAnchor.y = entity->rec->y();
        entity->quickSetterAnchor.z = entity->rec->z();
    }
    repaintAll();
}

bool TMainApp::MapAreaDragOver(const Base* dragged) const
{
    return dragged && (dragged->type == kEntityType || dragged->type == kCatalogType);
}

void TMainApp::DesignEnvEndDrag(Base* dragged, int x, int y)
{
    ScnRep* scenario = currentScenario;
    if (!scenario || !MapAreaDragOver(dragged))
        return;
    // Qt counts y from the top of the pane, the scenario from the bottom: in a pane 600 high a
    // drop at 150 becomes 450.
    const int mapY = MapArea->height() - y;
    // While a simulation is active the entity is only requested by name; the copy and the
    // database's modified mark belong to the other branch.
    if (simulationActive()) {
        scenario->requestNewEntity(dragged->name, x, mapY);
    } else if (auto* entity = dynamic_cast<EntRep*>(dragged->clone())) {
        // The copy may come from a catalog entry, type 63, so it is given the entity type before
        // it joins the scenario. The tree's own object keeps its type. Fitting to the terrain
        // comes after addEntityAt, which receives the drop's position.
        entity->type = kEntityType;
        scenario->addEntityAt(entity, x, mapY, 1);
        entity->fitToTerrain();
        database().modified = 1;
    }
    scenario->unselectAll(1112);
    requestScenarioTreeRefresh();
    refreshAll();
}

// The main window's common refresh: the status labels, both panes, the trees and the commands
// that depend on what is current; the diagram pane's painting and the monitor lines.

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTextCharFormat>
#include <QTreeWidget>

#include <cstring>
#include <string>

#include "app/commands/LayerItems.h"
#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"
#include "core/forms/PainterCanvas.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/RuntimeMsg.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/OrderRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/ReactRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "plugins/HmiSprites.h"
#include "terrain/TerrainRep.h"
#include "workspace/DiagramPaint.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/forms/TreeButtons.h"

namespace {

// Values compared with an object's type field. They decide which current entities can be copied
// and which attachments showCurrentObject passes over.
constexpr int kEntityKind = 14;
constexpr int kScenarioKind = 17;
constexpr int kCatalogEntryKind = 63;

// Paints the diagram pane on its own paint events.
class DiagramPaintFilter : public QObject {
public:
    // The watched area is also the parent, so the filter is deleted with it and nobody has to keep
    // the pointer.
    DiagramPaintFilter(TMainApp& main, QWidget* area) : QObject(area), main_(main), area_(area)
    {
        area->installEventFilter(this);
    }

    // Returning true ends the paint event here, so the area's own painting does not run. That
    // holds even when paintDiagram draws nothing because the beat is held.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != area_ || event->type() != QEvent::Paint)
            return false;
        // Qt allows painting on a widget only inside its paint event, which is why the rest of the
        // code asks for a repaint with update() and does not draw directly.
        QPainter painter(area_);
        PainterCanvas canvas(painter);
        main_.paintDiagram(canvas);
        return true;
    }

private:
    TMainApp& main_;
    QWidget* area_;
};

// The text of a fixed field, cut at its size when the terminator is missing.
std::string fieldText(const char* field, size_t size)
{
    // A null field gives an empty text, and strnlen keeps the read inside the field.
    return field ? std::string(field, strnlen(field, size)) : std::string();
}

// Decides, together with the entity test in refreshAll, whether copy and cut are enabled. A
// current behaviour, order, reaction, feature, sprite, mesh, wind or road does not count by
// itself.
bool anyListOrContainerCurrent(const InteractionState& ws)
{
    return ws.currentAttachment || ws.currentLogic || ws.currentKnowledge || ws.currentModel || ws.currentGraph ||
           ws.currentNetItem || ws.currentViewer || ws.currentCode || ws.currentScenario || ws.currentBatch ||
           ws.currentFlightPlan || ws.currentOrbit || ws.currentPattern || ws.currentSqlDb;
}

} // namespace

// Must run before anything refreshes or marks the trees, since rebuildTree and the refresh
// requests use designTree without testing it.
void TMainApp::initWorkspace()
{
    designTree = std::make_unique<DesignTree>(DesignEnv);
    designTree->env.initEnvTree();
    designTree->setAllDirty();
    designTree->env.route = [this] { sel_environment(); };
    designTree->env.showEntity = [this](const char* name) { showEntity(name); };
    designTree->runtimeView = RuntimeEnv;
    repTree = std::make_unique<RepTree>(Repository);
    repTree->initRepTree();
    new DiagramPaintFilter(*this, DrawArea);
    connectDiagramMouse();
    connectMapTools();
    connectMapMouse();
    setTreeButtonHints(this);
}

// Run at start-up after the captions have been read.
void TMainApp::captionTreeNodes()
{
    designTree->env.captionFixedNodes();
    repTree->captionFixedNodes();
    // An item view paints on its viewport, so the repaint has to be asked of that widget and not
    // of the tree.
    for (QTreeWidget* tree : {DesignEnv, Repository})
        tree->viewport()->update();
}

// Brings the whole window in line with what is current. During a run followRun calls it on each
// beat, so anything added here is paid for at the beat's rate.
void TMainApp::refreshAll()
{
    ScnRep* scenario = currentScenario;
    // The request stays pending until there is a current scenario, then is cleared after one pass,
    // even if that scenario has no terrain.
    if (terrainFitPending && scenario) {
        if (TerrainRep* terrain = scenario->terrain.get()) {
            terrain->setSize(MapArea->width(), MapArea->height());
            terrain->refresh();
        }
        database().hmi.relink();
        terrainFitPending = 0;
    }
    refileItemGrids();
    showCurrentObject();
    repaintAll();
    rebuildTree(repositoryMode != 0);

    // One answer serves copy, cut and the move to the repository, so the three cannot disagree.
    const bool copyable = anyListOrContainerCurrent(workspace) ||
                          (currentEntity && (currentEntity->type == kEntityKind || currentEntity->type == kCatalogEntryKind));
    enableToolButton(MainToolBar, "sl_copy", copyable);
    enableToolButton(MainToolBar, "sl_cut", copyable);
    // The transfer buttons depend on the side being worked on: in repository mode btn_torep is off
    // and the three below are on, and in design mode it is the reverse, with btn_torep also
    // needing something to copy.
    enableTreeButton("btn_torep", copyable && !repositoryMode);
    for (const char* button : {"btn_fromrep", "btn_delrep", "btn_proprep"})
        enableTreeButton(button, repositoryMode != 0);
    if (scenario && scenario->terrain)
        checkLayerItems([this](const char* entry) { return namedChild<QAction>(entry); }, *scenario->terrain);
    enableToolButton(MainToolBar, "sl_paste", cutPaste.items.nbElem() > 0);
    ProgressBar->hide();
}

// The map is painted at once, while the diagram is only marked for repainting and drawn later
// through DiagramPaintFilter.
void TMainApp::repaintAll()
{
    paintMap();
    DrawArea->update();
    const bool scenarios = database().scenarios.nbElem() > 0;
    enableToolButton(MainToolBar, "sl_generate", scenarios);
    enableToolButton(MainToolBar, "sl_compile", scenarios);
    // This only switches the button on; with no attachment it keeps the state it had.
    if (currentAttachment)
        enableToolButton(MainToolBar, "sl_prop", 1);
}

// A current attachment names the labels first, unless it is an entity or a scenario. After that
// the first row with a name wins.
void TMainApp::showCurrentObject()
{
    DrawArea->update();
    const InteractionState& ws = workspace;
    BaseObj* attachment = ws.currentAttachment;
    if (attachment && attachment->type != kEntityKind && attachment->type != kScenarioKind) {
        setObjectLabels(getTypeName(attachment->type), attachment->name);
        return;
    }
    auto nameOf = [](const Root* object) -> const char* { return object ? object->name : nullptr; };
    // The order of the rows is their priority: with both a graph and a mesh current, the labels
    // show the graph. An object that is not current gives a null name and its row is passed over.
    const struct {
        const char* name;
        const char* word;
    } rows[] = {
        {nameOf(ws.currentBehaviour), "Behavior"},
        {nameOf(ws.currentOrder), "Order"},
        {nameOf(ws.currentLogic), "Logic"},
        {nameOf(ws.currentKnowledge), "Knowledge"},
        {nameOf(ws.currentModel), "Model"},
        {nameOf(ws.currentReaction), "Reaction"},
        {nameOf(ws.currentGraph), "Graph"},
        {ws.currentFeature ? ws.currentFeature->name : nullptr, "Feature"},
        {nameOf(ws.currentSprite), "Sprite"},
        {nameOf(ws.currentMesh), "Mesh"},
        {nameOf(ws.currentWind), "Wind"},
        {nameOf(ws.currentRoad), "Road"},
        {nameOf(ws.currentPattern), "Pattern"},
        {nameOf(ws.currentSqlDb), "Sql"},
    };
    for (const auto& row : rows)
        if (row.name) {
            setObjectLabels(row.word, row.name);
            return;
        }
    // Nothing is current, so the labels must be emptied or they would go on naming the last
    // object.
    setObjectLabels("", "");
}

void TMainApp::paintDiagram(Canvas& canvas)
{
    // While start-up or the splash holds the beat, the pane stays undrawn.
    if (shell.beatBusy)
        return;
    DiagramPane pane;
    pane.width = DrawArea->width();
    pane.height = DrawArea->height();
    // The pane keeps a bare pointer into this array, so the array must outlive the call that
    // paints.
    const QByteArray tab = toLatin1(DiagramControl->tabText(DiagramControl->currentIndex()));
    pane.tab = tab.constData();
    pane.objectModelTab = DiagFocusOnOMT() != 0;
    // isHidden is true only when the panel itself was hidden, not when a parent merely is not
    // showing yet.
    pane.runStatusShown = simulationActive() && MapPanel->isHidden();
    if (pane.runStatusShown)
        pane.runStatus = shell.runStatusText();
    ::paintDiagram(canvas, pane);
    if (repositoryMode && !diagramMode && currentAttachment)
        enableToolButton(MainToolBar, "sl_erase", 1);
}

// The record must not be null. With the count at 4, a name of "radar" and a text of "on", the
// appended line is "[5] radar: on".
void TMainApp::logMonitorMessage(const char* name, const RuntimeMsg* record)
{
    ++simMsgCount;
    const std::string line = "[" + std::to_string(simMsgCount) + "] " + fieldText(name, RuntimeMsg::kNameSize) +
                             ": " + fieldText(record->text, RuntimeMsg::kTextSize);
    TextLog->appendPlainText(fromLatin1(line.c_str()));
}

// Goes by its argument and not by repositoryMode, so a caller chooses the tree itself.
void TMainApp::rebuildTree(bool repository)
{
    if (repository)
        refreshRepository();
    else
        designTree->rebuildTrees(false);
}

// Only sets a flag; the tree changes at a later rebuild, so several requests in a row cost no more
// than one.
void TMainApp::requestScenarioTreeRefresh()
{
    designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
}

// A type without a branch in this chain leaves the flags as they are, and its nodes are not
// refreshed by this call.
void TMainApp::requestBranchRefresh(int type)
{
    if (type == LogkRep::kType)
        designTree->treeDirtyFlags[DesignTree::kLogics] = 1;
    else if (type == KnowRep::kType)
        designTree->treeDirtyFlags[DesignTree::kKnowledge] = 1;
    else if (type == GraphRep::kType)
        designTree->treeDirtyFlags[DesignTree::kGraphs] = 1;
    else if (type == PatternRep::kType)
        designTree->treeDirtyFlags[DesignTree::kPatterns] = 1;
    else if (type == ModelRep::kType)
        designTree->treeDirtyFlags[DesignTree::kModels] = 1;
}

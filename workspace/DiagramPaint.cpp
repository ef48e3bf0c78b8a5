/*
 * Paints the diagram pane in layers on one canvas: background, run status, content, then the
 * rubber band's outline. paintDiagram picks the content in a fixed order: a page when diagramMode
 * is set, else the repository, else the current object. The helpers share the canvas's pen, brush
 * and font state, so a change made by one carries over to the next unless it is undone, as
 * focusRect does for the styles. What to draw comes from the workspace and the database, while the
 * pane argument supplies sizes, the tab and the status text.
 */
#include "workspace/DiagramPaint.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/Canvas.h"
#include "core/NamedText.h"
#include "database/BaseObj.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/orbit/OrbitList.h"
#include "viewers/ViewerList.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours are written blue, green, red from the high byte down, so 0x00FFFF is full green and red,
// which gives yellow.
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kPurple = 0x800080;
constexpr int kYellow = 0x00FFFF;
constexpr int kRepositoryBanner = 0x9933FF;
constexpr int kBandPen = 0xDDDDDD;
constexpr int kBandTool = 25;

void textOn(Canvas& canvas, int x, int y, const std::string& text, int colour, int background)
{
    canvas.setFontColor(colour);
    canvas.setBrushColor(background);
    canvas.textOut(x, y, text.c_str());
}

std::string titled(const char* key, const char* name)
{
    return std::string(namedText(key)) + ": " + name;
}

// A dotted rectangle round the corners, as a focus rectangle is drawn.
void focusRect(Canvas& canvas, int x0, int y0, int x1, int y1, int colour)
{
    canvas.setPenColor(colour);
    canvas.setPenStyle(PenStyle::Dot);
    // The clear brush leaves the drawing inside the rectangle visible; the solid styles return
    // afterwards so that later fills and lines are not affected.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(x0, y0, x1, y1);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenStyle(PenStyle::Solid);
}

// The nodes read the draw mode as their zoom.
void drawAtScaleOne(Canvas& canvas, Base* object)
{
    // The scale written here stays in the object after painting.
    object->scale = 1.0f;
    object->draw(&canvas, 1);
}

void drawNoPage(Canvas& canvas, const DiagramPane& pane)
{
    canvas.setBrushColor(kNoPageBackground);
    canvas.fillRect(0, 0, pane.width, pane.height);
    const int cx = pane.width / 2;
    const int cy = pane.height / 2;
    // The cross spans 40 pixels each way about the centre: a pane of 400 by 300 gets its first
    // stroke from (180, 130) to (220, 170).
    canvas.moveTo(cx - 20, cy - 20);
    canvas.lineTo(cx + 20, cy + 20);
    canvas.moveTo(cx - 20, cy + 20);
    canvas.lineTo(cx + 20, cy - 20);
}

// The page of an environment node; false for a mode without one.
bool drawPage(Canvas& canvas, int mode)
{
    Database& db = database();
    switch (mode) {
    case 1002:
    case 1004:
        db.help(&canvas);
        return true;
    case 1005:
        db.logics.draw(&canvas);
        return true;
    case 1022:
        db.graphs.draw(&canvas);
        return true;
    case 1045:
        db.patterns.draw(&canvas);
        return true;
    case 1029:
        db.drawCatalog(&canvas, currentScenario);
        return true;
    case 1030:
    case 1031:
    case 1032:
        db.classes.draw(&canvas);
        return true;
    // Without a scenario this mode still counts as having a page, so the pane stays blank instead
    // of showing the cross.
    case 1027:
        if (currentScenario)
            currentScenario->drawDiagram(&canvas);
        return true;
    case 1056:
        TerrainRep::text(&canvas);
        return true;
    case 1020:
        db.models.draw(&canvas);
        return true;
    case 1001:
        db.options.text(&canvas);
        return true;
    case 1016:
        db.knowledges.draw(&canvas);
        return true;
    case 1019:
        db.classes.help(&canvas);
        return true;
    case 1048:
        db.sqlDbs.draw(&canvas);
        return true;
    case 1024:
        db.networks.drawOverview(&canvas);
        return true;
    case 1055:
        db.navigation.drawPage(&canvas);
        return true;
    default:
        return false;
    }
}

void drawModePage(Canvas& canvas, const DiagramPane& pane)
{
    // The band's area is filled before the page so that the page's drawing lies over it;
    // paintDiagram adds the outline last.
    if (workspace.currentTool == kBandTool) {
        const PaneRect& band = workspace.bandRect;
        canvas.setPenColor(kBandPen);
        canvas.fillRect(band.x0, band.y0, band.x1, band.y1);
    }
    if (!drawPage(canvas, diagramMode))
        drawNoPage(canvas, pane);
}

void drawRepository(Canvas& canvas)
{
    repository().drawCurrent(&canvas);
    textOn(canvas, 10, 10, " Repository ", kYellow, kRepositoryBanner);
}

// The current object's diagram; its title, or an empty one when nothing is current.
void drawCurrentObject(Canvas& canvas, const DiagramPane& pane)
{
    InteractionState& ws = workspace;
    int x = 10;
    int y = 10;
    std::string title;
    auto listTitle = [&](const char* key) {
        // These titles take the name from the picked attachment; with none picked the empty string
        // keeps the title from being written, though the diagram is still drawn.
        return ws.currentAttachment ? titled(key, ws.currentAttachment->name) : std::string();
    };
    // The first current object in this chain wins. A picked behaviour rules out the first three
    // branches, so the chain goes on to the later objects, such as the entity whose diagram holds
    // it.
    if (ws.currentLogic && !ws.currentBehaviour) {
        title = titled("lb_logic", ws.currentLogic->name);
        drawAtScaleOne(canvas, ws.currentLogic);
    } else if (ws.currentKnowledge && !ws.currentBehaviour) {
        title = titled("lb_knowledge", ws.currentKnowledge->name);
        drawAtScaleOne(canvas, ws.currentKnowledge);
    } else if (ws.currentModel && !ws.currentBehaviour) {
        title = titled("lb_model", ws.currentModel->name);
        drawAtScaleOne(canvas, ws.currentModel);
    } else if (ws.currentGraph) {
        title = titled("lb_graph", ws.currentGraph->name);
        x = 50;
        drawAtScaleOne(canvas, ws.currentGraph);
    } else if (ws.currentPattern || ws.currentSqlDb) {
        // A pattern wins over a schema when both are set; the casts give the two arms of the
        // conditional one common type.
        BaseObj* shown = ws.currentPattern ? static_cast<BaseObj*>(ws.currentPattern) : static_cast<BaseObj*>(ws.currentSqlDb);
        title = titled(ws.currentPattern ? "lb_pattern" : "lb_schema", shown->name);
        x = 50;
        shown->draw(&canvas, 0);
    } else if (ws.currentNetItem) {
        title = titled("lb_network", ws.currentNetItem->currentLabel());
        if (pane.objectModelTab)
            y = 30;
        ws.currentNetItem->drawPanel(&canvas);
    } else if (ws.currentBatch) {
        title = listTitle("lb_batch");
        ws.currentBatch->draw(&canvas, 1);
    } else if (ws.currentOrbit) {
        title = listTitle("lb_orbit");
        ws.currentOrbit->drawDiagram(&canvas);
    } else if (ws.currentFlightPlan) {
        title = listTitle("lb_flightPlan");
        ws.currentFlightPlan->paint(&canvas);
    } else if (ws.currentViewer) {
        title = listTitle("lb_viewer");
        ws.currentViewer->draw(&canvas, 1);
    } else if (EntRep* entity = ws.currentEntity) {
        const char* key = entity->type == 14 ? "lb_entity" : entity->type == 63 ? "lb_catalog" : "lb_player";
        // An entity gets two lines: its name at y 10 and, through title, the behaviours heading at
        // y 27 after the diagram is drawn.
        textOn(canvas, x, y, titled(key, entity->name), kBlue, kWhite);
        y += 17;
        title = namedText("lb_behaviors");
        drawAtScaleOne(canvas, entity);
    }
    if (!title.empty())
        textOn(canvas, x, y, title, kBlue, kWhite);
    // pressPrologue clears toolIndicator, so the 50 by 15 outline is gone after a press until the
    // indicator is set again.
    if (ws.toolIndicator && ws.mousePane == InteractionState::kDiagramPane) {
        const int mx = int(ws.mousePos.x);
        const int my = int(ws.mousePos.y);
        focusRect(canvas, mx, my, mx + 50, my + 15, kBlue);
    }
}

} // namespace

void paintDiagram(Canvas& canvas, const DiagramPane& pane)
{
    // The log tab returns before anything on the canvas or in the pane size globals changes.
    if (std::strcmp(pane.tab, kScenarioLogTab) == 0)
        return;
    if (std::strcmp(pane.tab, kDescriptionTab) == 0) {
        if (currentScenario)
            currentScenario->drawDescription(&canvas);
        return;
    }
    diagPaneWidth = pane.width;
    diagPaneHeight = pane.height;
    // The colour depends on repositoryMode alone, so a page from drawPage shown in repository mode
    // starts on the repository's background.
    diagramBackground = repositoryMode ? kRepositoryBackground : kDiagramBackground;
    canvas.setBrushColor(diagramBackground);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setFontStyle(0);
    canvas.fillRect(0, 0, pane.width, pane.height);
    if (pane.runStatusShown)
        textOn(canvas, pane.width * 2 / 3, 10, pane.runStatus, kPurple, kWhite);
    if (diagramMode)
        drawModePage(canvas, pane);
    else if (repositoryMode)
        drawRepository(canvas);
    else
        drawCurrentObject(canvas, pane);
    if (workspace.currentTool == kBandTool && workspace.mousePane == InteractionState::kDiagramPane) {
        const PaneRect& band = workspace.bandRect;
        focusRect(canvas, band.x0, band.y0, band.x1, band.y1, kBlack);
    }
}

/*
 * Paints the map pane in a fixed order: background, world, rubber band, pick preview, status
 * texts. The window's state comes in through MapFrame, while tool, mouse, pick and scenario come
 * from workspace globals. Once beginFrame has run, each way out of paintMapFrame passes endFrame,
 * and a new early return must do the same. The helpers leave the pen as they last set it, so
 * whatever draws next has to set its own colour.
 */
#include "map/MapPaint.h"

#include <cstdio>

#include "database/Database.h"
#include "database/MainHooks.h"
#include "map/Draw.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kMapPane = 11;
constexpr int kBandTool = 25;
constexpr int kZoomTool = 49;
constexpr int kAreaTool = 113;
constexpr int kMousePass = 28;
constexpr int kShownFrom = 2;

void setPen(Draw& draw, float r, float g, float b)
{
    draw.penColor[0] = r;
    draw.penColor[1] = g;
    draw.penColor[2] = b;
}

void drawBand(Draw& draw, const PaneRect& rect, float r, float g, float b, int stipple)
{
    setPen(draw, r, g, b);
    draw.setStipple(stipple);
    draw.drawRect(static_cast<float>(rect.x0), static_cast<float>(rect.y0), static_cast<float>(rect.x1),
                  static_cast<float>(rect.y1));
    // Line stipple is context state that outlives this call; left on, it would dash the pick
    // preview's lines too.
    draw.gl().disable(GL_LINE_STIPPLE);
}

// At most one band shows, that of the current tool, and none while mousePane is another pane.
void drawRubberBands(Draw& draw)
{
    if (mousePane != kMapPane)
        return;
    if (currentTool == kBandTool)
        drawBand(draw, bandRect, 0.6f, 0.4f, 0.4f, 1);
    else if (currentTool == kZoomTool)
        drawBand(draw, zoomRect, 0.4f, 0.6f, 0.4f, 3);
    else if (currentTool == kAreaTool)
        drawBand(draw, areaRect, 0.8f, 0.4f, 0.4f, 3);
}

void drawPickPreview(Draw& draw)
{
    if (mapPick.state < kShownFrom)
        return;
    setPen(draw, 1.0f, 0.0f, 1.0f);
    const MapPick& p = mapPick;
    // x1 and y1 are a second point for shapes 0 and 1, whereas shape 2 hands x1 alone to
    // drawCircle as its size. Shape 4 needs only the first point, and other values, 3 among them,
    // draw nothing.
    switch (p.shape) {
    case 0:
        draw.drawLine(p.x0, p.y0, 0.0f, p.x1, p.y1, 0.0f);
        break;
    case 1:
        draw.drawRect(p.x0, p.y0, p.x1, p.y1);
        break;
    case 2:
        draw.drawCircle(p.x0, p.y0, p.x1);
        break;
    case 4:
        draw.drawPoint(p.x0, p.y0);
        break;
    default:
        break;
    }
}

void drawZoomText(Draw& draw, float zoom, const MapFrame& frame)
{
    char text[64];
    // Callers skip a zoom of exactly 1; one of 1.001 passes their test and still reads "zoom:
    // 1.00".
    std::snprintf(text, sizeof text, "zoom: %.2f", zoom);
    draw.drawLabel(10.0f, static_cast<float>(frame.paneHeight - 55), text, kHelvetica10);
}

void drawStatusLine(Draw& draw, const MapFrame& frame)
{
    // Integer arithmetic: a pane 1000 wide and 600 high puts the line at 666, 580.
    draw.drawLabel(static_cast<float>(frame.paneWidth * 2 / 3), static_cast<float>(frame.paneHeight - 20),
                   frame.statusLine, kHelvetica12);
}

// The sprite design takes precedence: with both map flags set, only its zoom can appear. scenario
// must not be null, which paintMapFrame ensures by returning earlier; its terrain may be.
void drawStatusTexts(Draw& draw, const MapFrame& frame, ScnRep* scenario)
{
    setPen(draw, 1.0f, 0.0f, 1.0f);
    draw.labelColor[0] = draw.labelColor[1] = draw.labelColor[2] = 1.0f;
    if (frame.mapShowsSprites) {
        if (frame.spriteZoom != 1.0f) {
            setPen(draw, 0.0f, 0.0f, 0.0f);
            drawZoomText(draw, frame.spriteZoom, frame);
        }
        return;
    }
    if (!frame.mapShowsScenario)
        return;
    if (draw.viewMode == Draw::kPlanView) {
        if (const TerrainRep* terrain = scenario->terrain.get(); terrain && terrain->getZoom() != 1.0f)
            drawZoomText(draw, terrain->getZoom(), frame);
        drawStatusLine(draw, frame);
    } else if (draw.viewMode == Draw::k3DView) {
        drawStatusLine(draw, frame);
    } else if (draw.viewMode == Draw::kGlobeView) {
        char text[64];
        // The camera distance is in kilometres and 6378.137 is taken off: 7378.137 reads
        // "distance: 1000.00 km".
        std::snprintf(text, sizeof text, "distance: %.2f km", draw.camera.distance - 6378137.0 * 0.001);
        draw.drawLabel(10.0f, static_cast<float>(frame.paneHeight - 55), text, kHelvetica10);
        drawStatusLine(draw, frame);
    }
}

} // namespace

void resetMapCamera(Draw& draw, const AppWindow& area)
{
    if (draw.viewMode == Draw::k3DView) {
        // An area of 800 by 600 gives the centre 400, 300 at height 0.
        const float centre[3] = {area.width * 0.5f, area.height * 0.5f, 0.0f};
        draw.resetCamera(centre);
    } else if (draw.viewMode == Draw::kGlobeView) {
        const float earthCentre[3] = {0.0f, 0.0f, 0.0f};
        draw.resetCamera(earthCentre);
    }
}

void paintMapFrame(Draw& draw, const MapFrame& frame)
{
    // Returns before beginFrame, so there is no frame to end.
    if (frame.busy || frame.welcomeShown)
        return;
    Database& db = database();
    ScnRep* scenario = currentScenario;
    draw.beginFrame();
    // White needs a scenario as well as the flag; without one the globe's black or the option's
    // colour applies.
    if (frame.mapShowsSprites && scenario)
        draw.setClearColor(0xFFFFFF, 1.0f);
    else if (draw.viewMode == Draw::kGlobeView)
        draw.setClearColor(0x000000, 1.0f);
    else
        draw.setClearColor(db.options.bkgColor, 1.0f);
    // The notice ends the frame before the scenario is touched, so none of its data is read for
    // drawing while the operation runs.
    if (frame.working) {
        draw.setOrtho2D();
        draw.beginOverlay();
        setPen(draw, 0.0f, 0.0f, 0.0f);
        draw.drawLabel(static_cast<float>(frame.paneWidth / 2), static_cast<float>(frame.paneHeight / 2),
                       "Working...", kHelvetica10);
        draw.endOverlay();
        draw.endFrame();
        return;
    }
    if (!scenario) {
        draw.endFrame();
        return;
    }
    // Attachment and symbol size are handed over ahead of the drawing calls, so that whatever
    // reads them there gets this frame's values.
    scenario->mapAttachment = currentAttachment;
    draw.setProjection();
    TerrainRep* terrain = scenario->terrain.get();
    if (frame.mapShowsScenario && terrain)
        terrain->symbolScale = frame.symbolSize;
    const Plugin& plugins = db.plugins;
    // Sprites come before the view mode: with that flag set, neither the editor plug-in nor
    // drawMap draws the world.
    if (frame.mapShowsSprites)
        db.drawHmi(&draw);
    else if (draw.viewMode == Draw::kEditorView)
        plugins.call(Plugin::kEditor3D, &draw, scenario, 0);
    else
        scenario->drawMap(&draw);
    // An extra plug-in pass on top of the world, told apart by its last argument: in the editor
    // view without sprites the same hook is called with 0 above and with kMousePass here.
    if (lastMovedPane == 1 && db.options.mcoord)
        plugins.call(draw.viewMode == Draw::kEditorView ? Plugin::kEditor3D : Plugin::kScenDraw, &draw, scenario,
                     kMousePass);
    drawRubberBands(draw);
    drawPickPreview(draw);
    // Status texts are placed in pane pixels, which a perspective projection would not keep, hence
    // the overlay. The band and the pick are drawn before it, in the view's own projection.
    const bool perspective = draw.viewMode == Draw::k3DView || draw.viewMode == Draw::kGlobeView;
    if (perspective)
        draw.beginOverlay();
    drawStatusTexts(draw, frame, scenario);
    if (perspective)
        draw.endOverlay();
    draw.endFrame();
}

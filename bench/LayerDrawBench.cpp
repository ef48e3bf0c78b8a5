// The 500 x 500-cell elevation plot of w122_n37 drawn through the layer-draw function against a
// loop emitting the same coloured quads straight through the drawing object's backend, into an
// offscreen framebuffer, and the wire-frame and OpenFlight paints at their coarsest LOD against
// their finest. Runs on a display (under Xvfb: cmake/with-display.sh); reports the ratios as
// "vs_quads" and "coarsest_vs_finest".
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

#include "Ratio.h"
#include "map/Draw.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kSize = 500;

struct ElevationView {
    ElevationView()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        context.create();
        context.makeCurrent(&surface);
        target = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize);
        target->bind();
        setGlLibrary(&openGlLibrary());
        draw.createContext(nullptr, &surface, &context, kSize, kSize);
        ElevRep& elevation = terrain.elevation;
        opened = elevation.open(BRX_ELEVATION_CELL) == 1;
        terrain.setArea(elevation.lowerLeft, elevation.upperRight);
        terrain.setSize(kSize, kSize);
        elevation.viewLayer();
        elevation.redrawPlots();
        LayerBox box;
        box.grow(elevation.viewLowerLeft);
        box.grow(elevation.viewUpperRight);
        screen = screenBoxOf(terrain, box);
    }

    void throughSlot()
    {
        draw.beginFrame();
        layerdraw::ElevDraw(&draw, &terrain.elevation, 0);
        glFinish();
    }

    void quads()
    {
        draw.beginFrame();
        const float dx = screen.width() / DtedDb::kPlotCols;
        const float dy = screen.height() / DtedDb::kPlotRows;
        GlBackend& g = draw.gl();
        g.begin(GL_QUADS);
        for (int r = 0; r < DtedDb::kPlotRows; ++r)
            for (int c = 0; c < DtedDb::kPlotCols; ++c) {
                const DtedViewPlot& cell = terrain.elevation.viewPlot[static_cast<size_t>(r) * DtedDb::kPlotCols + c];
                if (!cell.alpha)
                    continue;
                const float x = screen.x0 + dx * c;
                const float y = screen.y0 + dy * r;
                g.color3f(cell.r / 255.0f, cell.g / 255.0f, cell.b / 255.0f);
                g.vertex3f(x, y, 0.0f);
                g.vertex3f(x + dx, y, 0.0f);
                g.vertex3f(x + dx, y + dy, 0.0f);
                g.vertex3f(x, y + dy, 0.0f);
            }
        g.end();
        glFinish();
    }

    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    Draw draw{"bench"};
    TerrainRep terrain;
    ScreenBox screen;
    bool opened = false;
};

void BM_ElevationPlotThroughTheSlot(benchmark::State& state)
{
    int argc = 1;
    char name[] = "layerdraw_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ElevationView view;
    if (!view.opened) {
        state.SkipWithError("the elevation cell cannot be read");
        return;
    }
    compareInterleaved(state, "vs_quads", [&] { view.throughSlot(); }, [&] { view.quads(); });
    state.counters["vs_quads_target"] = 1.2;
}

BENCHMARK(BM_ElevationPlotThroughTheSlot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A 400 x 400-node wire frame and an OpenFlight record of 40,000 faces over the pane, drawn at
// the coarsest LOD (100) against the finest (1).
struct LodView : ElevationView {
    LodView()
    {
        WireFrame frame;
        frame.nodes.alloc(kNodes, kNodes);
        const double step = terrain.worldWidth / kNodes;
        for (int r = 0; r < kNodes; ++r)
            for (int c = 0; c < kNodes; ++c)
                frame.nodes[r][c] = {(c - kNodes / 2) * step, (r - kNodes / 2) * step, 0.0};
        frame.recompute();
        terrain.wireFrame.frames.push_back(frame);
        terrain.wireFrame.autoLod = 0;
        OpenFltLayer record;
        for (int r = 0; r < kFaceRows; ++r)
            for (int c = 0; c < kFaceRows; ++c) {
                const double x = (c - kFaceRows / 2) * step;
                const double y = (r - kFaceRows / 2) * step;
                record.polygons.push_back({{x, y, 0.0}, {x + step, y, 0.0}, {x, y + step, 0.0}});
            }
        terrain.openFlight.add(record);
        terrain.openFlight.autoLod = 0;
    }
    void wireFrame(int lod)
    {
        terrain.wireFrame.lod = lod;
        terrain.wireFrame.reproject(terrain.zoom, terrain.metresPerPixel());
        draw.beginFrame();
        layerdraw::WireFrameDraw(&draw, &terrain.wireFrame, 0);
        glFinish();
    }
    void openFlight(int lod)
    {
        terrain.openFlight.setLod(lod);
        draw.beginFrame();
        layerdraw::OpenFltDraw(&draw, &terrain.openFlight, 0);
        glFinish();
    }
    static constexpr int kNodes = 400;
    static constexpr int kFaceRows = 200;
};

template <void (LodView::*Paint)(int)>
void lodBench(benchmark::State& state)
{
    int argc = 1;
    char name[] = "layerdraw_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    LodView view;
    compareInterleaved(state, "coarsest_vs_finest", [&] { (view.*Paint)(100); }, [&] { (view.*Paint)(1); });
    state.counters["coarsest_vs_finest_target"] = 1.0;
}

void BM_WireFrameCoarsestAgainstFinestLod(benchmark::State& state)
{
    lodBench<&LodView::wireFrame>(state);
}

void BM_OpenFlightCoarsestAgainstFinestLod(benchmark::State& state)
{
    lodBench<&LodView::openFlight>(state);
}

BENCHMARK(BM_WireFrameCoarsestAgainstFinestLod)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenFlightCoarsestAgainstFinestLod)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

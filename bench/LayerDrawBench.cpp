// The 500 x 500-cell elevation plot of w122_n37 drawn through the layer-draw function against a
// loop emitting the same coloured quads straight through the drawing object's backend, into an
// offscreen framebuffer. Runs on a display (under Xvfb: cmake/with-display.sh); reports the
// ratio as "vs_quads".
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

} // namespace

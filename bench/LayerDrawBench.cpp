// The 500 x 500-cell elevation plot of w122_n37 drawn through the layer-draw function against a
// loop emitting the same coloured quads straight through the drawing object's backend, into an
// offscreen framebuffer; the wire-frame and OpenFlight paints at their coarsest LOD against
// their finest; and the map's paint of that elevation with the navigation data of the ARINC 424
// examples, a flight plan and 20 orbits shown against the same paint with their slots unbound.
// Runs on a display (under Xvfb: cmake/with-display.sh); reports the ratios as "vs_quads",
// "coarsest_vs_finest" and "vs_unbound".
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Ratio.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "map/Draw.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/Tle.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kSize = 500;

// The GUI application each bench's GL context lives in.
struct BenchApp {
    int argc = 1;
    char name[16] = "layerdraw_bench";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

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
    const BenchApp app;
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
    const BenchApp app;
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

struct ElementSet {
    std::string line1;
    std::string line2;
};

// The first count element sets of the SGP4 verification file.
std::vector<ElementSet> elementSets(size_t count)
{
    std::ifstream in(BRX_SGP4_SETS);
    std::vector<ElementSet> sets;
    std::string line1;
    for (std::string line; sets.size() < count && std::getline(in, line);) {
        if (line.rfind("1 ", 0) == 0)
            line1 = line.substr(0, 69);
        else if (line.rfind("2 ", 0) == 0 && !line1.empty())
            sets.push_back({line1, line.substr(0, 69)});
    }
    return sets;
}

// The elevation's plot with, on a scenario of the database, the navigation data of the ARINC 424
// examples, a flight plan of three legs and 20 orbits, each drawn through its slot when the slot
// is bound, as the map's paint calls them.
struct NavigationView : ElevationView {
    NavigationView()
    {
        Database& db = database();
        scenario = new ScnRep(&db);
        scenario->setName("Bench");
        db.addScenario(scenario);
        currentScenario = scenario;
        scenario->mapFocus = ScnRep::kFocusRNav;
        RNavRep& rnav = db.navigation.rnav;
        opened = opened && rnav.open(BRX_ARINC_RNAV) == 1;
        if (!opened)
            return;
        rnav.process();
        // The scenario's map 2,000 km wide round the first navaid: the navigation data, the plan
        // and the orbits' tracks in view, over the elevation plot filling the pane.
        const GeoRefNavaid& navaid = *rnav.geoRef()->navaids[0];
        TerrainRep& map = *scenario->terrain;
        map.setSize(kSize, kSize);
        map.setCentre(WCoord(WC_LLA, navaid.lat, navaid.lon, 0.0));
        map.setSize(2.0e6f, 2.0e6f);
        // Every kind shown, with its symbol and its text.
        std::fill(std::begin(rnav.settings.switches), std::end(rnav.settings.switches), 1);
        for (RNavDisplay& display : rnav.settings.displays) {
            display.symbolMode = 3;
            display.textMode = 3;
        }
        rnav.reproject(&map);
        FlightPlan* plan = db.navigation.fplans.create(0, 0, "Route");
        for (int i = 0; i < 4; ++i) {
            auto* point = new FlightPoint(plan);
            point->setName(std::string(1, static_cast<char>('A' + i)).c_str());
            point->terminator = PT_TF;
            point->pos = WCoord(WC_LLA, navaid.lat + 0.5 * i, navaid.lon + 0.8 * (i % 2), 0.0);
            plan->points.addElem(point, 0);
        }
        plan->renumber();
        plan->reproject(&map);
        for (const ElementSet& set : elementSets(20)) {
            auto* orbit = static_cast<OrbitTLE*>(db.navigation.orbits.create(0, 0, 1, "SAT"));
            orbit->setTle(("SAT\r\n" + set.line1 + "\r\n" + set.line2).c_str());
            if (orbit->setUpPropagator() == 1)
                orbit->computeTrack(cTle("", set.line1, set.line2).epoch().date() + 0.1);
        }
        orbits = db.navigation.orbits.orbits.nbElem();
    }
    ~NavigationView()
    {
        Database& db = database();
        db.navigation.rnav.clear();
        db.navigation.fplans.clear();
        db.navigation.orbits.clear();
        currentScenario = nullptr;
        db.clear();
    }
    NavigationView(const NavigationView&) = delete;
    NavigationView& operator=(const NavigationView&) = delete;

    void paint(bool shown)
    {
        Plugin& plugins = database().plugins;
        plugins.calls[Plugin::kRNavDraw].bindFunction(shown ? layerdraw::RNavDraw : nullptr);
        plugins.calls[Plugin::kFlightPlanDraw].bindFunction(shown ? layerdraw::FlightPlanDraw : nullptr);
        plugins.calls[Plugin::kOrbitDraw].bindFunction(shown ? layerdraw::OrbitDraw : nullptr);
        draw.beginFrame();
        layerdraw::ElevDraw(&draw, &terrain.elevation, 0);
        for (int slot : {Plugin::kRNavDraw, Plugin::kFlightPlanDraw, Plugin::kOrbitDraw})
            plugins.call(slot, &draw, scenario, 0);
        glFinish();
    }

    ScnRep* scenario = nullptr;
    int orbits = 0;
};

void BM_MapPaintWithNavigationPlanAndOrbits(benchmark::State& state)
{
    const BenchApp app;
    NavigationView view;
    if (!view.opened) {
        state.SkipWithError("the elevation cell or the navigation data cannot be read");
        return;
    }
    compareInterleaved(state, "vs_unbound", [&] { view.paint(true); }, [&] { view.paint(false); });
    state.counters["vs_unbound_target"] = 1.5;
    state.counters["orbits"] = view.orbits;
}

BENCHMARK(BM_MapPaintWithNavigationPlanAndOrbits)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

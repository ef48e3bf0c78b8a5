// Opening a navigation database file of 100,000 waypoints, against a plain loop that reads the
// same tokens and numbers with the token functions into an array of waypoint records; sorting
// 70,000 waypoints in random order against std::stable_sort by the same key; and finding
// waypoints by identifier against std::lower_bound over the same sorted list; projecting 20,000
// navaids and 20,000 waypoints onto the map and picking where none is, against a plain loop that
// computes the same transforms and distances over a vector of points.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavDb.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kWaypoints = 100000;

// The file, and where its waypoint records start.
struct WaypointFile {
    // Writes the file through RNavDb's own save, so its layout is the one open expects, then reads
    // its head again to find where the items start.
    WaypointFile()
    {
        RNavDb db;
        for (int i = 0; i < kWaypoints; ++i) {
            auto* waypoint = new GeoRefWaypoint();
            db.makeGeoRef().waypoints.addElem(waypoint, MULTIPLE);
            // Five hexadecimal digits keep the identifiers unique and equally long: the last,
            // 99999, is written as "1869F".
            std::snprintf(waypoint->ident, sizeof waypoint->ident, "%05X", i);
            setField(waypoint->icao, "K1");
            setField(waypoint->name, "A WAYPOINT NAME");
            waypoint->lat = 47.0 + i * 1e-5;
            waypoint->lon = -122.0 - i * 1e-5;
            waypoint->subCode = 'C';
        }
        db.save(folder.file("w.rnav").c_str(), 0);
        path = folder.file("w.rnav");
        FILE* file = std::fopen(path.c_str(), "r");
        // A second database takes the settings, merely to move the file position past them. The
        // version number has to be read first because it stands before them.
        RNavDb settings;
        int version = 0;
        loadNumbers(file, version);
        settings.loadSettings(file);
        // The position now lies just behind the settings, where plainRead takes up with the flag
        // and the two counts.
        itemsAt = std::ftell(file);
        std::fclose(file);
    }
    BenchFolder folder;
    std::string path;
    long itemsAt = 0;
};

// The file is written on the first call and kept for later ones. BM_OpenWaypoints calls this
// before it starts comparing, so writing the file is not part of either side's time.
const WaypointFile& waypointFile()
{
    static const WaypointFile file;
    return file;
}

// N is deduced from the array, so setField receives the field with its size and one call serves
// fields of different lengths.
template <std::size_t N>
void text(FILE* file, char (&field)[N])
{
    setField(field, loadString(file));
}

// The waypoint section read call by call into an array.
size_t plainRead(const WaypointFile& source)
{
    FILE* file = std::fopen(source.path.c_str(), "r");
    // Skips the version and the settings, which the plain side does not read.
    std::fseek(file, source.itemsAt, SEEK_SET);
    int flag = 0;
    int navaids = 0;
    int count = 0;
    loadNumbers(file, flag);
    // The count of navaids is read to get past it. No navaid records are skipped after it, which
    // holds because WaypointFile adds nothing but waypoints.
    loadNumbers(file, navaids);
    loadNumbers(file, count);
    std::vector<GeoRefWaypoint> waypoints(static_cast<size_t>(count));
    // The tokens carry no names, so these calls must follow the order in which save writes the
    // fields. One call too many or too few would shift every later field and record.
    for (GeoRefWaypoint& w : waypoints) {
        loadNumbers(file, w.link.outside);
        text(file, w.custArea);
        text(file, w.regionCode);
        text(file, w.regionIcao);
        w.subCode = loadChar(file);
        loadNumbers(file, w.contNr);
        text(file, w.ident);
        text(file, w.icao);
        text(file, w.type);
        text(file, w.usage);
        loadNumbers(file, w.lat, w.lon, w.magVar, w.elevation);
        text(file, w.datum);
        text(file, w.nameIndicator);
        text(file, w.name);
        text(file, w.fir);
        text(file, w.uir);
        loadNumbers(file, w.fileRecord, w.fileCycle);
    }
    std::fclose(file);
    return waypoints.size();
}

void BM_OpenWaypoints(benchmark::State& state)
{
    const WaypointFile& source = waypointFile();
    // One database serves all passes, so every open after the first acts on a database that has
    // been opened before.
    RNavDb db;
    compareInterleaved(
        state, "open_vs_plain",
        [&] {
            db.open(source.path.c_str());
            benchmark::DoNotOptimize(db.countWaypoints());
        },
        [&] { benchmark::DoNotOptimize(plainRead(source)); });
    state.SetItemsProcessed(state.iterations() * kWaypoints);
}

constexpr int kSorted = 70000;
constexpr int kLookups = 10000;

// A database of waypoints with unique identifiers, and the same records in one random order.
struct Shuffled {
    // The order vector and the database's list hold the same pointers, not copies. A waypoint
    // deleted through one would dangle in the other.
    Shuffled()
    {
        for (int i = 0; i < kSorted; ++i) {
            GeoRefWaypoint* waypoint = new GeoRefWaypoint();
            std::snprintf(waypoint->ident, sizeof waypoint->ident, "%05X", i);
            setField(waypoint->icao, "K1");
            order.push_back(waypoint);
        }
        // The fixed seed gives the same shuffled order in each run with the same standard library,
        // so runs sort equal input.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (GeoRefWaypoint* waypoint : order)
            db.makeGeoRef().waypoints.addElem(waypoint, MULTIPLE);
    }
    // Puts the shuffled pointers back into slots 0 to kSorted - 1. Without this, each pass after
    // the first would sort a list that is already in order. The list must still hold all kSorted
    // elements.
    void restore()
    {
        DArray<GeoRefWaypoint>& list = db.geoRef()->waypoints;
        for (int i = 0; i < kSorted; ++i)
            list.setElem(i, order[static_cast<size_t>(i)], -1);
    }
    RNavDb db;
    std::vector<GeoRefWaypoint*> order;
};

// The ICAO code is left out of the comparison because all waypoints of Shuffled have "K1" and
// their identifiers differ, so it could not decide an order.
bool identBefore(const GeoRefWaypoint* a, const GeoRefWaypoint* b)
{
    return std::strcmp(a->ident, b->ident) < 0;
}

void BM_SortWaypoints(benchmark::State& state)
{
    Shuffled source;
    std::vector<GeoRefWaypoint*> plain;
    compareInterleaved(
        state, "sortAll_vs_stable_sort",
        [&] {
            source.restore();
            source.db.sortAll();
            benchmark::DoNotOptimize(source.db.geoRef()->waypoints[0]);
        },
        [&] {
            // The copy of the pointers is timed here as restore is on the other side, so both
            // start each pass from the same random order.
            plain.assign(source.order.begin(), source.order.end());
            std::stable_sort(plain.begin(), plain.end(), identBefore);
            benchmark::DoNotOptimize(plain[0]);
        });
    state.SetItemsProcessed(state.iterations() * kSorted);
}

void BM_FindWaypoints(benchmark::State& state)
{
    Shuffled source;
    // std::lower_bound needs the list in identifier order. Sorting moves the pointers within the
    // list and leaves source.order shuffled.
    source.db.sortAll();
    const DArray<GeoRefWaypoint>& list = source.db.geoRef()->waypoints;
    std::vector<GeoRefWaypoint*> wanted;
    // Takes every seventh waypoint of the shuffled order, so the lookups jump about the sorted
    // list. The largest index is 9999 * 7 = 69993, below kSorted, so no waypoint is wanted twice.
    for (int i = 0; i < kLookups; ++i)
        wanted.push_back(source.order[static_cast<size_t>(i) * 7 % kSorted]);
    compareInterleaved(
        state, "findWaypoint_vs_lower_bound",
        [&] {
            for (const GeoRefWaypoint* w : wanted)
                benchmark::DoNotOptimize(source.db.findWaypoint(w->ident, w->icao));
        },
        [&] {
            for (const GeoRefWaypoint* w : wanted) {
                auto at = std::lower_bound(list.begin(), list.end(), w, identBefore);
                // Each wanted waypoint is in the list, so the search stops at its identifier and
                // the ICAO code is what remains to compare.
                benchmark::DoNotOptimize(at != list.end() && std::strcmp((*at)->icao, w->icao) == 0 ? *at : nullptr);
            }
        });
    state.SetItemsProcessed(state.iterations() * kLookups);
}

constexpr int kMapPoints = 20000;

// A database of navaids and waypoints around Seattle, every kind shown, on the navigation tab of
// the current scenario over a zoomed terrain; the same positions as a vector of points.
struct MapDatabase {
    MapDatabase()
    {
        scenario.mapFocus = ScnRep::kFocusRNav;
        scenario.terrain = std::make_unique<TerrainRep>();
        scenario.terrain->setSize(1000, 800);
        scenario.terrain->setCentre(WCoord(WC_LLA, 47.5, -122.3, 0));
        scenario.terrain->setSize(400000.0f, 400000.0f);
        scenario.terrain->setZoom(1.5f);
        for (RNavDisplay& display : db.settings.displays)
            display.symbolMode = 3;
        // A fixed seed, with each latitude drawn before its longitude, repeats the same positions
        // from run to run.
        std::mt19937 random(11);
        std::uniform_real_distribution<double> lat(46.0, 49.0), lon(-124.0, -120.5);
        RNavGeoRef& geo = db.makeGeoRef();
        for (int i = 0; i < kMapPoints; ++i) {
            auto* navaid = new GeoRefNavaid();
            navaid->lat = lat(random);
            navaid->lon = lon(random);
            geo.navaids.addElem(navaid, MULTIPLE);
            auto* waypoint = new GeoRefWaypoint();
            waypoint->lat = lat(random);
            waypoint->lon = lon(random);
            geo.waypoints.addElem(waypoint, MULTIPLE);
        }
        // Navaids come first and waypoints after them, so an index below kMapPoints in points or
        // screen belongs to a navaid.
        for (const GeoRefNavaid* navaid : geo.navaids)
            points.push_back({navaid->lat, navaid->lon});
        for (const GeoRefWaypoint* waypoint : geo.waypoints)
            points.push_back({waypoint->lat, waypoint->lon});
        // Sized once here, so that plainProjectAndPick can write by index and allocates nothing
        // for it while timed.
        screen.resize(points.size());
    }
    struct LatLon {
        double lat, lon;
    };
    ScnRep scenario;
    RNavDb db;
    std::vector<LatLon> points;
    std::vector<std::array<float, 2>> screen;
};

// Off the map, so that every point is measured.
constexpr int kPickX = -500;
constexpr int kPickY = -500;

// The flat position and the terrain's transform of every point, then the first point nearer the
// pick than 8 pixels.
int plainProjectAndPick(MapDatabase& source)
{
    const TerrainRep& t = *source.scenario.terrain;
    // The scale and the offsets are the same for all points, so they are worked out once before
    // the loop.
    const double sz = static_cast<double>(t.scale) * t.zoom;
    const double ox = t.centreX + t.scrollX + t.shiftX;
    const double oy = t.centreY + t.scrollY + t.shiftY;
    for (std::size_t i = 0; i < source.points.size(); ++i) {
        WCoord world(WC_LLA, source.points[i].lat, source.points[i].lon, 0);
        // toFlat changes the point in place: x and y may be used as map coordinates after this
        // call, not before.
        world.toFlat();
        source.screen[i] = {static_cast<float>((world.x - t.centre.x) * sz + ox),
                            static_cast<float>((world.y - t.centre.y) * sz * t.verticalAspect + oy)};
    }
    // A loop of its own, so that all points are projected before the first is measured, as project
    // runs before pick on the other side.
    for (std::size_t i = 0; i < source.screen.size(); ++i) {
        const double dx = source.screen[i][0] - kPickX, dy = source.screen[i][1] - kPickY;
        // Compares squares to avoid a root. The limit itself is outside: offsets of 5 and 6 give
        // 61 and hit, while 8 and 0 give 64 and miss.
        if (dx * dx + dy * dy < 64.0)
            return static_cast<int>(i);
    }
    return -1;
}

void BM_ProjectAndPick(benchmark::State& state)
{
    MapDatabase source;
    ScnRep* previous = currentScenario;
    // The scenario is made current for the comparison and the earlier one is put back afterwards.
    // Since source is local, currentScenario would otherwise point to a destroyed object once this
    // function returns.
    currentScenario = &source.scenario;
    TerrainRep* terrain = source.scenario.terrain.get();
    compareInterleaved(
        state, "project_pick_vs_plain",
        [&] {
            source.db.project(terrain);
            benchmark::DoNotOptimize(source.db.pick(kPickX, kPickY, terrain->getZoom()));
        },
        [&] { benchmark::DoNotOptimize(plainProjectAndPick(source)); });
    currentScenario = previous;
    state.counters["project_pick_vs_plain_target"] = 2.0;
    // Each pass handles kMapPoints navaids and as many waypoints, 40,000 points together.
    state.SetItemsProcessed(state.iterations() * 2 * kMapPoints);
}

} // namespace

BENCHMARK(BM_OpenWaypoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWaypoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindWaypoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectAndPick)->Unit(benchmark::kMillisecond);

// Opening a navigation database file of 100,000 waypoints, against a plain loop that reads the
// same tokens and numbers with the token functions into an array of waypoint records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "navigation/RNavDb.h"

namespace {

constexpr int kWaypoints = 100000;

// The file, and where its waypoint records start.
struct WaypointFile {
    WaypointFile()
    {
        RNavDb db;
        for (int i = 0; i < kWaypoints; ++i) {
            auto* waypoint = new GeoRefWaypoint();
            db.makeGeoRef().waypoints.addElem(waypoint, MULTIPLE);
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
        RNavDb settings;
        int version = 0;
        loadNumbers(file, version);
        settings.loadSettings(file);
        itemsAt = std::ftell(file);
        std::fclose(file);
    }
    BenchFolder folder;
    std::string path;
    long itemsAt = 0;
};

const WaypointFile& waypointFile()
{
    static const WaypointFile file;
    return file;
}

template <std::size_t N>
void text(FILE* file, char (&field)[N])
{
    setField(field, loadString(file));
}

// The waypoint section read call by call into an array.
size_t plainRead(const WaypointFile& source)
{
    FILE* file = std::fopen(source.path.c_str(), "r");
    std::fseek(file, source.itemsAt, SEEK_SET);
    int flag = 0;
    int navaids = 0;
    int count = 0;
    loadNumbers(file, flag);
    loadNumbers(file, navaids);
    loadNumbers(file, count);
    std::vector<GeoRefWaypoint> waypoints(static_cast<size_t>(count));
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

} // namespace

BENCHMARK(BM_OpenWaypoints)->Unit(benchmark::kMillisecond);

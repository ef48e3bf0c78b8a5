// Altitude queries over a loaded SRTM tile: 1,000,000 terrain look-ups of geodetic positions
// against the same bilinear formula on a plain vector of the tile's posts ("vs_plain_vector", target
// 1.5).
// The elevation's 500 x 500 view plot, hill shading on, over a DTED cell against a plain loop that
// gives the same cells from the same posts and ramp ("vs_plain_loop", target 1.5). Both sides of
// each run interleaved.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kQueries = 1000000;
// Posts along one side of the one-degree tile. Both edges carry posts, so 3601 posts span 3600
// steps.
constexpr int kSide = 3601;

struct Tile {
    // Unpacks the compressed tile into the benchmark's folder under a name that gives its
    // south-west corner, 46 S 66 W, then opens it. The constants 46 and 66 used for the positions
    // and in plainQueries have to agree with that name.
    Tile()
    {
        const std::string path = folder.file("S46W066.hgt");
        gzFile in = gzopen(BRX_ELEVATION_TILE, "rb");
        std::ofstream out(path, std::ios::binary);
        char chunk[65536];
        int got = 0;
        // gzread gives 0 at the end and -1 on an error, and both end the loop. A tile that can't
        // be opened leaves an empty file, and BM_AltitudeQueries then relies on hasExtent to skip
        // the run.
        while (in && (got = gzread(in, chunk, sizeof chunk)) > 0)
            out.write(chunk, got);
        if (in)
            gzclose(in);
        // The stream has to be closed before the open below, or its last buffered bytes would not
        // be in the file yet.
        out.close();
        terrain.elevation.open(path.c_str());
        if (terrain.elevation.hasExtent())
            posts = terrain.elevation.maps[0].posts();
        // The fixed seed gives the same positions on every run, so results can be compared between
        // runs.
        std::mt19937 random(7);
        std::uniform_real_distribution<double> within(0.0, 1.0);
        for (int i = 0; i < kQueries; ++i)
            positions.emplace_back(WC_LLA, -46.0 + within(random), -66.0 + within(random), 0.0);
    }

    void terrainQueries() const
    {
        double sum = 0.0;
        for (const WCoord& position : positions)
            sum += terrain.getAltAtPos(position);
        benchmark::DoNotOptimize(sum);
    }

    // Bilinear altitude from the four posts around each position, with row 0 in the south and
    // column 0 in the west. For latitude -45.5 and longitude -65.75, fr is 0.5 * 3600 = 1800 and
    // fc is 0.25 * 3600 = 900, so the south-west post is at index 1800 * 3601 + 900 = 6482700.
    void plainQueries() const
    {
        const double step = 1.0 / (kSide - 1);
        double sum = 0.0;
        for (const WCoord& position : positions) {
            const double fc = (position.y + 66.0) / step;
            const double fr = (position.x + 46.0) / step;
            // Stopping at the last but one post keeps c + 1 inside the row. On the east edge fc is
            // 3600, so c is 3599 and u is 1, which picks the edge post itself. The row below is
            // limited in the same way.
            const int c = std::min(static_cast<int>(fc), kSide - 2);
            const int r = std::min(static_cast<int>(fr), kSide - 2);
            const std::int16_t* row = posts.data() + static_cast<size_t>(r) * kSide;
            const double u = fc - c;
            const double v = fr - r;
            sum += (row[c] * (1 - u) + row[c + 1] * u) * (1 - v) + (row[kSide + c] * (1 - u) + row[kSide + c + 1] * u) * v;
        }
        benchmark::DoNotOptimize(sum);
    }

    // Declared before terrain so that it is built first and destroyed last: the folder is removed
    // only after the terrain that opened a file in it is gone.
    BenchFolder folder;
    TerrainRep terrain;
    std::vector<std::int16_t> posts;
    std::vector<WCoord> positions;
};

void BM_AltitudeQueries(benchmark::State& state)
{
    // Static, so the tile is unpacked and loaded once even when the library calls this function
    // several times, and the lambdas can use it without a capture.
    static const Tile tile;
    if (!tile.terrain.elevation.hasExtent()) {
        state.SkipWithError("the tile did not load");
        return;
    }
    compareInterleaved(state, "vs_plain_vector", [] { tile.terrainQueries(); }, [] { tile.plainQueries(); });
    state.counters["vs_plain_vector_target"] = 1.5;
}

// The plot of one geographic map viewed on its own corners, written out plainly.
struct CellPlot {
    CellPlot()
    {
        layer.open(BRX_ELEVATION_CELL);
        layer.hillShading = 1;
        layer.sunPosition = 0.3f;
    }

    // Gives the last entry, in ramp order, that does not lie above the altitude. With entries at
    // 0, 200 and 500, an altitude of 300 gives the one at 200, and -10 falls back to the first.
    // The ramp must not be empty.
    static const DtedLayer& layerFor(const DtedRamp& ramp, double altitude)
    {
        size_t at = 0;
        for (size_t i = 0; i < ramp.size(); ++i)
            if (ramp[i].altitude <= altitude)
                at = i;
        return ramp[at];
    }

    void plain(std::vector<DtedViewPlot>& plot) const
    {
        const DtedMap& map = layer.maps[0];
        const int n = DtedDb::kPlotCols;
        plot.assign(static_cast<size_t>(n) * n, DtedViewPlot{});
        // In geodetic coordinates x is the latitude and y the longitude, hence the swap here.
        const double west = map.lowerLeft().y, south = map.lowerLeft().x;
        const double width = map.upperRight().y - west, height = map.upperRight().x - south;
        WCoord low, high, centre;
        WCoord::convertedTo(low, map.lowerLeft(), WC_XYZ);
        WCoord::convertedTo(high, map.upperRight(), WC_XYZ);
        WCoord::convertedTo(centre, WCoord(WC_XYZ, (low.x + high.x) / 2, (low.y + high.y) / 2, 0.0), WC_LLA);
        const double middle = centre.x * std::numbers::pi / 180.0;
        const double p = layer.sunPosition;
        // The sun's place over the map's plane, relative to its centre. With sunPosition 0.3 it
        // stands 0.2 of the width towards negative x and 0.2 of the height towards positive y. The
        // vector is then scaled to length 1 so that the dot product below is a cosine.
        double light[3] = {(p - 0.5) * (high.x - low.x) * std::cos(middle), (0.5 - p) * (high.y - low.y),
                           layer.sunAltitude};
        const double length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
        for (double& l : light)
            l /= length;
        // Length of one degree along a great circle of the sphere, about 111,195 metres.
        const double metres = 6371000.0 * std::numbers::pi / 180.0;
        for (int j = 0; j < n; ++j) {
            // Half a cell is added to sample at the cell's centre; j = 0 is the southernmost row
            // of the plot.
            const double north = south + (j + 0.5) * (height / n);
            const double fr = std::clamp((north - map.north0()) / map.northStep(), 0.0, map.rows() - 1.0);
            const int r = std::min(static_cast<int>(fr), map.rows() - 2);
            const double v = fr - r;
            // Columns lie closer together towards the poles, so the east spacing is worked out
            // again for each plot row, while the north spacing stays the same.
            const double dx = map.eastStep() * metres * std::cos((map.north0() + fr * map.northStep()) * std::numbers::pi / 180.0);
            const double dy = map.northStep() * metres;
            for (int i = 0; i < n; ++i) {
                const double east = west + (i + 0.5) * (width / n);
                const double fc = std::clamp((east - map.east0()) / map.eastStep(), 0.0, map.cols() - 1.0);
                const int c = std::min(static_cast<int>(fc), map.cols() - 2);
                const double u = fc - c;
                const double s = map.post(c, r) + (map.post(c + 1, r) - map.post(c, r)) * u;
                const double t = map.post(c, r + 1) + (map.post(c + 1, r + 1) - map.post(c, r + 1)) * u;
                const double altitude = s + (t - s) * v;
                const DtedLayer& colour = layerFor(altitude >= 0 ? layer.terrain : layer.submarine, altitude);
                // The altitude is interpolated, but the slope is taken at the nearest post.
                const int nc = static_cast<int>(std::lround(fc)), nr = static_cast<int>(std::lround(fr));
                // Neighbours are cut off at the map's edges. Inside the map e - w is 2; in column
                // 0 it is 1, and the division below uses the real distance either way.
                const int w = std::max(nc - 1, 0), e = std::min(nc + 1, map.cols() - 1);
                const int so = std::max(nr - 1, 0), no = std::min(nr + 1, map.rows() - 1);
                const double nx = -(map.post(e, nr) - map.post(w, nr)) / ((e - w) * dx);
                const double ny = -(map.post(nc, no) - map.post(nc, so)) / ((no - so) * dy);
                const double dot = (nx * light[0] + ny * light[1] + light[2]) / std::sqrt(nx * nx + ny * ny + 1.0);
                // Maps the cosine from -1..1 to 0..1 before applying the brightness, so a slope
                // facing away from the sun darkens gradually down to black.
                const double shade = std::max(0.0, layer.brightness * (0.5 + 0.5 * dot));
                auto scaled = [shade](std::uint8_t channel) {
                    // Limited to 255 before the narrowing: a channel of 200 at shade 1.5 gives 300
                    // and is stored as 255.
                    return static_cast<std::uint8_t>(std::min(255.0, std::round(channel * shade)));
                };
                plot[static_cast<size_t>(j) * n + i] = {scaled(colour.r), scaled(colour.g), scaled(colour.b), 255};
            }
        }
    }

    ElevRep layer;
};

void BM_ViewPlot(benchmark::State& state)
{
    static CellPlot cell;
    if (!cell.layer.hasExtent()) {
        state.SkipWithError("the cell did not load");
        return;
    }
    std::vector<DtedViewPlot> plain;
    cell.plain(plain);
    cell.layer.redrawPlots();
    // The plots must match exactly before anything is timed, so a change to the rounding, sampling
    // or cell order on one side alone stops the benchmark here.
    if (cell.layer.viewPlot != plain) {
        state.SkipWithError("the plain loop gives other cells");
        return;
    }
    // The plain side reuses one vector, so after the first fill its assign needs no new
    // allocation.
    compareInterleaved(state, "vs_plain_loop", [] { cell.layer.redrawPlots(); }, [&] { cell.plain(plain); });
    state.counters["vs_plain_loop_target"] = 1.5;
}

} // namespace

BENCHMARK(BM_AltitudeQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewPlot)->Unit(benchmark::kMillisecond);

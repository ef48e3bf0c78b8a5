// Altitude queries over a loaded SRTM tile: 1,000,000 terrain look-ups of geodetic positions
// against the same bilinear formula on a plain vector of the tile's posts ("vs_plain_vector").
// Both sides run interleaved.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kQueries = 1000000;
constexpr int kSide = 3601;

struct Tile {
    Tile()
    {
        const std::string path = folder.file("S46W066.hgt");
        gzFile in = gzopen(BRX_ELEVATION_TILE, "rb");
        std::ofstream out(path, std::ios::binary);
        char chunk[65536];
        int got = 0;
        while (in && (got = gzread(in, chunk, sizeof chunk)) > 0)
            out.write(chunk, got);
        if (in)
            gzclose(in);
        out.close();
        terrain.elevation.open(path.c_str());
        if (terrain.elevation.hasExtent())
            posts = terrain.elevation.maps[0].posts;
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

    void plainQueries() const
    {
        const double step = 1.0 / (kSide - 1);
        double sum = 0.0;
        for (const WCoord& position : positions) {
            const double fc = (position.y + 66.0) / step;
            const double fr = (position.x + 46.0) / step;
            const int c = std::min(static_cast<int>(fc), kSide - 2);
            const int r = std::min(static_cast<int>(fr), kSide - 2);
            const std::int16_t* row = posts.data() + static_cast<size_t>(r) * kSide;
            const double u = fc - c;
            const double v = fr - r;
            sum += (row[c] * (1 - u) + row[c + 1] * u) * (1 - v) + (row[kSide + c] * (1 - u) + row[kSide + c + 1] * u) * v;
        }
        benchmark::DoNotOptimize(sum);
    }

    BenchFolder folder;
    TerrainRep terrain;
    std::vector<std::int16_t> posts;
    std::vector<WCoord> positions;
};

void BM_AltitudeQueries(benchmark::State& state)
{
    static const Tile tile;
    if (!tile.terrain.elevation.hasExtent()) {
        state.SkipWithError("the tile did not load");
        return;
    }
    compareInterleaved(state, "vs_plain_vector", [] { tile.terrainQueries(); }, [] { tile.plainQueries(); });
}

} // namespace

BENCHMARK(BM_AltitudeQueries)->Unit(benchmark::kMillisecond);

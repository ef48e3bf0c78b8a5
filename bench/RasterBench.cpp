// The raster map's reprojection: the screen boxes and sizes of 10,000 tiles, against the same
// number of toScreen calls on their four corners kept in a flat array ("vs_corners", target 2). Both sides
// run interleaved.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratio.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kSide = 100;
constexpr double kTile = 100.0;

struct TiledScene {
    TiledScene()
    {
        terrain.setSize(1000, 800);
        terrain.setZoom(2.0f);
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                RasterMap tile;
                const double x = (column - kSide / 2) * kTile;
                const double y = (row - kSide / 2) * kTile;
                tile.setCorners(x, y, x + kTile, y + kTile);
                for (const WCoord* corner : {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight})
                    corners.push_back(*corner);
                terrain.raster.tiles.push_back(tile);
            }
        terrain.raster.updateBounds();
    }

    void reproject() { terrain.raster.reproject(terrain.getZoom(), 1116); }

    void plain()
    {
        for (const WCoord& corner : corners)
            benchmark::DoNotOptimize(terrain.toScreen(corner));
    }

    TerrainRep terrain;
    std::vector<WCoord> corners;
};

TiledScene& scene()
{
    static TiledScene made;
    return made;
}

void BM_RasterReproject(benchmark::State& state)
{
    compareInterleaved(state, "vs_corners", [] { scene().reproject(); }, [] { scene().plain(); }, 10);
    state.counters["vs_corners_target"] = 2;
}
BENCHMARK(BM_RasterReproject)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();

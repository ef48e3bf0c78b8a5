// The web map's redraw: WebMapSrv::reproject of a plan-view tile tree of 5,461 cached nodes (a
// level-9 root just north of the equator, split six levels down), against TerrainRep::toScreen
// of the same nodes' corners kept in a flat array. Both sides run interleaved; the ratio is
// "vs_flat_corners".
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "map/Draw.h"
#include "map/TileClient.h"
#include "map/WebMapTiles.h"
#include "terrain/TerrainRep.h"
#include "tests/map/TileKeys.h"

namespace {

constexpr const char* kRootKey = "122222222";
constexpr int kDepth = 6;

// Every tile of the root's subtree in the cache.
void cacheTiles(const WebMapSrv& layer, const std::string& key, int depth)
{
    const std::string folder = layer.cacheFolder(static_cast<int>(key.size()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + key + ".png") << key;
    if (depth > 0)
        for (char digit : {'0', '1', '2', '3'})
            cacheTiles(layer, key + digit, depth - 1);
}

struct TiledTerrain {
    TiledTerrain()
    {
        setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        tileClientSettings().host = "127.0.0.1:1";
        WebMapSrv& layer = terrain.webMap;
        cacheTiles(layer, kRootKey, kDepth);
        terrain.setCentre(tileCentre(kRootKey));
        terrain.setSize(74000.0f, 74000.0f);
        terrain.setSize(800, 600);
        terrain.setView(&draw);
        layer.maxDiagonal = 1 << 30;
        layer.open();
        layer.createTiles(static_cast<int>(std::strlen(kRootKey)) + kDepth);
        // Split where the tree is split already: refine and mark walk it all, and split nothing.
        WebMapTiles* tree = layer.tileTree();
        tree->project(tree->rootNode());
        layer.maxDiagonal = 0;
        collect(tree->rootNode());
        layer.maxDiagonal = finest + 1;
    }
    ~TiledTerrain() { terrain.webMap.close(); }

    void collect(const _WMQuad* node)
    {
        for (const WCoord* corner : {&node->southWest, &node->northWest, &node->northEast, &node->southEast})
            corners.push_back(*corner);
        if (!WebMapTiles::hasChildren(node)) {
            finest = std::max(finest, node->diagonal);
            return;
        }
        for (int i = 0; i < 4; ++i)
            collect(WebMapTiles::child(node, i));
    }

    float flatCorners()
    {
        float sum = 0.0f;
        for (const WCoord& corner : corners) {
            const ScreenPoint p = terrain.toScreen(corner);
            sum += p.x + p.y + p.z;
        }
        return sum;
    }

    BenchFolder cache;
    Draw draw{"bench"};
    TerrainRep terrain;
    std::vector<WCoord> corners;
    int finest = 0;
};

void BM_ReprojectTileTree(benchmark::State& state)
{
    static TiledTerrain tiled;
    state.counters["nodes"] = static_cast<double>(tiled.corners.size() / 4);
    float sum = 0.0f;
    compareInterleaved(
        state, "vs_flat_corners", [&] { tiled.terrain.webMap.reproject(1.0f); }, [&] { sum += tiled.flatCorners(); });
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_ReprojectTileTree)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

// A material mesh of 1000 x 1000 cells built with its walls cut and searched corner to corner,
// against the same Dijkstra over a flat vector of 16-bit weights ("vs_flat_dijkstra"). Then 100
// moves of the string tool's end across that mesh through the meshes' tool call, against the
// same 100 moves with the tool off ("vs_tool_off"). Both sides run interleaved. With the tool off
// the call returns at once, so that figure is the search's cost over a bare call and has no
// target: the drag's target is string_tool_bench's, whose moves with the tool off still paint.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "Ratio.h"
#include "WalledMesh.h"
#include "core/Ui.h"
#include "terrain/MeshMgr.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kSide = kMeshSide;

// The bench's mesh, 10 m to the cell.
void buildBenchMesh(MeshRep& mesh)
{
    mesh.upperRight = WCoord(kSide * 10.0, kSide * 10.0, 0.0);
    buildWalledMesh(mesh);
}

void buildAndSearch()
{
    MeshRep mesh("Bench", kMaterialMesh);
    buildBenchMesh(mesh);
    benchmark::DoNotOptimize(mesh.findPath({0, 0}, {kSide - 1, kSide - 1}).size());
}

// The same grid and step costs in plain arrays: Dijkstra with a binary heap.
void flatDijkstra()
{
    std::vector<std::int16_t> weights(static_cast<size_t>(kSide) * kSide, 10);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            if (wallAt(column, row))
                weights[static_cast<size_t>(row) * kSide + column] = -1;
    std::vector<long long> best(weights.size(), std::numeric_limits<long long>::max());
    std::vector<int> from(weights.size(), -1);
    using Entry = std::pair<long long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[0] = 0;
    open.push({0, 0});
    const int goal = kSide * kSide - 1;
    while (!open.empty()) {
        const auto [cost, at] = open.top();
        open.pop();
        if (cost > best[at])
            continue;
        if (at == goal)
            break;
        const int column = at % kSide;
        const int row = at / kSide;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx;
                const int r = row + dy;
                if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= kSide || r >= kSide)
                    continue;
                const int next = r * kSide + c;
                if (weights[next] < 0)
                    continue;
                if (dx && dy && (weights[row * kSide + c] < 0 || weights[r * kSide + column] < 0))
                    continue;
                const long long step = cost + weights[at] + (dx && dy ? 2 : 0);
                if (step < best[next]) {
                    best[next] = step;
                    from[next] = at;
                    open.push({step, next});
                }
            }
    }
    int steps = 0;
    for (int at = goal; at >= 0; at = from[at])
        ++steps;
    benchmark::DoNotOptimize(steps);
}

void BM_MeshBuildAndPath(benchmark::State& state)
{
    startingUp = 0;
    compareInterleaved(state, "vs_flat_dijkstra", buildAndSearch, flatDijkstra);
}
BENCHMARK(BM_MeshBuildAndPath)->Unit(benchmark::kMillisecond)->Iterations(5);

// 100 pointer moves from the lower left corner's cell to cells across the top row.
void moveAcross(MeshMgr& meshes, int mode)
{
    workspace.mapMouseMode = mode;
    const WCoord start(5.0, 5.0, 0.0);
    for (int move = 0; move < 100; ++move)
        benchmark::DoNotOptimize(meshes.applyTool(start, WCoord(move * 99.0 + 5.0, kSide * 10.0 - 5.0, 0.0)));
    workspace.mapMouseMode = 0;
}

void BM_StringToolMoves(benchmark::State& state)
{
    startingUp = 0;
    MeshMgr meshes;
    auto* mesh = new MeshRep("Bench", kMaterialMesh);
    buildBenchMesh(*mesh);
    meshes.add(mesh);
    mesh->select(1);
    compareInterleaved(state, "vs_tool_off", [&] { moveAcross(meshes, 3); }, [&] { moveAcross(meshes, 0); });
}
BENCHMARK(BM_StringToolMoves)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

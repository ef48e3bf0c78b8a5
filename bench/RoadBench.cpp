// The road network's path search: building the path data of a 100 x 100 grid of points joined
// by two-way strips, then 100 queries across it, against the same Dijkstra over a plain
// adjacency array of the grid ("vs_adjacency"). Both sides run interleaved.
#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "Ratio.h"
#include "terrain/RoadMgr.h"

namespace {

constexpr int kSide = 100;
constexpr double kSpacing = 100.0;
constexpr int kQueries = 100;

int pointAt(int row, int column)
{
    return row * kSide + column;
}

// The query pairs: from the left edge to the right one, row by row.
std::pair<int, int> query(int i)
{
    return {pointAt(i % kSide, 0), pointAt((i * 37) % kSide, kSide - 1)};
}

struct GridScene {
    GridScene()
    {
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
                network.addPoint(WCoord(column * kSpacing, row * kSpacing, 0.0));
        network.addRoad("Grid");
        RoadRep* road = network.roads[0];
        // Strips of a spacing at speeds of 10 to 16 m/s, costed as the faster mode does.
        auto join = [&](int from, int to) {
            const float speed = float(10 + (from + to) % 7);
            road->addStrip(network.points[from], network.points[to])->speed = speed;
            const double cost = kSpacing / (speed + 1.0);
            adjacency[from].push_back({to, cost});
            adjacency[to].push_back({from, cost});
        };
        adjacency.resize(kSide * kSide);
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column) {
                if (column + 1 < kSide)
                    join(pointAt(row, column), pointAt(row, column + 1));
                if (row + 1 < kSide)
                    join(pointAt(row, column), pointAt(row + 1, column));
            }
    }

    void roads()
    {
        network.buildPaths();
        for (int i = 0; i < kQueries; ++i) {
            const auto [from, to] = query(i);
            benchmark::DoNotOptimize(network.findPath(network.points[from], network.points[to]).size());
        }
    }

    void plain()
    {
        for (int i = 0; i < kQueries; ++i) {
            const auto [from, to] = query(i);
            benchmark::DoNotOptimize(plainPath(from, to).size());
        }
    }

    std::vector<int> plainPath(int from, int to) const
    {
        const size_t count = adjacency.size();
        std::vector<double> cost(count, std::numeric_limits<double>::infinity());
        std::vector<int> previous(count, -1);
        std::vector<char> done(count, 0);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
        cost[from] = 0.0;
        heap.push({0.0, from});
        while (!heap.empty()) {
            const int at = heap.top().second;
            heap.pop();
            if (done[at])
                continue;
            done[at] = 1;
            if (at == to)
                break;
            for (const auto& [next, step] : adjacency[at])
                if (!done[next] && cost[at] + step < cost[next]) {
                    cost[next] = cost[at] + step;
                    previous[next] = at;
                    heap.push({cost[next], next});
                }
        }
        std::vector<int> path;
        for (int at = done[to] ? to : -1; at >= 0; at = previous[at])
            path.push_back(at);
        return path;
    }

    RoadMgr network;
    std::vector<std::vector<std::pair<int, double>>> adjacency;
};

GridScene& scene()
{
    static GridScene made;
    return made;
}

void BM_RoadPaths(benchmark::State& state)
{
    compareInterleaved(state, "vs_adjacency", [] { scene().roads(); }, [] { scene().plain(); });
}
BENCHMARK(BM_RoadPaths)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

// The item list's Clean walk over 200,000 waypoints of which 2 % repeat an earlier one half a
// metre away, against a baseline that sorts copies of the same (identifier, ICAO code) keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Ratio.h"
#include "navigation/RNavItemBrowser.h"

namespace {

constexpr int kWaypoints = 200000;
constexpr int kRepeatEvery = 50; // 2 %

struct Waypoints {
    Waypoints()
    {
        idents.reserve(kWaypoints);
        positions.reserve(kWaypoints);
        for (int i = 0; i < kWaypoints; ++i) {
            const int named = i % kRepeatEvery == kRepeatEvery - 1 ? i - kRepeatEvery / 2 : i;
            char ident[8];
            std::snprintf(ident, sizeof ident, "%05X", named);
            idents.emplace_back(ident);
            positions.emplace_back(WC_XYZ, named * 10.0 + (named == i ? 0.0 : 0.5), 0.0, 0.0);
        }
        for (int i = 0; i < kWaypoints; ++i)
            items.push_back({idents[static_cast<std::size_t>(i)].c_str(), "K1", &positions[static_cast<std::size_t>(i)],
                             &positions[static_cast<std::size_t>(i)]});
    }
    std::vector<std::string> idents;
    std::vector<WCoord> positions;
    std::vector<RNavCleanItem> items;
};

void BM_CleanDuplicates(benchmark::State& state)
{
    static const Waypoints waypoints;
    int found = 0;
    compareInterleaved(
        state, "clean_vs_sort",
        [&] {
            std::unordered_set<const void*> removed;
            found = rnavCleanDuplicates(
                waypoints.items, [&](void* item) { removed.insert(item); }, removed, [](int) {});
            benchmark::DoNotOptimize(found);
        },
        [&] {
            std::vector<std::pair<std::string, std::string>> keys;
            keys.reserve(waypoints.items.size());
            for (const RNavCleanItem& item : waypoints.items)
                keys.emplace_back(item.ident, item.icao);
            std::sort(keys.begin(), keys.end());
            benchmark::DoNotOptimize(keys.data());
        });
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * kWaypoints);
}

} // namespace

BENCHMARK(BM_CleanDuplicates)->Unit(benchmark::kMillisecond);

// The item list's Clean over 200,000 waypoints of which 2 % repeat an earlier one half a metre
// away, against a baseline that sorts copies of the same (identifier, ICAO code) keys: the walk
// alone, and the whole command on a navigation database, deletions included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Ratio.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavItemBrowser.h"

namespace {

constexpr int kWaypoints = 200000;
constexpr int kRepeatEvery = 50; // 2 %

// The items point into the strings of idents and the elements of positions. Neither vector may
// change once items is filled, and a copy of this struct would still point into the one it was
// copied from.
struct Waypoints {
    Waypoints()
    {
        idents.reserve(kWaypoints);
        positions.reserve(kWaypoints);
        for (int i = 0; i < kWaypoints; ++i) {
            // The last of each 50 takes the name of the one 25 places before it. For i = 49, named
            // is 24: the identifier is "00018" again and x is 240.5 against 240.0 for the first.
            // Different names lie at least 9.5 apart.
            const int named = i % kRepeatEvery == kRepeatEvery - 1 ? i - kRepeatEvery / 2 : i;
            char ident[8];
            std::snprintf(ident, sizeof ident, "%05X", named);
            idents.emplace_back(ident);
            positions.emplace_back(WC_XYZ, named * 10.0 + (named == i ? 0.0 : 0.5), 0.0, 0.0);
        }
        // Filled in a second loop, when the strings and positions have their final addresses. The
        // position's address is given twice; it differs for every item, even for a repeat with the
        // same identifier.
        for (int i = 0; i < kWaypoints; ++i)
            items.push_back({idents[static_cast<std::size_t>(i)].c_str(), "K1", &positions[static_cast<std::size_t>(i)],
                             &positions[static_cast<std::size_t>(i)]});
    }
    std::vector<std::string> idents;
    std::vector<WCoord> positions;
    std::vector<RNavCleanItem> items;
};

void sortKeys(const Waypoints& waypoints)
{
    // The keys are copied anew on each call, so every pass sorts the same unsorted input, and the
    // time includes making the strings.
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(waypoints.items.size());
    for (const RNavCleanItem& item : waypoints.items)
        keys.emplace_back(item.ident, item.icao);
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
}

void BM_CleanDuplicates(benchmark::State& state)
{
    static const Waypoints waypoints;
    int found = 0;
    compareInterleaved(
        state, "clean_vs_sort",
        [&] {
            // A new set for each pass. The callback just notes the item in it and deletes nothing,
            // so the shared waypoints stay unchanged and each pass has the same repeats to find.
            std::unordered_set<const void*> removed;
            found = rnavCleanDuplicates(
                waypoints.items, [&](void* item) { removed.insert(item); }, removed, [](int) {});
            benchmark::DoNotOptimize(found);
        },
        [&] { sortKeys(waypoints); });
    state.counters["found"] = found;
    state.SetItemsProcessed(state.iterations() * kWaypoints);
}

// Each run on a new database; only the command and the baseline are timed.
void BM_CleanDatabase(benchmark::State& state)
{
    static const Waypoints waypoints;
    // startingUp is a global, so its value is kept here and put back after the last run.
    const int wasStartingUp = startingUp;
    startingUp = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration cleanTime{}, sortTime{};
    int found = 0;
    for (auto _ : state) {
        // Filling the database and opening the browser stay outside the library's time.
        state.PauseTiming();
        RNavDb db;
        for (const RNavCleanItem& item : waypoints.items) {
            auto* waypoint = new GeoRefWaypoint();
            setField(waypoint->ident, item.ident);
            setField(waypoint->icao, item.icao);
            // The position is copied into the new waypoint, so the database does not depend on the
            // shared positions.
            waypoint->link.world = *item.position;
            db.makeGeoRef().waypoints.addElem(waypoint, MULTIPLE);
        }
        MessageRecorder messages;
        messages.script({{1, 0}});
        RNavItemBrowser browser;
        browser.open(&db, RNavItemBrowser::kWaypoints);
        state.ResumeTiming();
        const auto start = Clock::now();
        found = browser.clean();
        // One reading ends the clean and starts the baseline. The two need their own clock
        // readings because the library's timer runs across both.
        const auto cleaned = Clock::now();
        sortKeys(waypoints);
        sortTime += Clock::now() - cleaned;
        cleanTime += cleaned - start;
    }
    startingUp = wasStartingUp;
    const auto runs = static_cast<double>(state.iterations());
    state.counters["clean_ms"] = std::chrono::duration<double, std::milli>(cleanTime).count() / runs;
    state.counters["baseline_ms"] = std::chrono::duration<double, std::milli>(sortTime).count() / runs;
    // Both sums are in the same clock ticks and cover the same runs, so their quotient needs no
    // conversion.
    state.counters["clean_vs_sort"] = static_cast<double>(cleanTime.count()) / static_cast<double>(sortTime.count());
    state.counters["found"] = found;
}

} // namespace

BENCHMARK(BM_CleanDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

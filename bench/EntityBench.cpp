// Drawing and hit-testing 10,000 entities that live in a heap pool while the simulation runs,
// against a loop that only reads x and y of the same records. Both sides run interleaved in
// every iteration; each benchmark reports the ratio of its time to the reading loop as
// "vs_read".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Ui.h"
#include "launch/RuntimeLink.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntities = 10000;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A scenario whose entities are attached to a heap pool, the run state 4.
struct RunningPool {
    RunningPool() : upd(kUpdBlockSize, 0), rtc(256, 0), pool(static_cast<size_t>(kEntities) * EntRecord::kSize, 0)
    {
        startingUp = 0;
        int32_t word = 1;
        std::memcpy(upd.data() + upd::kMovingEntities, &word, sizeof word);
        word = kEntities;
        std::memcpy(upd.data() + upd::kPoolSize, &word, sizeof word);
        word = kRunRunning;
        std::memcpy(rtc.data(), &word, sizeof word);
        updBlock = upd.data();
        rtcBlock = rtc.data();
        runtimeLink().entities.map({pool.data(), pool.size()}, {upd.data(), upd.size()});
        for (int i = 0; i < kEntities; ++i) {
            auto* entity = new EntRep(&scenario, 14);
            entity->id = i + 1;
            entity->rec->setX(i % 100 * 10.0);
            entity->rec->setY(i / 100 * 10.0);
            entity->attachPool(i);
            scenario.entities.addElem(entity, MULTIPLE);
        }
    }
    ~RunningPool()
    {
        scenario.entities.clean(MDELETE);
        runtimeLink().entities.map({}, {});
        updBlock = nullptr;
        rtcBlock = nullptr;
    }

    // The baseline: x and y of every record.
    double readPositions() const
    {
        double sum = 0.0;
        for (EntRep* entity : scenario.entities)
            sum += entity->rec->x() + entity->rec->y();
        return sum;
    }

    std::vector<unsigned char> upd;
    std::vector<unsigned char> rtc;
    std::vector<unsigned char> pool;
    ScnRep scenario;
};

RunningPool& runningPool()
{
    static RunningPool running;
    return running;
}

template <class Work>
void againstReading(benchmark::State& state, Work work)
{
    RunningPool& running = runningPool();
    double measured = 0.0;
    double reading = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        work(running);
        measured += seconds(start);
        start = Clock::now();
        benchmark::DoNotOptimize(running.readPositions());
        reading += seconds(start);
    }
    state.counters["vs_read"] = reading > 0.0 ? measured / reading : 0.0;
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_DrawEntities(benchmark::State& state)
{
    Draw draw;
    againstReading(state, [&draw](RunningPool& running) {
        for (EntRep* entity : running.scenario.entities)
            entity->EntScnRep::draw(&draw);
    });
}

void BM_PointedByEntities(benchmark::State& state)
{
    againstReading(state, [](RunningPool& running) {
        int hits = 0;
        for (EntRep* entity : running.scenario.entities)
            hits += entity->EntScnRep::pointedBy(505, 505, 0) != nullptr;
        benchmark::DoNotOptimize(hits);
    });
}

} // namespace

BENCHMARK(BM_DrawEntities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointedByEntities)->Unit(benchmark::kMicrosecond);

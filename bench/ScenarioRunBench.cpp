// The runtime players of a run: building them for a 10,000-entity scenario, and making 10,000
// of them from "_NewEnt" events, each against allocating as many player-sized objects and
// filing them by id in a std::unordered_map. Both sides run interleaved; the ratio is reported
// as "vs_alloc".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "DesignEntities.h"
#include "Ratio.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntities = 10000;

// A running scenario of kEntities design entities and one catalog entry "Tank".
struct RunningScenario {
    RunningScenario() : rtc(256, 0)
    {
        startingUp = 0;
        addDesignEntities(scenario, kEntities);
        auto* entry = new EntRep(&scenario, 63);
        entry->setName("Tank");
        scenario.catalog->addElem(entry, MULTIPLE);
        int32_t state = kRunRunning;
        std::memcpy(rtc.data(), &state, sizeof state);
        rtcBlock = rtc.data();
        for (int i = 0; i < kEntities; ++i) {
            EvtItem& event = newEnts.emplace_back();
            std::strcpy(event.name, "_NewEnt");
            int32_t words[3] = {kEntities + i + 1, i, 0};
            std::memcpy(event.data, words, sizeof words);
            std::snprintf(reinterpret_cast<char*>(event.data + 12), 80, "T%05d", i);
            std::strcpy(reinterpret_cast<char*>(event.data + 92), "Tank");
        }
    }
    ~RunningScenario()
    {
        scenario.clearRuntimePlayers();
        rtcBlock = nullptr;
    }

    // The baseline: for every design entity, a zeroed object the size of a player, filed by id
    // in a hash map emptied first.
    void allocatePlayers()
    {
        players.clear();
        for (const EntRep* entity : scenario.entities)
            players.emplace(entity->id, std::make_unique<PlayerSized>());
        benchmark::DoNotOptimize(players.size());
    }

    struct PlayerSized {
        unsigned char bytes[sizeof(EntRep)];
    };

    std::vector<unsigned char> rtc;
    std::vector<EvtItem> newEnts;
    std::unordered_map<int, std::unique_ptr<PlayerSized>> players;
    ScnRep scenario;
};

RunningScenario& running()
{
    database();  // made first, so that it outlives the scenario
    static RunningScenario scenario;
    return scenario;
}

void BM_BuildRuntimePlayers(benchmark::State& state)
{
    RunningScenario& run = running();
    compareInterleaved(state, "vs_alloc", [&run] { run.scenario.buildRuntimePlayers(); }, [&run] { run.allocatePlayers(); });
    run.scenario.clearRuntimePlayers();
}

void BM_DispatchNewEnt(benchmark::State& state)
{
    RunningScenario& run = running();
    compareInterleaved(
        state, "vs_alloc",
        [&run] {
            run.scenario.clearRuntimePlayers();
            for (const EvtItem& event : run.newEnts)
                run.scenario.handleSimEvent(&event);
        },
        [&run] { run.allocatePlayers(); });
    run.scenario.clearRuntimePlayers();
}

}  // namespace

BENCHMARK(BM_BuildRuntimePlayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchNewEnt)->Unit(benchmark::kMillisecond);

// One beat's fade of 10,000 logics attached to an entity that share one definition of 50 tasks,
// against the same behaviours without a definition: "shared/bare" is the ratio of their times.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "Ratio.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr int kItems = 50;

void BM_AttachedLogicFade(benchmark::State& state)
{
    LogkRep patrol("Patrol");
    for (int i = 0; i < kItems; ++i)
        patrol.newItem(5, 100 + i % 10 * 100, 100 + i / 10 * 80, nullptr);
    EntRep entity;
    std::vector<std::unique_ptr<EntLogkRep>> shared;
    std::vector<std::unique_ptr<EntLogkRep>> bare;
    for (int i = 0; i < kBehaviours; ++i) {
        shared.push_back(std::make_unique<EntLogkRep>(&entity));
        shared.back()->definition = &patrol;
        bare.push_back(std::make_unique<EntLogkRep>(&entity));
    }
    compareInterleaved(
        state, "shared/bare",
        [&] {
            for (auto& behaviour : shared)
                behaviour->fade();
        },
        [&] {
            for (auto& behaviour : bare)
                behaviour->fade();
        });
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}

} // namespace

BENCHMARK(BM_AttachedLogicFade)->Unit(benchmark::kMillisecond);

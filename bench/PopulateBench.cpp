// Populate: 10,000 copies of one entity placed on a segment of the map through populateArea,
// against a loop doing the same clones, adds, moves and terrain fits followed by one sort
// ("vs_clone_loop"). Both sides run interleaved, each on a fresh scenario holding only the source.
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratio.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/Populate.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kCopies = 10000;
constexpr int kPaneWidth = 800;
constexpr int kPaneHeight = 600;

// A scenario holding only its source entity.
struct PopulateScene {
    PopulateScene()
    {
        startingUp = 0;
        setIdMode(1);
        scenario.terrain->setSize(kPaneWidth, kPaneHeight);
        source = new EntRep(&scenario, 14);
        source->setName("Tank");
        scenario.addEntity(source, 1);
    }

    void populate()
    {
        const PopulateArea area{PopulateArea::kSegment, 10.0f, 10.0f, 790.0f, 590.0f, nullptr};
        benchmark::DoNotOptimize(populateArea(scenario, {source}, area, kCopies));
    }

    void cloneLoop()
    {
        for (int k = 1; k <= kCopies; ++k) {
            auto* copy = static_cast<EntRep*>(source->clone());
            scenario.addEntity(copy, 0);
            copy->pickState = 1;
            copy->EntScnRep::moveTo({10 + 780 * k / kCopies, 10 + 580 * k / kCopies});
            copy->rec->setZ(source->rec->z());
            copy->fitToTerrain();
            copy->select(0);
        }
        scenario.sortByName();
    }

    ScnRep scenario;
    EntRep* source = nullptr;
};

void BM_Populate(benchmark::State& state)
{
    // Each pass on a fresh scene: making and deleting it weighs the same on both sides.
    compareInterleaved(
        state, "vs_clone_loop", [] { PopulateScene().populate(); }, [] { PopulateScene().cloneLoop(); });
}
BENCHMARK(BM_Populate)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

BENCHMARK_MAIN();

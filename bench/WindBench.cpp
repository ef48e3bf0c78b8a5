// The winds of a scenario: an area of 200 x 200 x 10 cells saved and read back against fprintf
// and fscanf of the same numbers ("vs_stdio"), and built against filling a vector of the same
// cells ("vs_vector_fill"). Both sides run interleaved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Ratio.h"
#include "core/FormatVersion.h"
#include "core/Ui.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"

namespace {

// 200 x 200 x 10 gives 400,000 cells, the number each side handles in a pass.
constexpr int kSide = 200;
constexpr int kLayers = 10;
constexpr double kSampling = 1000.0;

struct WindScene {
    WindScene()
    {
        startingUp = 0;
        // The extents are 200 x 1000 = 200,000 each way. Sampling and top (10 x 1000 = 10,000) are
        // set before build() is called.
        area = new WindArea(WCoord(), static_cast<int>(kSide * kSampling), static_cast<int>(kSide * kSampling), &winds);
        area->horzSampling = static_cast<float>(kSampling);
        area->top = static_cast<float>(kLayers * 1000);
        area->build();
        winds.add(area);
    }

    // Each pass has its own temporary file and an empty manager to load into, so nothing piles up
    // from one pass to the next.
    void saveAndLoad()
    {
        FILE* file = std::tmpfile();
        winds.save(file);
        std::rewind(file);
        WindMgr read;
        benchmark::DoNotOptimize(read.load(file, kFormatVersion));
        std::fclose(file);
    }

    void printAndScan()
    {
        FILE* file = std::tmpfile();
        // Twelve numbers for each cell. The constant 0.0 is the seventh, and the scan below reads
        // it into a variable it does not use; both formats must keep the same order.
        for (const WindLayer& layer : area->layers)
            for (const WindNode& c : layer.cells)
                std::fprintf(file, "%f\t%f\t%f\n%d\t%d\t%d\n%f\n%f\t%f\t%f\n%f\t%f\n", c.position.x, c.position.y,
                             c.position.z, c.position.kind, c.position.zone, c.position.hemisphere, 0.0, c.cellSize,
                             c.orientation, c.force, c.temperature, c.pressure);
        std::rewind(file);
        std::vector<WindNode> cells(static_cast<size_t>(kSide) * kSide * kLayers);
        for (WindNode& c : cells) {
            // Scanned as plain ints and left there; only the other numbers go into the cell.
            int kind = 0, zone = 0, hemisphere = 0;
            double ignored = 0;
            std::fscanf(file, "%lf %lf %lf %d %d %d %lf %f %f %f %f %f", &c.position.x, &c.position.y, &c.position.z,
                        &kind, &zone, &hemisphere, &ignored, &c.cellSize, &c.orientation, &c.force, &c.temperature,
                        &c.pressure);
        }
        benchmark::DoNotOptimize(cells.data());
        std::fclose(file);
    }

    void build() { benchmark::DoNotOptimize(area->build()); }

    void fillVector()
    {
        std::vector<WindNode> cells;
        // Room for all cells at once, so the baseline does no reallocation.
        cells.reserve(static_cast<size_t>(kSide) * kSide * kLayers);
        for (int l = 0; l < kLayers; ++l)
            for (int i = 0; i < kSide; ++i)
                for (int j = 0; j < kSide; ++j) {
                    WindNode& c = cells.emplace_back();
                    // Columns give x, rows give y, and z is the middle of the layer: l = 3, i = 2,
                    // j = 5 lies at (5000, 2000, 3500), with a temperature of 25 - 0.006 x 3500 =
                    // 4.
                    c.position = WCoord(WC_XYZ, j * kSampling, i * kSampling, l * 1000.0 + 500.0);
                    c.temperature = static_cast<float>(25.0 - 0.006 * (l * 1000.0 + 500.0));
                    c.pressure = WindRep::standardPressure(static_cast<float>(c.position.z));
                }
        benchmark::DoNotOptimize(cells.data());
    }

    WindMgr winds;
    WindArea* area = nullptr;
};

WindScene& scene()
{
    // Made at the first call and kept to the end of the program, so both benches work on the same
    // area.
    static WindScene made;
    return made;
}

void BM_WindFile(benchmark::State& state)
{
    compareInterleaved(state, "vs_stdio", [] { scene().saveAndLoad(); }, [] { scene().printAndScan(); });
}
// A fixed count, in place of the library's own choice of how many iterations to run.
BENCHMARK(BM_WindFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindBuild(benchmark::State& state)
{
    compareInterleaved(state, "vs_vector_fill", [] { scene().build(); }, [] { scene().fillVector(); });
}
BENCHMARK(BM_WindBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

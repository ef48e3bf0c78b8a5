// A ".wrf" of one 1000 x 1000-node frame opened into the wire-frame layer, against a plain loop
// that reads the same numbers with fscanf into a vector ("vs_fscanf", target 1.5). Both sides
// run interleaved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "terrain/TerrainLayers.h"

namespace {

constexpr int kSide = 1000;

struct FrameFile {
    FrameFile()
    {
        WireFrameRep layer;
        WireFrame& frame = layer.frames.emplace_back();
        frame.name = "Bench";
        if (frame.nodes.alloc(kSide, kSide))
            for (int r = 0; r < kSide; ++r)
                for (int c = 0; c < kSide; ++c)
                    frame.nodes[r][c] = {440000.0 + 10.0 * c, 4470000.0 + 10.0 * r, 600.0 + (c * 7 + r * 13) % 900 * 0.25};
        layer.recompute();
        layer.file = folder.file("bench.wrf");
        written = layer.saveDatabase() == 1;
    }

    void open() const
    {
        WireFrameRep layer;
        benchmark::DoNotOptimize(layer.open(folder.file("bench.wrf").c_str()));
    }

    // The same numbers: the header, the corners and the frame's head skipped by line, the nodes
    // by fscanf.
    void plain() const
    {
        FILE* in = std::fopen(folder.file("bench.wrf").c_str(), "r");
        if (!in)
            return;
        char line[256];
        for (int i = 0; i < 2 + 6 + 4 + 6 + 1; ++i)
            if (!std::fgets(line, sizeof line, in))
                break;
        std::vector<double> nodes(static_cast<size_t>(kSide) * kSide * 3);
        double* at = nodes.data();
        for (int i = 0; i < kSide * kSide && std::fscanf(in, "%lf %lf %lf", at, at + 1, at + 2) == 3; ++i)
            at += 3;
        std::fclose(in);
        benchmark::DoNotOptimize(nodes.data());
    }

    BenchFolder folder;
    bool written = false;
};

void BM_WireFrameOpen(benchmark::State& state)
{
    static const FrameFile file;
    if (!file.written) {
        state.SkipWithError("the frame file was not written");
        return;
    }
    compareInterleaved(state, "vs_fscanf", [] { file.open(); }, [] { file.plain(); });
    state.counters["vs_fscanf_target"] = 1.5;
}

} // namespace

BENCHMARK(BM_WireFrameOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

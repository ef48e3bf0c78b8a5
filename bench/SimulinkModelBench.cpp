// Reading a Simulink model file of 50,000 lines for its name and root ports against reading the
// same lines with fgets alone, both in turn in one loop; "readModel/fgets" is the ratio of their
// times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchFolder.h"
#include "Ratio.h"
#include "model/entities/SFilRep.h"

namespace {

constexpr int kBlocks = 5000;

// A model whose interface lists one input and one output, then blocks of ten lines each.
void writeModelFile(const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "w");
    std::fputs("Model {\n  Name\t\"bench\"\n  GraphicalInterface {\n    NumRootInports\t1\n    Inport {\n"
               "      Name\t\"u\"\n    }\n    NumRootOutports\t1\n    Outport {\n      Name\t\"y\"\n    }\n  }\n",
               out);
    for (int i = 0; i < kBlocks; ++i)
        std::fprintf(out,
                     "    Block {\n      BlockType\tGain\n      Name\t\"Gain%d\"\n      SID\t\"%d\"\n"
                     "      Position\t[%d, 40, %d, 80]\n      ZOrder\t%d\n      Gain\t\"2\"\n"
                     "      ParamDataTypeStr\t\"Inherit: Same as input\"\n      SaturateOnIntegerOverflow off\n    }\n",
                     i, i, i, i + 30, i);
    std::fputs("}\n", out);
    std::fclose(out);
}

int fgetsLines(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    char line[512];
    int lines = 0;
    while (std::fgets(line, sizeof line, in))
        ++lines;
    std::fclose(in);
    return lines;
}

void BM_ReadModel(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.file("bench.mdl");
    writeModelFile(path);
    SFilRep simulink(0, 0, "");
    simulink.setModelFile(path.c_str());
    compareInterleaved(
        state, "readModel/fgets",
        [&] {
            simulink.readModel();
            benchmark::DoNotOptimize(simulink.inports.nbElem());
        },
        [&] { benchmark::DoNotOptimize(fgetsLines(path)); });
    state.SetItemsProcessed(state.iterations() * kBlocks * 10);
}

} // namespace

BENCHMARK(BM_ReadModel)->Unit(benchmark::kMillisecond);

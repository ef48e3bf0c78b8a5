// Finding classes among 10,000 parsed ones against a hash map of the same names.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "codeedit/CodeInsight.h"

namespace {

constexpr int kClasses = 10000;

void BM_FindClass(benchmark::State& state)
{
    BenchFolder folder;
    const std::string header = folder.file("classes.h");
    std::vector<std::string> names;
    FILE* out = std::fopen(header.c_str(), "w");
    for (int i = 0; i < kClasses; ++i) {
        names.push_back("Generated_Class_" + std::to_string(i) + "_Lgk");
        std::fprintf(out, "class %s : public Qx_Logic\n{\n  public:\n  int value;\n};\n", names.back().c_str());
    }
    // Closing flushes what stdio still buffers, so it has to come before parseHeader reads the
    // file by its path; otherwise the last classes could be cut off.
    std::fclose(out);
    CodeInsight insight;
    insight.parseHeader(header.c_str());
    // The values point at objects that insight.classes owns, so insight has to outlive the map and
    // its classes must stay in place while the lookups run.
    std::unordered_map<std::string, const ciClass*> map;
    for (const auto& cls : insight.classes)
        map.emplace(cls->name, cls.get());
    // Both sides ask for the same names in the same order, each of them written to the header
    // above, so the ratio compares successful lookups, not misses.
    compareInterleaved(
        state, "vs_unordered_map",
        [&] {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(insight.findClass(name));
        },
        [&] {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(map.find(name));
        },
        10);
}
BENCHMARK(BM_FindClass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

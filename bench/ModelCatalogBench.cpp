// Reading a catalog list file of 20,000 entries into the model list's catalog against reading
// the same lines with fgets and cutting them at tabs, both in turn in one loop;
// "catalog/split" is the ratio of their times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "BenchFolder.h"
#include "Ratio.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/Database.h"
#include "model/entities/ModelList.h"

namespace {

constexpr int kLines = 20000;

void writeListFile(const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "w");
    std::fputs("// generated entries\n+Bench.Group\n", out);
    for (int i = 0; i < kLines; ++i)
        std::fprintf(out, "Label%d\tComponent%d\tinclude/component%d.h\tbench_%d.lib\n", i, i, i, i % 7);
    std::fclose(out);
}

// The plain reading: every line cut at its tabs.
int splitLines(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    char line[512];
    int fields = 0;
    while (std::fgets(line, sizeof line, in))
        for (char* field = std::strtok(line, "\t\n"); field; field = std::strtok(nullptr, "\t\n"))
            ++fields;
    std::fclose(in);
    return fields;
}

void BM_ReloadCatalog(benchmark::State& state)
{
    BenchFolder folder;
    std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s", folder.path().c_str());
    writeListFile(folder.file("bench_cp.lst"));
    Database& db = database();
    db.options.list_cmp.clean(MFREE);
    db.options.list_cmp.addElem(strAlloc("bench_cp.lst"), MULTIPLE);
    ModelList& models = db.models;
    compareInterleaved(
        state, "catalog/split",
        [&] {
            models.reloadCatalog(18);
            benchmark::DoNotOptimize(models.compCatalog.size());
        },
        [&] { benchmark::DoNotOptimize(splitLines(folder.file("bench_cp.lst"))); });
    state.SetItemsProcessed(state.iterations() * kLines);
}

} // namespace

BENCHMARK(BM_ReloadCatalog)->Unit(benchmark::kMillisecond);

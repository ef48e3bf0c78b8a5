// The model list's passes over 200 models of 20 items each (10 components, one with a base,
// and 10 data models, each using the one before), every pass into its own file, against writing
// the very same bytes with one fwrite per file; both sides save each file as the generator does
// (a temporary file synced, then renamed over the file), and "vs_fwrite" is the ratio of the
// median times of many interleaved rounds, since each sync's time on a shared disk swings
// widely. The files go to a folder in the working folder, removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/entities/CompRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"

namespace {

constexpr int kModels = 200;
constexpr int kComponents = 10;
constexpr int kDataModels = 10;
constexpr int kPasses[] = {0, 1, 2, 3};

void fillModel(ModelRep& model, int index)
{
    const std::string prefix = "M" + std::to_string(index) + "_";
    for (int n = 0; n < kDataModels; ++n) {
        BaseObj* data = model.newItem(DModRep::kType, 100 + 50 * n, 100, nullptr);
        data->setName((prefix + "D" + std::to_string(n)).c_str());
        data->setCode3("int depth; //&& DEF[2]\n");
        if (n > 0)
            static_cast<DModRep*>(data)->addUse((prefix + "D" + std::to_string(n - 1)).c_str());
    }
    for (int n = 0; n < kComponents; ++n) {
        auto* component = static_cast<CompRep*>(model.newItem(CompRep::kType, 100 + 50 * n, 300, nullptr));
        component->setName((prefix + "C" + std::to_string(n)).c_str());
        component->setCode3("int range; //&& DEF[10]\n");
        component->runCode.set("range = range + 1;\n", nullptr);
        if (n > 0)
            component->setParent((prefix + "C0").c_str());
    }
}

void writeAll(ModelList& models, const std::string& folder)
{
    for (int pass : kPasses) {
        SaveFile out(folder + "/pass" + std::to_string(pass) + ".cpp");
        if (out.open())
            models.generate(out.file(), pass);
        benchmark::DoNotOptimize(out.commit());
    }
}

std::vector<std::string> readAll(const std::string& folder)
{
    std::vector<std::string> files;
    for (int pass : kPasses) {
        std::string bytes;
        FILE* in = std::fopen((folder + "/pass" + std::to_string(pass) + ".cpp").c_str(), "rb");
        char buffer[65536];
        for (size_t n; in && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, n);
        if (in)
            std::fclose(in);
        files.push_back(std::move(bytes));
    }
    return files;
}

void BM_ModelListGenerate(benchmark::State& state)
{
    startingUp = 0;
    setIdMode(1);
    BenchFolder folder;
    Database& db = database();
    db.clear();
    db.options.mdlOptimize = 0;
    ModelList* previous = currentModels;
    currentModels = &db.models;
    for (int i = 0; i < kModels; ++i)
        fillModel(*db.models.newModel(("Model" + std::to_string(i)).c_str()), i);
    writeAll(db.models, folder.path());
    const std::vector<std::string> files = readAll(folder.path());
    size_t total = 0;
    for (const std::string& bytes : files)
        total += bytes.size();
    compareInterleavedMedian(
        state, "vs_fwrite", [&] { writeAll(db.models, folder.path()); },
        [&] {
            for (size_t i = 0; i < files.size(); ++i) {
                SaveFile out(folder.path() + "/copy" + std::to_string(i) + ".cpp");
                if (out.open())
                    std::fwrite(files[i].data(), 1, files[i].size(), out.file());
                benchmark::DoNotOptimize(out.commit());
            }
        });
    state.counters["bytes"] = static_cast<double>(total);
    state.counters["vs_fwrite_target"] = 2.0;
    db.clear();
    db.options.mdlOptimize = 1;
    currentModels = previous;
}
BENCHMARK(BM_ModelListGenerate)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();

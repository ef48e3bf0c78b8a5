// Opening and saving a database of 5,000 objects through the main window's File commands
// (openDatabase, sl_savedbClick without sender; the link's waits noted, not taken) against
// Database::open and Database::save alone, in turn in one loop. The main window runs offscreen
// on an installation folder of the benchmark's own, removed at the end. The open's target: at
// most 1.2.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/Application.h"
#include "BenchWindow.h"
#include "FilledDatabase.h"
#include "Ratio.h"

namespace {

constexpr const char* kName = "Bench";

void BM_OpenCommand(benchmark::State& state)
{
    BenchWindow window(kName);
    FilledDatabase filled(0);
    const std::string folder = window.preferences.databasePath;
    std::filesystem::create_directories(folder);
    filled.db.save(folder.c_str(), kName);
    const std::string file = folder + "/" + kName + "/" + kName + ".db";
    compareInterleaved(
        state, "openDatabase/open",
        [&] { benchmark::DoNotOptimize(window.main->openDatabase(file.c_str(), 0)); },
        [&] { benchmark::DoNotOptimize(filled.db.open(folder.c_str(), kName)); });
    state.counters["openDatabase/open_target"] = 1.2;
    state.counters["objects"] = filled.db.scenarios.nbElem() + FilledDatabase::kClasses;
    state.counters["waits"] = static_cast<double>(window.waits);
}

void BM_SaveCommand(benchmark::State& state)
{
    BenchWindow window(kName);
    FilledDatabase filled(0);
    const std::string folder = window.preferences.databasePath;
    std::filesystem::create_directories(folder);
    filled.db.save(folder.c_str(), kName);
    compareInterleaved(
        state, "sl_savedbClick/save",
        [&] {
            filled.db.modified = 1;
            benchmark::DoNotOptimize(window.main->sl_savedbClick(nullptr));
        },
        [&] {
            filled.db.modified = 1;
            benchmark::DoNotOptimize(filled.db.save(folder.c_str(), kName));
        });
}

BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return runWindowBenches(argc, argv);
}

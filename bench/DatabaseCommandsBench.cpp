// Opening and saving a database of 5,000 objects through the main window's File commands
// (openDatabase, sl_savedbClick without sender; the link's waits noted, not taken) against
// Database::open and Database::save alone, in turn in one loop. The main window runs offscreen
// on an installation folder of the benchmark's own, removed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/mman.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/StartupOptions.h"
#include "app/TMainApp.h"
#include "core/Str.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "BenchFolder.h"
#include "FilledDatabase.h"
#include "Ratio.h"

namespace {

constexpr const char* kName = "Bench";

// The main window on the benchmark's installation folder, its database folder "Db".
class BenchWindow {
public:
    BenchWindow()
    {
        std::filesystem::copy(BRX_STAGED_INSTALL "/default.db", install.file("default.db"));
        setenv("BRINDLEX_DIR", install.path().c_str(), 1);
        freeGlobalStrings();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", install.file("Db").c_str());
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", kName);
        BeatLink link{[] { return 0; }, [] { return 0; }, [this](int) { ++waits; }};
        main = std::make_unique<TMainApp>(options, preferences, std::move(link));
    }
    ~BenchWindow()
    {
        main.reset();
        closeRuntimeLink();
        endRuntimeLink();
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
        freeGlobalStrings();
    }

    BenchFolder install;
    Preferences preferences;
    StartupOptions options;
    std::unique_ptr<TMainApp> main;
    long waits = 0;
};

void BM_OpenCommand(benchmark::State& state)
{
    BenchWindow window;
    FilledDatabase filled(0);
    const std::string folder = window.preferences.databasePath;
    std::filesystem::create_directories(folder);
    filled.db.save(folder.c_str(), kName);
    const std::string file = folder + "/" + kName + "/" + kName + ".db";
    compareInterleaved(
        state, "openDatabase/open",
        [&] { benchmark::DoNotOptimize(window.main->openDatabase(file.c_str(), 0)); },
        [&] { benchmark::DoNotOptimize(filled.db.open(folder.c_str(), kName)); });
    state.counters["objects"] = filled.db.scenarios.nbElem() + FilledDatabase::kClasses;
    state.counters["waits"] = static_cast<double>(window.waits);
}

void BM_SaveCommand(benchmark::State& state)
{
    BenchWindow window;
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
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

// The main window offscreen on an installation folder of the benchmark's own, removed at the
// end, its database folder "Db". The beat's waits are counted, not taken; with a live link the
// beat polls the real rings.

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/shell/Application.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "BenchFolder.h"

class BenchWindow {
public:
    explicit BenchWindow(const char* name, bool liveLink = false)
    {
        std::filesystem::copy(BRX_STAGED_INSTALL "/default.db", install.file("default.db"));
        setenv("BRINDLEX_DIR", install.path().c_str(), 1);
        freeGlobalStrings();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", install.file("Db").c_str());
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", name);
        BeatLink link{[liveLink] { return liveLink ? pollSimQueues() : 0; },
                      [liveLink] { return liveLink ? pollIdleEvents() : 0; }, [this](int) { ++waits; }};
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
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    BenchFolder install;
    Preferences preferences;
    StartupOptions options;
    std::unique_ptr<TMainApp> main;
    long waits = 0;
};

// The benchmarks of a program whose main window needs the application.
inline int runWindowBenches(int argc, char** argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

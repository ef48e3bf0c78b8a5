// The live beat of the main window, shown on a display for the map: one tick of its map beat,
// the scenario shown on its map tab as a user shows it, while 10,000 runtime players move in the
// entity pool (their records written between the beats, as the simulation writes them), as the
// fraction of one core the beat's CPU time on the GUI thread takes at the GUI rate of 30 Hz
// ("core_at_30Hz"); "with_gl_at_30Hz" adds the threads of
// a software OpenGL rasterizer when the display has no GPU; "beat_ms" is the time on the clock. Also the resident memory of the workstation with a database of 5,000
// objects open ("resident_MB"), beside the bytes of the database on disk ("disk_MB") and what
// the open added to the memory of the window alone ("open_MB").
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "LiveRun.h"
#include "FilledDatabase.h"

namespace {

constexpr double kGuiRate = 30.0;
constexpr double kMB = 1024.0 * 1024.0;

void BM_LiveBeat(benchmark::State& state)
{
    LiveRun run;
    using Clock = std::chrono::steady_clock;
    Clock::duration wall{};
    double thread = 0;
    double process = 0;
    for (auto _ : state) {
        run.move();
        const auto start = Clock::now();
        const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        run.beat();
        thread += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        wall += Clock::now() - start;
    }
    const double beats = static_cast<double>(state.iterations());
    state.counters["beat_ms"] = std::chrono::duration<double, std::milli>(wall).count() / beats;
    state.counters["core_at_30Hz"] = thread / beats * kGuiRate;
    state.counters["core_at_30Hz_target"] = 0.15;
    state.counters["with_gl_at_30Hz"] = process / beats * kGuiRate;
    state.counters["players"] = run.scenario->runtimePlayerCount();
}
BENCHMARK(BM_LiveBeat)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the process holds in memory, the heap's free pages handed back first.
double residentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double folderBytes(const std::string& folder)
{
    double bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += static_cast<double>(entry.file_size());
    return bytes;
}

void BM_OpenDatabaseMemory(benchmark::State& state)
{
    constexpr const char* kName = "Bench";
    BenchWindow window(kName);
    const std::string folder = window.preferences.databasePath;
    std::filesystem::create_directories(folder);
    {
        FilledDatabase filled(0);
        filled.db.save(folder.c_str(), kName);
    }
    const double windowAlone = residentBytes();
    const std::string file = folder + "/" + kName + "/" + kName + ".db";
    for (auto _ : state)
        benchmark::DoNotOptimize(window.main->openDatabase(file.c_str(), 0));
    const double resident = residentBytes();
    state.counters["resident_MB"] = resident / kMB;
    state.counters["open_MB"] = (resident - windowAlone) / kMB;
    state.counters["disk_MB"] = folderBytes(folder + "/" + kName) / kMB;
    state.counters["objects"] = database().scenarios.nbElem() + database().classes.sections[ClassList::kEntity].nbElem() - 1;
    database().clear();
}
BENCHMARK(BM_OpenDatabaseMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenches(argc, argv);
}

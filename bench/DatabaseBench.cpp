// Saving and opening a database of 5,000 objects (2,500 scenarios and 2,500 user classes) and
// 200 logics of 50 tasks, 50 states and 50 transitions each, in both packagings, against writing and reading the very same files with
// plain stdio. Each benchmark reports the ratio of its time to the stdio time as "vs_stdio".
#include "database/Database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/ClassDef.h"
#include "model/behaviour/LogkRep.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScenarios = 2500;
constexpr int kClasses = 2500;
constexpr int kLogics = 200;
constexpr int kEachKind = 50;

// A parent folder of the run's own, removed at exit.
const std::string& parentFolder()
{
    static std::string folder = [] {
        char pattern[] = "/tmp/brx_bench_XXXXXX";
        std::string made = mkdtemp(pattern);
        std::atexit([] { fs::remove_all(parentFolder()); });
        return made;
    }();
    return folder;
}

// The database filled once, in memory.
Database& filledDatabase()
{
    static Database& db = [] () -> Database& {
        startingUp = 0;
        Database& d = database();
        setIdMode(1);
        for (int i = 0; i < kScenarios; ++i) {
            auto* scenario = new ScnRep(&d);
            scenario->setName(("Scenario" + std::to_string(i)).c_str());
            scenario->desc.set("A scenario of the benchmark\nwith a description of two lines", nullptr);
            d.addScenario(scenario);
        }
        for (int i = 0; i < kClasses; ++i)
            d.classes.addEntityClass()->code.code[BaseCode::kMethods].set("int speed = 3;\nreturn speed;\n", nullptr);
        for (int i = 0; i < kLogics; ++i) {
            LogkRep* logic = d.logics.newLogic(("Logic" + std::to_string(i)).c_str());
            for (int n = 0; n < kEachKind; ++n) {
                BaseObj* task = logic->newItem(5, 100 + 120 * n, 100, nullptr);
                BaseObj* state = logic->newItem(70, 100 + 120 * n, 300, nullptr);
                logic->newLink(8, task, 6, state, 2, nullptr);
            }
        }
        return d;
    }();
    return db;
}

struct FileBytes {
    std::string path;
    std::string bytes;
};

// Every file of a database folder with its bytes, to be written as plain copies in a folder
// of their own.
std::vector<FileBytes> folderFiles(const std::string& folder)
{
    std::string copies = folder + ".plain";
    fs::create_directories(copies);
    std::vector<FileBytes> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        FILE* in = std::fopen(entry.path().c_str(), "rb");
        std::string bytes(static_cast<size_t>(entry.file_size()), '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        files.push_back({copies + "/" + entry.path().filename().string(), bytes});
    }
    return files;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Writing the same files with fopen, fwrite and fclose.
double plainWrite(const std::vector<FileBytes>& files)
{
    Clock::time_point start = Clock::now();
    for (const FileBytes& file : files) {
        FILE* out = std::fopen(file.path.c_str(), "w");
        std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
        std::fclose(out);
    }
    return seconds(start);
}

// Reading them back with fopen, fread and fclose.
double plainRead(const std::vector<FileBytes>& files)
{
    Clock::time_point start = Clock::now();
    std::string buffer;
    for (const FileBytes& file : files) {
        FILE* in = std::fopen(file.path.c_str(), "r");
        buffer.resize(file.bytes.size());
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
        std::fclose(in);
    }
    return seconds(start);
}

const char* folderName(bool oneFile)
{
    return oneFile ? "OneFile" : "MultipleFiles";
}

void saveDatabase(benchmark::State& state, bool oneFile)
{
    Database& db = filledDatabase();
    programPreferences().oneFilePackaging = oneFile ? 1 : 0;
    programPreferences().autoBackup = 0;
    double saving = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        db.save(parentFolder().c_str(), folderName(oneFile));
        saving += seconds(start);
    }
    std::vector<FileBytes> files = folderFiles(parentFolder() + "/" + folderName(oneFile));
    double plain = 0;
    for (int64_t i = 0; i < state.iterations(); ++i)
        plain += plainWrite(files);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["vs_stdio"] = saving / plain;
}

void openDatabase(benchmark::State& state, bool oneFile)
{
    Database& db = filledDatabase();
    programPreferences().oneFilePackaging = oneFile ? 1 : 0;
    programPreferences().autoBackup = 0;
    db.save(parentFolder().c_str(), folderName(oneFile));
    std::vector<FileBytes> files = folderFiles(parentFolder() + "/" + folderName(oneFile));
    plainWrite(files);
    double opening = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(db.open(parentFolder().c_str(), folderName(oneFile)));
        opening += seconds(start);
    }
    double plain = 0;
    for (int64_t i = 0; i < state.iterations(); ++i)
        plain += plainRead(files);
    state.counters["objects"] = db.scenarios.nbElem() + db.classes.sections[ClassList::kEntity].nbElem() - 1;
    state.counters["logics"] = db.logics.members.nbElem();
    state.counters["vs_stdio"] = opening / plain;
}

void BM_SaveOneFile(benchmark::State& state)
{
    saveDatabase(state, true);
}

void BM_SaveMultipleFiles(benchmark::State& state)
{
    saveDatabase(state, false);
}

void BM_OpenOneFile(benchmark::State& state)
{
    openDatabase(state, true);
}

void BM_OpenMultipleFiles(benchmark::State& state)
{
    openDatabase(state, false);
}

BENCHMARK(BM_SaveOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMultipleFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMultipleFiles)->Unit(benchmark::kMillisecond);

} // namespace

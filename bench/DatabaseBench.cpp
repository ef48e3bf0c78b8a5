// Saving and opening a database of 5,000 objects (2,500 scenarios and 2,500 user classes) and
// 200 logics of 50 tasks, 50 states and 50 transitions each (the argument: the number of logics,
// 0 for the objects alone), in both packagings, each against a baseline in turn in one loop: the
// save against fprintf of the same lines into the same files with the same syncs and renames, the
// open against fscanf of the same lines. Also an open of 20,000 nameless schemas against one of
// 10,000 (the schema counter shows the 10,000 of the last open). The folders lie in the working
// folder (on disk, not a tmpfs) and are removed at the end of each benchmark. Also a scenario of
// 10,000 design entities read from its record, linked (which sorts it) and written again,
// against fscanf and fprintf of the same tokens.
#include "database/Database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/ClassDef.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/LogkRep.h"
#include "BenchFolder.h"
#include "FilledDatabase.h"
#include "PlainTokens.h"
#include "Ratio.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "Bench";

struct FileLines {
    std::string name;
    std::vector<std::string> lines;
};

// The files of a database folder, line by line.
std::vector<FileLines> folderLines(const std::string& folder)
{
    std::vector<FileLines> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        FileLines file{entry.path().filename().string(), {}};
        FILE* in = std::fopen(entry.path().c_str(), "r");
        char* line = nullptr;
        size_t size = 0;
        ssize_t n;
        while ((n = getline(&line, &size, in)) > 0)
            file.lines.emplace_back(line, static_cast<size_t>(line[n - 1] == '\n' ? n - 1 : n));
        std::free(line);
        std::fclose(in);
        files.push_back(std::move(file));
    }
    return files;
}

// The baseline save: each file written line by line with fprintf into a temporary file, one
// file-system sync, a journal of the renames synced, the renames, a sync of the folder.
void plainSave(const std::string& folder, const std::vector<FileLines>& files)
{
    fs::create_directories(folder);
    for (const FileLines& file : files) {
        FILE* out = std::fopen((folder + "/" + file.name + ".new").c_str(), "w");
        for (const std::string& line : file.lines)
            std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    syncfs(dir);
    std::string journalPath = folder + "/journal";
    FILE* journal = std::fopen(journalPath.c_str(), "w");
    for (const FileLines& file : files)
        std::fprintf(journal, "%s.new\t%s\n", file.name.c_str(), file.name.c_str());
    std::fprintf(journal, "end\n");
    std::fflush(journal);
    fdatasync(fileno(journal));
    std::fclose(journal);
    fsync(dir);
    for (const FileLines& file : files)
        std::rename((folder + "/" + file.name + ".new").c_str(), (folder + "/" + file.name).c_str());
    fsync(dir);
    unlink(journalPath.c_str());
    close(dir);
}

// The baseline open: every line of every file read with fscanf.
long plainOpen(const std::string& folder, const std::vector<FileLines>& files)
{
    long lines = 0;
    static char line[1 << 16];
    for (const FileLines& file : files) {
        FILE* in = std::fopen((folder + "/" + file.name).c_str(), "r");
        while (std::fscanf(in, "%65535[^\n]", line) >= 0) {
            ++lines;
            if (std::fgetc(in) == EOF)
                break;
        }
        std::fclose(in);
    }
    return lines;
}

void saveDatabase(benchmark::State& state, bool oneFile)
{
    FilledDatabase filled(static_cast<int>(state.range(0)));
    BenchFolder folder;
    programPreferences().oneFilePackaging = oneFile ? 1 : 0;
    filled.db.save(folder.path().c_str(), kName);
    std::vector<FileLines> files = folderLines(folder.file(kName));
    std::string plain = folder.file("plain");
    compareInterleaved(
        state, "save/plain", [&] { filled.db.save(folder.path().c_str(), kName); }, [&] { plainSave(plain, files); });
    state.counters["files"] = static_cast<double>(files.size());
}

void openDatabase(benchmark::State& state, bool oneFile)
{
    FilledDatabase filled(static_cast<int>(state.range(0)));
    BenchFolder folder;
    programPreferences().oneFilePackaging = oneFile ? 1 : 0;
    filled.db.save(folder.path().c_str(), kName);
    std::vector<FileLines> files = folderLines(folder.file(kName));
    compareInterleaved(
        state, "open/fscanf",
        [&] { benchmark::DoNotOptimize(filled.db.open(folder.path().c_str(), kName)); },
        [&] { benchmark::DoNotOptimize(plainOpen(folder.file(kName), files)); });
    state.counters["open/fscanf_target"] = 1.2;
    state.counters["objects"] = filled.db.scenarios.nbElem() + filled.db.classes.sections[ClassList::kEntity].nbElem() - 1;
    state.counters["logics"] = filled.db.logics.members.nbElem();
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

// A "Multiple Files" database whose contents file names count schemas with empty names and no
// files of their own, saved as name.
void saveNamelessSchemas(const BenchFolder& folder, const char* name, int count)
{
    Database& db = database();
    db.clear();
    for (int i = 0; i < count; ++i)
        db.sqlDbs.create(("Nameless" + std::to_string(i)).c_str());
    db.save(folder.path().c_str(), name);
    db.clear();
    std::string dir = folder.file(name);
    std::string contents = dir + "/" + name + ".db";
    std::vector<FileLines> files = folderLines(dir);
    for (FileLines& file : files) {
        if (file.name != std::string(name) + ".db") {
            if (file.name.rfind("Nameless", 0) == 0)
                fs::remove(dir + "/" + file.name);
            continue;
        }
        FILE* out = std::fopen(contents.c_str(), "w");
        for (const std::string& line : file.lines)
            std::fprintf(out, "%s\n", line.rfind("Nameless", 0) == 0 ? "***" : line.c_str());
        std::fclose(out);
    }
}

void BM_OpenNamelessSchemas(benchmark::State& state)
{
    startingUp = 0;
    setIdMode(1);
    programPreferences().oneFilePackaging = 0;
    BenchFolder folder;
    const int count = static_cast<int>(state.range(0));
    saveNamelessSchemas(folder, "Twice", 2 * count);
    saveNamelessSchemas(folder, "Once", count);
    Database& db = database();
    compareInterleaved(
        state, "twice/once", [&] { db.open(folder.path().c_str(), "Twice"); },
        [&] { db.open(folder.path().c_str(), "Once"); });
    state.counters["schemas"] = db.sqlDbs.schemas.nbElem();
    db.clear();
}

// The tokens of a file scanned with fscanf and printed with fprintf.
void plainCopy(const PlainTokens& tokens, const std::string& from, const std::string& to)
{
    FILE* in = std::fopen(from.c_str(), "r");
    benchmark::DoNotOptimize(tokens.scan(in));
    std::fclose(in);
    FILE* out = std::fopen(to.c_str(), "w");
    tokens.print(out);
    std::fclose(out);
}

void BM_ScenarioOfEntities(benchmark::State& state)
{
    startingUp = 0;
    setIdMode(1);
    Database& db = database();
    BenchFolder folder;
    const std::string record = folder.file("scenario.db");
    {
        ScnRep scenario(&db);
        for (int i = 0; i < state.range(0); ++i) {
            auto* entity = new EntRep(&scenario, 14);
            entity->copyName(("Entity" + std::to_string(i)).c_str(), 0);
            entity->newId();
            scenario.entities.addElem(entity, MULTIPLE);
        }
        scenario.sortByName();
        FILE* out = std::fopen(record.c_str(), "w");
        scenario.save(out);
        std::fclose(out);
    }
    const std::string written = folder.file("written.db");
    const PlainTokens tokens(fileBytes(record));
    compareInterleaved(
        state, "scenario/stdio",
        [&] {
            ScnRep scenario(&db);
            FILE* in = std::fopen(record.c_str(), "r");
            benchmark::DoNotOptimize(scenario.load(in, kFormatVersion));
            std::fclose(in);
            scenario.link();
            FILE* out = std::fopen(written.c_str(), "w");
            scenario.save(out);
            std::fclose(out);
        },
        [&] { plainCopy(tokens, record, folder.file("plain.db")); });
    state.counters["entities"] = static_cast<double>(state.range(0));
    db.clear();
}

BENCHMARK(BM_SaveOneFile)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_OpenOneFile)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_SaveMultipleFiles)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_OpenMultipleFiles)->Arg(200)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_OpenNamelessSchemas)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScenarioOfEntities)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

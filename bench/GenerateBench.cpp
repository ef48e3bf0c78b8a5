// Generating the sources of a database of 200 logics with 20 items of each node kind (tasks,
// states, actions, transitions, synchros, choices, splitters, delays, watchers and groups), 50
// knowledge of 10 contexts and 1,000 entities in 10 scenarios, each using a logic and a
// knowledge, against writing the very same bytes with one fwrite per file, in the generator's
// order, each saved as the generator saves its files (a temporary file synced, then renamed over
// the file): "vs_fwrite" (target 2), the ratio of the median times of many interleaved rounds, since each
// sync's time on a shared disk swings widely. The files go to a folder in the working folder,
// removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "codeedit/CodeInsight.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kLogics = 200;
constexpr int kEachKind = 20;
constexpr int kKnowledge = 50;
constexpr int kContexts = 10;
constexpr int kScenarios = 10;
constexpr int kEntitiesPerScenario = 100;

void fillLogic(LogkRep& logic)
{
    for (int n = 0; n < kEachKind; ++n) {
        const int x = 100 + 120 * n;
        BaseObj* group = logic.newItem(GroupRep::kType, x, 50, nullptr);
        group->setFolder(n % 2 ? "Outer" : nullptr);
        BaseObj* task = logic.newItem(TaskRep::kType, x, 100, nullptr);
        logic.newItem(StateRep::kType, x, 200, nullptr);
        BaseObj* action = logic.newItem(ActnRep::kType, x, 300, nullptr);
        BaseObj* choice = logic.newItem(ChoiceRep::kType, x, 400, nullptr);
        auto* synchro = static_cast<SyncRep*>(logic.newItem(SyncRep::kType, x, 500, nullptr));
        synchro->addInput(task);
        synchro->addInput(action);
        logic.newItem(SplitRep::kType, x, 600, nullptr);
        logic.newItem(DelayRep::kType, x, 700, nullptr);
        logic.newItem(WatchRep::kType, x, 800, nullptr);
        logic.newLink(LinkRep::kType, action, 0, choice, 1, nullptr);
    }
}

// The global database, filled for the benchmark and emptied after it, generating into the
// folder.
class FilledDatabase {
public:
    explicit FilledDatabase(const std::string& folder)
    {
        startingUp = 0;
        setIdMode(1);
        Preferences& prefs = programPreferences();
        savedGen_ = prefs.generationPath;
        std::snprintf(prefs.generationPath, sizeof prefs.generationPath, "%s", folder.c_str());
        std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", folder.c_str());
        std::vector<LogkRep*> logics;
        for (int i = 0; i < kLogics; ++i) {
            LogkRep* logic = db.logics.newLogic(("Logic" + std::to_string(i)).c_str());
            fillLogic(*logic);
            logics.push_back(logic);
        }
        std::vector<KnowRep*> knowledge;
        for (int i = 0; i < kKnowledge; ++i) {
            KnowRep* rules = db.knowledges.newKnow(("Know" + std::to_string(i)).c_str());
            for (int c = 0; c < kContexts; ++c) {
                CntxtRep* context = rules->contexts.newContext(rules, 100, 100 + 200 * c, nullptr);
                RuleRep* rule = context->newRule(RuleRep::kType, "r");
                rule->condition.set("ent()->getSpeed() > 1", nullptr);
                rule->thenCode.set("ent()->setSpeed(1)", nullptr);
            }
            knowledge.push_back(rules);
        }
        for (int s = 0; s < kScenarios; ++s) {
            auto* scenario = new ScnRep(&db);
            scenario->setName(("Scenario" + std::to_string(s)).c_str());
            db.addScenario(scenario);
            for (int e = 0; e < kEntitiesPerScenario; ++e) {
                auto* entity = new EntRep(scenario, 14);
                entity->rename(("Ent" + std::to_string(e)).c_str(), 0);
                entity->newId();
                scenario->entities.addElem(entity, MULTIPLE);
                const int n = s * kEntitiesPerScenario + e;
                entity->addLogic(logics[static_cast<size_t>(n % kLogics)], 0, 0, 0);
                entity->addKnowledge(knowledge[static_cast<size_t>(n % kKnowledge)], 0, 0, 0);
            }
        }
    }
    ~FilledDatabase()
    {
        db.clear();
        Preferences& prefs = programPreferences();
        std::snprintf(prefs.generationPath, sizeof prefs.generationPath, "%s", savedGen_.c_str());
    }
    FilledDatabase(const FilledDatabase&) = delete;
    FilledDatabase& operator=(const FilledDatabase&) = delete;

    Database& db = database();

private:
    std::string savedGen_;
};

struct FileBytes {
    std::string path;
    std::string bytes;
};

// The generated files in the order the generator writes them.
std::vector<FileBytes> generatedFiles(const std::string& folder)
{
    std::vector<FileBytes> files;
    for (const char* name : {"db_config.h", "bench.h", "bench_intf.cpp", "bench_code.cpp"}) {
        const std::string path = folder + "/" + name;
        FILE* in = std::fopen(path.c_str(), "rb");
        std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        files.push_back({path + ".plain", std::move(bytes)});
    }
    return files;
}

void BM_Generate(benchmark::State& state)
{
    BenchFolder folder;
    FilledDatabase filled(folder.path());
    filled.db.generate("bench");
    const std::vector<FileBytes> files = generatedFiles(folder.path());
    size_t total = 0;
    for (const FileBytes& file : files)
        total += file.bytes.size();
    compareInterleavedMedian(
        state, "vs_fwrite", [&] { benchmark::DoNotOptimize(filled.db.generate("bench")); },
        [&] {
            for (const FileBytes& file : files) {
                SaveFile out(file.path);
                if (out.open())
                    std::fwrite(file.bytes.data(), 1, file.bytes.size(), out.file());
                benchmark::DoNotOptimize(out.commit());
            }
        });
    state.counters["vs_fwrite_target"] = 2;
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond)->Iterations(15);

// The code insight's parse of the generated header against reading its lines.
void BM_ParseHeader(benchmark::State& state)
{
    BenchFolder folder;
    FilledDatabase filled(folder.path());
    filled.db.generate("bench");
    const std::string header = folder.file("bench.h");
    char line[25000];
    compareInterleaved(
        state, "vs_fgets",
        [&] {
            CodeInsight insight;
            benchmark::DoNotOptimize(insight.parseHeader(header.c_str()));
        },
        [&] {
            FILE* in = std::fopen(header.c_str(), "r");
            size_t lines = 0;
            while (std::fgets(line, sizeof line, in))
                ++lines;
            std::fclose(in);
            benchmark::DoNotOptimize(lines);
        });
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(header));
}
BENCHMARK(BM_ParseHeader)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();

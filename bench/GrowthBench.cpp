// How the costs grow with the work: the database's save and open, the generation of its sources
// and the diagram pane's paint, each at 1,000, 10,000 and 100,000 objects. The database holds
// that many entities in scenarios of 1,000, each entity running one of a logic per 100 entities
// (10 tasks, 10 states and 10 transitions each); the paint draws a logic of that many tasks
// whole into a canvas that counts its calls. Each size runs in a child process of its own; its
// time is the median of its runs (at least five, the paint fifteen) after a first one, per object
// ("us_per_object_<size>"). The paint, which reads and writes no file, is timed by the process's
// CPU time: on a loaded machine a run of 100,000 objects is taken off its core many times, one of
// 1,000 seldom, and the wall clock would count the other programs' turns as the paint's. The ratio of that at 100,000 to that at 1,000
// ("per_object_100k/1k", target 1.2) and at 10,000 ("per_object_10k/1k") show the growth; a step
// growing faster than linear says so in its label. Beside them the peak resident memory per
// object (getrusage): what the size's child added to its peak. The files go to a folder in the
// working folder, removed at the end.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/DiagramPaint.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kPerScenario = 1000;
constexpr int kPerLogic = 100;
constexpr int kEachKind = 10;
constexpr const char* kName = "Growth";

// The global database filled with objects entities, generating into the folder; emptied when
// it goes.
class GrownDatabase {
public:
    GrownDatabase(int objects, const std::string& folder)
    {
        startingUp = 0;
        setIdMode(1);
        Preferences& prefs = programPreferences();
        prefs.autoBackup = 0;
        savedGen_ = prefs.generationPath;
        std::snprintf(prefs.generationPath, sizeof prefs.generationPath, "%s", folder.c_str());
        std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", folder.c_str());
        std::vector<LogkRep*> logics;
        for (int i = 0; i < objects / kPerLogic; ++i) {
            LogkRep* logic = db.logics.newLogic(("Logic" + std::to_string(i)).c_str());
            for (int n = 0; n < kEachKind; ++n) {
                BaseObj* task = logic->newItem(TaskRep::kType, 100 + 120 * n, 100, nullptr);
                BaseObj* state = logic->newItem(StateRep::kType, 100 + 120 * n, 300, nullptr);
                logic->newLink(LinkRep::kType, task, 6, state, 2, nullptr);
            }
            logics.push_back(logic);
        }
        ScnRep* scenario = nullptr;
        for (int e = 0; e < objects; ++e) {
            if (e % kPerScenario == 0) {
                scenario = new ScnRep(&db);
                scenario->setName(("Scenario" + std::to_string(e / kPerScenario)).c_str());
                db.addScenario(scenario);
            }
            auto* entity = new EntRep(scenario, 14);
            entity->rename(("Ent" + std::to_string(e)).c_str(), 0);
            entity->newId();
            scenario->entities.addElem(entity, MULTIPLE);
            entity->addLogic(logics[static_cast<size_t>(e / kPerLogic)], 0, 0, 0);
        }
    }
    ~GrownDatabase()
    {
        db.clear();
        Preferences& prefs = programPreferences();
        std::snprintf(prefs.generationPath, sizeof prefs.generationPath, "%s", savedGen_.c_str());
    }
    GrownDatabase(const GrownDatabase&) = delete;
    GrownDatabase& operator=(const GrownDatabase&) = delete;

    Database& db = database();

private:
    std::string savedGen_;
};

using Clock = std::chrono::steady_clock;

double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// A step of the bench: prepare (untimed) makes what the step works on at that many objects in
// the folder and gives the work timed.
using Step = std::function<std::function<void()>(int objects, const BenchFolder& folder)>;

struct SizeFigures {
    double seconds = 0;    // the median run
    double peakBytes = 0;  // what the size added to the peak resident memory
};

// How a step's runs are timed: by the wall clock or by the process's CPU time, and how many
// runs the largest size takes at least, so that a single slow run does not decide the median.
struct Timing {
    bool cpuTime = false;
    int leastRuns = 5;
};

double secondsNow(const Timing& timing)
{
    if (!timing.cpuTime)
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The step at one size, in a child process of its own, so that the peak resident memory is that
// size's alone; after a first run untimed, the smaller sizes run more often.
SizeFigures runSize(const Step& prepare, int objects, const Timing& timing)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double peakBefore = peakResidentBytes();
        SizeFigures figures;
        {
            BenchFolder folder;
            const std::function<void()> run = prepare(objects, folder);
            // A first run untimed: the files exist and the heap holds its pages at every size.
            run();
            std::vector<double> times;
            for (int pass = 0; pass < std::max(timing.leastRuns, 30000 / objects); ++pass) {
                const double start = secondsNow(timing);
                run();
                times.push_back(secondsNow(timing) - start);
            }
            std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
            figures.seconds = times[times.size() / 2];
            figures.peakBytes = peakResidentBytes() - peakBefore;
        }
        const bool written = write(pipeEnds[1], &figures, sizeof figures) == sizeof figures;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    SizeFigures figures;
    if (child < 0 || read(pipeEnds[0], &figures, sizeof figures) != sizeof figures)
        figures = {};
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

void growth(benchmark::State& state, const Step& prepare, const Timing& timing = {})
{
    SizeFigures figures[std::size(kSizes)];
    for (auto _ : state)
        for (size_t i = 0; i < std::size(kSizes); ++i)
            figures[i] = runSize(prepare, kSizes[i], timing);
    double perObject[std::size(kSizes)];
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        if (figures[i].seconds <= 0) {
            state.SkipWithError("a size's run did not report");
            return;
        }
        perObject[i] = figures[i].seconds / kSizes[i];
        const std::string size = std::to_string(kSizes[i]);
        state.counters["us_per_object_" + size] = perObject[i] * 1e6;
        state.counters["peak_B_per_object_" + size] = figures[i].peakBytes / kSizes[i];
    }
    const double ratio = perObject[2] / perObject[0];
    state.counters["per_object_10k/1k"] = perObject[1] / perObject[0];
    state.counters["per_object_100k/1k"] = ratio;
    state.counters["per_object_100k/1k_target"] = 1.2;
    if (ratio > 1.2)
        state.SetLabel("grows faster than linear");
}

void BM_SaveGrowth(benchmark::State& state)
{
    std::unique_ptr<GrownDatabase> filled;
    growth(state, [&](int objects, const BenchFolder& folder) {
        filled = std::make_unique<GrownDatabase>(objects, folder.path());
        return [&filled, &folder] { filled->db.save(folder.path().c_str(), kName); };
    });
}

void BM_OpenGrowth(benchmark::State& state)
{
    std::unique_ptr<GrownDatabase> filled;
    growth(state, [&](int objects, const BenchFolder& folder) {
        filled = std::make_unique<GrownDatabase>(objects, folder.path());
        filled->db.save(folder.path().c_str(), kName);
        return [&filled, &folder] { benchmark::DoNotOptimize(filled->db.open(folder.path().c_str(), kName)); };
    });
}

void BM_GenerateGrowth(benchmark::State& state)
{
    std::unique_ptr<GrownDatabase> filled;
    growth(state, [&](int objects, const BenchFolder& folder) {
        filled = std::make_unique<GrownDatabase>(objects, folder.path());
        return [&filled] { benchmark::DoNotOptimize(filled->db.generate("growth")); };
    });
}

// A logic of tasks in rows of 100, painted whole into a pane that holds them all.
constexpr int kColumns = 100;

// The test canvas's pens, fonts and text sizes, its drawing calls counted, not kept: a kept call
// costs more memory the more the paint draws, which the program's canvas does not.
class CountingCanvas : public CanvasRecorder {
public:
    void moveTo(int, int) override { ++calls; }
    void lineTo(int, int) override { ++calls; }
    void polyline(const CanvasPoint*, int) override { ++calls; }
    void rectangle(int, int, int, int) override { ++calls; }
    void roundRect(int, int, int, int, int, int) override { ++calls; }
    void ellipse(int, int, int, int) override { ++calls; }
    void polygon(const CanvasPoint*, int) override { ++calls; }
    void fillRect(int, int, int, int) override { ++calls; }
    void arc(int, int, int, int, int, int, int, int) override { ++calls; }
    void textOut(int, int, const char*) override { ++calls; }
    void textRect(int, int, int, int, int, int, const char*) override { ++calls; }
    void drawBitmap(int, int, const char*) override { ++calls; }

    long calls = 0;
};

void BM_DiagramPaintGrowth(benchmark::State& state)
{
    setIdMode(1);
    setDiagOffset(0, 0);
    std::unique_ptr<LogkRep> logic;
    CountingCanvas canvas;
    DiagramPane pane;
    const Timing onCpu{true, 15};
    growth(state, [&](int objects, const BenchFolder&) {
        logic = std::make_unique<LogkRep>("Crowd");
        char name[16];
        for (int i = 0; i < objects; ++i) {
            std::snprintf(name, sizeof name, "T%d", i);
            logic->tasks.items.addElem(new TaskRep(60 + (i % kColumns) * 100, 60 + (i / kColumns) * 50, name), MULTIPLE);
        }
        logic->adoptItems(0);
        pane.width = kColumns * 100 + 100;
        pane.height = objects / kColumns * 50 + 100;
        return [&] {
            workspace.currentLogic = logic.get();
            canvas.calls = 0;
            paintDiagram(canvas, pane);
            benchmark::DoNotOptimize(canvas.calls);
        };
    }, onCpu);
    workspace.currentLogic = nullptr;
}

BENCHMARK(BM_SaveGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GenerateGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DiagramPaintGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

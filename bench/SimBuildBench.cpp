// The build of a simulation of 1,000 entities, each running one of 20 logics, by the program's
// /b (generate, then make run by the compiler runner with a job a core) against the same make
// run with -j1 after a clean, in turn in one loop ("vs_j1"). The program runs offscreen on a
// copy of the staged installation in the working folder, removed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "Ratio.h"
#include "RunProgram.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntities = 1000;
constexpr int kLogics = 20;
constexpr double kTimeOut = 900;

class BuiltDatabase {
public:
    BuiltDatabase()
    {
        fs::copy(BRX_STAGED_INSTALL, install.path(), fs::copy_options::recursive);
        fs::create_directories(run);
        setenv("BRINDLEX_DIR", install.path().c_str(), 1);
        unsetenv("BRINDLEX_DATA");
        if (program({"/c", "Db", "Basic", "/x"}) != 0 || !fill())
            state = "cannot make the database";
    }
    ~BuiltDatabase() { database().clear(); }
    BuiltDatabase(const BuiltDatabase&) = delete;
    BuiltDatabase& operator=(const BuiltDatabase&) = delete;

    // The program with the options after /nosplash; its exit status.
    int program(const std::vector<std::string>& options) const
    {
        std::vector<std::string> args{install.file("bin/brindlex"), "/nosplash"};
        args.insert(args.end(), options.begin(), options.end());
        return runProgram(args, spawn(), kTimeOut);
    }
    // make on the simulation's makefile with the arguments; its exit status.
    int make(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> args{"/usr/bin/make", "-f", "big.mak"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        SpawnOptions options = spawn();
        options.dir = run.c_str();
        return runProgram(args, options, kTimeOut);
    }

    BenchFolder install;
    std::string run = install.file("run");
    std::string output = install.file("output.txt");
    std::string state;

private:
    SpawnOptions spawn() const
    {
        SpawnOptions options;
        options.output = options.errors = output.c_str();
        options.environment = {"QT_QPA_PLATFORM=offscreen"};
        return options;
    }

    bool fill()
    {
        startingUp = 0;
        setIdMode(1);
        Database& db = database();
        const std::string folder = install.file("Data/Db");
        if (db.open(folder.c_str(), "Db") != 1)
            return false;
        ScnRep* scenario = db.getScenario("stk");
        if (!scenario)
            return false;
        std::vector<LogkRep*> logics;
        for (int i = 0; i < kLogics; ++i) {
            auto* logic = db.logics.addLogic(new LogkRep(("Patrol" + std::to_string(i)).c_str()));
            logic->newId();
            BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Walk");
            task->addPoint(new PointRep(0, 0, kEntryPoint, task));
            logics.push_back(logic);
        }
        for (int i = 0; i < kEntities; ++i) {
            auto* entity = new EntRep(scenario, 14);
            entity->setName(("Walker" + std::to_string(i)).c_str());
            entity->newId();
            scenario->addEntity(entity, 0);
            entity->rec->setX(10.0 * i);
            entity->rec->setSpeed(10);
            entity->addLogic(logics[static_cast<size_t>(i % kLogics)], 1, 0, 0);
        }
        std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", run.c_str());
        std::snprintf(db.options.simName, sizeof db.options.simName, "big");
        db.modified = 1;
        const bool saved = db.save(folder.c_str(), "Db") == 1;
        db.clear();
        return saved;
    }
};

void BM_BuildSimulation(benchmark::State& state)
{
    BuiltDatabase built;
    if (!built.state.empty() || built.program({"/l", "Db", "/b", "/x"}) != 0) {
        state.SkipWithError(built.state.empty() ? "the first build failed" : built.state.c_str());
        return;
    }
    int failures = 0;
    compareInterleaved(
        state, "vs_j1", [&] { failures += built.program({"/l", "Db", "/b", "/x"}) != 0; },
        [&] { failures += built.make({"clean"}) != 0 || built.make({"-j1"}) != 0; });
    state.counters["failures"] = failures;
    state.counters["entities"] = kEntities;
}
BENCHMARK(BM_BuildSimulation)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace


// The whole road as a user takes it, with the real program on a copy of the staged
// installation: create a database from the shipped template, give it a moving entity with a
// logic, generate, build with make and g++, launch, and drive the simulation through the
// control block.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRuns.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "database/Database.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/SharedMem.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace fs = std::filesystem;

namespace {

class SimulationRun : public ProgramRuns {
protected:
    SimulationRun()
    {
        fs::copy(BRX_STAGED_INSTALL, install_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(run_);
    }

    std::vector<std::string> program(const std::vector<std::string>& options) const
    {
        std::vector<std::string> args{install_.file("bin/brindlex"), "/nosplash"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
    // The program run to its end; its exit status.
    int run(const std::vector<std::string>& options)
    {
        SpawnOptions spawn;
        spawn.output = spawn.errors = output_.c_str();
        return runProgram(program(options), spawn, 120);
    }
    std::string logs() const override
    {
        std::string text = "--- output\n" + fileBytes(output_);
        for (const std::string& file : {install_.file("gui_out.txt"), run_ + "/io1.err", run_ + "/io2.err",
                                        install_.file("sim_out.txt")})
            text += "--- " + file + "\n" + fileBytes(file);
        return text;
    }

    // Walker in stk: moving east at 10 m/s, running Patrol, whose init callback informs.
    void addWalker()
    {
        Database& db = database();
        const std::string folder = install_.file("Data/Db");
        ASSERT_EQ(db.open(folder.c_str(), "Db"), 1);
        ScnRep* scenario = db.getScenario("stk");
        ASSERT_NE(scenario, nullptr);
        auto* logic = db.logics.addLogic(new LogkRep("Patrol"));
        logic->id = 31;
        BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Walk");
        ASSERT_NE(task, nullptr);
        task->addPoint(new PointRep(0, 0, kEntryPoint, task));
        logic->setCode1("if (_phase == INIT) qx_rtc->inform(\"Patrol\", \"init\");\n");
        auto* walker = new EntRep(scenario, 14);
        walker->setName("Walker");
        walker->id = 21;
        scenario->addEntity(walker, 1);
        walker->rec->setX(100);
        walker->rec->setY(200);
        walker->rec->setSpeed(10);
        walker->rec->setHeading(static_cast<float>(M_PI / 2));
        ASSERT_NE(walker->addLogic(logic, 1, 0, 0), nullptr);
        std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", run_.c_str());
        std::snprintf(db.options.simName, sizeof db.options.simName, "walk");
        db.options.movingEnt = 1;
        db.modified = 1;
        ASSERT_EQ(db.save(folder.c_str(), "Db"), 1);
        db.clear();
    }

    TempDir install_;
    TempDir scratch_;
    std::string run_ = scratch_.file("run");
    std::string output_ = scratch_.file("output.txt");
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    EnvironmentValue platform_{"QT_QPA_PLATFORM", "offscreen"};
    EnvironmentValue path_{"PATH", (install_.file("bin") + ":/usr/local/bin:/usr/bin:/bin").c_str()};
};

TEST_F(SimulationRun, GenerateBuildLaunchAndDriveTheSimulation)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(run({"/l", "Db", "/g", "/x"}), 0) << logs();
    for (const char* file : {"walk.rt", "walk.mak"})
        EXPECT_TRUE(fs::exists(run_ + "/" + file)) << file << "\n" << logs();
    for (const char* file : {"walk.h", "walk_intf.cpp", "walk_code.cpp"})
        EXPECT_TRUE(fs::exists(install_.file("Gen/") + file)) << file << "\n" << logs();

    SpawnOptions spawn;
    spawn.output = spawn.errors = output_.c_str();
    spawn.ownGroup = true;
    brindlex_ = spawnProgram(program({"/l", "Db", "/b", "/s"}), spawn);
    ASSERT_GT(brindlex_, 0);
    LinkBytes control;
    ASSERT_TRUE(waitFor("the control block", [&] { return bool(control = segment(rtcKey())); }));
    ASSERT_TRUE(waitFor("the launched simulation", [&] {
        const int32_t loaded = control.loadAcquire(rtc::kLoaded);
        return loaded > 0 && loaded != brindlex_ && kill(loaded, 0) == 0 && control.loadAcquire(rtc::kState) == rtc::kStopped;
    }, 900));
    simulation_ = control.loadAcquire(rtc::kLoaded);

    // The start request, as Start writes it.
    control.setInt32(rtc::kTimeJump, 0);
    control.setText(rtc::kScenario, rtc::kScenarioSize, "stk");
    control.storeRelease(rtc::kState, rtc::kStartRequest);
    control.setInt32(rtc::kMaxSpeed, 0);
    control.setInt32(rtc::kStopAll, 0);
    ASSERT_TRUE(waitFor("running", [&] { return control.loadAcquire(rtc::kState) == rtc::kRunning; }));
    const float started = control.get<float>(rtc::kSimTime);
    ASSERT_TRUE(waitFor("the time", [&] { return control.get<float>(rtc::kSimTime) > started + 0.2f; }));

    LinkBytes update = segment(updKey());
    ASSERT_TRUE(waitFor("the GUI's events taken", [&] {
        const int32_t read = update.loadAcquire(upd::kGuiEvents + kEventHead.read);
        return read >= 1 && read == update.loadAcquire(upd::kGuiEvents + kEventHead.write);
    })) << "read " << update.loadAcquire(upd::kGuiEvents + kEventHead.read) << ", written "
        << update.loadAcquire(upd::kGuiEvents + kEventHead.write);
    LinkBytes pool;
    ASSERT_TRUE(waitFor("the entity pool", [&] { return bool(pool = segment(entityKey())); }));
    auto walker = [&] {
        EntRecord record;
        std::memcpy(record.bytes, pool.data, EntRecord::kSize);
        return record;
    };
    const double x = walker().x();
    ASSERT_TRUE(waitFor("Walker moving", [&] { return walker().x() > x + 1.0; }));
    EXPECT_NEAR(walker().y(), 200.0, 1e-3);
    EXPECT_TRUE(waitFor("the logic's message", [&] {
        return fileBytes(install_.file("gui_out.txt")).find("Patrol::: init") != std::string::npos;
    }));

    control.storeRelease(rtc::kState, rtc::kStopRequest);
    ASSERT_TRUE(waitFor("stopped", [&] { return control.loadAcquire(rtc::kState) == rtc::kStopped; }));
    control.setInt32(rtc::kLoaded, 0);
    control.storeRelease(rtc::kState, rtc::kQuitRequest);
    int status = -1;
    ASSERT_TRUE(waitFor("the simulation's end", [&] { return waitpid(simulation_, &status, WNOHANG) == simulation_; }));
    simulation_ = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    kill(brindlex_, SIGTERM);
    ASSERT_TRUE(waitFor("the program's end", [&] { return waitpid(brindlex_, nullptr, WNOHANG) == brindlex_; }));
    brindlex_ = -1;
}

} // namespace

// The whole road as a user takes it, with the real program on a copy of the staged
// installation: create a database from the shipped template, give it a moving entity with a
// logic, generate, build with make and g++, launch, and drive the simulation through the
// control block.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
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

#include "TestPaths.h"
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
        fs::copy(stagedPath(), install_.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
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

    // The program, which builds and launches the simulation; then the start request, as Start
    // writes it. The control block.
    LinkBytes launchAndStart()
    {
        SpawnOptions spawn;
        spawn.output = spawn.errors = output_.c_str();
        spawn.ownGroup = true;
        brindlex_ = spawnProgram(program({"/l", "Db", "/b", "/s"}), spawn);
        EXPECT_GT(brindlex_, 0);
        LinkBytes control;
        if (!waitFor("the control block", [&] { return bool(control = segment(brindlex_, rtcKey())); }))
            return {};
        if (!waitFor("the launched simulation", [&] {
            const int32_t loaded = control.loadAcquire(rtc::kLoaded);
            return loaded > 0 && loaded != brindlex_ && kill(loaded, 0) == 0 &&
                   control.loadAcquire(rtc::kState) == rtc::kStopped;
        }, 900))
            return {};
        simulation_ = control.loadAcquire(rtc::kLoaded);
        control.setInt32(rtc::kTimeJump, 0);
        control.setText(rtc::kScenario, rtc::kScenarioSize, "stk");
        control.storeRelease(rtc::kState, rtc::kStartRequest);
        control.setInt32(rtc::kMaxSpeed, 0);
        control.setInt32(rtc::kStopAll, 0);
        if (!waitFor("running", [&] { return control.loadAcquire(rtc::kState) == rtc::kRunning; }))
            return {};
        return control;
    }

    // A logic of the name with one task, Walk, and its entry point.
    static LogkRep* addLogic(const char* name, int id)
    {
        auto* logic = database().logics.addLogic(new LogkRep(name));
        logic->id = id;
        BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Walk");
        if (task)
            task->addPoint(new PointRep(0, 0, kEntryPoint, task));
        return task ? logic : nullptr;
    }

    // Walker in stk: moving east at 10 m/s, running Patrol, whose init callback informs and
    // then runs more, compiled with the headers named, and the logics named. The clock runs at
    // 100 Hz.
    void addWalker(const char* more = "", const char* headers = "", const std::vector<const char*>& logics = {})
    {
        Database& db = database();
        const std::string folder = install_.file("Data/Db");
        ASSERT_EQ(db.open(folder.c_str(), "Db"), 1);
        ScnRep* scenario = db.getScenario("stk");
        ASSERT_NE(scenario, nullptr);
        LogkRep* logic = addLogic("Patrol", 31);
        ASSERT_NE(logic, nullptr);
        logic->setCode1(("if (_phase == INIT) { qx_rtc->inform(\"Patrol\", \"init\"); " + std::string(more) + "}\n").c_str());
        auto* walker = new EntRep(scenario, 14);
        walker->setName("Walker");
        walker->id = 21;
        scenario->addEntity(walker, 1);
        walker->rec->setX(100);
        walker->rec->setY(200);
        walker->rec->setSpeed(10);
        walker->rec->setHeading(static_cast<float>(M_PI / 2));
        ASSERT_NE(walker->addLogic(logic, 1, 0, 0), nullptr);
        for (const char* name : logics) {
            LogkRep* named = addLogic(name, 40 + static_cast<int>(&name - logics.data()));
            ASSERT_NE(named, nullptr) << name;
            ASSERT_NE(walker->addLogic(named, 1, 0, 0), nullptr) << name;
        }
        db.options.clockFreq = 100;
        std::snprintf(db.options.compOpt, sizeof db.options.compOpt, "%s", headers);
        std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", run_.c_str());
        std::snprintf(db.options.simName, sizeof db.options.simName, "walk");
        db.options.movingEnt = 1;
        db.modified = 1;
        ASSERT_EQ(db.save(folder.c_str(), "Db"), 1);
        db.clear();
    }

    // Whether the process has ended, every ended child of the test reaped first (the program
    // and the simulation it adopted, which comes to the test when the program ends); one whose
    // parent is stopped stays a zombie.
    static bool gone(pid_t pid)
    {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::string stat = fileBytes("/proc/" + std::to_string(pid) + "/stat");
        const size_t state = stat.rfind(')');
        return kill(pid, 0) != 0 || (state != std::string::npos && stat.compare(state, 3, ") Z") == 0);
    }
    // Whether any segment named after the workstation's process is left.
    static bool segmentsLeft(pid_t workstation)
    {
        for (uint32_t key : linkKeys())
            if (fs::exists("/dev/shm" + shmName(key, workstation)))
                return true;
        return false;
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

    LinkBytes control = launchAndStart();
    if (HasFatalFailure())
        return;
    const float started = control.get<float>(rtc::kSimTime);
    ASSERT_TRUE(waitFor("the time", [&] { return control.get<float>(rtc::kSimTime) > started + 0.2f; }));

    LinkBytes update = segment(brindlex_, updKey());
    ASSERT_TRUE(waitFor("the GUI's events taken", [&] {
        const int32_t read = update.loadAcquire(upd::kGuiEvents + kEventHead.read);
        return read >= 1 && read == update.loadAcquire(upd::kGuiEvents + kEventHead.write);
    })) << "read " << update.loadAcquire(upd::kGuiEvents + kEventHead.read) << ", written "
        << update.loadAcquire(upd::kGuiEvents + kEventHead.write);
    LinkBytes pool;
    ASSERT_TRUE(waitFor("the entity pool", [&] { return bool(pool = segment(brindlex_, entityKey())); }));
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
    // The launch made the simulation the program's child, which reaps it.
    ASSERT_TRUE(waitFor("the simulation's end", [&] { return kill(simulation_, 0) != 0; }));
    simulation_ = -1;
    EXPECT_EQ(fileBytes(install_.file("gui_out.txt")).find("ended unexpectedly"), std::string::npos);

    kill(brindlex_, SIGTERM);
    ASSERT_TRUE(waitFor("the program's end", [&] { return waitpid(brindlex_, nullptr, WNOHANG) == brindlex_; }));
    brindlex_ = -1;
}

// Logics named as a user may type: the names become identifiers, and the generated code builds
// with g++ and make.
TEST_F(SimulationRun, NamesThatAreNoIdentifiersStillBuild)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker("", "", {"Pa\"trol", "Patr\xE9", "class", "a b", "x$@!'[{=+%~\\:y"});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(run({"/l", "Db", "/g", "/x"}), 0) << logs();
    const std::string code = fileBytes(install_.file("Gen/walk.h"));
    for (const char* name : {"Pa_trol_Lgk", "Patr__Lgk", "class_Lgk", "a_b_Lgk", "x____________y_Lgk"})
        EXPECT_NE(code.find(std::string("class ") + name), std::string::npos) << name;
    const std::string out = run_ + "/io1.err", err = run_ + "/io2.err";
    EXPECT_EQ(runProgram({"/usr/bin/make", "-f", "walk.mak"}, {.dir = run_.c_str(), .output = out.c_str(), .errors = err.c_str()}, 300), 0)
        << fileBytes(err);
    EXPECT_TRUE(fs::exists(run_ + "/walk"));
}

// A /x build of code that does not compile waits for no window: it ends with status 1 and the
// compiler's error, with its file and line, on standard error.
TEST_F(SimulationRun, AnUnattendedBuildThatFailsEndsWithStatusOne)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker("undeclared_name = 1; ");
    if (HasFatalFailure())
        return;
    const std::string errors = scratch_.file("errors.txt");
    SpawnOptions spawn;
    spawn.output = output_.c_str();
    spawn.errors = errors.c_str();
    EXPECT_EQ(runProgram(program({"/l", "Db", "/b", "/x"}), spawn, 60), 1) << fileBytes(errors) << logs();
    const std::string text = fileBytes(errors);
    // The quotes around the name follow the locale.
    EXPECT_NE(text.find("walk_code.cpp:"), std::string::npos) << text;
    EXPECT_NE(text.find("undeclared_name"), std::string::npos) << text;
    EXPECT_NE(text.find("was not declared"), std::string::npos) << text;
}

// The simulation crashes in the middle of the run, at tic 300: the program notices, says how it
// ended and is back in design mode, with the control block ready for the next launch.
TEST_F(SimulationRun, ASimulationThatDiesReturnsTheWorkstationToDesignMode)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker("std::thread([] { while (qx_rtc->getCurrentRealTime() < 3.0f) usleep(1000); __builtin_trap(); }).detach(); ",
              "-includethread -includeunistd.h");
    if (HasFatalFailure())
        return;
    // The runtime copy, which the build of /b leaves as it is.
    ASSERT_EQ(run({"/l", "Db", "/g", "/x"}), 0) << logs();
    LinkBytes control = launchAndStart();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitFor("tic 290", [&] { return control.get<float>(rtc::kSimTime) >= 2.9f; }));
    const std::string line = "The simulation walk ended unexpectedly (signal " + std::to_string(SIGILL) + ")\n";
    ASSERT_TRUE(waitFor("design mode", [&] {
        return fileBytes(install_.file("gui_out.txt")).find(line) != std::string::npos &&
               control.loadAcquire(rtc::kLoaded) == 0 && control.loadAcquire(rtc::kState) == rtc::kStopped;
    }, 2.5));
    EXPECT_NE(kill(simulation_, 0), 0) << "reaped";
    simulation_ = -1;
}

// The workstation ends as a session's end or a kill ends it: a stop signal takes the Exit
// command's way (the simulation asked to quit, no segment left); a workstation killed or
// stopped is noticed by the simulation, which ends by itself with a line on its standard error.
TEST_F(SimulationRun, TheSimulationEndsWithItsWorkstation)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker();
    if (HasFatalFailure())
        return;
    const struct {
        int signal;
        double seconds;
        bool segmentsGone;
        const char* line;
    } ends[] = {
        {SIGTERM, 10, true, nullptr},
        {SIGINT, 10, true, nullptr},
        {SIGHUP, 10, true, nullptr},
        {SIGKILL, 15, false, " is gone: the simulation ends\n"},
        {SIGSTOP, 15, false, "The workstation has not been heard of for 10 s: the simulation ends\n"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(strsignal(end.signal));
        LinkBytes control = launchAndStart();
        if (HasFatalFailure())
            return;
        const pid_t simulation = simulation_;
        const pid_t workstation = brindlex_;
        kill(workstation, end.signal);
        ASSERT_TRUE(waitFor("the simulation's end", [&] { return gone(simulation); }, end.seconds));
        simulation_ = -1;
        if (end.signal == SIGSTOP)
            kill(workstation, SIGKILL);
        ASSERT_TRUE(waitFor("the program's end", [&] { return gone(workstation); }));
        brindlex_ = -1;
        // A killed workstation's segments stay until the next workstation starts, which may be
        // another test's: only the ends that remove them are checked.
        if (end.segmentsGone)
            EXPECT_FALSE(segmentsLeft(workstation)) << logs();
        for (uint32_t key : linkKeys())
            shm_unlink(shmName(key, workstation).c_str());
        if (end.line)
            EXPECT_NE(fileBytes(output_).find(end.line), std::string::npos) << logs();
        else
            EXPECT_EQ(control.int32(rtc::kState), rtc::kQuitRequest);
    }
}

// Every end of the simulation during a run is said in the GUI log, and the workstation is back
// in design mode with the control block ready for a launch: a stop signal ends it cleanly and
// is named, a kill or a crash by a signal, and its own code by an exit.
TEST_F(SimulationRun, EveryEndOfTheSimulationIsSaid)
{
    ASSERT_EQ(run({"/c", "Db", "Basic", "/x"}), 0) << logs();
    addWalker("std::thread([] { while (access(\"exit0\", F_OK) != 0) usleep(1000); _exit(0); }).detach(); ",
              "-includethread -includeunistd.h");
    if (HasFatalFailure())
        return;
    const struct {
        int signal;  // 0: the simulation exits
        const char* line;
    } ends[] = {
        {SIGTERM, "The simulation walk ended by signal 15\n"},
        {SIGKILL, "The simulation walk ended unexpectedly (signal 9)\n"},
        {SIGSEGV, "The simulation walk ended unexpectedly (signal 11)\n"},
        {0, "The simulation walk ended (exit status 0)\n"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.line);
        fs::remove(run_ + "/exit0");
        LinkBytes control = launchAndStart();
        if (HasFatalFailure())
            return;
        // The workstation follows the run: its beats see the simulation running.
        const int32_t beat = control.loadAcquire(rtc::kPresent);
        ASSERT_TRUE(waitFor("two beats", [&] { return control.loadAcquire(rtc::kPresent) - beat >= 2; }));
        if (end.signal)
            kill(simulation_, end.signal);
        else
            writeBytes(run_ + "/exit0", "");
        ASSERT_TRUE(waitFor("design mode", [&] {
            return fileBytes(install_.file("gui_out.txt")).find(end.line) != std::string::npos
                   && control.loadAcquire(rtc::kLoaded) == 0 && control.loadAcquire(rtc::kState) == rtc::kStopped;
        }, 10));
        EXPECT_TRUE(gone(simulation_)) << "reaped by the program";
        simulation_ = -1;
        kill(brindlex_, SIGTERM);
        ASSERT_TRUE(waitFor("the program's end", [&] { return gone(brindlex_); }));
        brindlex_ = -1;
    }
}

} // namespace

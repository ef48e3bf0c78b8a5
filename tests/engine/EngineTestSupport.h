#pragma once

// What the engine's tests share: polled waits, launched programs with time-outs, g++ against
// the staged installation folder and the workstation's side of the link.

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/SharedMem.h"

namespace engine_test {

namespace fs = std::filesystem;

inline const std::string kInclude = stagedPath() + "/include";
inline const std::string kLib = stagedPath() + "/lib";

using Clock = std::chrono::steady_clock;

// Waits until done holds, looking again each millisecond; false after seconds.
inline bool waitFor(const std::function<bool()>& done, double seconds = 120)
{
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A launched program, killed when it outlives its time or the test.
class Process {
public:
    Process(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
            const std::string& output = "/dev/null")
    {
        pid_ = fork();
        if (pid_ == 0) {
            for (const auto& [name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            if (FILE* out = std::freopen(output.c_str(), "w", stdout))
                dup2(fileno(out), 2);
            std::vector<char*> argv;
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Process()
    {
        if (running()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running()
    {
        if (done_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            done_ = true;
            status_ = status;
        }
        return !done_;
    }
    // The exit status, or -1 when it did not end in time (it is then killed).
    int wait(double seconds = 60)
    {
        if (!waitFor([this] { return !running(); }, seconds)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            done_ = true;
            return -1;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    // The signal that ended the process, once waited for; else 0.
    int endSignal() const { return done_ && WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }

private:
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline fs::path tempDir(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("brx_engine_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// g++ with the arguments; its output goes to log.
inline int gxx(std::vector<std::string> args, const fs::path& log)
{
    args.insert(args.begin(), "g++");
    return Process(args, {}, log.string()).wait(240);
}

// The simulation of the generated sources flow_intf.cpp and flow_code.cpp of the folder, built
// in dir against the staged installation folder; the program, or "" with the reason in
// dir/build.log.
inline std::string buildSimulation(const std::string& generated, const fs::path& dir, const std::string& name)
{
    std::vector<std::string> objects;
    for (const char* source : {"_intf.cpp", "_code.cpp"}) {
        const std::string object = (dir / (name + source)).string() + ".o";
        if (gxx({"-std=gnu++17", "-Wno-write-strings", "-I" + kInclude, "-c", generated + "/" + name + source, "-o",
                 object},
                dir / "build.log")
            != 0)
            return {};
        objects.push_back(object);
    }
    const std::string program = (dir / name).string();
    std::vector<std::string> link = objects;
    for (const std::string& arg : {"-L" + kLib, std::string("-lbrindlex"), std::string("-lbrindlex_mil"),
                                   std::string("-lpthread"), std::string("-lrt"), std::string("-o"), program})
        link.push_back(arg);
    return gxx(link, dir / "build.log") == 0 ? program : std::string();
}

// The workstation's side: the control block and update block under the test's keys.
class Workstation {
public:
    Workstation()
    {
        rtc = bytes(segments.create(rtc::kSize, kShmCreate, rtcKey()));
        upd = bytes(segments.create(upd::kSize, kShmCreate, updKey()));
    }
    ~Workstation()
    {
        segments.unlinkAll();
        // The pools the simulation made, by name: mapping them needs slots a test may have used up.
        for (uint32_t key : {eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
    }
    int32_t state() const { return rtc.loadAcquire(rtc::kState); }
    void request(int32_t state) const { rtc.storeRelease(rtc::kState, state); }
    int32_t loaded() const { return rtc.loadAcquire(rtc::kLoaded); }
    float simTime() const { return rtc.get<float>(rtc::kSimTime); }
    bool reaches(int32_t wanted) const
    {
        return waitFor([&] { return state() == wanted; });
    }

    RtSharedMem segments;
    LinkBytes rtc;
    LinkBytes upd;

private:
    LinkBytes bytes(unsigned char* data) { return {data, segments.dataLength(data)}; }
};


} // namespace engine_test

#pragma once

// A test that runs the program and the simulation it launches as its children: waits on a
// condition with a time-out that ends them all, reaps them, and maps the link's segments of a
// program, which it names after its process id.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "launch/LinkBytes.h"
#include "launch/SharedMem.h"

class ProgramRuns : public ::testing::Test {
protected:
    // Orphans of the test's children become its own, so that it reaps them.
    ProgramRuns() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~ProgramRuns() override
    {
        endAll();
        for (auto& [program, segments] : instances_) {
            for (uint32_t key : linkKeys())
                segments->get(key, 0);
            segments->unlinkAll();
        }
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    static std::vector<uint32_t> linkKeys()
    {
        return {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()};
    }
    // What tells why a wait failed.
    virtual std::string logs() const = 0;
    // Waits until done holds; at the time-out every process of the test ends and the test fails.
    bool waitFor(const char* what, const std::function<bool()>& done, double seconds = 180)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                endAll();
                ADD_FAILURE() << "time-out: " << what << "\n" << logs();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Ends the program's process group and every other child of the test, and reaps them.
    void endAll()
    {
        if (brindlex_ > 0)
            endProcessGroup(brindlex_, 500);
        brindlex_ = -1;
        if (simulation_ > 0 && kill(simulation_, SIGKILL) == 0)
            waitpid(simulation_, nullptr, 0);
        simulation_ = -1;
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    }
    // The segments of the program of the process id that the test has mapped.
    RtSharedMem& segments(pid_t program)
    {
        std::unique_ptr<RtSharedMem>& held = instances_[program];
        if (!held)
            held = std::make_unique<RtSharedMem>(program);
        return *held;
    }
    // A segment the program made, or none yet.
    LinkBytes segment(pid_t program, uint32_t key)
    {
        RtSharedMem& held = segments(program);
        unsigned char* data = held.create(0, kShmWrite, key);
        return {data, data ? held.dataLength(data) : 0};
    }

    std::map<pid_t, std::unique_ptr<RtSharedMem>> instances_;
    pid_t brindlex_ = -1;
    pid_t simulation_ = -1;
};

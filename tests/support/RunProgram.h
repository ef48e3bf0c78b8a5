#pragma once

// Runs a program to its end within a time-out that ends its whole process group.

#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"

// The program's exit status; -1 when it did not start, did not exit or outlived the seconds.
// started, when given, takes the program's pid.
inline int runProgram(const std::vector<std::string>& args, SpawnOptions options = {}, double seconds = 120,
                      pid_t* started = nullptr)
{
    options.ownGroup = true;
    pid_t pid = spawnProgram(args, options);
    if (started)
        *started = pid;
    if (pid < 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            endProcessGroup(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Polls done every pollMs until it holds; false once the seconds are up.
inline bool waitUntil(double seconds, const std::function<bool()>& done, int pollMs = 5)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    return true;
}

#pragma once

// The simulation process the control block's loaded word names, seen from the beat: the
// workstation notices its end (and reaps it when it is a child of ours, which the launch makes
// it) and ends it when it answers no request.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

class SimWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kKillAfterMs = 3000;

    // Follows the process the launch started, before it names itself in the loaded word (0 or
    // less: nothing).
    void follow(pid_t pid);
    // Follows the process the loaded word names (a word of 0 or less keeps the one followed).
    // The pid of the process followed when it has ended since the last look, else 0; how takes
    // "signal N" or "exit status N" when it was ours, else "".
    pid_t ended(int32_t loaded, std::string* how);
    // SIGTERM to the process followed when it is a running child of ours (one the workstation
    // launched: no other pid the block names is ever signalled), then SIGKILL kKillAfterMs later
    // through killDue; false when there was nothing to end.
    bool terminate();
    // Sends the SIGKILL that is due; true when it did.
    bool killDue();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
    bool ours_ = false;
    bool killing_ = false;
    Clock::time_point killAt_;
};

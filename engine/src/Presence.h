#pragma once

// The workstation as the simulation sees it: while it is there it counts the present word of
// the control block up once a beat, and it lives as the process that launched the simulation.
// A workstation that is gone (its process ended, or its word still for kSilentSeconds) ends the
// simulation; one that quit on purpose wrote 0 into the word and is not waited for.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace brx_engine {

class Presence {
public:
    static constexpr double kSilentSeconds = 10;
    static constexpr double kLookSeconds = 0.25;

    // The workstation's process, 0 when it is not known.
    explicit Presence(pid_t workstation) : workstation_(workstation) {}

    // Looks at the word at most every kLookSeconds; false once the workstation is gone, with
    // the reason in why.
    bool there(int32_t word, double now, std::string* why);

private:
    pid_t workstation_;
    int32_t word_ = 0;
    double heardAt_ = 0;
    double lookedAt_ = 0;
    bool looked_ = false;
};

// The workstation's process, named by the instance it hands on (BRX_SHM_INSTANCE); 0 when none
// is named.
pid_t launchingWorkstation();

} // namespace brx_engine

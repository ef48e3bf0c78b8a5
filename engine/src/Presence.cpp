#include "Presence.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>

#include "launch/SharedMem.h"

namespace brx_engine {

bool Presence::there(int32_t word, double now, std::string* why)
{
    if (looked_ && now - lookedAt_ < kLookSeconds)
        return true;
    looked_ = true;
    lookedAt_ = now;
    if (word == 0) {
        // Not there yet, or quit: a workstation that comes later is another process.
        if (word_ != 0)
            workstation_ = 0;
        word_ = 0;
        return true;
    }
    if (word != word_) {
        word_ = word;
        heardAt_ = now;
    }
    if (workstation_ > 0 && kill(workstation_, 0) != 0 && errno == ESRCH) {
        *why = "The workstation " + std::to_string(workstation_) + " is gone";
        return false;
    }
    if (now - heardAt_ >= kSilentSeconds) {
        *why = "The workstation has not been heard of for " + std::to_string(int(kSilentSeconds)) + " s";
        return false;
    }
    return true;
}

pid_t launchingWorkstation()
{
    // The workstation hands its process id on as the instance its segments are named after.
    const char* text = std::getenv(kShmInstanceVariable);
    char* end = nullptr;
    const long pid = text ? std::strtol(text, &end, 10) : 0;
    return pid > 0 && end && *end == '\0' && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

} // namespace brx_engine

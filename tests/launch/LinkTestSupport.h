#pragma once

// Helpers of the runtime link's tests: keys of their own, the log lines of the link, a sleeper
// that only counts, and the shared objects left behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "launch/RtRing.h"
#include "launch/SharedMem.h"

// A key no other test of this process uses, from the free low bits of the program's own keys
// (the four link keys take 0, 0x100, 0x200, 0x232 and 0x300 above the first).
inline uint32_t freshKey()
{
    static uint32_t next = 0x380;
    return shmKey("BRX_RTC_SHMKEY", 0) + next++;
}

// A child that lives as long as this object: an instance other than the test's own whose
// segments no other process's clean-up of dead instances takes away.
class OtherInstance {
public:
    OtherInstance()
    {
        // Close-on-exec: a program the test starts meanwhile keeps no write end that would keep
        // the child alive after the test.
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[1]);
            char byte;
            while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        close(ends[0]);
        writeEnd_ = ends[1];
    }
    ~OtherInstance()
    {
        if (writeEnd_ >= 0)
            close(writeEnd_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    long pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int writeEnd_ = -1;
};

inline bool shmExists(uint32_t key)
{
    struct stat status;
    return stat(("/dev/shm" + shmName(key)).c_str(), &status) == 0;
}

inline int shmMode(uint32_t key)
{
    struct stat status;
    if (stat(("/dev/shm" + shmName(key)).c_str(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 0777);
}

// Collects the link's log lines and counts the reader's sleeps while it lives.
class LinkRecorder {
public:
    LinkRecorder()
    {
        log().clear();
        sleeps().clear();
        previousLog_ = linkLog;
        previousSleep_ = linkSleep;
        linkLog = [](const char* line) { log() += line; };
        linkSleep = [](int ms) { sleeps().push_back(ms); };
    }
    ~LinkRecorder()
    {
        linkLog = previousLog_;
        linkSleep = previousSleep_;
    }
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    static std::string& log()
    {
        static std::string lines;
        return lines;
    }
    static std::vector<int>& sleeps()
    {
        static std::vector<int> all;
        return all;
    }

private:
    LinkLog previousLog_;
    LinkSleep previousSleep_;
};

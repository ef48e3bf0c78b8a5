/*
 * Polls one process without blocking: ended detects its exit and learns whether it is a child, and
 * terminate and killDue signal it only on that knowledge.
 */
#include "launch/SimWatch.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

namespace {

std::string endText(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

void SimWatch::follow(pid_t pid)
{
    if (pid > 0 && pid != pid_) {
        pid_ = pid;
        ours_ = killing_ = false;
    }
}

pid_t SimWatch::ended(int32_t loaded, std::string* how)
{
    follow(loaded);
    if (pid_ <= 0)
        return 0;
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == 0) {
        // Zero means a child still running, so terminate does nothing until a look has come
        // through here.
        ours_ = true;
        return 0;
    }
    // A process that is no child gives ECHILD, then signal 0 probes it: only ESRCH counts as
    // ended, while EPERM means it exists.
    if (reaped == pid_)
        *how = endText(status);
    else if (errno != ECHILD || kill(pid_, 0) == 0 || errno != ESRCH)
        return 0;
    else
        how->clear();
    const pid_t gone = pid_;
    pid_ = 0;
    ours_ = killing_ = false;
    return gone;
}

bool SimWatch::terminate()
{
    if (!ours_ || kill(pid_, SIGTERM) != 0)
        return false;
    killing_ = true;
    killAt_ = Clock::now() + std::chrono::milliseconds(kKillAfterMs);
    return true;
}

bool SimWatch::killDue()
{
    if (!killing_ || Clock::now() < killAt_)
        return false;
    killing_ = false;
    return ours_ && kill(pid_, SIGKILL) == 0;
}

/*
 * Starts child programs with posix_spawn, waits for shells and ends process groups. The callers'
 * argument vectors and options go through spawnProgram, which turns them into file actions and
 * attributes; startDetached then leaves the waiting to a thread, while runShell waits itself and
 * collects a short report through a pipe. A pid spawned with ownGroup is also its group's id, so
 * it can go to endProcessGroup later. Failures to spawn come back as -1 with errno set.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace {

// Signal 0 delivers nothing and just tests. EPERM still means that processes exist, so ESRCH alone
// counts as gone.
bool groupAlive(pid_t group)
{
    return kill(-group, 0) == 0 || errno != ESRCH;
}

// Reaps and waits until the group is gone or the time is up; true when it is gone.
bool waitGroupGone(pid_t group, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Reaping comes before the test, since an ended but unreaped child still counts as a
        // member and would keep the group alive. The clock is read last, so even with ms 0 there
        // is one full check.
        reapProcessGroup(group);
        if (!groupAlive(group))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Our environment with the entries given over it: each NAME=VALUE replaces ours of that NAME.
std::vector<char*> environmentWith(const std::vector<std::string>& entries)
{
    std::vector<char*> env;
    for (char** entry = environ; *entry; ++entry) {
        // The name keeps its "=", so a given PATH=/bin replaces our PATH=... but leaves
        // PATHEXT=... alone.
        const std::string_view name(*entry, std::strcspn(*entry, "=") + 1);
        if (std::none_of(entries.begin(), entries.end(), [name](const std::string& given) { return given.starts_with(name); }))
            env.push_back(*entry);
    }
    // Just pointers are stored: the entries must outlive the result and stay unchanged until the
    // spawn is done.
    for (const std::string& given : entries)
        env.push_back(const_cast<char*>(given.c_str()));
    env.push_back(nullptr);
    return env;
}

} // namespace

pid_t spawnProgram(const std::vector<std::string>& args, const SpawnOptions& options)
{
    if (args.empty()) {
        errno = EINVAL;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // File actions run in the order added, so relative output and error paths are resolved inside
    // dir.
    if (options.dir)
        posix_spawn_file_actions_addchdir_np(&actions, options.dir);
    for (auto [fd, path] : {std::pair{STDOUT_FILENO, options.output}, std::pair{STDERR_FILENO, options.errors}})
        if (path)
            posix_spawn_file_actions_addopen(&actions, fd, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The duplicate does not inherit close-on-exec, so descriptor 3 stays open in the program
    // though runShell's pipe is made with O_CLOEXEC.
    if (options.report >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.report, 3);
    if (options.ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 stands for the child's own pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const auto spawn = options.searchPath ? posix_spawnp : posix_spawn;
    // A built environment holds at least its closing null, so an empty vector can only mean that
    // no entries were given and ours is passed on.
    std::vector<char*> env = options.environment.empty() ? std::vector<char*>{} : environmentWith(options.environment);
    int error = spawn(&pid, argv[0], &actions, &attributes, argv.data(), env.empty() ? environ : env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // posix_spawn returns its error instead of setting errno; it is stored after the clean-up
        // calls, which therefore cannot overwrite it.
        errno = error;
        return -1;
    }
    return pid;
}

bool startDetached(const std::vector<std::string>& args, const SpawnOptions& options)
{
    // A spawn reports a program that cannot run only on some C libraries.
    if (!args.empty() && !options.searchPath && access(args[0].c_str(), X_OK) != 0)
        return false;
    const pid_t pid = spawnProgram(args, options);
    if (pid < 0)
        return false;
    // The thread takes the pid by value because it outlives this call. Its waitpid keeps the ended
    // child from staying a zombie.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool openWithDesktop(const std::string& target)
{
    // The target is one argument of its own, so blanks or shell signs in it are not interpreted by
    // a shell here.
    return startDetached({"xdg-open", target}, {.searchPath = true});
}

namespace {

// Without a report both pipe ends stay -1, which turns off the duplicate in spawnProgram and the
// closing and reading below.
int runShell(const std::vector<std::string>& args, bool adopt, std::string* reported)
{
    // The report's pipe: what the background keeps of it does not hold us, we read what is
    // there once the shell has ended.
    int report[2] = {-1, -1};
    if (reported) {
        reported->clear();
        if (pipe2(report, O_CLOEXEC) != 0)
            report[0] = report[1] = -1;
        else
            fcntl(report[0], F_SETFL, O_NONBLOCK);
    }
    // The orphans of the shell come to us only while it runs.
    if (adopt)
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t pid = spawnProgram(args, {.report = report[1]});
    if (report[1] >= 0)
        close(report[1]);
    int status = 0;
    // A failed spawn skips the loop; a wait that fails for another reason than EINTR sets pid to
    // -1, which ends it and makes the result -1.
    while (pid > 0 && waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            pid = -1;
    // Orphans are handed over when the shell ends, before waitpid returns, so those already
    // adopted remain our children.
    if (adopt)
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    if (report[0] >= 0) {
        char bytes[4096];
        ssize_t got = 0;
        // Each read asks for no more than is left: after 4000 bytes, at most 96. A background
        // process still holding the pipe gives EAGAIN rather than a block, and that ends the loop
        // too.
        while (reported->size() < sizeof bytes && (got = read(report[0], bytes, sizeof bytes - reported->size())) > 0)
            reported->append(bytes, static_cast<size_t>(got));
        close(report[0]);
    }
    // A script ending with exit 3 gives 3; one killed by a signal gives -1.
    return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int runShellScript(const std::string& script, bool adopt, std::string* reported)
{
    return runShell({"/bin/sh", script}, adopt, reported);
}

int runShellText(const std::string& text, bool adopt, std::string* reported)
{
    return runShell({"/bin/sh", "-c", text}, adopt, reported);
}

void reapProcessGroup(pid_t group)
{
    // The loop stops at 0, when children are left but none has ended, and at -1, when there are
    // none.
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
}

void endProcessGroup(pid_t group, int graceMs)
{
    // kill with 0 would signal our own group, and a negative group would turn into a single pid.
    if (group <= 0)
        return;
    kill(-group, SIGTERM);
    // Each of the two waits may last graceMs, so the call can take about twice that, 4 seconds by
    // default.
    if (!waitGroupGone(group, graceMs)) {
        kill(-group, SIGKILL);
        waitGroupGone(group, graceMs);
    }
    // Asks by pid, which matches the leader whatever group it is in.
    waitpid(group, nullptr, WNOHANG);
}

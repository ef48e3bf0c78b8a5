#pragma once

// Programs started from an argument vector, never from a shell text: posix_spawn.

#include <sys/types.h>

#include <string>
#include <vector>

struct SpawnOptions {
    const char* dir = nullptr;   // the child's working folder; null keeps ours
    bool ownGroup = false;       // the child leads a process group of its own
    const char* output = nullptr;  // files that take the child's standard output and error
    const char* errors = nullptr;
    bool searchPath = false;     // a bare program name is looked up in PATH
    int report = -1;             // a descriptor of ours the child has as its descriptor 3
    std::vector<std::string> environment = {};  // NAME=VALUE entries over ours in the child's
};

// Starts the program (a path, not looked up unless searchPath) with the arguments, the first
// being the program; the child's pid, or -1 with errno set.
pid_t spawnProgram(const std::vector<std::string>& args, const SpawnOptions& options = {});

// Starts the program as spawnProgram does, without waiting; its end is reaped in the
// background. False when it could not be started.
bool startDetached(const std::vector<std::string>& args, const SpawnOptions& options = {});

// Opens a web address or a file with the desktop's handler, xdg-open found on PATH, without
// waiting; its end is reaped in the background. False when it could not be started.
bool openWithDesktop(const std::string& target);

// Runs the script with /bin/sh and waits for the shell; its exit status, or -1 when it did not
// start or did not exit. With adopt, what the script leaves running in the background becomes
// a child of ours, whose end we can wait for. With reported, that takes what the script wrote
// to its descriptor 3 (at most 4 KB, read once the shell has ended).
int runShellScript(const std::string& script, bool adopt = false, std::string* reported = nullptr);
// The same with the script's text given to /bin/sh -c, read from no file.
int runShellText(const std::string& text, bool adopt = false, std::string* reported = nullptr);

// Ends every process of the group: SIGTERM, then SIGKILL to what is left after graceMs. Reaps
// every child of ours in the group (the leader, and orphans when we are their subreaper);
// leader is the group's first process, reaped in any case.
void endProcessGroup(pid_t group, int graceMs = 2000);

// Reaps the children of ours in the group that have ended, without waiting.
void reapProcessGroup(pid_t group);

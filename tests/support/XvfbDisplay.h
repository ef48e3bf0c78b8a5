#pragma once

// An X server of the test's own (Xvfb on a display number it chooses), and its windows found and
// worked with xdotool as a user would: keys and text typed into the window that has the focus.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"

class XvfbDisplay {
public:
    static bool available() { return std::filesystem::exists(kXvfb) && std::filesystem::exists(kXdotool); }

    XvfbDisplay()
    {
        for (int attempt = 0; available() && name_.empty() && attempt < 3; ++attempt)
            start();
    }
    ~XvfbDisplay()
    {
        if (pid_ > 0)
            endProcessGroup(pid_);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":<number>" once the server takes clients, else empty (with the server's output in why()).
    const std::string& name() const { return name_; }
    std::string why() const { return fileBytes(log_); }

    // The ids of the shown windows whose whole title is the text.
    std::vector<std::string> windows(const std::string& title) const
    {
        std::istringstream ids(xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}));
        std::vector<std::string> found;
        for (std::string id; ids >> id;)
            found.push_back(id);
        return found;
    }
    // Waits until exactly one shown window has the title: its id, or empty after the seconds.
    std::string waitForWindow(const std::string& title, double seconds = 120) const
    {
        std::string id;
        waitUntil(seconds, [&] {
            const std::vector<std::string> found = windows(title);
            id = found.size() == 1 ? found[0] : "";
            return !id.empty();
        }, kPollMs);
        return id;
    }
    // Waits until no shown window has the title; false after the seconds.
    bool waitForNoWindow(const std::string& title, double seconds = 120) const
    {
        return waitUntil(seconds, [&] { return windows(title).empty(); }, kPollMs);
    }
    // xdotool's output for the arguments, run on this display.
    std::string xdotool(const std::vector<std::string>& args) const
    {
        std::vector<std::string> command{kXdotool};
        command.insert(command.end(), args.begin(), args.end());
        SpawnOptions spawn;
        spawn.output = out_.c_str();
        spawn.errors = "/dev/null";
        spawn.environment = {"DISPLAY=" + name_};
        return runProgram(command, spawn, 30) == 0 ? fileBytes(out_) : "";
    }
    // The window takes the focus, then the keys or the text go to it.
    void focus(const std::string& window) const { xdotool({"windowfocus", "--sync", window}); }
    void keys(const std::string& window, const std::string& combination) const
    {
        focus(window);
        xdotool({"key", "--clearmodifiers", combination});
    }
    // The keys one after the other, as typed: a menu opened by one takes the next.
    void keySequence(const std::string& window, const std::vector<std::string>& combinations) const
    {
        focus(window);
        std::vector<std::string> args{"key", "--clearmodifiers"};
        args.insert(args.end(), combinations.begin(), combinations.end());
        xdotool(args);
    }
    void typeText(const std::string& window, const std::string& text) const
    {
        focus(window);
        xdotool({"type", "--delay", "20", text});
    }

private:
    // One server started: its display taken once it has written the whole number line, and a
    // client gets through while the server is still ours. It does not reset when its last client
    // goes (the readiness check's), since a resetting server turns away the program that follows.
    void start()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        // Both ends above the standard descriptors and 3, which the server's end becomes.
        const int reader = fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
        const int writer = fcntl(ends[1], F_DUPFD, 10);
        close(ends[0]);
        close(ends[1]);
        SpawnOptions spawn;
        spawn.ownGroup = true;
        spawn.report = writer;
        spawn.output = spawn.errors = log_.c_str();
        pid_ = spawnProgram({kXvfb, "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, spawn);
        close(writer);
        const std::string line = pid_ > 0 ? numberLine(reader) : "";
        close(reader);
        if (!line.empty())
            name_ = ":" + std::to_string(std::atoi(line.c_str()));
        if (!name_.empty()
            && !waitUntil(kStartSeconds, [this] { return !running() || !xdotool({"getdisplaygeometry"}).empty(); }, kPollMs))
            name_.clear();
        if (!running())
            name_.clear();
        if (name_.empty() && pid_ > 0) {
            endProcessGroup(pid_);
            pid_ = -1;
        }
    }
    // The server's line up to its newline, or empty when it ends or the time is up first. The
    // server writes the number and the newline apart and ends when the newline finds the pipe
    // closed, leaving its number to the next server started: the pipe stays open until both are in.
    static std::string numberLine(int reader)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
        std::string line;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd ready{reader, POLLIN, 0};
            char bytes[16];
            ssize_t got = 0;
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1
                || (got = read(reader, bytes, sizeof bytes)) <= 0)
                return "";
            line.append(bytes, static_cast<size_t>(got));
        }
        return line;
    }
    // Whether our server has not ended.
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    static constexpr const char* kXvfb = "/usr/bin/Xvfb";
    static constexpr const char* kXdotool = "/usr/bin/xdotool";
    // A loaded machine starts a server in seconds; the wait costs time only when one fails.
    static constexpr int kStartSeconds = 120;
    // Each look starts an xdotool client of the server: a few a second, not hundreds.
    static constexpr int kPollMs = 100;

    TempDir dir_;
    std::string log_ = dir_.file("xvfb.txt");
    std::string out_ = dir_.file("xdotool.txt");
    pid_t pid_ = -1;
    std::string name_;
};

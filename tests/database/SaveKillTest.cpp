// Saves killed by a signal in a child process: every open afterwards gives exactly the old or
// exactly the new database.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TestPaths.h"
#include "core/GuiLog.h"
#include "DatabaseFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The limit holds for one readLine call, not for a whole child: finish starts it anew for each
// line.
constexpr int kTimeoutMs = 120000;

// The save child, its output read line by line; killed when it is left running.
class SaveChild {
public:
    // Starts the child with its standard output on a pipe. When the pipe or the spawn fails, pid_
    // is -1 and started() answers false, so callers check that before they read.
    explicit SaveChild(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> all{testPath("SAVE_CHILD")};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers refer into the strings of the list above, so they are collected only once
        // it is complete: adding to it later could move the strings.
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        // The argument array has to end with a null pointer.
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, testPath("SAVE_CHILD").c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its own writing end. While it stayed open, read would never
        // report the end of the output, even with the child dead.
        close(fds[1]);
        out_ = fds[0];
    }
    ~SaveChild()
    {
        kill();
        if (out_ >= 0)
            close(out_);
    }
    SaveChild(const SaveChild&) = delete;
    SaveChild& operator=(const SaveChild&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line of output; "" at the end of the output or when the time is up.
    std::string readLine(int timeoutMs)
    {
        // A fixed deadline, so that output arriving in small pieces cannot extend the wait.
        Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // The buffer is searched before the clock is looked at, so a line already received is
            // returned even with no time left. After a chunk "saved 2\nsaved 3\n" the first call
            // returns "saved 2" and the next one "saved 3" without reading.
            size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            pollfd ready{out_, POLLIN, 0};
            if (left <= 0 || poll(&ready, 1, left) <= 0)
                return "";
            char chunk[256];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                // Tells the end of the output from a timeout, as both return "". An unfinished
                // last line is not handed out.
                ended_ = true;
                return "";
            }
            buffered_.append(chunk, static_cast<size_t>(n));
        }
    }

    // Waits for the child to end on its own; its exit code, -1 when it had to be killed.
    int finish()
    {
        // Draining the output keeps the child from blocking on a full pipe. The loop ends at the
        // end of the output or when one line takes too long.
        while (!readLine(kTimeoutMs).empty()) {
        }
        if (!ended_) {
            kill();
            return -1;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        // Once waited for, the number may be given to another process, so it is forgotten before
        // the destructor calls kill.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it ensures
    // that it no longer writes when the test opens the database. The pipe stays open, and lines
    // written before the death can still be read.
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
    bool ended_ = false;   // the child closed its output
};

class SaveKillTest : public DatabaseTest {
protected:
    static constexpr const char* kName = "Demo";

    // The order must match the positions in which the child's main reads its arguments.
    std::vector<std::string> childArgs(int scenarios, bool oneFile, bool backup, int first, int last,
                                       const char* stop) const
    {
        return {dbs_.path(), kName, std::to_string(scenarios), oneFile ? "1" : "0", backup ? "1" : "0",
                std::to_string(first), std::to_string(last), stop};
    }

    // A whole save of one generation by a child.
    void saveGeneration(int scenarios, bool oneFile, int generation)
    {
        // First and last generation are the same, which makes one save, and "-" lets it run
        // through without a stop.
        SaveChild child(childArgs(scenarios, oneFile, false, generation, generation, "-"));
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.finish(), 0);
    }

    // The one generation every scenario of the opened database holds; -1 for a mix or a
    // database that does not open whole.
    int openedGeneration(int scenarios)
    {
        reset();
        if (db.open(dbs_.path().c_str(), kName) != 1 || db.saveRefusal() || db.scenarios.nbElem() != scenarios)
            return -1;
        // -2 stands for no scenario seen yet, so the first one sets the value and the others must
        // agree. Generations 3, 3 and 4 give -1.
        int generation = -2;
        for (ScnRep* scenario : db.scenarios) {
            int g = -1;
            if (!scenario->desc.text || std::sscanf(scenario->desc.text, "generation %d", &g) != 1)
                return -1;
            if (generation != -2 && g != generation)
                return -1;
            generation = g;
        }
        return generation;
    }

    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dbs_.file(kName)))
            names.push_back(entry.path().filename().string());
        return names;
    }

    size_t temporaries() const
    {
        size_t n = 0;
        for (const std::string& name : folderEntries())
            n += name.find(".tmp.") != std::string::npos;
        return n;
    }
};

// Steps up to "journal" leave the old database, and from "journaled" on the next open completes
// the new one. The generation opened is therefore 1, 1, 2, 3 and 4 over the five cases, each
// building on the one before.
TEST_F(SaveKillTest, AMultipleFilesSaveKilledAtEachStepOpensAsTheOldOrTheNewDatabase)
{
    constexpr int kScenarios = 2000;
    struct Case {
        const char* step;
        bool renewed;      // the next open gives the new database, finishing the save and logging it
    };
    const Case cases[] = {
        {"written", false}, {"journal", false}, {"journaled", true}, {"renaming", true}, {"backup", true},
    };
    saveGeneration(kScenarios, false, 1);
    int old = 1;
    for (const Case& c : cases) {
        std::string oldContents = fileBytes(dbFile(kName, "Demo.db"));
        {
            SaveChild child(childArgs(kScenarios, false, true, old + 1, old + 1, c.step));
            ASSERT_TRUE(child.started());
            // The child makes a single save, so its first line is "stop" if it reaches the step
            // and "saved" with a number if it does not.
            ASSERT_EQ(child.readLine(kTimeoutMs), "stop") << c.step;
            child.kill();
        }
        if (std::string(c.step) == "backup") {
            EXPECT_EQ(fileBytes(dbFile(kName, "Demo.db")), oldContents) << "the old contents file keeps its name";
            // Two unreadable or empty files would also compare equal, so the contents must not be
            // empty.
            EXPECT_FALSE(oldContents.empty());
        }
        FILE* log = std::tmpfile();
        // Only the open is logged to this file, because that is where an interrupted save is
        // finished and reported. The global pointer is cleared before the file is closed.
        guiLog = log;
        int opened = openedGeneration(kScenarios);
        guiLog = nullptr;
        std::string logged = streamBytes(log);
        std::fclose(log);
        EXPECT_EQ(opened, c.renewed ? old + 1 : old) << c.step;
        EXPECT_EQ(logged.find("Finished the save") != std::string::npos, c.renewed) << c.step << logged;
        EXPECT_FALSE(fs::exists(dbFile(kName, "Demo.db.saving"))) << c.step;
        for (const std::string& name : folderEntries()) {
            // A temporary's random end may read ".bak" too; the killed child's are checked below.
            if (name.find(".bak") != std::string::npos && name.find(".tmp.") == std::string::npos) {
                EXPECT_EQ(fileBytes(dbFile(kName, name)).substr(0, 4), "490\n") << name;
            }
        }

        // The child's preferences belong to its own process, so the packaging has to be set here
        // again to match.
        programPreferences().oneFilePackaging = 0;
        ASSERT_EQ(db.save(dbs_.path().c_str(), kName), 1) << c.step;
        EXPECT_EQ(temporaries(), 0u) << "the save removes what the killed one left, " << c.step;
        // The save above wrote back the generation just opened, which makes it the old one for the
        // next case.
        old = opened;
    }
}

// Without fixed stop steps, the kill can fall anywhere in a save or between two. The seed is
// traced so that a failing sequence of delays can be repeated.
TEST_F(SaveKillTest, SavesKilledAtRandomMomentsOpenAsAWholeGeneration)
{
    std::random_device device;
    unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (bool oneFile : {false, true}) {
        constexpr int kScenarios = 300;
        fs::remove_all(dbs_.file(kName));
        saveGeneration(kScenarios, oneFile, 1);
        int next = 2;
        for (int kill = 0; kill < 10; ++kill) {
            // A range of a thousand further generations keeps the child saving until it is killed.
            SaveChild child(childArgs(kScenarios, oneFile, false, next, next + 1000, "-"));
            ASSERT_TRUE(child.started());
            Clock::time_point start = Clock::now();
            ASSERT_FALSE(child.readLine(kTimeoutMs).empty());
            auto oneSave = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            // The time to the first line covers start-up and one save. If that took 40 ms, the
            // delay is drawn from 0 to 81 ms; the added 1 leaves a choice even when 0 ms were
            // measured.
            int delay = std::uniform_int_distribution<int>(0, static_cast<int>(2 * oneSave + 1))(random);
            // The line just read reported the child's first generation, so that one counts as
            // saved even if no other line follows.
            int saved = next;
            Clock::time_point until = Clock::now() + std::chrono::milliseconds(delay);
            while (Clock::now() < until) {
                int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
                std::string line = child.readLine(left);
                if (!line.empty())
                    std::sscanf(line.c_str(), "saved %d", &saved);
            }
            child.kill();
            // The lines the child wrote before it died tell the last save it finished.
            for (std::string line; !(line = child.readLine(kTimeoutMs)).empty();)
                std::sscanf(line.c_str(), "saved %d", &saved);
            int opened = openedGeneration(kScenarios);
            // The child may die after a save is complete or can be completed, but before its line
            // is written. With "saved 5" as the last line, opening may therefore give 5 or 6, but
            // nothing older or mixed.
            EXPECT_TRUE(opened == saved || opened == saved + 1)
                << (oneFile ? "one file" : "multiple files") << ": saved " << saved << ", opened " << opened;
            // Starts above both numbers, so a generation left by this child cannot be taken for
            // one saved by the next.
            next = std::max(opened, saved) + 1;
        }
    }
}

} // namespace

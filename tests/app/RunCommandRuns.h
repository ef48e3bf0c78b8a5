#pragma once

// A test of the README's run command: the command with options, on the build folder the
// run_command test built, and what tells why a wait on the program it starts failed.

#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "ProgramRuns.h"
#include "TestFiles.h"

class RunCommandRuns : public ProgramRuns {
protected:
    static std::vector<std::string> runCommand(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{"/bin/sh", testPath("SOURCE_DIR", "/scripts/run.sh"), "/nosplash"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
    std::string logs() const override
    {
        std::string text = "--- output\n" + fileBytes(output_);
        for (const std::string& file : {install_ + "/gui_out.txt", install_ + "/sim_out.txt"})
            text += "--- " + file + "\n" + fileBytes(file);
        return text;
    }
    // Whether the process has ended, every ended child reaped.
    static bool gone(pid_t pid)
    {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return kill(pid, 0) != 0;
    }

    TempDir scratch_;
    std::string output_ = scratch_.file("output.txt");
    std::string install_ = testPath("RUN_BUILD", "/install");
};

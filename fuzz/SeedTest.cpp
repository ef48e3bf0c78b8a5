// Every fuzz target on the good file of its kind, its committed corpus and the inputs that once
// broke it, in a child process each, so that a fault names its input.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const char* target)
{
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(BRX_FUZZ_DIR) / kind / target;
        if (fs::is_directory(folder))
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The exit status of the target run on the input in a child.
int runInChild(const FuzzTarget& target, const std::string& input)
{
    const pid_t child = fork();
    if (child == 0) {
        target.run(input);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool ranClean(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FuzzSeedTest, EveryTargetTakesTheFileItsObjectWrites)
{
    ASSERT_FALSE(fuzzTargets().empty());
    for (const FuzzTarget& target : fuzzTargets()) {
        const int status = runInChild(target, target.seed());
        EXPECT_TRUE(ranClean(status)) << target.name << " broke on its own file (status " << status << ")";
    }
}

TEST(FuzzSeedTest, EveryTargetReadsItsCorpusAndFixedCrashesWithoutFault)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        for (const fs::path& input : inputsOf(target.name)) {
            const int status = runInChild(target, fuzz::fileBytes(input.string()));
            EXPECT_TRUE(ranClean(status))
                << target.name << " broke on " << input << " (status " << status << ")";
        }
    }
}

}  // namespace

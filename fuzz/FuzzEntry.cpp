// libFuzzer's entry of a program built for one target: the target of BRX_FUZZ_NAME. With
// BRX_FUZZ_SEEDS naming a folder, the target's good file is put there first as "seed". With
// BRX_FUZZ_TALLY naming a folder, the program only reads each file there and its own good file,
// each in a child of its own, and says which it read whole.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "core/Str.h"

namespace {

const FuzzTarget& chosenTarget()
{
    for (const FuzzTarget& target : fuzzTargets())
        if (std::strcmp(target.name, BRX_FUZZ_NAME) == 0)
            return target;
    std::fprintf(stderr, "no fuzz target %s\n", BRX_FUZZ_NAME);
    std::abort();
}

// Whether the target reads the input whole, read in a child of its own.
bool readsWhole(const std::string& input)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(chosenTarget().run(input).whole ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The committed corpus holds the fuzzer's inputs, most of them broken files that reach the
// reader's refusals: they are counted apart from the target's own good file.
void tallyWholeReads(const char* folder)
{
    int files = 0;
    int whole = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        whole += readsWhole(fuzz::fileBytes(entry.path().string()));
    }
    std::printf("read whole: own file %s; committed inputs %d of %d, %d refused\n",
                readsWhole(chosenTarget().seed()) ? "whole" : "NOT WHOLE", whole, files, files - whole);
    std::exit(0);
}

// Gives every slot of the pooled strings' ring its buffer. A slot keeps its first buffer for
// good, so an input that hands out a slot for the first time allocates more than it frees:
// libFuzzer then runs it again with a full leak scan, for each of the first thousand or so inputs.
void fillStringRing()
{
    const char* first = strGetNew(0);
    while (strGetNew(0) != first) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("BRX_FUZZ_TALLY"))
        tallyWholeReads(folder);
    // What the readers print on the standard output (an import's warnings, line after line for
    // each input) would fill gigabytes of a night's log: unless BRX_FUZZ_LOG asks for the
    // readers' words, it goes nowhere. libFuzzer writes to the standard error.
    if (!std::getenv("BRX_FUZZ_LOG") && !std::freopen("/dev/null", "w", stdout))
        std::perror("/dev/null");
    if (const char* folder = std::getenv("BRX_FUZZ_SEEDS"))
        fuzz::writeBytes(std::string(folder) + "/seed", chosenTarget().seed());
    fillStringRing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzRun run = chosenTarget().run;
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

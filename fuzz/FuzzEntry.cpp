// libFuzzer's entry of a program built for one target: the target of BRX_FUZZ_NAME. With
// BRX_FUZZ_SEEDS naming a folder, the target's good file is put there first as "seed".

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"

namespace {

const FuzzTarget& chosenTarget()
{
    for (const FuzzTarget& target : fuzzTargets())
        if (std::strcmp(target.name, BRX_FUZZ_NAME) == 0)
            return target;
    std::fprintf(stderr, "no fuzz target %s\n", BRX_FUZZ_NAME);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("BRX_FUZZ_SEEDS"))
        fuzz::writeBytes(std::string(folder) + "/seed", chosenTarget().seed());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzRun run = chosenTarget().run;
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

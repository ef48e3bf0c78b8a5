/*
 * Makes a microsecond clock stamp, writes it as a text line and finds it again with the same
 * format, which both directions share.
 */
#include "launch/GenerationStamp.h"

#include <chrono>

namespace {

constexpr const char* kStampLine = "generation %lld\n";

} // namespace

int64_t generationStamp = 0;

void newGenerationStamp()
{
    using namespace std::chrono;
    generationStamp = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void writeGenerationStamp(FILE* file)
{
    if (generationStamp)
        std::fprintf(file, kStampLine, static_cast<long long>(generationStamp));
}

int64_t readGenerationStamp(FILE* file)
{
    // The side sections that the winds, roads and HMI append come after it.
    long long stamp = 0;
    char line[128];
    // Stops at the first nonzero stamp; a null file or one without such a line leaves 0.
    while (!stamp && file && std::fgets(line, sizeof line, file))
        if (std::sscanf(line, kStampLine, &stamp) != 1)
            stamp = 0;
    return stamp;
}

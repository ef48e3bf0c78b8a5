#pragma once

// The example plug-ins' record: each call appends a line to the file that BRX_PLUGIN_RECORD
// names, so that a test reads what the plug-in was called with, also after it is unloaded.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

inline void recordLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline void recordLine(const char* format, ...)
{
    const char* path = std::getenv("BRX_PLUGIN_RECORD");
    FILE* file = path ? std::fopen(path, "a") : nullptr;
    if (!file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

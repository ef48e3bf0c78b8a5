#pragma once

// The start-up options of the command line, read once at program start.

#include <cstdint>
#include <cstdio>

struct StartupOptions {
    static constexpr int kNameSize = 256;

    uint8_t loadDatabase = 0;
    uint8_t createDatabase = 0;
    uint8_t readOnly = 0;
    uint8_t noSplash = 0;
    uint8_t generateCode = 0;
    uint8_t buildEngine = 0;
    uint8_t startEngine = 0;
    uint8_t exitWhenDone = 0;
    char dbName[kNameSize] = "";
    char templateName[kNameSize] = "";
};

// The program's options; cleared and filled by parseCommandLine.
extern StartupOptions startupOptions;

// Clears the options and reads the command line without the program name (tokens at blanks,
// exact and case-sensitive). "/?" prints the usage on out and reading goes on. A name keeps '/'
// and has '\\' turned into '/'; a name of more than 255 characters is refused: its field stays
// empty and the refusal is written on out. False when a name was refused.
bool parseCommandLine(const char* line, StartupOptions& options, FILE* out);

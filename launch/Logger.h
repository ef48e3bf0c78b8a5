#pragma once

// Not built yet: the logger section of the database, its record sets of recorded runs. It holds
// none; the runtime-link subsystem replaces it.

#include <cstdint>

#include "database/EmptySection.h"

class Logger final : public EmptySection {
public:
    Logger() : EmptySection("the logger") {}

    // Empties the record sets.
    void clear() {}
    void relink() {}
    void runStart() {}
    void runStop() {}
    const char* checkWarnings() { return nullptr; }
    const char* checkErrors() { return nullptr; }

    int32_t rewind = 0;  // a replay was moved back in time
};

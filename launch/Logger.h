#pragma once

// Not built yet: the logger section of the database, its record sets of recorded runs. It holds
// none; the runtime-link subsystem replaces it.

#include <cstdint>

#include "database/EmptySection.h"
#include "launch/RtcBlock.h"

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
    // Not built yet: the logger's modes; the control block's mode word keeps one (125
    // recording, 126 replaying).
    void setMode(int32_t mode) const { setRtcLoggerMode(mode); }
    bool isMode(int32_t mode) const { return rtcLoggerMode() == mode; }

    int32_t rewind = 0;  // a replay was moved back in time
};

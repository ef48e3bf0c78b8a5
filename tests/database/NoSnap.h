#pragma once

// Grid snapping off for the time of a test.

#include <cstdint>

#include "database/Database.h"

class NoSnap {
public:
    NoSnap() : previous_(database().grid.snapOn) { database().grid.snapOn = 0; }
    ~NoSnap() { database().grid.snapOn = previous_; }
    NoSnap(const NoSnap&) = delete;
    NoSnap& operator=(const NoSnap&) = delete;

private:
    int16_t previous_;
};

#pragma once

// The navigation database of the navigation section: the database with its name, its file and
// the run-time bookkeeping.

#include <cstdint>

#include "core/Array.h"
#include "navigation/RNavDb.h"

// A record as it was before a change made while the simulation ran.
struct RNavBackup {
    RNavBackup() = default;
    ~RNavBackup();
    RNavBackup(const RNavBackup&) = delete;
    RNavBackup& operator=(const RNavBackup&) = delete;

    std::int32_t kind = RNAV_NONE; // RNAV_NAVAID, RNAV_WAYPOINT or RNAV_AIRPORT
    void* record = nullptr;        // a heap copy of that kind, owned
};

class RNavRep : public RNavDb {
public:
    RNavRep() = default;
    ~RNavRep();
    RNavRep(const RNavRep&) = delete;
    RNavRep& operator=(const RNavRep&) = delete;

    // Empties the database, its name and its file.
    void clear();

    const char* filePath() const { return path_; }
    // A heap copy of the path; null drops it.
    void setPath(const char* path);

    char name[80] = {};
    std::int16_t hidden = 0; // neither drawn nor picked

    DArray<RNavBackup> backups;
    FArray<void> others;
    std::int32_t handle = 0; // from the simulation database

private:
    char* path_ = nullptr;
};

#pragma once

// The navigation database of the navigation section: the database with its name, its file and
// the run-time bookkeeping.

#include <cstdint>

#include "core/Array.h"
#include "navigation/rnav/RNavDb.h"

class Draw;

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

    // The name, cut to its field, spaces as '_'.
    void setName(const char* text);
    // Empties the database, its name and its file; then, when a file is found for the path
    // (findFile), takes it and reads it (openFile).
    void setFile(const char* path);
    // Empties the database, gives it the file (setFile) and processes it; the items marked as
    // added, which no .rnav file holds, are kept through it. Nothing changes when they cannot
    // be kept aside.
    void reread(const char* path);
    // Reads the file of the path: the name becomes its file name without ".rnav"; a file that
    // cannot be read leaves the database empty, named "ErrorRNav", without a path. 1 when read.
    int openFile();
    // The navigation block of the simulation database file: name, file, settings, hidden flag,
    // parameters and the items added by the user. load reads the file the block names first.
    void save(FILE* file) const;
    int load(FILE* file, int dbVersion);
    using RNavDb::save;

    // A navaid (2301), waypoint (2302), holding (2303) or airport (2304) at the position, named
    // after the item counter and selected, its editor asked for; a holding needs a selected
    // navaid or waypoint as its fix. 0, with a warning, while the simulation runs or is paused.
    int newItemAt(const WCoord& position, int kind, void* selected, int selectedKind);
    // Keeps the values of a navaid, waypoint or airport about to change while the simulation
    // runs; 1 when kept, 0 for any other kind.
    int backupItem(const void* item, int kind);
    // Puts the kept values back, newest first, into the items found by their identifiers; a
    // backup whose item is gone is dropped. The backups are emptied.
    void restoreEdits();

    // The map-drawing plug-ins' navigation call with the current scenario and the mode (0 the
    // map, 16 the run-time map), unless hidden or empty of containers.
    void draw(Draw* drawing, int mode);
    // The same call's pick (mode 1): its answer, 0 when it is not made.
    int pickPlugin(Draw* drawing);
    // The screen data for the terrain's view.
    void reproject(TerrainRep* terrain);

    const char* filePath() const { return path_; }
    // A heap copy of the path; null drops it.
    void setPath(const char* path);

    char name[80] = {};
    std::int16_t hidden = 0; // neither drawn nor picked

    DArray<RNavBackup> backups;
    FArray<void> others;
    std::int32_t handle = 0; // from the simulation database

private:
    bool drawable() const;

    char* path_ = nullptr;
};

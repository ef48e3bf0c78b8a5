#pragma once

// The satellite catalogue of the navigation section: named two-line element sets imported
// from the text files public catalogues publish. The entries live in memory only; the database
// keeps the catalogue's name and file.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"

// One entry: each text ends in CR LF.
struct SatTLE {
    char name[50];
    char line1[80];
    char line2[80];
};

class SpaceDb {
public:
    static constexpr int kType = 132;
    // The columns of a standard element line.
    static constexpr size_t kElementColumns = 69;

    SpaceDb() = default;
    ~SpaceDb() { clear(); }
    SpaceDb(const SpaceDb&) = delete;
    SpaceDb& operator=(const SpaceDb&) = delete;

    // No name, no file, no entries.
    void clear();
    // No entries and no file.
    void reset();
    // Empties the name and keeps the path (a relative one in the data folder's Satellite
    // folder, else that folder's file of its name) only when a file is there. Reads no entry.
    void setFile(const char* path);
    // Appends the sets of a catalogue file (a relative path as setFile finds it): the number
    // added; 0, nothing changed, when it cannot be opened. A repeated name gets "_" and the
    // entry count; texts longer than their field are cut to it, logged.
    int importText(const char* path);
    // The first entry of that name (with its CR LF), case ignored; null when none.
    SatTLE* findByName(const char* text) const;
    // The name and the file as two text tokens, "***" without a file.
    void save(FILE* out) const;
    // The two tokens of save, the file through setFile: 1; 0 when the record ends early.
    int load(FILE* in);

    char name[80] = "";
    char* file = nullptr;   // malloc'ed
    DArray<SatTLE> sats;
    int32_t type = kType;
};

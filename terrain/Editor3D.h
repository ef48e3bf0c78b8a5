#pragma once

// The scenario's 3-D world settings: whether the 3-D editor shows at start, the 3-D database file
// and its placement (terrain and objects offsets, bounding box).

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/WCoord.h"

class Editor3D {
public:
    // Stores the path; null or "" leaves no file name.
    void setFile(const char* path);
    // The file name, null when there is none.
    const char* getFile() const { return file.empty() ? nullptr : file.c_str(); }

    // "%d\n" show-at-start, the file token, then the terrain offset, objects offset, bottom-left,
    // top-right and centre.
    bool save(FILE* out) const;
    // 0 when the record ends early (logged with the place); the fields keep what was read.
    int load(FILE* in);

    std::int32_t showAtStart = 0;
    WCoord terrainOffset;
    WCoord objectsOffset;
    WCoord bottomLeft;
    WCoord topRight;
    WCoord centre;
    std::string file;
};

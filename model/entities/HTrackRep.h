#pragma once

// The track history of an entity: the positions it passed while the simulation ran, newest
// first. Only the settings are kept in files; the points live while the workstation runs.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"

struct HTPlot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float lat = 0.0f;  // the record's geodetic position, when it is valid
    float lon = 0.0f;
    float alt = 0.0f;
    float spare[3] = {};
    float time = 0.0f;  // run time of the point
};

class HTrackRep {
public:
    HTrackRep() = default;
    // A track with the settings of other and no points.
    HTrackRep(const HTrackRep& other);
    HTrackRep& operator=(const HTrackRep&) = delete;

    // Inserts a point first and answers it; null when the track is off, a replay was moved back
    // in time, or the point lies within a squared distance of 5 of the newest.
    HTPlot* addPoint(double x, double y, double z, float time);
    // Removes the points older than length seconds before now, or later than now; a length of
    // -1 keeps every point.
    void prune(float now);
    // Deletes every point.
    void clear();
    // "%d\t%d\t%d\n": on, style, length.
    void save(FILE* file) const;
    // A length of 0 turns the track off, and so does a length above 50000 in files before
    // version 61; 0 (logged) when the line is broken.
    int load(FILE* file, int version);

    int16_t on = 1;
    int16_t refresh = 1;
    int16_t style = 1;
    int16_t length = 15;  // seconds; -1 keeps every point
    int16_t counter = 0;
    DArray<HTPlot> points;
};

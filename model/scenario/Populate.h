#pragma once

// The population of an area of the map with clones of a scenario's entities, picked at random
// (randomValue, core/RandomSource.h): on a segment at equal spacing, or at random points of a
// rectangle, a circle or a special zone.

#include <vector>

class EntRep;
class ScnRep;
struct SpecialZone;

struct PopulateArea {
    enum Shape { kSegment, kRectangle, kCircle, kSpecialZone };
    int shape = kRectangle;
    // Map-pane pixels (y up): segment start, rectangle corner or circle centre; segment end,
    // opposite corner, or in x the circle's radius. A zone has map coordinates of its own.
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    const SpecialZone* zone = nullptr;
};

// The absolute value of the leading decimal number of the text (0 for none), at most INT_MAX.
int populationTarget(const char* text);

// Adds count clones of the sources to the scenario, unselected, each at the source's altitude
// and fitted to the terrain; the entities and catalog are sorted once at the end. The installed
// progress window shows the progress and its Cancel stops the loop, keeping the clones made.
// The number of clones made; none without sources or for a zone without parts.
int populateArea(ScnRep& scenario, const std::vector<EntRep*>& sources, const PopulateArea& area, int count);

#pragma once

// SVG map sets made by hand: each a rectangle and a line across it, so that the set's box is the
// rectangle's.

#include <gtest/gtest.h>

#include <string>

#include "terrain/TerrainRep.h"

inline SvgMapSet& addSvgSet(SvgMapRep& map, const char* name, double x, double y, double w, double h)
{
    SvgMapSet& set = map.sets.emplace_back();
    set.name = name;
    SvgShape rect;
    rect.values = {x, y, w, h};
    set.shapes[kSvgRect].push_back(rect);
    SvgShape line;
    line.values = {x, y, x + w, y + h};
    set.shapes[kSvgLine].push_back(line);
    set.updateBounds();
    map.updateBounds();
    return set;
}

// The set's lower corner and size within a millimetre.
inline void expectBox(const SvgMapSet& set, double x, double y, double w, double h)
{
    EXPECT_NEAR(set.lowerLeft.x, x, 1e-3) << set.name;
    EXPECT_NEAR(set.lowerLeft.y, y, 1e-3) << set.name;
    EXPECT_NEAR(set.getWidth(), w, 1e-3) << set.name;
    EXPECT_NEAR(set.getHeight(), h, 1e-3) << set.name;
}

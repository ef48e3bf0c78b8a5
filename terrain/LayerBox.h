#pragma once

// What the terrain layers share to place and cull their items: a box of flat metres grown over
// corners, its rectangle on the map pane, and the ground effect that raises or digs a surface.

#include <cmath>
#include <limits>

#include "core/WCoord.h"

class TerrainRep;

// The lower and the higher of two values, -0 below +0: extremes that do not hang on the order in
// which the values come, so that a box saved and read back is the same box.
inline double lowerOf(double a, double b)
{
    return b < a || (b == a && std::signbit(b)) ? b : a;
}
inline double higherOf(double a, double b)
{
    return a < b || (a == b && !std::signbit(b)) ? b : a;
}

// A box of flat metres; empty until a corner is added.
struct LayerBox {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();

    // A corner of any kind, converted to flat metres first.
    void grow(const WCoord& corner);
    void grow(double x, double y)
    {
        x0 = lowerOf(x0, x);
        y0 = lowerOf(y0, y);
        x1 = higherOf(x1, x);
        y1 = higherOf(y1, y);
    }
    void grow(const LayerBox& other);
    bool empty() const { return !(x0 <= x1 && y0 <= y1); }
    // Flat corners at altitude 0; (0, 0) for an empty box.
    WCoord lowerLeft() const;
    WCoord upperRight() const;
};

// A rectangle of the map pane, x0 <= x1 and y0 <= y1.
struct ScreenBox {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    // The larger side in pixels: what a layer compares with its minimum pixel size.
    float size() const { return width() > height() ? width() : height(); }
    bool overlaps(const ScreenBox& other) const;
};

// The box on the terrain's map pane at its current zoom.
ScreenBox screenBoxOf(const TerrainRep& terrain, const LayerBox& box);

// A surface effect of radius r at distance d from its centre moves an altitude towards the
// effect's: old + (altitude - old) sin(90 (1 - d / r) degrees) inside the radius, so that the
// centre takes the altitude and the rim keeps its height; unchanged at or beyond the rim and for
// a radius not above 0.
double groundEffect(double old, double altitude, double distance, double radius);

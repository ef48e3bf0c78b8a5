/*
 * Gathers corners of any kind into a box of flat metres, which screenBoxOf projects to pane pixels
 * for overlap and size tests; groundEffect works apart from the boxes, on altitudes alone.
 */
#include "terrain/LayerBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "terrain/TerrainRep.h"

void LayerBox::grow(const WCoord& corner)
{
    WCoord flat = corner;
    flat.convert(WC_XYZ);
    grow(flat.x, flat.y);
}

void LayerBox::grow(const LayerBox& other)
{
    // An empty box has infinite corners, which would stretch this one without limit.
    if (other.empty())
        return;
    grow(other.x0, other.y0);
    grow(other.x1, other.y1);
}

WCoord LayerBox::lowerLeft() const
{
    return empty() ? WCoord() : WCoord(x0, y0, 0.0);
}

WCoord LayerBox::upperRight() const
{
    return empty() ? WCoord() : WCoord(x1, y1, 0.0);
}

bool ScreenBox::overlaps(const ScreenBox& other) const
{
    return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
}

ScreenBox screenBoxOf(const TerrainRep& terrain, const LayerBox& box)
{
    if (box.empty())
        return {};
    const float ax = terrain.toScreenX(box.x0);
    const float bx = terrain.toScreenX(box.x1);
    const float ay = terrain.toScreenY(box.y0);
    const float by = terrain.toScreenY(box.y1);
    // Sorted again, so x0 <= x1 and y0 <= y1 hold whichever way the pane's axes run.
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

double groundEffect(double old, double altitude, double distance, double radius)
{
    // The negated tests also return old for a NaN radius or distance.
    if (!(radius > 0.0) || !(distance < radius))
        return old;
    // Halfway out the angle is 45 degrees: old 100 and altitude 200 give about 170.7.
    const double angle = std::numbers::pi / 2.0 * (1.0 - distance / radius);
    return old + (altitude - old) * std::sin(angle);
}

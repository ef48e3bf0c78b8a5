#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "core/Canvas.h"

class Preferences;

// Whether p lies within tolerance units of (x, y) in both directions, bounds included.
inline bool isNear(CanvasPoint p, int x, int y, int tolerance)
{
    return std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance;
}

// A diagram point in pixels at a zoom, cut toward zero.
inline CanvasPoint zoomed(CanvasPoint p, float zoom)
{
    return {static_cast<int>(p.x * zoom), static_cast<int>(p.y * zoom)};
}

// A diagram value in the 16-bit range, held at its ends instead of wrapping.
inline int16_t clampedInt16(long long value)
{
    return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

// The band across the middle of an interface manager's page (left, top, right, bottom) from
// the diagram view's size.
void layoutAxisBand(int band[4]);
// The labels of the sides of the band, in yellow on blue: above at the top of the view, below
// at its bottom.
void drawSideLabels(Canvas* canvas, const char* above, const char* below);

// A tag on a stalk from an item's anchor: the stalk from (dx, dy) pixels up and left of the anchor
// at the zoom, a dot of the colour dot at its end, and from zoom 1 on the label, underlined, right
// of the dot; an empty label is not written.
void drawStalkTag(Canvas* canvas, CanvasPoint anchor, CanvasPoint offset, int colour, int dot, const char* label,
                  float zoom);

// A text in the colour on a solid brush, its top-left corner at (x, y).
void drawBanner(Canvas* canvas, int x, int y, const char* text, int colour, int brush);

// The arrow head of the segment from (x1, y1) to (x2, y2): into out the first wing, the tip
// and the second wing, each scaled and cut toward zero. The wings lie length behind the tip and
// length/2 to either side. The tip is the end of the segment, its middle for mode 1 and its
// start for mode 2. Coinciding points leave out untouched.
void drawArrowHead(int x1, int y1, int x2, int y2, int32_t out[6], float scale, double length, int mode);

// The grid of a diagram pane: shown or not, snapping or not, its step in diagram units and
// its scroll offsets. A step of 0 or less neither snaps nor draws.
class DiagramGrid {
public:
    // Show, snap and step from the program's preferences, or from the record given; no offsets.
    void init();
    void init(const Preferences& preferences);
    // With show and snap set, rounds both coordinates toward zero to a multiple of the step.
    void snap(int* x, int* y) const;
    // Lines step apart across the area, every fourth one darker.
    void draw(Canvas* canvas, int dx, int dy, int width, int height) const;
    // The same lines, each with its colour: (x0, y0, x1, y1, colour).
    using GridLine = std::function<void(int, int, int, int, int)>;
    void forEachLine(int dx, int dy, int width, int height, const GridLine& line) const;

    int16_t show = 0;
    int16_t snapOn = 0;
    int32_t step = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;

private:
    bool usable() const { return step > 0; }
};

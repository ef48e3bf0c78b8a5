#pragma once

// The run-time plot of a chart in its window's drawing pane: the chart's axes stretched by the
// window's zooms, the value under the mouse, and the drawing of the axes, the grid and the
// entries' points.

#include <string>

#include "model/entities/CurvesRep.h"

class Canvas;
class ChartRep;

class ChartPlot {
public:
    // The plot of the chart in a pane of width by height pixels, with the horizontal and the
    // vertical zoom (0 none).
    ChartPlot(const ChartRep& chart, int width, int height, float hZoom, float vZoom);

    // The zoom of a scroll bar position from 0 to 100: -10 at 0, 0 at 50, +10 at 100.
    static float zoomAt(int position);
    // A maximum or a step under a zoom: divided by z + 1 for z > 0, multiplied by 1 - z for z < 0.
    static float zoomed(float value, float zoom);
    // The colour of an entry without an entity, by its index.
    static int paletteColour(int index);

    // False when nothing can be plotted: an axis without extent or a pane too small.
    bool valid() const { return mapping_.valid(); }
    // " x=%.2f, y=%.2f   " of the value at the pixel; "" when nothing can be plotted.
    std::string readout(int px, int py) const;
    // The white pane, then, when the plot is valid, the axes, the grid and the entries.
    void draw(Canvas& canvas) const;

private:
    void drawAxes(Canvas& canvas) const;
    void drawGrid(Canvas& canvas) const;
    void drawEntries(Canvas& canvas) const;

    const ChartRep& chart_;
    PlotMapping mapping_;
    float xStep_;
    float yStep_;
};

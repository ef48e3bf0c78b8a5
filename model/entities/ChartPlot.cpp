/*
 * Draws a chart's curves in a pane and turns a pixel back into axis values. The constructor fixes
 * the mapping and grid steps for one size and pair of zooms, while the chart is held by reference
 * and must outlive the plot. Drawing goes in layers, with the curves last so that they lie on top.
 * The steps share the canvas state: the solid pen set for the axes also serves the grid and the
 * curves.
 */
#include "model/entities/ChartPlot.h"

#include <cstdio>
#include <vector>

#include "core/Canvas.h"
#include "model/entities/ChartRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"

namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kGrey = 0x808080;
constexpr int kLightGrey = 0xC0C0C0;
constexpr int kMargin = 20;
constexpr int kLabelSpacing = 100;
constexpr int kNameX = 100;
constexpr int kNameY = 20;
constexpr int kNameStep = 15;

// "%.1f" for a step below 1, else the value truncated.
void label(Canvas& canvas, int x, int y, float value, float step)
{
    char text[64];
    if (step < 1.0f)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    canvas.textOut(x, y, text);
}

}  // namespace

// Only maxima and steps are zoomed, the minima stay: an axis from 0 to 100 with step 10 at zoom 1
// is mapped over 0 to 50 with a grid step of 5.
ChartPlot::ChartPlot(const ChartRep& chart, int width, int height, float hZoom, float vZoom)
    : chart_(chart),
      mapping_{chart.xAxis.min, zoomed(chart.xAxis.max, hZoom), chart.yAxis.min, zoomed(chart.yAxis.max, vZoom),
               width, height, 0, 0},
      xStep_(zoomed(chart.xAxis.step, hZoom)),
      yStep_(zoomed(chart.yAxis.step, vZoom))
{
}

float ChartPlot::zoomAt(int position)
{
    return static_cast<float>(position * 20 - 1000) * 0.01f;
}

float ChartPlot::zoomed(float value, float zoom)
{
    // The divisor is above 1 here, so it cannot be zero: zoom 3 turns 100 into 25, and zoom -3
    // below turns it into 400.
    if (zoom > 0.0f)
        return value / (zoom + 1.0f);
    if (zoom < 0.0f)
        return value * (1.0f - zoom);
    return value;
}

// The first test that leaves a remainder decides: 1 to 4 give 0x000080, 5 gives 0x00FF00, 20 gives
// 0xFF00FF, and 0 and 60 pass every test to the last colour.
int ChartPlot::paletteColour(int index)
{
    if (index % 5 != 0)
        return 0x000080;
    if (index % 4 != 0)
        return 0x00FF00;
    if (index % 3 != 0)
        return 0xFF00FF;
    return 0x0000FF;
}

std::string ChartPlot::readout(int px, int py) const
{
    if (!valid())
        return {};
    float x = 0.0f;
    float y = 0.0f;
    mapping_.valuesAt(px, py, x, y);
    char text[96];
    std::snprintf(text, sizeof text, " x=%.2f, y=%.2f   ", x, y);
    return text;
}

void ChartPlot::draw(Canvas& canvas) const
{
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(kWhite);
    canvas.fillRect(0, 0, mapping_.width, mapping_.height);
    canvas.setFontColor(kBlue);
    if (!valid())
        return;
    drawAxes(canvas);
    drawGrid(canvas);
    drawEntries(canvas);
}

void ChartPlot::drawAxes(Canvas& canvas) const
{
    const PlotAxis& x = chart_.xAxis;
    const PlotAxis& y = chart_.yAxis;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(2);
    canvas.setPenColor(kBlack);
    const int bottom = mapping_.screenY(y.min);
    canvas.moveTo(mapping_.screenX(x.min), bottom);
    canvas.lineTo(mapping_.screenX(x.max), bottom);
    canvas.textOut(mapping_.screenX(x.max) - 50, bottom - 20, x.units);
    // The vertical axis stands at x = 0, not at the x minimum; drawGrid computes the same position
    // for its labels and ticks.
    const int axisX = mapping_.screenX(0.0f);
    canvas.moveTo(axisX, bottom);
    canvas.lineTo(axisX, mapping_.screenY(y.max));
    canvas.textOut(axisX + 5, mapping_.screenY(y.max) + 20, y.units);
}

void ChartPlot::drawGrid(Canvas& canvas) const
{
    const PlotAxis& x = chart_.xAxis;
    const PlotAxis& y = chart_.yAxis;
    canvas.setPenWidth(1);
    const int bottom = mapping_.screenY(y.min);
    int lastLabel = mapping_.screenX(x.min);
    label(canvas, lastLabel, bottom + 5, x.min, x.step);
    forGrid(x.min, x.max, xStep_, [&](float v) {
        const int sx = mapping_.screenX(v);
        // Labels keep 100 pixels apart: with lines every 40 pixels, the third one, 120 pixels on,
        // gets the next label and the darker pen.
        const bool labelled = sx - lastLabel >= kLabelSpacing;
        if (labelled) {
            label(canvas, sx - 10, bottom + 5, v, x.step);
            lastLabel = sx;
        }
        canvas.setPenColor(labelled ? kGrey : kLightGrey);
        canvas.moveTo(sx, bottom + 5);
        canvas.lineTo(sx, kMargin);
    });
    const int axisX = mapping_.screenX(0.0f);
    label(canvas, axisX - 18, bottom - 12, y.min, y.step);
    lastLabel = bottom;
    forGrid(y.min, y.max, yStep_, [&](float v) {
        const int sy = mapping_.screenY(v);
        // Screen y falls as values rise, hence the reversed difference.
        const bool labelled = lastLabel - sy >= kLabelSpacing;
        if (labelled) {
            label(canvas, axisX - 18, sy - 8, v, y.step);
            lastLabel = sy;
        }
        canvas.setPenColor(labelled ? kGrey : kLightGrey);
        canvas.moveTo(axisX - 5, sy);
        canvas.lineTo(mapping_.width - kMargin, sy);
    });
}

void ChartPlot::drawEntries(Canvas& canvas) const
{
    canvas.setPenWidth(2);
    std::vector<CanvasPoint> line;
    for (size_t i = 0; i < chart_.entries.size(); ++i) {
        const DataList& entry = chart_.entries[i];
        // The shown flag counts only for entries with an entity; a curve loaded by hand is drawn
        // regardless.
        if (entry.entity && !entry.shown)
            continue;
        // Hidden entries still count, so a name keeps its row: entry 2 is written at y = 20 + 15 *
        // 2 = 50.
        const int index = static_cast<int>(i);
        const int colour = entry.entity && entry.entity->rec ? entry.entity->rec->color() : paletteColour(index);
        canvas.setPenColor(colour);
        if (entry.entity) {
            canvas.setFontColor(colour);
            canvas.textOut(kNameX, kNameY + kNameStep * index, entry.entity->name);
        }
        line.clear();
        for (const Coord2D& point : entry.points)
            line.push_back({mapping_.screenX(point.x), mapping_.screenY(point.y)});
        if (!line.empty())
            canvas.polyline(line.data(), static_cast<int>(line.size()));
    }
}

#include "database/DiagramGeometry.h"

#include <cmath>

#include "core/Preferences.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kLightLine = 0xe0e0e0;
constexpr int kDarkLine = 0xd0d0d0;
constexpr int kDarkEvery = 4;

int cut(double value)
{
    return static_cast<int>(value);
}

// Lines from first, step apart, below limit, each with its colour.
template <class Line>
void walkLines(int first, int step, int limit, Line line)
{
    int counter = 0;
    for (int at = first; at < limit; at += step) {
        const bool dark = ++counter >= kDarkEvery;
        if (dark)
            counter = 0;
        line(at, dark ? kDarkLine : kLightLine);
    }
}

}  // namespace

void drawArrowHead(int x1, int y1, int x2, int y2, int32_t out[6], float scale, double length, int mode)
{
    if (x1 == x2 && y1 == y2)
        return;
    const double a = std::atan2(y2 - y1, (x2 - x1) + 1e-7);
    const double c = std::cos(a);
    const double s = std::sin(a);
    int tipX = x2;
    int tipY = y2;
    if (mode == 2) {
        tipX = x1;
        tipY = y1;
    } else if (mode == 1) {
        tipX = cut((x1 + x2) * 0.5);
        tipY = cut((y1 + y2) * 0.5);
    }
    const int wingX[2] = {cut(-length * c - 0.5 * length * s), cut(-length * c + 0.5 * length * s)};
    const int wingY[2] = {cut(-length * s + 0.5 * length * c), cut(-length * s - 0.5 * length * c)};
    const int points[6] = {tipX + wingX[0], tipY + wingY[0], tipX, tipY, tipX + wingX[1], tipY + wingY[1]};
    for (int i = 0; i < 6; ++i)
        out[i] = cut(points[i] * static_cast<double>(scale));
}

void layoutAxisBand(int band[4])
{
    band[0] = 0;
    band[1] = cut(diagPaneHeight * 0.5 - 11);
    band[2] = diagPaneWidth;
    band[3] = cut(diagPaneHeight * 0.5 + 11);
}

void drawSideLabels(Canvas* canvas, const char* above, const char* below)
{
    constexpr int kYellow = 0x00FFFF;
    constexpr int kBlue = 0xFF0000;
    const int x = cut(diagPaneWidth * 10 / 17.0 - 43);
    drawBanner(canvas, x, 10, above, kYellow, kBlue);
    drawBanner(canvas, x, diagPaneHeight - 40, below, kYellow, kBlue);
}

void drawStalkTag(Canvas* canvas, CanvasPoint anchor, CanvasPoint offset, int colour, int dot, const char* label,
                  float zoom)
{
    const double z = zoom;
    const CanvasPoint tag{cut(anchor.x - offset.x * z), cut(anchor.y - offset.y * z)};
    canvas->setPenColor(colour);
    canvas->moveTo(tag.x, tag.y);
    canvas->lineTo(anchor.x, anchor.y);
    canvas->setBrushColor(dot);
    const int radius = cut(5 * z);
    canvas->ellipse(tag.x - radius, tag.y - radius, tag.x + radius, tag.y + radius);
    if (zoom < 1.0f || !label || !*label)
        return;
    canvas->setFontColor(colour);
    canvas->setFontStyle(FontUnderline);
    canvas->setBrushColor(diagramBackground);
    canvas->textOut(cut(tag.x + 10 * z), cut(tag.y - 7 * z), label);
    canvas->setFontStyle(FontPlain);
}

void drawBanner(Canvas* canvas, int x, int y, const char* text, int colour, int brush)
{
    canvas->setFontColor(colour);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(brush);
    canvas->textOut(x, y, text);
}

void DiagramGrid::init()
{
    init(programPreferences());
}

void DiagramGrid::init(const Preferences& preferences)
{
    show = static_cast<int16_t>(preferences.gridShow);
    snapOn = static_cast<int16_t>(preferences.gridSnap);
    step = preferences.gridStep;
    offsetX = 0;
    offsetY = 0;
}

void DiagramGrid::snap(int* x, int* y) const
{
    if (!show || !snapOn || !usable())
        return;
    *x = *x / step * step;
    *y = *y / step * step;
}

void DiagramGrid::draw(Canvas* canvas, int dx, int dy, int width, int height) const
{
    forEachLine(dx, dy, width, height, [canvas](int x0, int y0, int x1, int y1, int colour) {
        canvas->setPenColor(colour);
        canvas->moveTo(x0, y0);
        canvas->lineTo(x1, y1);
    });
}

void DiagramGrid::forEachLine(int dx, int dy, int width, int height, const GridLine& line) const
{
    if (!show || !usable())
        return;
    const int period = kDarkEvery * step;
    walkLines((offsetY + dy) % period, step, height, [&](int y, int colour) { line(0, y, width, y, colour); });
    walkLines((offsetX + dx) % period, step, width, [&](int x, int colour) { line(x, 0, x, height, colour); });
}

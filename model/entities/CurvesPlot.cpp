// The open plot of a curve family: axes, grid, labels and curves.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Canvas.h"
#include "launch/DiagramOffset.h"
#include "model/entities/CurvesRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;
constexpr int kMagenta = 0xFF00FF;
// The high byte is blue and the low byte red, so pure blue is 0xFF0000 here; magenta reads the
// same in both orders.
constexpr int kBlue = 0xFF0000;
constexpr int kGrey = 0x808080;
constexpr int kLightGrey = 0xC0C0C0;
constexpr int kMargin = 20;
constexpr int kLabelSpacing = 100;
constexpr int kTitleX = 200;
constexpr int kTitleStep = 70;
constexpr int kTitleY = 10;
void label(Canvas* canvas, int x, int y, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    canvas->textOut(x, y, text);
}

}  // namespace

void CurvesRep::drawPlot(Canvas* canvas)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    // With the plot open this sets the view offsets and places every point anew, so it has to
    // precede mapping(), which copies the offsets; otherwise axes and grid would be drawn apart
    // from the curves.
    translate(dx, dy);
    const PlotMapping map = mapping();
    if (map.valid()) {
        canvas->setPenWidth(2);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setPenColor(kBlack);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(diagramBackground);
        drawAxes(canvas, map);
        drawGrid(canvas, map);
        canvas->setPenColor(kBlack);
        for (const auto& curve : curves)
            curve->draw(canvas);
    }
    translate(-dx, -dy);
    char title[Root::kNameSize + 16];
    std::snprintf(title, sizeof title, "Curves: %s", name);
    canvas->setFontColor(kBlue);
    canvas->setBrushColor(kLightGrey);
    // Drawn outside the test above, so a family whose axes have no extent still shows its title. A
    // repositoryMode of 1 moves it from x 200 to 270.
    canvas->textOut(kTitleX + kTitleStep * repositoryMode, kTitleY, title);
}

void CurvesRep::drawAxes(Canvas* canvas, const PlotMapping& map)
{
    const float ymin = yAxis.min;
    const float ymax = yAxis.max;
    const float xmin = xAxis.min;
    const float xmax = xAxis.max;
    // The x axis lies at zero only when zero is strictly inside the y range, else at the minimum:
    // -5 to 5 gives 0, 2 to 10 gives 2, and -10 to 0 gives -10.
    const int axisY = map.screenY(ymin < 0.0f && 0.0f < ymax ? 0.0f : ymin);
    canvas->moveTo(map.screenX(xmin), axisY);
    canvas->lineTo(map.screenX(xmax), axisY);
    canvas->textOut(map.screenX(xmax) - 50, axisY - 20, xAxis.units);
    const int axisX = map.screenX(xmin < 0.0f && 0.0f < xmax ? 0.0f : xmin);
    canvas->moveTo(axisX, map.screenY(ymin));
    canvas->lineTo(axisX, map.screenY(ymax));
    canvas->textOut(axisX + 5, map.screenY(ymax) + 20, yAxis.units);
}

void CurvesRep::drawGrid(Canvas* canvas, const PlotMapping& map)
{
    canvas->setPenWidth(1);
    const int left = map.screenX(xAxis.min);
    const int bottom = map.screenY(yAxis.min);
    label(canvas, left, bottom + 5, xAxis.min);
    int lastLabel = left;
    // forGrid leaves out the minimum, hence its own label above. A line gets a label and a darker
    // pen only when it is more than 100 pixels from the last label: with a pane 640 wide and x
    // from 0 to 10 by 1, lines fall at 80, 140, 200 and so on after the label at 20, so every
    // second one is labelled.
    forGrid(xAxis.min, xAxis.max, xAxis.step, [&](float v) {
        const int sx = map.screenX(v);
        const bool labelled = sx - lastLabel > kLabelSpacing;
        if (labelled) {
            label(canvas, sx - 10, bottom + 5, v);
            lastLabel = sx;
        }
        canvas->setPenColor(labelled ? kGrey : kLightGrey);
        canvas->moveTo(sx, bottom + 5);
        canvas->lineTo(sx, kMargin + viewOffsetY);
    });
    label(canvas, left - 18, bottom - 12, yAxis.min);
    lastLabel = bottom;
    forGrid(yAxis.min, yAxis.max, yAxis.step, [&](float v) {
        const int sy = map.screenY(v);
        // Screen y shrinks as values grow, so the distance is taken the other way round from x.
        const bool labelled = lastLabel - sy > kLabelSpacing;
        if (labelled) {
            label(canvas, left - 18, sy - 8, v);
            lastLabel = sy;
        }
        canvas->setPenColor(labelled ? kGrey : kLightGrey);
        canvas->moveTo(left - 5, sy);
        canvas->lineTo(map.width - kMargin + viewOffsetX, sy);
    });
}

void PlotRep::draw(Canvas* canvas)
{
    const int width = diagPaneWidth;
    if (selected && owner && owner->constraintType == CurvesRep::kMultiple) {
        char text[64];
        std::snprintf(text, sizeof text, "Z = %.1f", z);
        canvas->setBrushColor(kWhite);
        canvas->textOut(width - 100, 10, text);
    }
    canvas->setBrushColor(diagramBackground);
    canvas->setPenWidth(2);
    canvas->setPenColor(selected ? kMagenta : colour);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            canvas->moveTo(points[i].sx, points[i].sy);
        else
            canvas->lineTo(points[i].sx, points[i].sy);
    }
    const PDot* shown = nullptr;
    for (const PDot& dot : points) {
        if (dot.selected) {
            canvas->setPenColor(kMagenta);
            canvas->ellipse(dot.sx - 5, dot.sy - 5, dot.sx + 5, dot.sy + 5);
            // The last selected point wins, so after a rectangle selection one point alone has its
            // values written.
            shown = &dot;
        } else if (selected) {
            canvas->rectangle(dot.sx - 1, dot.sy - 1, dot.sx + 3, dot.sy + 3);
        }
    }
    if (!shown)
        return;
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", shown->x, shown->y);
    const int textWidth = canvas->textWidth(text);
    // The text is centred over the point but kept 10 pixels inside the pane: in a width of 400
    // with a text of 80, a point at 390 gives 310, not 350. The inner max keeps the upper bound
    // from falling below 10, which std::clamp does not allow.
    const int left = std::clamp(shown->sx - textWidth / 2, 10, std::max(10, width - 10 - textWidth));
    canvas->textOut(left, shown->sy - 28, text);
}

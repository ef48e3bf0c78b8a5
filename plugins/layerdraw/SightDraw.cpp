// The scenario's map tools drawn from its tool points: the info line with its length and
// bearing, the line of sight cut where the ground blocks it, the area of sight's visible cells.

#include "plugins/layerdraw/LayerDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "map/Draw.h"
#include "model/scenario/ScnRep.h"
#include "plugins/layerdraw/DrawHelpers.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kDrawCode = 0;
constexpr int kReleaseCode = 16;
constexpr int kInfoLineEnd = 18;
constexpr int kAreaOfSightEnd = 20;
// The map modes of the tools, in the order of their end codes.
constexpr int kInfoLineMode = 3;
constexpr int kLineOfSightMode = 4;
constexpr int kAreaOfSightMode = 5;
// The eye above the ground at both ends of a sight line, in metres.
constexpr double kEyeHeight = 2.0;
// The most samples along a sight line and the most cells along the area's radius.
constexpr int kMostSamples = 2000;
constexpr int kAreaCells = 24;

constexpr float kInfoColour[3] = {1.0f, 1.0f, 0.0f};
constexpr float kSeenColour[3] = {0.0f, 1.0f, 0.0f};
constexpr float kBlockedColour[3] = {1.0f, 0.0f, 0.0f};

struct Flat {
    double x;
    double y;
};

// The first point between from and to, sampled every step metres, where the ground rises above
// the line between the eyes; false when none does.
bool firstBlock(const TerrainRep& terrain, Flat from, Flat to, double step, Flat& block)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const int samples = std::clamp(static_cast<int>(std::ceil(std::hypot(dx, dy) / step)), 1, kMostSamples);
    const double eye = terrain.getAltAt(from.x, from.y) + kEyeHeight;
    const double target = terrain.getAltAt(to.x, to.y) + kEyeHeight;
    for (int i = 1; i < samples; ++i) {
        const double f = static_cast<double>(i) / samples;
        const Flat at{from.x + f * dx, from.y + f * dy};
        if (terrain.getAltAt(at.x, at.y) > eye + f * (target - eye)) {
            block = at;
            return true;
        }
    }
    return false;
}

class ToolPainter {
public:
    ToolPainter(Draw& draw, const TerrainRep& terrain) : draw_(draw), terrain_(terrain), pen_(draw) {}

    void pen(const float rgb[3])
    {
        std::copy(rgb, rgb + 3, draw_.penColor);
        draw_.lineWidth = 2.0f;
    }
    void line(Flat a, Flat b)
    {
        draw_.drawLine2D(terrain_.toScreenX(a.x), terrain_.toScreenY(a.y), terrain_.toScreenX(b.x),
                         terrain_.toScreenY(b.y));
    }
    void mark(Flat at, float size) { draw_.drawSquare(terrain_.toScreenX(at.x), terrain_.toScreenY(at.y), size); }
    void text(Flat at, const char* text)
    {
        draw_.drawText(terrain_.toScreenX(at.x) + 6.0f, terrain_.toScreenY(at.y) + 6.0f, text, kHelvetica10);
    }
    // A filled square of side metres round the point.
    void cell(Flat at, double side)
    {
        const float x = terrain_.toScreenX(at.x);
        const float y = terrain_.toScreenY(at.y);
        const float h = std::max(0.5f, std::fabs(terrain_.toScreenX(at.x + side) - x) * 0.5f);
        GlBackend& g = draw_.gl();
        g.color3f(draw_.penColor[0], draw_.penColor[1], draw_.penColor[2]);
        g.begin(GL_QUADS);
        g.vertex3f(x - h, y - h, 0.0f);
        g.vertex3f(x + h, y - h, 0.0f);
        g.vertex3f(x + h, y + h, 0.0f);
        g.vertex3f(x - h, y + h, 0.0f);
        g.end();
    }

private:
    Draw& draw_;
    const TerrainRep& terrain_;
    PenScope pen_;
};

void drawInfoLine(ToolPainter& painter, Flat from, Flat to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    double bearing = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
    if (bearing < 0.0)
        bearing += 360.0;
    char label[64];
    std::snprintf(label, sizeof label, "%.0f m  %.1f deg", std::hypot(dx, dy), bearing);
    painter.pen(kInfoColour);
    painter.line(from, to);
    painter.mark(from, 5.0f);
    painter.text(to, label);
}

void drawLineOfSight(ToolPainter& painter, const TerrainRep& terrain, Flat from, Flat to)
{
    Flat block{};
    if (!firstBlock(terrain, from, to, std::max(1.0, double(terrain.groundSampling)), block)) {
        painter.pen(kSeenColour);
        painter.line(from, to);
        return;
    }
    painter.pen(kSeenColour);
    painter.line(from, block);
    painter.pen(kBlockedColour);
    painter.line(block, to);
    painter.mark(block, 9.0f);
}

// The cells within the drag's radius round the press point that its eye sees.
void drawAreaOfSight(ToolPainter& painter, const TerrainRep& terrain, Flat from, Flat to)
{
    const double radius = std::hypot(to.x - from.x, to.y - from.y);
    const double side = std::max(radius / kAreaCells, std::max(1.0, double(terrain.groundSampling)));
    const int cells = static_cast<int>(radius / side);
    painter.pen(kSeenColour);
    Flat block{};
    for (int i = -cells; i <= cells; ++i)
        for (int j = -cells; j <= cells; ++j) {
            const Flat at{from.x + i * side, from.y + j * side};
            if (std::hypot(at.x - from.x, at.y - from.y) <= radius && !firstBlock(terrain, from, at, side, block))
                painter.cell(at, side);
        }
    painter.pen(kInfoColour);
    painter.mark(from, 5.0f);
}

int drawTool(Draw& draw, const ScnRep& scenario)
{
    const TerrainRep* terrain = scenario.terrain.get();
    if (!terrain || draw.viewMode != Draw::kPlanView || scenario.toolMode < kInfoLineMode ||
        scenario.toolMode > kAreaOfSightMode)
        return 0;
    const Flat from{scenario.toolStart.x, scenario.toolStart.y};
    const Flat to{scenario.toolEnd.x, scenario.toolEnd.y};
    if (from.x == to.x && from.y == to.y)
        return 0;
    ToolPainter painter(draw, *terrain);
    if (scenario.toolMode == kInfoLineMode)
        drawInfoLine(painter, from, to);
    else if (scenario.toolMode == kLineOfSightMode)
        drawLineOfSight(painter, *terrain, from, to);
    else
        drawAreaOfSight(painter, *terrain, from, to);
    return 1;
}

} // namespace

BRX_LAYERDRAW_BEGIN

int ScenDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (!scenario)
        return 0;
    if (mode == kReleaseCode) {
        scenario->toolMode = 0;
        return 1;
    }
    if (mode >= kInfoLineEnd && mode <= kAreaOfSightEnd) {
        if (scenario->toolMode != kInfoLineMode + (mode - kInfoLineEnd))
            return 0;
        scenario->toolMode = 0;
        return 1;
    }
    return mode == kDrawCode && draw ? drawTool(*draw, *scenario) : 0;
}

BRX_LAYERDRAW_END

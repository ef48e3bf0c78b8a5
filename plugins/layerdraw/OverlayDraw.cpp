// The map's inset panels: the overview of the terrain with the entities and the main view's
// rectangle, the altitude scale with the entities' altitudes, the ground's profile along the line
// of sight; and the presses that land in them.

#include "plugins/layerdraw/LayerDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "map/Draw.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/layerdraw/DrawHelpers.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

// Mode codes that OvrlyDraw switches on, except the last two: kReprojectView is what a press hands
// to reproject, and kLineOfSightMode is compared with the scenario's toolMode.
constexpr int kOverviewDraw = 2;
constexpr int kOverviewPress = 6;
constexpr int kScaleDraw = 7;
constexpr int kScalePress = 9;
constexpr int kProfileDraw = 10;
constexpr int kProfilePress = 12;
constexpr int kReprojectView = 1116;
constexpr int kLineOfSightMode = 4;
// The most ground samples along the profile.
constexpr int kMostSamples = 2000;

constexpr float kPanelColour[3] = {0.1f, 0.1f, 0.1f};
constexpr float kFrameColour[3] = {1.0f, 1.0f, 1.0f};
constexpr float kTerrainColour[3] = {0.0f, 0.6f, 0.0f};
constexpr float kEntityColour[3] = {1.0f, 1.0f, 0.0f};
constexpr float kViewColour[3] = {1.0f, 0.0f, 0.0f};
constexpr float kGroundColour[3] = {0.6f, 0.4f, 0.2f};

struct Box {
    float x0, y0, x1, y1;
    // Edges count as inside. The corners must be ordered x0 <= x1 and y0 <= y1, as a reversed box
    // contains nothing.
    bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A template because the panels need only share the four corner members; scalePanel, for one, also
// carries an altitude range.
template <class Panel>
Box boxOf(const Panel& panel)
{
    return {panel.x0, panel.y0, panel.x1, panel.y1};
}

// Whether the press of the drawing object's mouse record lies in the box.
bool pressedIn(const Draw& draw, const Box& box)
{
    // With no mouse record there is no press, so callers may read the record once this has
    // returned true.
    const auto* record = static_cast<const MouseRecord*>(draw.mouseRecord);
    return record && box.contains(record->pos[0], record->pos[1]);
}

// Draws in one current pen colour: mark, strip and text take no colour, so callers set it with
// pen() first.
class PanelPainter {
public:
    explicit PanelPainter(Draw& draw) : draw_(draw), pen_(draw) { draw_.lineWidth = 1.0f; }

    void pen(const float rgb[3]) { std::copy(rgb, rgb + 3, draw_.penColor); }
    // The panel's ground and frame.
    void panel(const Box& box)
    {
        // The fill takes its colour straight from GL, not from the pen. The frame follows it and
        // leaves the pen at kFrameColour, so whatever is drawn next must set its own colour.
        GlBackend& g = draw_.gl();
        g.color3f(kPanelColour[0], kPanelColour[1], kPanelColour[2]);
        g.begin(GL_QUADS);
        g.vertex3f(box.x0, box.y0, 0.0f);
        g.vertex3f(box.x1, box.y0, 0.0f);
        g.vertex3f(box.x1, box.y1, 0.0f);
        g.vertex3f(box.x0, box.y1, 0.0f);
        g.end();
        outline(box, kFrameColour);
    }
    void outline(const Box& box, const float rgb[3])
    {
        pen(rgb);
        draw_.drawRect(box.x0, box.y0, box.x1, box.y1);
    }
    void mark(float x, float y) { draw_.drawSquare(x, y, 4.0f); }
    void strip(const std::vector<float>& xy)
    {
        // The vector holds x, y pairs and each pass joins a point to the one before. Three points
        // (six floats) give i = 2 and 4, two lines; fewer than two points draw nothing.
        for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
            draw_.drawLine2D(xy[i - 2], xy[i - 1], xy[i], xy[i + 1]);
    }
    void text(float x, float y, const char* text) { draw_.drawText(x, y, text, kHelvetica10); }

private:
    Draw& draw_;
    PenScope pen_;
};

// The terrain's area fitted into the overview panel, its aspect kept.
class OverviewFit {
public:
    OverviewFit(const TerrainRep& terrain, const Box& panel)
    {
        terrain.getCorners2D(low_, high_);
        // The floor of 1 keeps the divisions below finite for a terrain without extent.
        const float w = std::max(high_[0] - low_[0], 1.0f);
        const float h = std::max(high_[1] - low_[1], 1.0f);
        // The smaller ratio makes both sides fit, and the spare room is split evenly. A 200 by 100
        // terrain in a 100 by 100 panel at 0,0 gets scale 0.5 and origin 0,25.
        scale_ = std::min((panel.x1 - panel.x0) / w, (panel.y1 - panel.y0) / h);
        origin_[0] = (panel.x0 + panel.x1 - w * scale_) * 0.5f;
        origin_[1] = (panel.y0 + panel.y1 - h * scale_) * 0.5f;
    }
    float x(double worldX) const { return origin_[0] + float(worldX - low_[0]) * scale_; }
    float y(double worldY) const { return origin_[1] + float(worldY - low_[1]) * scale_; }
    // Exact inverse of x(), as worldY is of y(); change them together or presses will miss what is
    // drawn.
    double worldX(float x) const { return low_[0] + (x - origin_[0]) / scale_; }
    double worldY(float y) const { return low_[1] + (y - origin_[1]) / scale_; }
    Box terrainBox() const { return {x(low_[0]), y(low_[1]), x(high_[0]), y(high_[1])}; }

private:
    float low_[2];
    float high_[2];
    float scale_;
    float origin_[2];
};

void drawOverview(Draw& draw, const ScnRep& scenario, const TerrainRep& terrain)
{
    const Box panel = boxOf(draw.overviewPanel);
    const OverviewFit fit(terrain, panel);
    PanelPainter painter(draw);
    painter.panel(panel);
    painter.outline(fit.terrainBox(), kTerrainColour);
    painter.pen(kEntityColour);
    for (const EntRep* entity : scenario.players())
        if (entity->rec)
            painter.mark(fit.x(entity->rec->x()), fit.y(entity->rec->y()));
    // The main view's screen corners, taken to world coordinates and then into the panel. Drawn
    // last, so the rectangle lies over the entity marks.
    const Box view{fit.x(terrain.toWorldX(0.0)), fit.y(terrain.toWorldY(0.0)), fit.x(terrain.toWorldX(terrain.width)),
                   fit.y(terrain.toWorldY(terrain.height))};
    painter.outline(view, kViewColour);
}

int pressOverview(Draw& draw, ScnRep& scenario, TerrainRep& terrain)
{
    const Box panel = boxOf(draw.overviewPanel);
    if (!pressedIn(draw, panel))
        return 0;
    const auto* record = static_cast<const MouseRecord*>(draw.mouseRecord);
    // The same fit as in drawOverview, so the press finds the world point drawn under it. With the
    // 200 by 100 terrain cornered at 0,0, a press at 50,50 gives world 100,50. A press in the
    // margin gives a point beyond the terrain's corners.
    const OverviewFit fit(terrain, panel);
    // The centre moves first, so that the reprojection works from the new position.
    terrain.centreOn(fit.worldX(record->pos[0]), fit.worldY(record->pos[1]));
    scenario.reproject(kReprojectView);
    return 1;
}

// The panel's height for the altitudes of the vertical view's range, the range labelled.
class AltitudeAxis {
public:
    // A span of at least 1 keeps y() from dividing by zero: a range of 500 to 500 becomes an axis
    // from 500 to 501.
    AltitudeAxis(const Box& panel, const AltitudePanel& range)
        : panel_(panel), low_(range.minAltitude), span_(std::max(range.maxAltitude - range.minAltitude, 1.0f))
    {
    }
    bool within(double altitude) const { return altitude >= low_ && altitude <= low_ + span_; }
    // Linear and not clamped: on an axis of 0 to 10000 over y 100 to 300, altitude 2500 lands at
    // 150, and altitudes outside the range land outside the panel. Callers test within() or clamp.
    float y(double altitude) const { return panel_.y0 + float((altitude - low_) / span_) * (panel_.y1 - panel_.y0); }
    void label(PanelPainter& painter) const
    {
        char text[32];
        painter.pen(kFrameColour);
        std::snprintf(text, sizeof text, "%.0f m", low_);
        painter.text(panel_.x0 + 3.0f, panel_.y0 + 3.0f, text);
        // Labels the axis's real top, which differs from maxAltitude when the span was raised to
        // 1.
        std::snprintf(text, sizeof text, "%.0f m", low_ + span_);
        painter.text(panel_.x0 + 3.0f, panel_.y1 - 12.0f, text);
    }

private:
    Box panel_;
    float low_;
    float span_;
};

// The panel drawn with the vertical view's range labelled, and the axis of that range.
AltitudeAxis altitudePanel(PanelPainter& painter, const Box& panel, const AltitudePanel& range)
{
    // The panel goes first, since its fill would cover the labels.
    painter.panel(panel);
    const AltitudeAxis axis(panel, range);
    axis.label(painter);
    return axis;
}

void drawScale(Draw& draw, const ScnRep& scenario, const TerrainRep& terrain)
{
    const Box panel = boxOf(draw.scalePanel);
    PanelPainter painter(draw);
    const AltitudeAxis axis = altitudePanel(painter, panel, draw.scalePanel);
    painter.pen(kEntityColour);
    for (const EntRep* entity : scenario.players()) {
        if (!entity->rec || !axis.within(entity->rec->z()))
            continue;
        // The main view's own screen x, so a mark shares its column with the entity on the map;
        // entities beyond the panel's sides are left out.
        const float x = terrain.toScreenX(entity->rec->x());
        if (x >= panel.x0 && x <= panel.x1)
            painter.mark(x, axis.y(entity->rec->z()));
    }
}

// The ground along the line of sight at the terrain's sampling, across the panel's width.
void drawProfile(Draw& draw, const ScnRep& scenario, const TerrainRep& terrain)
{
    const Box panel = boxOf(draw.profilePanel);
    PanelPainter painter(draw);
    // The range comes from scalePanel, so the profile and the altitude scale read alike.
    const AltitudeAxis axis = altitudePanel(painter, panel, draw.scalePanel);
    const WCoord& from = scenario.toolStart;
    const WCoord& to = scenario.toolEnd;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Without a line of sight of some length the panel stays, framed and labelled but empty.
    if (scenario.toolMode != kLineOfSightMode || length <= 0.0)
        return;
    const double step = std::max(1.0, double(terrain.groundSampling));
    // Counts intervals, so one more point is taken. Length 1000 at sampling 30 gives 34 intervals
    // and 35 points; length 100000 would need 3334 and is held to 2000, which widens the spacing
    // to 50.
    const int samples = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMostSamples);
    std::vector<float> ground;
    for (int i = 0; i <= samples; ++i) {
        const double f = double(i) / samples;
        const double altitude = terrain.getAltAt(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y));
        ground.push_back(panel.x0 + float(f) * (panel.x1 - panel.x0));
        // Ground outside the altitude range runs along the panel's bottom or top edge instead of
        // leaving it.
        ground.push_back(std::clamp(axis.y(altitude), panel.y0, panel.y1));
    }
    painter.pen(kGroundColour);
    painter.strip(ground);
}

} // namespace

BRX_LAYERDRAW_BEGIN

int OvrlyDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    // Borrowed from the scenario, which keeps ownership.
    TerrainRep* terrain = scenario ? scenario->terrain.get() : nullptr;
    if (!draw || !terrain)
        return 0;
    switch (mode) {
    case kOverviewDraw:
        drawOverview(*draw, *scenario, *terrain);
        return 1;
    case kScaleDraw:
        drawScale(*draw, *scenario, *terrain);
        return 1;
    case kProfileDraw:
        drawProfile(*draw, *scenario, *terrain);
        return 1;
    case kOverviewPress:
        return pressOverview(*draw, *scenario, *terrain);
    case kScalePress:
        // The press is only claimed; nothing in the view or the scenario changes.
        return pressedIn(*draw, boxOf(draw->scalePanel)) ? 1 : 0;
    case kProfilePress:
        return pressedIn(*draw, boxOf(draw->profilePanel)) ? 1 : 0;
    default:
        return 0;
    }
}

BRX_LAYERDRAW_END

/*
 * Cuts a line at the edge of the node it starts in, using a polygon in place of the painted shape.
 * outlineOf picks the shape by the node's class, inside checks that the line starts within it, and
 * firstCrossing tells how far along the line the edge lies. That distance is a fraction of the
 * line: 0 is the start, 1 the other point.
 */
#include "model/behaviour/NodeOutline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/SimpleObj.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/WatchRep.h"

namespace {

// A quarter gets 17 points, so a rounded box has 68. At a radius of 100 the chords stay within
// about 0.12 of the true curve.
constexpr int kChordsPerQuarter = 16;

struct Point {
    double x;
    double y;
};

// A quarter of the ellipse of radii (rx, ry) round the centre, from the angle start on.
void addQuarter(std::vector<Point>* out, Point centre, double rx, double ry, int quarter)
{
    for (int i = 0; i <= kChordsPerQuarter; ++i) {
        const double angle = (quarter + static_cast<double>(i) / kChordsPerQuarter) * M_PI / 2;
        out->push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
}

// The box from (left, top) to (right, bottom) with its corners rounded to the radii.
std::vector<Point> roundedBox(double left, double top, double right, double bottom, double rx, double ry)
{
    // A radius beyond half the side would make neighbouring arcs overlap; at exactly half they
    // meet and the box becomes an ellipse.
    rx = std::clamp(rx, 0.0, (right - left) / 2);
    ry = std::clamp(ry, 0.0, (bottom - top) / 2);
    std::vector<Point> out;
    // With y growing downwards, quarter 0 is the bottom right corner, and the four follow one
    // another round the box. With zero radii the 17 points of a corner coincide; firstCrossing
    // skips the edges of no length between them.
    addQuarter(&out, {right - rx, bottom - ry}, rx, ry, 0);
    addQuarter(&out, {left + rx, bottom - ry}, rx, ry, 1);
    addQuarter(&out, {left + rx, top + ry}, rx, ry, 2);
    addQuarter(&out, {right - rx, top + ry}, rx, ry, 3);
    return out;
}

std::vector<Point> ellipseBox(double left, double top, double right, double bottom)
{
    return roundedBox(left, top, right, bottom, (right - left) / 2, (bottom - top) / 2);
}

// A null node fails all the casts and gets an empty polygon, as does a box without area.
std::vector<Point> outlineOf(Base* node)
{
    if (auto* choice = dynamic_cast<ChoiceRep*>(node))
        return {{double(choice->top.x), double(choice->top.y)},
                {double(choice->right.x), double(choice->right.y)},
                {double(choice->left.x), double(choice->left.y)}};
    if (auto* delay = dynamic_cast<DelayRep*>(node))
        return ellipseBox(delay->x - delay->radius, delay->y - delay->radius, delay->x + delay->radius,
                          delay->y + delay->radius);
    if (auto* split = dynamic_cast<SplitRep*>(node))
        return roundedBox(split->x - split->width, split->y - split->height, split->x + split->width,
                          split->y + split->height, 0, 0);
    if (auto* watch = dynamic_cast<WatchRep*>(node)) {
        const int half = watch->size / 2;
        return ellipseBox(watch->x - half, watch->y - half, watch->x + half, watch->y + half);
    }
    auto* box = dynamic_cast<SimpleObj*>(node);
    if (!box || box->width <= 0 || box->height <= 0)
        return {};
    const double right = box->x + box->width;
    const double bottom = box->y + box->height;
    if (dynamic_cast<ActnRep*>(node))
        return ellipseBox(box->x, box->y, right, bottom);
    // Painted with corner sizes of a third of the box: radii of a sixth.
    if (dynamic_cast<StateRep*>(node))
        return roundedBox(box->x, box->y, right, bottom, box->width / 6.0, box->height / 6.0);
    return roundedBox(box->x, box->y, right, bottom, 0, 0);
}

// The least t > 0 at which from + t * direction meets the polygon's edges; HUGE_VAL for none.
double firstCrossing(const std::vector<Point>& polygon, Point from, Point direction)
{
    double least = HUGE_VAL;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        const Point edge{b.x - a.x, b.y - a.y};
        // Zero for an edge that is parallel to the line or has no length, where the divisions
        // below would fail. From (5, 5) in direction (20, 0), the edge from (10, 10) to (10, 0)
        // gives cross -200, t 0.25 and s 0.5: a hit at (10, 5).
        const double cross = direction.x * edge.y - direction.y * edge.x;
        if (cross == 0)
            continue;
        const Point offset{a.x - from.x, a.y - from.y};
        const double t = (offset.x * edge.y - offset.y * edge.x) / cross;
        const double s = (offset.x * direction.y - offset.y * direction.x) / cross;
        if (t > 0 && s >= 0 && s <= 1)
            least = std::min(least, t);
    }
    return least;
}

bool inside(const std::vector<Point>& polygon, Point at)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // Counts the edges to the right of the point: an odd number means inside. The first test
        // also drops horizontal edges, so b.y - a.y is never zero in the division.
        if ((a.y > at.y) != (b.y > at.y) && at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

} // namespace

CanvasPoint outlineExit(Base* node, CanvasPoint from, CanvasPoint toward)
{
    const std::vector<Point> polygon = outlineOf(node);
    const Point start{double(from.x), double(from.y)};
    if (polygon.size() < 3 || !inside(polygon, start))
        return from;
    const Point direction{toward.x - start.x, toward.y - start.y};
    const double t = firstCrossing(polygon, start, direction);
    // Fails for HUGE_VAL too, so a line without a crossing, or one that ends before the edge,
    // keeps its start.
    if (!(t < 1.0))
        return from;
    return {static_cast<int>(std::lround(start.x + t * direction.x)),
            static_cast<int>(std::lround(start.y + t * direction.y))};
}

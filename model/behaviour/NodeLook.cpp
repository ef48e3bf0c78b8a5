#include "model/behaviour/NodeLook.h"

#include <algorithm>
#include <climits>
#include <typeinfo>
#include <vector>

#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "database/SimpleObj.h"
#include "database/StateObj.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kYellow = 0x00FFFF;
constexpr int kHookMark = 1112;
constexpr int kMarkOffset = 3;
constexpr int kFreeEnd = 11;
constexpr int kMinimumSize = 5;
// How far a node's name, points, reaction and handles reach beyond its box.
constexpr int kViewReach = 100;

// The box of the points taken, widened by the reach.
class Reach {
public:
    void take(CanvasPoint at)
    {
        low_ = {std::min(low_.x, at.x), std::min(low_.y, at.y)};
        high_ = {std::max(high_.x, at.x), std::max(high_.y, at.y)};
    }
    bool meets(const DiagramView& view) const
    {
        return low_.x - kViewReach <= view.x1 && view.x0 <= high_.x + kViewReach &&
               low_.y - kViewReach <= view.y1 && view.y0 <= high_.y + kViewReach;
    }

private:
    CanvasPoint low_{INT_MAX, INT_MAX};
    CanvasPoint high_{INT_MIN, INT_MIN};
};

// A straight line reaches between its ends, the other kinds between their curve points.
bool splineMeets(const Spline& spline, const DiagramView& view)
{
    Reach reach;
    if (spline.kind == Spline::kStraight) {
        reach.take(spline.start);
        reach.take(spline.end);
    } else {
        for (const CanvasPoint& at : spline.curve)
            reach.take(at);
    }
    return reach.meets(view);
}

}  // namespace

int nodeOutline(BaseObj* node)
{
    if (node->selected >= 1)
        return kLineBlue;
    return node->highlight == 0 ? 0 : highlightStep(node->highlight);
}

int startNodeDrawing(Canvas* canvas, SimpleObj* node, int fill)
{
    const int outline = setOutlinePen(canvas, node);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(fill);
    canvas->setFontColor(outline);
    return outline;
}

void drawNodeMarks(Canvas* canvas, BaseObj* node, std::initializer_list<int> anchors, float zoom)
{
    std::vector<CanvasPoint> points;
    for (int anchor : anchors) {
        CanvasPoint at;
        node->anchorPoint(anchor, &at);
        points.push_back(at);
    }
    drawMarksAt(canvas, node, points, zoom);
}

void drawMarksAt(Canvas* canvas, BaseObj* node, const std::vector<CanvasPoint>& points, float zoom)
{
    drawPicturesAt(canvas, node->mapMark == kHookMark, points, zoom);
}

void drawPicturesAt(Canvas* canvas, bool hooks, const std::vector<CanvasPoint>& points, float zoom)
{
    canvas->setBrushColor(hooks ? kLineMagenta : kYellow);
    const SharedBitmap& mark = resourceBitmap(hooks ? "hook.bmp" : "handle.bmp");
    if (!mark.loaded)
        return;
    for (const CanvasPoint& at : points)
        canvas->drawBitmap(static_cast<int>((at.x - kMarkOffset) * zoom),
                           static_cast<int>((at.y - kMarkOffset) * zoom), mark.path.c_str());
}

CanvasPoint dragPoint(SimpleObj* node, int x, int y)
{
    CanvasPoint p{static_cast<int>(x / node->scale), static_cast<int>(y / node->scale)};
    if (node->hitPart != kFreeEnd)
        database().grid.snap(&p.x, &p.y);
    node->dragDx = p.x - node->width / 2 - node->x;
    node->dragDy = p.y - node->height / 2 - node->y;
    return p;
}

void keepMinimumSize(SimpleObj* node)
{
    node->width = std::max(node->width, kMinimumSize);
    node->height = std::max(node->height, kMinimumSize);
}

int handleUnderPointer(BaseObj* node, int x, int y)
{
    return node->handleAt(static_cast<int>(x / node->scale), static_cast<int>(y / node->scale));
}

void drawScrolled(BaseObj* node, const std::function<void()>& draw)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    const bool scrolled = dx != 0 || dy != 0;
    if (scrolled)
        node->translate(dx, dy);
    draw();
    if (scrolled)
        node->translate(-dx, -dy);
}

int setOutlinePen(Canvas* canvas, BaseObj* node)
{
    canvas->setPenWidth(highlightPenWidth(node->highlight));
    const int outline = nodeOutline(node);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenColor(outline);
    return outline;
}

DiagramView paneView(float zoom)
{
    const float scale = zoom > 0.0f ? zoom : 1.0f;
    const int x0 = -getDiagOffsetX();
    const int y0 = -getDiagOffsetY();
    return {x0, y0, x0 + static_cast<int>(diagPaneWidth / scale), y0 + static_cast<int>(diagPaneHeight / scale)};
}

bool meetsView(BaseObj* item, const DiagramView& view)
{
    // The exact classes, by the address of their type records: an item whose class record comes
    // from another library fails the test and is drawn unculled.
    const std::type_info* kind = &typeid(*item);
    if (kind == &typeid(LinkRep))
        return splineMeets(*static_cast<LinkRep*>(item), view);
    const bool boxed = kind == &typeid(TaskRep) || kind == &typeid(ActnRep) || kind == &typeid(GroupRep);
    if (!boxed && kind != &typeid(StateRep))
        return true;
    auto* node = static_cast<SimpleObj*>(item);
    Reach reach;
    reach.take({node->x, node->y});
    reach.take({node->x + node->width, node->y + node->height});
    if (reach.meets(view))
        return true;
    const ArrowRep* exit = boxed ? static_cast<StateObj*>(node)->exitLink : nullptr;
    return exit && splineMeets(*exit, view);
}

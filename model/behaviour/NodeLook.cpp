#include "model/behaviour/NodeLook.h"

#include <algorithm>
#include <vector>

#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "database/SimpleObj.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/Highlight.h"

namespace {

constexpr int kYellow = 0x00FFFF;
constexpr int kHookMark = 1112;
constexpr int kMarkOffset = 3;
constexpr int kFreeEnd = 11;
constexpr int kMinimumSize = 5;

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
    const bool hooked = node->mapMark == kHookMark;
    canvas->setBrushColor(hooked ? kLineMagenta : kYellow);
    const SharedBitmap& mark = resourceBitmap(hooked ? "hook.bmp" : "handle.bmp");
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

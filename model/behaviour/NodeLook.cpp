#include "model/behaviour/NodeLook.h"

#include <algorithm>
#include <cstring>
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
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kYellow = 0x00FFFF;
constexpr int kHookMark = 1112;
constexpr int kMarkOffset = 3;
constexpr int kFreeEnd = 11;
constexpr int kMinimumSize = 5;
// How far a node's marks, points, reaction, lock and delay reach beyond its box and exit arrow.
constexpr int kViewReach = 100;
// How far a two-wide outline and a group's shadow reach beyond the box.
constexpr int kOutlineReach = 8;
// How far the arrow head, the end mark and the handles reach beyond the exit arrow, less than
// the end mark's letter.
constexpr int kArrowReach = 20;
// The left inset of a name at most, and how far it sits above the middle of the box.
constexpr int kNameLeft = 8;
constexpr int kNameRise = 8;

DiagramBounds boxOf(const SimpleObj& node)
{
    return DiagramBounds::between({node.x, node.y}, {node.x + node.width, node.y + node.height});
}

// A straight line between its ends, the other kinds between their curve points.
[[gnu::always_inline]] inline DiagramBounds lineOf(const Spline& spline)
{
    const bool straight = spline.kind == Spline::kStraight;
    DiagramBounds line =
        DiagramBounds::between(straight ? spline.start : spline.curve[0], straight ? spline.end : spline.curve[3]);
    if (!straight) {
        line.take(spline.curve[1]);
        line.take(spline.curve[2]);
    }
    return line;
}

// The box of a name of the width: centred on the box (an action's) or written from the left
// inset, a little above the middle of the box, a letter high.
DiagramBounds nameBox(const SimpleObj& node, bool centred, int width, int letter)
{
    const int middleY = node.y + node.height / 2;
    if (centred) {
        const int middleX = node.x + node.width / 2;
        return {middleX - width / 2, middleY - kNameRise, middleX + width / 2, middleY + letter};
    }
    return {node.x, middleY - kNameRise, node.x + kNameLeft + width, middleY + letter};
}

// The width of the longest name, each letter the view's letter wide.
int longestName(int letter)
{
    return (Root::kNameSize - 1) * letter;
}

// Whether the rows of the name meet the view, whatever its width.
bool nameRowsMeet(const SimpleObj& node, const DiagramView& view)
{
    const DiagramBounds rows = nameBox(node, false, 0, view.letter);
    return rows.y0 <= view.y1 && view.y0 <= rows.y1;
}

// Whether the name can meet the view, each letter at most the view's letter wide.
bool nameMeets(const SimpleObj& node, bool centred, const DiagramView& view)
{
    if (!nameBox(node, centred, longestName(view.letter), view.letter).meets(view, 0))
        return false;
    const int width = static_cast<int>(std::strlen(node.name)) * view.letter;
    return nameBox(node, centred, width, view.letter).meets(view, 0);
}

// Whether the node draws parts beyond its outline and name: points, marks, a lock, the exit
// arrow's reaction, an action's delay, a group's reentrant mark.
bool hasOutgrowths(const SimpleObj& node, const ArrowRep* exit, const std::type_info& kind)
{
    if (node.entry || node.exit || node.mapMark != 0 || node.selected >= 1 || node.locked)
        return true;
    if (exit && (exit->reaction.type != 0 || exit->reaction.eventName[0]))
        return true;
    if (kind == typeid(ActnRep))
        return static_cast<const ActnRep&>(node).delay != nullptr;
    return kind == typeid(GroupRep) && static_cast<const GroupRep&>(node).reentrant;
}

// Whether nothing of the node comes within the widest reach of the view, as for most items:
// neither the box, the rows of the name, a point nor the exit arrow.
bool farFromView(const SimpleObj& node, const ArrowRep* exit, const DiagramView& view)
{
    const int widest = std::max({kViewReach, kArrowReach, view.letter});
    if (boxOf(node).meets(view, widest) || nameRowsMeet(node, view) || node.entry || node.exit)
        return false;
    return !exit || !lineOf(*exit).meets(view, widest);
}

// Whether the node's outline or fill can meet the view. With a one-wide pen they cover the box
// but its right and bottom edges, at any zoom; a wider pen and a group's shadow reach further.
bool outlineMeets(const SimpleObj& node, const DiagramBounds& box, const std::type_info& kind,
                  const DiagramView& view)
{
    if (highlightPenWidth(node.highlight) > 1 || &kind == &typeid(GroupRep))
        return box.meets(view, kOutlineReach);
    return DiagramBounds{box.x0, box.y0, box.x1 - 1, box.y1 - 1}.meets(view, 0);
}

// Whether a node near the view can meet it: its outline, its exit arrow with the head and end
// mark, its name, or the parts beyond them widened by the reach of their pictures and labels
// (the box with the points and their stems, or the exit arrow).
[[gnu::noinline]] bool nearNodeMeets(const SimpleObj& node, const ArrowRep* exit, const std::type_info& kind,
                                     const DiagramView& view)
{
    DiagramBounds box = boxOf(node);
    if (outlineMeets(node, box, kind, view))
        return true;
    const DiagramBounds line = exit ? lineOf(*exit) : box;
    if (exit && line.meets(view, std::max(kArrowReach, view.letter)))
        return true;
    if (nameMeets(node, &kind == &typeid(ActnRep), view))
        return true;
    for (const PointRep* point : {node.entry, node.exit})
        if (point)
            box.take({point->x, point->y});
    const bool near = box.meets(view, kViewReach) || (exit && line.meets(view, kViewReach));
    return near && hasOutgrowths(node, exit, kind);
}

// How meetsView weighs an item: by its exact class, told by the address of its type record
// (an item whose class record comes from another library fails the test and is drawn unculled).
enum class ViewTest { kAlways, kLink, kBoxed, kState };

ViewTest viewTestOf(const std::type_info& kind)
{
    if (&kind == &typeid(LinkRep))
        return ViewTest::kLink;
    if (&kind == &typeid(TaskRep) || &kind == &typeid(ActnRep) || &kind == &typeid(GroupRep))
        return ViewTest::kBoxed;
    return &kind == &typeid(StateRep) ? ViewTest::kState : ViewTest::kAlways;
}

// The exit arrow meetsView weighs: a boxed node's.
const ArrowRep* exitOf(const SimpleObj& node, ViewTest test)
{
    return test == ViewTest::kBoxed ? static_cast<const StateObj&>(node).exitLink : nullptr;
}

// Asks the memory for the object's lines; reads nothing.
void prefetchLines(const void* object, size_t size)
{
    const auto* bytes = static_cast<const char*>(object);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(bytes + offset);
}

DiagramView widened(const DiagramView& view, int reach)
{
    return {view.x0 - reach, view.y0 - reach, view.x1 + reach, view.y1 + reach, view.letter};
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

DiagramView paneView(Canvas* canvas, float zoom)
{
    const float scale = zoom > 0.0f ? zoom : 1.0f;
    const int x0 = -getDiagOffsetX();
    const int y0 = -getDiagOffsetY();
    const int letter = std::max({canvas->textWidth("W"), canvas->textWidth("M"), canvas->textHeight("W")});
    return {x0, y0, x0 + static_cast<int>(diagPaneWidth / scale), y0 + static_cast<int>(diagPaneHeight / scale),
            letter};
}

bool meetsView(BaseObj* item, const DiagramView& view)
{
    const std::type_info& kind = typeid(*item);
    const ViewTest test = viewTestOf(kind);
    switch (test) {
    case ViewTest::kAlways:
        return true;
    case ViewTest::kLink:
        return lineOf(*static_cast<LinkRep*>(item)).meets(view, kViewReach);
    default:
        break;
    }
    const auto& node = *static_cast<SimpleObj*>(item);
    const ArrowRep* exit = exitOf(node, test);
    return !farFromView(node, exit, view) && nearNodeMeets(node, exit, kind, view);
}

bool drawingReach(BaseObj* item, int letter, DiagramBounds& reach)
{
    const std::type_info& kind = typeid(*item);
    const ViewTest test = viewTestOf(kind);
    switch (test) {
    case ViewTest::kAlways:
        return false;
    case ViewTest::kLink:
        reach = lineOf(*static_cast<LinkRep*>(item));
        return true;
    default:
        break;
    }
    const auto& node = *static_cast<SimpleObj*>(item);
    reach = boxOf(node);
    for (const PointRep* point : {node.entry, node.exit})
        if (point)
            reach.take({point->x, point->y});
    if (const ArrowRep* exit = exitOf(node, test))
        reach.join(lineOf(*exit));
    const int width = static_cast<int>(std::strlen(node.name)) * letter;
    reach.join(nameBox(node, &kind == &typeid(ActnRep), width, letter));
    return true;
}

void prefetchItem(const BaseObj* item)
{
    prefetchLines(item, sizeof(TaskRep));
}

void prefetchExitArrow(const BaseObj* item)
{
    const std::type_info& kind = typeid(*item);
    if (viewTestOf(kind) != ViewTest::kBoxed)
        return;
    if (const ArrowRep* exit = static_cast<const StateObj*>(item)->exitLink)
        prefetchLines(exit, sizeof(ArrowRep));
}

DiagramView reachedView(const DiagramView& view)
{
    return widened(view, std::max({kViewReach, kArrowReach, kOutlineReach, view.letter}));
}

DiagramView nearView(const DiagramView& view)
{
    return widened(view, std::max({kArrowReach, kOutlineReach, view.letter}));
}

bool reachesFar(BaseObj* item)
{
    const std::type_info& kind = typeid(*item);
    const ViewTest test = viewTestOf(kind);
    if (test == ViewTest::kAlways || test == ViewTest::kLink)
        return true;
    const auto& node = *static_cast<SimpleObj*>(item);
    return hasOutgrowths(node, exitOf(node, test), kind);
}

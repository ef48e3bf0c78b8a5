#pragma once

// What the box nodes of a logic share in their drawing and dragging.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/Canvas.h"

class BaseObj;
class SimpleObj;

// The outline of a node: blue while selected, black without highlight, magenta at the full
// highlight length, then (counting the highlight down) orange in the upper half and green
// below it.
int nodeOutline(BaseObj* node);

// The pen (2 wide while highlighted above 1) and the font in the outline, a solid brush of the
// fill; the outline.
int startNodeDrawing(Canvas* canvas, SimpleObj* node, int fill);

// The hook pictures (map mark 1112, magenta brush) or the handle pictures (yellow brush) at the
// anchors, each with its top-left corner 3 units up and left of the anchor, zoomed.
void drawNodeMarks(Canvas* canvas, BaseObj* node, std::initializer_list<int> anchors, float zoom);
// The same pictures at points in diagram units.
void drawMarksAt(Canvas* canvas, BaseObj* node, const std::vector<CanvasPoint>& points, float zoom);
// The hook pictures (magenta brush) or the handle pictures (yellow brush) at points in diagram
// units, whatever the node's map mark.
void drawPicturesAt(Canvas* canvas, bool hooks, const std::vector<CanvasPoint>& points, float zoom);

// The pointer of a drag in diagram units, (x, y) divided by the node's zoom and snapped to the
// grid unless the grabbed part is the free end (11); the move delta of the body is recorded.
CanvasPoint dragPoint(SimpleObj* node, int x, int y);

// At least 5 wide and high.
void keepMinimumSize(SimpleObj* node);

// The handle the pointer in zoomed pixels grabs, measured in diagram units.
int handleUnderPointer(BaseObj* node, int x, int y);

// Draws the node shifted by the view's scroll offset: moved there, drawn, moved back.
void drawScrolled(BaseObj* node, const std::function<void()>& draw);

// Pen width 2 while the highlight counter is above 1, else 1, solid in the node's outline
// colour, which it returns.
int setOutlinePen(Canvas* canvas, BaseObj* node);

// A diagram coordinate at a zoom, cut toward zero.
inline int zoomed(int value, float zoom)
{
    return static_cast<int>(value * zoom);
}

// The part of a diagram the pane shows at a zoom, in diagram units, and the widest or highest
// letter of the pane's font in pixels (names are drawn only from zoom 1 on, where a pixel is at
// most a diagram unit).
struct DiagramView {
    int x0;
    int y0;
    int x1;
    int y1;
    int letter = 16;
};
DiagramView paneView(Canvas* canvas, float zoom);

// A box in diagram units, its corners included.
struct DiagramBounds {
    int x0;
    int y0;
    int x1;
    int y1;

    // The box with its corners at the points.
    static DiagramBounds between(CanvasPoint a, CanvasPoint b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    void take(CanvasPoint at)
    {
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    void join(const DiagramBounds& other)
    {
        take({other.x0, other.y0});
        take({other.x1, other.y1});
    }
    // Whether the box widened by the margin meets the view.
    bool meets(const DiagramView& view, int margin) const
    {
        return x0 - margin <= view.x1 && view.x0 <= x1 + margin && y0 - margin <= view.y1 && view.y0 <= y1 + margin;
    }
};

// Whether the item's drawing can meet the view: a node's box with its exit arrow widened by the
// reach of its outline and arrow head, or its name; a node with points, marks, a lock, a
// reaction or a delay, those widened by the reach of their pictures and labels; a link's ends
// and curve points widened by the reach of its labels; an item of another kind always.
bool meetsView(BaseObj* item, const DiagramView& view);

// The box of the parts of the item that meetsView weighs for a view of the letter: a node's
// box, points and exit arrow with its name, each letter the letter wide; a link's ends and
// curve points. False for an item meetsView always passes. A node's box changes with its
// name: a rename is reported to the grid of its logic as a move is.
bool drawingReach(BaseObj* item, int letter, DiagramBounds& reach);
// Ask the memory for the lines an item's drawing reads, ahead of its drawing; neither changes
// what is drawn. The first asks for a box node's size of lines at the item and reads nothing;
// the second reads the item's type and exit arrow, so it comes once the first's lines are in,
// and asks for a boxed node's exit arrow.
void prefetchItem(const BaseObj* item);
void prefetchExitArrow(const BaseObj* item);
// The view widened all round by how far the parts reach beyond that box: by the reach of
// outlines, arrows and pictures. meetsView passes an item only when its box meets this view.
DiagramView reachedView(const DiagramView& view);
// The view widened by the reach of outlines, arrow heads and end marks only: meetsView passes an
// item whose box misses it only when the item reachesFar.
DiagramView nearView(const DiagramView& view);
// Whether the item's drawing can reach beyond nearView of its box: a link by its labels, a node
// by its points, handles while selected, marks, lock, reaction, delay or reentrant mark.
bool reachesFar(BaseObj* item);

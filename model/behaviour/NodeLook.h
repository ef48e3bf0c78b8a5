#pragma once

// What the box nodes of a logic diagram share when they draw: the outline that follows the
// selection and the run-time highlight, and the marks at their anchors.

#include "core/Canvas.h"

class Base;

inline constexpr int kHookMark = 1112;  // the mark of a source whose arrow start is dragged

// Pen width 2 while the highlight counter is above 1, else 1, and the outline colour: blue
// when selected, black without highlight, magenta at or above the highlight length, else the
// counter goes one step down and the colour is orange from half the length, dark green below.
int applyOutline(Canvas* canvas, Base* node);

// The hook picture at the hook points for the hook mark, the handle picture at the handle
// points for any other non-zero mark; each picture's corner 3 units up and left, zoomed.
void drawAnchorMarks(Canvas* canvas, int mark, const CanvasPoint* hooks, int hookCount,
                     const CanvasPoint* handles, int handleCount, float zoom);

// Lowers a run-time highlight counter by one step, not below 0.
void stepDown(Base* object);

// Whether the node is drawn shifted by the diagram's scroll offset.
class ScrollShift {
public:
    explicit ScrollShift(Base* node);
    ~ScrollShift();
    ScrollShift(const ScrollShift&) = delete;
    ScrollShift& operator=(const ScrollShift&) = delete;

private:
    Base* node_;
    int dx_;
    int dy_;
};

inline int zoomed(int value, float zoom)
{
    return static_cast<int>(value * zoom);
}

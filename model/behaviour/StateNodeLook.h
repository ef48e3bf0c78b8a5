#pragma once

// What the box nodes with an exit link and resize corners (tasks, groups) share.

#include "core/Canvas.h"

class Base;
class StateObj;

// Corners 1, 3, 5 and 7.
int isCornerHandle(int handle);

// The drag of the pointer in zoomed pixels: the exit link's grabbed handle; unless locked, the
// body with its points, exit link and transitions, or the grabbed corner (at least 5 by 5).
void dragStateNode(StateObj* node, CanvasPoint point);

// The node's own hit test, else a corner under the pointer in zoomed pixels; none while hidden.
Base* hitStateNode(StateObj* node, int x, int y, int mode);

// While marked or selected: the hooks at every anchor (map mark kAnyType), else the handles at
// the corners.
void drawStateMarks(Canvas* canvas, StateObj* node, float zoom);

// The points, the exit link unless it ends with nothing, its reaction at the right middle and
// the lock picture while locked.
void drawStateParts(Canvas* canvas, StateObj* node, float zoom);

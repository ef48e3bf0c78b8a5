#pragma once

#include "core/Canvas.h"

class Base;

// Where the line from a point inside the node's painted outline toward another point leaves
// that outline (ellipses and rounded corners as the painter draws them); the first point itself
// when the node has no closed outline, the point is outside it or the other point lies inside.
CanvasPoint outlineExit(Base* node, CanvasPoint from, CanvasPoint toward);

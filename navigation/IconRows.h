#pragma once

// The automatic layout of the navigation section's list pages: icons sorted by name and laid in
// rows across the diagram's drawing area.

#include <functional>

class BaseObj;
class GfxObjList;

// Sorts the members by name, then gives each its icon point in turn; a long name takes more room.
void arrangeByName(GfxObjList& members, const std::function<void(BaseObj&, int x, int y)>& place);

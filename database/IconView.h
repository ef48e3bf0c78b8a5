#pragma once

// The icon views of lists whose members are drawn as icons of one size at their own places:
// hit tests and rubber bands on the icons widened by 5, and moves of the selected icons. The
// place of a member is what where answers: a pair of references to its x and y.

#include <utility>

#include "core/Canvas.h"
#include "database/BaseObj.h"
#include "database/GfxObjList.h"
#include "database/SharedBitmap.h"

inline constexpr int kIconReach = 5;

// The last member but except whose widened icon holds the point strictly; null for none.
template <class Where>
BaseObj* iconAt(GfxObjList& members, int x, int y, int width, int height, Where where, const BaseObj* except = nullptr)
{
    for (int i = members.nbElem() - 1; i >= 0; --i) {
        if (members[i] == except)
            continue;
        auto [ix, iy] = where(members[i]);
        if (ix - kIconReach < x && x < ix + width + kIconReach && iy - kIconReach < y && y < iy + height + kIconReach)
            return members[i];
    }
    return nullptr;
}

// Selects the members whose widened icon lies strictly inside the rectangle; how many.
template <class Where>
int selectIconsInRect(GfxObjList& members, int x1, int y1, int x2, int y2, int width, int height, Where where)
{
    int count = 0;
    for (BaseObj* member : members) {
        auto [ix, iy] = where(member);
        if (ix - kIconReach > x1 && ix + width + kIconReach < x2 && iy - kIconReach > y1
            && iy + height + kIconReach < y2) {
            member->select(1);
            ++count;
        }
    }
    return count;
}

// Moves the icons of the selected members; how many.
template <class Where>
int moveSelectedIcons(GfxObjList& members, int dx, int dy, Where where)
{
    int count = 0;
    for (BaseObj* member : members)
        if (member->selected >= 1) {
            auto [ix, iy] = where(member);
            ix += dx;
            iy += dy;
            ++count;
        }
    return count;
}

// How a pane draws its icons: where the four handle marks of a selected icon sit beyond its
// top-left corner, how far below the icon its name stands and the colour of a selected one.
struct IconLook {
    int markDx;
    int markDy;
    int nameGap = 8;
    int selectedColour = 0xFF0000;
};

// The database icon of a navigation page (the satellite catalogue, the navigation database) at
// (50, 50) of the page: whether a point lies strictly inside the box a click hits.
bool onDatabaseIcon(int x, int y);

// The hit test of a navigation page in its modes (1113 a click of the selection tool, 1118 a
// hover): a click on the database icon opens its window, and the database icon answers none;
// else the last member but except whose icon holds the point; a miss unselects the members
// unless hovering.
template <class Where, class Open>
Base* pageHit(GfxObjList& members, int x, int y, int mode, const BaseObj* except, const SharedBitmap& icon,
              Where where, Open open)
{
    constexpr int kSelectClick = 1113;
    constexpr int kHover = 1118;
    if (onDatabaseIcon(x, y)) {
        if (mode == kSelectClick)
            open();
        return nullptr;
    }
    if (BaseObj* hit = iconAt(members, x, y, icon.width, icon.height, where, except))
        return hit;
    if (mode != kHover)
        members.unselectAll();
    return nullptr;
}
// That icon at its place on a page scrolled by (dx, dy), with the "lb_database" title beside it
// in bold black; the pen takes the colour.
void drawDatabaseIcon(Canvas* canvas, int dx, int dy, const SharedBitmap& icon, int pen);

// The icon at (x, y) with its name centred below it in bold, struck out for a disabled member;
// a selected one takes the look's colour and is framed by the handle marks, else its own colour.
void drawIconMember(Canvas* canvas, int x, int y, const SharedBitmap& icon, const IconLook& look,
                    bool selected, int colour, bool struck, const char* name);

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

// The last member whose widened icon holds the point strictly; null for none.
template <class Where>
BaseObj* iconAt(GfxObjList& members, int x, int y, int width, int height, Where where)
{
    for (int i = members.nbElem() - 1; i >= 0; --i) {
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
// top-left corner, and how far below the icon its name stands.
struct IconLook {
    int markDx;
    int markDy;
    int nameGap = 8;
};

// The icon at (x, y) with its name centred below it in bold, struck out for a disabled member;
// a selected one is blue and framed by the handle marks, else in its own colour.
void drawIconMember(Canvas* canvas, int x, int y, const SharedBitmap& icon, const IconLook& look,
                    bool selected, int colour, bool struck, const char* name);

/*
 * Lays icons out left to right in name order, starting a new row when the next one would pass the
 * right margin of the drawing area.
 */
#include "navigation/IconRows.h"

#include <cstring>

#include "database/BaseObj.h"
#include "database/GfxObjList.h"
#include "database/MainHooks.h"

namespace {

constexpr int kArrangeLeft = 50;
constexpr int kArrangeTop = 150;
constexpr int kArrangeStep = 50;
constexpr int kArrangeRow = 80;
constexpr int kArrangeMargin = 100;
// Names up to this length fit under an icon.
constexpr size_t kShortName = 8;

} // namespace

void arrangeByName(GfxObjList& members, const std::function<void(BaseObj&, int x, int y)>& place)
{
    members.sortByName();
    const int width = MainApp ? MainApp->diagramAreaWidth() : 0;
    int x = kArrangeLeft;
    int row = 0;
    for (BaseObj* member : members) {
        const size_t length = std::strlen(member->name);
        const int room = length > kShortName ? 6 * int(length / 2) : 0;
        // On a wide page, names of 4 and 12 characters go to x 50 and 136 (100 + 36), and the next
        // starts from 222.
        if (length > kShortName)
            x += 3 * int(length);
        // Without MainApp the width is 0, so each icon takes a new row.
        if (x > width - kArrangeMargin) {
            x = room + kArrangeLeft;
            row += kArrangeRow;
        }
        place(*member, x, row + kArrangeTop);
        x += room + kArrangeStep;
    }
}

// The scenario's entities and catalog as icons in the diagram pane: each item an icon with its
// name beside it, hit and selected by the box of its text.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/Canvas.h"
#include "core/Str.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours keep blue in the highest of their three bytes, so 0xFF0000 is blue and not red.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kNameGap = 20;

// The layout of arrangeEntities.
constexpr int kColumnX = 50;
constexpr int kColumnStep = 130;
constexpr int kRowY = 100;
constexpr int kRowStep = 30;
// Items 0 to 70 fill the first column at x 50, with y from 100 to 2200; item 71 starts the second
// at x 180, y 100.
constexpr int kRowsPerColumn = 71;

// The box of an item's text around its diagram position, for a name of n characters.
struct TextBox {
    // The width is estimated at 7 units per character, not measured. A five-letter name at (100,
    // 100) gives the box 95, 95, 155, 120. The box ignores the diagram offset that drawItem adds,
    // so points tested against it must be in diagram coordinates.
    int left, top, right, bottom;

    explicit TextBox(const EntRep* item)
        : left(item->boxX - 5), top(item->boxY - 5),
          right(item->boxX + 7 * static_cast<int>(std::strlen(item->name)) + 20), bottom(item->boxY + 20)
    {
    }
    bool holds(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
    // The whole box must lie strictly within the rectangle, so the corners have to come in order:
    // with x1 above x2 nothing is inside.
    bool inside(int x1, int y1, int x2, int y2) const { return x1 < left && right < x2 && y1 < top && bottom < y2; }
};

// Selected, or a member of a selected unit at any depth.
bool movesWithSelection(const EntScnRep* item)
{
    // The climb ends at the item without a unit, so the unit links must not form a ring.
    for (const EntScnRep* at = item; at; at = at->unit)
        if (at->selected >= 1)
            return true;
    return false;
}

void drawHandles(Canvas* canvas, int x, int y, const SharedBitmap& icon)
{
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    if (!handle.loaded)
        return;
    const int left = x - icon.width / 2;
    const int right = x + icon.width / 2 + 4;
    const int top = y - icon.height / 2;
    const int bottom = y + icon.height / 2 + 8;
    // The marks are drawn after the icon and so lie on top of it.
    for (CanvasPoint mark : {CanvasPoint{left, top}, CanvasPoint{right, top}, CanvasPoint{right, bottom},
                             CanvasPoint{left, bottom}})
        canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
}

void drawItem(Canvas* canvas, const EntRep* item, int dx, int dy)
{
    const SharedBitmap& icon = resourceBitmap("entity.bmp");
    const int x = item->boxX + dx;
    const int y = item->boxY + dy;
    const bool selected = item->selected >= 1;
    if (icon.loaded)
        canvas->drawBitmap(x, y, icon.path.c_str());
    if (selected)
        drawHandles(canvas, x, y, icon);
    canvas->setFontColor(selected ? kBlue : kBlack);
    canvas->textOut(x + kNameGap, y, item->name);
}

} // namespace

// Null in the catalog view without a catalog and in other modes, so callers test the result before
// they loop.
DArray<EntRep>* ScnRep::diagramItems()
{
    if (diagramMode == kEntitiesView)
        return &entities;
    if (diagramMode == kCatalogView)
        return catalog;
    return nullptr;
}

void ScnRep::drawDiagram(Canvas* canvas)
{
    if (diagramMode != kEntitiesView)
        return;
    char count[32];
    std::snprintf(count, sizeof count, "Entities: %d", entities.nbElem());
    canvas->setFontColor(kBlack);
    canvas->setBrushColor(kWhite);
    // The count is drawn at a fixed place without the diagram offset, so it stays put while the
    // items shift.
    canvas->textOut(10, 10, count);
    canvas->setBrushColor(diagramBackground);
    canvas->setFontStyle(FontBold);
    if (entities.nbElem() == 0) {
        canvas->setFontColor(kBlack);
        canvas->textOut(100, 100, "Empty");
    }
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    for (EntRep* entity : entities)
        drawItem(canvas, entity, dx, dy);
    canvas->setFontStyle(FontPlain);
}

void ScnRep::drawDescription(Canvas* canvas)
{
    FArray<char> lines("ScnRep::drawDescription");
    strSplitLines(description(), lines);
    canvas->setFontColor(kBlack);
    canvas->setBrushColor(diagramBackground);
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    int row = 0;
    for (char* line : lines)
        canvas->textOut(20 + dx, 50 + 20 * row++ + dy, line);
}

// Boxes may overlap: the first item in list order wins, although drawDiagram paints later ones
// over it. A hit is only returned, not selected. A miss, which includes a view without items,
// clears the selection unless mode is kKeepSelection.
EntRep* ScnRep::diagramHit(int x, int y, int mode)
{
    if (DArray<EntRep>* items = diagramItems())
        for (EntRep* item : *items)
            if (TextBox(item).holds(x, y))
                return item;
    if (mode != kKeepSelection)
        unselectAll(kAnyType);
    return nullptr;
}

// Adds to the selection without clearing it first; items that were selected already are counted
// too.
int ScnRep::diagramSelectInRect(int x1, int y1, int x2, int y2)
{
    DArray<EntRep>* items = diagramItems();
    if (!items)
        return 0;
    int count = 0;
    for (EntRep* item : *items)
        if (TextBox(item).inside(x1, y1, x2, y2)) {
            item->select(1);
            ++count;
        }
    return count;
}

int ScnRep::diagramMoveSelected(int dx, int dy)
{
    DArray<EntRep>* items = diagramItems();
    if (!items)
        return 0;
    int count = 0;
    // One yes-or-no test per item moves a member once, even when both it and its unit are
    // selected.
    for (EntRep* item : *items)
        if (movesWithSelection(item)) {
            item->boxX = static_cast<int16_t>(item->boxX + dx);
            item->boxY = static_cast<int16_t>(item->boxY + dy);
            ++count;
        }
    return count;
}

void ScnRep::arrangeEntities()
{
    // Each list starts again from the first column, since the two are shown in separate views.
    auto arrange = [](DArray<EntRep>& items) {
        for (int i = 0; i < items.nbElem(); ++i) {
            items[i]->boxX = static_cast<int16_t>(kColumnX + kColumnStep * (i / kRowsPerColumn));
            items[i]->boxY = static_cast<int16_t>(kRowY + kRowStep * (i % kRowsPerColumn));
        }
    };
    arrange(entities);
    if (catalog)
        arrange(*catalog);
}

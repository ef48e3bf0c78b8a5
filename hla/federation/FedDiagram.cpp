// The SOM diagram: the federation band across the middle of the view, the federation items as
// ovals above it (publishers) and below it (subscribers), their hits, selection and drags.

#include <cstdio>
#include <cstring>

#include "core/Canvas.h"
#include "core/Format.h"
#include "database/TypeIds.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkBytes.h"
#include "launch/LockIcon.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours hold red in the lowest byte, then green, then blue: 0x0000FF is red, 0x00FFFF yellow,
// and 0xFF0000 for a selected item is blue.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kSelected = 0xFF0000;
constexpr int kDisabled = 0x808080;
constexpr int kHighlight1 = 0x008000;
constexpr int kHighlight2 = 0xFF00FF;
constexpr int kObjectFill = 0xF0CAA6;
constexpr int kTagDot = 0xEDF000;
constexpr int kAnyMark = 1112;
constexpr int kHandleReach = 10;
constexpr int kBlinkDraws = 10;
constexpr int kMinSide = 5;
constexpr int kBandFontSize = -12;

constexpr const char* kSelectEvent = "_SelectFedItem";
constexpr int32_t kSelectCode = 1008;
constexpr int32_t kSelectKind = 10;

int trunc(double value)
{
    // The cast drops the fraction toward zero, so -1.5 becomes -1 and not -2.
    return static_cast<int>(value);
}

int16_t atLeastMinSide(long long value)
{
    return clampedInt16(value < kMinSide ? kMinSide : value);
}

}  // namespace

// Stores y as the unzoomed distance from the axis, negative above it, while x is kept as given. At
// scale 2 with the axis at 300, a py of 400 gives y = 50. A scale of zero or less would break the
// division, so the call then does nothing.
void FedRep::placeAt(int px, int py)
{
    if (scale <= 0.0f)
        return;
    x = clampedInt16(px);
    y = clampedInt16(trunc((py - axisY()) / static_cast<double>(scale)));
    updateBox();
}

void FedRep::resetSize()
{
    width = kWidth;
    height = kHeight;
    updateBox();
}

// Indexes are 0 centre, 1 left, 2 top, 3 right and 4 bottom, the same numbers hitHandle returns
// and resizeBy takes. Another index leaves the point untouched.
void FedRep::anchorPoint(int index, CanvasPoint* point)
{
    const double w = width * static_cast<double>(scale);
    const double h = height * static_cast<double>(scale);
    switch (index) {
    case 0: *point = {trunc(left + w / 2), trunc(top + h / 2)}; break;
    case 1: *point = {trunc(left), trunc(top + h / 2)}; break;
    case 2: *point = {trunc(left + w / 2), trunc(top)}; break;
    case 3: *point = {trunc(left + w), trunc(top + h / 2)}; break;
    case 4: *point = {trunc(left + w / 2), trunc(top + h)}; break;
    default: break;
    }
}

int FedRep::hitHandle(int px, int py) const
{
    const int l = trunc(left);
    const int t = trunc(top);
    const CanvasPoint handles[] = {{l + width / 2, t + height / 2},
                                   {l, t + height / 2},
                                   {l + width / 2, t},
                                   {l + width, t + height / 2},
                                   {l + width / 2, t + height}};
    // The first handle within reach wins, so on a small item, where the reaches overlap, the
    // centre comes before the sides.
    for (int code = 0; code < 5; ++code)
        if (isNear(handles[code], px, py, kHandleReach))
            return code;
    return -1;
}

Base* FedRep::pointedBy(int px, int py, int)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    addDiagOffset(px, py, scale);
    int code = hitHandle(px, py);
    // Anything but a side handle is decided by the body test, so the centre handle counts only
    // inside the box. The test uses the rectangle, so the corners outside the drawn oval hit as
    // well.
    if (!isSideHandle(code))
        code = left < px && px < right && top < py && py < bottom ? 0 : -1;
    if (code < 0)
        return nullptr;
    // A drag keeps the part it started on.
    if (!mouseMoving)
        hitPart = static_cast<int16_t>(code);
    if (simulationActive())
        tellSimulation();
    return this;
}

void FedRep::tellSimulation() const
{
    // Zeroed first, so a name cut to the room left is still terminated: after the two words and
    // the terminator it can take the block size minus 9 bytes.
    unsigned char block[kEventDataSize] = {};
    const LinkBytes data{block, sizeof block};
    data.setInt32(0, id);
    data.setInt32(4, kSelectKind);
    // The name takes what the two words leave, terminated.
    constexpr size_t kNameAt = 8;
    std::memcpy(block + kNameAt, name, strnlen(name, sizeof block - kNameAt - 1));
    guiEvents().push(kSelectEvent, "", block, kSelectCode, 0);
}

int FedRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    addDiagOffset(x1, y1, scale);
    addDiagOffset(x2, y2, scale);
    // The item must lie wholly inside, edges excluded, and the first corner must be the upper left
    // one.
    if (!(left > x1 && top > y1 && right < x2 && bottom < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

void FedRep::dragTo(int px, int py)
{
    const double z = scale;
    // The axis in view coordinates, as px and py are: the scroll offset is taken off here and
    // added back for placeAt.
    const int axis = axisY() - getDiagOffsetY();
    // Keeps publishers above the axis and subscribers below it, by at least one zoomed height.
    // With the axis at 300, height 40 and zoom 1, a publisher dragged to 290 is held at 260.
    // Clearing hitPart turns a resize that reaches the limit into a move.
    if (isPublisher() && py > axis - height * z) {
        py = trunc(axis - height * z);
        hitPart = 0;
    } else if (!isPublisher() && py < axis + height * z) {
        py = trunc(axis + height * z);
        hitPart = 0;
    }
    if (locked)
        return;
    if (isSideHandle(hitPart))
        resizeBy(hitPart, px, py);
    else
        placeAt(trunc((px - width / 2) * z), trunc((getDiagOffsetY() + py - height / 2) * z));
}

void FedRep::dragBy(int dx, int dy)
{
    if (scale <= 0.0f)
        return;
    // Part 0 makes dragTo move the item even if a side handle was hit last.
    hitPart = 0;
    // The view point dragTo places the body's centre at, inverted from placeAt.
    const double z = scale;
    // Going through dragTo keeps the axis limit and the lock in force. At zoom 1, axis 300, no
    // scroll, height 40 and y = -100, the centre is at 220; dragTo takes off half the height,
    // placeAt gets 200 + dy, and y becomes -100 + dy.
    dragTo(trunc(x / z + width / 2.0) + dx, trunc((y * z + axisY()) / z - getDiagOffsetY() + height / 2.0) + dy);
}

void FedRep::resizeBy(int handle, int px, int py)
{
    // Distances from the upper left corner, so for the right and bottom handles they are the new
    // width and height themselves.
    const int dx = trunc(px - left);
    const int dy = trunc(py - top);
    switch (handle) {
    case 1:
        // The right edge stays put: with left 100 and width 80, a pointer at 90 gives dx = -10,
        // width 90 and x = 90.
        width = clampedInt16(width - dx);
        x = clampedInt16(px);
        break;
    case 2:
        height = clampedInt16(height - dy);
        y = clampedInt16(y + dy / 2);
        break;
    case 3: width = clampedInt16(dx); break;
    case 4: height = clampedInt16(dy); break;
    default: break;
    }
    // Applied after the switch, so a side dragged past the opposite one leaves the minimum size
    // and not a negative one.
    width = atLeastMinSide(width);
    height = atLeastMinSide(height);
    updateBox();
}

// Counts as well as chooses, so it must run once per drawing. A highlight level lasts eleven
// calls, since blink has to pass 10, and then drops by one: level 2 shows its own colour for
// eleven drawings and the level 1 colour for eleven more. A selected item returns earlier and its
// countdown waits.
int FedRep::outlineColour()
{
    if (selected >= 1)
        return kSelected;
    if (highlight != 0) {
        const int colour = highlight == 2 ? kHighlight2 : kHighlight1;
        if (++blink > kBlinkDraws) {
            blink = 0;
            --highlight;
        }
        return colour;
    }
    return disabled ? kDisabled : kBlack;
}

void FedRep::draw(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Hit tests, drags and placeAt work with the zoom stored here, and the box is recomputed for
    // it before anything is drawn.
    scale = zoom;
    updateBox();
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
    // Read before outlineColour, which may count the highlight down to 0; the last highlighted
    // drawing would otherwise get the thin pen.
    const int penWidth = highlight != 0 ? 2 : 1;
    const int colour = outlineColour();
    canvas->setPenColor(colour);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenWidth(penWidth);
    CanvasPoint centre;
    anchorPoint(0, &centre);
    // The line to the axis starts at the centre and is drawn before the oval, whose fill then
    // covers the inner part.
    canvas->moveTo(centre.x, centre.y);
    canvas->lineTo(centre.x, axisY());
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(category == 0 ? kObjectFill : category == 1 ? makeColor(255, 255, 0x77) : diagramBackground);
    canvas->ellipse(trunc(left), trunc(top), trunc(right), trunc(bottom));
    if (zoom >= 1.0f)
        drawName(canvas, colour, zoom);
    if (mapMark || selected >= 1)
        drawHandles(canvas);
    if (eventName[0])
        drawEventTag(canvas, colour, eventName, zoom);
    if (locked)
        drawLockIcon(canvas, trunc(left) + width - 10, trunc(top) + height / 2, 1.0f);
}

void FedRep::drawName(Canvas* canvas, int colour, float zoom)
{
    canvas->setFontColor(colour);
    canvas->setFontStyle(disabled ? FontStrikeOut : FontPlain);
    const int textWidth = canvas->textWidth(name);
    canvas->textOut(trunc(left + (width / 2 - textWidth / 2) * zoom), trunc(top + (height / 2 - 8) * zoom), name);
    canvas->setFontStyle(FontPlain);
}

void FedRep::drawHandles(Canvas* canvas)
{
    const bool anyMark = mapMark == kAnyMark;
    const SharedBitmap& picture = resourceBitmap(anyMark ? "hook.bmp" : "handle.bmp");
    canvas->setBrushColor(anyMark ? kHighlight2 : kYellow);
    if (!picture.loaded)
        return;
    // The special mark also shows the centre; otherwise only the four sides get a handle.
    for (int index = anyMark ? 0 : 1; index <= 4; ++index) {
        CanvasPoint at;
        anchorPoint(index, &at);
        canvas->drawBitmap(at.x - 3, at.y - 3, picture.path.c_str());
    }
}

void FedRep::drawEventTag(Canvas* canvas, int colour, const char* text, float zoom)
{
    const double z = zoom;
    CanvasPoint a;
    anchorPoint(1, &a);
    // The tag hangs from the left anchor. At zoom 1 an anchor at (100, 200) puts the dot's centre
    // at (88, 150) and the text at (98, 143).
    const CanvasPoint d{trunc(a.x - 12 * z), trunc(a.y - 50 * z)};
    canvas->setPenColor(colour);
    canvas->moveTo(a.x, a.y);
    canvas->lineTo(d.x, d.y);
    canvas->setBrushColor(kTagDot);
    canvas->ellipse(trunc(d.x - 5 * z), trunc(d.y - 5 * z), trunc(d.x + 5 * z), trunc(d.y + 5 * z));
    if (zoom < 1.0f)
        return;
    canvas->setFontColor(colour);
    canvas->setFontStyle(FontUnderline);
    canvas->setBrushColor(diagramBackground);
    canvas->textOut(trunc(d.x + 10 * z), trunc(d.y - 7 * z), text);
    canvas->setFontStyle(FontPlain);
}

void FedList::layout()
{
    layoutAxisBand(band);
    for (BaseObj* item : items)
        static_cast<FedRep*>(item)->updateBox();
}

void FedList::shiftBand(int dx, int dy)
{
    band[0] += dx;
    band[1] += dy;
    band[2] += dx;
    band[3] += dy;
}

int FedList::isAboveAxis(int, int y) const
{
    // A point exactly on the axis counts as above it.
    return FedRep::axisY() >= y ? 1 : 0;
}

namespace {

// The band moved down by the scroll offset while a drawing lasts.
class ShiftedBand {
public:
    // Shifting in the constructor and back in the destructor restores the band however the drawing
    // ends. Copying is deleted because a second destructor would shift it back twice.
    ShiftedBand(FedList& list, int dy) : list_(list), dy_(dy) { list_.shiftBand(0, dy_); }
    ~ShiftedBand() { list_.shiftBand(0, -dy_); }
    ShiftedBand(const ShiftedBand&) = delete;
    ShiftedBand& operator=(const ShiftedBand&) = delete;

private:
    FedList& list_;
    int dy_;
};

}  // namespace

void FedList::draw(Canvas* canvas, float zoom)
{
    if (shownTab == OmtRep::kType) {
        omt.draw(canvas, 0);
        return;
    }
    if (hlaDisabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kRed);
    // Must live to the end of the method, since the rectangle and the title below read the shifted
    // band. The other tab has already returned by then.
    const ShiftedBand shifted(*this, getDiagOffsetY());
    if (items.nbElem() == 0)
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
    else
        for (BaseObj* item : items)
            static_cast<FedRep*>(item)->draw(canvas, zoom);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(makeColor(113, 130, 190));
    canvas->setPenColor(kBlack);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenWidth(1);
    // Drawn after the items, so the band covers the ends of their lines to the axis.
    canvas->rectangle(band[0], band[1], band[2], band[3]);
    const int formerSize = canvas->font().size;
    canvas->setFontColor(kWhite);
    canvas->setFontStyle(FontPlain);
    canvas->setFontSize(kBandFontSize);
    // The prefix takes five characters and sizeof fomName already counts the terminator, so the
    // title fits uncut.
    char title[sizeof fomName + 8];
    std::snprintf(title, sizeof title, "FOM: %s", fomName);
    canvas->textOut(band[0] + 10, band[1] + 1, title);
    drawSideLabels(canvas, "Publishers", "Subscribers");
    canvas->setFontSize(formerSize);
}

// Null when neither of the two diagram tabs is shown; the callers then report nothing selected.
GfxObjList* FedList::shownItems()
{
    if (shownTab == kItemType)
        return &items;
    return shownTab == OmtRep::kType ? &omt.items : nullptr;
}

std::unique_ptr<KArray<Base>> FedList::getAllSelected()
{
    GfxObjList* list = shownItems();
    return list ? list->getAllSelected(kAnyType) : nullptr;
}

int FedList::selectInRect(int x1, int y1, int x2, int y2)
{
    GfxObjList* list = shownItems();
    return list ? list->selectInRect(x1, y1, x2, y2) : 0;
}

Base* FedList::pointedBy(int x, int y, int mode)
{
    if (shownTab == OmtRep::kType)
        return omt.pointedBy(x, y, mode);
    return shownTab == kItemType ? items.pointedBy(x, y, mode) : nullptr;
}

Base* FedList::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    if (shownTab == OmtRep::kType)
        return omt.pointedByExcept(x, y, mode, ignored);
    return shownTab == kItemType ? items.pointedByExcept(x, y, mode, ignored) : nullptr;
}

void FedList::unselectAll()
{
    // Both lists are cleared whatever tab is shown, as countSelected and getSelected also look at
    // both.
    items.unselectAll();
    omt.items.unselectAll();
}

int FedList::countSelected()
{
    return omt.items.countSelected(OmtRep::kType) + items.countSelected(kItemType);
}

Base* FedList::getSelected()
{
    // The OMT list is asked first, so its selection wins when both lists have one.
    Base* selected = omt.items.getSelected();
    return selected ? selected : items.getSelected();
}

Base* FedList::getSelectedOfType(int type)
{
    Base* selected = omt.items.getSelectedOfType(type);
    return selected ? selected : items.getSelectedOfType(type);
}

/*
 * Gives a viewer its place in the diagram: the item owns one Viewer, hands checks, run events and
 * part of the drawing on to it, and keeps position, size and enabled state itself. The position is
 * the centre of the icon, and hit tests, corner handles and painting are all worked out from it
 * with half the icon's size. When reading, create() makes the item from its kind code first and
 * load() then fills it. pointedBy() records the part that was hit, and moveTo() relies on that to
 * decide whether the item may move.
 */
#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "viewers/Viewer.h"
#include "workspace/WorkspaceState.h"

namespace {

// Red is the lowest byte and blue the highest, so 0x0000FF is red and 0x00FFFF, red with green, is
// yellow.
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x808080;
constexpr int kYellow = 0x00FFFF;
constexpr int kLockedBrush = 0x0000AA;
constexpr int kAnyMark = 1112;
constexpr int kCornerReach = 10;

const SharedBitmap& onIcon()
{
    return resourceBitmap("viewer_on.bmp");
}

const SharedBitmap& offIcon()
{
    return resourceBitmap("viewer_off.bmp");
}

// A coordinate or size in the 16-bit range; a value beyond it is held at the end, logged.
int16_t held(long long value, const char* what, const char* name)
{
    // For example 40000 is kept as 32767 and logged.
    const int16_t kept = clampedInt16(value);
    if (kept != value)
        guiLogPrintf("Viewer <%s>: the %s %lld is held at %d\n", name, what, value, kept);
    return kept;
}

} // namespace

ViewerRep::ViewerRep(int px, int py, int32_t kindCode) : NoPointObj(kType, "")
{
    x = held(px, "x", name);
    y = held(py, "y", name);
    viewer = makeViewer(kindCode, this);
    initSize();
}

ViewerRep::ViewerRep(const ViewerRep* source) : NoPointObj(kType, "")
{
    // copyInto() deletes the target's viewer before making a new one, so it relies on the fresh
    // item having none.
    if (source)
        source->copyInto(this);
}

ViewerRep::~ViewerRep()
{
    delete viewer;
}

ViewerRep* ViewerRep::create(int32_t kindCode, FILE* file)
{
    // The code comes from a file, so it is checked before an item is built. The place 0, 0 is
    // provisional until load() sets it.
    if (!viewerKind(kindCode)) {
        guiLogPrintf("%s: no viewer has the kind %d\n", streamPlace(file).c_str(), kindCode);
        return nullptr;
    }
    return new ViewerRep(0, 0, kindCode);
}

void ViewerRep::clear()
{
    delete viewer;
    // The destructor deletes the viewer too, so the pointer must not keep the freed object.
    viewer = nullptr;
    BaseObj::clear();
}

const char* ViewerRep::kindName() const
{
    const ViewerKind* row = viewer ? viewerKind(viewer->kind) : nullptr;
    return row ? row->name : "???";
}

void ViewerRep::initSize()
{
    width = 100;
    height = 60;
    fitIcon();
}

void ViewerRep::fitIcon()
{
    // The "on" icon measures both states, so handles and hit area stay put when the item is
    // enabled or disabled. An odd size rounds down: 33 gives 16.
    halfWidth = static_cast<int16_t>(onIcon().width / 2);
    halfHeight = static_cast<int16_t>(onIcon().height / 2);
}

// The copy gets a viewer of its own, made for the new owner, and the id -1 in place of the
// source's. The target must be another item, since its old viewer is deleted before this one's is
// read.
void ViewerRep::copyInto(ViewerRep* other) const
{
    const_cast<ViewerRep*>(this)->BaseObj::copyTo(other);
    other->x = x;
    other->y = y;
    other->width = width;
    other->height = height;
    other->enabled = enabled;
    other->rtHighlight = rtHighlight;
    other->halfWidth = halfWidth;
    other->halfHeight = halfHeight;
    other->id = -1;
    delete other->viewer;
    other->viewer = viewer ? makeViewer(viewer->kind, other) : nullptr;
    if (other->viewer)
        viewer->copyTo(other->viewer);
}

ViewerRep* ViewerRep::clone()
{
    return new ViewerRep(this);
}

void ViewerRep::save(FILE* file)
{
    // The item must have a viewer here. The order, viewer, number line, base record, is the one
    // load() expects.
    viewer->save(file);
    saveNumbers(file, x, y, width, height, enabled);
    BaseObj::save(file);
}

int ViewerRep::load(FILE* file, int version)
{
    if (!viewer || !viewer->load(file, version))
        return 0;
    // Read wide, so that a number beyond 16 bits arrives whole and is clamped by held() instead of
    // wrapping round.
    long long values[5] = {};
    if (loadNumbers(file, values[0], values[1], values[2], values[3], values[4]) != 5)
        return readFailure(file, "the place, size and state line of a viewer");
    if (!BaseObj::load(file, version))
        return 0;
    // Set only after the base record has been read, so a failure there leaves place and size
    // untouched.
    x = held(values[0], "x", name);
    y = held(values[1], "y", name);
    width = held(values[2], "width", name);
    height = held(values[3], "height", name);
    enabled = values[4] != 0 ? 1 : 0;
    fitIcon();
    return 1;
}

void ViewerRep::translate(int dx, int dy)
{
    // The sum is formed in 64 bits before clamping: 32760 + 20 = 32780 is held at 32767.
    x = held(static_cast<long long>(x) + dx, "x", name);
    y = held(static_cast<long long>(y) + dy, "y", name);
}

void ViewerRep::moveTo(CanvasPoint point)
{
    // The offset is taken before the move and even when none follows: from x 100 to point 130 it
    // is 30. A locked item, or one held by a corner (hitPart 1 to 4), stays where it is.
    dragDx = point.x - x;
    dragDy = point.y - y;
    if (locked || hitPart >= 1)
        return;
    x = held(point.x, "x", name);
    y = held(point.y, "y", name);
}

void ViewerRep::anchorPoint(int handle, CanvasPoint* out)
{
    // Corners run clockwise from the top left: 1, 2 top right, 3 bottom right, 4 bottom left. With
    // x 100 and halfWidth 16, corner 2 lies at x 116. For other numbers the output is left
    // unchanged.
    if (handle < 1 || handle > 4)
        return;
    const bool right = handle == 2 || handle == 3;
    const bool bottom = handle >= 3;
    *out = {right ? x + halfWidth : x - halfWidth, bottom ? y + halfHeight : y - halfHeight};
}

int ViewerRep::cornerAt(int px, int py) const
{
    // Where the reaches of two corners overlap on a small icon, the lower number wins.
    for (int corner = 1; corner <= 4; ++corner) {
        CanvasPoint at;
        const_cast<ViewerRep*>(this)->anchorPoint(corner, &at);
        if (isNear({px, py}, at.x, at.y, kCornerReach))
            return corner;
    }
    return -1;
}

Base* ViewerRep::pointedBy(int px, int py, int)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    // Corners come before the body, so a point inside the icon but near a corner counts as the
    // corner. hitPart ends as 1 to 4 for a corner, 0 for the body and -1 for a miss.
    hitPart = static_cast<int16_t>(cornerAt(px, py));
    if (hitPart >= 1)
        return this;
    if (x - halfWidth < px && px < x + halfWidth && y - halfHeight < py && py < y + halfHeight) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int ViewerRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    // The whole icon must lie strictly inside, so touching the border is not enough. The first
    // point has to be the top left one.
    if (!(x - halfWidth > x1 && x + halfWidth < x2 && y - halfHeight > y1 && y + halfHeight < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

int ViewerRep::penColour()
{
    // The first state that holds decides, so a selected item shows blue even with errors. The
    // check runs on painting and may look up files on disk.
    if (selected >= 1)
        return kBlue;
    if (rtHighlight != 0)
        return kMagenta;
    if (checkErrors())
        return kRed;
    return isDisabled() ? kGrey : kBlack;
}

void ViewerRep::draw(Canvas* canvas, float drawScale)
{
    if (isHidden())
        return;
    scale = drawScale;
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kLockedBrush);
    canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
    // The viewer paints first, so the icon covers the end of a link. Pen and font colours are set
    // afterwards because that drawing may have changed them.
    if (viewer)
        viewer->draw(canvas, drawScale);
    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    const int colour = penColour();
    canvas->setPenColor(colour);
    canvas->setFontColor(colour);
    canvas->setPenStyle(PenStyle::Solid);
    drawIcon(canvas);
    if (locked)
        drawLockIcon(canvas, x, y, drawScale);
}

void ViewerRep::drawIcon(Canvas* canvas)
{
    const SharedBitmap& icon = isEnabled() ? onIcon() : offIcon();
    if (icon.loaded)
        canvas->drawBitmap(x - halfWidth, y - halfHeight, icon.path.c_str());
    // The style is set before the name is measured, since bold text is wider. A name 60 wide at x
    // 100 starts at 70.
    canvas->setFontStyle(isEnabled() ? FontBold : FontStrikeOut);
    canvas->textOut(x - canvas->textWidth(name) / 2, y + halfHeight + 5, name);
    canvas->setFontStyle(FontPlain);
    // Handles appear for a marked or selected item, but a mapMark of kAnyMark suppresses them even
    // when it is selected.
    if (!(mapMark || selected >= 1) || mapMark == kAnyMark)
        return;
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    if (!handle.loaded)
        return;
    for (CanvasPoint mark : {CanvasPoint{x - halfWidth - 5, y - halfHeight - 5}, CanvasPoint{x + halfWidth, y - halfHeight - 5},
                             CanvasPoint{x + halfWidth, y + halfHeight}, CanvasPoint{x - halfWidth - 5, y + halfHeight}})
        canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
}

void ViewerRep::forget(Base* object)
{
    if (viewer)
        viewer->forget(object);
}

const char* ViewerRep::checkErrors()
{
    return viewer ? viewer->check() : nullptr;
}

void ViewerRep::runStart()
{
    if (viewer)
        viewer->runStart();
}

void ViewerRep::runDetach()
{
    if (viewer)
        viewer->runStop();
}

int ViewerRep::rtEnter(const RuntimeMsg* record)
{
    // Records are matched by the item's name. The code becomes the highlight, which penColour()
    // shows in magenta until rtLeave() resets it; a code of 0 highlights nothing and returns the
    // same as no match.
    if (std::strcmp(record->name, name) != 0)
        return 0;
    rtHighlight = static_cast<int16_t>(record->code);
    return record->code;
}

int ViewerRep::rtLeave(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    rtHighlight = 0;
    return record->code;
}

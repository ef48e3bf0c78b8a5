/*
 * Implements a rounded box node that can be dragged, resized by its edge middles and drawn at a
 * zoom. drawScaled stores the zoom in scale, which pointedBy needs to compare the box with a
 * pointer in zoomed pixels. pointedBy in turn leaves the grabbed handle in hitPart, and moveTo
 * acts on it. The anchor table serves both handleAt and callers that place points or links, so its
 * order must agree with the handle numbers used in moveTo and pointHandle.
 */
#include "model/behaviour/StateRep.h"

#include "core/Canvas.h"
#include "core/Str.h"
#include "database/DiagramGeometry.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kInset = 3;
constexpr int kNameLeft = 8;
constexpr int kNameRise = 8;
constexpr int kLockInset = 10;
constexpr int kEntryAnchor = 5;
constexpr int kExitAnchor = 8;

}  // namespace

StateRep::StateRep(int px, int py, const char* text) : SimpleObj(kType, px, py, text) {}

// Starts as a nameless box at the origin and lets copyBoxTo fill it; the cast is there because
// that method is not const.
StateRep::StateRep(const StateRep& source) : SimpleObj(kType, 0, 0, nullptr)
{
    const_cast<StateRep&>(source).copyBoxTo(this);
}

StateRep::~StateRep()
{
    // The logic is told before the node is gone, so that it can let go of its pointer.
    if (ownerLogic)
        ownerLogic->forget(this);
}

void StateRep::moveTo(CanvasPoint point)
{
    const CanvasPoint p = dragPoint(this, point.x, point.y);
    if (locked)
        return;
    switch (hitPart) {
    case 1:
        // The bottom edge stays fixed: with y 40 and height 40, a drag to 30 gives height 50, and
        // the bottom is still at 80.
        height += y - p.y;
        y = p.y;
        break;
    case 2:
        // Width is changed first because it needs the old x; this keeps the right edge in place.
        width -= p.x - x;
        x = p.x;
        break;
    case 3:
        width = p.x - x;
        break;
    case 4:
        height = p.y - y;
        break;
    default:
        // Handles above 4 are not grips, so they neither resize nor move the box.
        if (hitPart >= 1)
            return;
        x = p.x - width / 2;
        y = p.y - height / 2;
        // Inside this loop the name point means the node's own points and hides the parameter; the
        // pointer is already held in p.
        for (PointRep* point : {entry, exit})
            if (point)
                point->translate(dragDx, dragDy);
        return;
    }
    keepMinimumSize(this);
}

Base* StateRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (Base* hit = SimpleObj::pointedBy(px, py, mode))
        return hit;
    hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
    // An inner anchor, 5 to 8, fails this test and falls through to the body test below, which
    // sets hitPart to 0 so that moveTo drags the whole box.
    if (hitPart != 0 && isResizeHandle(hitPart))
        return this;
    // With x 100, width 80 and scale 2, px must lie strictly between 200 and 360.
    if (x * scale < px && px < (x + width) * scale && y * scale < py && py < (y + height) * scale) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

StateRep* StateRep::clone()
{
    return new StateRep(*this);
}

void StateRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void StateRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        auto at = [zoom](int value) { return static_cast<int>(value * zoom); };
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        const int outline = nodeOutline(this);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setPenColor(outline);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(kFill);
        canvas->roundRect(at(x), at(y), at(x + width), at(y + height), width / 3, height / 3);
        // Below full size the name is left out.
        if (zoom >= 1.0f) {
            canvas->setFontColor(outline);
            canvas->textOut(at(x + kNameLeft), at(y + height / 2 - kNameRise), name);
        }
        if (mapMark == kAnyType)
            drawNodeMarks(canvas, this, {1, 2, 3, 4, 5, 6, 7, 8}, zoom);
        else if (mapMark != 0)
            drawNodeMarks(canvas, this, {1, 2, 3, 4}, zoom);
        for (PointRep* point : {entry, exit})
            if (point)
                point->draw(canvas, static_cast<int>(zoom));
        if (locked)
            drawLockIcon(canvas, x + width - kLockInset, y + height / 2, zoom);
    });
}

void StateRep::anchorPoint(int handle, CanvasPoint* out)
{
    const int midX = x + width / 2;
    const int midY = y + height / 2;
    const CanvasPoint anchors[kHandles] = {
        {midX, midY},
        {midX, y},
        {x, midY},
        {x + width, midY},
        {midX, y + height},
        {x + kInset, y + kInset},
        {x + kInset, y + height - kInset},
        {x + width - kInset, y + kInset},
        {x + width - kInset, y + height - kInset},
    };
    // A handle outside 0 to 8 leaves the caller's point untouched.
    if (handle >= 0 && handle < kHandles)
        *out = anchors[handle];
}

int StateRep::handleAt(int px, int py)
{
    // The lowest number wins where anchors lie close together. On an 80 by 40 box at the origin,
    // (5, 5) misses 1 to 4 and gives 5.
    for (int handle = 1; handle < kHandles; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kHandleReach))
            return handle;
    }
    return -1;
}

PointRep* StateRep::addPoint(PointRep* point)
{
    // A null result means the base class took no point, and it is handed on as it is; the flag is
    // cleared for either kind of point that was taken.
    PointRep* added = SimpleObj::addPoint(point);
    if (added)
        added->persistent = 0;
    return added;
}

const char* StateRep::defaultCallback()
{
    return strGetCopy("// Put here the On Exit State code.\n\n");
}

const char* StateRep::defaultCondition()
{
    return strGetCopy("// Put here the State code.\n\n");
}

int StateRep::pointHandle(int kind)
{
    if (kind == kEntryPoint)
        return kEntryAnchor;
    if (kind == kExitPoint)
        return kExitAnchor;
    return -1;
}

int StateRep::isResizeHandle(int handle)
{
    return handle >= 1 && handle <= 4;
}

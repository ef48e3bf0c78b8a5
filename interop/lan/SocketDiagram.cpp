/*
 * Draws a LAN socket and answers the pointer: hit tests, dragging, resizing and selection by
 * rectangle. All of these work on the six points of outline, which updateShape derives from
 * position, size, mode and scale; a change to one of them shows only after it has run again. The
 * vertical position is kept as an unscaled offset from the bus line, so centre() and setPosition()
 * convert in opposite directions. draw() stores the zoom first, because the geometry reads it from
 * scale.
 */
#include <cstdio>

#include "core/Canvas.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "interop/lan/SocketRep.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours are laid out as 0xBBGGRR, with red in the low byte.
constexpr int kBlack = 0x000000;
constexpr int kSelected = 0xFF0000;     // blue
constexpr int kDisabled = 0x808080;
constexpr int kHighlight3 = 0xFF00FF;
constexpr int kActive = 0x008000;
constexpr int kInactive = 0x0000FF;     // red
constexpr int kRateDot = 0xEDF000;
constexpr int kYellow = 0x00FFFF;
constexpr int kLockedBrush = 0x0000AA;
constexpr int kAnyMark = 1112;
constexpr int kHandleReach = 10;
// The outline points of the handles 1 to 4.
constexpr int kCorners[] = {0, 1, 3, 4};

int trunc(double value)
{
    return static_cast<int>(value);
}

}  // namespace

int SocketRep::busLineY()
{
    // The middle of the pane, shifted by the diagram offset: a height of 601 and no offset give
    // 300.
    return trunc(getDiagOffsetY() + diagPaneHeight * 0.5);
}

CanvasPoint SocketRep::centre() const
{
    // Only the offset from the bus is scaled: with the bus at 300, posY -150 and scale 2 give y =
    // 0.
    return {getDiagOffsetX() + posX, trunc(busLineY() + posY * static_cast<double>(scale))};
}

void SocketRep::updateShape()
{
    if (mode != kSend && mode != kReceive)
        return;
    const double z = scale;
    const CanvasPoint c = centre();
    // Integer divisions: a 120 by 60 box reaches 40 to each side and 30 up and down.
    const int w3 = width / 3;
    const int h2 = height / 2;
    const int left = trunc(c.x - w3 * z);
    const int right = trunc(c.x + w3 * z);
    const int top = trunc(c.y - h2 * z);
    const int bottom = trunc(c.y + h2 * z);
    const bool emitter = mode == kSend;
    outline[0] = {left, top};
    outline[1] = {right, top};
    // The emitter's nose: for width 120 it lies 56 from the centre, 16 beyond the right edge.
    outline[2] = {emitter ? trunc(c.x + width * 7 / 15 * z) : right, c.y};
    outline[3] = {right, bottom};
    outline[4] = {left, bottom};
    // The receiver's notch: for width 120 it lies 24 left of the centre, inside the left edge at
    // 40.
    outline[5] = {emitter ? left : trunc(c.x - width / 5 * z), c.y};
}

void SocketRep::setPosition(int x, int y)
{
    posX = clampedInt16(x);
    // Reverses centre(): with the bus at 300 and scale 2, y = 150 is stored as -75. The scale must
    // not be zero.
    posY = clampedInt16(trunc((y - busLineY()) / static_cast<double>(scale)));
    updateShape();
}

void SocketRep::translate(int dx, int dy)
{
    posX = static_cast<int16_t>(posX + dx);
    posY = static_cast<int16_t>(posY + dy);
}

void SocketRep::moveTo(CanvasPoint pointer)
{
    const double z = scale;
    const int bus = busLineY() - getDiagOffsetY();
    int x = pointer.x;
    int y = pointer.y;
    // The pointer is held one scaled height away from the bus on the socket's own side: with the
    // bus at 300, height 60 and scale 1, an emitter's y of 280 becomes 240. Being held also
    // releases a corner, so the box is moved instead of resized.
    if (mode == kSend && y + height * z > bus) {
        y = trunc(bus - height * z);
        hitPart = 0;
    } else if (mode == kReceive && y - height * z < bus) {
        y = trunc(bus + height * z);
        hitPart = 0;
    }
    dragDx = x - posX;
    dragDy = y - posY;
    if (locked)
        return;
    if (isHandle(hitPart))
        resizeBy(hitPart, x, y);
    else
        setPosition(trunc(x * z), trunc((y + getDiagOffsetY()) * z));
}

void SocketRep::resizeBy(int corner, int x, int y)
{
    // The corner whose x and y the pointer is measured from: corner 2 takes its y from P0.
    static constexpr int kFromX[] = {0, 0, 1, 3, 4};
    static constexpr int kFromY[] = {0, 0, 0, 3, 4};
    static constexpr int kWidthSign[] = {0, -1, 1, 1, -1};
    static constexpr int kHeightSign[] = {0, -1, -1, 1, 1};
    // Corner 1 pulled 10 to the left gives dx = -10: the sign -1 widens the box by 10 and the
    // centre follows by 5.
    const int dx = static_cast<int16_t>(x - outline[kFromX[corner]].x);
    const int dy = static_cast<int16_t>(y - outline[kFromY[corner]].y);
    width = clampedInt16(width + kWidthSign[corner] * dx);
    height = clampedInt16(height + kHeightSign[corner] * dy);
    posX = clampedInt16(posX + dx / 2);
    posY = clampedInt16(posY + dy / 2);
    if (width < 5)
        width = 5;
    if (height < 5)
        height = 5;
    updateShape();
}

int SocketRep::handleAt(int x, int y)
{
    // Handles 1 to 4 are the points 0, 1, 3 and 4; nose and notch have none. Where two corners are
    // in reach, the lower number wins.
    for (int handle = 1; handle <= 4; ++handle)
        if (isNear(outline[kCorners[handle - 1]], x, y, kHandleReach))
            return handle;
    return -1;
}

void SocketRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (isHandle(handle))
        *out = outline[kCorners[handle - 1]];
}

Base* SocketRep::pointedBy(int x, int y, int)
{
    if (!mouseMoving)
        hitPart = -1;
    addDiagOffset(x, y, scale);
    if (isHidden())
        return nullptr;
    // Corners go before the body, since their reach extends into it.
    hitPart = static_cast<int16_t>(handleAt(x, y));
    if (isHandle(hitPart))
        return this;
    if (outline[0].x < x && x < outline[2].x && outline[0].y < y && y < outline[3].y) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int SocketRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    addDiagOffset(x1, y1, scale);
    addDiagOffset(x2, y2, scale);
    // The rectangle must enclose the whole outline, with x1, y1 as its upper left corner.
    if (!(outline[0].x > x1 && outline[0].y > y1 && outline[2].x < x2 && outline[3].y < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

int SocketRep::lineColour() const
{
    // The first match wins, so a selected socket is blue even when disabled, and highlight 0 is
    // black even while active.
    if (selected >= 1)
        return kSelected;
    if (disabled)
        return kDisabled;
    if (highlight == 0)
        return kBlack;
    if (highlight == 3)
        return kHighlight3;
    return active ? kActive : kInactive;
}

void SocketRep::draw(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kLockedBrush);
    updateShape();
    const int pen = lineColour();
    const CanvasPoint c = centre();
    canvas->setPenColor(pen);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(fillColour());
    // The line to the bus starts at the centre; the filled polygon, drawn later, covers its inner
    // end.
    canvas->moveTo(c.x, c.y);
    canvas->lineTo(c.x, busLineY());
    canvas->polygon(outline, 6);
    canvas->setFontColor(pen);
    canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
    if (zoom >= 1.0f) {
        canvas->textOut(outline[5].x + 5, outline[5].y - 10, name);
        canvas->setBrushColor(diagramBackground);
        const int middle = (outline[3].x + outline[4].x) / 2;
        canvas->textOut(middle - 30, outline[0].y - 20, ip);
        char portText[16];
        std::snprintf(portText, sizeof portText, "port %u", portNumber(port));
        canvas->textOut(middle - 15, outline[4].y + 4, portText);
    }
    if (mapMark) {
        const SharedBitmap& handle = resourceBitmap("handle.bmp");
        canvas->setBrushColor(mapMark == kAnyMark ? 0xFF00FF : kYellow);
        if (handle.loaded)
            for (int corner : kCorners)
                canvas->drawBitmap(outline[corner].x - 3, outline[corner].y - 3, handle.path.c_str());
    }
    drawRateLabel(canvas, pen, eventName, zoom);
    if (locked)
        drawLockIcon(canvas, c.x, c.y, zoom);
}

std::string SocketRep::rateLabel(const char* event) const
{
    // An event-driven socket shows the event alone; otherwise a rate "R" and an event "E" give "R,
    // E". A null event counts as empty.
    std::string label = period < kOnEventPeriod ? text() : "";
    if (event && *event)
        label += (label.empty() ? "" : ", ") + std::string(event);
    return label;
}

void SocketRep::drawRateLabel(Canvas* canvas, int colour, const char* event, float zoom)
{
    scale = zoom;
    CanvasPoint anchor;
    // Uses the corner of the last updateShape(), which draw() has run just before.
    anchorPoint(1, &anchor);
    drawStalkTag(canvas, anchor, {20, 40}, colour, kRateDot, rateLabel(event).c_str(), zoom);
}

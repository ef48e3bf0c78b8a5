/*
 * Places, drags, hit-tests and draws a message's box on the diagram. The stored place is the
 * source: updateShape turns it into the corner at the current scale, and setPosition goes the
 * other way. pointedBy leaves the part it hit in hitPart, which moveTo reads to choose between a
 * resize and a move, so it has to run before a drag. Drawing also changes state: drawAt takes over
 * a new zoom and runs down the highlight.
 */
#include <algorithm>
#include <climits>
#include <vector>

#include "core/Canvas.h"
#include "database/DiagramGeometry.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kYellow = 0x00FFFF;
constexpr int kLockedBrush = 0x0000AA;   // (170, 0, 0)
constexpr int kCodeFill = 0xAFE0E8;      // (232, 224, 175)
constexpr int kPlainFill = 0xC8C8C8;     // (200, 200, 200)
constexpr int kTriggerDot = 0xEDF000;    // (0, 240, 237)
constexpr int kHookMark = 1112;
constexpr int kHandleReach = 10;
constexpr int kMinimumSize = 5;
constexpr int kBlinkSteps = 10;
constexpr int kCorner = 20;

int trunc(double value)
{
    return static_cast<int>(value);
}

// An edge dragged past the opposite one would give a negative size; it becomes 5 instead.
int keptSize(int value)
{
    return std::clamp(value, kMinimumSize, int(INT16_MAX));
}

}  // namespace

int StnMsg::panelMidline()
{
    return trunc(diagPaneHeight * 0.5);
}

void StnMsg::setDefaultSize()
{
    width = 90;
    height = 50;
    offset = mode == kEmitter ? -3 * height : 3 * height;
    updateShape();
}

void StnMsg::updateShape()
{
    left = storedX;
    // Only the distance from the midline is scaled: midline 300, offset -150 and scale 0.5 give
    // top 225. setPosition divides by the same scale, so y 225 gives -150 back.
    top = panelMidline() + trunc(offset * static_cast<double>(scale));
}

void StnMsg::setPosition(int x, int y)
{
    left = x;
    top = y;
    storedX = x;
    offset = trunc((y - panelMidline()) / static_cast<double>(scale));
}

void StnMsg::translate(int dx, int dy)
{
    left += dx;
    storedX += dx;
    top += dy;
    offset += dy;
}

// An emitter with offset 20 and height 50 goes to -50, since -20 would leave it across the
// midline; a receiver at -150 goes to 150.
void StnMsg::fixSide()
{
    // A receiver's box turned emitter lies wholly above the midline, however close it was.
    if (mode == kEmitter && offset >= 1)
        offset = -std::max(offset, height);
    else if (mode != kEmitter && offset < 0)
        offset = -offset;
    updateShape();
}

void StnMsg::moveTo(CanvasPoint point)
{
    const int line = panelMidline();
    // The pointer is kept one scaled height from the midline. With the midline at 300, height 50
    // and scale 1, an emitter's pointer stops at 250, so a moved box has its top at 225 and its
    // bottom at 275.
    const int reach = trunc(height * static_cast<double>(scale));
    if (mode == kEmitter && point.y > line - reach) {
        point.y = line - reach;
        // Reaching the limit turns a resize into a move, as part 0 takes the default branch below.
        hitPart = 0;
    } else if (mode != kEmitter && point.y < line + reach) {
        point.y = line + reach;
        hitPart = 0;
    }
    dragDx = point.x - left;
    dragDy = point.y - top;
    if (locked)
        return;
    switch (hitPart) {
    case 1:
        // Worked out before left is overwritten: left 100, width 90 and pointer 80 give width 110,
        // and the right edge stays at 190.
        width = keptSize(width - (point.x - left));
        left = point.x;
        break;
    case 2:
        height = keptSize(height - (point.y - top));
        top = point.y;
        break;
    case 3: width = keptSize(point.x - left); break;
    case 4: height = keptSize(point.y - top); break;
    default: setPosition(point.x - width / 2, point.y - height / 2); break;
    }
}

void StnMsg::anchorPoint(int handle, CanvasPoint* out)
{
    const double z = scale;
    const int halfWidth = trunc(width / 2 * z);
    const int halfHeight = trunc(height / 2 * z);
    const CanvasPoint anchors[] = {{left + halfWidth, top + halfHeight},
                                   {left, top + halfHeight},
                                   {left + halfWidth, top},
                                   {left + trunc(width * z), top + halfHeight},
                                   {left + halfWidth, top + trunc(height * z)}};
    if (handle >= 0 && handle < static_cast<int>(std::size(anchors)))
        *out = anchors[handle];
}

int StnMsg::handleAt(int x, int y)
{
    const CanvasPoint anchors[] = {{left + width / 2, top + height / 2},
                                   {left, top + height / 2},
                                   {left + width / 2, top},
                                   {left + width, top + height / 2},
                                   {left + width / 2, top + height}};
    // The centre is tested first, so in a small box it wins over an edge handle that is also
    // within reach.
    for (int handle = 0; handle < static_cast<int>(std::size(anchors)); ++handle)
        if (isNear(anchors[handle], x, y, kHandleReach))
            return handle;
    return -1;
}

Base* StnMsg::pointedBy(int x, int y, int)
{
    if (isHidden())
        return nullptr;
    // Stored even on a miss, as -1, which moveTo treats like 0. The centre is no handle for
    // isHandle and falls through to the box test.
    hitPart = static_cast<int16_t>(handleAt(x, y));
    if (isHandle(hitPart))
        return this;
    if (x > left && x < left + width && y > top && y < top + height) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int StnMsg::selectInRect(int x1, int y1, int x2, int y2)
{
    // The box has to lie strictly inside, so a shared edge does not count, and (x1, y1) must be
    // the upper left corner.
    if (isHidden() || !(x1 < left && y1 < top && left + width < x2 && top + height < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

// Selection wins over highlight, and highlight over the disabled grey. Each call with a highlight
// and no selection is one step: blink passes 10 on the eleventh, so from blink 0 a highlight of 2
// gives eleven magenta draws, then eleven green ones, and ends.
int StnMsg::penColour()
{
    if (selected >= 1)
        return kLineBlue;
    if (highlight > 0) {
        const int colour = highlight == 1 ? kLineGreen : kLineMagenta;
        if (++blink > kBlinkSteps) {
            blink = 0;
            --highlight;
        }
        return colour;
    }
    return disabled ? kLineGrey : kBlack;
}

void StnMsg::drawAt(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    if (zoom != scale) {
        // Has to be set first, because updateShape and anchorPoint read it.
        scale = zoom;
        updateShape();
    }
    drawScrolled(this, [&] {
        if (locked)
            drawBanner(canvas, 10, 56, " Locked! ", kYellow, kLockedBrush);
        const double z = zoom;
        const int right = left + trunc(width * z);
        const int bottom = top + trunc(height * z);
        // Read before penColour, which may lower highlight.
        const bool lit = highlight > 0;
        const int colour = penColour();
        canvas->setPenWidth(highlight > 1 || (lit && selected >= 1) ? 2 : 1);
        canvas->setPenColor(colour);
        canvas->setPenStyle(PenStyle::Solid);
        CanvasPoint centre;
        anchorPoint(0, &centre);
        // Drawn before the box, whose fill then covers the part of the line inside it.
        canvas->moveTo(centre.x, centre.y);
        canvas->lineTo(centre.x, panelMidline() + getDiagOffsetY());
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(hasUserCode() ? kCodeFill : kPlainFill);
        canvas->roundRect(left, top, right, bottom, kCorner, kCorner);
        if (zoom >= 1.0f) {
            canvas->setFontColor(colour);
            canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
            canvas->textOut(left + trunc((width / 2 - canvas->textWidth(name) / 2) * z),
                            top + trunc((height / 2 - 8) * z), name);
            canvas->setFontStyle(FontPlain);
        }
        if (mapMark || selected >= 1) {
            const bool hooks = mapMark == kHookMark;
            std::vector<CanvasPoint> points;
            for (int anchor = hooks ? 0 : 1; anchor <= 4; ++anchor) {
                CanvasPoint at;
                anchorPoint(anchor, &at);
                points.push_back(at);
            }
            drawPicturesAt(canvas, hooks, points, 1.0f);
        }
        if (mode == kEmitter && triggerEvent[0])
            drawTrigger(canvas, colour, triggerEvent, zoom);
        if (locked)
            drawLockIcon(canvas, left + width - 10, top + height / 2, zoom);
    });
}

void StnMsg::drawTrigger(Canvas* canvas, int colour, const char* event, float zoom)
{
    CanvasPoint anchor;
    anchorPoint(1, &anchor);
    drawStalkTag(canvas, anchor, {12, 50}, colour, kTriggerDot, event, zoom);
}

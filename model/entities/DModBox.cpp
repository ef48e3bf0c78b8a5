// The data model's box in the model's diagram: handles, hit test, resizing, drawing and the
// connectors to its parent and to the data models it uses. Every test is made in diagram units:
// a pointer in pixels is divided by the drawing scale once.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"

namespace {

constexpr int kHandles = 9;
constexpr int kHandleReach = 10;
constexpr int kHookMark = 1112;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kParentText = 0x004080;
constexpr int kLinkColour = 0x008080;
constexpr int kUseColour = 0x51A8FF;
constexpr int kArrowFill = 0xC0C0C0;
constexpr int kInheritArrow = 10;
constexpr int kUseArrow = 8;

int roundedScaled(int value, float zoom)
{
    return static_cast<int>(std::lround(value * zoom));
}

// The pointer in pixels as diagram units.
CanvasPoint unzoomed(int px, int py, float zoom)
{
    // A zero or negative zoom counts as 1, which also keeps the division defined; 150 pixels at
    // zoom 2 give 75 units.
    if (zoom <= 0.0f)
        zoom = 1.0f;
    return {static_cast<int>(std::lround(px / zoom)), static_cast<int>(std::lround(py / zoom))};
}

// The inset of the separator line and the texts of a large box.
int textInset(int width, int height)
{
    double inset = 0.0;
    // Each side beyond 200 adds a thirtieth of the excess: a height of 500 adds 10 and a width of
    // 800 another 20, so the inset is 30. Boxes up to 200 both ways have none.
    if (height > 200)
        inset = std::round(inset + (height * 10.0 - 2000.0) / 300.0);
    if (width > 200)
        inset = std::round(inset + (width * 10.0 - 2000.0) / 300.0);
    return static_cast<int>(inset);
}

} // namespace

CanvasPoint DModRep::handlePoint(int code) const
{
    const int halfW = width / 2;
    const int halfH = height / 2;
    // Code 0 is the centre; 1 to 8 run clockwise from the top left corner, so odd codes are
    // corners and even ones the middles of sides. moveTo and drawLink rely on these numbers. The
    // code is not checked here, so callers must pass 0 to 8.
    const CanvasPoint points[kHandles] = {
        {x, y}, {x - halfW, y - halfH}, {x, y - halfH}, {x + halfW, y - halfH}, {x + halfW, y},
        {x + halfW, y + halfH}, {x, y + halfH}, {x - halfW, y + halfH}, {x - halfW, y},
    };
    return points[code];
}

void DModRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle >= 0 && handle < kHandles)
        *out = handlePoint(handle);
}

int DModRep::handleAt(int px, int py)
{
    // The centre is tested first, so in a box small enough for the reaches of 10 to overlap it
    // wins over the corners.
    for (int code = 0; code < kHandles; ++code)
        if (isNear(handlePoint(code), px, py, kHandleReach))
            return code;
    return -1;
}

void DModRep::updateRect(float zoom)
{
    // The position and sizes are diagram units, rect is pixels: centre 100 and width 80 at zoom 2
    // give 120 to 280.
    rect[0] = roundedScaled(x - width / 2, zoom);
    rect[1] = roundedScaled(y - height / 2, zoom);
    rect[2] = roundedScaled(x + width / 2, zoom);
    rect[3] = roundedScaled(y + height / 2, zoom);
}

void DModRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

int DModRep::selectInRect(int x1, int y1, int x2, int y2)
{
    // Tests the pixel rect left by the last updateRect. The box must lie wholly inside; touching
    // the edge is not enough.
    if (!(x1 < rect[0] && y1 < rect[1] && rect[2] < x2 && rect[3] < y2))
        return 0;
    select(1);
    mapMark = 0;
    return 1;
}

Base* DModRep::pointedBy(int px, int py, int)
{
    // The scale comes from the last draw, and the hitPart found here decides whether a later
    // moveTo drags or resizes.
    const CanvasPoint p = unzoomed(px, py, scale);
    hitPart = static_cast<int16_t>(handleAt(p.x, p.y));
    if (isCornerHandle(hitPart))
        return this;
    if (x - width / 2 < p.x && p.x < x + width / 2 && y - height / 2 < p.y && p.y < y + height / 2) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

void DModRep::moveTo(CanvasPoint point)
{
    const CanvasPoint p = unzoomed(point.x, point.y, scale);
    dragDx = p.x - x;
    dragDy = p.y - y;
    // Comes before the lock test, so a locked box can be moved but not resized.
    if (hitPart < 1) {
        x = p.x;
        y = p.y;
        return;
    }
    if (locked || !isCornerHandle(hitPart))
        return;
    const CanvasPoint corner = handlePoint(hitPart);
    const int dx = p.x - corner.x;
    const int dy = p.y - corner.y;
    const bool left = hitPart == 1 || hitPart == 7;
    const bool top = hitPart == 1 || hitPart == 3;
    // The dragged corner follows the pointer while the opposite one stays, give or take the
    // rounding of halves: with centre 200 and width 100, dragging a right corner from 250 to 270
    // gives width 120 and centre 210, so the left edge remains at 150.
    width += left ? -dx : dx;
    height += top ? -dy : dy;
    x += dx / 2;
    y += dy / 2;
    width = std::max(width, kMinimumSize);
    height = std::max(height, kMinimumSize);
}

int DModRep::boxPen()
{
    // The first match wins: selection hides a highlight, a highlight hides the disabled state, and
    // errors are looked for only when none of these applies.
    if (selected >= 1)
        return kLineBlue;
    if (highlight != 0)
        return highlightStep(highlight);
    if (disabled)
        return kLineGrey;
    return checkErrors() ? kLineRed : kBlack;
}

void DModRep::drawMarks(Canvas* canvas, float zoom)
{
    canvas->setPenStyle(PenStyle::Solid);
    if (!mapMark && selected < 1)
        return;
    const bool hooks = mapMark == kHookMark;
    std::vector<CanvasPoint> points;
    for (int code = 0; code < kHandles; ++code)
        if (hooks || isCornerHandle(code))
            points.push_back(handlePoint(code));
    drawPicturesAt(canvas, hooks, points, zoom);
}

void DModRep::paintBox(Canvas* canvas, int mode, int brush, bool centredLock,
                       const std::function<void(int pen, float zoom)>& paint)
{
    const float zoom = static_cast<float>(mode);
    // Kept for pointedBy and moveTo, which divide the pointer by it.
    scale = zoom;
    drawScrolled(this, [&] {
        updateRect(zoom);
        canvas->setPenWidth(highlightPenWidth(highlight));
        const int pen = boxPen();
        canvas->setPenColor(pen);
        canvas->setPenStyle(libType == kLocal ? PenStyle::Solid : PenStyle::Dot);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(brush);
        paint(pen, zoom);
        // Comes after the paint callback, so the fill of the box does not cover the handles; the
        // lock icon follows for the same reason.
        drawMarks(canvas, zoom);
        if (locked && centredLock)
            drawLockIcon(canvas, (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2, zoom);
        else if (locked)
            drawLockIcon(canvas, rect[0], rect[1], zoom);
    });
    // Computed again from the position that holds after drawScrolled; this is the rect
    // selectInRect later compares with.
    updateRect(zoom);
}

void DModRep::draw(Canvas* canvas, int mode)
{
    // All bits set stands for no colour of its own and gives white.
    const int brush = colour == static_cast<uint32_t>(-1) ? kWhite : static_cast<int>(colour);
    paintBox(canvas, mode, brush, false, [&](int pen, float zoom) {
        canvas->rectangle(rect[0], rect[1], rect[2], rect[3]);
        if (zoom < 1.0f)
            return;
        const int inset = textInset(width, height);
        canvas->moveTo(rect[0] + inset, rect[1] + 30);
        canvas->lineTo(rect[2] - inset, rect[1] + 30);
        canvas->setFontStyle(disabled ? FontStrikeOut : FontPlain);
        if (parentName[0]) {
            canvas->setFontColor(disabled ? kLineGrey : kParentText);
            canvas->textOut(rect[0] + 2 * inset + 10, rect[1] + 10, parentName);
        }
        canvas->setFontColor(pen);
        canvas->textOut(rect[0] + 2 * inset + 10, rect[1] + 38, name);
    });
}

void DModRep::drawIconBox(Canvas* canvas, int mode, const char* bitmap, bool rounded, float cornerRatio,
                          int bitmapLift)
{
    paintBox(canvas, mode, kWhite, true, [&](int pen, float zoom) {
        // A rounded box centres its name and bitmap; a plain one keeps them near its top.
        const int textTop = rounded ? rect[1] + (rect[3] - rect[1]) / 2 - 7 : rect[1] + 6;
        const int bitmapTop = rounded ? textTop - bitmapLift : rect[1] + 7;
        if (rounded) {
            const int corner = static_cast<int>(static_cast<float>(rect[2] - rect[0]) * cornerRatio);
            canvas->roundRect(rect[0], rect[1], rect[2], rect[3], corner, corner);
        } else {
            canvas->rectangle(rect[0], rect[1], rect[2], rect[3]);
        }
        if (zoom >= 1.0f) {
            canvas->setFontStyle(disabled ? FontStrikeOut : FontPlain);
            canvas->setFontColor(pen);
            canvas->textOut(rect[0] + 25, textTop, name);
        }
        const SharedBitmap& icon = resourceBitmap(bitmap);
        if (icon.loaded)
            canvas->drawBitmap(rect[0] + 4, bitmapTop, icon.path.c_str());
    });
}

void DModRep::drawLinks(Canvas* canvas, float zoom)
{
    scale = zoom;
    drawScrolled(this, [&] {
        updateRect(zoom);
        canvas->setPenWidth(highlightPenWidth(highlight));
        canvas->setPenColor(selected >= 1 ? kLineBlue : kLinkColour);
        const bool showInherit = currentModels && currentModels->showInherit;
        // A parent in another model has its place in another diagram, so no connector is drawn to
        // it.
        if ((showInherit || selected >= 1) && parent && parent->ownerModel == ownerModel)
            drawLink(parent, 0, canvas, zoom);
        if (currentModels && currentModels->showUseOf && selected >= 1) {
            canvas->setPenColor(kUseColour);
            // The uses are names: one that finds nothing, or something other than a data model,
            // gives null and is skipped.
            for (const char* use : uses)
                if (auto* used = dynamic_cast<DModRep*>(ownerModel ? ownerModel->find(kAnyType, use) : nullptr))
                    drawLink(used, 2, canvas, zoom);
        }
    });
    updateRect(zoom);
}

void DModRep::drawLink(DModRep* target, int kind, Canvas* canvas, float zoom)
{
    drawScrolled(target, [&] {
        target->updateRect(zoom);
        const CanvasPoint source = handlePoint(0);
        const CanvasPoint aim = target->handlePoint(0);
        const int dx = source.x - aim.x;
        const int dy = source.y - aim.y;
        bool flat = false;
        bool steep = false;
        // Two overlapping limits, 45 and 30 degrees, give three cases. With dx 100, dy 10 is about
        // 6 degrees and joins side to side; dy 70 is about 35 degrees, leaves by top or bottom and
        // enters at a side; dy 100 is not flat and uses top and bottom at both ends, as does dx 0.
        if (dx != 0) {
            const double angle = std::fabs(std::atan(static_cast<double>(dy) / dx));
            flat = angle < std::numbers::pi / 4;
            steep = angle > std::numbers::pi / 6;
        }
        const int targetLeft = target->x - target->width / 2;
        const int targetRight = target->x + target->width / 2;
        const bool above = aim.y < source.y;
        int from = 0;
        int to = 0;
        if (!flat) {
            from = above ? 2 : 6;
            // Picks the target's near corner when the source's centre lies beyond its left or
            // right edge, else the middle: a source below and to the left aims at 7, the bottom
            // left corner.
            const int side = x < targetLeft ? 0 : x > targetRight ? 1 : 2;
            const int aboveHandles[] = {7, 5, 6};
            const int belowHandles[] = {1, 3, 2};
            to = above ? aboveHandles[side] : belowHandles[side];
        } else {
            const bool toLeft = aim.x < source.x;
            from = !steep ? (toLeft ? 8 : 4) : (above ? 2 : 6);
            to = toLeft ? 4 : 8;
        }
        const CanvasPoint a = handlePoint(from);
        const CanvasPoint b = target->handlePoint(to);
        int32_t head[6] = {};
        drawArrowHead(a.x, a.y, b.x, b.y, head, zoom, kind == 0 ? kInheritArrow : kUseArrow, kind == 0 ? 0 : 1);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setPenWidth(1);
        canvas->moveTo(zoomed(a.x, zoom), zoomed(a.y, zoom));
        canvas->lineTo(zoomed(b.x, zoom), zoomed(b.y, zoom));
        canvas->setBrushColor(kArrowFill);
        const CanvasPoint triangle[3] = {{head[0], head[1]}, {head[2], head[3]}, {head[4], head[5]}};
        canvas->polygon(triangle, 3);
    });
    target->updateRect(zoom);
}

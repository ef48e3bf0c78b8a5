/*
 * Draws, hits, sizes and moves two kinds of behaviour of an entity, a logic as a diamond and a
 * knowledge as a six-cornered shape. OutlineBhv does the shared work and asks the derived class
 * for the corners through outlineAt(), and for the name height, the handles and the reaction's
 * place. Positions and sizes are kept in diagram units, while points holds the corners in zoomed
 * pixels as computeShape() last left them. A change of position or size therefore reaches points,
 * and with it handleAt(), only at the next computeShape(), which each drawing runs with its zoom.
 */
#include "model/behaviour/EntLogkRep.h"

#include <vector>

#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr float kNameZoom = 0.75f;
constexpr int kPointDrop = 40;
constexpr int kPointAside = 5;
// Both count the corners from 1 in outline order, and both name the bottom corner of their shape.
constexpr int kLogicExitAnchor = 3;
constexpr int kKnowledgeExitAnchor = 4;
constexpr int kFreezeLeft = 5;
constexpr int kFreezeUp = 7;
constexpr int kDiamondPoints = 5;

CanvasPoint middle(CanvasPoint a, CanvasPoint b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The exit link of a new behaviour leaves the anchor and ends free, done.
void startExitLink(ArrowRep* link, int anchor)
{
    link->setExitAnchor(anchor);
    link->setTargetObject(nullptr);
    link->atEnd = ArrowRep::kDone;
    link->immediate = 0;
}

// An arrow tied to a target is left alone; a free one gets the new end and is marked for
// recomputing.
void putFreeEnd(ArrowRep* link, int px, int py)
{
    if (link && !link->target) {
        link->end = {px, py};
        link->recompute = 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// The outline kinds

int OutlineBhv::pointCount() const
{
    // The count is the return value of outlineAt(), so the corners go into a scratch array and
    // points stays as it is. It includes the closing corner: 5 for the diamond, 7 for the
    // knowledge, hence 4 and 6 anchors.
    CanvasPoint unused[kMaxPoints];
    return outlineAt(1.0f, unused);
}

void OutlineBhv::computeShape(float zoom)
{
    outlineAt(zoom, points.data());
}

void OutlineBhv::copyOf(int mode, OutlineBhv* source)
{
    if (!source)
        return;
    if (mode == kDeepCopy)
        source->copyDeepTo(this);
    else
        source->copySharedTo(this);
    points = source->points;
}

// Unzoomed, from the present position and size rather than from points. The index has to be below
// pointCount(), as the rest of the array is not filled.
CanvasPoint OutlineBhv::cornerAt(int index) const
{
    CanvasPoint corners[kMaxPoints];
    outlineAt(1.0f, corners);
    return corners[index];
}

void OutlineBhv::anchorPoint(int handle, CanvasPoint* out)
{
    // points may date from an earlier position, so it is refreshed first and then divided back by
    // the same scale. Handle 1 is points[0]; a handle outside the anchors gives (x, y).
    computeShape(scale);
    if (handle < 1 || handle >= pointCount()) {
        *out = {x, y};
        return;
    }
    const CanvasPoint at = points[handle - 1];
    *out = {static_cast<int>(at.x / scale), static_cast<int>(at.y / scale)};
}

int OutlineBhv::handleAt(int px, int py)
{
    const int anchors = pointCount() - 1;
    for (int anchor = 1; anchor <= anchors; ++anchor)
        if (isNear(points[anchor - 1], px, py, kHandleReach))
            return anchor;
    return -1;
}

Base* OutlineBhv::pointedBy(int px, int py, int mode)
{
    if (!isShown())
        return nullptr;
    if (!mouseMoving)
        hitPart = -1;
    if (reaction.type != 0)
        if (Base* hit = reaction.pointedBy(px, py, mode))
            return hit;
    // The exit link answers its handles only with kAnyType, so it covers the last step too.
    if (exitLink) {
        if (Base* hit = exitLink->pointedBy(px, py, mode))
            return hit;
        if (exitLink->reaction.type != 0)
            if (Base* hit = exitLink->reaction.pointedBy(px, py, mode))
                return hit;
    }
    for (PointRep* point : {entry, exit})
        if (Base* hit = point ? point->pointedBy(px, py, mode) : nullptr)
            return hit;
    // The corners go before the box, which overlaps their reach. Part 0 stands for the body, which
    // moveTo() drags as a whole.
    const int anchor = handleAt(px, py);
    if (anchor >= 0) {
        hitPart = static_cast<int16_t>(anchor);
        return this;
    }
    if ((x - width) * scale < px && px < (x + width) * scale && (y - height) * scale < py && py < (y + height) * scale) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

void OutlineBhv::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void OutlineBhv::drawScaled(Canvas* canvas, float zoom)
{
    if (!isShown())
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        // Comes before the painting, since the polygon, the name and the freeze icon take their
        // places from points.
        computeShape(zoom);
        const int count = pointCount();
        const int pen = setBehaviourPen(canvas, false);
        canvas->setBrushStyle(BrushStyle::Solid);
        if (isGroup()) {
            std::vector<CanvasPoint> shadow(points.begin(), points.begin() + count);
            for (CanvasPoint& at : shadow)
                at = {at.x + zoomed(3, zoom), at.y + zoomed(6, zoom)};
            canvas->setPenColor(kLineGrey);
            canvas->setBrushColor(kLineGrey);
            canvas->polygon(shadow.data(), count);
        }
        canvas->setBrushColor(static_cast<int>(colour));
        canvas->setPenColor(pen);
        canvas->setFontColor(pen);
        canvas->polygon(points.data(), count);
        if (zoom >= kNameZoom) {
            canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
            if (selected >= 1)
                canvas->setFontColor(kLineBlue);
            canvas->textOut(points[0].x - canvas->textWidth(name) / 2, nameTop(zoom), name);
        }
        if ((selected >= 1 || mapMark != 0) && !simulationActive())
            drawHandles(canvas, zoom);
        if (exitLink && exitLink->atEnd != ArrowRep::kNothing)
            exitLink->drawScaled(canvas, zoom);
        if (exitLink && exitLink->reaction.type != 0) {
            const CanvasPoint at = exitReactionAt();
            exitLink->reaction.x = at.x;
            exitLink->reaction.y = at.y;
            exitLink->reaction.drawScaled(canvas, zoom);
        }
        for (PointRep* point : {entry, exit})
            if (point)
                point->drawScaled(canvas, zoom);
        if (reaction.type != 0) {
            // Placed anew at each drawing, so the reaction follows the outline although
            // moveParts() does not shift it.
            const CanvasPoint at = reactionAt();
            reaction.x = at.x;
            reaction.y = at.y;
            reaction.drawScaled(canvas, zoom);
        }
        if (frozen)
            drawFreezeIcon(canvas, points[3].x - kFreezeLeft, points[3].y - kFreezeUp);
        if (locked)
            drawLockIcon(canvas, lockAt().x, lockAt().y, zoom);
    });
}

void OutlineBhv::moveParts(int dx, int dy)
{
    for (PointRep* point : {entry, exit})
        if (point)
            point->translate(dx, dy);
    if (exitLink)
        exitLink->translate(dx, dy);
}

CanvasPoint OutlineBhv::pointerOf(CanvasPoint point) const
{
    return {static_cast<int>(point.x / scale), static_cast<int>(point.y / scale)};
}

// ---------------------------------------------------------------------------------------
// Logic

EntLogkRep::EntLogkRep(EntRep* owningEntity) : OutlineBhv(kType, owningEntity)
{
    startExitLink(exitLink, kLogicExitAnchor);
    defaultSize();
    computeShape(1.0f);
}

EntLogkRep::EntLogkRep(int mode, EntLogkRep* source)
{
    copyOf(mode, source);
}

EntLogkRep* EntLogkRep::clone()
{
    return new EntLogkRep(kDeepCopy, this);
}

EntLogkRep* EntLogkRep::runtimeClone()
{
    return new EntLogkRep(kSharedCopy, this);
}

int EntLogkRep::relinkByName()
{
    return relinkThrough([](const char* text) { return database().logics.find(text, nullptr); });
}

int EntLogkRep::outlineAt(float zoom, CanvasPoint* out) const
{
    // Width and height are half extents here: (100, 100) with 50 and 20 gives (100, 80), (50,
    // 100), (100, 120), (150, 100) and the first again.
    const CanvasPoint corners[] = {{x, y - height}, {x - width, y}, {x, y + height}, {x + width, y}, {x, y - height}};
    for (int i = 0; i < kDiamondPoints; ++i)
        out[i] = zoomed(corners[i], zoom);
    return kDiamondPoints;
}

int EntLogkRep::nameTop(float) const
{
    // points[1] is the left corner, which lies at half height, so the name starts 8 pixels above
    // the middle.
    return points[1].y - 8;
}

void EntLogkRep::drawHandles(Canvas* canvas, float zoom)
{
    drawMarksAt(canvas, this, {cornerAt(0), cornerAt(1), cornerAt(2), cornerAt(3)}, zoom);
}

CanvasPoint EntLogkRep::reactionAt() const
{
    return middle(cornerAt(0), cornerAt(3));
}

void EntLogkRep::defaultSize()
{
    width = 50;
    height = 20;
    // cornerAt() reads the size just set. At (100, 100) the entry goes to (45, 60), the exit to
    // (155, 140) and a free arrow end to (100, 160).
    if (entry) {
        const CanvasPoint at = cornerAt(1);
        entry->setPosition(at.x - kPointAside, at.y - kPointDrop);
    }
    if (exit) {
        const CanvasPoint at = cornerAt(3);
        exit->setPosition(at.x + kPointAside, at.y + kPointDrop);
    }
    putFreeEnd(exitLink, x, y + 60);
}

void EntLogkRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    if (exitLink && exitLink->hitPart >= Spline::kStartHandle)
        exitLink->moveTo(point);
    const CanvasPoint p = pointerOf(point);
    // The centre stays, so both halves grow: with y at 100, dragging the top corner to 70 makes
    // height 30.
    switch (hitPart) {
    case 1: height += y - height - p.y; break;
    case 2: width += x - width - p.x; break;
    case 3: height += p.y - (y + height); break;
    case 4: width += p.x - (x + width); break;
    default:
        if (hitPart < 1) {
            moveParts(p.x - x, p.y - y);
            x = p.x;
            y = p.y;
        }
        return;
    }
    keepMinimumSize(this);
    // Keeps a free arrow end 40 below the dragged bottom corner, once the minimum size has been
    // applied.
    if (hitPart == 3)
        putFreeEnd(exitLink, x, y + height + kPointDrop);
}

// ---------------------------------------------------------------------------------------
// Knowledge

EntKnowRep::EntKnowRep(EntRep* owningEntity) : OutlineBhv(kType, owningEntity)
{
    startExitLink(exitLink, kKnowledgeExitAnchor);
    defaultSize();
    computeShape(1.0f);
}

EntKnowRep::EntKnowRep(int mode, EntKnowRep* source)
{
    copyOf(mode, source);
}

EntKnowRep* EntKnowRep::clone()
{
    return new EntKnowRep(kDeepCopy, this);
}

EntKnowRep* EntKnowRep::runtimeClone()
{
    return new EntKnowRep(kSharedCopy, this);
}

int EntKnowRep::relinkByName()
{
    return relinkThrough([](const char* text) { return database().knowledges.find(text, nullptr); });
}

int EntKnowRep::outlineAt(float zoom, CanvasPoint* out) const
{
    // Here width and height are full extents and y is the top centre, while the upper side corners
    // lie a sixth of the height above it: (100, 50) with 80 and 36 gives left 60, right 140, upper
    // 44, lower 80 and bottom 86.
    const int left = x - width / 2;
    const int right = x + width / 2;
    const int upper = y - height / 6;
    const int lower = y + height - height / 6;
    const CanvasPoint corners[] = {{x, y}, {left, upper}, {left, lower}, {x, y + height}, {right, lower}, {right, upper}, {x, y}};
    for (int i = 0; i < kMaxPoints; ++i)
        out[i] = zoomed(corners[i], zoom);
    return kMaxPoints;
}

int EntKnowRep::nameTop(float) const
{
    return points[1].y + height / 2 - 3;
}

void EntKnowRep::drawHandles(Canvas* canvas, float zoom)
{
    drawPicturesAt(canvas, false, {cornerAt(1), cornerAt(2), cornerAt(4), cornerAt(5)}, zoom);
    if (mapMark == kAnyType)
        drawPicturesAt(canvas, true, {cornerAt(0), cornerAt(3)}, zoom);
}

CanvasPoint EntKnowRep::reactionAt() const
{
    // The middle of the right side, (140, 62) with the numbers used in outlineAt().
    return {cornerAt(4).x, middle(cornerAt(4), cornerAt(5)).y};
}

void EntKnowRep::defaultSize()
{
    width = 80;
    height = 36;
    if (entry) {
        const CanvasPoint at = cornerAt(1);
        entry->setPosition(at.x - kPointAside, at.y - kPointDrop);
    }
    if (exit) {
        const CanvasPoint at = cornerAt(4);
        exit->setPosition(at.x + kPointAside, at.y + kPointDrop);
    }
    putFreeEnd(exitLink, x, y + height + kPointDrop);
}

void EntKnowRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    if (exitLink && exitLink->hitPart >= Spline::kStartHandle)
        exitLink->moveTo(point);
    const CanvasPoint p = pointerOf(point);
    const int left = x - width / 2;
    const int right = x + width / 2;
    const int upper = y - height / 6;
    const int lower = y + height - height / 6;
    // x stays, so a change of width is shared by both sides: with left at 60, a pointer at 50
    // turns width 80 into 90 and left into 55. The upper corners shift y and keep the height, the
    // lower ones change the height. Corners 1 and 4 do nothing.
    switch (hitPart) {
    case 2:
        width += left - p.x;
        y += p.y - upper;
        break;
    case 6:
        width += p.x - right;
        y += p.y - upper;
        break;
    case 3:
        width += left - p.x;
        height += p.y - lower;
        break;
    case 5:
        width += p.x - right;
        height += p.y - lower;
        break;
    default:
        if (hitPart < 1) {
            // The pointer holds the middle of the height, while y is the top: a pointer at 118
            // with height 36 gives y 100.
            const int top = p.y - height / 2;
            moveParts(p.x - x, top - y);
            x = p.x;
            y = top;
        }
        break;
    }
}

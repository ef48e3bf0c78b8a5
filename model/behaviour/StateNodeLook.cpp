/*
 * Turns pointer input into changes of a StateObj box and paints what surrounds that box. The hit
 * test comes first: hitStateNode leaves the handle it found in hitPart, and dragStateNode reads
 * that field on the following moves to choose between a body move and a corner resize. Drawing is
 * split in two, the marks and the attached parts, so a node class can paint its own shape and then
 * call either.
 */
#include "model/behaviour/StateNodeLook.h"

#include "database/StateObj.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kExitDrop = 40;
constexpr int kLockInset = 10;

// A free end follows the box, 40 units under its bottom middle; a link with a target is left alone
// because its end belongs to that target. For a box at (100, 50) of 80 by 40, the end goes to
// (140, 130).
void putExitEndBelow(StateObj* node)
{
    ArrowRep* link = node->exitLink;
    if (link && !link->target) {
        link->end = {node->x + node->width / 2, node->y + node->height + kExitDrop};
        link->recompute = 1;
    }
}

// The points and the exit link shift by dragDx and dragDy, while the box is centred on p, so both
// steps must already be set for the current move.
void dragBody(StateObj* node, CanvasPoint p)
{
    for (PointRep* point : {node->entry, node->exit})
        if (point)
            point->translate(node->dragDx, node->dragDy);
    if (node->exitLink)
        node->exitLink->translate(node->dragDx, node->dragDy);
    if (auto* logic = dynamic_cast<LogkRep*>(node->ownerLogic))
        logic->links.followNode(node);
    node->x = p.x - node->width / 2;
    node->y = p.y - node->height / 2;
}

}  // namespace

int isCornerHandle(int handle)
{
    return handle == 1 || handle == 3 || handle == 5 || handle == 7;
}

void dragStateNode(StateObj* node, CanvasPoint point)
{
    const CanvasPoint p = dragPoint(node, point.x, point.y);
    // This stands before the lock test, so a locked node still lets its exit link be reshaped.
    if (node->exitLink && node->exitLink->hitPart >= Spline::kStartHandle)
        node->exitLink->moveTo(point);
    if (node->locked)
        return;
    switch (node->hitPart) {
    case 1:
        // The shift is the distance from the old corner to p, so it has to be taken before x and y
        // change.
        if (node->entry)
            node->entry->translate(p.x - node->x, p.y - node->y);
        // The bottom right corner stays put: with x 100 and width 80, a drag to 90 gives width 90
        // and the right edge stays at 180.
        node->width -= p.x - node->x;
        node->height -= p.y - node->y;
        node->x = p.x;
        node->y = p.y;
        break;
    case 3:
        node->width = p.x - node->x;
        node->height += node->y - p.y;
        node->y = p.y;
        break;
    case 5:
        if (node->exit)
            node->exit->translate(p.x - node->x - node->width, p.y - node->y - node->height);
        putExitEndBelow(node);
        node->width = p.x - node->x;
        node->height = p.y - node->y;
        break;
    case 7:
        putExitEndBelow(node);
        node->width -= p.x - node->x;
        node->height = p.y - node->y;
        node->x = p.x;
        break;
    default:
        // Both 0 and -1 drag the body, while an even handle such as 2 does nothing; returning here
        // skips the size check, as no size changed.
        if (node->hitPart < 1)
            dragBody(node, p);
        return;
    }
    keepMinimumSize(node);
}

Base* hitStateNode(StateObj* node, int x, int y, int mode)
{
    if (!mouseMoving)
        node->hitPart = -1;
    if (node->isHidden())
        return nullptr;
    if (Base* hit = node->StateObj::pointedBy(x, y, mode))
        return hit;
    node->hitPart = static_cast<int16_t>(handleUnderPointer(node, x, y));
    return node->hitPart != 0 && isCornerHandle(node->hitPart) ? node : nullptr;
}

void drawStateMarks(Canvas* canvas, StateObj* node, float zoom)
{
    if (node->mapMark == 0 && node->selected < 1)
        return;
    if (node->mapMark == kAnyType)
        drawNodeMarks(canvas, node, {0, 1, 2, 3, 4, 5, 6, 7, 8}, zoom);
    else
        drawNodeMarks(canvas, node, {1, 3, 5, 7}, zoom);
}

void drawStateParts(Canvas* canvas, StateObj* node, float zoom)
{
    const int mode = static_cast<int>(zoom);
    for (PointRep* point : {node->entry, node->exit})
        if (point)
            point->draw(canvas, mode);
    ArrowRep* link = node->exitLink;
    if (link && link->atEnd != ArrowRep::kNothing)
        link->draw(canvas, mode);
    if (link && link->reaction.type != 0) {
        // The place is worked out anew at each draw, so the drag code need not move the reaction.
        link->reaction.x = node->x + node->width;
        link->reaction.y = node->y + node->height / 2;
        link->reaction.draw(canvas, mode);
    }
    if (node->locked)
        drawLockIcon(canvas, node->x + node->width - kLockInset, node->y + kLockInset, zoom);
}

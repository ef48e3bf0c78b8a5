/*
 * Turns raw mouse presses and moves in the two panes into positions and flags held in
 * InteractionState, subtracting the scroll offset to get diagram points.
 */
#include "workspace/InteractionState.h"

#include "core/Geometry.h"

#include <cmath>
#include <utility>

void normalizeRect(PaneRect& rect)
{
    if (rect.x1 < rect.x0)
        std::swap(rect.x0, rect.x1);
    if (rect.y1 < rect.y0)
        std::swap(rect.y0, rect.y1);
}

int InteractionState::diagOffsetX() const
{
    return wholePixels(double(diagOriginX) + double(pendingPanX));
}

int InteractionState::diagOffsetY() const
{
    return wholePixels(double(diagOriginY) + double(pendingPanY));
}

void InteractionState::diagramMove(int x, int y)
{
    lastMovedPane = 0;
    mousePos = {float(x), float(y)};
    diagramMousePos = {float(x - diagOffsetX()), float(y - diagOffsetY())};
}

void InteractionState::pressPrologue(int button, int pane, int x, int y, int paneHeight)
{
    // One is added so that 0 can mean no button: a left press, code 0, is stored as 1.
    mouseButton = button + 1;
    if (pane == kMapPane) {
        // With a pane 400 high, a press at y 100 is stored as 300.
        mousePos = {float(x), float(paneHeight - y)};
        // The map plug-ins' hit tests read the press from the mouse record.
        mouseRecord.button = mouseButton;
        mouseRecord.pos[0] = mousePos.x;
        mouseRecord.pos[1] = mousePos.y;
    } else
        mousePos = diagramMousePos = {float(x - diagOffsetX()), float(y - diagOffsetY())};
    mousePane = pane;
    toolIndicator = 0;
    envNodeKind = 0;
    envTreeFocused = repTreeFocused = 0;
    // A right press keeps the picked objects; the other buttons drop them before a new pick.
    if (button != kRightButton) {
        currentAttachment = nullptr;
        currentBehaviour = nullptr;
    }
    dragStarted = 0;
    pressPoint = {int(std::lround(mousePos.x)), int(std::lround(mousePos.y))};
}

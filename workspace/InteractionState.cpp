#include "workspace/InteractionState.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int wholePixels(double offset)
{
    return static_cast<int>(std::clamp(offset, double(INT_MIN), double(INT_MAX)));
}

} // namespace

int InteractionState::diagOffsetX() const
{
    return wholePixels(double(diagOriginX) + double(pendingPanX));
}

int InteractionState::diagOffsetY() const
{
    return wholePixels(double(diagOriginY) + double(pendingPanY));
}

void InteractionState::pressPrologue(int button, int pane, int x, int y, int paneHeight)
{
    mouseButton = button + 1;
    if (pane == kMapPane)
        mousePos = {float(x), float(paneHeight - y)};
    else
        mousePos = {float(x - diagOffsetX()), float(y - diagOffsetY())};
    mousePane = pane;
    toolIndicator = 0;
    envNodeKind = 0;
    envTreeFocused = repTreeFocused = 0;
    if (button != kRightButton) {
        currentAttachment = nullptr;
        currentBehaviour = nullptr;
    }
    dragStarted = 0;
    pressPoint = {int(std::lround(mousePos.x)), int(std::lround(mousePos.y))};
}

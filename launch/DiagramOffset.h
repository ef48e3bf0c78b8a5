#pragma once

// The scroll offset of the diagram view, which drawings add to their positions and the diagram
// tools subtract from mouse positions: the diagram's origin plus the pending pan of a drag, in
// whole pixels truncated toward zero. The diagram pane sets the origin as it scrolls.

#include "workspace/InteractionState.h"

inline void setDiagOffset(double x, double y)
{
    workspace.diagOriginX = float(x);
    workspace.diagOriginY = float(y);
}

inline int getDiagOffsetX()
{
    return workspace.diagOffsetX();
}

inline int getDiagOffsetY()
{
    return workspace.diagOffsetY();
}

inline int isDiagOffset()
{
    return getDiagOffsetX() != 0 || getDiagOffsetY() != 0;
}

// A pane position moved by the scroll offset at the zoom, where the diagram draws it, truncated
// toward zero; unchanged without an offset.
inline void addDiagOffset(int& x, int& y, double zoom)
{
    if (!isDiagOffset())
        return;
    x = static_cast<int>(getDiagOffsetX() * zoom + x);
    y = static_cast<int>(getDiagOffsetY() * zoom + y);
}

#pragma once

// The scroll offset of the diagram view, which drawings add to their positions and the diagram
// tools subtract from mouse positions: the diagram's origin, in whole pixels truncated toward
// zero. The diagram pane sets the origin as it scrolls (a pending drag adds nothing yet).

#include <algorithm>
#include <climits>

namespace diagram_offset_detail {
inline double x = 0;
inline double y = 0;

inline int pixels(double offset)
{
    return static_cast<int>(std::clamp(offset, double(INT_MIN), double(INT_MAX)));
}
} // namespace diagram_offset_detail

inline void setDiagOffset(double x, double y)
{
    diagram_offset_detail::x = x;
    diagram_offset_detail::y = y;
}

inline int getDiagOffsetX()
{
    return diagram_offset_detail::pixels(diagram_offset_detail::x);
}

inline int getDiagOffsetY()
{
    return diagram_offset_detail::pixels(diagram_offset_detail::y);
}

inline int isDiagOffset()
{
    return getDiagOffsetX() != 0 || getDiagOffsetY() != 0;
}

#pragma once

#include <cstdint>

// Line colours of the behaviour diagrams.
inline constexpr int kLineBlue = 0xFF0000;
inline constexpr int kLineRed = 0x0000FF;
inline constexpr int kLineGrey = 0x808080;
inline constexpr int kLineMagenta = 0xFF00FF;
inline constexpr int kLineOrange = 0x0080FF;
inline constexpr int kLineGreen = 0x008000;

// One paint of a run-time highlight counter that is not 0: magenta while it is at or above the
// highlight length (the counter kept); else the counter counts down and the colour is orange
// while it is still at least half the length, green below.
int highlightStep(int16_t& counter);

// The pen of a highlighted line is 2 wide while the counter is above 1.
inline int highlightPenWidth(int16_t counter)
{
    return counter > 1 ? 2 : 1;
}

#pragma once

// The units of the navigation data and what they are in the system's own: metres, m/s and
// radians.

#include <numbers>

inline constexpr double kFeet = 0.3048;            // metres per foot
inline constexpr double kNauticalMile = 1852.0;    // metres per nautical mile
inline constexpr double kKnot = 0.514444;          // m/s per knot
inline constexpr double kDegree = std::numbers::pi / 180.0;
inline constexpr double kFeetPerMetre = 3.280839895013123;

#pragma once

// The values an entity's record takes, as stored: metres, radians, metres per second, degrees.
// The entity dialog refuses values outside them; the engine clamps commands to them.

#include <cmath>

namespace record_ranges {

struct Range {
    double lowest;
    double highest;
};

constexpr Range kAltitude{-1.0e9, 1.0e9};
constexpr Range kAngle{-2.0 * M_PI, 2.0 * M_PI};
constexpr Range kSpeed{-3.0e8, 3.0e8};
constexpr Range kPlane{-1.0e9, 1.0e9};
constexpr Range kLatitude{-90.0, 90.0};
constexpr Range kLongitude{-180.0, 180.0};

}  // namespace record_ranges

#pragma once

#include <climits>
#include <cmath>

// A value as an int, held at the int range (0 for NaN): geometry computed from a position read
// at its limit stays defined.
inline int heldInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

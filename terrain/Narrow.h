#pragma once

#include <cmath>
#include <limits>

// A double as a float; a value beyond the float range becomes an infinity of its sign, never an
// undefined conversion.
inline float narrowToFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest)
        return std::numeric_limits<float>::infinity();
    if (value < -kLargest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

#pragma once

// The units the wind dialogs show and the ones the winds keep, and the C reading of their fields.

#include <QLineEdit>

#include <cmath>
#include <cstdlib>

#include "core/Format.h"
#include "core/forms/Latin1.h"

inline constexpr double kMetresPerSecondPerKnot = 0.514444;

inline double knotsOf(double metresPerSecondValue)
{
    return metresPerSecondValue / kMetresPerSecondPerKnot;
}
inline double metresPerSecond(double knots)
{
    return knots * kMetresPerSecondPerKnot;
}
inline double hectopascalsOf(double pascalValue)
{
    return pascalValue * 0.01;
}
inline double pascals(double hectopascals)
{
    return hectopascals * 100.0;
}

// Radians in [0, 2 pi) of a direction in degrees, whole turns taken off (370 is 10).
inline double radiansOfDirection(double degrees)
{
    return degToRad2Pi(std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0));
}

// The field's decimal value as atof reads it, and its integer value as atoi does.
inline double decimalValue(const QLineEdit* field)
{
    return std::atof(toLatin1(field->text()).constData());
}
inline int wholeValue(const QLineEdit* field)
{
    return std::atoi(toLatin1(field->text()).constData());
}

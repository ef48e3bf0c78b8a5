/*
 * Places points on a spherical globe and works out where the sun stands over it, both in axes
 * whose x runs through latitude 0, longitude 0 and whose z runs through the north pole.
 */
#include "terrain/EarthRep.h"

#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180.0;
// 2000-01-01 12:00 UTC.
constexpr double kJ2000 = 946728000.0;

} // namespace

std::array<float, 3> EarthRep::pointAt(double latitude, double longitude, double raise) const
{
    const double r = kRadiusKm * raise;
    const double lat = latitude * kDegree;
    const double lon = longitude * kDegree;
    return {static_cast<float>(origin[0] + r * std::cos(lat) * std::cos(lon)),
            static_cast<float>(origin[1] + r * std::cos(lat) * std::sin(lon)),
            static_cast<float>(origin[2] + r * std::sin(lat))};
}

std::array<double, 3> EarthRep::sunDirection(std::time_t utc)
{
    // Days since J2000, negative before it; the mean angles below grow linearly with this number.
    const double n = (static_cast<double>(utc) - kJ2000) / 86400.0;
    const double meanLongitude = 280.460 + 0.9856474 * n;
    const double anomaly = (357.528 + 0.9856003 * n) * kDegree;
    const double ecliptic = (meanLongitude + 1.915 * std::sin(anomaly) + 0.020 * std::sin(2.0 * anomaly)) * kDegree;
    const double obliquity = 23.439 * kDegree;
    const double declination = std::asin(std::sin(obliquity) * std::sin(ecliptic));
    const double ascension = std::atan2(std::cos(obliquity) * std::sin(ecliptic), std::cos(ecliptic));
    const double siderealTime = (280.46061837 + 360.98564736629 * n) * kDegree;
    // Taking off the earth's turn changes the sky-fixed angle into a longitude; it may exceed a
    // full turn, which sine and cosine ignore.
    const double longitude = ascension - siderealTime;
    return {std::cos(declination) * std::cos(longitude), std::cos(declination) * std::sin(longitude),
            std::sin(declination)};
}

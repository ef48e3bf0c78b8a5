#pragma once

// The earth globe of the globe view: a sphere of the WGS84 equatorial radius in kilometres,
// earth-centred and earth-fixed, placed at its origin in the view's space.

#include <array>
#include <ctime>

class EarthRep {
public:
    static constexpr double kRadiusKm = 6378.137;
    // The latitude and longitude step of the sphere's bands, in degrees.
    static constexpr double kBandDegrees = 5.0;

    // The view's point (km) of a geodetic latitude and longitude (degrees) raised by the factor
    // of the radius.
    std::array<float, 3> pointAt(double latitude, double longitude, double raise = 1.0) const;
    // The unit earth-fixed direction of the sun at a UTC time (the low-precision solar formulae).
    static std::array<double, 3> sunDirection(std::time_t utc);

    // Where the earth's centre stands in the view's space, km.
    std::array<double, 3> origin = {0.0, 0.0, 0.0};
};

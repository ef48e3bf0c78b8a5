#pragma once

// Geodetic coordinates on an Earth model: latitude and longitude in radians (longitude in
// (-π, π]), altitude above the ellipsoid in km.

#include "navigation/orbit/Eci.h"
#include "navigation/orbit/WgsModel.h"

// An ECI position as seen from the Earth turned by the sidereal time theta (radians).
cVector earthFixedOf(const cVector& eci, double theta);

struct cGeo {
    cGeo(double latitude, double longitude, double altitude)
        : latitude(latitude), longitude(longitude), altitude(altitude)
    {
    }
    // The state's position turned by the sidereal time of the state's own date.
    cGeo(const cEciTime& eci, const cWgsModel& model);

    // From an Earth-fixed position (km).
    static cGeo fromEarthFixed(const cVector& position, const cWgsModel& model);
    // The Earth-fixed position (km).
    cVector earthFixed(const cWgsModel& model) const;

    double latitude;
    double longitude;
    double altitude;
};

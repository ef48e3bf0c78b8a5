/*
 * Converts between inertial, Earth-fixed and geodetic positions. An inertial state is first turned
 * by the sidereal time of its own date, then solved for latitude, longitude and altitude on the
 * ellipsoid. The way back, earthFixed, is closed-form and needs no iteration.
 */
#include "navigation/orbit/Geo.h"

#include <cmath>

#include "core/Angles.h"

cVector earthFixedOf(const cVector& eci, double theta)
{
    // The axes turn, not the point: with theta = π/2, the position (1, 0, 0) becomes (0, -1, 0).
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return {eci.x * c + eci.y * s, -eci.x * s + eci.y * c, eci.z, 0.0};
}

cGeo::cGeo(const cEciTime& eci, const cWgsModel& model)
    : cGeo(fromEarthFixed(earthFixedOf(eci.position, eci.date.gmst()), model))
{
}

cGeo cGeo::fromEarthFixed(const cVector& position, const cWgsModel& model)
{
    const double a = model.radiusKm();
    const double e2 = model.e2();
    const double p = std::hypot(position.x, position.y);
    double longitude = std::atan2(position.y, position.x);
    if (longitude <= -kPi)  // a negative zero y on the date line
        longitude = kPi;
    // Fixed-point iteration on the latitude; the height uses a form that holds at the poles.
    double latitude = std::atan2(position.z, p * (1.0 - e2));
    // The radius n depends on the latitude sought, so each pass recomputes it from the last
    // estimate; 20 passes bound the loop if the change stays above 1e-15.
    for (int i = 0; i < 20; ++i) {
        const double s = std::sin(latitude);
        const double n = a / std::sqrt(1.0 - e2 * s * s);
        const double next = std::atan2(position.z + n * e2 * s, p);
        const bool settled = std::fabs(next - latitude) < 1e-15;
        latitude = next;
        if (settled)
            break;
    }
    const double s = std::sin(latitude);
    // Dividing p by the cosine would fail at a pole; here p = 0 and s = 1 give z - a * sqrt(1 -
    // e2), the height above the polar radius.
    const double altitude =
        p * std::cos(latitude) + position.z * s - a * std::sqrt(1.0 - e2 * s * s);
    return {latitude, longitude, altitude};
}

cVector cGeo::earthFixed(const cWgsModel& model) const
{
    const double s = std::sin(latitude);
    const double n = model.radiusKm() / std::sqrt(1.0 - model.e2() * s * s);
    const double r = (n + altitude) * std::cos(latitude);
    return {r * std::cos(longitude), r * std::sin(longitude), (n * (1.0 - model.e2()) + altitude) * s,
            0.0};
}

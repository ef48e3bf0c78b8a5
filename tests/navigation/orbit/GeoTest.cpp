/*
 * Checks the conversion between Earth-fixed positions in kilometres and latitude, longitude and
 * altitude on the WGS-84 ellipsoid, then the same for inertial states that carry a date. The first
 * tests compare with known points and convert back. The last one uses dateOfSiderealTime to choose
 * how far the Earth has turned, and turned() to work out the expected Earth-fixed position
 * independently of cEciTime. cGeo holds radians, so most comparisons convert to degrees first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Angles.h"
#include "navigation/orbit/Geo.h"

namespace {

constexpr double kMmInKm = 1e-6;
constexpr double kPoleKm = 6356.752314;  // WGS-84 semi-minor axis, a (1 - f)

TEST(Geo, ValladoExampleThreeThree)
{
    // Vallado, Fundamentals of Astrodynamics and Applications, example 3-3 (WGS-84); the book
    // prints the longitude to four decimals.
    const cVector position{6524.834, 6862.875, 6448.296, 0.0};
    const cGeo g = cGeo::fromEarthFixed(position, kWgs84);
    EXPECT_NEAR(g.latitude * kRadToDeg, 34.352496, 2e-6);
    // The tolerance is half a unit of the fourth decimal, the most that rounding in the printed
    // value can account for.
    EXPECT_NEAR(g.longitude * kRadToDeg, 46.4464, 5e-5);
    EXPECT_NEAR(g.altitude, 5085.22, 0.01);
    const cVector back = g.earthFixed(kWgs84);
    EXPECT_NEAR(back.x, position.x, kMmInKm);
    EXPECT_NEAR(back.y, position.y, kMmInKm);
    EXPECT_NEAR(back.z, position.z, kMmInKm);
}

TEST(Geo, EarthFixedToGeodeticAndBack)
{
    // The edge cases are the poles, where x and y are 0 and a division by the cosine of the
    // latitude would break down, and the date line. There a y of -0.0 would make a plain atan2
    // return -180 degrees, but +180 is expected.
    const struct {
        const char* what;
        cVector position;
        double latitude;  // degrees
        double longitude;
        double altitude;  // km
    } rows[] = {
        {"equator, prime meridian", {6378.137, 0.0, 0.0, 0.0}, 0.0, 0.0, 0.0},
        {"north pole", {0.0, 0.0, kPoleKm, 0.0}, 90.0, 0.0, 0.0},
        {"south pole", {0.0, 0.0, -kPoleKm, 0.0}, -90.0, 0.0, 0.0},
        {"date line", {-6378.137, 0.0, 0.0, 0.0}, 0.0, 180.0, 0.0},
        {"date line, negative zero", {-6378.137, -0.0, 0.0, 0.0}, 0.0, 180.0, 0.0},
        {"east, 400 km up", {0.0, 6778.137, 0.0, 0.0}, 0.0, 90.0, 400.0},
        {"west, 400 km up", {0.0, -6778.137, 0.0, 0.0}, 0.0, -90.0, 400.0},
        {"over the north pole, 400 km up", {0.0, 0.0, kPoleKm + 400.0, 0.0}, 90.0, 0.0, 400.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const cGeo g = cGeo::fromEarthFixed(row.position, kWgs84);
        ASSERT_FALSE(std::isnan(g.latitude) || std::isnan(g.longitude) || std::isnan(g.altitude));
        EXPECT_NEAR(g.latitude * kRadToDeg, row.latitude, 2e-6);
        EXPECT_NEAR(g.longitude * kRadToDeg, row.longitude, 2e-6);
        EXPECT_NEAR(g.altitude, row.altitude, 0.01);
        const cVector back = g.earthFixed(kWgs84);
        EXPECT_NEAR(back.x, row.position.x, kMmInKm);
        EXPECT_NEAR(back.y, row.position.y, kMmInKm);
        EXPECT_NEAR(back.z, row.position.z, kMmInKm);
    }
}

// The date at or after from whose sidereal time is the given angle.
cJulian dateOfSiderealTime(const cJulian& from, double radians)
{
    // Turns of the Earth per solar day; a sidereal day is slightly shorter than a solar one.
    constexpr double kTurnsPerDay = 1.00273790935;
    double date = from.date();
    for (int i = 0; i < 3; ++i) {
        // std::remainder gives the shorter way round, between -pi and pi, so a step can go
        // backwards as well as forwards. The repeats remove what rounding left over from the first
        // step.
        const double left = std::remainder(radians - cJulian(date).gmst(), kTwoPi);
        date += left / (kTwoPi * kTurnsPerDay);
    }
    return cJulian(date);
}

// Rotates the axes by theta about z, from inertial to Earth-fixed. With theta at 90 degrees,
// (7000, 0, 0) becomes (0, -7000, 0), which is longitude -90.
cVector turned(const cVector& v, double theta)
{
    return {v.x * std::cos(theta) + v.y * std::sin(theta),
            -v.x * std::sin(theta) + v.y * std::cos(theta), v.z, 0.0};
}

TEST(Geo, EciStateTurnsWithTheSiderealTimeOfItsOwnDate)
{
    const cJulian quarter = dateOfSiderealTime(cJulian(2006, 6, 25, 0, 0, 0.0), kHalfPi);
    // One step of a Julian date near 2.45e6 days turns the Earth by some 3e-9 radians.
    ASSERT_NEAR(quarter.gmst(), kHalfPi, 1e-8);
    const cEci onX{{7000.0, 0.0, 0.0, 0.0}, {0.0, 7.5, 0.0, 0.0}};
    const cGeo g(cEciTime(onX, quarter), kWgs84);
    EXPECT_NEAR(g.longitude * kRadToDeg, -90.0, 1e-6);
    // Compared with the sidereal time the date really has, not with pi / 2, so the coarse step of
    // the date drops out and the tolerance can be much tighter.
    EXPECT_NEAR(g.longitude, -quarter.gmst(), 1e-12);
    EXPECT_NEAR(g.latitude, 0.0, 1e-12);
    EXPECT_NEAR(g.altitude, 7000.0 - 6378.137, kMmInKm);

    const cEci state{{-2328.97, 5995.22, 1719.97, 0.0}, {2.91, -0.98, -7.09, 0.0}};
    for (const cJulian& date : {cJulian(2451545.0), cJulian(2451545.3), cJulian(2465442.6)}) {
        SCOPED_TRACE(date.date());
        const cGeo fromState(cEciTime(state, date), kWgs84);
        const cGeo expected = cGeo::fromEarthFixed(turned(state.position, date.gmst()), kWgs84);
        EXPECT_DOUBLE_EQ(fromState.latitude, expected.latitude);
        EXPECT_DOUBLE_EQ(fromState.longitude, expected.longitude);
        EXPECT_DOUBLE_EQ(fromState.altitude, expected.altitude);
    }
    const cGeo a(cEciTime(state, cJulian(2451545.0)), kWgs84);
    const cGeo b(cEciTime(state, cJulian(2451545.25)), kWgs84);
    // In a quarter of a day the Earth turns about 90.2 degrees, or 1.57 radians. If the date were
    // ignored, the difference would be 0; std::remainder keeps a jump across the date line from
    // counting.
    EXPECT_GT(std::fabs(std::remainder(a.longitude - b.longitude, kTwoPi)), 1.0);
}

} // namespace

// Conversions, distances and bearings of WCoord, checked against GeographicLib (the Debian
// package, linked only into this test program) as an independent oracle.

#include "core/Ellipsoid.h"
#include "core/WCoord.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kC = 40075016.6856;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

WCoord converted(WCoord p, int kind)
{
    p.convert(kind);
    return p;
}

WCoord lla(double lat, double lon, double alt = 0.0)
{
    return WCoord(WC_LLA, lat, lon, alt);
}

double lonDifference(double a, double b)
{
    double d = a - b;
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}

// Metres between two geodetic points a short way apart.
double groundError(double lat1, double lon1, double lat2, double lon2)
{
    const double metresPerDegree = 6371000.0 * kDeg;
    return std::hypot((lat1 - lat2) * metresPerDegree,
                      lonDifference(lon1, lon2) * metresPerDegree * std::cos(lat1 * kDeg));
}

// Half the spacing of the floats around an angle in radians: the most that rounding the
// angle to single precision moves it.
double halfFloatUlp(double radians)
{
    const float f = static_cast<float>(std::fabs(radians));
    return 0.5 * (std::nextafter(f, 4.0f) - f);
}

TEST(GeodesyTest, FlatAndGeodeticWrapAtHalfTheCircumference)
{
    struct Case {
        double x, y;
        double lat, lon;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {kC / 2, 0, 0, 180},
        {kC / 2 + 1, 0, 0, -180 + 360 / kC},
        {-kC / 2, 0, 0, -180},
        {-kC / 2 - 1, 0, 0, 180 - 360 / kC},
        {kC / 4, kC / 8, 45, 90},
        {0, kC / 4, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        const WCoord g = converted(WCoord(c.x, c.y, 12.5), WC_LLA);
        EXPECT_EQ(g.kind, WC_LLA);
        EXPECT_NEAR(g.x, c.lat, 1e-9);
        EXPECT_NEAR(g.y, c.lon, 1e-9);
        EXPECT_EQ(g.z, 12.5);
    }
    // Back to flat: no wrapping, so an x past half the circumference comes back as x - C.
    for (double x : {kC / 2 + 1, kC * 0.75, kC - 1}) {
        const WCoord back = converted(converted(WCoord(x, 1000.0, 0.0), WC_LLA), WC_XYZ);
        EXPECT_NEAR(back.x, x - kC, 1e-6);
        EXPECT_NEAR(back.y, 1000.0, 1e-6);
    }
}

TEST(GeodesyTest, ConvertRunsTheStepsOfEachPair)
{
    const WCoord start[4] = {
        WCoord(1234567.0, 2345678.0, 100.0),
        converted(lla(21.0, 22.0, 100.0), WC_ECEF),
        lla(21.0, 22.0, 100.0),
        converted(lla(-21.0, 142.0, 100.0), WC_UTM),
    };
    for (int from = 0; from < 4; ++from) {
        const WCoord same = converted(start[from], from);
        EXPECT_EQ(same.x, start[from].x);
        EXPECT_EQ(same.y, start[from].y);
        for (int to = 0; to < 4; ++to) {
            if (to == from)
                continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            const WCoord direct = converted(start[from], to);
            const WCoord viaGeodetic = converted(converted(start[from], WC_LLA), to);
            EXPECT_EQ(direct.kind, to);
            EXPECT_NEAR(direct.x, viaGeodetic.x, 1e-9 * std::fabs(viaGeodetic.x) + 1e-12);
            EXPECT_NEAR(direct.y, viaGeodetic.y, 1e-9 * std::fabs(viaGeodetic.y) + 1e-12);
            if (from != WC_ECEF && to != WC_ECEF) {
                EXPECT_EQ(direct.z, 100.0);
            }
            if (to != WC_UTM) {
                EXPECT_EQ(direct.zone, start[from].zone);
                EXPECT_EQ(direct.hemisphere, start[from].hemisphere);
            }
        }
    }
    for (int bad : {-1, 4, 99}) {
        const WCoord p = converted(lla(1.0, 2.0, 3.0), bad);
        EXPECT_EQ(p.kind, WC_LLA);
        EXPECT_EQ(p.x, 1.0);
        EXPECT_EQ(p.y, 2.0);
    }
}

TEST(GeodesyTest, UtmZonesAndHemispheres)
{
    struct Case {
        double lat, lon;
        int zone;
        char hemisphere;
    };
    const Case cases[] = {
        {60, 5, 32, 'N'},     // south-west Norway
        {75, 10, 33, 'N'},    // Svalbard
        {-33.9, 18.4, 34, 'S'},
        {0, 0, 31, 'N'},
        {-0.000001, 0, 31, 'S'},
        {10, -180, 1, 'N'},
        {10, 180, 1, 'N'},    // 180 wraps to -180
        {10, 179.9, 60, 'N'},
        {10, 540, 1, 'N'},
        {10, -181, 60, 'N'},  // an unwrapped longitude
        {56, 2.9, 31, 'N'},
        {63.9, 11.9, 32, 'N'},
        {64, 5, 31, 'N'},
        {72, 8.9, 31, 'N'},
        {72, 9, 33, 'N'},
        {80, 20.9, 33, 'N'},
        {80, 21, 35, 'N'},
        {83.9, 41.9, 37, 'N'},
        {84, 10, 32, 'N'},
        {71.9, 10, 32, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        const WCoord u = converted(lla(c.lat, c.lon, 7.0), WC_UTM);
        EXPECT_EQ(u.kind, WC_UTM);
        EXPECT_EQ(u.zone, c.zone);
        EXPECT_EQ(u.hemisphereChar(), c.hemisphere);
        EXPECT_EQ(u.z, 7.0);
    }
    EXPECT_GT(converted(lla(-33.9, 18.4), WC_UTM).y, 6000000.0);
}

// Against GeographicLib's UTM transverse Mercator in the zone our conversion picks. Within
// 3 degrees of the central meridian the series is good to a millimetre both ways; in the
// widened zones of Norway and Svalbard (up to 6 degrees out) the inverse series drifts to
// a few centimetres.
TEST(GeodesyTest, UtmAgreesWithGeographicLib)
{
    const GeographicLib::TransverseMercator& utm = GeographicLib::TransverseMercator::UTM();
    int checked = 0;
    for (double lat = -80.0; lat <= 84.0; lat += 0.5) {
        for (double lon = -180.0; lon < 180.0; lon += 0.75) {
            const WCoord u = converted(lla(lat, lon), WC_UTM);
            const double lon0 = 6.0 * u.zone - 183.0;
            const bool inside = std::fabs(lonDifference(lon, lon0)) <= 3.0;
            double x = 0.0;
            double y = 0.0;
            utm.Forward(lon0, lat, lon, x, y);
            const double easting = x + 500000.0;
            const double northing = y + (lat < 0.0 ? 10000000.0 : 0.0);
            SCOPED_TRACE(testing::Message() << lat << ", " << lon << " zone " << u.zone);
            EXPECT_LT(std::hypot(u.x - easting, u.y - northing), 0.01);

            const WCoord back = converted(WCoord(easting, northing, u.zone, u.hemisphereChar()), WC_LLA);
            EXPECT_LT(groundError(back.x, back.y, lat, lon), inside ? 0.01 : 0.1);
            ++checked;
        }
    }
    EXPECT_GT(checked, 150000);
}

TEST(GeodesyTest, UtmLetterOtherThanSouthReadsAsNorth)
{
    const WCoord north = converted(WCoord(400000.0, 4000000.0, 33, 'N'), WC_LLA);
    for (char letter : {'X', 'n', 's', '\0'}) {
        const WCoord other = converted(WCoord(400000.0, 4000000.0, 33, letter), WC_LLA);
        EXPECT_EQ(other.x, north.x) << letter;
        EXPECT_EQ(other.y, north.y) << letter;
        EXPECT_EQ(other.hemisphere, letter);
    }
    const WCoord south = converted(WCoord(400000.0, 6000000.0, 33, 'S'), WC_LLA);
    EXPECT_LT(south.x, -30.0);
}

TEST(GeodesyTest, EcefFixedPoints)
{
    const WCoord origin = converted(lla(0.0, 0.0, 0.0), WC_ECEF);
    EXPECT_EQ(origin.kind, WC_ECEF);
    EXPECT_NEAR(origin.x, 6378137.0, 1e-6);
    EXPECT_NEAR(origin.y, 0.0, 1e-6);
    EXPECT_NEAR(origin.z, 0.0, 1e-6);

    const WCoord pole = converted(WCoord(WC_ECEF, 0.0, 0.0, 6356752.3142), WC_LLA);
    EXPECT_EQ(pole.x, 90.0);
    EXPECT_EQ(pole.y, 0.0);
    EXPECT_NEAR(pole.z, 0.0, 0.001);

    const WCoord southPole = converted(WCoord(WC_ECEF, 0.0, 0.0, -6356752.3142 - 50.0), WC_LLA);
    EXPECT_EQ(southPole.x, -90.0);
    EXPECT_NEAR(southPole.z, 50.0, 0.001);

    // cos of the pole's latitude rounded to a float is -4.4e-8, not 0.
    const WCoord top = converted(lla(90.0, 0.0, 0.0), WC_ECEF);
    EXPECT_NEAR(top.z, 6356752.314, 0.001);
    EXPECT_LT(std::fabs(top.x), 0.3);
    EXPECT_NEAR(top.x, 6399593.626 * std::cos(static_cast<float>(kPi / 2)), 1e-6);
    EXPECT_LT(std::fabs(top.y), 1e-9);
}

// Against GeographicLib's Geocentric. The angles are rounded to single precision before
// sin/cos/atan2, so the tolerance is derived per point from the float spacing: forward,
// the radius times half a float ulp of the latitude and of the longitude in radians
// (at most 1.2e-7 rad each, about 0.8 m); inverse, the longitude from atan2 of floats
// (2^-24 rad) and the height through cos of the rounded latitude, which grows with
// tan(latitude): 2 m at 80 degrees, so the poles stay out.
TEST(GeodesyTest, EcefAgreesWithGeographicLibWithinFloatRounding)
{
    const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
    for (double lat = -80.0; lat <= 80.0; lat += 1.7) {
        for (double lon = -179.5; lon < 180.0; lon += 2.9) {
            for (double h : {-400.0, 0.0, 1234.5, 11000.0, 400000.0}) {
                SCOPED_TRACE(testing::Message() << lat << ", " << lon << ", " << h);
                double x = 0.0;
                double y = 0.0;
                double z = 0.0;
                earth.Forward(lat, lon, h, x, y, z);
                const double radius = std::sqrt(x * x + y * y + z * z);

                const WCoord e = converted(lla(lat, lon, h), WC_ECEF);
                const double forwardTolerance = radius * (halfFloatUlp(lat * kDeg) + halfFloatUlp(lon * kDeg)) + 0.001;
                EXPECT_LT(std::sqrt((e.x - x) * (e.x - x) + (e.y - y) * (e.y - y) + (e.z - z) * (e.z - z)),
                          forwardTolerance);

                const WCoord g = converted(WCoord(WC_ECEF, x, y, z), WC_LLA);
                const double p = std::hypot(x, y);
                EXPECT_LT(std::fabs(g.x - lat) * kDeg * radius, 0.01);
                EXPECT_LT(std::fabs(lonDifference(g.y, lon)) * kDeg * p, p * std::ldexp(1.0, -24) + 0.001);
                EXPECT_LT(std::fabs(g.z - h), radius * std::fabs(std::tan(lat * kDeg)) * halfFloatUlp(lat * kDeg) * 1.1 + 0.01);
            }
        }
    }
}

TEST(GeodesyTest, EllipsoidCanBeSetAndReset)
{
    setEllipsoid(6371.0, 6371.0); // a sphere
    EXPECT_NEAR(geocentricRadius(45.0), 6371.0, 1e-9);
    const EcefKm e = llaToEcef(0.0, 90.0, 1.0);
    EXPECT_NEAR(e.y, 6372.0, 1e-9);
    setWgs84();
    EXPECT_NEAR(geocentricRadius(90.0), 6356.752314245, 1e-6);
    EXPECT_NEAR(earthRadii(0.0).primeVertical, 6378.137, 1e-9);
}

// The Aviation Formulary's worked example: LAX (33deg57'N, 118deg24'W) to JFK
// (40deg38'N, 73deg47'W) is 0.623585 rad of great circle (2144 nm) with an initial true
// course of 1.150035 rad (66 degrees). Our sphere has a radius of 6371000 m.
TEST(GeodesyTest, GreatCircleOfTheFormularyExample)
{
    const WCoord lax = lla(33.0 + 57.0 / 60.0, -(118.0 + 24.0 / 60.0));
    const WCoord jfk = lla(40.0 + 38.0 / 60.0, -(73.0 + 47.0 / 60.0));
    EXPECT_NEAR(WCoord::distanceTo(lax, jfk) / 6371000.0, 0.623585, 5e-7);
    EXPECT_NEAR(WCoord::bearingTo(lax, jfk), 1.150035, 5e-7);
    EXPECT_NEAR(WCoord::distanceTo(lax, jfk) * 180.0 * 60.0 / kPi / 6371000.0, 2144.0, 0.5);
}

// Against GeographicLib's geodesics on spheres (flattening 0): the distance and bearing on
// the mean sphere, the move on the equatorial one.
TEST(GeodesyTest, SphereMeasuresAgreeWithGeographicLib)
{
    const GeographicLib::Geodesic mean(6371000.0, 0.0);
    const GeographicLib::Geodesic equatorial(6378137.0, 0.0);
    const double points[][2] = {
        {51.4775, -0.4614}, {-33.9461, 151.1772}, {35.5533, 139.7811}, {64.1300, -21.9406},
        {-54.8433, -68.2958}, {1.3644, 103.9915}, {40.6397, -73.7789}, {-77.85, 166.67},
    };
    for (const auto& a : points) {
        for (const auto& b : points) {
            if (&a == &b)
                continue;
            SCOPED_TRACE(testing::Message() << a[0] << "," << a[1] << " -> " << b[0] << "," << b[1]);
            double s12 = 0.0;
            double azi1 = 0.0;
            double azi2 = 0.0;
            mean.Inverse(a[0], a[1], b[0], b[1], s12, azi1, azi2);
            EXPECT_NEAR(WCoord::distanceTo(lla(a[0], a[1]), lla(b[0], b[1])), s12, 1e-3);
            EXPECT_NEAR(WCoord::bearingTo(lla(a[0], a[1]), lla(b[0], b[1])), azi1 * kDeg, 1e-9);

            const double heading = azi1 * kDeg;
            const double distance = 1000.0 + std::fabs(b[0]) * 100000.0;
            double lat2 = 0.0;
            double lon2 = 0.0;
            equatorial.Direct(a[0], a[1], azi1, distance, lat2, lon2);
            const WCoord moved = WCoord::moveGeodetic(lla(a[0], a[1], 50.0), heading, 0.0, distance);
            EXPECT_NEAR(moved.x, lat2, 1e-9);
            EXPECT_NEAR(lonDifference(moved.y, lon2), 0.0, 1e-9);
            EXPECT_EQ(moved.z, 50.0);
        }
    }
}

TEST(GeodesyTest, DistanceAndBearingEdgeCases)
{
    const WCoord p = lla(47.0, 8.0, 400.0);
    EXPECT_EQ(WCoord::distanceTo(p, p), 0.0);
    EXPECT_DOUBLE_EQ(WCoord::distanceTo(p, lla(47.0, 8.0, 500.0)), 100.0);
    EXPECT_EQ(WCoord::bearingTo(p, p), 0.0);
    EXPECT_DOUBLE_EQ(WCoord::bearingTo(lla(0.0, 10.0), lla(0.0, 11.0)), kPi / 2);
    EXPECT_DOUBLE_EQ(WCoord::bearingTo(lla(0.0, 11.0), lla(0.0, 10.0)), -kPi / 2);
    // A metre apart: still exact (no cosine-form cancellation, no padded x term).
    EXPECT_DOUBLE_EQ(WCoord::bearingTo(lla(0.0, 10.0), lla(0.0, 10.00001)), kPi / 2);
    EXPECT_NEAR(WCoord::distanceTo(lla(47.0, 8.0), lla(47.00001, 8.0)), 6371000.0 * 1e-5 * kDeg, 1e-9);

    // Non-geodetic arguments are measured on converted copies and stay as they are.
    const WCoord flatA(0.0, 0.0, 0.0);
    const WCoord flatB(kC / 360.0, 0.0, 0.0); // one degree east
    EXPECT_NEAR(WCoord::distanceTo(flatA, flatB), 6371000.0 * kDeg, 1e-6);
    EXPECT_EQ(flatB.kind, WC_XYZ);
    EXPECT_EQ(flatB.x, kC / 360.0);
}

TEST(GeodesyTest, ComponentsAndExtents)
{
    const WCoord a = lla(10.0, 20.0, 0.0);
    const WCoord b = lla(11.0, 25.0, 0.0);
    EXPECT_NEAR(WCoord::distanceNS(a, b), 6371000.0 * kDeg, 1e-6);
    EXPECT_DOUBLE_EQ(WCoord::distanceEW(a, b), WCoord::distanceTo(a, lla(10.0, 25.0)));

    double dx = 0.0;
    double dy = 0.0;
    WCoord::extentTo(a, b, dx, dy);
    EXPECT_DOUBLE_EQ(dx, WCoord::distanceEW(a, b));
    EXPECT_DOUBLE_EQ(dy, WCoord::distanceNS(a, b));

    WCoord::extentTo(WCoord(10.0, 50.0, 0.0), WCoord(WC_ECEF, 4.0, 80.0, 0.0), dx, dy);
    EXPECT_EQ(dx, 6.0);
    EXPECT_EQ(dy, 30.0);

    const float point[2] = {-5.0f, 7.0f};
    extentToPoint(WCoord(10.0, 50.0, 3.0), point, dx, dy);
    EXPECT_EQ(dx, 15.0);
    EXPECT_EQ(dy, 43.0);

    // A UTM position is measured on the sphere.
    const WCoord u = converted(a, WC_UTM);
    WCoord::extentTo(u, b, dx, dy);
    EXPECT_NEAR(dy, WCoord::distanceNS(a, b), 1e-3);
}

TEST(GeodesyTest, BetweenMovesAlongTheGreatCircle)
{
    const WCoord a = lla(45.0, 7.0, 100.0);
    const WCoord b = WCoord::moveGeodetic(a, 0.7, 0.0, 1000.0 * 6378137.0 / 6371000.0);
    ASSERT_NEAR(WCoord::distanceTo(a, b), 1000.0, 1e-6);

    const WCoord half = WCoord::between(a, b, 0.5f);
    EXPECT_EQ(half.kind, WC_LLA);
    // The move uses the equatorial radius, the measure the mean one.
    EXPECT_NEAR(WCoord::distanceTo(a, half), 499.4, 0.05);
    EXPECT_NEAR(WCoord::bearingTo(a, half), 0.7, 1e-6);

    WCoord higher = b;
    higher.z = 300.0;
    EXPECT_DOUBLE_EQ(WCoord::between(a, higher, 0.25f).z, 150.0);

    const WCoord start = WCoord::between(a, b, 0.0f);
    const WCoord end = WCoord::between(a, b, 1.0f);
    EXPECT_EQ(start.z, a.z);
    EXPECT_EQ(end.z, b.z);
    EXPECT_EQ(WCoord::between(WCoord(1.0, 2.0, 3.0), b, 0.5f).kind, WC_XYZ);
}

TEST(GeodesyTest, MovesByKind)
{
    const WCoord flat = WCoord::moveBy(WCoord(10.0, 20.0, 5.0), kPi / 2, 0.0, 100.0);
    EXPECT_EQ(flat.kind, WC_XYZ);
    EXPECT_NEAR(flat.x, 110.0, 1e-9);
    EXPECT_NEAR(flat.y, 20.0, 1e-9);
    EXPECT_EQ(flat.z, 5.0);

    const WCoord climb = WCoord::moveBy(WCoord(0.0, 0.0, 0.0), 0.0, kPi / 6, 100.0);
    EXPECT_NEAR(climb.y, 100.0 * std::cos(kPi / 6), 1e-9);
    EXPECT_NEAR(climb.z, 50.0, 1e-9);

    // The geodetic way does not shorten the horizontal distance by cos(pitch).
    const WCoord g = WCoord::moveBy(lla(0.0, 0.0, 0.0), 0.0, kPi / 6, 6378137.0 * kDeg);
    EXPECT_NEAR(g.x, 1.0, 1e-12);
    EXPECT_NEAR(g.z, 6378137.0 * kDeg / 2, 1e-6);

    // A UTM position moved 10 km east across the border between zones 32 and 33.
    const WCoord u = converted(lla(48.0, 11.95), WC_UTM);
    ASSERT_EQ(u.zone, 32);
    const WCoord moved = WCoord::moveBy(u, kPi / 2, 0.0, 10000.0);
    EXPECT_EQ(moved.kind, WC_UTM);
    EXPECT_EQ(moved.zone, 33);

    const WCoord fromEcef = WCoord::moveGeodetic(converted(lla(1.0, 2.0), WC_ECEF), 0.0, 0.0, 1000.0);
    EXPECT_EQ(fromEcef.kind, WC_XYZ);
}

// An entity's course keeps its sines and cosines from step to step: each step, also after a
// turn or a climb, moves as a move from the heading and pitch themselves does, of every kind.
TEST(GeodesyTest, CourseStepsMoveAsTheHeadingAndPitchDo)
{
    const std::pair<double, double> turns[] = {{0.0, 0.0}, {kPi / 2, 0.0}, {kPi / 2, kPi / 6}, {-1.0, 0.1}, {-1.0, 0.1}};
    for (const WCoord& start : {WCoord(10.0, 20.0, 5.0), lla(48.0, 11.95), converted(lla(48.0, 11.95), WC_UTM),
                                converted(lla(1.0, 2.0), WC_ECEF)}) {
        WCoord::Course course;
        WCoord stepped = start;
        WCoord expected = start;
        for (auto [heading, pitch] : turns) {
            course.aim(heading, pitch);
            stepped.advance(course, 250.0);
            expected = WCoord::moveBy(expected, heading, pitch, 250.0);
            EXPECT_EQ(stepped.kind, expected.kind) << start.kind;
            EXPECT_EQ(stepped.x, expected.x) << start.kind << " " << heading;
            EXPECT_EQ(stepped.y, expected.y) << start.kind << " " << heading;
            EXPECT_EQ(stepped.z, expected.z) << start.kind << " " << heading;
        }
    }
}

TEST(GeodesyTest, OffsetsByKind)
{
    const WCoord flat = WCoord::offsetBy(WCoord(10.0, 20.0, 5.0), 3.0f, -4.0f);
    EXPECT_EQ(flat.x, 13.0);
    EXPECT_EQ(flat.y, 16.0);

    const WCoord p = lla(30.0, 40.0, 9.0);
    const WCoord shifted = WCoord::offsetBy(p, 1000.0f, 2000.0f);
    EXPECT_EQ(shifted.kind, WC_LLA);
    EXPECT_EQ(shifted.z, 9.0);
    EXPECT_DOUBLE_EQ(shifted.x, WCoord::moveGeodetic(p, 0.0, 0.0, 2000.0).x);
    EXPECT_DOUBLE_EQ(shifted.y, WCoord::moveGeodetic(p, kPi / 2, 0.0, 1000.0).y);
    EXPECT_NEAR(shifted.x - 30.0, 2000.0 / 6378137.0 / kDeg, 1e-9);
}

TEST(GeodesyTest, TurnAngleAndArcLength)
{
    const WCoord centre = lla(0.0, 0.0);
    const WCoord north = WCoord::moveGeodetic(centre, 0.0, 0.0, 1000.0);
    const WCoord east = WCoord::moveGeodetic(centre, kPi / 2, 0.0, 1000.0);
    EXPECT_NEAR(WCoord::turnAngle(centre, north, east), -kPi / 2, 1e-6);
    EXPECT_NEAR(WCoord::turnAngle(centre, east, north), kPi / 2, 1e-6);

    // Across south: 170 degrees to -170 degrees is a turn of 20 degrees, not 340.
    const WCoord a = WCoord::moveGeodetic(centre, 170.0 * kDeg, 0.0, 1000.0);
    const WCoord b = WCoord::moveGeodetic(centre, -170.0 * kDeg, 0.0, 1000.0);
    EXPECT_NEAR(WCoord::turnAngle(centre, a, b), -20.0 * kDeg, 1e-6);
    EXPECT_NEAR(WCoord::turnAngle(centre, b, a), 20.0 * kDeg, 1e-6);

    const double radius = 1000.0 * 6371000.0 / 6378137.0;
    EXPECT_NEAR(WCoord::arcLength(centre, north, east), kPi / 2 * radius, 1e-3);
    EXPECT_NEAR(WCoord::arcLength(converted(centre, WC_XYZ), converted(north, WC_UTM), east),
                kPi / 2 * radius, 1e-2);
}

} // namespace

/*
 * Checks unperturbed two-body motion against closed formulas, a worked textbook ellipse and the
 * quantities such an orbit conserves. A new cTwoBody is a circle of radius 6678.14 km; tests that
 * need another orbit replace its elements through setElements and then ask for states by Julian
 * date. Lengths are in kilometres and times in seconds. setElements takes its angles in degrees,
 * but trueAnomalyAtEpoch and solveKepler work in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "navigation/orbit/TwoBody.h"

namespace {

// The velocities follow this value, the period follows 398600.44. At these tolerances the two
// cannot be exchanged: their relative difference of 4.5e-9 shifts the low orbit's period by about
// 1.2e-5 s, where 1e-9 is allowed.
constexpr double kMu = 398600.4418;

double dot(const cVector& a, const cVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

cVector cross(const cVector& a, const cVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The book's ellipse: p 11067.790 km, e 0.83285, ν 92.335 degrees.
cTwoBody bookOrbit()
{
    cTwoBody orbit(kWgs84, "Book");
    const double e = 0.83285;
    // The semi-major axis is p / (1 - e²) = 11067.790 / 0.306361 = 36126.64 km. The angles are
    // inclination, argument of perigee, node and mean anomaly. The last is not ν itself: ν 92.335
    // gives an eccentric anomaly E of about 34.92 degrees, and E - e sin E is about 7.60. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(orbit.setElements(11067.790 / (1.0 - e * e), e, 87.87, 53.38, 227.89, 7.60494));
    return orbit;
}

void expectNear(const cVector& got, double x, double y, double z, double tolerance)
{
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_NEAR(got.z, z, tolerance);
}

TEST(TwoBody, ALowCircleHasItsPeriodAltitudesAndAxes)
{
    cTwoBody orbit(kWgs84, "Low");
    EXPECT_NEAR(orbit.period(), 2.0 * std::numbers::pi * std::sqrt(std::pow(6678.14, 3) / 398600.44), 1e-9);
    EXPECT_NEAR(orbit.period(), 5431.18, 0.01);
    EXPECT_NEAR(orbit.meanMotion(), 15.908, 1e-3);
    EXPECT_EQ(orbit.meanMotionOfSet(), orbit.meanMotion());
    // 6678.14 - 307.14 = 6371, so altitudes count from a radius of 6371 km.
    EXPECT_NEAR(orbit.perigee(), 307.14, 1e-9);
    EXPECT_NEAR(orbit.apogee(), 307.14, 1e-9);
    EXPECT_EQ(orbit.semiMinor(), orbit.semiMajor());
    EXPECT_EQ(orbit.majorAxis(), 2.0 * 6678.14);
    EXPECT_EQ(orbit.inclination(), 28.5);
    EXPECT_EQ(orbit.elementEpoch.date(), 2451545.0);
    EXPECT_EQ(orbit.epoch().date(), cJulian().date());
    // The time since epoch() is in seconds, so one day gives 86400.
    EXPECT_EQ(orbit.timeSinceEpoch(cJulian(cJulian().date() + 1.0)), 86400.0);
    EXPECT_EQ(orbit.satName(true), "Low");
    EXPECT_EQ(orbit.bStar(), 1.0);
    EXPECT_EQ(orbit.line1(), "");
}

TEST(TwoBody, TheTrueAnomalyAtEpochFollowsKeplersEquation)
{
    cTwoBody orbit(kWgs84, "Sat");
    ASSERT_TRUE(orbit.setElements(20000.0, 0.0003, 28.4, 288.35, 204.0, 18.17));
    // 18.17 degrees is 0.317126 rad. For so small an e the true anomaly is close to M + 2e sin M =
    // 0.317126 + 0.000187.
    EXPECT_NEAR(orbit.trueAnomalyAtEpoch(), 0.31731, 1e-5);
    const double E = orbit.solveKepler(1.0, 50);
    // Putting E back into Kepler's equation checks the root without a reference value.
    EXPECT_NEAR(E - 0.0003 * std::sin(E), 1.0, 1e-14);
}

TEST(TwoBody, ACircleMovesAtRightAnglesToItsRadius)
{
    cTwoBody orbit(kWgs84, "Low");
    const cEci state = orbit.eciAt(cJulian(2451545.3));
    const double r = state.position.magnitude();
    EXPECT_NEAR(r, 6678.14, 1e-9);
    EXPECT_NEAR(state.velocity.magnitude(), std::sqrt(kMu * 6678.14) / r, 1e-12);
    EXPECT_NEAR(dot(state.position, state.velocity), 0.0, 1e-9);
}

// A period of 5400 s is 1/16 day: the dates a period and half a period from the epoch are
// exact, so the comparison sees the propagation and not the date's resolution.
TEST(TwoBody, APeriodLaterIsTheSamePointAndHalfAPeriodBeforeIsTheOppositeAnomaly)
{
    // Kepler's third law, solved for the axis that gives the wanted period. It takes the constant
    // of the period, not kMu.
    const double a = std::cbrt(398600.44 * std::pow(5400.0 / (2.0 * std::numbers::pi), 2));
    cTwoBody orbit(kWgs84, "Sixteenth");
    ASSERT_TRUE(orbit.setElements(a, 0.3, 63.4, 270.0, 40.0, 25.0));
    ASSERT_NEAR(orbit.period(), 5400.0, 1e-9);
    const double epoch = orbit.elementEpoch.date();
    const cEci atEpoch = orbit.eciAt(orbit.elementEpoch);
    // Near this date a double advances in steps of 2^-31 day, about 4e-5 s. The satellite covers
    // roughly 0.3 m in that time, far more than the 1e-6 km allowed below.
    const cEci later = orbit.eciAt(cJulian(epoch + orbit.period() / 86400.0));
    expectNear(later.position, atEpoch.position.x, atEpoch.position.y, atEpoch.position.z, 1e-6);

    cTwoBody opposite(kWgs84, "Opposite");
    // Half a period is 180 degrees of mean anomaly, so the state before the epoch is that of -155
    // degrees at the epoch.
    ASSERT_TRUE(opposite.setElements(a, 0.3, 63.4, 270.0, 40.0, 25.0 - 180.0));
    const cEci before = orbit.eciAt(cJulian(epoch - orbit.period() / 2.0 / 86400.0));
    const cEci expected = opposite.eciAt(opposite.elementEpoch);
    expectNear(before.position, expected.position.x, expected.position.y, expected.position.z, 1e-6);
    expectNear(before.velocity, expected.velocity.x, expected.velocity.y, expected.velocity.z, 1e-9);
}

TEST(TwoBody, TheBooksEllipseGivesItsStateVectors)
{
    cTwoBody orbit = bookOrbit();
    EXPECT_NEAR(orbit.semiMajor(), 36126.643, 1e-3);
    EXPECT_NEAR(orbit.trueAnomalyAtEpoch() * 180.0 / std::numbers::pi, 92.335, 1e-3);
    const cEciTime state = orbit.eciTimeAt(orbit.elementEpoch);
    EXPECT_EQ(state.date.date(), orbit.elementEpoch.date());
    expectNear(state.position, 6525.344, 6861.535, 6449.125, 0.05);
    expectNear(state.velocity, 4.902276, 5.533124, -1.975709, 5e-5);
    const cEciTime same = orbit.positionAt(orbit.elementEpoch.date());
    EXPECT_EQ(same.position.x, state.position.x);
}

TEST(TwoBody, EnergyAndAngularMomentumStayConstantAlongATrack)
{
    cTwoBody orbit = bookOrbit();
    const cEci first = orbit.eciAt(orbit.elementEpoch);
    const double energy = dot(first.velocity, first.velocity) / 2.0 - kMu / first.position.magnitude();
    const double momentum = cross(first.position, first.velocity).magnitude();
    // The energy depends on the semi-major axis alone, which ties the state vectors to the
    // elements.
    EXPECT_NEAR(energy, -kMu / (2.0 * orbit.semiMajor()), 1e-9 * std::abs(energy));
    for (int k = 1; k <= 250; ++k) {
        // 250 steps of 0.004 period go once round the ellipse, through both apsides.
        const cEci s = orbit.eciAt(cJulian(orbit.elementEpoch.date() + k * 0.004 * orbit.period() / 86400.0));
        const double e = dot(s.velocity, s.velocity) / 2.0 - kMu / s.position.magnitude();
        EXPECT_NEAR(e, energy, 1e-9 * std::abs(energy)) << "point " << k;
        EXPECT_NEAR(cross(s.position, s.velocity).magnitude(), momentum, 1e-9 * momentum) << "point " << k;
    }
}

// An eccentricity of exactly 1 is already refused. NaN compares false with every number, so a
// check that only looks for values too small or too large would let it through.
TEST(TwoBody, ElementsWithoutAnEllipseAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double a, e, i;
    } cases[] = {
        {7000.0, 1.0, 10.0}, {7000.0, 1.5, 10.0}, {7000.0, -0.1, 10.0}, {7000.0, nan, 10.0},
        {0.0, 0.1, 10.0},    {-7000.0, 0.1, 10.0}, {nan, 0.1, 10.0},    {inf, 0.1, 10.0},
        {7000.0, 0.1, nan},
    };
    for (const Case& c : cases) {
        cTwoBody orbit(kWgs84, "Bad");
        EXPECT_FALSE(orbit.setElements(c.a, c.e, c.i, 0.0, 0.0, 0.0)) << c.a << " " << c.e << " " << c.i;
        // A refused call leaves the constructor's circle in place, so the period stays finite.
        EXPECT_EQ(orbit.semiMajor(), 6678.14);
        EXPECT_EQ(orbit.eccentricity(), 0.0);
        EXPECT_TRUE(std::isfinite(orbit.period()));
    }
}

} // namespace

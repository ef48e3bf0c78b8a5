/*
 * Builds small plans near 10 N, 1 E and checks the geometry and the times that FlightPlan derives
 * from their points. The usual path is to add points, let computeTerminators place the ends of the
 * legs and the corners of the holds, and let computeTimes walk distances and arrival times;
 * relinkAll gives the turn angles and reproject the screen positions. Expected values come from
 * simple distances, from the geodetic functions or from the standard atmosphere. Degenerate plans
 * are included, and expectFinite then looks for a NaN or an infinity left in any point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "core/MessageRecorder.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavRecords.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Metres of latitude per degree on the sphere of the distances.
constexpr double kMetresPerDegree = 6371000.0 * kPi / 180.0;

// Appends a point and returns it, so that a test can set the fields of its terminator. Speed and
// altitude default to 0, and a speed of 0 counts as not given when the times are walked.
FlightPoint* add(FlightPlan& plan, int code, const WCoord& pos, float speed = 0, float altitude = 0)
{
    auto* p = new FlightPoint(&plan);
    p->setName("P");
    p->terminator = code;
    p->pos = pos;
    p->speed = speed;
    p->altitude = altitude;
    plan.points.addElem(p, 0);
    return p;
}

// North of 10 N, 1 E by metres, and east by degrees of longitude.
WCoord north(double metres, double east = 0)
{
    // One degree is about 111195 m, so north(10000) lies 0.0899 degrees further on, near 10.09 N.
    return flatAt(10 + metres / kMetresPerDegree, 1 + east);
}

// The arguments are in another order than those of moveGeodetic, which takes the pitch before the
// distance. The result is converted to WC_XYZ so that its coordinates compare directly with the
// flat positions of the points.
WCoord geodesic(const WCoord& from, double heading, double distance, double pitch = 0)
{
    WCoord to = WCoord::moveGeodetic(from, heading, pitch, distance);
    to.convert(WC_XYZ);
    return to;
}

// Every number of every point of the plan is finite.
void expectFinite(const FlightPlan& plan)
{
    for (const FlightPoint* p : plan.points) {
        std::vector<double> values = {p->frequency, p->speed,        p->track,       p->distance,
                                      p->altitude,  p->eta,          p->termDistance, p->termBearing,
                                      p->termRadius, p->termAltitude, p->holdRadius};
        for (const WCoord* c : {&p->termPos, &p->pos, &p->turnCentres[0], &p->turnCentres[1], &p->holdCorners[0],
                                &p->holdCorners[1], &p->holdCorners[2]})
            values.insert(values.end(), {c->x, c->y, c->z});
        for (int k = 0; k < 3; ++k)
            values.insert(values.end(), {p->termScreen[k], p->posScreen[k], p->holdScreen[k][0], p->holdScreen[k][1],
                                         p->holdScreen[k][2]});
        // The index in the message follows the order of gathering: 0 to 10 are the plain numbers
        // from frequency to holdRadius, 11 to 31 the seven positions by x, y and z, and 32 onwards
        // the screen values.
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_TRUE(std::isfinite(values[k])) << "value " << k << " of point " << p->id;
    }
}

// Clears startingUp for the test and restores it afterwards; startedUp_ is initialised before the
// constructor's body and so holds the earlier value. The recorder catches the warnings raised
// while legs are computed.
class FlightLegs : public ::testing::Test {
protected:
    FlightLegs() { startingUp = 0; }
    ~FlightLegs() override { startingUp = startedUp_; }

    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    MessageRecorder messages;

private:
    int startedUp_ = startingUp;
};

} // namespace

TEST_F(FlightLegs, TerminatorsOfTheCodesThatBuildThem)
{
    // A position no leg here produces: finding it again afterwards means that the computation left
    // termPos untouched.
    const WCoord sentinel(WC_XYZ, 7, 8, 9);
    const struct {
        const char* what;
        std::function<void(FlightPlan&)> build;
        std::function<void(const FlightPlan&)> check;
    } rows[] = {
        {"FD whose circle misses the course",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_FD, north(10000));
             // The course runs east from a point 10 km south of the fix, so a circle of 1000 m
             // around the fix never reaches it. The leg is flagged and keeps its old terminator.
             n->track = static_cast<float>(kPi / 2);
             n->termDistance = 1000;
             n->termPos = sentinel;
         },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[1]->legError, 1);
             EXPECT_EQ(p.points[1]->termPos.x, sentinel.x);
         }},
        {"FD crossing twice",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             // The course runs straight through the fix, so the circle cuts it on both sides. The
             // crossing before the fix, to the south, is the one taken.
             FlightPoint* n = add(p, PT_FD, north(20000));
             n->termDistance = 5000;
         },
         [&](const FlightPlan& p) {
             const FlightPoint* n = p.points[1];
             EXPECT_EQ(n->legError, 0);
             EXPECT_NEAR(n->termPos.x, n->pos.x, 1);
             EXPECT_NEAR(n->termPos.y, n->pos.y - 6000, 1);
             EXPECT_EQ(n->termPos.z, 0);
         }},
        {"FD whose course has no length",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             // The fix coincides with the point before it, which leaves no course to intersect: an
             // error again, not a division by zero.
             FlightPoint* n = add(p, PT_FD, north(0));
             n->termDistance = 5000;
             n->termPos = sentinel;
         },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[1]->legError, 1);
             EXPECT_EQ(p.points[1]->termPos.y, sentinel.y);
         }},
        {"FC",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_FC, north(10000));
             n->track = 1;
             n->termDistance = 4000;
         },
         [&](const FlightPlan& p) {
             const FlightPoint* n = p.points[1];
             // The terminator lies on the track from the fix itself, 4000 m out at 1 radian,
             // wherever the point before it is.
             const WCoord want = geodesic(n->pos, 1, 4000);
             EXPECT_NEAR(n->termPos.x, want.x, 1e-6);
             EXPECT_NEAR(n->termPos.y, want.y, 1e-6);
         }},
        {"CR crossing its radial",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_CR, north(0, 0.1));
             // Course north-east from the first point, radial north-west from a fix due east of
             // it: they meet about midway and to the north, so both bearings can be checked from
             // their own ends.
             n->track = static_cast<float>(kPi / 4);
             n->termBearing = static_cast<float>(-kPi / 4);
         },
         [&](const FlightPlan& p) {
             const FlightPoint* n = p.points[1];
             EXPECT_EQ(n->legError, 0);
             EXPECT_NEAR(WCoord::bearingTo(p.points[0]->pos, n->termPos), kPi / 4, 0.01);
             EXPECT_NEAR(WCoord::bearingTo(n->pos, n->termPos), -kPi / 4, 0.01);
         }},
        {"VR without a crossing",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_VR, north(0, 0.1));
             n->track = static_cast<float>(kPi / 4);
             // The radial points east from a fix that is already east of the start, while the
             // course climbs away to the north-east, so the two never meet.
             n->termBearing = static_cast<float>(kPi / 2);
             n->termPos = sentinel;
         },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[1]->legError, 1);
             EXPECT_EQ(p.points[1]->termPos.x, sentinel.x);
         }},
        {"RF with a next point",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_RF, north(10000));
             // For an arc the terminator position is the centre of the turn. The length is
             // measured from this fix to the next one around that centre, which is why a next
             // point is required.
             n->termPos = north(10000, 0.05);
             add(p, PT_TF, north(20000, 0.05));
         },
         [&](const FlightPlan& p) {
             const FlightPoint* n = p.points[1];
             EXPECT_FLOAT_EQ(n->termDistance,
                             static_cast<float>(WCoord::arcLength(n->termPos, n->pos, p.points[2]->pos)));
             EXPECT_EQ(p.points[2]->termPos.x, p.points[2]->pos.x);
         }},
        {"RF without a next point",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0));
             FlightPoint* n = add(p, PT_RF, north(10000));
             // With no end for the arc, neither the centre nor the stored length may change; the
             // user gets a warning instead.
             n->termPos = sentinel;
             n->termDistance = 33;
         },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[1]->termDistance, 33);
             EXPECT_EQ(p.points[1]->termPos.x, sentinel.x);
             EXPECT_EQ(messages.shown("warning"),
                       std::vector<std::string>{"Warning|This Path/Terminator needs a next waypoint"});
         }},
        {"first RF point keeps its centre, others take their fix",
         [&](FlightPlan& p) {
             // The first point normally takes its own fix as terminator, but for RF that would
             // overwrite the centre of the arc.
             add(p, PT_RF, north(0))->termPos = sentinel;
             add(p, PT_TF, north(10000))->termPos = sentinel;
         },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[0]->termPos.x, sentinel.x);
             EXPECT_EQ(p.points[1]->termPos.y, p.points[1]->pos.y);
         }},
        {"first point takes its fix",
         [&](FlightPlan& p) {
             add(p, PT_IF, north(0))->termPos = sentinel;
             add(p, PT_CF, north(10000));
         },
         [&](const FlightPlan& p) { EXPECT_EQ(p.points[0]->termPos.y, p.points[0]->pos.y); }},
        {"one point computes nothing",
         [&](FlightPlan& p) { add(p, PT_TF, north(0))->termPos = sentinel; },
         [&](const FlightPlan& p) {
             EXPECT_EQ(p.points[0]->termPos.x, sentinel.x);
             EXPECT_EQ(p.points[0]->terminator, PT_TF);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        plan.clear();
        // Emptied for each row, because the RF row compares the whole list of warnings.
        messages.messages.clear();
        row.build(plan);
        plan.computeTerminators();
        row.check(plan);
        expectFinite(plan);
    }
}

TEST_F(FlightLegs, HoldsFromTheirHoldingOrFromThePoint)
{
    GeoRefHolding holding{};
    // The holding outranks the point: its left turn replaces the way of 1 set below, and its fix
    // at 10 km replaces the point's at 9 km.
    holding.turnDir = 'L';
    holding.link.world = north(10000);
    holding.racetrack[0] = north(10000, 0.02);
    holding.racetrack[1] = north(0, 0.02);
    holding.racetrack[2] = north(0);
    add(plan, PT_IF, north(-20000));
    FlightPoint* linked = add(plan, PT_HM, north(9000));
    linked->refKind = RNAV_HOLDING;
    linked->link = &holding;
    linked->way = 1;
    plan.computeTerminators();
    EXPECT_EQ(linked->way, -1);
    EXPECT_EQ(linked->termPos.y, holding.link.world.y);
    // The first side of the racetrack spans the turn, so half of it is the radius: 0.02 degrees of
    // longitude here are about 2190 m, giving some 1095 m.
    EXPECT_FLOAT_EQ(linked->holdRadius,
                    static_cast<float>(WCoord::distanceTo(holding.link.world, holding.racetrack[0]) / 2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(linked->holdCorners[i].x, holding.racetrack[i].x) << i;
    // The second turn is centred midway between the corners it joins.
    EXPECT_NEAR(linked->turnCentres[1].y, (holding.racetrack[1].y + holding.racetrack[2].y) / 2, 1e-6);

    // Drops the point that links to the local holding; the plan belongs to the fixture and
    // outlives it.
    plan.clear();
    add(plan, PT_IF, north(0), 100);
    FlightPoint* hold = add(plan, PT_HA, north(10000), 100);
    hold->termRadius = 1000;
    hold->termBearing = 0;
    hold->way = 1;
    plan.computeTerminators();
    EXPECT_EQ(hold->holdRadius, 1000);
    // Inbound north with right turns, so the first corner lies one diameter, 2 * 1000 m, to the
    // east. The legs are 6000 m, one minute at 100 m/s, and the way back runs south from that
    // corner.
    const WCoord second = geodesic(hold->pos, kPi / 2, 2000);
    EXPECT_NEAR(hold->holdCorners[0].x, second.x, 1e-6);
    EXPECT_NEAR(WCoord::distanceTo(hold->holdCorners[0], hold->holdCorners[1]), 6000, 15);
    EXPECT_NEAR(WCoord::bearingTo(hold->holdCorners[0], hold->holdCorners[1]), kPi, 0.01);
    EXPECT_NEAR(WCoord::distanceTo(hold->pos, hold->holdCorners[2]), 6000, 15);

    // Changed after the corners were built. The walk counts the hold on top of the straight way to
    // its fix, here 8000 m more.
    hold->termDistance = 2000;
    plan.computeTimes(0, nullptr);
    EXPECT_FLOAT_EQ(hold->distance, static_cast<float>(WCoord::distanceTo(plan.points[0]->pos, hold->pos) + 8000));
    expectFinite(plan);
}

TEST_F(FlightLegs, TimesWalkTheLegsWithTheTrueAirspeed)
{
    const double apart = 100000;
    // The stored speed is turned into true airspeed: 100 km at 100 m/s take 1000 s at sea level,
    // but at 10668 m the speed is about 179 m/s and the leg takes some 559 s.
    for (const auto& [altitude, factor] : {std::pair{0.0, 1.0}, std::pair{10668.0, 1.79}}) {
        plan.clear();
        add(plan, PT_IF, north(0), 100, static_cast<float>(altitude));
        FlightPoint* n = add(plan, PT_TF, north(apart), 100, static_cast<float>(altitude));
        plan.computeTimes(0, nullptr);
        EXPECT_NEAR(n->distance, apart, 0.5) << altitude;
        EXPECT_NEAR(n->eta, apart / (100 * factor), 0.5) << altitude;
        EXPECT_EQ(plan.points[0]->eta, 0);
    }

    // No speed: unknown, and unknown after it.
    plan.clear();
    add(plan, PT_IF, north(0));
    add(plan, PT_TF, north(apart));
    // The last point has a speed, yet its time stays unknown because the leg before it cannot be
    // timed. The first point reports -1 as well instead of 0.
    add(plan, PT_TF, north(2 * apart), 100);
    plan.computeTimes(0, nullptr);
    for (const FlightPoint* p : plan.points)
        EXPECT_EQ(p->eta, -1) << p->id;

    // A climb after a point without speed: one minute at the default speed, the track before.
    plan.clear();
    add(plan, PT_IF, north(0));
    add(plan, PT_TF, north(10000, 0.1));
    FlightPoint* climb = add(plan, PT_CA, north(0), 0, 914.4f);
    plan.computeTimes(0, nullptr);
    // The default is 128.611 m/s, or 250 knots, giving 7716.7 m in the minute. It serves the
    // calculation only: the point's own speed remains 0.
    EXPECT_NEAR(climb->distance, 128.611 * 60, 0.01);
    EXPECT_EQ(climb->track, plan.points[1]->track);
    // Guards the comparison above, which two tracks of 0 would satisfy without anything being
    // copied.
    EXPECT_NE(climb->track, 0);
    EXPECT_EQ(climb->speed, 0);

    // A follower half-way to the point it flies to.
    plan.clear();
    add(plan, PT_IF, north(0), 100);
    add(plan, PT_TF, north(apart), 100);
    FlightPoint* ahead = add(plan, PT_TF, north(2 * apart), 100);
    plan.computeTerminators();
    FltEntData follower;
    // 150 km along a plan with points every 100 km: 50 km remain to the point ahead, 500 s at 100
    // m/s, and the point passed 50 km ago gets -500.
    follower.pos = north(1.5 * apart);
    follower.speed = 100;
    plan.computeTimes(2, &follower);
    EXPECT_NEAR(plan.points[1]->eta, -500, 0.5);
    EXPECT_NEAR(ahead->eta, 500, 0.5);

    // A direct leg takes the next point's altitude.
    plan.clear();
    add(plan, PT_IF, north(0), 100);
    FlightPoint* direct = add(plan, PT_DF, north(apart), 100);
    add(plan, PT_TF, north(2 * apart), 100, 3000);
    plan.computeTimes(0, nullptr);
    EXPECT_EQ(direct->termAltitude, 3000);
    expectFinite(plan);
}

TEST_F(FlightLegs, TurnAnglesAtEveryPoint)
{
    const struct {
        // The angle lies between the way in and the way out: 180 is straight on and 0 a full
        // reversal. The ends have one neighbour and get 180.
        const char* what;
        std::vector<WCoord> at;
        std::vector<int> angles;
    } rows[] = {
        {"straight on", {north(0), north(10000), north(20000)}, {180, 180, 180}},
        {"reversal", {north(0), north(10000), north(0)}, {180, 0, 180}},
        {"coincident neighbours", {north(0), north(10000), north(10000.5), north(20000)}, {180, 180, 180, 180}},
        {"all on one spot", {north(0), north(0), north(0), north(0)}, {180, 0, 0, 180}},
        {"right angle", {north(0), north(10000), north(10000, 0.1)}, {180, 90, 180}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        plan.clear();
        for (const WCoord& at : row.at)
            add(plan, PT_TF, at);
        // The turn angles are read right after the relinking; the terminators and times follow
        // only to show that the same shapes give finite numbers.
        plan.relinkAll();
        for (int i = 0; i < plan.points.nbElem(); ++i)
            EXPECT_NEAR(plan.points[i]->turnAngle, row.angles[static_cast<std::size_t>(i)], 1) << i;
        plan.computeTerminators();
        plan.computeTimes(0, nullptr);
        expectFinite(plan);
    }
}

TEST_F(FlightLegs, ScreenPositionsOnTheTerrain)
{
    add(plan, PT_IF, north(0), 100);
    FlightPoint* climb = add(plan, PT_CA, north(5000), 0, 914.4f);
    FlightPoint* hold = add(plan, PT_HF, north(20000), 100);
    hold->termRadius = 500;
    hold->way = -1;
    plan.computeTerminators();
    plan.computeTimes(0, nullptr);
    for (const FlightPoint* p : plan.points)
        EXPECT_EQ(p->posScreen[0], 0) << "no terrain, no screen";

    // The earlier computations ran without a scenario and left the screen positions at 0, so the
    // values below come from reproject alone.
    ScnRep scenario;
    scenario.terrain = std::make_unique<TerrainRep>();
    TerrainRep& terrain = *scenario.terrain;
    terrain.setZoom(2);
    currentScenario = &scenario;
    plan.reproject(nullptr);
    // Reset at once, as the scenario is a local and the global must not keep its address past the
    // test.
    currentScenario = nullptr;

    const ScreenPoint first = terrain.toScreen(plan.points[0]->pos);
    EXPECT_EQ(plan.points[0]->posScreen[0], first.x);
    EXPECT_EQ(plan.points[0]->posScreen[1], first.y);
    const ScreenPoint end = terrain.toScreen(hold->termPos);
    EXPECT_EQ(hold->termScreen[0], end.x);
    EXPECT_EQ(hold->termScreen[1], end.y);
    const ScreenPoint climbed =
        terrain.toScreen(geodesic(plan.points[0]->pos, climb->track, climb->distance, kPi / 12));
    EXPECT_EQ(climb->posScreen[0], climbed.x);
    EXPECT_EQ(climb->posScreen[1], climbed.y);
    EXPECT_EQ(climb->posScreen[2], climbed.z);
    for (int k = 0; k < 3; ++k) {
        const ScreenPoint corner = terrain.toScreen(hold->holdCorners[k]);
        EXPECT_EQ(hold->holdScreen[k][0], corner.x) << k;
        EXPECT_EQ(hold->holdScreen[k][1], corner.y) << k;
    }
    expectFinite(plan);
}

TEST_F(FlightLegs, TheTimeWalkFollowsTheStandardAtmosphere)
{
    const double apart = 100000;
    for (double feet : {5000.0, 10000.0, 20000.0, 30000.0, 35000.0}) {
        SCOPED_TRACE(feet);
        const double metres = feet * 0.3048;
        // The density ratio of the standard atmosphere below the tropopause. True airspeed grows
        // with 1 / sqrt(sigma): at 35000 feet sigma is about 0.31 and the factor about 1.80.
        const double sigma = std::pow(1 - 0.0065 * metres / 288.15, 4.2559);
        plan.clear();
        add(plan, PT_IF, north(0), 100, static_cast<float>(metres));
        FlightPoint* n = add(plan, PT_TF, north(apart), 100, static_cast<float>(metres));
        plan.computeTimes(0, nullptr);
        // The factor is recovered from the distance and time the walk produced, so the law is
        // tested through its result; the product with sqrt(sigma) may be off by one per cent.
        const double factor = n->distance / (100.0 * n->eta);
        EXPECT_NEAR(factor * std::sqrt(sigma), 1, 0.01);
    }
}

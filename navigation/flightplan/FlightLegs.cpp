// The legs of a flight plan: terminator positions, times, turn angles and screen positions.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Angles.h"
#include "core/Format.h"
#include "core/Geometry.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavRecords.h"
#include "terrain/TerrainRep.h"

namespace {

// An FD leg ends on a circle of this factor times termDistance: a termDistance of 10000 m gives a
// radius of 12000 m.
constexpr double kDmeCircleFactor = 1.2;
// Stands in for a zero termDistance: a hold at 100 m/s gets a straight leg of 6000 m.
constexpr double kHoldLegSeconds = 60;
constexpr double kHoldDistanceFactor = 4;
constexpr double kClimbFeetPerMinute = 3000;
constexpr double kDefaultClimbSpeed = 128.611; // m/s
constexpr double kClimbAngle = kPi / 12;
constexpr double kCoincident = 1; // metres

// A position whose x and y are both zero counts as not set; z plays no part.
bool placed(const WCoord& p)
{
    return p.x != 0 || p.y != 0;
}

// The horizontal distance: b taken at a's height.
double levelDistance(const WCoord& a, WCoord b)
{
    // Both heights are compared in latitude, longitude and height, where z alone can be replaced.
    // The copies keep the callers' coordinates as they were.
    WCoord height = a;
    height.convert(WC_LLA);
    b.convert(WC_LLA);
    b.z = height.z;
    return WCoord::distanceTo(a, b);
}

WCoord flatPoint(double x, double y)
{
    return WCoord(WC_XYZ, x, y, 0);
}

// Heading and pitch are in radians, the distance in metres. The result is turned back to flat
// coordinates because callers subtract and add its x and y.
WCoord moved(const WCoord& from, double heading, double distance, double pitch = 0)
{
    WCoord to = WCoord::moveGeodetic(from, heading, pitch, distance);
    to.convert(WC_XYZ);
    return to;
}

WCoord midpoint(const WCoord& a, const WCoord& b)
{
    return WCoord::lerp(a, b, 0.5f);
}

// Altitudes are kept in metres here, while the airspeed conversion is given feet.
double speedFor(double speed, double altitude)
{
    return trueAirspeed(speed, altitude * kFeetPerMetre);
}

// The record gives the fix and three corners. The first corner lies across from the fix, so half
// their distance is the turn radius, and the turn centres are the middles of the two short sides.
void holdFromRecord(FlightPoint& point, const GeoRefHolding& holding)
{
    point.way = holding.turnDir == 'L' ? -1 : 1;
    const WCoord& fix = holding.link.world;
    point.termPos = fix;
    point.holdRadius = static_cast<float>(WCoord::distanceTo(fix, holding.racetrack[0]) / 2);
    for (int i = 0; i < 3; ++i)
        point.holdCorners[i] = holding.racetrack[i];
    point.turnCentres[0] = midpoint(fix, holding.racetrack[0]);
    point.turnCentres[1] = midpoint(holding.racetrack[1], holding.racetrack[2]);
}

// Builds the racetrack from the point's own values. With inbound 0, way 1, radius 1000 and leg
// 6000, corner 0 lies 2000 m from the fix on heading pi/2, corner 1 lies 6000 m from corner 0 on
// heading pi, and corner 2 lies 6000 m from the fix on heading pi.
void holdFromPoint(FlightPoint& point)
{
    const double leg = point.termDistance != 0 ? point.termDistance : point.speed * kHoldLegSeconds;
    const double radius = point.termRadius;
    const double inbound = point.termBearing;
    point.holdRadius = point.termRadius;
    point.holdCorners[0] = moved(point.pos, inbound + point.way * kPi / 2, 2 * radius);
    point.holdCorners[1] = moved(point.holdCorners[0], inbound + kPi, leg);
    point.holdCorners[2] = moved(point.pos, inbound + kPi, leg);
    point.turnCentres[0] = midpoint(point.pos, point.holdCorners[0]);
    point.turnCentres[1] = midpoint(point.holdCorners[1], point.holdCorners[2]);
}

// The whole degrees between the directions from n to p and to nn; 0 for a direction of no
// length.
int angleAt(const WCoord& n, const WCoord& p, const WCoord& nn)
{
    if (WCoord::distanceTo(n, p) == 0 || WCoord::distanceTo(n, nn) == 0)
        return 0;
    const double angle = std::fabs(WCoord::turnAngle(n, p, nn)) * kRadToDeg;
    // The cast drops the fraction, so 89.9 becomes 89. A value that is not finite has no defined
    // integer, so it becomes 0 first.
    return std::isfinite(angle) ? static_cast<int>(angle) : 0;
}

} // namespace

// Each pass sets the end of point i + 1 from the end of point i. The walk must go forward, because
// legPoint(i) may return a termPos that the pass before has just constructed. A failed
// construction sets legError and leaves the earlier termPos in place.
void FlightPlan::computeTerminators()
{
    const int count = points.nbElem();
    if (count < 2)
        return;
    for (int i = 0; i + 1 < count; ++i) {
        FlightPoint& p = *points[i];
        FlightPoint& n = *points[i + 1];
        // No leg leads to the first point, so it ends at its own position. For RF, termPos is the
        // centre of the arc and must not be overwritten.
        if (i == 0 && p.terminator != PT_RF)
            p.termPos = p.pos;
        n.legError = 0;
        const WCoord& from = legPoint(i);
        // The distance from the previous end to the fix also sets how long the construction lines
        // of FD, CR and VR are. At zero these lines have no length, so those codes report a leg
        // error.
        const double course = WCoord::distanceTo(from, n.pos);
        switch (n.terminator) {
        case PT_FD: {
            if (course == 0) {
                n.legError = 1;
                break;
            }
            // In metres from the fix, where floats keep their precision.
            const WCoord ahead = moved(from, n.track, course);
            float first[2];
            float second[2];
            const int crossings = lineCircleIntersection(
                static_cast<float>(from.x - n.pos.x), static_cast<float>(from.y - n.pos.y),
                static_cast<float>(ahead.x - n.pos.x), static_cast<float>(ahead.y - n.pos.y), 0, 0,
                static_cast<float>(kDmeCircleFactor * n.termDistance), first, second);
            if (crossings == 0) {
                n.legError = 1;
                break;
            }
            const float start[2] = {static_cast<float>(from.x - n.pos.x), static_cast<float>(from.y - n.pos.y)};
            // With a single crossing only the first result is used. With two, the leg ends at the
            // one it meets nearer to its start.
            const float* nearer = crossings == 1 ? first : nearerOf(start, first, second);
            n.termPos = flatPoint(n.pos.x + nearer[0], n.pos.y + nearer[1]);
            break;
        }
        case PT_FC:
            n.termPos = moved(n.pos, n.track, n.termDistance);
            n.termPos.z = 0;
            break;
        case PT_CR:
        case PT_VR: {
            if (course == 0) {
                n.legError = 1;
                break;
            }
            const WCoord courseEnd = moved(from, n.track, course);
            const WCoord radialEnd = moved(n.pos, n.termBearing, course);
            // Offsets from the leg's start serve the same purpose as those from the fix in the FD
            // case; the start is added back once the crossing is found.
            auto local = [&](const WCoord& c) {
                return std::array<float, 2>{static_cast<float>(c.x - from.x), static_cast<float>(c.y - from.y)};
            };
            const auto a = local(from);
            const auto b = local(courseEnd);
            const auto c = local(n.pos);
            const auto d = local(radialEnd);
            float crossing[2];
            // The course line from the previous end and the radial from the fix are both as long
            // as the distance between these two points. Without a crossing the leg has no end.
            if (!segmentIntersection(a.data(), b.data(), c.data(), d.data(), crossing)) {
                n.legError = 1;
                break;
            }
            n.termPos = flatPoint(from.x + crossing[0], from.y + crossing[1]);
            break;
        }
        case PT_RF:
            // The arc runs round termPos from this point to the next one, so its length needs a
            // third point. With three points, an RF at index 1 is measured, while one at index 2
            // brings the warning.
            if (i + 2 < count)
                n.termDistance = static_cast<float>(WCoord::arcLength(n.termPos, legPoint(i + 1), legPoint(i + 2)));
            else
                TWarningDlg::ShowWarning("Warning", "This Path/Terminator needs a next waypoint", 1);
            break;
        case PT_HA:
        case PT_HF:
        case PT_HM:
            if (n.refKind == RNAV_HOLDING && n.link)
                holdFromRecord(n, *static_cast<const GeoRefHolding*>(n.link));
            else
                holdFromPoint(n);
            break;
        default:
            n.termPos = n.pos;
            break;
        }
    }
    renumber();
}

// Walks forward, adding each leg's time to the eta of the point before. It reads termPos, so
// computeTerminators has to run first. Zero speed or altitude means not given, and the last given
// value carries on.
void FlightPlan::computeTimes(int start, const FltEntData* follower)
{
    const int count = points.nbElem();
    if (count < 2)
        return;
    double speed = 0;
    double altitude = 0;
    // The first index with a point before it takes the start values.
    const int first = std::max(start, 1);
    for (int i = std::max(start, 0); i < count; ++i) {
        FlightPoint& n = *points[i];
        FlightPoint* nn = i + 1 < count ? points[i + 1] : nullptr;
        if (i == 0) {
            if (nn && placed(n.pos) && placed(nn->pos)) {
                if (n.track == 0)
                    n.track = static_cast<float>(WCoord::bearingTo(n.pos, nn->pos));
                if (n.distance == 0)
                    n.distance = static_cast<float>(levelDistance(n.pos, nn->pos));
            }
            continue;
        }
        FlightPoint& p = *points[i - 1];
        n.legError = 0;
        if (i == first) {
            if (follower) {
                const double v = speedFor(follower->speed, follower->altitude);
                p.distance = static_cast<float>(WCoord::distanceTo(follower->pos, p.termPos));
                p.track = static_cast<float>(WCoord::bearingTo(follower->pos, p.termPos));
                // The follower has already left this point, so its time is negative. At 10000 m
                // and a true speed of 200 m/s it is -50, and a next leg of 100 s then gives an eta
                // of 50.
                p.eta = p.distance >= 0 && follower->speed >= 1 ? static_cast<float>(-(p.distance / v)) : -1;
                speed = follower->speed;
                altitude = follower->altitude;
            } else {
                // Without a follower the clock starts at the point before the first leg. Its eta
                // is 0, or -1 for unknown when no speed of at least 1 m/s is given.
                if (p.speed != 0)
                    speed = p.speed;
                if (p.altitude != 0)
                    altitude = p.altitude;
                p.distance = 0;
                p.track = 0;
                p.eta = speed >= 1 ? 0 : -1;
            }
        }
        // Only zero values are filled in from the direction to the next point; the cases below may
        // replace them with values of the leg flown in.
        if (nn && placed(n.pos)) {
            if (placed(nn->pos)) {
                if (n.track == 0)
                    n.track = static_cast<float>(WCoord::bearingTo(n.pos, nn->pos));
                if (n.distance == 0)
                    n.distance = static_cast<float>(levelDistance(n.pos, nn->pos));
            } else if (n.track == 0) {
                n.track = p.track;
            }
        }
        const WCoord& from = legPoint(i - 1);
        switch (n.terminator) {
        case PT_DF:
            if (nn)
                n.termAltitude = nn->altitude;
            break;
        case PT_FD:
        case PT_FC:
            n.distance = static_cast<float>(WCoord::distanceTo(from, n.termPos));
            n.track = static_cast<float>(WCoord::bearingTo(from, n.termPos));
            break;
        case PT_CR:
        case PT_VR:
            // The track stays as it is, because it is the course whose crossing with the radial
            // gave termPos.
            n.distance = static_cast<float>(WCoord::distanceTo(from, n.termPos));
            break;
        case PT_HA:
        case PT_HF:
        case PT_HM:
            // The way to the fix plus four times termDistance: a termDistance of 5000 m adds 20000
            // m.
            n.distance = static_cast<float>(WCoord::distanceTo(p.pos, n.pos) + kHoldDistanceFactor * n.termDistance);
            break;
        // This leg has no fix to measure to, so its length comes from the change of altitude, up
        // or down alike. A change of 914.4 m is 3000 ft, which takes one minute, or 6000 m at 100
        // m/s.
        case PT_CA: {
            n.track = p.track;
            n.speed = p.speed;
            const double minutes = std::fabs(n.altitude - p.altitude) * kFeetPerMetre / kClimbFeetPerMinute;
            n.distance = static_cast<float>((n.speed != 0 ? n.speed : kDefaultClimbSpeed) * minutes * 60);
            break;
        }
        default:
            // A previous point without a position cannot start the measurement, so the point
            // before that one is used when there is one.
            if (placed(p.pos)) {
                n.distance = static_cast<float>(WCoord::distanceTo(p.pos, n.pos));
                n.track = static_cast<float>(WCoord::bearingTo(p.pos, n.pos));
            } else if (i >= 2) {
                // The track stays as it is: the leg has no start of its own.
                n.distance = static_cast<float>(WCoord::distanceTo(points[i - 2]->pos, n.pos));
            } else {
                n.distance = p.distance;
            }
            break;
        }
        // This follows the switch because a CA leg has only just taken over its speed there.
        if (n.speed != 0)
            speed = n.speed;
        if (n.altitude != 0)
            altitude = n.altitude;
        // An unknown time passes on: once a point has eta -1, the point after it gets -1 too.
        if (p.eta == -1 || n.distance < 0 || speed < 1)
            n.eta = -1;
        else
            n.eta = static_cast<float>(n.distance / speedFor(speed, altitude) + p.eta);
        // The arc of an RF point ends at the point after it, so its radius, length and angle are
        // set one pass later, when that point is at hand.
        if (p.terminator == PT_RF) {
            p.termRadius = static_cast<float>(levelDistance(p.termPos, p.pos));
            p.termDistance = static_cast<float>(WCoord::arcLength(p.termPos, p.pos, n.pos));
            p.termBearing = static_cast<float>(std::fabs(WCoord::turnAngle(p.termPos, p.pos, n.pos)));
            n.distance = p.termDistance;
        }
    }
    reproject(nullptr);
}

void FlightPlan::computeTurnAngles()
{
    const int count = points.nbElem();
    for (int i = 0; i < count; ++i) {
        FlightPoint& n = *points[i];
        if (i == 0 || i == count - 1) {
            n.turnAngle = 180;
            continue;
        }
        int before = i - 1;
        int after = i + 1;
        int angle = angleAt(n.pos, points[before]->pos, points[after]->pos);
        // Zero may come from a neighbour lying on the same spot. A neighbour closer than one metre
        // is stepped over once on its side, and the angle is taken again.
        if (angle == 0) {
            if (WCoord::distanceTo(n.pos, points[before]->pos) < kCoincident)
                --before;
            if (WCoord::distanceTo(n.pos, points[after]->pos) < kCoincident)
                ++after;
            // Stepping over may leave the list: at index 1, before can become -1. The angle is
            // then 0.
            angle = before >= 0 && after < count ? angleAt(n.pos, points[before]->pos, points[after]->pos) : 0;
        }
        n.turnAngle = static_cast<std::int16_t>(angle);
    }
}

void FlightPlan::reproject(TerrainRep* terrain)
{
    if (!terrain)
        terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    // With no terrain there is no projection, and the screen positions keep their last values.
    if (!terrain)
        return;
    auto screen = [terrain](const WCoord& position, float* out) {
        const ScreenPoint s = terrain->toScreen(position);
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
    };
    for (int i = 0; i < points.nbElem(); ++i) {
        FlightPoint& point = *points[i];
        screen(point.pos, point.posScreen);
        screen(point.termPos, point.termScreen);
        // Replaces the posScreen set just above, so it has to come after it. The end is drawn from
        // the previous point along the track, climbing at 15 degrees.
        if (point.terminator == PT_CA && i > 0)
            screen(moved(points[i - 1]->pos, point.track, point.distance, kClimbAngle), point.posScreen);
        if (FlightPlan::isHold(point.terminator))
            for (int k = 0; k < 3; ++k)
                screen(point.holdCorners[k], point.holdScreen[k]);
    }
}

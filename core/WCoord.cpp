#include "core/WCoord.h"

#include "core/Angles.h"
#include "core/Ellipsoid.h"
#include "core/Str.h"
#include "core/TokenFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr double kCircumference = 40075016.6856; // equatorial, flat <-> geodetic
constexpr double kMeanRadius = 6371000.0;        // distances and bearings
constexpr double kEquatorialRadius = 6378137.0;  // moveGeodetic

// WGS84 figures of the UTM series.
constexpr double kUtmA = 6378137.0;
constexpr double kUtmE = 0.0818191908;
constexpr double kUtmE2 = kUtmE * kUtmE;
constexpr double kUtmE4 = kUtmE2 * kUtmE2;
constexpr double kUtmE6 = kUtmE4 * kUtmE2;
constexpr double kUtmEp2 = kUtmE2 / (1.0 - kUtmE2);
constexpr double kUtmK0 = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthing = 10000000.0;
constexpr double kMeridianFactor = 1.0 - kUtmE2 / 4.0 - 3.0 * kUtmE4 / 64.0 - 5.0 * kUtmE6 / 256.0;

int utmZone(double lat, double lon)
{
    int zone = static_cast<int>((lon + 180.0) / 6.0) + 1;
    if (lat >= 56.0 && lat < 64.0 && lon >= 3.0 && lon < 12.0)
        zone = 32;
    if (lat >= 72.0 && lat < 84.0) {
        if (lon >= 0.0 && lon < 9.0)
            zone = 31;
        else if (lon >= 9.0 && lon < 21.0)
            zone = 33;
        else if (lon >= 21.0 && lon < 33.0)
            zone = 35;
        else if (lon >= 33.0 && lon < 42.0)
            zone = 37;
    }
    return zone;
}

double centralMeridian(int zone)
{
    return 6.0 * zone - 183.0;
}

double meridianArc(double phi)
{
    return kUtmA * (kMeridianFactor * phi
                    - (3.0 * kUtmE2 / 8.0 + 3.0 * kUtmE4 / 32.0 + 45.0 * kUtmE6 / 1024.0) * std::sin(2.0 * phi)
                    + (15.0 * kUtmE4 / 256.0 + 45.0 * kUtmE6 / 1024.0) * std::sin(4.0 * phi)
                    - (35.0 * kUtmE6 / 3072.0) * std::sin(6.0 * phi));
}

// Great-circle angle between two points (radians), in the atan2 form: the same angle as
// acos(cos(lat1)cos(lat2)cos(dlon) + sin(lat1)sin(lat2)), without that form's loss of up to
// 1.5e-8 rad (10 cm) near 0, where identical points would be apart.
double centralAngle(double lat1, double lon1, double lat2, double lon2)
{
    const double dLon = lon2 - lon1;
    const double cross = std::cos(lat2) * std::sin(dLon);
    const double along = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    const double dot = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dLon);
    return std::atan2(std::hypot(cross, along), dot);
}

} // namespace

WCoord::WCoord(int kind) : kind(kind) {}

WCoord::WCoord(double x, double y, double z) : x(x), y(y), z(z) {}

WCoord::WCoord(int kind, double x, double y, double z) : x(x), y(y), z(z), kind(kind) {}

WCoord::WCoord(const float* p) : x(p[0]), y(p[1]) {}

WCoord::WCoord(double easting, double northing, short zone, char hemisphere) : x(easting), y(northing)
{
    setUtmZone(zone, hemisphere);
}

void WCoord::setUtmZone(short newZone, char letter)
{
    kind = WC_UTM;
    zone = newZone;
    hemisphere = static_cast<std::int16_t>(letter);
}

char* WCoord::zoneText() const
{
    // Room for any 16-bit zone, not only the 1..60 of "24N".
    constexpr int kLength = 7;
    char* text = strGetNew(kLength);
    std::snprintf(text, kLength + 1, "%02d%c", zone, hemisphereChar());
    return text;
}

double WCoord::getLat() const
{
    return inKind(*this, WC_LLA).x;
}

double WCoord::getLon() const
{
    return inKind(*this, WC_LLA).y;
}

void WCoord::setFromLonLat()
{
    std::swap(x, y);
    kind = WC_LLA;
}

int WCoord::isInBox(const WCoord& c1, const WCoord& c2) const
{
    if (!(c1.x < c2.x) || c1.y == c2.y)
        return 0;
    const double yLow = std::min(c1.y, c2.y);
    const double yHigh = std::max(c1.y, c2.y);
    return x >= c1.x && x <= c2.x && y >= yLow && y <= yHigh ? 1 : 0;
}

void WCoord::convert(int target)
{
    // Each step acts only on its own source kind, so exactly one of each row runs, and none
    // when the position is already of the target kind.
    if (target == kind)
        return;
    switch (target) {
    case WC_XYZ:
        toFlat();
        ecefToFlat();
        utmToFlat();
        break;
    case WC_ECEF:
        geodeticToEcef();
        flatToEcef();
        utmToEcef();
        break;
    case WC_LLA:
        toGeodetic();
        ecefToGeodetic();
        utmToGeodetic();
        break;
    case WC_UTM:
        geodeticToUtm();
        flatToUtm();
        ecefToUtm();
        break;
    default:
        break;
    }
}

void WCoord::convertedTo(WCoord& out, const WCoord& in, int kind)
{
    out = in;
    out.convert(kind);
}

WCoord WCoord::inKind(const WCoord& p, int kind)
{
    WCoord copy = p;
    copy.convert(kind);
    return copy;
}

void WCoord::toGeodetic()
{
    if (kind != WC_XYZ)
        return;
    const double lat = y * 360.0 / kCircumference;
    const double lon = x * 360.0 / kCircumference;
    x = lat;
    y = wrapped180(lon);
    kind = WC_LLA;
}

void WCoord::toFlat()
{
    if (kind != WC_LLA)
        return;
    const double lat = x;
    const double lon = y;
    x = lon * kCircumference / 360.0;
    y = lat * kCircumference / 360.0;
    kind = WC_XYZ;
}

void WCoord::geodeticToEcef()
{
    if (kind != WC_LLA)
        return;
    const EcefKm ecef = llaToEcef(x, y, z * 0.001);
    x = ecef.x * 1000.0;
    y = ecef.y * 1000.0;
    z = ecef.z * 1000.0;
    kind = WC_ECEF;
}

void WCoord::ecefToGeodetic()
{
    if (kind != WC_ECEF)
        return;
    const LlaKm lla = ecefToLla(x * 0.001, y * 0.001, z * 0.001);
    x = lla.lat;
    y = lla.lon;
    z = lla.height * 1000.0;
    kind = WC_LLA;
}

void WCoord::geodeticToUtm()
{
    if (kind != WC_LLA)
        return;
    const double lat = x;
    // floor, not trunc: an unwrapped longitude below -180 still lands in [-180, 180).
    const double lon = (y + 180.0) - std::floor((y + 180.0) / 360.0) * 360.0 - 180.0;
    // A position that is not a number, or a longitude too large to wrap, has no zone.
    if (!std::isfinite(lat) || !(std::fabs(lon) <= 180.0))
        return;
    const int newZone = utmZone(lat, lon);

    const double phi = lat * kDegToRad;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double n = kUtmA / std::sqrt(1.0 - kUtmE2 * sinPhi * sinPhi);
    const double t = tanPhi * tanPhi;
    const double c = kUtmEp2 * cosPhi * cosPhi;
    const double a = cosPhi * ((lon - centralMeridian(newZone)) * kDegToRad);
    const double a2 = a * a;
    const double a3 = a2 * a;
    const double a4 = a3 * a;
    const double a5 = a4 * a;
    const double a6 = a5 * a;

    const double easting =
        kUtmK0 * n * (a + (1.0 - t + c) * a3 / 6.0 + (5.0 - 18.0 * t + t * t + 72.0 * c - 58.0 * kUtmEp2) * a5 / 120.0)
        + kFalseEasting;
    double northing =
        kUtmK0 * (meridianArc(phi)
                  + n * tanPhi
                        * (a2 / 2.0 + (5.0 - t + 9.0 * c + 4.0 * c * c) * a4 / 24.0
                           + (61.0 - 58.0 * t + t * t + 600.0 * c - 330.0 * kUtmEp2) * a6 / 720.0));
    if (lat < 0.0)
        northing += kFalseNorthing;

    x = easting;
    y = northing;
    zone = static_cast<std::int16_t>(newZone);
    hemisphere = lat < 0.0 ? 'S' : 'N';
    kind = WC_UTM;
}

void WCoord::utmToGeodetic()
{
    if (kind != WC_UTM)
        return;
    const double xr = x - kFalseEasting;
    const double yr = hemisphere == 'S' ? y - kFalseNorthing : y;

    const double mu = (yr / kUtmK0) / (kUtmA * kMeridianFactor);
    const double root = std::sqrt(1.0 - kUtmE2);
    const double e1 = (1.0 - root) / (1.0 + root);
    const double e1p2 = e1 * e1;
    const double e1p3 = e1p2 * e1;
    const double e1p4 = e1p3 * e1;
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1p3 / 32.0) * std::sin(2.0 * mu)
                        + (21.0 * e1p2 / 16.0 - 55.0 * e1p4 / 32.0) * std::sin(4.0 * mu)
                        + (151.0 * e1p3 / 96.0) * std::sin(6.0 * mu);

    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    const double tanPhi1 = std::tan(phi1);
    const double w = 1.0 - kUtmE2 * sinPhi1 * sinPhi1;
    const double n1 = kUtmA / std::sqrt(w);
    const double t1 = tanPhi1 * tanPhi1;
    const double c1 = kUtmEp2 * cosPhi1 * cosPhi1;
    const double r1 = kUtmA * (1.0 - kUtmE2) / std::pow(w, 1.5);
    const double d = xr / (n1 * kUtmK0);
    const double d2 = d * d;
    const double d3 = d2 * d;
    const double d4 = d3 * d;
    const double d5 = d4 * d;
    const double d6 = d5 * d;

    const double lat =
        phi1
        - (n1 * tanPhi1 / r1)
              * (d2 / 2.0 - (5.0 + 3.0 * t1 + 10.0 * c1 - 4.0 * c1 * c1 - 9.0 * kUtmEp2) * d4 / 24.0
                 + (61.0 + 90.0 * t1 + 298.0 * c1 + 45.0 * t1 * t1 - 252.0 * kUtmEp2 - 3.0 * c1 * c1) * d6 / 720.0);
    const double lon =
        (d - (1.0 + 2.0 * t1 + c1) * d3 / 6.0
         + (5.0 - 2.0 * c1 + 28.0 * t1 - 3.0 * c1 * c1 + 8.0 * kUtmEp2 + 24.0 * t1 * t1) * d5 / 120.0)
        / cosPhi1;

    x = lat * kRadToDeg;
    y = centralMeridian(zone) + lon * kRadToDeg;
    kind = WC_LLA;
}

void WCoord::flatToEcef()
{
    if (kind != WC_XYZ)
        return;
    toGeodetic();
    geodeticToEcef();
}

void WCoord::flatToUtm()
{
    if (kind != WC_XYZ)
        return;
    toGeodetic();
    geodeticToUtm();
}

void WCoord::ecefToFlat()
{
    if (kind != WC_ECEF)
        return;
    ecefToGeodetic();
    toFlat();
}

void WCoord::ecefToUtm()
{
    if (kind != WC_ECEF)
        return;
    ecefToGeodetic();
    geodeticToUtm();
}

void WCoord::utmToFlat()
{
    if (kind != WC_UTM)
        return;
    utmToGeodetic();
    toFlat();
}

void WCoord::utmToEcef()
{
    if (kind != WC_UTM)
        return;
    utmToGeodetic();
    geodeticToEcef();
}

bool WCoord::save(FILE* file) const
{
    const int coordinates = saveNumbers(file, x, y, z);
    const int kindLine = saveNumbers(file, kind, zone, hemisphere);
    const int spare = saveNumbers(file, 0.0);
    return coordinates >= 0 && kindLine >= 0 && spare >= 0;
}

bool WCoord::load(FILE* file)
{
    double ignored = 0.0;
    // Every line is read, also after a broken one, so that the next record starts where it should.
    const bool coordinates = loadNumbers(file, x, y, z) == 3;
    const bool kindLine = loadNumbers(file, kind, zone, hemisphere) == 3;
    const bool spare = loadNumbers(file, ignored) == 1;
    return coordinates && kindLine && spare;
}

WCoord WCoord::plus(const WCoord& a, const WCoord& b)
{
    return {a.kind, a.x + b.x, a.y + b.y, a.z + b.z};
}

WCoord WCoord::minus(const WCoord& a, const WCoord& b)
{
    return {a.kind, a.x - b.x, a.y - b.y, a.z - b.z};
}

WCoord WCoord::lerp(const WCoord& a, const WCoord& b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

double WCoord::distanceTo(const WCoord& a, const WCoord& b)
{
    const WCoord ga = inKind(a, WC_LLA);
    const WCoord gb = inKind(b, WC_LLA);
    const double d = kMeanRadius * centralAngle(ga.x * kDegToRad, ga.y * kDegToRad, gb.x * kDegToRad, gb.y * kDegToRad);
    const double dz = ga.z - gb.z;
    return dz == 0.0 ? d : std::sqrt(dz * dz + d * d);
}

double WCoord::distanceNS(const WCoord& a, WCoord b)
{
    const WCoord ga = inKind(a, WC_LLA);
    b.convert(WC_LLA);
    b.y = ga.y;
    return distanceTo(ga, b);
}

double WCoord::distanceEW(const WCoord& a, WCoord b)
{
    const WCoord ga = inKind(a, WC_LLA);
    b.convert(WC_LLA);
    b.x = ga.x;
    return distanceTo(ga, b);
}

void WCoord::extentTo(const WCoord& a, const WCoord& b, double& dx, double& dy)
{
    const auto metric = [](const WCoord& p) { return p.kind == WC_XYZ || p.kind == WC_ECEF; };
    if (metric(a) && metric(b)) {
        dx = std::fabs(b.x - a.x);
        dy = std::fabs(b.y - a.y);
    } else {
        dx = distanceEW(a, b);
        dy = distanceNS(a, b);
    }
}

double WCoord::bearingTo(const WCoord& a, const WCoord& b)
{
    const WCoord ga = inKind(a, WC_LLA);
    const WCoord gb = inKind(b, WC_LLA);
    const double latA = ga.x * kDegToRad;
    const double latB = gb.x * kDegToRad;
    const double dLon = (gb.y - ga.y) * kDegToRad;
    const double y = std::sin(dLon) * std::cos(latB);
    // atan2 takes x = 0 as it is (due east or west); padding it would tilt short bearings.
    const double x = std::cos(latA) * std::sin(latB) - std::sin(latA) * std::cos(latB) * std::cos(dLon);
    return std::atan2(y, x);
}

double WCoord::turnAngle(const WCoord& from, WCoord a, WCoord b)
{
    a.convert(WC_LLA);
    b.convert(WC_LLA);
    const float toA = static_cast<float>(bearingTo(from, a));
    const float toB = static_cast<float>(bearingTo(from, b));
    double d = static_cast<double>(toA) - toB;
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return d;
}

double WCoord::arcLength(const WCoord& centre, WCoord a, WCoord b)
{
    const WCoord gc = inKind(centre, WC_LLA);
    a.convert(WC_LLA);
    b.convert(WC_LLA);
    const float radius = static_cast<float>((distanceTo(gc, a) + distanceTo(gc, b)) / 2.0);
    return std::fabs(turnAngle(gc, a, b)) * radius;
}

WCoord WCoord::moveGeodetic(const WCoord& p, double heading, double pitch, double distance)
{
    if (p.kind != WC_LLA) {
        WCoord moved = moveGeodetic(inKind(p, WC_LLA), heading, pitch, distance);
        moved.convert(WC_XYZ);
        return moved;
    }
    WCoord moved = p;
    moved.z += std::sin(pitch) * distance;
    const double delta = distance / kEquatorialRadius;
    const double lat1 = p.x * kDegToRad;
    const double lon1 = p.y * kDegToRad;
    const double lat2 = std::asin(std::sin(lat1) * std::cos(delta) + std::cos(lat1) * std::sin(delta) * std::cos(heading));
    const double lon2 = lon1
                        + std::atan2(std::sin(heading) * std::sin(delta) * std::cos(lat1),
                                     std::cos(delta) - std::sin(lat1) * std::sin(lat2));
    moved.x = lat2 * kRadToDeg;
    moved.y = lon2 * kRadToDeg;
    return moved;
}

void WCoord::Course::turn(double toHeading, double toPitch)
{
    heading = toHeading;
    pitch = toPitch;
    sinHeading = std::sin(heading);
    cosHeading = std::cos(heading);
    sinPitch = std::sin(pitch);
    cosPitch = std::cos(pitch);
}

WCoord WCoord::moveBy(const WCoord& p, double heading, double pitch, double distance)
{
    Course course;
    course.aim(heading, pitch);
    return moveBy(p, course, distance);
}

WCoord WCoord::moveBy(const WCoord& p, const Course& course, double distance)
{
    WCoord moved = p;
    moved.advance(course, distance);
    return moved;
}

void WCoord::advanceConverted(const Course& course, double distance)
{
    if (kind == WC_LLA) {
        *this = moveGeodetic(*this, course.heading, course.pitch, distance);
        return;
    }
    const int own = kind;
    convert(WC_XYZ);
    advanceFlat(course, distance);
    convert(own);
}

WCoord WCoord::between(const WCoord& a, const WCoord& b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    const float d = static_cast<float>(distanceTo(a, b));
    const float bearing = static_cast<float>(bearingTo(a, b));
    WCoord result = moveGeodetic(a, bearing, 0.0, d * t);
    result.z = a.z + (b.z - a.z) * t;
    return result;
}

WCoord WCoord::offsetBy(const WCoord& p, float dx, float dy)
{
    if (p.kind == WC_LLA)
        return offsetGeodetic(p, dx, dy);
    WCoord shifted = p;
    shifted.x += dx;
    shifted.y += dy;
    return shifted;
}

WCoord WCoord::offsetGeodetic(const WCoord& p, float dx, float dy)
{
    WCoord shifted = p;
    shifted.x = moveGeodetic(p, 0.0, 0.0, dy).x;
    shifted.y = moveGeodetic(p, kHalfPi, 0.0, dx).y;
    return shifted;
}

void midPoint(WCoord& out, const WCoord& a, const WCoord& b)
{
    out.x = (a.x + b.x) / 2.0;
    out.y = (a.y + b.y) / 2.0;
    out.z = (a.z + b.z) / 2.0;
}

double dist2(const WCoord& p, double x, double y, double z)
{
    const double dx = p.x - x;
    const double dy = p.y - y;
    const double dz = p.z - z;
    double sum = dx * dx + dy * dy;
    if (dz != 0.0)
        sum += dz * dz;
    return sum;
}

void extentToPoint(const WCoord& a, const float* p, double& dx, double& dy)
{
    WCoord::extentTo(a, WCoord(p), dx, dy);
}

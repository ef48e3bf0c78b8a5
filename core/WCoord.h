#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Kinds of a world position.
enum : std::int32_t {
    WC_XYZ = 0,  // flat: metres east, metres north, altitude
    WC_ECEF = 1, // earth-centred earth-fixed X, Y, Z, metres
    WC_LLA = 2,  // geodetic: latitude, longitude (degrees), altitude (metres)
    WC_UTM = 3,  // UTM easting, northing, altitude; zone and hemisphere apply
};

// A world position: three coordinates read according to kind. A plain value.
//
// Flat positions are a plate carree on the 40075016.6856 m circumference with the origin
// at latitude 0, longitude 0; ECEF and UTM use the WGS84 ellipsoid; distances are
// great-circle distances on a 6371000 m sphere. Headings and bearings are radians
// clockwise from north.
//
// Operations that make a new position (plus, minus, lerp, moveBy, ...) return it by value,
// so chained calls never alias.
struct WCoord {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int16_t zone = 24;
    std::int16_t hemisphere = 'N';
    std::int32_t kind = WC_XYZ;

    WCoord() = default;
    explicit WCoord(int kind);
    WCoord(double x, double y, double z);
    WCoord(int kind, double x, double y, double z);
    // A 2-D map point of two floats.
    explicit WCoord(const float* p);
    // A UTM position.
    WCoord(double easting, double northing, short zone, char hemisphere);

    void setUtmZone(short zone, char hemisphere);
    // Pool text "%02d%c" of zone and hemisphere, e.g. "24N".
    char* zoneText() const;
    char hemisphereChar() const { return static_cast<char>(hemisphere); }

    double getLat() const;
    double getLon() const;

    // x holds the longitude and y the latitude: swaps them and makes the position geodetic.
    void setFromLonLat();

    // 1 when c1.x < c2.x and the position lies in the box of the corners, borders included.
    int isInBox(const WCoord& c1, const WCoord& c2) const;

    // Converts in place; a kind outside 0..3 changes nothing.
    void convert(int target);
    static void convertedTo(WCoord& out, const WCoord& in, int kind);

    // The pairwise steps of convert; each acts only on a position of its source kind.
    void toGeodetic();
    void toFlat();
    void geodeticToEcef();
    void ecefToGeodetic();
    // A latitude or longitude that is not finite leaves the position geodetic and unchanged.
    void geodeticToUtm();
    void utmToGeodetic();
    void flatToEcef();
    void flatToUtm();
    void ecefToFlat();
    void ecefToUtm();
    void utmToFlat();
    void utmToEcef();

    // The three-line record inside the file of the object that holds the position:
    // "x\ty\tz" with six decimals, "kind\tzone\themisphere code", then 0.000000 (read and
    // ignored). save is false when a write failed; load reads all three lines and is false when
    // one was broken (ended early, or a number that does not fit its field), and the fields it
    // could not read keep their values.
    bool save(FILE* file) const;
    bool load(FILE* file);

    static WCoord plus(const WCoord& a, const WCoord& b);
    static WCoord minus(const WCoord& a, const WCoord& b);
    static WCoord lerp(const WCoord& a, const WCoord& b, float t);

    // Measures on geodetic copies of the arguments.
    static double distanceTo(const WCoord& a, const WCoord& b);
    static double distanceNS(const WCoord& a, WCoord b);
    static double distanceEW(const WCoord& a, WCoord b);
    static void extentTo(const WCoord& a, const WCoord& b, double& dx, double& dy);
    static double bearingTo(const WCoord& a, const WCoord& b);
    static double turnAngle(const WCoord& from, WCoord a, WCoord b);
    static double arcLength(const WCoord& centre, WCoord a, WCoord b);

    // The sines and cosines of a heading and a pitch, worked out again only when they change.
    struct Course {
        void aim(double toHeading, double toPitch)
        {
            if (toHeading != heading || toPitch != pitch)
                turn(toHeading, toPitch);
        }
        void turn(double toHeading, double toPitch);
        double heading = 0.0;
        double pitch = 0.0;
        double sinHeading = 0.0;
        double cosHeading = 1.0;
        double sinPitch = 0.0;
        double cosPitch = 1.0;
    };
    static WCoord moveBy(const WCoord& p, double heading, double pitch, double distance);
    static WCoord moveBy(const WCoord& p, const Course& course, double distance);
    // Moves this position as moveBy would, in place; a flat one without a call.
    void advance(const Course& course, double distance)
    {
        if (kind == WC_XYZ)
            advanceFlat(course, distance);
        else
            advanceConverted(course, distance);
    }
    static WCoord moveGeodetic(const WCoord& p, double heading, double pitch, double distance);
    static WCoord between(const WCoord& a, const WCoord& b, float t);
    static WCoord offsetBy(const WCoord& p, float dx, float dy);
    // p geodetic.
    static WCoord offsetGeodetic(const WCoord& p, float dx, float dy);

private:
    static WCoord inKind(const WCoord& p, int kind);
    void advanceFlat(const Course& course, double distance)
    {
        z += course.sinPitch * distance;
        const double horizontal = course.cosPitch * distance;
        x += horizontal * course.sinHeading;
        y += horizontal * course.cosHeading;
    }
    // Geodetic along the great circle; ECEF and UTM through the flat kind.
    void advanceConverted(const Course& course, double distance);
};

static_assert(sizeof(WCoord) == 32);
static_assert(offsetof(WCoord, zone) == 24);
static_assert(offsetof(WCoord, hemisphere) == 26);
static_assert(offsetof(WCoord, kind) == 28);

// Sets the coordinates of out to the means of a and b; its other fields stay.
void midPoint(WCoord& out, const WCoord& a, const WCoord& b);
// Squared distance in x and y, plus z when the z values differ.
double dist2(const WCoord& p, double x, double y, double z);
// extentTo with a flat point of two floats at altitude 0.
void extentToPoint(const WCoord& a, const float* p, double& dx, double& dy);

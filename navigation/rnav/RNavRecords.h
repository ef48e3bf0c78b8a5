#pragma once

// The records of the navigation database: ARINC 424 items, their display settings and the link
// block every item carries. The map-drawing plug-in reads them in place, so each record is
// standard layout and its identifier fields are NUL-terminated character arrays of fixed widths
// (the terminator included).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/Array.h"
#include "core/GuiLog.h"
#include "core/WCoord.h"
#include "database/Annotation.h"
#include "map/EntSymbols.h"

// The item kinds: selection, resolved references, dialogs.
enum RNavKind : std::int32_t {
    RNAV_NONE = 2300,
    RNAV_NAVAID = 2301,
    RNAV_WAYPOINT = 2302,
    RNAV_HOLDING = 2303,
    RNAV_AIRPORT = 2304,
    RNAV_RUNWAY = 2305,
    RNAV_ENROUTE = 2306,
    RNAV_SID = 2307,
    RNAV_STAR = 2308,
    RNAV_APPROACH = 2309,
    RNAV_REGION = 2310,
    RNAV_RESTRICT = 2311,
    RNAV_PROC_LEG = 2400,  // deletion only
    RNAV_ROUTE_LEG = 2401, // deletion only
};

// Procedure types.
inline constexpr std::int16_t kProcSid = 111;
inline constexpr std::int16_t kProcStar = 112;
inline constexpr std::int16_t kProcApproach = 113;

// Region class codes.
inline constexpr std::int16_t kRegionFir = 211;
inline constexpr std::int16_t kRegionUir = 212;

// What ties an item to the map and to the item it refers to.
struct RNavLink {
    std::int16_t outside;   // 1 when outside the area kept by the last optimisation
    std::int16_t highlight; // set while selected; never stored
    float screenX, screenY;
    float labelX, labelY;
    WCoord world;           // flat metres
    float labelAngle;       // degrees
    void* ref;              // the item referred to, or null
    std::int32_t refKind;   // its RNavKind
};

struct GeoRefNavaid {
    char added; // 1 when added by the user
    char custArea[5];
    char airportIdent[5];
    char airportIcao[5];
    char ident[6];
    char icao[5];
    std::int16_t contNr;
    float frequency;
    char navClass[12];
    double lat, lon;
    float magVar;
    char datum[5];
    char name[35];
    char fir[5];
    char uir[5];
    std::int16_t fileRecord, fileCycle;
    RNavLink link;
};

struct GeoRefWaypoint {
    char added;
    char custArea[5];
    char regionCode[5];
    char regionIcao[5];
    char subCode;
    char ident[6];
    char icao[6];
    std::int16_t contNr;
    char type[4];
    char usage[4];
    double lat, lon;
    float magVar, elevation;
    char datum[5];
    char nameIndicator[4];
    char name[35];
    char fir[5];
    char uir[5];
    std::int16_t fileRecord, fileCycle;
    RNavLink link;
};

struct GeoRefHolding {
    char added;
    char custArea[5];
    char regionCode[5];
    char icao[5];
    char duplicate[3];
    char fixIdent[6];
    char fixIcao[5];
    char fixSection, fixSubsection;
    std::int16_t contNr;
    float inboundCourse;
    char trueBearing;
    char turnDir; // 'L' or 'R'
    float legLength, legTime, minAlt, maxAlt, speed, rnp, arcRadius;
    char name[30];
    std::int16_t fileRecord, fileCycle;
    RNavLink link;           // refers to the fix
    WCoord racetrack[3];
    float screen[8];         // four screen points
};

struct GndRefRunway;
struct AirRefProcedure;

struct GndRefAirport {
    char added;
    char custArea[5];
    char ident[5];
    char icao[5];
    char iata;
    std::int16_t contNr;
    float speedLimitAlt, longestRunway;
    char ifr;
    char longestSurface;
    double lat, lon;
    float magVar, elevation, speedLimit;
    char recNavaid[6];
    char recNavaidIcao[6];
    float transAlt, transLevel;
    char publicMilitary;
    char timeZone[4];
    char daylight;
    char magTrue;
    char datum[5];
    char name[35];
    char fir[5];
    char uir[6];
    std::int16_t fileRecord, fileCycle;
    RNavLink link;
    // Point into the database's own lists.
    KArray<GndRefRunway> runways;
    KArray<AirRefProcedure> sids, stars, approaches;
};

struct GndRefRunway {
    char added;
    char custArea[5];
    char ident[6]; // "16L"
    char airportIdent[5];
    char airportIcao[5];
    char subCode;
    std::int16_t contNr;
    float length; // feet
    char magTrue;
    float bearing;
    double lat, lon; // threshold
    float gradient, ellipsoidHeight, thresholdElevation, displacement, crossingHeight, width;
    char locIdent[5];
    char locClass;
    char stopway[5];
    char loc2Ident[5];
    char loc2Class;
    char description[25];
    std::int16_t fileRecord, fileCycle;
    RNavLink link; // refers to the airport
    WCoord farEnd;
    float farScreen[2];
};

struct AirRefRouteLeg {
    char custArea[5];
    char routeIdent[7];
    std::int16_t seqNr;
    char fixIdent[6];
    char fixIcao[5];
    char fixSection, fixSubsection;
    std::int16_t contNr;
    char descCode[5];
    char boundary, routeType, level, direction;
    char cruiseTable[3];
    char euIndicator;
    char recNavaid[5];
    char recNavaidIcao[5];
    char rnp[7];
    float theta, rho, outboundCourse, distance, inboundCourse;
    float minAlt, minAlt2, maxAlt, fixRadius;
    std::int16_t fileRecord, fileCycle;
    RNavLink link; // refers to the fix
};

struct AirRefEnroute {
    char added;
    char ident[8];
    std::int16_t highlight;
    DArray<AirRefRouteLeg> legs; // in the order added
};

struct RNavProcLeg {
    char custArea[5];
    char procIdent[7];
    char airportIdent[5];
    char airportIcao[5];
    char subsection, routeType;
    char transIdent[6];
    std::int16_t seqNr;
    char fixIdent[6];
    char fixIcao[5];
    char fixSection, fixSubsection;
    std::int16_t contNr;
    char descCode[5];
    char turnDir;
    float rnp;
    char pathTerm[3]; // "TF", "IF"
    char turnValid;
    char recNavaid[5];
    char recNavaidIcao[7];
    float arcRadius, theta, rho, course;
    char timeDist; // 'T' or 'D'
    float holdDistTime;
    char altDesc, atcIndicator;
    float minAlt, maxAlt, transAlt, speedLimit, vertAngle;
    char centerFix[6];
    char centerFixIcao[5];
    char centerSection, centerSubsection, speedDesc;
    std::int16_t fileRecord, fileCycle;
    RNavLink link; // refers to the fix
};

struct AirRefProcedure {
    char added;
    char ident[7];
    char airportIdent[5];
    char airportIcao[6];
    std::int16_t transitions;
    std::int16_t highlight;
    std::int16_t type; // kProcSid, kProcStar, kProcApproach
    DArray<RNavProcLeg> legs;
};

// A boundary point of a region or restrictive area; a new outline starts where the number drops.
struct RNavSpacePoint {
    std::int16_t number;
    WCoord arcOrigin;
    float arcDist; // nautical miles
    float arcBearing;
    float lowerLimit, upperLimit;
    std::int16_t outside;
    WCoord position;
    // Derived by processing, never stored: metres and radians.
    float arcDistM, arcBearingRad, lowerLimitM, upperLimitM;
};

struct RNavRegion {
    char added;
    char flag2;
    char custArea[5];
    char ident[5];
    char address[5];
    char typeIndicator;
    std::int16_t seqNr, contNr;
    char adjFir[5];
    char adjUir[5];
    char speedUnits, altUnits, entryReport;
    char boundaryVia[5];
    double lat, lon, arcLat, arcLon;
    float arcDist, arcBearing, firUpper, uirLower, uirUpper;
    char cruiseTable[3];
    char name[27];
    std::int16_t fileRecord, fileCycle, classCode; // kRegionFir, kRegionUir
    RNavLink link;
    DArray<RNavSpacePoint> points;
    FArray<float> outline; // blocks: a count, then that many (x, y) screen points
};

struct RNavRestrict {
    char added;
    char custArea[5];
    char icao[5];
    char restrictType;
    char designation[11];
    char multiCode;
    std::int16_t seqNr, contNr;
    char level, timeCode, notam;
    char boundaryVia[7];
    double lat, lon, arcLat, arcLon;
    float arcDist, arcBearing, lowerLimit;
    char lowerUnit; // 'M' MSL, 'A' AGL
    float upperLimit;
    char upperUnit;
    char name[31];
    std::int16_t fileRecord, fileCycle;
    RNavLink link;
    DArray<RNavSpacePoint> points;
    FArray<float> outline;
};

// How one kind of item is drawn.
struct RNavDisplay {
    TexBitmap bitmap;
    std::int32_t textColor;
    std::int16_t font;    // 4, or 0 when stroked
    std::int16_t stroked;
    float lineWidth;
    float textSize;
    std::int16_t useBitmap;
    std::int16_t textZoom;
    float zoomFrom, scaleFrom, zoomTo, scaleTo;
    std::int32_t symbolColor;
    std::int16_t altSymbol;  // 0 Default, 1 Dot, 2 Circle, 3 Reticle, 4 Square, 5-6 Triangles, 7 Diamond
    std::int16_t textMode;   // 0 Never Draw, 1 On Zoom, 2 On Select, 3 Always
    std::int16_t symbolMode;
};

inline constexpr int kRNavSwitches = 34;
inline constexpr int kRNavDisplays = 11;

// Switches that show a kind.
enum RNavSwitch : int {
    SW_NAVAIDS = 0,
    SW_WAYPOINTS = 1,
    SW_HOLDINGS = 2,
    SW_ENROUTES = 4,
    SW_SIDS_STARS = 9,
    SW_APPROACHES = 10,
    SW_RESTRICTS = 14,
    SW_REGIONS = 15,
    SW_AIRPORTS = 17,
    SW_RUNWAYS = 18,
};

// Display records by index.
enum RNavDisplayIndex : int {
    DSP_NAVAIDS = 0,
    DSP_WAYPOINTS = 1,
    DSP_HOLDINGS = 2,
    DSP_AIRPORTS = 3,
    DSP_ENROUTES = 4,
    DSP_SIDS = 5,
    DSP_STARS = 6,
    DSP_APPROACHES = 7,
    DSP_RUNWAYS = 8,
    DSP_REGIONS = 9,
    DSP_RESTRICTS = 10,
};

struct RNavSettings {
    char switches[kRNavSwitches];
    RNavDisplay displays[kRNavDisplays];

    // The settings of a new database: the kinds' switches set, every display at its defaults.
    void reset();
};

// Copies text into an identifier field, cut to the field; a cut is logged with what names the
// field ("navaid identifier").
template <std::size_t N>
void setIdent(char (&field)[N], const char* text, const char* what)
{
    setField(field, text);
    if (text && std::strlen(text) >= N)
        guiLogPrintf("RNav: the %s <%s> was cut to %d characters\n", what, text, static_cast<int>(N) - 1);
}

// The plug-in reads these in place.
template <class... R>
inline constexpr bool kStandardLayout = (std::is_standard_layout_v<R> && ...);
static_assert(kStandardLayout<RNavLink, GeoRefNavaid, GeoRefWaypoint, GeoRefHolding, GndRefAirport, GndRefRunway,
                              AirRefEnroute, AirRefRouteLeg, AirRefProcedure, RNavProcLeg, RNavRegion, RNavRestrict,
                              RNavSpacePoint, RNavSettings, RNavDisplay>);

static_assert(sizeof(RNavSettings::switches) == 34);
static_assert(offsetof(RNavSettings, switches) == 0);
static_assert(offsetof(RNavSettings, displays) >= 34);
static_assert(offsetof(RNavDisplay, bitmap) == 0);

static_assert(sizeof(GeoRefNavaid::custArea) == 5 && sizeof(GeoRefNavaid::airportIdent) == 5
              && sizeof(GeoRefNavaid::airportIcao) == 5 && sizeof(GeoRefNavaid::ident) == 6
              && sizeof(GeoRefNavaid::icao) == 5 && sizeof(GeoRefNavaid::navClass) == 12
              && sizeof(GeoRefNavaid::datum) == 5 && sizeof(GeoRefNavaid::name) == 35
              && sizeof(GeoRefNavaid::fir) == 5 && sizeof(GeoRefNavaid::uir) == 5);
static_assert(sizeof(GeoRefWaypoint::custArea) == 5 && sizeof(GeoRefWaypoint::regionCode) == 5
              && sizeof(GeoRefWaypoint::regionIcao) == 5 && sizeof(GeoRefWaypoint::ident) == 6
              && sizeof(GeoRefWaypoint::icao) == 6 && sizeof(GeoRefWaypoint::type) == 4
              && sizeof(GeoRefWaypoint::usage) == 4 && sizeof(GeoRefWaypoint::datum) == 5
              && sizeof(GeoRefWaypoint::nameIndicator) == 4 && sizeof(GeoRefWaypoint::name) == 35
              && sizeof(GeoRefWaypoint::fir) == 5 && sizeof(GeoRefWaypoint::uir) == 5);
static_assert(sizeof(GeoRefHolding::custArea) == 5 && sizeof(GeoRefHolding::regionCode) == 5
              && sizeof(GeoRefHolding::icao) == 5 && sizeof(GeoRefHolding::duplicate) == 3
              && sizeof(GeoRefHolding::fixIdent) == 6 && sizeof(GeoRefHolding::fixIcao) == 5
              && sizeof(GeoRefHolding::name) == 30);
static_assert(sizeof(GndRefAirport::custArea) == 5 && sizeof(GndRefAirport::ident) == 5
              && sizeof(GndRefAirport::icao) == 5 && sizeof(GndRefAirport::recNavaid) == 6
              && sizeof(GndRefAirport::recNavaidIcao) == 6 && sizeof(GndRefAirport::timeZone) == 4
              && sizeof(GndRefAirport::datum) == 5 && sizeof(GndRefAirport::name) == 35
              && sizeof(GndRefAirport::fir) == 5 && sizeof(GndRefAirport::uir) == 6);
static_assert(sizeof(GndRefRunway::custArea) == 5 && sizeof(GndRefRunway::ident) == 6
              && sizeof(GndRefRunway::airportIdent) == 5 && sizeof(GndRefRunway::airportIcao) == 5
              && sizeof(GndRefRunway::locIdent) == 5 && sizeof(GndRefRunway::stopway) == 5
              && sizeof(GndRefRunway::loc2Ident) == 5 && sizeof(GndRefRunway::description) == 25);
static_assert(sizeof(AirRefEnroute::ident) == 8);
static_assert(sizeof(AirRefRouteLeg::custArea) == 5 && sizeof(AirRefRouteLeg::routeIdent) == 7
              && sizeof(AirRefRouteLeg::fixIdent) == 6 && sizeof(AirRefRouteLeg::fixIcao) == 5
              && sizeof(AirRefRouteLeg::descCode) == 5 && sizeof(AirRefRouteLeg::cruiseTable) == 3
              && sizeof(AirRefRouteLeg::recNavaid) == 5 && sizeof(AirRefRouteLeg::recNavaidIcao) == 5
              && sizeof(AirRefRouteLeg::rnp) == 7);
static_assert(sizeof(AirRefProcedure::ident) == 7 && sizeof(AirRefProcedure::airportIdent) == 5
              && sizeof(AirRefProcedure::airportIcao) == 6);
static_assert(sizeof(RNavProcLeg::custArea) == 5 && sizeof(RNavProcLeg::procIdent) == 7
              && sizeof(RNavProcLeg::airportIdent) == 5 && sizeof(RNavProcLeg::airportIcao) == 5
              && sizeof(RNavProcLeg::transIdent) == 6 && sizeof(RNavProcLeg::fixIdent) == 6
              && sizeof(RNavProcLeg::fixIcao) == 5 && sizeof(RNavProcLeg::descCode) == 5
              && sizeof(RNavProcLeg::pathTerm) == 3 && sizeof(RNavProcLeg::recNavaid) == 5
              && sizeof(RNavProcLeg::recNavaidIcao) == 7 && sizeof(RNavProcLeg::centerFix) == 6
              && sizeof(RNavProcLeg::centerFixIcao) == 5);
static_assert(sizeof(RNavRegion::custArea) == 5 && sizeof(RNavRegion::ident) == 5
              && sizeof(RNavRegion::address) == 5 && sizeof(RNavRegion::adjFir) == 5
              && sizeof(RNavRegion::adjUir) == 5 && sizeof(RNavRegion::boundaryVia) == 5
              && sizeof(RNavRegion::cruiseTable) == 3 && sizeof(RNavRegion::name) == 27);
static_assert(sizeof(RNavRestrict::custArea) == 5 && sizeof(RNavRestrict::icao) == 5
              && sizeof(RNavRestrict::designation) == 11 && sizeof(RNavRestrict::boundaryVia) == 7
              && sizeof(RNavRestrict::name) == 31);

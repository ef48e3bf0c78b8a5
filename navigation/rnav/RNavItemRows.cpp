/*
 * Translates the raw bytes of nine record types into "key=value" lines and back, driven by
 * constant tables: a row gives the label, the offset and size of a field, how it is formatted and
 * parsed, and whether it may be stored. rnavItemKind finds the table of a kind, the line and
 * caption functions read through it, and rnavStoreItem writes through it. Lines, edited values and
 * rows belong together by position alone, so table order is part of the contract. One buffer
 * shared by all callers remembers the last ICAO code stored and prefills later records that lack
 * one.
 */
#include "navigation/rnav/RNavItemRows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "navigation/rnav/RNavRecords.h"

namespace {

using T = RNavRowType;

// A row of the record R, which the block of each table names.
#define ROW(key, field, type) RNavItemRow{key, offsetof(R, field), sizeof(R::field), type, 0, true}
// The width is the number of characters accepted on storing, while the size is that of the whole
// field; fits demands that the width be the smaller, so a terminator always has room.
#define TEXT(key, field, width) RNavItemRow{key, offsetof(R, field), sizeof(R::field), T::Text, width, true}
// The final false keeps rnavStoreItem from writing the row, even when its text comes back changed.
#define SHOWN(key, field, type) RNavItemRow{key, offsetof(R, field), sizeof(R::field), type, 0, false}

namespace navaid {
using R = GeoRefNavaid;
// A key must not contain '=', because rnavLineValue cuts a line at the first one. A row may be
// inserted anywhere as long as the lines shown and the values handed back come from the same
// table.
constexpr RNavItemRow kRows[] = {
    TEXT("Custom Area", custArea, 4),
    TEXT("Airport Ident", airportIdent, 4),
    TEXT("Airport ICAO", airportIcao, 2),
    TEXT("NBD Ident", ident, 5),
    TEXT("NDB ICAO", icao, 2),
    ROW("Continuous #", contNr, T::Int16),
    ROW("NDB Frequency", frequency, T::Real32),
    TEXT("NBD Class", navClass, 5),
    ROW("NBD Latitude", lat, T::Real64),
    ROW("NBD Longitude", lon, T::Real64),
    ROW("Magnetic Variation", magVar, T::Real32),
    TEXT("Datum Code", datum, 4),
    TEXT("NDB Name", name, 34),
    TEXT("FIR Ident", fir, 4),
    TEXT("UIR Ident", uir, 4),
    SHOWN("File Record", fileRecord, T::Int16),
    SHOWN("File Cycle", fileCycle, T::Int16),
};
} // namespace navaid

namespace waypoint {
using R = GeoRefWaypoint;
constexpr RNavItemRow kRows[] = {
    TEXT("Custom Area", custArea, 4),
    TEXT("Regional/Airport code", regionCode, 4),
    TEXT("Regional/Airport ICAO", regionIcao, 2),
    ROW("Sub-Code", subCode, T::Char),
    TEXT("Waypoint Ident", ident, 5),
    TEXT("Waypoint ICAO", icao, 2),
    ROW("Continuous #", contNr, T::Int16),
    TEXT("Type", type, 3),
    TEXT("Usage", usage, 3),
    ROW("Waypoint Latitude", lat, T::Real64),
    ROW("Waypoint Longitude", lon, T::Real64),
    ROW("magnetic Variation", magVar, T::Real32),
    ROW("Waypoint Elevation", elevation, T::Real32),
    TEXT("Datum Code", datum, 4),
    TEXT("Name Indicator", nameIndicator, 3),
    TEXT("WPT Name", name, 34),
    TEXT("FIR", fir, 4),
    TEXT("UIR", uir, 4),
    SHOWN("File Record", fileRecord, T::Int16),
    SHOWN("File Cycle", fileCycle, T::Int16),
};
} // namespace waypoint

namespace holding {
using R = GeoRefHolding;
// The continuation number is parsed here as a real and then cut toward zero, unlike the Int16 rows
// of the other tables: "1e2" gives 100 here and 1 there.
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Region Code", regionCode, 4),
    TEXT("Holding Pattern ICAO Code", icao, 2),
    TEXT("Duplicate Indicator", duplicate, 2),
    TEXT("Fix Identifier", fixIdent, 5),
    TEXT("Fix ICAO", fixIcao, 2),
    ROW("Fix Section Code", fixSection, T::Char),
    ROW("Fix Subsection Code", fixSubsection, T::Char),
    ROW("Continuous #", contNr, T::Int16ViaReal),
    ROW("Inbound Course", inboundCourse, T::Real32),
    ROW("true Bearing for Inbound Course", trueBearing, T::Char),
    ROW("Turn Direction", turnDir, T::Char),
    ROW("Leg Length", legLength, T::Real32),
    ROW("Leg Time", legTime, T::Real32),
    ROW("Minimum Altitude", minAlt, T::Real32),
    ROW("Maximum Altitude", maxAlt, T::Real32),
    ROW("Hold Speed", speed, T::Real32),
    ROW("Required Navigation Performance", rnp, T::Real32),
    ROW("ARC Radius", arcRadius, T::Real32),
    TEXT("Holding Pattern Name", name, 29),
    SHOWN("File Record", fileRecord, T::Int16),
    SHOWN("File Cycle", fileCycle, T::Int16),
};
} // namespace holding

namespace airport {
using R = GndRefAirport;
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Airport Ident", ident, 4),
    TEXT("Fix ICAO", icao, 2),
    ROW("ATA/IATA Code", iata, T::Char),
    ROW("Continuous #", contNr, T::Int16),
    ROW("Speed Limit Altitude", speedLimitAlt, T::Real32),
    ROW("Longest Runway", longestRunway, T::Real32),
    ROW("IFR Available", ifr, T::Char),
    ROW("Longest Runway Surface Code", longestSurface, T::Char),
    ROW("Airport Latitude", lat, T::Real64),
    ROW("Airport Longitude", lon, T::Real64),
    ROW("Magnetic Variation", magVar, T::Real32),
    ROW("Airport Elevation", elevation, T::Real32),
    ROW("Speed Limit", speedLimit, T::Real32),
    TEXT("Recommanded VHS", recNavaid, 5),
    TEXT("Recommanded VHS ICAO code", recNavaidIcao, 2),
    ROW("Transition Altitude", transAlt, T::Real32),
    ROW("Transition Level", transLevel, T::Real32),
    ROW("Public or Military Indicator", publicMilitary, T::Char),
    TEXT("Time Zone", timeZone, 3),
    ROW("Daylight/Summer-Time Indicator", daylight, T::Char),
    ROW("Magnetic/true-Bearing Indicator", magTrue, T::Char),
    TEXT("Datum Code", datum, 4),
    TEXT("Airport Name", name, 34),
    TEXT("FIR", fir, 4),
    TEXT("UIR", uir, 4),
    SHOWN("File Record", fileRecord, T::Int16),
    SHOWN("File Cycle", fileCycle, T::Int16),
};
} // namespace airport

namespace runway {
using R = GndRefRunway;
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Runway Ident", ident, 5),
    TEXT("Airport Ident", airportIdent, 4),
    TEXT("Airport ICAO", airportIcao, 2),
    ROW("Sub Code", subCode, T::Char),
    ROW("Continuous #", contNr, T::Int16),
    ROW("Runway Length (in feet)", length, T::Real32),
    ROW("true Bearing (or magnetic)", magTrue, T::Char),
    ROW("Runway Bearing (in degrees)", bearing, T::Real32),
    ROW("Latitude", lat, T::Real64),
    ROW("Longitude", lon, T::Real64),
    ROW("Runway Gradient (in %)", gradient, T::Real32),
    ROW("Height reference from the WGS-84", ellipsoidHeight, T::Real32),
    ROW("Landing Threshold Elevation (in feet)", thresholdElevation, T::Real32),
    ROW("Threshold Displacement Distance (in feet)", displacement, T::Real32),
    ROW("Thresold Crossing Altitude (in feet)", crossingHeight, T::Real32),
    ROW("Runway Width (in feet)", width, T::Real32),
    TEXT("Localizer/GLS/MLS Ident", locIdent, 4),
    ROW("GLS CAT Class", locClass, T::Char),
    TEXT("Stop Way", stopway, 4),
    TEXT("Secondary Localizer/GLS/MLS Ident", loc2Ident, 4),
    ROW("Secondary GLS CAT Class", loc2Class, T::Char),
    TEXT("Runway Description", description, 24),
    SHOWN("File Record", fileRecord, T::Int16),
    SHOWN("File Cycle", fileCycle, T::Int16),
};
} // namespace runway

namespace region {
using R = RNavRegion;
// The last row addresses a DArray member, not a number. Only its element count can be displayed,
// so it has to stay a SHOWN row.
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("FIR/UIR Ident", ident, 4),
    TEXT("FIR/UIR Address", address, 4),
    ROW("Region Type Indicator", typeIndicator, T::Char),
    ROW("Sequential Number", seqNr, T::Int16),
    ROW("Continuous Number", contNr, T::Int16),
    TEXT("Adjacent FIR Ident", adjFir, 4),
    TEXT("Adjacent UIR Ident", adjUir, 4),
    ROW("Reporting Unit Speed", speedUnits, T::Char),
    ROW("Reporting Unit Altitude", altUnits, T::Char),
    ROW("Entry Report", entryReport, T::Char),
    TEXT("Boundry Via", boundaryVia, 2),
    ROW("FIR/UIR Latitude", lat, T::Real64),
    ROW("FIR/UIR Longitude", lon, T::Real64),
    ROW("Arc Origin Latitude", arcLat, T::Real64),
    ROW("Arc Origin Longitude", arcLon, T::Real64),
    ROW("Arc Distance (NM)", arcDist, T::Real32),
    ROW("Arc Bearing (Deg)", arcBearing, T::Real32),
    ROW("FIR Upper Limit (FL or Feet)", firUpper, T::Real32),
    ROW("UIR Lower Limit (FL or Feet)", uirLower, T::Real32),
    ROW("UIR Upper Limit (FL or Feet)", uirUpper, T::Real32),
    TEXT("Cruize Table Identifier", cruiseTable, 2),
    TEXT("FIR/UIR Name", name, 25),
    SHOWN("File record", fileRecord, T::Int16),
    SHOWN("File cycle", fileCycle, T::Int16),
    SHOWN("Number of Points", points, T::PointCount),
};
} // namespace region

namespace restrictive {
using R = RNavRestrict;
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Restrictive ICAO", icao, 2),
    ROW("Restrictive Type", restrictType, T::Char),
    TEXT("Designation", designation, 10),
    ROW("Multiple Code Field", multiCode, T::Char),
    ROW("Sequential Number", seqNr, T::Int16),
    ROW("Continuous Number", contNr, T::Int16),
    ROW("Level", level, T::Char),
    ROW("Time Code", timeCode, T::Char),
    ROW("NOTAM", notam, T::Char),
    TEXT("Boundry Via", boundaryVia, 2),
    ROW("FIR/UIR Latitude", lat, T::Real64),
    ROW("FIR/UIR Longitude", lon, T::Real64),
    ROW("Arc Origin Latitude", arcLat, T::Real64),
    ROW("Arc Origin Longitude", arcLon, T::Real64),
    ROW("Arc Distance (NM)", arcDist, T::Real32),
    ROW("Arc Bearing (Deg)", arcBearing, T::Real32),
    ROW("Lower Limit (FL or Feet)", lowerLimit, T::Real32),
    ROW("Lower Unit Indicator (MSL or AGL)", lowerUnit, T::Char),
    ROW("Upper Limit (FL or Feet)", upperLimit, T::Real32),
    ROW("Upper Unit Indicator (MSL or AGL)", upperUnit, T::Char),
    TEXT("AirSpace Name", name, 30),
    SHOWN("File record", fileRecord, T::Int16),
    SHOWN("File cycle", fileCycle, T::Int16),
    SHOWN("Number of Points", points, T::PointCount),
};
} // namespace restrictive

namespace procleg {
using R = RNavProcLeg;
// The key "Recommended Navaid ICAO code" stands on two rows with different fields, so a row cannot
// be looked up by its key; position tells them apart. Both are text, which storeRow does not
// refuse, so a refusal never names this key.
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Procedure Ident", procIdent, 6),
    TEXT("Airport Ident", airportIdent, 4),
    TEXT("Airport ICAO", airportIcao, 2),
    ROW("Airport Subsection Code", subsection, T::Char),
    ROW("Route Type", routeType, T::Char),
    TEXT("Transition Ident", transIdent, 5),
    ROW("Sequential #", seqNr, T::Int16),
    TEXT("Fix Ident", fixIdent, 5),
    TEXT("Fix ICAO Code", fixIcao, 2),
    ROW("Fix Section Code", fixSection, T::Char),
    ROW("Fix Subsection Code", fixSubsection, T::Char),
    ROW("Continuous Number", contNr, T::Int16),
    TEXT("Desc Code", descCode, 4),
    ROW("Turn Direction", turnDir, T::Char),
    ROW("Required Nav Performances (NM)", rnp, T::Real32),
    TEXT("Path Terminator", pathTerm, 2),
    ROW("Turn Direction Valid", turnValid, T::Char),
    TEXT("Recommended Navaid Ident", recNavaid, 4),
    TEXT("Recommended Navaid ICAO code", recNavaidIcao, 2),
    ROW("ARC Radius (NM)", arcRadius, T::Real32),
    ROW("Theta (Magnetic Bearing Deg)", theta, T::Real32),
    ROW("Rho (Distance to Navaid in NM)", rho, T::Real32),
    ROW("Magnetic Course (Deg)", course, T::Real32),
    ROW("T for Time or D for distance", timeDist, T::Char),
    ROW("Distance (NM)/Time (Min) from Hold", holdDistTime, T::IntAsReal32),
    ROW("Altitude Description", altDesc, T::Char),
    ROW("Altitude ATC Indicator (A or S)", atcIndicator, T::Char),
    ROW("Minimum Altitude (in Ft)", minAlt, T::Real32),
    ROW("Maximum Altitude (in Ft)", maxAlt, T::Real32),
    ROW("Transition Altitude (in Ft)", transAlt, T::Real32),
    ROW("Speed Limit (in Kts)", speedLimit, T::Real32),
    ROW("Vertical Angle (in Deg)", vertAngle, T::Real32),
    TEXT("Center Fix or TAA Pt", centerFix, 5),
    TEXT("Recommended Navaid ICAO code", centerFixIcao, 2),
    ROW("Center Fix Section Code", centerSection, T::Char),
    ROW("Center Fix Subsection Code", centerSubsection, T::Char),
    ROW("Speed Limit Description", speedDesc, T::Char),
    SHOWN("File record", fileRecord, T::Int16),
    SHOWN("File cycle", fileCycle, T::Int16),
};
} // namespace procleg

namespace routeleg {
using R = AirRefRouteLeg;
// The navigation performance is a text of three characters here, whereas the holding and procedure
// tables have it as a Real32; whatever is typed is taken without a number check.
constexpr RNavItemRow kRows[] = {
    TEXT("Customer Area Code", custArea, 4),
    TEXT("Route Ident", routeIdent, 6),
    ROW("Sequential Number", seqNr, T::Int16),
    TEXT("Fix Ident", fixIdent, 5),
    TEXT("Fix ICAO Code", fixIcao, 2),
    ROW("Fix Section Code", fixSection, T::Char),
    ROW("Fix Subsection Code", fixSubsection, T::Char),
    ROW("Continuous #", contNr, T::Int16),
    TEXT("Description Code", descCode, 4),
    ROW("Boundary Code", boundary, T::Char),
    ROW("Route Type", routeType, T::Char),
    ROW("Level", level, T::Char),
    ROW("Directional Restriction", direction, T::Char),
    TEXT("Cruize Table Identifier", cruiseTable, 2),
    ROW("EU Indicator", euIndicator, T::Char),
    TEXT("Recommanded Navaid", recNavaid, 4),
    TEXT("Recommanded Navaid ICAO Code", recNavaidIcao, 2),
    TEXT("Required Nav Performance (NM)", rnp, 3),
    ROW("Theta (Magnetic Bearing Deg)", theta, T::Real32),
    ROW("Rho (Distance to Navaid in NM)", rho, T::Real32),
    ROW("Outbound Magnetic Course (Deg)", outboundCourse, T::Real32),
    ROW("Route From Distance (NM)", distance, T::Real32),
    ROW("Inbound Magnetic Course (Deg)", inboundCourse, T::Real32),
    ROW("Minimum Altitude (Feet)", minAlt, T::Real32),
    ROW("Maximum Altitude (Feet)", maxAlt, T::Real32),
    ROW("Fix Radius Transition (NM)", fixRadius, T::Real32),
    SHOWN("File record", fileRecord, T::Int16),
    SHOWN("File cycle", fileCycle, T::Int16),
};
} // namespace routeleg

#undef ROW
#undef TEXT
#undef SHOWN

// Expands to two initialisers, offset and size. A kind without an ICAO field writes kNoIcao and 0
// in their place.
#define FIELD(R, field) offsetof(R, field), sizeof(R::field)

// The first pair of offset and size is the caption's text, the second the ICAO code's. The closing
// flag allows an empty code to be filled from the remembered one; runways and restricted areas
// have it false, so saving them updates the remembered code but showing them does not use it.
constexpr RNavItemKind kKinds[] = {
    {RNAV_NAVAID, "Navaid: ", FIELD(GeoRefNavaid, name), navaid::kRows, FIELD(GeoRefNavaid, icao), true},
    {RNAV_WAYPOINT, "Waypoint: ", FIELD(GeoRefWaypoint, name), waypoint::kRows, FIELD(GeoRefWaypoint, icao), true},
    {RNAV_HOLDING, "Holding: ", FIELD(GeoRefHolding, name), holding::kRows, FIELD(GeoRefHolding, icao), true},
    {RNAV_AIRPORT, "Airport: ", FIELD(GndRefAirport, name), airport::kRows, FIELD(GndRefAirport, icao), true},
    {RNAV_RUNWAY, "Runway: ", FIELD(GndRefRunway, ident), runway::kRows, FIELD(GndRefRunway, airportIcao), false},
    {RNAV_REGION, "FIR/UIR: ", FIELD(RNavRegion, ident), region::kRows, kNoIcao, 0, false},
    {RNAV_RESTRICT, "Restricted: ", FIELD(RNavRestrict, designation), restrictive::kRows, FIELD(RNavRestrict, icao),
     false},
    {RNAV_PROC_LEG, "Procedure: ", FIELD(RNavProcLeg, procIdent), procleg::kRows, kNoIcao, 0, false},
    {RNAV_ROUTE_LEG, "Route Leg: ", FIELD(AirRefRouteLeg, routeIdent), routeleg::kRows, kNoIcao, 0, false},
};

#undef FIELD

// Each field holds what its type says, a text its width and a terminator.
constexpr bool fits(const RNavItemRow& row)
{
    // fieldValue and setFieldValue copy the size of the C++ type and ignore row.size, so a row
    // whose type does not match its field would reach into the neighbouring bytes. A text of width
    // 4 needs a field of at least 5 bytes.
    switch (row.type) {
    case T::Text: return row.width > 0 && static_cast<std::size_t>(row.width) < row.size;
    case T::Char: return row.size == 1;
    case T::Int16:
    case T::Int16ViaReal: return row.size == sizeof(std::int16_t);
    case T::Real32:
    case T::IntAsReal32: return row.size == sizeof(float);
    case T::Real64: return row.size == sizeof(double);
    case T::PointCount: return row.size == sizeof(DArray<RNavSpacePoint>);
    }
    // Reached only by a type without a case above, which is thereby rejected at compile time.
    return false;
}

constexpr bool wellFormed(const RNavItemKind& kind)
{
    // An ICAO field needs two bytes or more, because rnavFillIcaoCode copies up to icaoSize - 1
    // characters; with a size of 0 that subtraction would wrap to a huge count.
    return std::all_of(kind.rows.begin(), kind.rows.end(), fits) && kind.captionSize > 0
           && (kind.icaoOffset == kNoIcao || kind.icaoSize > 1);
}
// A table edit that breaks these rules stops the build instead of damaging records at run time.
static_assert(std::all_of(std::begin(kKinds), std::end(kKinds), wellFormed));

// Holds three characters and a terminator. It outlives any single item or dialog; the
// RNavItemDialog constructor empties it through rnavForgetIcaoCode.
char lastIcaoCode[4] = {};

template <class V>
V fieldValue(const void* item, const RNavItemRow& row)
{
    // memcpy makes no assumption about alignment or aliasing for an address computed from an
    // untyped pointer. The caller picks V by row.type, which fits has matched to the field's size.
    V value;
    std::memcpy(&value, static_cast<const char*>(item) + row.offset, sizeof value);
    return value;
}

template <class V>
void setFieldValue(void* item, const RNavItemRow& row, V value)
{
    // The size written is that of V, so the argument must already have the field's exact type: an
    // int passed for an Int16 row would write four bytes over a two-byte field.
    std::memcpy(static_cast<char*>(item) + row.offset, &value, sizeof value);
}

// A text field up to its terminator, never beyond the field.
std::string textField(const void* item, std::size_t offset, std::size_t size)
{
    // A field filled to its last byte without a terminator is read to its end and no further.
    const char* text = static_cast<const char*>(item) + offset;
    return std::string(text, strnlen(text, size));
}

// Leading blanks and a '+' skipped, as the C conversions do.
const char* numberStart(const std::string& text)
{
    // The cast to unsigned char is needed because isspace is undefined for negative values, which
    // accented characters may have. std::from_chars accepts neither blanks nor a leading '+', so
    // both are passed here: "  +12" starts at "12". In "+-5" the '+' stays, so that the parse
    // fails and gives 0 rather than -5.
    const char* at = text.c_str();
    while (*at && std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    if (*at == '+' && at[1] != '-')
        ++at;
    return at;
}

// The leading decimal integer; 0 without digits; none when it does not fit a long long.
std::optional<long long> leadingInteger(const std::string& text)
{
    const char* at = numberStart(text);
    long long value = 0;
    // Parsing stops at the first character that does not belong to the number: "12abc" gives 12.
    // Empty or wordy text leaves end at the start and counts as 0, so only a number that is too
    // large is refused.
    const auto [end, error] = std::from_chars(at, text.c_str() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return end == at ? 0 : value;
}

// The leading real number; 0 when nothing parses; none when it overflows a double.
std::optional<double> leadingReal(const std::string& text)
{
    const char* at = numberStart(text);
    double value = 0;
    // std::from_chars ignores the locale, so the decimal sign is a point, matching what the lines
    // show under the C locale; "12,5" gives 12.
    const auto [end, error] = std::from_chars(at, text.c_str() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return std::nullopt;
    return end == at ? 0.0 : value;
}

std::optional<std::int16_t> int16Of(std::optional<long long> value)
{
    // An absent value passes through as absent, so a parse failure and a range failure reach the
    // caller alike. 32767 is kept, 32768 is refused.
    if (!value || *value < std::numeric_limits<std::int16_t>::min()
        || *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int16_t> int16OfReal(std::optional<double> value)
{
    // Cut toward zero; NaN and the infinities fail the comparison.
    if (!value || !(std::fabs(*value) < 1e18))
        return std::nullopt;
    return int16Of(static_cast<long long>(*value));
}

std::optional<float> real32Of(std::optional<double> value)
{
    // Tested before the cast, since converting a double beyond the range of float is undefined.
    // "1e39" is refused, while a value that merely has too many digits is rounded to the nearest
    // float.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

// Writes the row's value; false, nothing written, when the field cannot hold it. With write
// false it only checks.
bool storeRow(void* item, const RNavItemRow& row, const std::string& value, bool write)
{
    // Checking and writing share one parse per type, so a value accepted by the checking pass
    // cannot fail in the writing pass.
    switch (row.type) {
    case T::Text: {
        if (write) {
            char* field = static_cast<char*>(item) + row.offset;
            // Zeroing the whole field first removes the tail of a longer old text and supplies the
            // terminator, as the width is below the size. Text that is too long is cut, not
            // refused: "PARIS" in a row of width 4 is stored as "PARI".
            std::memset(field, 0, row.size);
            std::memcpy(field, value.data(), std::min(value.size(), static_cast<std::size_t>(row.width)));
        }
        return true;
    }
    case T::Char:
        // Only the first character is kept. An empty value stores a zero byte, which rnavRowLine
        // shows as an empty value again.
        if (write)
            setFieldValue(item, row, value.empty() ? '\0' : value[0]);
        return true;
    case T::Int16:
    case T::Int16ViaReal: {
        // Text without digits is stored as 0, so clearing the row sets the number to zero; "40000"
        // returns false and leaves the field as it was.
        const auto number = row.type == T::Int16 ? int16Of(leadingInteger(value)) : int16OfReal(leadingReal(value));
        if (number && write)
            setFieldValue(item, row, *number);
        return number.has_value();
    }
    case T::Real32:
    case T::IntAsReal32: {
        // Both types fill a float, but IntAsReal32 reads just the leading integer: "4.7" is stored
        // as 4.7 in a Real32 row and as 4.0 in the other.
        const auto number = row.type == T::Real32 ? real32Of(leadingReal(value)) : real32Of(leadingInteger(value));
        if (number && write)
            setFieldValue(item, row, *number);
        return number.has_value();
    }
    case T::Real64: {
        const auto number = leadingReal(value);
        if (number && write)
            setFieldValue(item, row, *number);
        return number.has_value();
    }
    // The count belongs to the array and cannot be set from text, so the value is accepted and
    // ignored.
    case T::PointCount: return true;
    }
    return true;
}

void rememberIcaoCode(const RNavItemKind& kind, const void* item)
{
    if (kind.icaoOffset == kNoIcao)
        return;
    // A record with an empty code leaves the remembered one in place, so one blank item does not
    // interrupt the prefilling of the next.
    const std::string code = textField(item, kind.icaoOffset, kind.icaoSize);
    if (code.empty())
        return;
    // The buffer is zeroed first so that a shorter code leaves no tail of the previous one; the
    // copy is capped at three characters to keep the terminator.
    std::memset(lastIcaoCode, 0, sizeof lastIcaoCode);
    std::memcpy(lastIcaoCode, code.data(), std::min(code.size(), sizeof lastIcaoCode - 1));
}

} // namespace

const RNavItemKind* rnavItemKind(int kind)
{
    // The pointer returned refers to a constant table that lives as long as the program, so
    // callers may keep it and must not free it. An unknown kind gives null, which the functions
    // below take as nothing to do.
    for (const RNavItemKind& each : kKinds)
        if (each.kind == kind)
            return &each;
    return nullptr;
}

std::string rnavRowLine(const RNavItemRow& row, const void* item)
{
    // snprintf stops at the buffer's size and still terminates, so a long value is cut instead of
    // overrunning; a Real64 near 1e300 alone would need some 300 digits in %f.
    char line[kRNavLineSize];
    switch (row.type) {
    case T::Text: {
        const std::string text = textField(item, row.offset, row.size);
        std::snprintf(line, sizeof line, "%s=%s", row.key, text.c_str());
        break;
    }
    case T::Char: {
        const char value = fieldValue<char>(item, row);
        if (value)
            std::snprintf(line, sizeof line, "%s=%c", row.key, value);
        else
            std::snprintf(line, sizeof line, "%s=", row.key);
        break;
    }
    case T::Int16:
    case T::Int16ViaReal: std::snprintf(line, sizeof line, "%s=%d", row.key, fieldValue<std::int16_t>(item, row)); break;
    // Six decimals are shown, for a latitude steps of about 0.1 m. The rounding reaches the record
    // only if the row is edited, since an unchanged text is not stored.
    case T::Real32: std::snprintf(line, sizeof line, "%s=%f", row.key, double(fieldValue<float>(item, row))); break;
    case T::Real64: std::snprintf(line, sizeof line, "%s=%f", row.key, fieldValue<double>(item, row)); break;
    case T::IntAsReal32: {
        const float value = fieldValue<float>(item, row);
        // Casting NaN, an infinity or a value beyond int is undefined, so these show as 0. The
        // constant rounds to 2147483648 as a float, hence the strict comparison: the largest float
        // that passes is 2147483520. A field of 4.5 shows as 4 and keeps its half while the row is
        // left alone.
        const bool fits = std::isfinite(value) && std::fabs(value) < 2147483647.0f;
        std::snprintf(line, sizeof line, "%s=%d", row.key, fits ? static_cast<int>(value) : 0);
        break;
    }
    case T::PointCount: {
        // The offset leads to the array object inside the record, so the address is reinterpreted
        // in place and nothing is copied. fits has compared only the size, so the table must name
        // a field of exactly this type.
        const auto* points = reinterpret_cast<const DArray<RNavSpacePoint>*>(static_cast<const char*>(item) + row.offset);
        std::snprintf(line, sizeof line, "%s=%d", row.key, points->nbElem());
        break;
    }
    }
    return line;
}

std::vector<std::string> rnavItemLines(int kind, const void* item)
{
    std::vector<std::string> lines;
    const RNavItemKind* table = rnavItemKind(kind);
    if (!table || !item)
        return lines;
    // Read-only rows get their line too, which keeps line i and row i together for rnavStoreItem.
    for (const RNavItemRow& row : table->rows)
        lines.push_back(rnavRowLine(row, item));
    return lines;
}

std::string rnavItemCaption(int kind, const void* item)
{
    const RNavItemKind* table = rnavItemKind(kind);
    if (!table || !item)
        return {};
    return table->header + textField(item, table->captionOffset, table->captionSize);
}

std::string rnavLineValue(const std::string& line)
{
    // Cutting at the first '=' leaves later ones in the value: "Airport Name=A=B" yields "A=B". A
    // line without the sign yields an empty value.
    const std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

const char* rnavLastIcaoCode()
{
    return lastIcaoCode;
}

void rnavForgetIcaoCode()
{
    std::memset(lastIcaoCode, 0, sizeof lastIcaoCode);
}

void rnavFillIcaoCode(int kind, void* item)
{
    const RNavItemKind* table = rnavItemKind(kind);
    if (!table || !item || !table->fillsIcao)
        return;
    char* code = static_cast<char*>(item) + table->icaoOffset;
    // A code already present is never replaced, and with nothing remembered zero bytes are copied.
    // The cap leaves the last byte of the field alone, so a three-character code entering a
    // three-byte field is cut to two.
    if (code[0] == '\0')
        std::memcpy(code, lastIcaoCode, std::min(std::strlen(lastIcaoCode), table->icaoSize - 1));
}

RNavStoreRefusal rnavStoreItem(int kind, void* item, std::span<const std::string> shown,
                               std::span<const std::string> values)
{
    const RNavItemKind* table = rnavItemKind(kind);
    if (!table || !item)
        return {};
    // The shortest of the three lists decides, so a short list of values leaves the remaining rows
    // untouched and surplus values are ignored.
    const std::size_t count = std::min({table->rows.size(), shown.size(), values.size()});
    // The comparison is made on text: "05" typed over "5" counts as edited and stores the same
    // number again, while a changed read-only row is skipped.
    auto edited = [&](std::size_t i) { return table->rows[i].stored && values[i] != shown[i]; };
    // The first pass only checks, so that a save is all or nothing: if row 7 is out of range, rows
    // 0 to 6 have not been written yet. The key of the first row that fails is returned for the
    // warning.
    for (std::size_t i = 0; i < count; ++i)
        if (edited(i) && !storeRow(item, table->rows[i], values[i], false))
            return {table->rows[i].key};
    for (std::size_t i = 0; i < count; ++i)
        if (edited(i))
            storeRow(item, table->rows[i], values[i], true);
    // Done after the writing pass, so a code just typed is the one remembered; it happens even
    // when no row was edited, but not after a refusal.
    rememberIcaoCode(*table, item);
    return {};
}

/*
 * Turns the values of an OpenFlight header into the texts of the header window. Codes go through
 * name tables that fall back to the bare number, the other values through number or coordinate
 * formatting. The texts and the table of edit names match by index alone, so an entry added,
 * removed or moved in one needs the same change in the other, and a new count in
 * kOpenFltHeaderEdits.
 */
#include "editors/terrain/OpenFltHeader.h"

#include <charconv>
#include <iterator>

#include "core/Format.h"
#include "core/Str.h"
#include "terrain/OpenFltDb.h"

namespace {

constexpr int kAxisDecimals = 5;

// The name of a code from a table starting at code first; the code in decimal outside it.
template <size_t N>
std::string codeName(int code, int first, const char* const (&names)[N])
{
    const int at = code - first;
    // Null entries mark codes without a name and are treated like codes outside the table: vertex
    // unit 4 gives "Feet", 2 gives "2".
    if (at >= 0 && at < static_cast<int>(N) && names[at])
        return names[at];
    return std::to_string(code);
}

} // namespace

const std::array<OpenFltHeaderEdit, kOpenFltHeaderEdits> kOpenFltHeaderEditNames = {{
    {"tf_revision", "Label1"},      {"tf_vertex_unit", "Label2"},   {"tf_project_type", "Label3"},
    {"tf_southwestX", "Label4"},    {"tf_southwestY", "Label5"},    {"tf_deltaX", "Label6"},
    {"tf_deltaY", "Label7"},        {"tf_deltaZ", "Label8"},        {"tf_southwestlat", "Label9"},
    {"tf_southwestlon", "Label10"}, {"tf_northeastlat", "Label11"}, {"tf_northeastlon", "Label12"},
    {"tf_originlat", "Label13"},    {"tf_originlon", "Label14"},    {"tf_lambertUplat", "Label15"},
    {"tf_lambertLowlon", "Label16"}, {"tf_radius", "Label17"},      {"tf_earthModel", "Label18"},
    {"tf_UTMzone", "Label19"},      {"tf_earthMajor", "Label20"},   {"tf_earthMinor", "Label21"},
}};

std::string vertexUnitText(int code)
{
    static const char* const names[] = {"Meters", "Kilometers", nullptr, nullptr, "Feet", "Inches", nullptr, nullptr,
                                        "Nautical miles"};
    return codeName(code, 0, names);
}

std::string projectionText(int code)
{
    static const char* const names[] = {"Flat earth", "Trapezoidal", "Round earth", "Lambert",
                                        "UTM",        "Geodetic",    "Geocentric"};
    return codeName(code, 0, names);
}

std::string earthModelText(double code)
{
    static const char* const names[] = {"User defined ellipsoid", "WGS 1984", "WGS 1972", "Bessel", "Clarke 1866",
                                        "NAD 1927"};
    // The table starts at code -1, so the entry at index 1 belongs to code 0. The comparison is
    // exact on a double: 4 gives "NAD 1927", while 0.5 matches nothing and is printed as "0.5".
    for (int at = 0; at < static_cast<int>(std::size(names)); ++at)
        if (code == at - 1)
            return names[at];
    return generalNumberText(code);
}

std::string generalNumberText(double value)
{
    char text[32];
    // The buffer holds the longest result, with sign, 15 digits, point and exponent, so the error
    // code is not looked at. to_chars writes no terminating null, which is why the string is built
    // from the length. 0.1 + 0.2 comes out as "0.3", and 1e15 as "1e+15".
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return std::string(text, static_cast<std::size_t>(end - text));
}

std::string latitudeText(double degrees)
{
    return degrees == 0.0 ? "0" : latToText(degrees, 0);
}

std::string longitudeText(double degrees)
{
    return degrees == 0.0 ? "0" : lonToText(degrees, 0);
}

std::array<std::string, kOpenFltHeaderEdits> openFltHeaderTexts(const OpenFltHeader& h)
{
    // The order must follow kOpenFltHeaderEditNames. The sixteenth text is a latitude, although
    // its edit's name ends in "lon". The two axes have a fixed number of decimals, unlike the
    // radius, which is a general number.
    return {std::to_string(h.revision),
            vertexUnitText(h.vertexUnits),
            projectionText(h.projection),
            generalNumberText(h.southWestX),
            generalNumberText(h.southWestY),
            generalNumberText(h.deltaX),
            generalNumberText(h.deltaY),
            generalNumberText(h.deltaZ),
            latitudeText(h.southWestLat),
            longitudeText(h.southWestLon),
            latitudeText(h.northEastLat),
            longitudeText(h.northEastLon),
            latitudeText(h.originLat),
            longitudeText(h.originLon),
            latitudeText(h.lambertUpperLat),
            latitudeText(h.lambertLowerLat),
            generalNumberText(h.radius),
            earthModelText(h.ellipsoid),
            std::to_string(h.utmZone),
            doubleToStr(h.majorAxis, kAxisDecimals),
            doubleToStr(h.minorAxis, kAxisDecimals)};
}

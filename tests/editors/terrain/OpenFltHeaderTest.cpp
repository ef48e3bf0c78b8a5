// The texts of the OpenFlight header window, one per header value.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Format.h"
#include "core/Str.h"
#include "editors/terrain/OpenFltHeader.h"
#include "terrain/OpenFltDb.h"

namespace {

// The text of one edit for a header of zeros but for one value.
std::string textOf(const char* edit, const std::function<void(OpenFltHeader&)>& set)
{
    OpenFltHeader header;
    set(header);
    // The texts and the table of edit names run in parallel: the text at one place belongs to the
    // edit named at that same place.
    const auto texts = openFltHeaderTexts(header);
    for (int at = 0; at < kOpenFltHeaderEdits; ++at)
        if (std::string(kOpenFltHeaderEditNames[at].edit) == edit)
            return texts[at];
    // A misspelt edit name in a test fails it here, instead of passing as an empty text.
    ADD_FAILURE() << "no edit " << edit;
    return {};
}

TEST(OpenFltHeaderTest, EachValueGivesItsEditsText)
{
    using H = OpenFltHeader;
    // Codes with a known name give that name, and others fall back to the plain number, as unit 2
    // or projection 7 do. The earth model is held as a fraction, so 0.5 must not be rounded to a
    // named model. Coordinates show up to 15 significant digits without trailing zeros:
    // 123456789.123456789 becomes 123456789.123457, nine digits before the point and six after,
    // and -2.0 becomes -2. The two earth axes instead always show five decimals.
    const struct {
        const char* edit;
        std::function<void(H&)> set;
        const char* text;
    } rows[] = {
        {"tf_revision", [](H& h) { h.revision = 1640; }, "1640"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 0; }, "Meters"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 1; }, "Kilometers"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 4; }, "Feet"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 5; }, "Inches"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 8; }, "Nautical miles"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = 2; }, "2"},
        {"tf_vertex_unit", [](H& h) { h.vertexUnits = -3; }, "-3"},
        {"tf_project_type", [](H& h) { h.projection = 0; }, "Flat earth"},
        {"tf_project_type", [](H& h) { h.projection = 3; }, "Lambert"},
        {"tf_project_type", [](H& h) { h.projection = 4; }, "UTM"},
        {"tf_project_type", [](H& h) { h.projection = 6; }, "Geocentric"},
        {"tf_project_type", [](H& h) { h.projection = 7; }, "7"},
        {"tf_project_type", [](H& h) { h.projection = -2; }, "-2"},
        {"tf_earthModel", [](H& h) { h.ellipsoid = 0; }, "WGS 1984"},
        {"tf_earthModel", [](H& h) { h.ellipsoid = 4; }, "NAD 1927"},
        {"tf_earthModel", [](H& h) { h.ellipsoid = -1; }, "User defined ellipsoid"},
        {"tf_earthModel", [](H& h) { h.ellipsoid = 7; }, "7"},
        {"tf_earthModel", [](H& h) { h.ellipsoid = 0.5; }, "0.5"},
        {"tf_southwestX", [](H& h) { h.southWestX = 1234.5; }, "1234.5"},
        {"tf_southwestX", [](H& h) { h.southWestX = 0.1; }, "0.1"},
        {"tf_southwestY", [](H& h) { h.southWestY = 123456789.123456789; }, "123456789.123457"},
        {"tf_deltaZ", [](H& h) { h.deltaZ = -2.0; }, "-2"},
        {"tf_radius", [](H& h) { h.radius = 6371000.0; }, "6371000"},
        {"tf_UTMzone", [](H& h) { h.utmZone = 33; }, "33"},
        {"tf_earthMajor", [](H& h) { h.majorAxis = 6378137.0; }, "6378137.00000"},
        {"tf_earthMinor", [](H& h) { h.minorAxis = 6356752.3142; }, "6356752.31420"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.edit) + " " + row.text);
        EXPECT_EQ(textOf(row.edit, row.set), row.text);
    }
}

TEST(OpenFltHeaderTest, AnglesFollowTheNotationAndZeroShowsZeroInBoth)
{
    for (int decimal : {0, 1}) {
        SCOPED_TRACE(decimal);
        // The notation is a global setting, so it is set anew on each pass, before any text is
        // made.
        setDecimalDegrees(decimal);
        // Zero is an exception: it shows as a bare "0", neither as 0.000000 nor in degrees,
        // minutes and seconds.
        EXPECT_EQ(textOf("tf_originlat", [](OpenFltHeader&) {}), "0");
        EXPECT_EQ(textOf("tf_originlon", [](OpenFltHeader&) {}), "0");
        // The expected text comes from the shared formatter under the same setting, so this holds
        // in both notations. Fixed texts follow after the loop.
        EXPECT_EQ(textOf("tf_southwestlat", [](OpenFltHeader& h) { h.southWestLat = 33.5; }),
                  std::string(latToText(33.5, 0)));
        EXPECT_EQ(textOf("tf_northeastlon", [](OpenFltHeader& h) { h.northEastLon = -151.25; }),
                  std::string(lonToText(-151.25, 0)));
        // Despite its name this edit shows a latitude, so the latitude formatter gives the
        // expected text.
        EXPECT_EQ(textOf("tf_lambertLowlon", [](OpenFltHeader& h) { h.lambertLowerLat = -12.0; }),
                  std::string(latToText(-12.0, 0)));
    }
    // Both notations of one angle, written out: half a degree is 30 minutes, so 33.5 reads
    // 33.500000 or N33:30:0.000. Ending with 0 leaves the global setting there for later tests.
    setDecimalDegrees(1);
    EXPECT_EQ(textOf("tf_originlat", [](OpenFltHeader& h) { h.originLat = 33.5; }), "33.500000");
    setDecimalDegrees(0);
    EXPECT_EQ(textOf("tf_originlat", [](OpenFltHeader& h) { h.originLat = 33.5; }), "N33:30:0.000");
    freeGlobalStrings();
}

TEST(OpenFltHeaderTest, EveryEditHasItsOwnNameAndLabel)
{
    for (int at = 0; at < kOpenFltHeaderEdits; ++at) {
        // Labels count from 1 and the table from 0, so entry 0 carries "Label1".
        EXPECT_EQ(std::string(kOpenFltHeaderEditNames[at].label), "Label" + std::to_string(at + 1));
        // Compares with the earlier entries only, which meets each pair once. A name used twice
        // would also mislead textOf(), which stops at the first match.
        for (int other = 0; other < at; ++other)
            EXPECT_STRNE(kOpenFltHeaderEditNames[at].edit, kOpenFltHeaderEditNames[other].edit);
    }
}

} // namespace

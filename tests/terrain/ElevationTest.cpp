/*
 * Tests the elevation layer end to end: DTED, SRTM, ASCII grid and DEM files are opened through
 * it, then posts, corners, ranges and interpolated altitudes are checked against known values or
 * an independent calculation. The fixture's layer is the elevation member of its terrain, so what
 * a test opens on the layer is what the terrain's queries answer from. Small files and maps are
 * built by helpers here; larger ones come from the fixture folder. The last two tests compare
 * query results bit by bit with a plain bilinear written out in this file, so a change to the
 * order of arithmetic on either side can fail them.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "TestPaths.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "database/Database.h"
#include "map/Draw.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

std::string elevationFixture(const std::string& name)
{
    return fixturePath() + "/terrain/" + name;
}

// The gunzipped bytes of a fixture.
std::string gunzipped(const std::string& path)
{
    // A file that can't be opened yields an empty string, which then shows up as a failed open of
    // the layer in the calling test.
    gzFile in = gzopen(path.c_str(), "rb");
    std::string bytes;
    if (!in)
        return bytes;
    char chunk[65536];
    int got = 0;
    // gzread returns 0 at the end of the data and a negative number on error, and both end the
    // loop, so a damaged archive gives back the bytes read up to that point.
    while ((got = gzread(in, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<size_t>(got));
    gzclose(in);
    return bytes;
}

// Takes longitude first, while WCoord's geodetic form takes latitude first: x holds the latitude
// and y the longitude until the conversion to flat coordinates.
WCoord flatOf(double lon, double lat)
{
    WCoord position(WC_LLA, lat, lon, 0.0);
    position.convert(WC_XYZ);
    return position;
}

// Text right-aligned in a fixed-width field of a DEM record, columns counted from 1.
void put(std::string& record, size_t column, size_t width, const std::string& text)
{
    // The text must be no longer than the field, or it would run into the columns before it. For
    // example, put(b, 7, 6, "2") writes at offset 7 - 1 + 6 - 1 = 11, the last character of
    // columns 7 to 12. The record keeps its length, so later columns don't move.
    record.replace(column - 1 + width - text.size(), text.size(), text);
}

// A geographic DEM of three profiles of three posts, 3 arc-seconds apart, from (-122, 37);
// the posts are 10 x profile + row metres with a datum of 5 and elevations in metres.
std::string handMadeDem(int planimetricCode)
{
    // Records are 1024 characters padded with blanks: one header, then one record for each
    // profile, 4096 bytes in all.
    std::string a(1024, ' ');
    put(a, 1, 40, "HANDMADE");
    // The geographic test passes 0 here, and the refusal test passes 1 to get a file that differs
    // in this field alone.
    put(a, 157, 6, std::to_string(planimetricCode));
    put(a, 529, 6, "3");
    put(a, 535, 6, "2");
    put(a, 541, 6, "4");
    put(a, 817, 12, "0.300000E+01");
    put(a, 829, 12, "0.300000E+01");
    put(a, 841, 12, "0.100000E+01");
    put(a, 853, 6, "1");
    // The number of profiles the header promises; the broken-file test overwrites this field to
    // promise more than the bytes hold.
    put(a, 859, 6, "3");
    std::string bytes = a;
    for (int profile = 0; profile < 3; ++profile) {
        std::string b(1024, ' ');
        put(b, 1, 6, "1");
        put(b, 7, 6, std::to_string(profile + 1));
        put(b, 13, 6, "3");
        put(b, 19, 6, "1");
        // Positions are in arc-seconds with a D exponent: -122 x 3600 = -439200 and 37 x 3600 =
        // 133200. Each profile lies 3 seconds east of the one before.
        put(b, 25, 24, std::to_string(-439200 + 3 * profile) + ".00000000000D+00");
        put(b, 49, 24, "133200.00000000000D+00");
        // The profile's datum, which the reader has to add to each stored value. Profile 1, row 2
        // is stored as 10 + 2 - 5 = 7 and must be read as 12.
        put(b, 73, 24, "5.000000000000000D+00");
        for (int row = 0; row < 3; ++row)
            put(b, 145 + 6 * row, 6, std::to_string(10 * profile + row - 5));
        bytes += b;
    }
    return bytes;
}

// The altitude at a position of the map's own kind as the clamped bilinear over the four posts
// round it gives it, spelt out plainly; false outside the corners or beside a void post.
bool clampedAltitude(const DtedMap& map, const WCoord& at, double& altitude)
{
    // The corners themselves count as inside. The comparison is made in the position's own axes,
    // before east and north are told apart, because the corners are of the same kind as the
    // position.
    if (!(at.x >= map.lowerLeft().x && at.x <= map.upperRight().x && at.y >= map.lowerLeft().y
          && at.y <= map.upperRight().y) || map.posts().empty())
        return false;
    // In a geodetic position x is the latitude and y the longitude, so east and north swap places
    // compared with a flat one.
    const double east = map.geographic() ? at.y : at.x;
    const double north = map.geographic() ? at.x : at.y;
    // Corners may reach past the outermost posts, and clamping gives such a margin the altitude of
    // the edge. Dividing by a signed step also handles grids that run west or south: with posts
    // from 100 at a step of -10, east 75 gives column 2.5.
    const double col = std::max(0.0, std::min((east - map.east0()) / map.eastStep(), map.cols() - 1.0));
    const double row = std::max(0.0, std::min((north - map.north0()) / map.northStep(), map.rows() - 1.0));
    // The cell starts at most at the last column but one, so a position on the last column gets u
    // = 1 in the final cell rather than a cell beyond the grid. With a single column, cols - 2 is
    // -1 and is raised to 0; c1 is then 0 as well and u is 0, so the same post serves both sides.
    // Truncation equals rounding down here, since col is never negative.
    const int c = std::max(0, std::min(static_cast<int>(col), map.cols() - 2));
    const int r = std::max(0, std::min(static_cast<int>(row), map.rows() - 2));
    const int c1 = std::min(c + 1, map.cols() - 1);
    const int r1 = std::min(r + 1, map.rows() - 1);
    const int p00 = map.post(c, r), p10 = map.post(c1, r), p01 = map.post(c, r1), p11 = map.post(c1, r1);
    // The minimum finds a void only as long as no real post is lower than kVoid. One void among
    // the four is enough to refuse an answer, even where its weight would be zero, as on a post
    // whose neighbour is void.
    if (std::min({p00, p10, p01, p11}) == DtedMap::kVoid)
        return false;
    const double u = col - c;
    const double v = row - r;
    // Interpolates along east on both rows first, then along north. The order matters because the
    // results are compared bit for bit, and another order of the same formula can round
    // differently.
    const double south = p00 + (p10 - p00) * u;
    const double northAltitude = p01 + (p11 - p01) * u;
    altitude = south + (northAltitude - south) * v;
    return true;
}

// How many answers of the query differ in any bit from the plain clamped bilinear (none where
// that has no value), with the first of them; empty when every answer is the same.
template <class Query>
std::string differences(const DtedMap& map, const std::vector<WCoord>& positions, Query query,
                        double none = kNoAltitude)
{
    // Returns text rather than a bool so that a failed comparison with "" prints the number of
    // mismatches and the first position.
    int count = 0;
    std::string first;
    for (const WCoord& at : positions) {
        double expected = none;
        if (!clampedAltitude(map, at, expected))
            expected = none;
        const double answered = query(at);
        // Comparing the bits is stricter than ==, as it also tells 0.0 from -0.0. The count goes
        // up only for a mismatch, because && skips its right side otherwise, and the text is built
        // for the first one alone.
        if (std::bit_cast<std::uint64_t>(answered) != std::bit_cast<std::uint64_t>(expected) && count++ == 0) {
            // Seventeen significant digits are enough to tell any two doubles apart, so a
            // difference in the last bit is visible in the message.
            std::ostringstream text;
            text << std::setprecision(17) << "(" << at.x << ", " << at.y << ") answers " << answered << ", not "
                 << expected;
            first = text.str();
        }
    }
    return count ? std::to_string(count) + " differ, first " + first : std::string();
}

// A map of cols x rows posts from (east0, north0), its corners the grid's grown by margin steps
// on each side (a negative margin narrows them), of kind WC_LLA or WC_XYZ; post i is 7 i - 20 and
// each post listed in voids is void.
DtedMap handMadeMap(int kind, int cols, int rows, double east0, double north0, double eastStep,
                    double northStep, double margin, const std::vector<int>& voids)
{
    DtedMap map;
    map.setPlacement(east0, north0, eastStep, northStep);
    // A negative step makes first the larger of the two, hence the min and max that follow. With
    // posts from 100, four columns, a step of -10 and a margin of 0.25, first is 102.5 and last is
    // 67.5, so the corners run from 67.5 to 102.5.
    const double first = east0 - margin * eastStep, last = east0 + (cols - 1 + margin) * eastStep;
    const double west = std::min(first, last), east = std::max(first, last);
    const double bottom = north0 - margin * northStep, top = north0 + (rows - 1 + margin) * northStep;
    const double south = std::min(bottom, top), north = std::max(bottom, top);
    // Geodetic corners take latitude before longitude, flat ones east before north.
    map.setCorners(kind == WC_LLA ? WCoord(WC_LLA, south, west, 0.0) : WCoord(WC_XYZ, west, south, 0.0),
                   kind == WC_LLA ? WCoord(WC_LLA, north, east, 0.0) : WCoord(WC_XYZ, east, north, 0.0));
    // The posts climb by 7 with their index, so reading a wrong neighbour changes the result.
    // Indices in voids must be below cols x rows, as they are used without a check.
    std::vector<std::int16_t> posts;
    for (int i = 0; i < cols * rows; ++i)
        posts.push_back(static_cast<std::int16_t>(7 * i - 20));
    for (int i : voids)
        posts[static_cast<size_t>(i)] = DtedMap::kVoid;
    map.setPosts(cols, rows, std::move(posts));
    return map;
}

// Positions of the map's kind on a lattice of quarter steps from a step and a half south-west of
// its corners to as far beyond them, each also a hair either side, so that the queries meet the
// posts, the edges and the margins.
std::vector<WCoord> latticeOver(const DtedMap& map)
{
    const bool geographic = map.geographic();
    const double west = geographic ? map.lowerLeft().y : map.lowerLeft().x;
    const double south = geographic ? map.lowerLeft().x : map.lowerLeft().y;
    // Absolute steps keep the walk going north-east from the lower left corner, even for a map
    // whose posts run west or south.
    const double eastStep = std::abs(map.eastStep()), northStep = std::abs(map.northStep());
    std::vector<WCoord> positions;
    for (int j = 0; j <= 4 * (map.rows() + 3); ++j)
        for (int i = 0; i <= 4 * (map.cols() + 3); ++i) {
            // With 5 columns i runs from 0 to 32, which is from 1.5 steps west of the corner to
            // 6.5 steps east of it; i = 6 falls on the corner itself. The neighbouring doubles on
            // both sides then test whether the edge is inclusive to the last bit.
            const double east = west + (i / 4.0 - 1.5) * eastStep;
            const double north = south + (j / 4.0 - 1.5) * northStep;
            for (double e : {std::nextafter(east, -1e300), east, std::nextafter(east, 1e300)})
                for (double n : {std::nextafter(north, -1e300), north, std::nextafter(north, 1e300)})
                    positions.push_back(geographic ? WCoord(WC_LLA, n, e, 0.0) : WCoord(WC_XYZ, e, n, 0.0));
        }
    // The corners are added as stored, since the lattice can miss the upper right one: five
    // columns with a margin of 0.7 span 5.4 steps, which is no multiple of a quarter.
    positions.push_back(map.lowerLeft());
    positions.push_back(map.upperRight());
    return positions;
}

// Gives each test its own temporary folder and an empty terrain. The destructor's body runs before
// the members are destroyed, so the global strings are freed while the terrain still exists.
class ElevationTest : public ::testing::Test {
protected:
    ~ElevationTest() override { freeGlobalStrings(); }

    // The file written under the test folder.
    std::string written(const std::string& name, const std::string& bytes) const
    {
        // The name is part of the test data as well as the bytes: an SRTM tile, for instance,
        // takes its corner from it.
        writeBytes(folder_.file(name), bytes);
        return folder_.file(name);
    }

    TempDir folder_;
    TerrainRep terrain;
    // A reference into terrain, so it has to be declared after it.
    ElevRep& layer = terrain.elevation;
};

TEST_F(ElevationTest, ADtedCellReadsItsPostsCornersAndRangeAsTheOracleGives)
{
    GuiLogCapture log;
    ASSERT_EQ(layer.open(elevationFixture("dted0/w122_n37.dt0").c_str()), 1) << log.text();
    ASSERT_EQ(layer.maps.size(), 1u);
    const DtedMap& map = layer.maps[0];
    EXPECT_EQ(map.cols(), 121);
    EXPECT_EQ(map.rows(), 121);
    EXPECT_EQ(map.lowerLeft().kind, WC_LLA);
    EXPECT_DOUBLE_EQ(map.lowerLeft().x, 37.0);
    EXPECT_DOUBLE_EQ(map.lowerLeft().y, -122.0);
    EXPECT_NEAR(map.upperRight().x, 38.0, 1e-12);
    EXPECT_NEAR(map.upperRight().y, -121.0, 1e-12);
    // Rows count from the south, so row 120 of 121 is the northern edge.
    EXPECT_EQ(map.post(0, 120), 41) << "the north-west post";
    EXPECT_TRUE(terrain.hasExtent());
    EXPECT_EQ(terrain.getMinAlt(), -17.0f);
    EXPECT_EQ(terrain.getMaxAlt(), 1232.0f);
    EXPECT_EQ(layer.lowerLeft.z, -17.0);
    EXPECT_EQ(layer.upperRight.z, 1232.0);
    // Neither expected value is 0, so a call that reports success without filling these in would
    // be noticed.
    float lowest = 0.0f;
    float highest = 0.0f;
    ASSERT_TRUE(terrain.altitudeExtent(lowest, highest));
    EXPECT_EQ(lowest, -17.0f);
    EXPECT_EQ(highest, 1232.0f);

    struct Case {
        double lon, lat, altitude;
    };
    // These positions fall on posts: 120 steps span one degree, so -121.75, 37.25 is column 30,
    // row 30. The tolerance is for the conversion to flat coordinates and back, not for
    // interpolation.
    for (const Case& c : {Case{-121.5, 37.5, 864}, Case{-121.75, 37.25, 184}, Case{-121.25, 37.75, 2}})
        EXPECT_NEAR(terrain.getAltAtPos(flatOf(c.lon, c.lat)), c.altitude, 1e-3) << c.lon << " " << c.lat;
    const WCoord flat = flatOf(-121.5, 37.5);
    EXPECT_NEAR(terrain.getAltAt(flat.x, flat.y), 864.0, 1e-3);
}

TEST_F(ElevationTest, EachDtedCellGivesTheOraclesRange)
{
    struct Case {
        const char* file;
        int lowest, highest;
    };
    for (const Case& c : {Case{"w122_n37.dt0", -17, 1232}, Case{"w121_n37.dt0", 12, 1677},
                          Case{"w122_n36.dt0", 0, 1668}, Case{"w123_n37.dt0", 0, 918}}) {
        // A new layer for each cell keeps the range of one file from reaching the next.
        ElevRep cell;
        ASSERT_EQ(cell.open(elevationFixture(std::string("dted0/") + c.file).c_str()), 1) << c.file;
        EXPECT_EQ(cell.getMinAlt(), c.lowest) << c.file;
        EXPECT_EQ(cell.getMaxAlt(), c.highest) << c.file;
    }
}

TEST_F(ElevationTest, AnSrtmTileReadsRowsNorthToSouthAtTheCornerItsNameGives)
{
    const std::string path = written("S46W066.hgt", gunzipped(elevationFixture("S46W066.hgt.gz")));
    ASSERT_EQ(layer.open(path.c_str()), 1);
    const DtedMap& map = layer.maps[0];
    EXPECT_EQ(map.cols(), 3601);
    EXPECT_EQ(map.rows(), 3601);
    EXPECT_DOUBLE_EQ(map.lowerLeft().x, -46.0);
    EXPECT_DOUBLE_EQ(map.lowerLeft().y, -66.0);
    EXPECT_EQ(terrain.getMinAlt(), -3.0f);
    EXPECT_EQ(terrain.getMaxAlt(), 146.0f);

    // A position between posts, about 286.03 columns east and 3510.87 rows north of the corner, so
    // the nearest post is column 286, row 3511. Its 25 metres and the interpolated 24.87 are
    // checked separately, which tells a misread row from a wrong interpolation.
    const double lon = -65.92054637662613;
    const double lat = -45.02475838113942;
    const int col = static_cast<int>(std::lround((lon - map.east0()) / map.eastStep()));
    const int row = static_cast<int>(std::lround((lat - map.north0()) / map.northStep()));
    EXPECT_EQ(map.post(col, row), 25) << "the nearest post";
    EXPECT_NEAR(layer.getAltAt(WCoord(WC_LLA, lat, lon, 0.0)), 24.87, 0.005);
    EXPECT_NEAR(terrain.getAltAtPos(flatOf(lon, lat)), 24.87, 0.005);
}

TEST_F(ElevationTest, AsciiGridsReadTheirPostsVoidsAndFlatCorners)
{
    ASSERT_EQ(layer.open(elevationFixture("asc/gdal_nodata_float.asc").c_str()), 1);
    const DtedMap& map = layer.maps[0];
    EXPECT_EQ(map.cols(), 5);
    EXPECT_EQ(map.rows(), 5);
    EXPECT_EQ(map.lowerLeft().kind, WC_XYZ);
    // The corners are the outer edges of the cells, while the posts sit at the cell centres: five
    // cells of 60 metres reach from 440720 to 441020, and the first post is at 440750.
    EXPECT_EQ(map.lowerLeft().x, 440720.0);
    EXPECT_EQ(map.lowerLeft().y, 3750120.0);
    EXPECT_EQ(map.upperRight().x, 441020.0);
    EXPECT_EQ(map.upperRight().y, 3750420.0);
    EXPECT_EQ(terrain.getMinAlt(), 107.0f);
    EXPECT_EQ(terrain.getMaxAlt(), 156.0f);
    EXPECT_EQ(map.post(0, 4), 107) << "the first value is the north-west post";
    EXPECT_EQ(map.post(1, 0), 156);

    terrain.centre.z = 75.0;
    ASSERT_EQ(layer.open(elevationFixture("asc/gdal_float64.asc").c_str()), 1);
    // Taken anew after the second open, because the layer now holds another map and the earlier
    // reference may no longer be valid.
    const DtedMap& sparse = layer.maps[0];
    int voids = 0;
    for (std::int16_t post : sparse.posts())
        voids += post == DtedMap::kVoid;
    EXPECT_EQ(voids, 24);
    EXPECT_EQ(sparse.post(4, 0), 1) << "whole metres";
    // With a single real post in the grid, the four posts round any position can't all have
    // values. The layer itself then reports kNoAltitude, and the terrain turns that into its base
    // altitude.
    const WCoord voidCell(WC_XYZ, 440780.0, 3750360.0, 0.0);
    EXPECT_EQ(layer.getAltAt(voidCell), kNoAltitude);
    EXPECT_EQ(terrain.getAltAtPos(voidCell), 75.0) << "the base altitude";
    EXPECT_EQ(terrain.getAltAt(0.0, 0.0), 75.0) << "outside every map";

    ASSERT_EQ(layer.open(elevationFixture("asc/gdal_starting_with_nan.asc").c_str()), 1);
    const DtedMap& nan = layer.maps[0];
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(nan.post(col, row), row == 2 && col == 2 ? 1 : DtedMap::kVoid) << col << " " << row;
}

TEST_F(ElevationTest, AGeographicDemReadsItsProfilesAndAnotherReferenceSystemIsRefused)
{
    ASSERT_EQ(layer.open(written("quad.dem", handMadeDem(0)).c_str()), 1);
    const DtedMap& map = layer.maps[0];
    ASSERT_EQ(map.cols(), 3);
    ASSERT_EQ(map.rows(), 3);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(map.post(col, row), 10 * col + row) << col << " " << row;
    EXPECT_DOUBLE_EQ(map.lowerLeft().x, 37.0);
    EXPECT_DOUBLE_EQ(map.lowerLeft().y, -122.0);
    EXPECT_NEAR(map.upperRight().x, 37.0 + 6.0 / 3600, 1e-12);
    // Half a step east and north of the corner, between the posts 0, 10, 1 and 11: the southern
    // row gives 5, the northern 6, and their middle is 5.5.
    EXPECT_NEAR(layer.getAltAt(WCoord(WC_LLA, 37.0 + 1.5 / 3600, -122.0 + 1.5 / 3600, 0.0)), 5.5, 1e-6);

    // A layer that has never held a file shows what a refusal leaves behind: no extent and no file
    // name.
    ElevRep utm;
    GuiLogCapture log;
    const std::string path = written("utm.dem", handMadeDem(1));
    EXPECT_EQ(utm.open(path.c_str()), 0);
    EXPECT_FALSE(utm.hasExtent());
    EXPECT_TRUE(utm.file.empty());
    EXPECT_NE(log.text().find("Cannot load layer: " + path), std::string::npos) << log.text();
}

TEST_F(ElevationTest, ABrokenFileIsRefusedWithALogLineAndLeavesTheLayerAsItWas)
{
    const std::string dted = fileBytes(elevationFixture("dted0/w122_n37.dt0"));
    // The size of a 1201 x 1201 tile at two bytes a post. Below it is cut by one post, extended by
    // one post, and given whole under a name that holds no corner.
    const std::string hgtSize(2 * 1201 * 1201, '\0');
    // Both helpers work on a copy of the good cell, so each case has just one thing wrong with it.
    // The text given to withHeader has to be four characters long, or the bytes after it would
    // shift.
    auto changed = [&](size_t at, char value) {
        std::string bytes = dted;
        bytes[at] = value;
        return bytes;
    };
    auto withHeader = [&](size_t at, const char* text) {
        std::string bytes = dted;
        bytes.replace(at, 4, text);
        return bytes;
    };
    // Two files whose counts promise far more than they hold: the first in the header's number of
    // profiles, the second in the first profile's number of rows, which lies in the second record.
    std::string manyProfiles = handMadeDem(0);
    put(manyProfiles, 859, 6, "999999");
    std::string longProfile = handMadeDem(0);
    put(longProfile, 1024 + 13, 6, "999999");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Most cases pair a plausible name with one defect. The huge grid's post count would overflow
    // a 32-bit product, 40000 doesn't fit a 16-bit post, and the cut DEM ends within its second
    // profile, at 2500 of 4096 bytes.
    const Case cases[] = {
        {"short.dt1", "UHL1123456"},
        {"cut.dt0", dted.substr(0, dted.size() / 2)},
        {"many_lines.dt0", withHeader(47, "9999")},
        {"no_points.dt0", withHeader(51, "0000")},
        {"sentinel.dt0", changed(3428, '\x55')},
        {"checksum.dt0", changed(3428 + 9, '\x01')},
        {"other.e00", "EXP  0 /SOME/COVERAGE.E00\n" + std::string(4000, ' ')},
        {"N37W122.hgt", hgtSize.substr(0, hgtSize.size() - 2)},
        {"N37W123.hgt", hgtSize + std::string(2, '\0')},
        {"x.hgt", hgtSize},
        {"few.asc", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3\n4 5\n"},
        {"nocols.asc", "ncols 0\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n"},
        {"huge.asc", "ncols 2147483647\nnrows 2147483647\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n"},
        {"word.asc", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 high\n"},
        {"tall.asc", "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n40000\n"},
        {"cut.dem", handMadeDem(0).substr(0, 2500)},
        {"many.dem", manyProfiles},
        {"long.dem", longProfile},
        {"grid.txt", "1 2 3\n"},
    };
    // A good map is loaded first, so that each refusal can be seen to keep the previous file name,
    // map and range instead of a half-read one.
    const std::string good = elevationFixture("asc/gdal_nodata_float.asc");
    ASSERT_EQ(layer.open(good.c_str()), 1);
    for (const Case& c : cases) {
        // A capture for each case, so that a line logged for an earlier file can't satisfy the
        // check.
        GuiLogCapture log;
        const std::string path = written(c.name, c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        EXPECT_EQ(layer.file, good) << c.name;
        ASSERT_EQ(layer.maps.size(), 1u) << c.name;
        EXPECT_EQ(layer.maps[0].cols(), 5) << c.name;
        EXPECT_EQ(terrain.getMaxAlt(), 156.0f) << c.name;
    }
    // Neither a folder nor a pipe is read (a pipe is not waited on).
    for (const char* name : {"folder.dt1", "folder.hgt", "folder.asc", "folder.dem", "pipe.asc"}) {
        GuiLogCapture log;
        const std::string path = folder_.file(name);
        if (std::string_view(name).starts_with("pipe"))
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        EXPECT_EQ(layer.open(path.c_str()), 0) << name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << name << log.text();
        EXPECT_EQ(layer.file, good) << name;
        ASSERT_EQ(layer.maps.size(), 1u) << name;
    }
    layer.close();
    EXPECT_FALSE(terrain.hasExtent());
    float lowest = 0.0f;
    float highest = 0.0f;
    EXPECT_FALSE(terrain.altitudeExtent(lowest, highest));
}

// The 3-D editor's answer for code 34: 1000 plus the pick's x where x is positive.
int editorGround(Draw* draw, void*, int code)
{
    // Returning 0 means no answer and leaves the pick's altitude alone, so the terrain goes on to
    // its next source.
    if (code != 34 || draw->pick.x <= 0.0)
        return 0;
    draw->pick.altitude = 1000.0 + draw->pick.x;
    return 1;
}

TEST_F(ElevationTest, TheEditorAnswersFirstThenTheElevationThenTheSourceThenTheBase)
{
    Draw view;
    terrain.setView(&view);
    terrain.centre.z = 75.0;
    ASSERT_EQ(layer.open(elevationFixture("asc/gdal_nodata_float.asc").c_str()), 1);
    // The centre of the south-west cell, and so exactly on a post: 440720 + 30 and 3750120 + 30.
    const double inMap[2] = {440750.0, 3750150.0};
    Plugin& plugins = database().plugins;
    plugins.calls[Plugin::kEditor3D].bindFunction(editorGround);
    // Proves that the editor wins over a loaded map, which would give 132 here. The terrain has to
    // put the position into the view's pick before the call, as the answer is computed from it.
    EXPECT_EQ(terrain.getAltAt(inMap[0], inMap[1]), 1000.0 + inMap[0]);
    EXPECT_EQ(view.pick.y, inMap[1]);
    EXPECT_EQ(terrain.getAltAt(-inMap[0], inMap[1]), 75.0) << "the editor does not answer";
    // The hook sits in the plugin table reached through database(), not in the fixture, so the
    // test removes it itself. From here on the loaded map answers.
    plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
    EXPECT_EQ(terrain.getAltAt(inMap[0], inMap[1]), 132.0) << "the south-west post";
    // Half of the 60 metre step further east, midway between the posts 132 and 156, which makes
    // 144.
    EXPECT_EQ(terrain.getAltAt(inMap[0] + 30.0, inMap[1]), (132.0 + 156.0) / 2);
    terrain.setAltitudeSource([](double x, double) { return x / 1000.0; });
    // The source would give 440.75 at this position, so 132 shows that the map comes before it.
    // Only outside the map is the source asked, where -2000 gives -2.
    EXPECT_EQ(terrain.getAltAt(inMap[0], inMap[1]), 132.0);
    EXPECT_EQ(terrain.getAltAt(-2000.0, 0.0), -2.0);
}

TEST_F(ElevationTest, ABareNameIsFoundInTheDataFoldersElevationFolder)
{
    // Points the data folder at the temporary one for the length of this test.
    const EnvironmentValue data("BRINDLEX_DATA", folder_.path());
    std::filesystem::create_directories(folder_.file("elev"));
    writeBytes(folder_.file("elev/grid.asc"), fileBytes(elevationFixture("asc/gdal_nodata_float.asc")));
    EXPECT_EQ(layer.open("grid.asc"), 1);
    // The layer keeps the name as it was given, not the path at which the file was found.
    EXPECT_EQ(layer.file, "grid.asc");
}

TEST_F(ElevationTest, GridsAndDemsReadTheSameUnderAGermanLocale)
{
    // German number formatting uses a decimal comma, so a parser that follows the locale would
    // stop at the point in 0.25 or 12.6.
    const std::string dem = written("quad.dem", handMadeDem(0));
    const std::string asc = written("grid.asc", "NCOLS 2\nNROWS 1\nXLLCENTER 0.5\nYLLCENTER 0.5\nCELLSIZE 0.25\n"
                                                "NODATA_VALUE -99999.\n12.6 -99999.\n");
    // Collects the posts of both files in one list, the nine of the DEM first. The checks inside
    // are EXPECT because ASSERT can't return from a lambda that yields a value; hasExtent keeps a
    // failed open from reaching maps[0].
    auto read = [&] {
        std::vector<std::int16_t> posts;
        for (const std::string& path : {dem, asc}) {
            ElevRep read;
            EXPECT_EQ(read.open(path.c_str()), 1) << path;
            if (read.hasExtent())
                posts.insert(posts.end(), read.maps[0].posts().begin(), read.maps[0].posts().end());
        }
        return posts;
    };
    const std::vector<std::int16_t> plain = read();
    ASSERT_EQ(plain.size(), 11u);
    // 12.6 is rounded to 13, not cut to 12. Index 9 is the grid's first post, and the one after it
    // holds the no-data value.
    EXPECT_EQ(plain[9], 13);
    EXPECT_EQ(plain[10], DtedMap::kVoid);
    // Copied into a string at once, since a later setlocale call may overwrite the text the
    // pointer refers to. If the German locale is missing, the failed call changes nothing and the
    // skip has nothing to restore.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::vector<std::int16_t> german = read();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(german, plain);
}

TEST_F(ElevationTest, AQueryAnswersBitForBitAsTheClampedBilinearOverTheFourPosts)
{
    const double arcSecond = 1.0 / 3600.0;
    // Each map stresses one part of the calculation: margins that need clamping, corners inside
    // the grid, voids on the edges, a single row, column or post, and negative steps.
    struct Case {
        const char* name;
        DtedMap map;
    } cases[] = {
        {"flat with margins", handMadeMap(WC_XYZ, 5, 4, 440720.0, 3750120.0, 30.0, 30.0, 0.7, {})},
        {"geographic, arc-second posts", handMadeMap(WC_LLA, 6, 5, -66.0, -46.0, arcSecond, arcSecond, 0.0, {7})},
        {"narrower corners, voids at the edges",
         handMadeMap(WC_LLA, 5, 5, -122.0, 37.0, 0.1, 0.1, -0.3, {0, 4, 12, 24})},
        {"one column", handMadeMap(WC_XYZ, 1, 4, 0.0, 0.0, 10.0, 10.0, 0.5, {2})},
        {"one row", handMadeMap(WC_LLA, 4, 1, 10.0, 50.0, 0.25, 0.25, 0.5, {})},
        {"one post", handMadeMap(WC_XYZ, 1, 1, 5.0, 5.0, 1.0, 1.0, 2.0, {})},
        {"steps running west and south", handMadeMap(WC_XYZ, 4, 3, 100.0, 200.0, -10.0, -20.0, 0.25, {5})},
    };
    for (const Case& c : cases) {
        ElevRep elevation;
        elevation.maps.push_back(c.map);
        const DtedMap& map = elevation.maps[0];
        EXPECT_EQ(differences(map, latticeOver(map), [&](const WCoord& at) { return elevation.getAltAt(at); }), "")
            << c.name;
    }

    const std::string path = written("S46W066.hgt", gunzipped(elevationFixture("S46W066.hgt.gz")));
    ASSERT_EQ(layer.open(path.c_str()), 1);
    // A fixed seed repeats the same positions on each run, so a reported mismatch can be found
    // again.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    std::vector<WCoord> positions;
    for (int i = 0; i < 1000000; ++i)
        positions.emplace_back(WC_LLA, -46.0 + within(random), -66.0 + within(random), 0.0);
    const DtedMap& tile = layer.maps[0];
    // Asks through the terrain, which answers with its base altitude where the map has no value;
    // that altitude is therefore passed as the expected result for such positions.
    EXPECT_EQ(differences(tile, positions, [&](const WCoord& at) { return terrain.getAltAtPos(at); }, terrain.centre.z),
              "");
    // A coarse 3 x 3 map with the tile's corners supplies the positions: 25 x 25 lattice points,
    // nine variants each, plus two corners make 5627. A lattice over the tile's own 3601 x 3601
    // posts would need nearly two billion.
    EXPECT_EQ(differences(tile, latticeOver(handMadeMap(WC_LLA, 3, 3, -66.0, -46.0, 0.5, 0.5, 0.0, {})),
                          [&](const WCoord& at) { return layer.getAltAt(at); }),
              "")
        << "the tile's edges";
}

TEST_F(ElevationTest, AQueryFollowsEveryChangeOfTheMapsCornersPlacementAndPosts)
{
    // Each change goes straight to the map, without telling the layer. A query must therefore not
    // rely on anything worked out from the map's former state.
    struct Case {
        const char* name;
        void (*change)(DtedMap& map);
    } cases[] = {
        {"corners narrowed", [](DtedMap& map) {
             // The posts stay where they were and only the area that answers shrinks: east 12 is
             // still column 1.2.
             map.setCorners(WCoord(WC_XYZ, 12.0, 5.0, 0.0), WCoord(WC_XYZ, 25.0, 17.0, 0.0));
         }},
        {"posts moved and spread", [](DtedMap& map) { map.setPlacement(-7.0, 3.0, 12.5, 9.0); }},
        {"steps running west", [](DtedMap& map) { map.setPlacement(30.0, 0.0, -10.0, 10.0); }},
        {"new posts with a void", [](DtedMap& map) {
             std::vector<std::int16_t> posts(12, 40);
             posts[5] = DtedMap::kVoid;
             map.setPosts(4, 3, std::move(posts));
         }},
        {"fewer columns", [](DtedMap& map) { map.setPosts(2, 3, std::vector<std::int16_t>(6, 9)); }},
        {"a post made void", [](DtedMap& map) { map.setPost(1, 1, DtedMap::kVoid); }},
        {"a post made void and back", [](DtedMap& map) {
             // After the second call no void is left, so a query that only remembered that one had
             // been set would wrongly refuse to answer.
             map.setPost(2, 1, DtedMap::kVoid);
             map.setPost(2, 1, 300);
         }},
        {"geodetic corners", [](DtedMap& map) {
             // Changes the kind as well as the extent, so x now means latitude and the query has
             // to swap its axes.
             map.setCorners(WCoord(WC_LLA, 0.0, 0.0, 0.0), WCoord(WC_LLA, 20.0, 30.0, 0.0));
         }},
    };
    for (const Case& c : cases) {
        ElevRep elevation;
        elevation.maps.push_back(handMadeMap(WC_XYZ, 4, 3, 0.0, 0.0, 10.0, 10.0, 0.0, {}));
        DtedMap& map = elevation.maps[0];
        const auto query = [&](const WCoord& at) { return elevation.getAltAt(at); };
        // Querying before the change matters: if answers depend on anything kept between calls,
        // this pass fills it, and the second would then show it to be stale. The lattice is built
        // again afterwards because corners and steps may have moved.
        ASSERT_EQ(differences(map, latticeOver(map), query), "") << c.name;
        c.change(map);
        EXPECT_EQ(differences(map, latticeOver(map), query), "") << c.name;
    }
}

} // namespace

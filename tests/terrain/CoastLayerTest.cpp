/*
 * Drives CoastRep through real files and hand-built shapes and compares the results with literal
 * values. The file tests write bytes into a temporary folder, open them as a layer, and check the
 * shapes, the extent, the saved bytes or the log. The others fill shapes directly, then call
 * reproject, optimize or pacificCentre and read back the points. Points and LLA extents hold
 * latitude first and longitude second, so lowerLeft.x is the smallest latitude.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "TestFiles.h"
#include "core/Environment.h"
#include "core/Str.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"
#include "tests/terrain/TerrainTestSupport.h"

namespace {

// Type and version, the shape count, then for each shape its point count and one tab-separated
// line per point. The last shape has no points, so an empty shape must survive a round trip too.
const std::string kThreeShapes = "57\t490\n3\n"
                                 "2\n10.000000\t-20.000000\n11.500000\t-21.250000\n"
                                 "1\n5.500000\t170.000000\n"
                                 "0\n";

// Opens bytes as a ".cst" in dir, saves it, opens the save and saves again: both saves.
std::pair<std::string, std::string> twoSaves(const TempDir& dir, const std::string& bytes)
{
    writeBytes(dir.file("in.cst"), bytes);
    CoastRep first;
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_EQ(first.open(dir.file("in.cst").c_str()), 1);
    // The first save is given no extension and must add ".cst"; the second below is given one and
    // must not double it.
    EXPECT_EQ(first.save(dir.file("one").c_str(), 1), 1);
    CoastRep second;
    EXPECT_EQ(second.open(dir.file("one.cst").c_str()), 1);
    EXPECT_EQ(second.save(dir.file("two.cst").c_str(), 1), 1);
    return {fileBytes(dir.file("one.cst")), fileBytes(dir.file("two.cst"))};
}

TEST(CoastLayer, FileRoundTripKeepsEveryByteAlsoUnderAGermanLocale)
{
    TempDir dir;
    const auto [one, two] = twoSaves(dir, kThreeShapes);
    EXPECT_EQ(one, kThreeShapes);
    EXPECT_EQ(two, kThreeShapes);

    CoastRep coast;
    ASSERT_EQ(coast.open(dir.file("one.cst").c_str()), 1);
    ASSERT_EQ(coast.shapeCount(), 3);
    EXPECT_EQ(coast.shapes[0].points[1], (GeoPoint{11.5, -21.25}));
    EXPECT_EQ(coast.lowerLeft.kind, WC_LLA);
    EXPECT_DOUBLE_EQ(coast.lowerLeft.x, 5.5);
    EXPECT_DOUBLE_EQ(coast.lowerLeft.y, -21.25);
    EXPECT_DOUBLE_EQ(coast.upperRight.x, 11.5);
    EXPECT_DOUBLE_EQ(coast.upperRight.y, 170.0);

    // Copied into a string because later setlocale calls may overwrite the text the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // A German locale prints 11.5 as "11,5", so number formatting that follows the locale would
    // change the saved bytes or fail to read them back.
    const auto german = twoSaves(dir, kThreeShapes);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(german.first, kThreeShapes);
    EXPECT_EQ(german.second, kThreeShapes);
}

TEST(CoastLayer, BrokenFilesAreRefusedAndTheLayerKeepsItsShapes)
{
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty", "", "expected the type and the version"},
        {"newer version", "57\t491\n0\n", "version 491 is newer"},
        {"another kind", "66\t490\n0\n", "holds type 66, not 57"},
        {"shapes beyond the file", "57\t490\n5\n0\n", "shape count"},
        {"points beyond the file", "57\t490\n1\n900\n1\t2\n", "point count"},
        {"cut inside a point", "57\t490\n1\n2\n1.0\t2.0\n3.0\n", "latitude and a longitude"},
        {"not a number", "57\t490\n1\n1\nnan\t2\n", "latitude and a longitude"},
        {"trailing text", kThreeShapes + "x\n", "more follows"},
    };
    TempDir dir;
    writeBytes(dir.file("good.cst"), kThreeShapes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoastRep coast;
        ASSERT_EQ(coast.open(dir.file("good.cst").c_str()), 1);
        writeBytes(dir.file("bad.cst"), c.bytes);
        // Starts after the good file is open, so the captured text belongs to the refused one
        // alone.
        GuiLogCapture log;
        EXPECT_EQ(coast.open(dir.file("bad.cst").c_str()), 0);
        EXPECT_EQ(coast.shapeCount(), 3);
        EXPECT_EQ(coast.file, dir.file("good.cst"));
        EXPECT_NE(log.text().find("Cannot load layer: " + dir.file("bad.cst")), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST(CoastLayer, BareNameLiesInTheDataFoldersCoastAndCloseDropsTheShapes)
{
    SharedFolder data;
    for (const char* folder : {"coast", "Coast"}) {
        SCOPED_TRACE(folder);
        const std::string dir = std::string(getDataDir()) + "/" + folder;
        std::filesystem::create_directories(dir);
        writeBytes(dir + "/world.cst", kThreeShapes);
        CoastRep coast;
        EXPECT_EQ(coast.open("world.cst"), 1);
        // The layer keeps the name it was given, not the path where the file was found.
        EXPECT_EQ(coast.file, "world.cst");
        EXPECT_EQ(coast.shapeCount(), 3);
        coast.close();
        EXPECT_EQ(coast.shapeCount(), 0);
        EXPECT_TRUE(coast.file.empty());
    }
}

TEST(CoastLayer, AutomaticLodFollowsTheZoomAndAFixedOneStays)
{
    const struct {
        float zoom;
        int lod;
    } cases[] = {{0.5f, 55}, {2.0f, 10}, {0.001f, 100}, {10.0f, 1}, {1.0f, 20}};
    CoastRep coast;
    coast.shapes.resize(1);
    // Twelve points, numbered 0 to 11, so that a step of 5 does not land on the last one.
    for (int i = 0; i < 12; ++i)
        coast.shapes[0].points.push_back({0.0, static_cast<double>(i)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        coast.autoLod = 1;
        coast.reproject(c.zoom, 1116);
        EXPECT_EQ(coast.lod, c.lod);
    }
    coast.autoLod = 0;
    coast.lod = 5;
    coast.reproject(0.001f, 1116);
    EXPECT_EQ(coast.lod, 5);
    // Points 0, 5 and 10, and the last one, in flat metres.
    const std::vector<double>& flat = coast.shapes[0].flat;
    // Four points of two numbers each. Point 11 is no multiple of 5 but is kept as the end of the
    // line, at indices 6 and 7.
    ASSERT_EQ(flat.size(), 8u);
    WCoord last(WC_LLA, 0.0, 11.0, 0.0);
    last.toFlat();
    EXPECT_DOUBLE_EQ(flat[6], last.x);
    EXPECT_DOUBLE_EQ(flat[7], last.y);
}

TEST(CoastLayer, OptimizeCutsTheShapesToTheTerrainAndPacificCentreShiftsWestLongitudes)
{
    WCoord low(WC_LLA, 0.0, 0.0, 0.0);
    WCoord high(WC_LLA, 10.0, 10.0, 0.0);
    low.convert(WC_XYZ);
    high.convert(WC_XYZ);
    TerrainRep terrain;
    terrain.setArea(low, high);

    CoastRep coast;
    coast.shapes.resize(3);
    coast.shapes[0].points = {{5.0, 5.0}, {5.0, 8.0}, {5.0, 12.0}, {5.0, 15.0}};
    coast.shapes[1].points = {{20.0, 5.0}, {21.0, 6.0}};
    coast.shapes[2].points = {{2.0, 1.0}, {2.0, 11.0}, {3.0, 2.0}};
    coast.optimize(terrain);
    // Still three shapes, but not the same ones: the first loses its tail past longitude 10, the
    // second lies outside and goes, and the third splits in two where its middle point at
    // longitude 11 drops out.
    ASSERT_EQ(coast.shapeCount(), 3);
    EXPECT_EQ(coast.shapes[0].points, (std::vector<GeoPoint>{{5.0, 5.0}, {5.0, 8.0}}));
    EXPECT_EQ(coast.shapes[1].points, (std::vector<GeoPoint>{{2.0, 1.0}}));
    EXPECT_EQ(coast.shapes[2].points, (std::vector<GeoPoint>{{3.0, 2.0}}));
    EXPECT_DOUBLE_EQ(coast.upperRight.y, 8.0);

    coast.shapes[0].points[0].lon = -170.0;
    coast.pacificCentre();
    // -170 + 360 = 190, while the eastern 8 stays; the extent has to follow, so its upper
    // longitude becomes 190.
    EXPECT_DOUBLE_EQ(coast.shapes[0].points[0].lon, 190.0);
    EXPECT_DOUBLE_EQ(coast.shapes[0].points[1].lon, 8.0);
    EXPECT_DOUBLE_EQ(coast.upperRight.y, 190.0);

    CoastRep empty;
    empty.optimize(terrain);
    empty.pacificCentre();
    EXPECT_EQ(empty.shapeCount(), 0);
}

} // namespace

/*
 * Exercises the wire frame layer of a terrain: grids of nodes that are saved to and read from text
 * files, dug or raised by effects, and asked for altitudes. The fixture's layer is the one inside
 * its terrain, so a change to the frames shows in the terrain's answers. Tests fill layer.frames
 * directly and call recompute where the extents matter, since assigning frames does not derive
 * them. Most file tests compare whole files byte by byte, so that a save, a read and a second save
 * must agree exactly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <sys/stat.h>

#include "EditedBytes.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

// A frame of columns x rows nodes step metres apart from (x0, y0), the altitude of node (c, r)
// given by z.
template <class Altitude>
WireFrame gridFrame(const char* name, int columns, int rows, double step, Altitude z, double x0 = 0.0, double y0 = 0.0)
{
    // Rows run along y and columns along x, and both alloc and the index take the row first. Only
    // the nodes are filled in; the corners are left to the layer's recompute. The allocation is
    // checked with EXPECT because ASSERT needs a function that returns void.
    WireFrame frame;
    frame.name = name;
    EXPECT_EQ(frame.nodes.alloc(rows, columns), 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            frame.nodes[r][c] = {x0 + c * step, y0 + r * step, z(c, r)};
    return frame;
}

double flat10(int, int)
{
    return 10.0;
}

// The altitudes 0, 10, ..., 80 row by row.
double rising(int c, int r)
{
    // The 3 is the column count, so this suits grids three columns wide. On a 100 m grid from the
    // origin it is the plane 0.1 x + 0.3 y, which makes values between nodes easy to work out.
    return 10.0 * (3 * r + c);
}

class WireFrameTest : public ::testing::Test {
protected:
    ~WireFrameTest() override { freeGlobalStrings(); }

    std::string written(const std::string& name, const std::string& bytes) const
    {
        writeBytes(folder_.file(name), bytes);
        return folder_.file(name);
    }

    // Two frames: a hidden one textured by a file, and one of a quad tree over a rising grid.
    void fillTwoFrames()
    {
        WireFrame ridge = gridFrame("North ridge", 3, 2, 25.5, [](int c, int r) { return 100.25 + c - 2 * r; });
        ridge.hidden = 1;
        ridge.textureShown = 1;
        ridge.textureFile = "tex/ridge.tga";
        WireFrame bay = gridFrame("Bay", 3, 3, 100.0, rising, 1000.0, -500.0);
        bay.textureMode = WireFrame::kQuadTree;
        bay.quadTexture = "bay_quad";
        layer.frames = {ridge, bay};
        layer.recompute();
    }

    TempDir folder_;
    TerrainRep terrain;
    // Bound to a member of terrain, so it has to be declared after it.
    WireFrameRep& layer = terrain.wireFrame;
};

TEST_F(WireFrameTest, TwoFramesSaveReopenAndSaveAgainToTheSameBytes)
{
    // A layer without a file name has nowhere to go, and the save is refused.
    WireFrameRep unnamed;
    EXPECT_EQ(unnamed.saveDatabase(), 0);
    fillTwoFrames();
    // The name is given without its ending; saving adds .wrf and keeps the longer name in the
    // layer.
    layer.file = folder_.file("frames");
    ASSERT_EQ(layer.saveDatabase(), 1);
    EXPECT_EQ(layer.file, folder_.file("frames.wrf"));
    const std::string bytes = fileBytes(layer.file);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "2\t100\n");
    EXPECT_NE(bytes.find("\n95\t490\n"), std::string::npos);
    // The space in the name is stored as @ and turned back on reading, as the name checked further
    // down shows.
    EXPECT_NE(bytes.find("North@ridge\n1\t1\t1\ntex/ridge.tga\n***\n"), std::string::npos) << bytes;

    WireFrameRep read;
    ASSERT_EQ(read.open(layer.file.c_str()), 1);
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[0].name, "North ridge");
    EXPECT_EQ(read.frames[0].hidden, 1);
    EXPECT_EQ(read.frames[1].textureMode, WireFrame::kQuadTree);
    EXPECT_EQ(read.frames[1].quadTexture, "bay_quad");
    ASSERT_EQ(read.frames[1].rows(), 3);
    // Row 2, column 1 of the rising grid: 10 * (3 * 2 + 1) = 70. In the next frame, column 2 at a
    // step of 25.5 m gives x = 51.
    EXPECT_EQ(read.frames[1].nodes[2][1].z, 70.0);
    EXPECT_EQ(read.frames[0].nodes[1][2].x, 51.0);
    // The layer's box spans both frames: the lowest node, at 0, is in the bay, and the bay ends at
    // x = 1000 + 2 * 100.
    EXPECT_EQ(read.lowerLeft.z, 0.0);
    EXPECT_EQ(read.upperRight.x, 1200.0);
    EXPECT_EQ(read.folder, folder_.path());
    read.file = folder_.file("again.wrf");
    ASSERT_EQ(read.saveDatabase(), 1);
    EXPECT_EQ(fileBytes(read.file), bytes);
}

// A file whose values are finer than the six decimals saved writes the same bytes when read
// back: the layer's box is that of the corners as saved, a frame without nodes keeping its
// corners as read, of any kind, and a node a hair below zero after one at zero leaves the box at
// -0 both times.
TEST_F(WireFrameTest, AFileFinerThanItsSavesWritesTheSameWhenReadBack)
{
    // Without nodes there is nothing to derive corners from, so recompute has to leave these in
    // degrees while still counting them in the layer's box in metres.
    WireFrame empty;
    empty.name = "Empty";
    empty.lowerLeft = WCoord(WC_LLA, 20.004, 10.0, 0.0);
    empty.upperRight = WCoord(WC_LLA, 21.5, 11.0, 0.0);
    layer.frames = {gridFrame("Good", 2, 2, 10.0, flat10), empty};
    layer.recompute();
    layer.file = folder_.file("saved.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    const std::string saved = fileBytes(layer.file);
    // Each case edits one value of a good file. With six decimals 21.5000004321 is saved as
    // 21.500000, and -0.0000001 as -0.000000, which reads back as a negative zero.
    const struct {
        const char* name;
        std::string from;
        std::string to;
    } cases[] = {
        {"nodeless_corner", "21.500000\t11.000000", "21.5000004321\t11.0000001234"},
        {"below_zero", "\n0.000000 10.000000 10.000000", "\n-0.0000001 10.000000 10.000000"},
    };
    for (const auto& c : cases) {
        WireFrameRep read;
        ASSERT_EQ(read.open(written(std::string(c.name) + ".wrf", replacedOnce(saved, c.from, c.to)).c_str()), 1);
        EXPECT_EQ(read.frames[1].upperRight.kind, WC_LLA) << c.name;
        // The good frame ends at x = 10, so an x above 1e6 can come only from the other frame, its
        // degrees turned into metres.
        EXPECT_GT(read.upperRight.x, 1e6) << c.name << ": the frame without nodes has its extent";
        // The edited file holds more decimals than a save writes, so it cannot be compared itself.
        // The first save rounds, and the second, made from the rounded file, must match it.
        read.file = folder_.file("first.wrf");
        ASSERT_EQ(read.saveDatabase(), 1);
        WireFrameRep again;
        ASSERT_EQ(again.open(read.file.c_str()), 1);
        again.file = folder_.file("second.wrf");
        ASSERT_EQ(again.saveDatabase(), 1);
        EXPECT_EQ(fileBytes(again.file), fileBytes(read.file)) << c.name;
    }
}

TEST_F(WireFrameTest, ACavityDigsTheNodesByTheGroundEffectAndTheCornersFollow)
{
    // Five nodes 250 m apart cover 0 to 1000 m each way, which puts node [2][2] exactly at the
    // centre of the effect.
    layer.frames = {gridFrame("Pit", 5, 5, 250.0, flat10)};
    layer.recompute();
    const WCoord centre(WC_XYZ, 500.0, 500.0, 0.0);
    EXPECT_EQ(layer.applyEffect(WireFrameDb::kCavity, -30.0, 0.0, centre), 1);
    EXPECT_EQ(layer.frames[0].nodes[2][2].z, 10.0) << "a radius of 0 changes nothing";
    EXPECT_EQ(layer.applyEffect(WireFrameDb::kCavity, -30.0, 500.0, centre), 1);
    const WireFrame& pit = layer.frames[0];
    // The -30 is the altitude reached at the centre and not a depth: the ground at 10 drops by 40.
    // Halfway to the radius the drop is 40 * sin(pi / 4), about 28.3, leaving about -18.3, and at
    // the radius it is 0.
    EXPECT_DOUBLE_EQ(pit.nodes[2][2].z, -30.0);
    EXPECT_NEAR(pit.nodes[2][3].z, 10.0 - 40.0 * std::sin(std::numbers::pi / 4.0), 1e-9);
    EXPECT_EQ(pit.nodes[2][4].z, 10.0) << "500 m away";
    EXPECT_EQ(pit.nodes[0][0].z, 10.0);
    // The test does not call recompute after the effect, so applyEffect itself has to bring the
    // corners of the frame and the layer up to date.
    EXPECT_DOUBLE_EQ(layer.lowerLeft.z, -30.0);
    EXPECT_EQ(layer.upperRight.z, 10.0);
    EXPECT_DOUBLE_EQ(pit.lowerLeft.z, -30.0);
    EXPECT_DOUBLE_EQ(terrain.getMinAlt(), -30.0f);

    WCoord geodetic = WCoord(WC_XYZ, 0.0, 500.0, 0.0);
    geodetic.convert(WC_LLA);
    // The centre is node [2][0], which the cavity left at 10 because it lies 500 m from the pit's
    // centre. The hill lifts it to 40, the new top of the layer.
    EXPECT_EQ(layer.applyEffect(WireFrameDb::kHill, 40.0, 250.0, geodetic), 1);
    EXPECT_NEAR(layer.frames[0].nodes[2][0].z, 40.0, 1e-6) << "a geodetic centre is taken flat";
    EXPECT_NEAR(layer.upperRight.z, 40.0, 1e-6);
}

TEST_F(WireFrameTest, AFrameHasATextureByItsMode)
{
    // In file mode both the file name and the loaded name must be there, and the quad name does
    // not help. In quad tree mode the quad name alone decides, and the other two are ignored.
    const struct {
        int mode;
        const char* file;
        const char* loaded;
        const char* quad;
        int expected;
    } cases[] = {
        {WireFrame::kTextureFile, "", "", "", 0},
        {WireFrame::kTextureFile, "a.tga", "", "", 0},
        {WireFrame::kTextureFile, "", "a.tga", "", 0},
        {WireFrame::kTextureFile, "a.tga", "a.tga", "", 1},
        {WireFrame::kTextureFile, "", "", "quad", 0},
        {WireFrame::kQuadTree, "", "", "quad", 1},
        {WireFrame::kQuadTree, "a.tga", "a.tga", "", 0},
    };
    for (const auto& c : cases) {
        WireFrame frame;
        frame.textureMode = c.mode;
        frame.textureFile = c.file;
        frame.loadedTexture = c.loaded;
        frame.quadTexture = c.quad;
        EXPECT_EQ(frame.hasTexture(), c.expected) << c.mode << " " << c.file << "|" << c.loaded << "|" << c.quad;
    }
}

TEST_F(WireFrameTest, TheTerrainsAltitudeComesFromTheFrameBetweenTheElevationAndTheBase)
{
    terrain.centre.z = 75.0;
    EXPECT_FALSE(terrain.hasExtent());
    layer.frames = {gridFrame("Hill", 3, 3, 100.0, rising)};
    layer.recompute();
    // Points on the frame's edge still belong to it: (200, 200) gives the corner node's 80.
    // Inside, values are interpolated: (200, 150) is midway between 50 and 80, hence 65. The last
    // three points lie outside and get the base altitude, 75.
    const struct {
        double x;
        double y;
        double expected;
    } cases[] = {
        {0.0, 0.0, 0.0},   {200.0, 200.0, 80.0}, {100.0, 100.0, 40.0}, {50.0, 0.0, 5.0},
        {50.0, 50.0, 20.0}, {200.0, 150.0, 65.0}, {300.0, 0.0, 75.0},   {-0.5, 100.0, 75.0},
        {100.0, 201.0, 75.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(terrain.getAltAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
    WCoord geodetic(WC_XYZ, 50.0, 50.0, 0.0);
    geodetic.convert(WC_LLA);
    EXPECT_NEAR(terrain.getAltAtPos(geodetic), 20.0, 1e-6);
    // The source would answer 0.5 at (50, 50), but the frame there comes first. At x = 300 there
    // is no frame, and the source's 3 replaces the base altitude.
    terrain.setAltitudeSource([](double x, double) { return x / 100.0; });
    EXPECT_EQ(terrain.getAltAt(50.0, 50.0), 20.0);
    EXPECT_EQ(terrain.getAltAt(300.0, 0.0), 3.0);
    EXPECT_TRUE(terrain.hasExtent());
    EXPECT_EQ(terrain.getMinAlt(), 0.0f);
    EXPECT_EQ(terrain.getMaxAlt(), 80.0f);
    // Started at -1, which is neither expected answer, so an output left unwritten would show.
    float lowest = -1.0f;
    float highest = -1.0f;
    EXPECT_TRUE(terrain.altitudeExtent(lowest, highest));
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 80.0f);
    // Closing takes the frames away, so the same point falls through to the source: 50 / 100 =
    // 0.5.
    layer.close();
    EXPECT_FALSE(terrain.hasExtent());
    EXPECT_EQ(terrain.getAltAt(50.0, 50.0), 0.5);
}

TEST_F(WireFrameTest, ABrokenFileIsRefusedWithItsPlaceAndTheLayerKeepsWhatItHeld)
{
    layer.frames = {gridFrame("Good", 2, 2, 10.0, flat10)};
    layer.recompute();
    layer.file = folder_.file("good.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    const std::string good = fileBytes(layer.file);
    // Each broken file is the good one with a single spot changed, so a refusal can be put down to
    // that spot.
    auto with = [&](const std::string& from, const std::string& to) { return replacedOnce(good, from, to); };
    // The counts are wrong in different ways. The sides of negative_grid multiply to 4, the node
    // count of the good grid, so a check of the product alone would accept them; those of
    // huge_grid have a product far beyond 32 bits. The last two cases end too early and carry on
    // after the end.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header_only", "1\t100\n"},
        {"more_frames", with("1\t100\n", "5\t100\n")},
        {"huge_frames", with("1\t100\n", "2000000000\t100\n")},
        {"negative_frames", with("1\t100\n", "-1\t100\n")},
        {"not_100", with("1\t100\n", "1\t99\n")},
        {"other_kind", with("95\t490\n", "94\t490\n")},
        {"newer", with("95\t490\n", "95\t491\n")},
        {"more_nodes", with("2\t2\n", "2\t3\n")},
        {"huge_grid", with("2\t2\n", "2147483647\t2147483647\n")},
        {"negative_grid", with("2\t2\n", "-2\t-2\n")},
        {"no_rows", with("2\t2\n", "2\t0\n")},
        {"word_node", with("10.000000 10.000000 10.000000\n", "10.000000 10.000000 high\n")},
        {"nan_node", with("10.000000 10.000000 10.000000\n", "10.000000 nan 10.000000\n")},
        {"cut", good.substr(0, good.size() - 20)},
        {"trailing", good + "7\n"},
    };
    const std::string goodName = layer.file;
    for (const auto& c : cases) {
        GuiLogCapture log;
        const std::string path = written(std::string(c.name) + ".wrf", c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        // For an empty file only the general message is required, not a place in the file.
        if (!c.bytes.empty()) {
            EXPECT_NE(log.text().find(path + ":"), std::string::npos) << c.name << log.text();
        }
        EXPECT_EQ(layer.file, goodName) << c.name;
        // Fatal on purpose, because the next check indexes the first frame.
        ASSERT_EQ(layer.frames.size(), 1u) << c.name;
        EXPECT_EQ(layer.frames[0].name, "Good") << c.name;
    }
    GuiLogCapture log;
    EXPECT_EQ(layer.open(folder_.file("missing.wrf").c_str()), 0);
    EXPECT_EQ(layer.open(""), 0);
    // The whole log is compared: a file that cannot be opened gives this one line and no place.
    EXPECT_EQ(log.text(), "Cannot load layer: " + folder_.file("missing.wrf") + "\nCannot load layer: \n");
    EXPECT_EQ(layer.frames.size(), 1u);
}

TEST_F(WireFrameTest, ALongNameIsCutWithALogLine)
{
    WireFrame frame;
    frame.name = std::string(100, 'n');
    layer.frames = {frame};
    layer.file = folder_.file("long.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    // The capture starts after the save, so the line about the cut comes from reading.
    GuiLogCapture log;
    WireFrameRep read;
    ASSERT_EQ(read.open(layer.file.c_str()), 1);
    EXPECT_EQ(read.frames[0].name, std::string(79, 'n'));
    EXPECT_NE(log.text().find(layer.file + ":"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("cut to 79 characters"), std::string::npos) << log.text();
}

TEST_F(WireFrameTest, TexturesAreFoundInTheFramesFolderAndNamesLeavingItAreNotOpened)
{
    WireFrame frame;
    layer.frames = {frame};
    layer.file = folder_.file("textured.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    // Opening the file gives the layer the folder that texturePath builds on.
    ASSERT_EQ(layer.open(layer.file.c_str()), 1);
    // The fifth name starts inside the folder and climbs out of it further on, so looking at the
    // beginning of a name is not enough. A refused name and an empty one both give an empty path.
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"tex/ridge.tga", folder_.file("tex/ridge.tga")},
        {"plain.tga", folder_.file("plain.tga")},
        {"", ""},
        {"../outside.tga", ""},
        {"tex/../../outside.tga", ""},
        {"/etc/passwd", ""},
    };
    for (const auto& c : cases) {
        layer.frames[0].textureFile = c.name;
        EXPECT_EQ(layer.texturePath(layer.frames[0]), c.expected) << c.name;
    }
    // Only the lookup refuses such a name; a save and a read carry it through unchanged.
    layer.frames[0].textureFile = "../outside.tga";
    ASSERT_EQ(layer.saveDatabase(), 1);
    ASSERT_EQ(layer.open(layer.file.c_str()), 1);
    EXPECT_EQ(layer.frames[0].textureFile, "../outside.tga") << "kept as text";
}

TEST_F(WireFrameTest, ABareNameIsFoundInTheDataFoldersFrameFolderOfEitherCase)
{
    // Points the data folder at the test's own, so that a name without a folder leads here.
    const EnvironmentValue data("BRINDLEX_DATA", folder_.path());
    layer.frames = {gridFrame("Small", 2, 2, 1.0, flat10)};
    std::filesystem::create_directories(folder_.file("wframe"));
    layer.file = "small";
    ASSERT_EQ(layer.saveDatabase(), 1);
    EXPECT_EQ(layer.file, "small.wrf");
    EXPECT_TRUE(std::filesystem::exists(folder_.file("wframe/small.wrf")));
    WireFrameRep read;
    EXPECT_EQ(read.open("small.wrf"), 1);
    // The bare name stays in file and the place it was found goes into folder, so the two have to
    // be read together.
    EXPECT_EQ(read.file, "small.wrf");
    EXPECT_EQ(read.folder, folder_.file("wframe"));
}

TEST_F(WireFrameTest, AFailedSaveKeepsTheOldFile)
{
    layer.frames = {gridFrame("Kept", 2, 2, 1.0, flat10)};
    layer.file = folder_.file("kept.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    const std::string before = fileBytes(layer.file);
    // The write protection is what makes the next save fail; the name is changed first so that a
    // rewritten file would differ from the old bytes.
    ASSERT_EQ(chmod(layer.file.c_str(), 0444), 0);
    layer.frames[0].name = "Changed";
    GuiLogCapture log;
    EXPECT_EQ(layer.saveDatabase(), 0);
    EXPECT_EQ(fileBytes(layer.file), before);
    EXPECT_NE(log.text().find(layer.file), std::string::npos) << log.text();
}

TEST_F(WireFrameTest, TheFileIsWrittenAndReadTheSameUnderAGermanLocale)
{
    layer.frames = {gridFrame("Dec", 2, 2, 1.5, [](int c, int) { return 0.25 + c; })};
    layer.recompute();
    layer.file = folder_.file("plain.wrf");
    ASSERT_EQ(layer.saveDatabase(), 1);
    const std::string plain = fileBytes(layer.file);
    // Node (1, 0): x is 1 * 1.5 and the altitude 0.25 + 1. In a German locale the C functions
    // would print and expect a comma here.
    EXPECT_NE(plain.find("1.500000 0.000000 1.250000\n"), std::string::npos) << plain;
    // Copied into a string, because a later setlocale call may overwrite the text this pointer
    // leads to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so skipping here needs no restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    WireFrameRep read;
    // The results are kept and checked only after the old locale is back, so that no check runs,
    // or leaves the test, under the German one.
    const int opened = read.open(layer.file.c_str());
    read.file = folder_.file("german.wrf");
    const int saved = read.saveDatabase();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(fileBytes(read.file), plain);
}

} // namespace

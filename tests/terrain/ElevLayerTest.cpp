/*
 * Checks ElevRep from file to picture: reading DTED cells and its own .elev format, answering
 * altitude queries, editing posts, and colouring plots and textures from the ramps. Tests either
 * open a one-degree fixture cell or build a small map in flat metres with flatMap and install it
 * with holdOnly. Altitudes come from the posts of the maps that are not hidden, and the ramps then
 * turn altitude into colour. The view plot is a stored result, so a test that changes maps, ramps
 * or the view directly has to call redrawPlots before it reads a cell. Geographic corners hold
 * latitude in x and longitude in y, whereas flat ones hold east in x and north in y.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "EditedBytes.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "map/TextureLoaders.h"
#include "terrain/LayerBox.h"
#include "terrain/TerrainLayers.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "terrain/TerrainRep.h"

namespace {

std::string dtedFixture(const std::string& cell)
{
    return fixturePath() + "/terrain/dted0/" + cell + ".dt0";
}

// A flat map of cols x rows posts, step metres apart from (0, 0), each post altitude(col, row).
template <class Altitude>
DtedMap flatMap(int cols, int rows, double step, Altitude altitude)
{
    DtedMap map;
    map.name = "flat";
    // East before north, for the origin as well as for the steps.
    map.setPlacement(0.0, 0.0, step, step);
    // The corners lie on the outer posts, so n posts span n - 1 steps: 5 posts 100 m apart cover
    // 400 m, and a single post covers nothing.
    map.setCorners(WCoord(WC_XYZ, 0.0, 0.0, 0.0), WCoord(WC_XYZ, (cols - 1) * step, (rows - 1) * step, 0.0));
    std::vector<std::int16_t> posts;
    // Posts are stored row by row from the south-west corner, with the column running fastest.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            posts.push_back(static_cast<std::int16_t>(altitude(col, row)));
    map.setPosts(cols, rows, std::move(posts));
    return map;
}

void holdOnly(ElevRep& layer, DtedMap map)
{
    layer.maps.assign(1, std::move(map));
    // Replacing the maps directly leaves the old extent in place, so it is renewed before the view
    // is set; the plot tests count on a view that matches the new map.
    layer.updateExtent();
    layer.viewLayer();
}

// The centre of a view plot cell.
WCoord cellCentre(const ElevRep& layer, int col, int row)
{
    const WCoord& a = layer.viewLowerLeft;
    const WCoord& b = layer.viewUpperRight;
    // Rows move x and columns move y, which suits the latitude-first corners of a geographic view.
    // In a view from 37 to 38 degrees, row 250 of 500 has its centre at 37 + 250.5 / 500 = 37.501.
    return WCoord(a.kind, a.x + (b.x - a.x) * (row + 0.5) / DtedDb::kPlotRows,
                  a.y + (b.y - a.y) * (col + 0.5) / DtedDb::kPlotCols, 0.0);
}

int brightness(const DtedViewPlot& cell)
{
    return cell.r + cell.g + cell.b;
}

// Gives each test a fresh layer with default ramps and its own temporary folder, and releases the
// global strings when the test ends.
class ElevLayerTest : public ::testing::Test {
protected:
    ~ElevLayerTest() override { freeGlobalStrings(); }

    // Returns void so that it can use ASSERT_EQ. A failure there leaves only this helper, and the
    // calling test runs on with whatever the layer holds.
    void openCell(ElevRep& layer, const char* cell)
    {
        GuiLogCapture log;
        ASSERT_EQ(layer.open(dtedFixture(cell).c_str()), 1) << log.text();
    }

    TempDir folder_;
    ElevRep layer;
};

TEST_F(ElevLayerTest, ADtedCellSavedAsItsOwnFileReadsBackAndSavesTheSameBytes)
{
    openCell(layer, "w122_n37");
    // These four values differ from a new layer's, so finding them after the read proves that they
    // were stored and not just defaulted.
    layer.terrain[2].r = 7;
    layer.hillShading = 1;
    layer.sunPosition = 0.25f;
    layer.maps[0].hidden = 1;
    ASSERT_EQ(layer.save(folder_.file("t").c_str()), 1);
    const std::string bytes = fileBytes(folder_.file("t.elev"));
    // Type 51 and version 490, then the seven submarine layers, each with its altitude ahead of
    // red, green and blue. rfind with position 0 matches at the start only, which makes this a
    // prefix check.
    EXPECT_EQ(bytes.rfind("51\t490\n7\n-1000\t0\t57\t115\n", 0), 0u) << bytes.substr(0, 40);

    ElevRep read;
    ASSERT_EQ(read.open(folder_.file("t.elev").c_str()), 1);
    ASSERT_EQ(read.maps.size(), 1u);
    const DtedMap& map = read.maps[0];
    EXPECT_EQ(map.name, "w122_n37");
    // One degree at 120 steps, with both edges included, makes 121 posts.
    EXPECT_EQ(map.cols(), 121);
    EXPECT_EQ(map.rows(), 121);
    EXPECT_EQ(map.hidden, 1);
    EXPECT_EQ(map.posts(), layer.maps[0].posts());
    EXPECT_NEAR(map.east0(), -122.0, 1e-9);
    EXPECT_NEAR(map.northStep(), 1.0 / 120, 1e-9);
    EXPECT_EQ(read.terrain, layer.terrain);
    EXPECT_EQ(read.submarine, layer.submarine);
    EXPECT_EQ(read.hillShading, 1);
    EXPECT_EQ(read.sunPosition, 0.25f);
    // The lowest and highest altitude are known although the map is hidden; hiding affects queries
    // and drawing, not these limits.
    EXPECT_EQ(read.getMinAlt(), -17.0f);
    EXPECT_EQ(read.getMaxAlt(), 1232.0f);
    EXPECT_EQ(read.file, folder_.file("t.elev"));
    EXPECT_EQ(read.getAltAt(WCoord(WC_LLA, 37.5, -121.5, 0.0)), kNoAltitude) << "the map is hidden";
    read.maps[0].hidden = 0;
    EXPECT_NEAR(read.getAltAt(WCoord(WC_LLA, 37.5, -121.5, 0.0)), 864.0, 1e-6);
    // The flag is part of the file, so it has to be set back before the saves below can match the
    // first bytes.
    read.maps[0].hidden = 1;

    ASSERT_EQ(read.save(folder_.file("u.elev").c_str()), 1) << "no second extension";
    EXPECT_EQ(fileBytes(folder_.file("u.elev")), bytes);
    ASSERT_EQ(read.writeElev(), 1);
    EXPECT_EQ(fileBytes(folder_.file("t.elev")), bytes);
    ElevRep unnamed;
    // A layer without a file name has nowhere to write and reports 0.
    EXPECT_EQ(unnamed.writeElev(), 0);

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Both results are kept and looked at only after the old locale is back, so the checks
    // themselves do not run under the German one.
    const int saved = read.save(folder_.file("german").c_str());
    ElevRep german;
    const int opened = german.open(folder_.file("german.elev").c_str());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(fileBytes(folder_.file("german.elev")), bytes);
}

// Each case spoils one detail of a good file: a count that does not fit, a value out of range, a
// missing end or corners that span no area. The open must return 0, log the path, and leave the
// name, posts and ramps untouched, which means nothing may be stored in the layer before the whole
// file has been accepted.
TEST_F(ElevLayerTest, ABrokenOwnFileIsRefusedWithALogLineAndLeavesTheLayerAsItWas)
{
    openCell(layer, "w122_n37");
    ASSERT_EQ(layer.save(folder_.file("good").c_str()), 1);
    const std::string good = fileBytes(folder_.file("good.elev"));
    auto replaced = [&](const std::string& from, const std::string& to) { return replacedOnce(good, from, to); };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The count 29282 is 121 * 121 posts of two bytes each, so 29280 contradicts the map size. The
    // colour 256 is one past what a byte holds, and the ramp and map counts claim more entries
    // than follow.
    const Case cases[] = {
        {"newer.elev", replaced("51\t490\n", "51\t491\n")},
        {"kind.elev", replaced("51\t490\n", "52\t490\n")},
        {"count.elev", replaced("\n29282\n", "\n29280\n")},
        {"ramp.elev", replaced("51\t490\n7\n", "51\t490\n7000\n")},
        {"colour.elev", replaced("-1000\t0\t57\t115\n", "-1000\t0\t57\t256\n")},
        {"maps.elev", replaced("\n1\nw122_n37\n", "\n2\nw122_n37\n")},
        {"cut.elev", good.substr(0, good.size() - 2)},
        {"size.elev", replaced("121\t121\t0\n", "0\t121\t0\n")},
        {"empty.elev", ""},
        {"corner.elev", replaced("37.000000\t-122.000000", "nan\t-122.000000")},
        {"apart.elev", replaced("38.000000\t-121.000000", "37.000000\t-121.000000")},
        // Apart by less than the six decimals a save writes.
        {"closer.elev", replaced("38.000000\t-121.000000", "37.0000004\t-121.000000")},
    };
    const std::string kept = layer.file;
    const std::vector<std::int16_t> posts = layer.maps[0].posts();
    // An edit that is not in the good file, where this green is 128. An open that reset or reread
    // the ramp before refusing would lose it.
    layer.terrain[0].g = 1;
    for (const Case& c : cases) {
        GuiLogCapture log;
        const std::string path = folder_.file(c.name);
        writeBytes(path, c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        EXPECT_EQ(layer.file, kept) << c.name;
        ASSERT_EQ(layer.maps.size(), 1u) << c.name;
        EXPECT_EQ(layer.maps[0].posts(), posts) << c.name;
        EXPECT_EQ(layer.terrain[0].g, 1) << c.name;
    }
    GuiLogCapture log;
    // The folder "missing" does not exist, so the save has to fail with a log line.
    EXPECT_EQ(layer.save(folder_.file("missing/t").c_str()), 0);
    EXPECT_FALSE(log.text().empty());
}

TEST_F(ElevLayerTest, ANewLayerHoldsTheDefaultRampsAndAutoColorSpreadsOneOverARange)
{
    // Each entry is red, green, blue and then the altitude at which the colour starts.
    const DtedRamp submarine = {{0, 57, 115, -1000}, {0, 90, 170, -500}, {0, 121, 242, -200}, {0, 150, 250, -100},
                                {102, 193, 255, -50}, {181, 250, 255, -10}, {230, 240, 250, -1}};
    const DtedRamp terrain = {{0, 128, 0, 0},       {0, 206, 0, 50},       {96, 247, 4, 100},
                              {198, 255, 100, 150}, {186, 200, 11, 200},   {226, 242, 26, 300},
                              {219, 170, 125, 400}, {200, 125, 58, 600},   {198, 85, 30, 800},
                              {255, 0, 0, 1000}};
    EXPECT_EQ(layer.submarine, submarine);
    EXPECT_EQ(layer.terrain, terrain);

    struct Case {
        int min, max, direction;
        std::vector<int> submarine, terrain;  // the altitudes; empty for the default ramp
    };
    // A range on one side of 0 is spread over that side's ramp, with its ends in either order; one
    // that crosses 0 or lies on the wrong side for the direction changes nothing. From 200 to 1000
    // the ten terrain layers are 800 / 10 = 80 apart. From -300 the seven submarine layers are 300
    // / 7 = 42 apart, rounded down, with the top one put at 0. The two ranges of only 5 m get a
    // step of 2.
    const Case cases[] = {
        {-5, 0, -1, {-14, -12, -10, -8, -6, -4, 0}, {}},
        {0, 5, 1, {}, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
        {0, 100, -1, {}, {}},
        {10, -300, -1, {}, {}},
        {-5, -300, -1, {-300, -258, -216, -174, -132, -90, 0}, {}},
        {1000, 200, 0, {}, {200, 280, 360, 440, 520, 600, 680, 760, 840, 920}},
        {1000, -200, 0, {}, {}},
        {0, -5, 1, {}, {}},
    };
    // Returns the altitudes of a ramp and checks on the way that its colours equal the given ones,
    // since autoColor may move layers but not recolour them.
    auto altitudes = [](const DtedRamp& ramp, const DtedRamp& colours) {
        std::vector<int> values;
        for (size_t i = 0; i < ramp.size(); ++i) {
            values.push_back(ramp[i].altitude);
            EXPECT_TRUE(i < colours.size() && ramp[i].r == colours[i].r && ramp[i].g == colours[i].g
                        && ramp[i].b == colours[i].b)
                << i;
        }
        return values;
    };
    for (const Case& c : cases) {
        ElevRep fresh;
        fresh.autoColor(c.min, c.max, c.direction);
        const std::vector<int> defaultSubmarine = altitudes(submarine, submarine);
        const std::vector<int> defaultTerrain = altitudes(terrain, terrain);
        EXPECT_EQ(altitudes(fresh.submarine, submarine), c.submarine.empty() ? defaultSubmarine : c.submarine)
            << c.min << " " << c.max << " " << c.direction;
        EXPECT_EQ(altitudes(fresh.terrain, terrain), c.terrain.empty() ? defaultTerrain : c.terrain)
            << c.min << " " << c.max << " " << c.direction;
    }
}

TEST_F(ElevLayerTest, TheViewPlotColoursEachCellByItsRampAndMakesLowCellsTransparent)
{
    openCell(layer, "w122_n37");
    EXPECT_TRUE(layer.viewPlot.empty()) << "drawn only when asked";
    layer.redrawPlots();
    ASSERT_EQ(layer.viewPlot.size(), 500u * 500u);
    const int high = layer.plotCellOf(WCoord(WC_LLA, 37.5, -121.5, 0.0));
    // The position is the middle of the one-degree view, so it falls into row 250 and column 250
    // of the row-by-row plot.
    ASSERT_EQ(high, 250 * 500 + 250);
    // Taken at the centre of the cell, not at the position asked above, because the two differ by
    // half a cell. The range check then guarantees that the terrain layer starting at 800 applies,
    // whose colour is expected next.
    const double altitude = layer.getAltAt(cellCentre(layer, 250, 250));
    ASSERT_TRUE(altitude >= 800 && altitude < 1000) << altitude;
    EXPECT_EQ(layer.viewPlot[high], (DtedViewPlot{198, 85, 30, 255}));

    int sea = -1;
    int below = -1;
    // Looks for one cell at exactly 0, which must use the terrain ramp, and one from -50 up to
    // -10, which must use the submarine layer at -50. It stops as soon as both are found.
    for (int cell = 0; cell < 500 * 500 && (sea < 0 || below < 0); ++cell) {
        const double at = layer.getAltAt(cellCentre(layer, cell % 500, cell / 500));
        if (at == 0.0 && sea < 0)
            sea = cell;
        if (at < -10 && at >= -50 && below < 0)
            below = cell;
    }
    ASSERT_GE(sea, 0);
    EXPECT_EQ(layer.viewPlot[sea], (DtedViewPlot{0, 128, 0, 255}));
    ASSERT_GE(below, 0);
    EXPECT_EQ(layer.viewPlot[below], (DtedViewPlot{102, 193, 255, 255})) << "the submarine ramp below 0";

    // setTransparency redraws the plot itself, so no redrawPlots follows. Cells below the limit
    // get alpha 0: at 1000 that includes the high cell, at 500 only the sea cell of the two.
    layer.setTransparency(1, 1000);
    EXPECT_EQ(layer.viewPlot[high].alpha, 0);
    EXPECT_EQ(layer.viewPlot[sea].alpha, 0);
    layer.setTransparency(1, 500);
    EXPECT_EQ(layer.viewPlot[high], (DtedViewPlot{198, 85, 30, 255}));
    EXPECT_EQ(layer.viewPlot[sea].alpha, 0);
    layer.setTransparency(0, 500);
    EXPECT_EQ(layer.viewPlot[sea].alpha, 255);

    layer.maps[0].hidden = 1;
    layer.redrawPlots();
    EXPECT_EQ(layer.viewPlot[high], DtedViewPlot{}) << "a hidden map is not drawn";
    layer.maps[0].hidden = 0;
    // Moves the view north of the cell, which ends at latitude 38. The middle of the new view is
    // at 39, so the same index must now be blank.
    layer.viewLowerLeft = WCoord(WC_LLA, 38.5, -122.0, 0.0);
    layer.viewUpperRight = WCoord(WC_LLA, 39.5, -121.0, 0.0);
    layer.redrawPlots();
    EXPECT_EQ(layer.viewPlot[high], DtedViewPlot{}) << "outside every map";
}

TEST_F(ElevLayerTest, ACellTakesTheHighestRampLayerNotAboveItsAltitudeWhateverTheRampsOrder)
{
    const DtedLayer red{255, 0, 0, 300}, green{0, 255, 0, 100}, blue{0, 0, 255, 100}, white{255, 255, 255, 200};
    const DtedLayer shallow{0, 0, 100, -10}, deep{0, 0, 50, -100};
    struct Case {
        int altitude;
        DtedRamp terrain;
        DtedViewPlot expected;
    };
    // Deliberately unsorted and with two layers at 100, so that neither the order of the ramp nor
    // an equal altitude can be ignored. At 150 the layers at 200 and 300 are too high and blue
    // wins over green as the later of the two; in the case that lists green last, green wins.
    const DtedRamp mixed{red, green, blue, white};
    const std::vector<Case> cases = {
        {50, mixed, {0, 255, 0, 255}},        // below every layer: the lowest, the first of two
        {100, mixed, {0, 0, 255, 255}},       // at two layers: the last of them
        {150, mixed, {0, 0, 255, 255}},
        {200, mixed, {255, 255, 255, 255}},
        {299, mixed, {255, 255, 255, 255}},
        {300, mixed, {255, 0, 0, 255}},
        {5000, mixed, {255, 0, 0, 255}},
        {150, {white, blue, green}, {0, 255, 0, 255}},
        {100, {}, {}},                        // no terrain ramp: not drawn
        {-5, mixed, {0, 0, 100, 255}},        // below 0 the submarine ramp
        {-50, mixed, {0, 0, 50, 255}},
        {-500, mixed, {0, 0, 50, 255}},
    };
    for (const Case& c : cases) {
        holdOnly(layer, flatMap(5, 5, 100.0, [&](int, int) { return c.altitude; }));
        layer.terrain = c.terrain;
        layer.submarine = {shallow, deep};
        layer.redrawPlots();
        // The map has one altitude throughout, so the middle cell stands for the whole plot.
        EXPECT_EQ(layer.viewPlot[250 * 500 + 250], c.expected) << c.altitude << " over " << c.terrain.size();
    }
}

TEST_F(ElevLayerTest, HillShadingBrightensTheSlopeFacingTheSunAndShadesAFlatMapEvenly)
{
    // A north-south ridge along the middle column.
    holdOnly(layer, flatMap(21, 21, 100.0, [](int col, int) { return 500 - 40 * std::abs(col - 10); }));
    layer.sunAltitude = 1000.0f;
    // Columns 125 and 374 mirror each other (125 + 374 = 499). Both centres lie 4.98 posts from
    // the ridge, at about 301 m, so they share a ramp colour and any difference comes from the
    // shading.
    const int west = 250 * 500 + 125;
    const int east = 250 * 500 + 374;
    layer.redrawPlots();
    ASSERT_EQ(layer.viewPlot[west], layer.viewPlot[east]) << "unshaded, the same altitude";
    struct Case {
        float sunPosition;
        bool westBrighter;
    };
    // At sun position 0 the west slope is the brighter one, at 1 the east slope. The position is
    // set first because setHillshade draws the plot with it.
    for (const Case& c : {Case{0.0f, true}, Case{1.0f, false}}) {
        layer.sunPosition = c.sunPosition;
        layer.setHillshade(1);
        EXPECT_EQ(brightness(layer.viewPlot[west]) > brightness(layer.viewPlot[east]), c.westBrighter)
            << c.sunPosition << ": " << brightness(layer.viewPlot[west]) << " " << brightness(layer.viewPlot[east]);
        EXPECT_EQ(layer.viewPlot[west].alpha, 255);
    }
    layer.setHillshade(0);
    EXPECT_EQ(layer.viewPlot[west], layer.viewPlot[east]);

    holdOnly(layer, flatMap(21, 21, 100.0, [](int, int) { return 100; }));
    layer.brightness = 0.8f;
    for (float position : {0.0f, 0.5f, 1.0f}) {
        layer.sunPosition = position;
        layer.setHillshade(1);
        // ASSERT ends the test at the first odd cell; EXPECT could report as many as 250000.
        for (const DtedViewPlot& cell : layer.viewPlot)
            ASSERT_EQ(cell, layer.viewPlot[0]) << position;
    }
    // 96, 247 and 4 are the unshaded colour of the terrain layer at 100 m.
    EXPECT_LT(brightness(layer.viewPlot[0]), 96 + 247 + 4) << "the brightness scales the shading";
}

TEST_F(ElevLayerTest, AnEffectMovesThePostsWithinItsRadiusTowardsItsAltitude)
{
    // Nine posts 250 m apart place post (4, 4) exactly on the centre at 1000, 1000.
    holdOnly(layer, flatMap(9, 9, 250.0, [](int, int) { return 100; }));
    const WCoord centre(WC_XYZ, 1000.0, 1000.0, 0.0);
    // A radius of 0 counts as success but moves nothing, not even the post at the centre.
    EXPECT_EQ(layer.applyEffect(DtedDb::kCavity, -30.0, 0.0, centre), 1);
    EXPECT_EQ(layer.maps[0].post(4, 4), 100) << "radius 0";
    EXPECT_EQ(layer.applyEffect(DtedDb::kCavity, -30.0, 500.0, centre), 1);
    // A reference, so the checks after the later effects read the changed posts.
    const DtedMap& map = layer.maps[0];
    EXPECT_EQ(map.post(4, 4), -30);
    // Halfway out, the post takes sin(pi / 4) = 0.707 of the way from 100 to -30, which is 8.08
    // and rounds to 8. At the centre it goes the whole way, and at the radius not at all.
    EXPECT_EQ(map.post(5, 4), std::lround(100 + (-30 - 100) * std::sin(std::numbers::pi / 4)));
    EXPECT_EQ(map.post(4, 3), map.post(5, 4));
    EXPECT_EQ(map.post(5, 5), std::lround(groundEffect(100, -30, 250 * std::sqrt(2.0), 500)));
    EXPECT_EQ(map.post(6, 4), 100) << "500 m away";
    EXPECT_EQ(map.post(8, 8), 100);
    EXPECT_EQ(layer.getMinAlt(), -30.0f);
    EXPECT_EQ(layer.getMaxAlt(), 100.0f);
    EXPECT_EQ(layer.applyEffect(DtedDb::kHill, NAN, 300.0, centre), 1);
    EXPECT_EQ(map.post(4, 4), -30) << "no altitude";
    EXPECT_EQ(layer.applyEffect(DtedDb::kHill, 400.0, 300.0, centre), 1);
    EXPECT_EQ(layer.getMaxAlt(), 400.0f);

    // Along the earth: a post east of the centre is nearer than its plate carree distance.
    ElevRep cell;
    openCell(cell, "w122_n37");
    // A copy, because the effect overwrites the posts that the expected values are worked out
    // from.
    const DtedMap before = cell.maps[0];
    const WCoord post(WC_LLA, 37.5, -121.5, 0.0);
    const WCoord eastPost(WC_LLA, 37.5, -121.5 + 1.0 / 120, 0.0);
    const double alongEarth = WCoord::distanceTo(post, eastPost);
    // At latitude 37.5 a step of 1/120 degree is about 735 m eastwards but 926 m northwards. With
    // a radius of 900 m the east post must move and the north post must stay; measured in plain
    // degrees, both would be equally far.
    ASSERT_LT(alongEarth, 800.0);
    EXPECT_EQ(cell.applyEffect(DtedDb::kHill, 2000.0, 900.0, post), 1);
    EXPECT_EQ(cell.maps[0].post(60, 60), 2000);
    EXPECT_EQ(cell.maps[0].post(61, 60), std::lround(groundEffect(before.post(61, 60), 2000, alongEarth, 900)));
    EXPECT_NE(cell.maps[0].post(61, 60), before.post(61, 60));
    EXPECT_EQ(cell.maps[0].post(60, 61), before.post(60, 61)) << "926 m north";
    EXPECT_EQ(cell.getMaxAlt(), 2000.0f);
}

TEST_F(ElevLayerTest, ASnapshotOfTheRampsIsRestoredOrDroppedWholeOnce)
{
    // Shortens one ramp, recolours a layer and lengthens the other ramp, so a restore has to bring
    // back sizes as well as values.
    auto edit = [](ElevRep& layer) {
        layer.submarine.pop_back();
        layer.terrain[0].r = 9;
        layer.terrain.push_back({1, 2, 3, 2000});
    };
    layer.snapshotLayers();
    edit(layer);
    layer.restoreLayers();
    EXPECT_EQ(layer.submarine, DtedDb::defaultSubmarine());
    EXPECT_EQ(layer.terrain, DtedDb::defaultTerrain());
    EXPECT_TRUE(layer.submarineSnapshot.empty());
    EXPECT_TRUE(layer.terrainSnapshot.empty());
    // The first restore used up the snapshot, so a second one must not replace the ramps with
    // empty ones.
    layer.restoreLayers();
    EXPECT_EQ(layer.terrain, DtedDb::defaultTerrain()) << "an empty snapshot keeps the ramp";

    layer.snapshotLayers();
    edit(layer);
    const ElevRep edited = layer;
    layer.dropSnapshot();
    EXPECT_EQ(layer.terrain, edited.terrain);
    EXPECT_EQ(layer.submarine, edited.submarine);
    // After the drop there is nothing to go back to, and the edits stay.
    layer.restoreLayers();
    EXPECT_EQ(layer.terrain, edited.terrain);

    // Every order of the three, taken twice over.
    for (int order = 0; order < 27; ++order) {
        ElevRep fresh;
        // The base-3 digits of order pick the three calls, lowest digit first: 5 is 2 + 1 * 3,
        // which means drop, restore, snapshot.
        for (int step = 0, code = order; step < 3; ++step, code /= 3) {
            if (code % 3 == 0)
                fresh.snapshotLayers();
            else if (code % 3 == 1)
                fresh.restoreLayers();
            else
                fresh.dropSnapshot();
            edit(fresh);
        }
        // Ten default layers plus one for each of the three edits. A restore that appended to the
        // ramp and did not replace it would go beyond 13.
        EXPECT_LE(fresh.terrain.size(), 13u) << order;
    }
}

TEST_F(ElevLayerTest, ACropMakesOneMapOfTheSourcePostsAndMoveToShiftsTheLayer)
{
    openCell(layer, "w122_n37");
    DtedMap second;
    std::string reason;
    ASSERT_TRUE(readElevationFile(dtedFixture("w121_n37"), second, reason)) << reason;
    layer.maps.push_back(second);
    layer.updateExtent();
    // Copied, since a successful crop replaces all maps with a single one.
    const DtedMap first = layer.maps[0];
    EXPECT_NEAR(layer.upperRight.y, -120.0, 1e-9);

    GuiLogCapture log;
    struct Box {
        WCoord a, b;
    };
    // Refused in turn: a box without height, one with its corners swapped, one with NaN for a
    // latitude, and one that spans nearly the whole earth, which would need 19201 by 42961 posts
    // at the source spacing. Both maps must remain each time.
    for (const Box& box : {Box{WCoord(WC_LLA, 37.5, -121.5, 0), WCoord(WC_LLA, 37.5, -121.0, 0)},
                           Box{WCoord(WC_LLA, 37.75, -121.0, 0), WCoord(WC_LLA, 37.25, -122.0, 0)},
                           Box{WCoord(WC_LLA, NAN, -122.0, 0), WCoord(WC_LLA, 37.75, -121.0, 0)},
                           Box{WCoord(WC_LLA, -80, -179.0, 0), WCoord(WC_LLA, 80.0, 179.0, 0)}}) {
        EXPECT_EQ(layer.crop(box.a, box.b), 0);
        EXPECT_EQ(layer.maps.size(), 2u);
    }
    EXPECT_NE(log.text().find("Cannot crop"), std::string::npos);

    ASSERT_EQ(layer.crop(WCoord(WC_LLA, 37.25, -122.0, 0.0), WCoord(WC_LLA, 37.75, -120.5, 0.0)), 1);
    ASSERT_EQ(layer.maps.size(), 1u);
    const DtedMap& cropped = layer.maps[0];
    // 1.5 degrees of longitude at 120 steps give 181 columns, and half a degree of latitude gives
    // 61 rows.
    ASSERT_EQ(cropped.cols(), 181);
    ASSERT_EQ(cropped.rows(), 61);
    for (int row = 0; row < 61; ++row)
        for (int col = 0; col < 181; ++col) {
            // The crop starts 0.25 degrees, or 30 rows, above the southern edge of the cells.
            // Column 120 is their common edge at -121, and from there on the posts come from the
            // second cell, counted from its own column 0.
            const std::int16_t source = col <= 120 ? first.post(col, row + 30) : second.post(col - 120, row + 30);
            ASSERT_EQ(cropped.post(col, row), source) << col << " " << row;
        }
    EXPECT_NEAR(layer.lowerLeft.x, 37.25, 1e-9);
    EXPECT_NEAR(layer.upperRight.y, -120.5, 1e-9);

    const double altitude = layer.getAltAt(WCoord(WC_LLA, 37.5, -121.5, 0.0));
    layer.moveTo(WCoord(WC_LLA, 10.0, 20.0, 0.0));
    EXPECT_NEAR(layer.lowerLeft.x, 10.0, 1e-9);
    EXPECT_NEAR(layer.lowerLeft.y, 20.0, 1e-9);
    EXPECT_NEAR(layer.upperRight.x, 10.5, 1e-9);
    // The point asked before the move lay 0.25 degrees north and 0.5 east of the lower left
    // corner. The same offset from 10, 20 must give the same altitude.
    EXPECT_NEAR(layer.getAltAt(WCoord(WC_LLA, 10.25, 20.5, 0.0)), altitude, 1e-3);
    WCoord flat(WC_LLA, 12.0, 21.0, 0.0);
    flat.convert(WC_XYZ);
    // A flat target is converted to the layer's own kind, so the corner still reads as latitude
    // and longitude afterwards.
    layer.moveTo(flat);
    EXPECT_NEAR(layer.lowerLeft.x, 12.0, 1e-9);
    EXPECT_NEAR(layer.lowerLeft.y, 21.0, 1e-9);
}

TEST_F(ElevLayerTest, AQueryOnAGridOnePostWideOrOnItsLastRowReadsOnlyItsOwnPosts)
{
    // A plane, so interpolation between posts gives exact values: with posts 10 m apart, east 30
    // and north 5 are column 3 and row 0.5, which makes 30 + 50 = 80.
    auto linear = [](int col, int row) { return 10 * col + 100 * row; };
    struct Case {
        int cols, rows;
        double east, north;
        double altitude;
    };
    const Case cases[] = {
        {1, 3, 0.0, 15.0, 150.0},       // one post wide
        {3, 1, 15.0, 0.0, 15.0},        // one post high
        {1, 1, 0.0, 0.0, 0.0},          // one post
        {4, 3, 30.0, 20.0, 230.0},      // the north-east post
        {4, 3, 30.0, 5.0, 80.0},        // the last column
        {4, 3, 15.0, 20.0, 215.0},      // the last row
        {4, 3, 30.5, 20.0, kNoAltitude}, // beside the corners
        {4, 3, 15.0, -0.5, kNoAltitude},
    };
    for (const Case& c : cases) {
        DtedMap map = flatMap(c.cols, c.rows, 10.0, linear);
        std::vector<std::int16_t> posts = map.posts();
        // Asks for storage without spare room, so that reading beyond the last post would leave
        // the allocation, where a memory checker can notice it.
        posts.shrink_to_fit();
        map.setPosts(c.cols, c.rows, std::move(posts));
        holdOnly(layer, std::move(map));
        EXPECT_EQ(layer.getAltAt(WCoord(WC_XYZ, c.east, c.north, 0.0)), c.altitude)
            << c.cols << " x " << c.rows << " at " << c.east << " " << c.north;
        EXPECT_EQ(layer.maps[0].altitudeAt(c.east, c.north), c.altitude);
    }
}

TEST_F(ElevLayerTest, TheMapsAreAskedInTurnEachInItsOwnKindAndAVoidPostPassesTheQueryOn)
{
    // Only the south-west post is void. A query at 5, 5 lies among the four posts that include it
    // and has to pass on, while 15, 15 touches none but posts of 40.
    DtedMap voided = flatMap(3, 3, 10.0, [](int col, int row) { return col == 0 && row == 0 ? DtedMap::kVoid : 40; });
    DtedMap flat = flatMap(3, 3, 10.0, [](int, int) { return 500; });
    DtedMap geographic = flatMap(3, 3, 0.01, [](int col, int row) { return 7 + col + row; });
    // flatMap builds flat corners, so this turns the map into a geographic one with its steps
    // unchanged. Corners take latitude first, the placement takes east first, hence 10, 20 and
    // then 20, 10.
    geographic.setCorners(WCoord(WC_LLA, 10.0, 20.0, 0.0), WCoord(WC_LLA, 10.02, 20.02, 0.0));
    geographic.setPlacement(20.0, 10.0, geographic.eastStep(), geographic.northStep());
    WCoord inFlat(WC_XYZ, 5.0, 5.0, 0.0);
    // Row 1 and column 0.5 of the geographic map, so 7 + 0.5 + 1 = 8.5 is expected, whichever kind
    // the position is given in.
    WCoord inGeographic(WC_LLA, 10.01, 20.005, 0.0);
    WCoord inGeographicFlat = inGeographic;
    inGeographicFlat.convert(WC_XYZ);
    WCoord inFlatGeographic = inFlat;
    inFlatGeographic.convert(WC_LLA);

    struct Case {
        std::vector<DtedMap> maps;
        WCoord position;
        double altitude;
    };
    const Case cases[] = {
        {{voided, flat}, inFlat, 500.0},
        {{voided, flat}, WCoord(WC_XYZ, 15.0, 15.0, 0.0), 40.0},
        {{voided}, inFlat, kNoAltitude},
        {{flat, geographic}, inGeographic, 8.5},
        {{flat, geographic}, inGeographicFlat, 8.5},
        {{flat, geographic}, inFlatGeographic, 500.0},
        {{geographic, flat}, inFlat, 500.0},
        {{geographic, voided, flat}, inFlat, 500.0},
        {{}, inFlat, kNoAltitude},
    };
    for (const Case& c : cases) {
        // Only the maps are replaced; the extent is not renewed, and the query must not depend on
        // it.
        layer.maps = c.maps;
        EXPECT_NEAR(layer.getAltAt(c.position), c.altitude, 1e-6)
            << c.maps.size() << " maps, position of kind " << c.position.kind;
    }
}

TEST_F(ElevLayerTest, AHiddenMapAnswersNoAltitudeAndTheMapBelowItDoes)
{
    DtedMap top = flatMap(3, 3, 10.0, [](int, int) { return 900; });
    DtedMap lower = flatMap(3, 3, 10.0, [](int, int) { return 120; });
    DtedMap geographic = flatMap(3, 3, 0.01, [](int, int) { return 7; });
    geographic.setCorners(WCoord(WC_LLA, 10.0, 20.0, 0.0), WCoord(WC_LLA, 10.02, 20.02, 0.0));
    geographic.setPlacement(20.0, 10.0, geographic.eastStep(), geographic.northStep());
    top.hidden = 1;
    const WCoord inFlat(WC_XYZ, 5.0, 5.0, 0.0);
    WCoord inGeographic(WC_LLA, 10.01, 20.005, 0.0);
    struct Case {
        std::vector<DtedMap> maps;
        WCoord position;
        double altitude;
    };
    DtedMap hiddenGeographic = geographic;
    hiddenGeographic.hidden = 1;
    // In the last case the position belongs to the hidden map alone. The flat map below does not
    // reach it, so there is no altitude to give.
    const Case cases[] = {
        {{top, lower}, inFlat, 120.0},
        {{top}, inFlat, kNoAltitude},
        {{geographic, top, lower}, inFlat, 120.0},
        {{hiddenGeographic, lower}, inGeographic, kNoAltitude},
    };
    for (const Case& c : cases) {
        layer.maps = c.maps;
        EXPECT_NEAR(layer.getAltAt(c.position), c.altitude, 1e-6) << c.maps.size() << " maps";
    }

    TerrainRep terrain;
    terrain.elevation.maps = {top, lower};
    EXPECT_NEAR(terrain.getAltAtPos(inFlat), 120.0, 1e-6) << "entities follow the shown map";
    terrain.elevation.maps[0].hidden = 0;
    EXPECT_NEAR(terrain.getAltAtPos(inFlat), 900.0, 1e-6);
}

TEST_F(ElevLayerTest, TexturesAreMadeInTheDataFolderAndReadBackWithThePlotsColours)
{
    // Set before the bare file name is opened, because the data folder decides where that name is
    // looked up and where textures go.
    EnvironmentValue data("BRINDLEX_DATA", folder_.path().c_str());
    std::filesystem::create_directories(folder_.file("Elev"));
    writeBytes(folder_.file("Elev/w122_n37.dt0"), fileBytes(dtedFixture("w122_n37")));
    ASSERT_EQ(layer.open("w122_n37.dt0"), 1);
    layer.hillShading = 1;
    // Only the last part of the map name may end up in the path: the texture is expected as
    // escape.tga inside the .tex folder named after the layer's file.
    layer.maps[0].name = "../../escape";
    EXPECT_EQ(layer.hasTextures(), 0);
    // The second argument is the number of posts per pixel. 1.0 gives 121 pixels a side, and 2.0
    // further down gives 120 / 2 + 1 = 61.
    ASSERT_EQ(layer.makeTextures(1, 1.0), 1);
    EXPECT_EQ(layer.hasTextures(), 1);
    const std::string texture = folder_.file("Elev/w122_n37.tex/escape.tga");
    EXPECT_EQ(layer.textureOf(layer.maps[0]), texture);

    const std::string bytes = fileBytes(texture);
    TGALoader tga;
    ASSERT_EQ(tga.decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), TGALoader::kLoaded);
    ASSERT_EQ(tga.width, 121);
    ASSERT_EQ(tga.height, 121);
    ASSERT_EQ(tga.bytesPerPixel, 4);
    std::vector<DtedViewPlot> plot;
    // Draws the same area at the same size into memory, so the texture can be compared pixel by
    // pixel, as red, green, blue and alpha in the plot's row order.
    layer.drawPlot(plot, layer.maps[0].lowerLeft(), layer.maps[0].upperRight(), 121, 121, 1.0);
    int differing = 0;
    for (size_t i = 0; i < plot.size(); ++i) {
        const unsigned char* pixel = tga.pixels + 4 * i;
        differing += DtedViewPlot{pixel[0], pixel[1], pixel[2], pixel[3]} != plot[i];
    }
    EXPECT_EQ(differing, 0);
    // Shows that the picture is not a single colour, in which case the comparison above would
    // prove little.
    EXPECT_NE(plot[60 * 121 + 60], plot[0]);

    std::filesystem::remove(texture);
    // The answer follows the files on disk, so deleting the texture is enough to change it.
    EXPECT_EQ(layer.hasTextures(), 0);
    ASSERT_EQ(layer.makeTextures(1, 2.0), 1);
    tga.clear();
    const std::string half = fileBytes(texture);
    ASSERT_EQ(tga.decode(reinterpret_cast<const unsigned char*>(half.data()), half.size()), TGALoader::kLoaded);
    EXPECT_EQ(tga.width, 61);
    EXPECT_EQ(tga.height, 61);

    GuiLogCapture tooLarge;
    // One ten-thousandth of a post per pixel would make an image of some 1.2 million pixels a
    // side.
    EXPECT_EQ(layer.makeTextures(1, 1e-4), 0);
    EXPECT_NE(tooLarge.text().find("too large"), std::string::npos) << tooLarge.text();

    TempDir outside;
    writeBytes(outside.file("w122_n37.dt0"), fileBytes(dtedFixture("w122_n37")));
    ElevRep away;
    ASSERT_EQ(away.open(outside.file("w122_n37.dt0").c_str()), 1);
    GuiLogCapture log;
    // Textures are written only for layers whose file lies in the data folder. Elsewhere the call
    // fails with a log line and must not even create the .tex folder.
    EXPECT_EQ(away.makeTextures(1, 1.0), 0);
    EXPECT_FALSE(std::filesystem::exists(outside.file("w122_n37.tex")));
    EXPECT_NE(log.text().find("outside the data folder"), std::string::npos) << log.text();
    EXPECT_EQ(away.hasTextures(), 0);
}

class ElevStartUpTest : public DatabaseTest {};

TEST_F(ElevStartUpTest, TheStartUpRedrawDrawsTheViewPlotOfEveryScenariosElevation)
{
    ScnRep* loaded = addScenario("Loaded");
    ScnRep* bare = addScenario("Bare");
    ElevRep& layer = loaded->terrain->elevation;
    // Opening does not draw, so a filled plot after the next call is the work of redrawElevation.
    ASSERT_EQ(layer.open(dtedFixture("w122_n37").c_str()), 1);
    db.redrawElevation();
    ASSERT_EQ(layer.viewPlot.size(), 500u * 500u);
    EXPECT_EQ(layer.viewPlot[layer.plotCellOf(WCoord(WC_LLA, 37.5, -121.5, 0.0))], (DtedViewPlot{198, 85, 30, 255}));
    // A scenario without maps still gets a plot of full size, with every cell left at its default.
    ASSERT_EQ(bare->terrain->elevation.viewPlot.size(), 500u * 500u);
    EXPECT_EQ(bare->terrain->elevation.viewPlot[0], DtedViewPlot{}) << "nothing to draw";
}

} // namespace

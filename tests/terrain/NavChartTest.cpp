/*
 * Exercises the chart layer of a terrain: saving and reopening its text file, the outline switch,
 * altitude, and the refusal of broken files. fillTwoCharts fills the terrain's own layer, which a
 * case saves and opens again in a second NavChartRep to compare values or bytes. Refusals are
 * judged by the return value, the captured log and the charts the layer still holds.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "EditedBytes.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

NavFeature feature(std::int32_t kind, int vertices, const char* name)
{
    NavFeature made;
    made.kind = kind;
    made.name = name;
    // Steps of 1/8, 1/2 and 2 are exact in binary and fit the six decimals of the file, so values
    // read back can be compared for equality. Vertex 3 has y = 7.25 - 1.5 = 5.75.
    for (int i = 0; i < vertices; ++i)
        made.vertices.emplace_back(WC_LLA, 43.5 + 0.125 * i, 7.25 - 0.5 * i, 2.0 * i);
    return made;
}

OGRClass chartClass(const char* name, const char* text, float red, float green, float blue)
{
    OGRClass made;
    made.name = name;
    made.text = text;
    made.colour[0] = red;
    made.colour[1] = green;
    made.colour[2] = blue;
    return made;
}

class NavChartTest : public ::testing::Test {
protected:
    ~NavChartTest() override { freeGlobalStrings(); }

    std::string written(const std::string& name, const std::string& bytes) const
    {
        writeBytes(folder_.file(name), bytes);
        return folder_.file(name);
    }

    // Two charts of 3 and 2 classes: one hidden, one of the colour (1, 0.5, 0), names with blanks.
    void fillTwoCharts()
    {
        NavChart harbour;
        harbour.name = "Harbour approach";
        OGRClass lights = chartClass("Buoy lights", "lights of the buoys", 1.0f, 0.5f, 0.0f);
        lights.showNames = 1;
        lights.size = 3;
        lights.features = {feature(NavFeature::kPoint, 1, "Red buoy"), feature(NavFeature::kPoint, 1, "Green buoy")};
        OGRClass depths = chartClass("Depths", "", 0.0f, 0.0f, 1.0f);
        // A hidden class must still be written, or the file would reopen with four classes instead
        // of five.
        depths.hidden = 1;
        depths.features = {feature(NavFeature::kLine, 4, "10 m")};
        OGRClass land = chartClass("Land", "coast", 0.25f, 0.75f, 0.125f);
        land.filled = 1;
        land.features = {feature(NavFeature::kPolygon, 5, "Island")};
        harbour.classes = {lights, depths, land};
        NavChart open;
        open.name = "Open sea";
        open.classes = {chartClass("Routes", "traffic", 0.5f, 0.5f, 0.5f), chartClass("Wrecks", "", 0.0f, 0.0f, 0.0f)};
        open.classes[1].filled = 1;
        layer.charts = {harbour, open};
        layer.lowerLeft = WCoord(WC_LLA, 43.0, 6.5, 0.0);
        layer.upperRight = WCoord(WC_LLA, 44.0, 7.5, 0.0);
    }

    static int classCount(const NavChartDb& charts)
    {
        int count = 0;
        for (const NavChart& chart : charts.charts)
            count += static_cast<int>(chart.classes.size());
        return count;
    }

    TempDir folder_;
    TerrainRep terrain;
    // Bound to the terrain's own layer and therefore declared after terrain; what a case changes
    // here, the terrain sees.
    NavChartRep& layer = terrain.navChart;
};

TEST_F(NavChartTest, TwoChartsSaveReopenWithTheirFiveClassesAndSaveAgainToTheSameBytes)
{
    // Neither a fresh layer nor one with an empty name has a file to write to, and save answers 0.
    NavChartRep unnamed;
    EXPECT_EQ(unnamed.save(), 0);
    unnamed.file = "";
    EXPECT_EQ(unnamed.save(), 0);
    fillTwoCharts();
    layer.file = folder_.file("charts");
    ASSERT_EQ(layer.save(), 1);
    EXPECT_EQ(layer.file, folder_.file("charts.nav"));
    const std::string bytes = fileBytes(layer.file);
    EXPECT_EQ(bytes.substr(0, 7), "94\t490\n");
    // Blanks in names and texts are written as @. The line of five numbers begins with showNames 1
    // and size 3, and the 2 below it counts the features.
    EXPECT_NE(bytes.find("Buoy@lights\nlights@of@the@buoys\n1.000000\t0.500000\t0.000000\n1\t3\t0\t0\t0\n2\n"),
              std::string::npos)
        << bytes;

    NavChartRep read;
    ASSERT_EQ(read.open(layer.file.c_str()), 1);
    EXPECT_EQ(classCount(read), 5);
    ASSERT_EQ(read.charts.size(), 2u);
    const OGRClass& depths = read.charts[0].classes[1];
    EXPECT_EQ(depths.hidden, 1);
    EXPECT_EQ(depths.features[0].kind, NavFeature::kLine);
    ASSERT_EQ(depths.features[0].vertices.size(), 4u);
    EXPECT_EQ(depths.features[0].vertices[3].y, 5.75);
    EXPECT_EQ(depths.features[0].vertices[3].kind, WC_LLA);
    EXPECT_EQ(read.charts[0].classes[0].name, "Buoy lights");
    EXPECT_EQ(read.charts[0].classes[0].colour[1], 0.5f);
    EXPECT_EQ(read.charts[0].classes[2].features[0].name, "Island");
    EXPECT_EQ(read.upperRight.x, 44.0);
    EXPECT_EQ(read.lowerLeft.kind, WC_LLA);
    // Equal bytes after a read and a second save show that reading dropped or altered nothing that
    // the file holds, including values not checked one by one above.
    read.file = folder_.file("again.nav");
    ASSERT_EQ(read.save(), 1);
    EXPECT_EQ(fileBytes(read.file), bytes);
}

TEST_F(NavChartTest, SetFilledOutlinesTheLayerItsChartsAndClassesAndLeavesTheClassesFilledFlags)
{
    fillTwoCharts();
    // Gives the layer's flag, then for a chart its flag and its classes in brackets, a class as
    // outlined and filled. Land and Wrecks start as 01 and become 11 under setFilled(0), the
    // others 10, so the filled flags are still there when setFilled(1) takes the outlines away.
    auto states = [&] {
        std::string seen = std::to_string(layer.outlined) + ":";
        for (const NavChart& chart : layer.charts) {
            seen += std::to_string(chart.outlined) + "(";
            for (const OGRClass& item : chart.classes)
                seen += std::to_string(item.outlined) + std::to_string(item.filled) + " ";
            seen += ")";
        }
        return seen;
    };
    EXPECT_EQ(states(), "0:0(00 00 01 )0(00 01 )");
    layer.setFilled(0);
    EXPECT_EQ(states(), "1:1(10 10 11 )1(10 11 )");
    layer.setFilled(1);
    EXPECT_EQ(states(), "0:0(00 00 01 )0(00 01 )");

    layer.setFilled(0);
    layer.file = folder_.file("outlined.nav");
    ASSERT_EQ(layer.save(), 1);
    NavChartRep read;
    read.outlined = 1;
    ASSERT_EQ(read.open(layer.file.c_str()), 1);
    EXPECT_EQ(read.charts[1].outlined, 1) << "a chart read takes the layer's flag";
    EXPECT_EQ(read.charts[1].classes[0].outlined, 1);
}

TEST_F(NavChartTest, ChartsCarryNoAltitude)
{
    // The point lies within the layer's corners and some chart vertices have altitudes such as
    // 2.0, yet the answer is the 12 of the terrain's centre, and the charts give the terrain no
    // extent.
    terrain.centre.z = 12.0;
    fillTwoCharts();
    EXPECT_FALSE(terrain.hasExtent());
    WCoord inside(WC_LLA, 43.5, 7.0, 0.0);
    EXPECT_EQ(terrain.getAltAtPos(inside), 12.0);
}

TEST_F(NavChartTest, ABrokenFileIsRefusedWithItsPlaceAndTheLayerKeepsWhatItHeld)
{
    fillTwoCharts();
    // With one chart, one class and one feature of one vertex left, the counts in the text are 1,
    // and the text around them tells replacedOnce which one to change.
    layer.charts.resize(1);
    layer.charts[0].classes.resize(1);
    layer.charts[0].classes[0].features.resize(1);
    layer.file = folder_.file("good.nav");
    ASSERT_EQ(layer.save(), 1);
    const std::string good = fileBytes(layer.file);
    auto with = [&](const std::string& from, const std::string& to) { return replacedOnce(good, from, to); };
    // 2147483647 is the largest int, so a count may not be used to reserve memory before it is
    // checked. The feature line "0 1" is kind and vertex count; 3 is no known kind. Text after the
    // last record is refused just like a file that ends early.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header_only", "94\t490\n"},
        {"other_kind", with("94\t490\n", "95\t490\n")},
        {"newer", with("94\t490\n", "94\t491\n")},
        {"more_charts", with("\n1\nHarbour", "\n9\nHarbour")},
        {"huge_charts", with("\n1\nHarbour", "\n2147483647\nHarbour")},
        {"negative_charts", with("\n1\nHarbour", "\n-1\nHarbour")},
        {"more_classes", with("approach\n1\n", "approach\n40\n")},
        {"negative_classes", with("approach\n1\n", "approach\n-3\n")},
        {"more_features", with("1\t3\t0\t0\t0\n1\n", "1\t3\t0\t0\t0\n900\n")},
        {"more_vertices", with("\n0\t1\n", "\n0\t1000\n")},
        {"negative_vertices", with("\n0\t1\n", "\n0\t-1\n")},
        {"feature_kind", with("\n0\t1\n", "\n3\t1\n")},
        {"big_size", with("1\t3\t0\t0\t0\n", "1\t99999\t0\t0\t0\n")},
        {"word_colour", with("1.000000\t0.500000", "1.000000\tred")},
        {"cut", good.substr(0, good.size() / 2)},
        {"trailing", good + "x\n"},
    };
    for (const auto& c : cases) {
        GuiLogCapture log;
        const std::string path = written(std::string(c.name) + ".nav", c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        // An empty file has no place to point to, so just the general line is asked of it.
        if (!c.bytes.empty()) {
            EXPECT_NE(log.text().find(path + ":"), std::string::npos) << c.name << log.text();
        }
        // The old path and the old chart must both survive, so open may not change the layer
        // before the whole file has been accepted.
        EXPECT_EQ(layer.file, folder_.file("good.nav")) << c.name;
        ASSERT_EQ(layer.charts.size(), 1u) << c.name;
        EXPECT_EQ(layer.charts[0].name, "Harbour approach") << c.name;
    }
}

TEST_F(NavChartTest, ALongClassTextIsCutWithALogLine)
{
    fillTwoCharts();
    // save writes all 80 characters. The log is captured after it, so the cut to 79 and its log
    // line come from reading.
    layer.charts[1].classes[0].text = std::string(80, 't');
    layer.file = folder_.file("long.nav");
    ASSERT_EQ(layer.save(), 1);
    GuiLogCapture log;
    NavChartRep read;
    ASSERT_EQ(read.open(layer.file.c_str()), 1);
    EXPECT_EQ(read.charts[1].classes[0].text, std::string(79, 't'));
    EXPECT_NE(log.text().find("cut to 79 characters"), std::string::npos) << log.text();
}

TEST_F(NavChartTest, TheFileIsWrittenAndReadTheSameUnderAGermanLocale)
{
    fillTwoCharts();
    layer.file = folder_.file("plain.nav");
    ASSERT_EQ(layer.save(), 1);
    const std::string plain = fileBytes(layer.file);
    EXPECT_NE(plain.find("43.625000\t6.750000\t2.000000\n"), std::string::npos) << plain;
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale unchanged, so the skip has nothing to restore. If it
    // succeeds, printf and strtod work with a decimal comma, which must not reach the file.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    NavChartRep read;
    const int opened = read.open(layer.file.c_str());
    read.file = folder_.file("german.nav");
    const int saved = read.save();
    // Restored before the results are checked, so that the comma does not carry over into later
    // tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(fileBytes(read.file), plain);
}

} // namespace

// A chart's run-time plot: the mapping under the window's zooms, the readout, the axis labels
// and grid, the entries' colours, and the data files the simulation writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "model/entities/ChartPlot.h"
#include "model/entities/ChartRep.h"
#include "model/entities/EntRecord.h"
#include "GraphFixture.h"
#include "ProgramDatabase.h"
#include "TestFiles.h"

namespace {

// The plot keeps 20 pixels free at the left, right and top of the pane and 40 at the bottom, so
// its area runs from (20, 20) to (420, 320), 400 pixels wide and 300 high. The coordinates
// expected in the tests follow from these two sizes.
constexpr int kWidth = 440;
constexpr int kHeight = 360;

class ChartPlotTest : public GraphTest {
protected:
    void SetUp() override
    {
        GraphTest::SetUp();
        chart.xAxis = {0.0f, 100.0f, 10.0f, "s"};
        chart.yAxis = {0.0f, 50.0f, 10.0f, "m"};
    }
    // Labels of the x axis stand five pixels below the area's lower edge, at 325. The row is what
    // tells them from the other texts on the canvas.
    int bottomLabelY() const { return kHeight - 40 + 5; }

    ChartRep chart{0, 0, "Speeds"};
};

// The values at the right edge (x) and at the top edge (y) under each scroll bar position.
struct ZoomCase {
    int position;
    const char* atEdge;
};

TEST_F(ChartPlotTest, TheScrollBarsZoomTheRangeTheEdgesShow)
{
    // With both axes running from 0 to 100, x and y must read alike. Position 50 leaves the range
    // as it is, 100 divides it by 11 (100 / 11 = 9.09) and 0 multiplies it by 11 (1100).
    chart.yAxis.max = 100.0f;
    const ZoomCase cases[] = {{100, " x=9.09, y=9.09   "}, {0, " x=1100.00, y=1100.00   "}, {50, " x=100.00, y=100.00   "}};
    for (const ZoomCase& c : cases) {
        const float zoom = ChartPlot::zoomAt(c.position);
        const ChartPlot plot(chart, kWidth, kHeight, zoom, zoom);
        EXPECT_EQ(plot.readout(kWidth - 20, 20), c.atEdge) << c.position;
    }
}

TEST_F(ChartPlotTest, AnAxisLabelsWithOneDecimalBelowAStepOfOneElseWholeNumbers)
{
    struct {
        float step;
        const char* first;
        const char* second;
    } const cases[] = {{0.5f, "0.0", "10.0"}, {2.0f, "0", "10"}};
    for (const auto& c : cases) {
        // 40 units over 400 pixels give 10 pixels a unit. A step of 0.5 is 5 pixels and a step of
        // 2 is 20, so the first label 100 pixels from zero stands at 10 units in both cases, after
        // 20 steps or after 5.
        chart.xAxis = {0.0f, 40.0f, c.step, ""};
        CanvasRecorder canvas;
        ChartPlot(chart, kWidth, kHeight, 0, 0).draw(canvas);
        std::vector<std::string> shown;
        std::vector<int> at;
        for (const CanvasRecorder::Call& call : canvas.callsOf("textOut"))
            if (call.args[1] == bottomLabelY()) {
                shown.push_back(call.text);
                at.push_back(call.args[0]);
            }
        ASSERT_GE(shown.size(), 2u) << c.step;
        EXPECT_EQ(shown[0], c.first) << c.step;
        EXPECT_EQ(shown[1], c.second) << c.step;
        // The gap between the first two labels is settled by their texts, so the pixel check
        // starts with the third.
        for (size_t i = 2; i < at.size(); ++i)
            EXPECT_GE(at[i] - at[i - 1], 100) << c.step << " label " << i;
    }
}

TEST_F(ChartPlotTest, GridLinesBetweenLabelsAreLighter)
{
    // The vertical lines are picked out by ending at y = 20, the top edge. A maximum of 50 would
    // put a horizontal line there too; with 45 the highest one, at 40, lies near y = 53 and is not
    // counted.
    chart.yAxis.max = 45.0f;
    CanvasRecorder canvas;
    ChartPlot(chart, kWidth, kHeight, 0, 0).draw(canvas);
    int labelled = 0;
    int light = 0;
    for (const CanvasRecorder::Call& call : canvas.callsOf("lineTo"))
        if (call.args[1] == 20 && call.state.penWidth == 1) {
            labelled += call.state.penColor == 0x808080;
            light += call.state.penColor == 0xC0C0C0;
        }
    // Ten vertical lines of 40 pixels each: a label every third line.
    EXPECT_EQ(labelled + light, 10);
    // Two steps are 80 pixels, short of the 100 a label needs, so the labelled lines are those at
    // 30, 60 and 90.
    EXPECT_EQ(labelled, 3);
}

TEST_F(ChartPlotTest, EntriesDrawInTheirEntitysColourWithTheirNameAndByHandInThePalette)
{
    EntRep* first = entity("Scout");
    first->rec->setColor(0x00A0B0);
    chart.addEntity(first);
    chart.entries[0].points = {{0.0f, 0.0f}, {50.0f, 25.0f}};
    // Entered by hand, without an entity to give a colour. It is second in the list, so it takes
    // palette colour 1.
    chart.entries.push_back({1, 1, nullptr, {{10.0f, 10.0f}, {20.0f, 20.0f}}});
    EntRep* hidden = entity("Hidden");
    chart.addEntity(hidden);
    chart.entries[2].shown = 0;
    // The hidden entry has a point, so its absence from the drawing comes from the flag and not
    // from empty data.
    chart.entries[2].points = {{1.0f, 1.0f}};
    CanvasRecorder canvas;
    ChartPlot(chart, kWidth, kHeight, 0, 0).draw(canvas);

    const std::vector<CanvasRecorder::Call> lines = canvas.callsOf("polyline");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].state.penColor, 0x00A0B0);
    // Points come as x, y pairs. (50, 25) is half of both ranges: 20 + 200 = 220 across and 320 -
    // 150 = 170 down, since y grows upwards in the chart.
    EXPECT_EQ(lines[0].args, (std::vector<int>{20, 320, 220, 170}));
    EXPECT_EQ(lines[1].state.penColor, ChartPlot::paletteColour(1));
    const std::vector<std::string> texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Scout"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Hidden"), texts.end());
    const auto name = std::find_if(canvas.calls().begin(), canvas.calls().end(),
                                   [](const CanvasRecorder::Call& c) { return c.text == "Scout"; });
    EXPECT_EQ(name->args, (std::vector<int>{100, 20}));
    EXPECT_EQ(name->state.fontColor, 0x00A0B0);
}

TEST_F(ChartPlotTest, ThePaletteFollowsTheIndex)
{
    // Indexes may share a colour: 1 and 7 agree, 20 and 40 agree, and 60 is back at the colour of
    // 0.
    const std::pair<int, int> cases[] = {{0, 0x0000FF}, {1, 0x000080}, {5, 0x00FF00}, {20, 0xFF00FF}, {40, 0xFF00FF},
                                         {60, 0x0000FF}, {7, 0x000080}};
    for (const auto& [index, colour] : cases)
        EXPECT_EQ(ChartPlot::paletteColour(index), colour) << index;
}

TEST_F(ChartPlotTest, APlotWithoutExtentOrRoomOrStepDrawsOnlyThePane)
{
    // Each case leaves no area to map onto: a range of zero, a width of 40 used up by the two side
    // margins, or a height of 60 used up by 20 above and 40 below.
    struct {
        const char* what;
        PlotAxis x;
        int width;
        int height;
    } const cases[] = {
        {"xmax equal to xmin", {5.0f, 5.0f, 1.0f, ""}, kWidth, kHeight},
        {"a pane too narrow", {0.0f, 100.0f, 10.0f, ""}, 40, kHeight},
        {"a pane too low", {0.0f, 100.0f, 10.0f, ""}, kWidth, 60},
    };
    for (const auto& c : cases) {
        chart.xAxis = c.x;
        const ChartPlot plot(chart, c.width, c.height, 0, 0);
        CanvasRecorder canvas;
        plot.draw(canvas);
        EXPECT_FALSE(plot.valid()) << c.what;
        EXPECT_EQ(plot.readout(10, 10), "") << c.what;
        ASSERT_EQ(canvas.calls().size(), 1u) << c.what;
        EXPECT_EQ(canvas.calls()[0].op, "fillRect") << c.what;
    }
    chart.yAxis.max = 45.0f;
    // A step of zero or less never reaches the end of the axis. Such a chart must still finish
    // drawing, just without vertical grid lines.
    for (float step : {0.0f, -1.0f}) {
        chart.xAxis = {0.0f, 100.0f, step, ""};
        CanvasRecorder canvas;
        ChartPlot(chart, kWidth, kHeight, 0, 0).draw(canvas);
        for (const CanvasRecorder::Call& call : canvas.callsOf("lineTo"))
            EXPECT_FALSE(call.state.penWidth == 1 && call.args[1] == 20) << "a vertical grid line with step " << step;
    }
}

class ChartDataTest : public ChartPlotTest {
protected:
    void SetUp() override
    {
        ChartPlotTest::SetUp();
        std::filesystem::create_directories(dir.file("Db"));
    }

    TempDir dir;
    // Built from the path of dir, so it has to be declared after it.
    ProgramDatabase named{dir.path().c_str(), "Db"};
};

TEST_F(ChartDataTest, AnEntrysFileIsNamedAfterScenarioEntityAndChartInTheDatabaseFolder)
{
    EntRep* scout = entity("Scout");
    chart.addEntity(scout);
    EXPECT_EQ(chart.dataFile(chart.entries[0]), dir.file("Db") + "/Field_" + std::to_string(scout->id) + "_Speeds.cht");
    // An entry without an entity has no file, and neither has a chart whose name would lead out of
    // the folder. Both give an empty path.
    DataList byHand{1, 1, nullptr, {}};
    EXPECT_EQ(chart.dataFile(byHand), "");
    std::snprintf(chart.name, sizeof chart.name, "../../escape");
    EXPECT_EQ(chart.dataFile(chart.entries[0]), "");
}

TEST_F(ChartDataTest, ALineThatHoldsNoThreeNumbersIsSkippedAndTheReadingEndsAtTheEnd)
{
    // 400 digits are more than a number can hold, so this line is dropped although it has three
    // columns.
    const std::string longLine(400, '7');
    const std::string path = dir.file("data.cht");
    writeBytes(path, "1.000000\t2.000000\t0.000000\n"
                     "oops\n"
                     "3.5\t4.5\n"
                     + longLine + "\t1\t1\n"
                     "5\t6\t7\r\n"
                     "\n"
                     "8\t9\t10");
    // The old point must go: reading replaces the list. The kept lines are the first, the one
    // ending in \r\n and the last, which has no line end.
    DataList entry{0, 1, nullptr, {{99.0f, 99.0f}}};
    ChartRep::readData(entry, path);
    ASSERT_EQ(entry.points.size(), 3u);
    EXPECT_EQ(entry.points[0].x, 1.0f);
    EXPECT_EQ(entry.points[0].y, 2.0f);
    EXPECT_EQ(entry.points[1].x, 5.0f);
    EXPECT_EQ(entry.points[1].y, 6.0f);
    EXPECT_EQ(entry.points[2].x, 8.0f);

    // A file that cannot be opened also empties the entry, so no points of an earlier run stay
    // behind.
    ChartRep::readData(entry, dir.file("missing.cht"));
    EXPECT_TRUE(entry.points.empty());
}

}  // namespace

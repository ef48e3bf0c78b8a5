/*
 * Checks the map's measuring tools as layerdraw::ScenDraw draws and ends them. The fixture sets
 * the ground and the drag, and toolMode picks the tool: 3 the info line, 4 the line of sight, 5
 * the area of sight. Code 0 draws the current tool, while the end codes put toolMode back to 0.
 */
#include <gtest/gtest.h>

#include "model/scenario/ScnRep.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "tests/support/RecordedDraw.h"
#include "LayerPane.h"

namespace {

// A 200 x 200 pane of one pixel a metre centred on (0, 0), a 100 m ridge from x 0 to 20 m, and
// a drag from (-50, 0) to (40, 0): pane pixels (50, 100) to (140, 100).
class SightOnMap : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        TerrainRep& terrain = *scenario->terrain;
        centreView(terrain, WCoord(WC_XYZ, 0.0, 0.0, 0.0), 1.0f);
        // On the pane the ridge covers columns 100 to 120, so column 70 lies before it and column
        // 130 behind.
        terrain.setAltitudeSource([](double x, double) { return x >= 0.0 && x <= 20.0 ? 100.0 : 0.0; });
        scenario->toolStart = WCoord(WC_XYZ, -50.0, 0.0, 0.0);
        scenario->toolEnd = WCoord(WC_XYZ, 40.0, 0.0, 0.0);
    }
    void drawTool(int mode)
    {
        scenario->toolMode = mode;
        pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ScenDraw(&draw, scenario, 0), 1); });
    }

    ScnRep* scenario = nullptr;
    Pane pane{200, 200};
};

constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kRed = {255, 0, 0};

TEST_F(SightOnMap, TheLineOfSightTurnsRedWhereTheRidgeBlocksIt)
{
    drawTool(4);
    EXPECT_TRUE(litNear(pane, 70, 100, kGreen)) << "seen before the ridge";
    EXPECT_TRUE(litNear(pane, 130, 100, kRed)) << "hidden behind it";
    EXPECT_EQ(pane.at(100, 150), kBackgroundRgb);
}

TEST_F(SightOnMap, TheAreaOfSightFillsTheSeenCellsOnly)
{
    drawTool(5);
    EXPECT_TRUE(near(pane.at(70, 120), kGreen)) << "a seen cell";
    // This cell is 80 m from the drag's start, inside the 90 m radius, so only the ridge can keep
    // it empty; column 195 is 145 m away.
    EXPECT_EQ(pane.at(130, 100), kBackgroundRgb) << "a cell behind the ridge";
    EXPECT_EQ(pane.at(195, 100), kBackgroundRgb) << "beyond the drag's radius";
}

TEST_F(SightOnMap, TheInfoLineNamesItsLengthAndBearing)
{
    RecordedDraw view{200, 200};
    scenario->toolMode = 3;
    ASSERT_EQ(layerdraw::ScenDraw(&view.draw, scenario, 0), 1);
    view.draw.flushPrimitives();
    ASSERT_EQ(view.gl.texts.size(), 1u);
    // From x -50 to 40 is 90 m, and due east is a bearing of 90 degrees.
    EXPECT_EQ(view.gl.texts[0].text, "90 m  90.0 deg");
    ASSERT_EQ(view.lines().size(), 1u);
}

// Each end code ends its own tool's drawing only; 16 ends any.
TEST_F(SightOnMap, EachEndCodeEndsItsOwnTool)
{
    // Each tool's own code is its mode plus 15, so mode 3 ends on 18; given 19 it answers 0 and
    // stays 3.
    static constexpr struct {
        int mode;
        int code;
        int answer;
        int modeAfter;
    } kCases[] = {{3, 18, 1, 0}, {4, 19, 1, 0}, {5, 20, 1, 0}, {3, 19, 0, 3}, {4, 20, 0, 4}, {5, 16, 1, 0}};
    for (const auto& c : kCases) {
        scenario->toolMode = c.mode;
        // Ending a tool draws nothing, so no Draw is passed.
        EXPECT_EQ(layerdraw::ScenDraw(nullptr, scenario, c.code), c.answer) << c.mode << " " << c.code;
        EXPECT_EQ(scenario->toolMode, c.modeAfter) << c.mode << " " << c.code;
    }
    // The last case left toolMode at 0, so there is no tool to draw and the answer is 0.
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ScenDraw(&draw, scenario, 0), 0); });
    EXPECT_TRUE(pane.blank()) << "nothing drawn once ended";
}

} // namespace

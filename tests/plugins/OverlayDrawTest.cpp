/*
 * Drives layerdraw::OvrlyDraw on a small test pane and checks both what it paints and which mouse
 * presses it takes. A test first sets up the world (entities, a ridge, a line of sight), then
 * either draws through show and reads pixels back, or places the mouse and calls OvrlyDraw
 * directly for its answer. The mode number picks panel and action: 2 and 6 draw and press in the
 * overview, 7 and 9 in the scale, 10 and 12 in the profile. The fixture's round scales let the
 * expected pixels be worked out by hand.
 */
#include <gtest/gtest.h>

#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "LayerPane.h"

namespace {

constexpr Rgb kEntity = {255, 255, 0};
constexpr Rgb kGround = {153, 102, 51};

// A terrain of 1,000 x 1,000 m round (0, 0) on a 200 x 200 pane of a pixel a metre; the overview
// panel the lower-left 100 x 100 pixels (a tenth of a pixel a metre), the scale and profile
// panels the lowest 50 rows for altitudes 0 to 200 m.
class OverlayOnMap : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        TerrainRep& terrain = *scenario->terrain;
        terrain.setSize(1000.0f, 1000.0f);
        // At one pixel a metre the world's (0, 0) falls on pixel (100, 100), so x = -50 m is
        // column 50.
        centreView(terrain, WCoord(WC_XYZ, 0.0, 0.0, 0.0), 1.0f);
        Draw& draw = pane.draw;
        draw.overviewPanel = {1, 0, 0.0f, 0.0f, 100.0f, 100.0f};
        draw.scalePanel = {1, 0, 0.0f, 0.0f, 200.0f, 50.0f, 0.0f, 200.0f, 0.0f};
        draw.profilePanel = {1, 0, 0.0f, 0.0f, 200.0f, 50.0f, 0.0f, 0.0f, 0.0f, {}, {}};
    }
    void show(int mode)
    {
        pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::OvrlyDraw(&draw, scenario, mode), 1); });
    }
    // An entity at the flat position.
    void place(double x, double y, double z)
    {
        EntRep* entity = add(*scenario, "E");
        // A failed ASSERT leaves only this helper; the calling test goes on, with the entity not
        // positioned.
        ASSERT_NE(entity->rec, nullptr);
        entity->rec->setX(x);
        entity->rec->setY(y);
        entity->rec->setZ(z);
    }

    ScnRep* scenario = nullptr;
    Pane pane{200, 200};
};

TEST_F(OverlayOnMap, TheOverviewShowsTheEntitiesWhereTheyAreOnTheTerrain)
{
    place(250.0, -250.0, 0.0);
    show(2);
    // The panel's middle is pixel (50, 50): 50 + 250 / 10 = 75 across and 50 - 250 / 10 = 25 up.
    EXPECT_TRUE(litNear(pane, 75 + 2, 25 + 2, kEntity)) << "the entity's mark, a tenth of its metres from the middle";
    EXPECT_NE(pane.at(10, 90), kBackgroundRgb) << "the panel's ground";
    EXPECT_EQ(pane.at(150, 150), kBackgroundRgb) << "outside the panel";
}

TEST_F(OverlayOnMap, APressInTheOverviewCentresTheViewThereAndOneOutsideIsNotTaken)
{
    TerrainRep& terrain = *scenario->terrain;
    pane.mouse.pos[0] = 150.0f;
    pane.mouse.pos[1] = 150.0f;
    EXPECT_EQ(layerdraw::OvrlyDraw(&pane.draw, scenario, 6), 0);
    EXPECT_NEAR(terrain.toWorldX(terrain.centreX), 0.0, 1e-6);

    pane.mouse.pos[0] = 75.0f;
    pane.mouse.pos[1] = 25.0f;
    // The way back from pixel to metres: (75 - 50) * 10 = 250 and (25 - 50) * 10 = -250.
    EXPECT_EQ(layerdraw::OvrlyDraw(&pane.draw, scenario, 6), 1);
    EXPECT_NEAR(terrain.toWorldX(terrain.centreX), 250.0, 1e-3);
    EXPECT_NEAR(terrain.toWorldY(terrain.centreY), -250.0, 1e-3);
}

TEST_F(OverlayOnMap, TheScaleAndProfilePanelsTakeThePressesInsideThemOnly)
{
    static constexpr struct {
        int code;
        float y;
        int answer;
    } kCases[] = {{9, 25.0f, 1}, {9, 120.0f, 0}, {12, 25.0f, 1}, {12, 120.0f, 0}};
    // Column 100 is inside both 200-pixel-wide panels, so the row alone decides: 25 is below their
    // 50 rows' top, 120 above it.
    for (const auto& c : kCases) {
        pane.mouse.pos[0] = 100.0f;
        pane.mouse.pos[1] = c.y;
        EXPECT_EQ(layerdraw::OvrlyDraw(&pane.draw, scenario, c.code), c.answer) << c.code << " at " << c.y;
    }
}

TEST_F(OverlayOnMap, TheScaleMarksTheEntitiesAtTheirAltitudeWithinTheRange)
{
    place(-50.0, 0.0, 100.0);
    place(50.0, 0.0, 500.0);
    show(7);
    EXPECT_TRUE(litNear(pane, 50 + 2, 25 + 2, kEntity)) << "100 m of 0 to 200 m: half the panel up";
    // Row 49 is the panel's top row, where an altitude clamped to the range would leave its mark.
    EXPECT_FALSE(litNear(pane, 150 + 2, 49, kEntity)) << "500 m is beyond the range";
}

// A 100 m ridge from x 0 to 20 m across the line of sight from (-50, 0) to (40, 0).
TEST_F(OverlayOnMap, TheProfileRisesWhereTheRidgeCrossesTheLineOfSight)
{
    scenario->terrain->setAltitudeSource([](double x, double) { return x >= 0.0 && x <= 20.0 ? 100.0 : 0.0; });
    scenario->toolStart = WCoord(WC_XYZ, -50.0, 0.0, 0.0);
    scenario->toolEnd = WCoord(WC_XYZ, 40.0, 0.0, 0.0);
    scenario->toolMode = 4;
    show(10);
    // The 90 m line fills 200 columns, so the ridge's middle at x = 10 m is 60 m along: 60 / 90 *
    // 200 = column 133.
    EXPECT_TRUE(litNear(pane, 133, 25, kGround)) << "the ridge's top, half the panel up";
    // Column 50 stands for x = -50 + 50 * 90 / 200 = -27.5 m, where the altitude is 0.
    EXPECT_FALSE(litNear(pane, 50, 25, kGround)) << "the plain before it";
}

} // namespace

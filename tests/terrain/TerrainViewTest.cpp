/*
 * Checks the arithmetic that ties world metres to pane pixels in a TerrainRep, and the state
 * behind it: centre, world size, pane size, zoom and shifts. The fixture sets up one known view,
 * and the tests change one part of it and compare with numbers worked out by hand. The remaining
 * tests cover the area, its corners, overlap, base altitude and the values of a new terrain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/Draw.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The heights and widths below are compared to within 1 m, so the radius matters: 30 m more would
// already lengthen the 222 km side by just over a metre.
constexpr double kSphereRadius = 6371000.0;

// Great-circle distance on the sphere of the world positions, computed here on its own.
double haversine(double lat1, double lon1, double lat2, double lon2)
{
    auto rad = [](double degrees) { return degrees * kPi / 180.0; };
    double a = std::pow(std::sin(rad(lat2 - lat1) / 2), 2)
               + std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::pow(std::sin(rad(lon2 - lon1) / 2), 2);
    return 2 * kSphereRadius * std::asin(std::sqrt(a));
}

// A pane of 800 x 600 showing 4000 x 2000 m around (1000, 2000).
class TerrainViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setSize has two overloads: whole numbers give the pane in pixels, floats give the world
        // size in metres. The f suffixes two lines down are what select the second one.
        terrain.setSize(800, 600);
        terrain.setCentre(WCoord(1000.0, 2000.0, 0.0));
        terrain.setSize(4000.0f, 2000.0f);
    }

    TerrainRep terrain;
};

TEST_F(TerrainViewTest, TheCentreLandsInTheMiddleOfThePaneAndPointsComeBack)
{
    // The frame is the 4000 m width with a tenth added, 4400 m. The scale spreads the pane's 600
    // pixels over it, about 0.136 pixels a metre.
    EXPECT_FLOAT_EQ(terrain.frame, 4400.0f);
    EXPECT_FLOAT_EQ(terrain.scale, 600.0f / 4400.0f);
    ScreenPoint middle = terrain.toScreen(terrain.centre);
    EXPECT_FLOAT_EQ(middle.x, 400.0f);
    EXPECT_FLOAT_EQ(middle.y, 300.0f);

    // Both shifts are set to values other than zero so that toWorld has to undo them as well as
    // the zoom.
    terrain.setShiftX(13.0f);
    terrain.setScrollY(30.0f);
    for (float zoom : {1.0f, 2.5f, 0.3f}) {
        terrain.setZoom(zoom);
        for (WCoord p : {WCoord(-1000.0, 1000.0, 0.0), WCoord(2999.5, 3000.25, 0.0), WCoord(1000.0, 2000.0, 0.0)}) {
            ScreenPoint s = terrain.toScreen(p);
            WCoord back = terrain.toWorld(s.x, s.y);
            EXPECT_NEAR(back.x, p.x, 1e-3) << zoom;
            EXPECT_NEAR(back.y, p.y, 1e-3) << zoom;
            EXPECT_EQ(back.z, 0.0);
        }
    }
}

TEST_F(TerrainViewTest, ZoomScalesTheOffsetsFromTheMiddleAndStaysAboveItsFloor)
{
    // The point lies 500 m and 400 m from the centre, about 68.2 and 54.5 pixels from the middle
    // of the pane; at zoom 2 these become 136.4 and 109.1.
    const WCoord p(1500.0, 2400.0, 0.0);
    ScreenPoint once = terrain.toScreen(p);
    terrain.setZoom(2.0f);
    ScreenPoint twice = terrain.toScreen(p);
    EXPECT_FLOAT_EQ(twice.x - 400.0f, 2 * (once.x - 400.0f));
    EXPECT_FLOAT_EQ(twice.y - 300.0f, 2 * (once.y - 300.0f));

    // NaN is in the list because every ordered comparison with it is false, so a plain "smaller
    // than the floor" check would let it through.
    for (float tooSmall : {0.001f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        terrain.setZoom(tooSmall);
        EXPECT_FLOAT_EQ(terrain.getZoom(), 0.01f) << tooSmall;
    }
}

TEST_F(TerrainViewTest, APacificMapWrapsNegativeXUnlessTheViewShowsTheGlobe)
{
    // The two x values are 40075016 m apart, the length the wrap adds: -1000 + 40075016 =
    // 40074016.
    EXPECT_NE(terrain.toScreenX(-1000.0), terrain.toScreenX(40074016.0)) << "no wrap without the flag";
    terrain.pacific = 1;
    EXPECT_FLOAT_EQ(terrain.toScreenX(-1000.0), terrain.toScreenX(40074016.0));
    Draw view;
    terrain.setView(&view);
    for (int mode : {0, 1, 3})  {
        view.viewMode = mode;
        EXPECT_FLOAT_EQ(terrain.toScreenX(-1000.0), terrain.toScreenX(40074016.0)) << mode;
    }
    view.viewMode = 2;
    EXPECT_NE(terrain.toScreenX(-1000.0), terrain.toScreenX(40074016.0));
}

TEST_F(TerrainViewTest, AGeodeticAreaIsCentredOnItsMiddleWithTheSidesAlongTheMiddleLines)
{
    terrain.setArea(WCoord(WC_LLA, 10.0, 20.0, 0.0), WCoord(WC_LLA, 12.0, 22.0, 0.0));
    WCoord middle(WC_LLA, 11.0, 21.0, 0.0);
    middle.convert(WC_XYZ);
    EXPECT_NEAR(terrain.centre.x, middle.x, 1e-6);
    EXPECT_NEAR(terrain.centre.y, middle.y, 1e-6);
    EXPECT_EQ(terrain.centre.kind, WC_XYZ);
    // Two degrees along the meridian 21 are about 222.4 km. The same two degrees along the
    // parallel 11 shrink by cos(11), 0.98, to about 218.3 km.
    EXPECT_NEAR(terrain.worldHeight, haversine(10, 21, 12, 21), 1.0);
    EXPECT_NEAR(terrain.worldWidth, haversine(11, 20, 11, 22), 1.0);
    EXPECT_LT(terrain.worldWidth, terrain.worldHeight) << "a parallel away from the equator is shorter";
    EXPECT_EQ(terrain.areaKind, 2);

    terrain.setArea(WCoord(0.0, 100.0, 10.0), WCoord(300.0, 500.0, 30.0));
    EXPECT_EQ(terrain.areaKind, 0);
    EXPECT_DOUBLE_EQ(terrain.centre.x, 150.0);
    EXPECT_DOUBLE_EQ(terrain.centre.y, 300.0);
    EXPECT_DOUBLE_EQ(terrain.centre.z, 20.0);
    EXPECT_FLOAT_EQ(terrain.worldWidth, 300.0f);
    EXPECT_FLOAT_EQ(terrain.worldHeight, 400.0f);
}

TEST_F(TerrainViewTest, CornersGoRoundFromTheLowerLeftAtTheCentresAltitude)
{
    terrain.setCentre(WCoord(1000.0, 2000.0, 75.0));
    WCoord corners[4];
    terrain.getCorners4(corners[0], corners[1], corners[2], corners[3]);
    // Half the world size is taken from and added to the centre: 1000 - 2000 = -1000 up to 3000 in
    // x, 2000 - 1000 = 1000 up to 3000 in y.
    const double expected[4][2] = {{-1000, 1000}, {-1000, 3000}, {3000, 3000}, {3000, 1000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(corners[i].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(corners[i].y, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(corners[i].z, 75.0) << i;
    }
    EXPECT_EQ(terrain.getAltAt(0.0, 0.0), 75.0) << "the base altitude without an altitude source";
    terrain.setAltitudeSource([](double x, double y) { return x + y; });
    EXPECT_EQ(terrain.getAltAt(2.0, 3.0), 5.0);
}

TEST_F(TerrainViewTest, OverlapsOnlyARectangleThatReachesIntoTheTerrain)
{
    // The terrain covers x from -1000 to 3000 and y from 1000 to 3000. The second rectangle
    // encloses it without having a corner inside; the last two miss it by 1 m.
    struct Case {
        WCoord a, b;
        int overlaps;
    } cases[] = {
        {{0, 1500, 0}, {500, 2500, 0}, 1},
        {{-5000, -5000, 0}, {9000, 9000, 0}, 1},
        {{3000, 1000, 0}, {4000, 3000, 0}, 0},   // touches the right side only
        {{-3000, 0, 0}, {-1001, 5000, 0}, 0},
        {{0, 3001, 0}, {10, 3002, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrain.overlaps(c.a, c.b), c.overlaps) << c.a.x << "," << c.a.y;
}

TEST_F(TerrainViewTest, ASizeThatIsNotAboveZeroOrNotFiniteKeepsSizeAndScale)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float sizes[][2] = {{0, 0}, {-10, -20}, {nan, 100}, {100, inf}, {-inf, 5}};
    // One bad side refuses the whole pair: {100, inf} does not change the width to 100 either.
    for (const auto& size : sizes) {
        terrain.setSize(size[0], size[1]);
        EXPECT_FLOAT_EQ(terrain.worldWidth, 4000.0f) << size[0] << " x " << size[1];
        EXPECT_FLOAT_EQ(terrain.worldHeight, 2000.0f);
        EXPECT_FLOAT_EQ(terrain.scale, 600.0f / 4400.0f);
    }
    // Whole numbers again, so this is the pane size and not the world size.
    terrain.setSize(0, 0);
    EXPECT_FLOAT_EQ(terrain.scale, 600.0f / 4400.0f) << "an empty pane keeps the scale";
}

TEST(TerrainRepNew, IsTenKilometresSquareAtTheOrigin)
{
    TerrainRep terrain;
    EXPECT_FLOAT_EQ(terrain.worldWidth, 10000.0f);
    EXPECT_FLOAT_EQ(terrain.worldHeight, 10000.0f);
    EXPECT_EQ(terrain.centre.x, 0.0);
    EXPECT_EQ(terrain.areaKind, 0);
    EXPECT_EQ(terrain.meshMask, 3);
    EXPECT_FLOAT_EQ(terrain.groundSampling, 10.0f);
    EXPECT_FLOAT_EQ(terrain.verticalAspect, 1.0f);
    EXPECT_FLOAT_EQ(terrain.scale, 100.0f / 11000.0f) << "the pane a new window has";
}

} // namespace

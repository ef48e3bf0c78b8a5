/*
 * Checks the box that bounds points in flat metres, its projection to the screen, and the falloff
 * of a ground effect with distance. Boxes are grown corner by corner, then one is handed with a
 * TerrainRep to screenBoxOf, whose result must follow the terrain's scale, zoom and vertical
 * aspect. An empty box is valid input: it changes nothing when grown into another box and projects
 * to size 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "terrain/LayerBox.h"
#include "terrain/TerrainRep.h"

namespace {

TEST(LayerBox, GrowsOverCornersOfAnyKindInFlatMetres)
{
    LayerBox box;
    EXPECT_TRUE(box.empty());
    EXPECT_EQ(box.lowerLeft().x, 0.0);

    box.grow(WCoord(100.0, -50.0, 7.0));
    EXPECT_FALSE(box.empty());
    box.grow(WCoord(-20.0, 30.0, 0.0));
    // The box gets the geodetic corner unconverted and must turn it into flat metres itself; the
    // copy is converted here only to supply the expected values.
    WCoord geodetic(WC_LLA, 0.001, 0.002, 0.0);
    WCoord flat = geodetic;
    flat.convert(WC_XYZ);
    box.grow(geodetic);

    EXPECT_DOUBLE_EQ(box.x0, -20.0);
    EXPECT_DOUBLE_EQ(box.y0, -50.0);
    EXPECT_DOUBLE_EQ(box.x1, std::max(100.0, flat.x));
    EXPECT_DOUBLE_EQ(box.y1, std::max(30.0, flat.y));
    EXPECT_EQ(box.upperRight().z, 0.0);

    LayerBox other;
    other.grow(500.0, 500.0);
    box.grow(other);
    box.grow(LayerBox());
    EXPECT_DOUBLE_EQ(box.x1, 500.0);
    EXPECT_DOUBLE_EQ(box.x0, -20.0);
}

// Zeros of both signs give the same box in either order: -0 below, +0 above.
TEST(LayerBox, ItsCornersDoNotHangOnTheOrderOfSignedZeros)
{
    const struct {
        double first;
        double second;
    } cases[] = {{0.0, -0.0}, {-0.0, 0.0}, {0.0, 0.0}, {-0.0, -0.0}};
    for (const auto& c : cases) {
        LayerBox box;
        box.grow(c.first, c.first);
        box.grow(c.second, c.second);
        // The two zeros compare equal, so a plain less-than would keep whichever came first. For
        // 0.0 then -0.0 the lower side must carry the sign bit and the upper side must not.
        const bool anyNegative = std::signbit(c.first) || std::signbit(c.second);
        const bool anyPositive = !std::signbit(c.first) || !std::signbit(c.second);
        EXPECT_EQ(std::signbit(box.x0), anyNegative) << c.first << " then " << c.second;
        EXPECT_EQ(std::signbit(box.y0), anyNegative) << c.first << " then " << c.second;
        EXPECT_EQ(!std::signbit(box.x1), anyPositive) << c.first << " then " << c.second;
        EXPECT_EQ(std::signbit(lowerOf(c.first, c.second)), anyNegative);
        EXPECT_EQ(!std::signbit(higherOf(c.first, c.second)), anyPositive);
    }
    EXPECT_EQ(lowerOf(2.0, -3.0), -3.0);
    EXPECT_EQ(higherOf(2.0, -3.0), 2.0);
    EXPECT_EQ(lowerOf(std::numeric_limits<double>::infinity(), 1.0), 1.0);
}

TEST(LayerBox, ItsScreenBoxFollowsTheTerrainTransformAndIsOrdered)
{
    TerrainRep terrain;
    terrain.setSize(800, 600);
    terrain.setCentre(WCoord(0.0, 0.0, 0.0));
    terrain.setSize(4000.0f, 2000.0f);
    LayerBox box;
    box.grow(-100.0, -50.0);
    box.grow(100.0, 50.0);

    for (float zoom : {1.0f, 3.0f}) {
        terrain.setZoom(zoom);
        ScreenBox screen = screenBoxOf(terrain, box);
        EXPECT_LE(screen.x0, screen.x1);
        EXPECT_LE(screen.y0, screen.y1);
        // The box is 200 m wide and 100 m high, so at zoom 3 the width is 600 times the terrain's
        // scale; the height takes the vertical aspect as well.
        EXPECT_NEAR(screen.width(), 200.0 * terrain.scale * zoom, 1e-3);
        EXPECT_NEAR(screen.height(), 100.0 * terrain.scale * zoom * terrain.verticalAspect, 1e-3);
        EXPECT_FLOAT_EQ(screen.size(), screen.width());
    }
    EXPECT_EQ(screenBoxOf(terrain, LayerBox()).size(), 0.0f);

    // Edges count as part of a box: sharing just the point (10, 10) overlaps, starting at 11 does
    // not.
    ScreenBox a{0, 0, 10, 10};
    EXPECT_TRUE(a.overlaps({10, 10, 20, 20}));
    EXPECT_FALSE(a.overlaps({11, 0, 20, 10}));
}

struct EffectCase {
    double old, altitude, distance, radius, expected;
};

TEST(LayerBox, TheGroundEffectIsFullAtTheCentreAndNoneFromTheRim)
{
    // The result is old + (altitude - old) * weight. At half the radius the weight is sin(pi / 4),
    // about 0.707, so 10 becomes about -18.28. A zero or negative radius leaves the old altitude,
    // even at the centre.
    const EffectCase cases[] = {
        {10.0, -30.0, 0.0, 500.0, -30.0},
        {10.0, -30.0, 250.0, 500.0, 10.0 + (-40.0) * std::sin(M_PI / 4.0)},
        {10.0, -30.0, 500.0, 500.0, 10.0},
        {10.0, -30.0, 900.0, 500.0, 10.0},
        {10.0, -30.0, 0.0, 0.0, 10.0},
        {10.0, 50.0, 0.0, -5.0, 10.0},
    };
    for (const EffectCase& c : cases)
        EXPECT_NEAR(groundEffect(c.old, c.altitude, c.distance, c.radius), c.expected, 1e-9)
            << c.distance << " of " << c.radius;
}

} // namespace

// The tiling of the web map service: pixels, quadkeys, levels and tile sizes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "map/BingTileSystem.h"

namespace {

TEST(BingTileSystem, QuadKeysNameTilesDigitByDigit)
{
    // Each digit is the x bit plus twice the y bit, from the highest bit down: 3 is 011 and 5 is
    // 101, which gives 2, 1, 3. Level 0 has no digits, whatever the tile.
    EXPECT_EQ(BingTileSystem::tileXYToQuadKey(3, 5, 3), "213");
    EXPECT_EQ(BingTileSystem::tileXYToQuadKey(3, 5, 0), "");
    struct Case {
        const char* key;
        // The -1 tiles of the bad keys are placeholders, compared with nothing. The level is
        // checked for bad keys too, as it is the key's length even then: "2a" gives 2.
        int result, tileX, tileY, level;
    } cases[] = {
        {"213", 1, 3, 5, 3},
        {"", 1, 0, 0, 0},
        {"0333", 1, 7, 7, 4},
        {"214", 0, -1, -1, 3},
        {"2a", 0, -1, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No expected value is -7, so an output left unwritten shows up.
        int tileX = -7, tileY = -7, level = -7;
        EXPECT_EQ(BingTileSystem::quadKeyToTileXY(c.key, &tileX, &tileY, &level), c.result);
        EXPECT_EQ(level, c.level);
        if (c.result) {
            EXPECT_EQ(tileX, c.tileX);
            EXPECT_EQ(tileY, c.tileY);
            // The way back needs the level as well: tile 7, 7 fits in three digits, and only level
            // 4 restores the leading zero of "0333".
            EXPECT_EQ(BingTileSystem::tileXYToQuadKey(tileX, tileY, level), c.key);
        }
    }
}

TEST(BingTileSystem, PixelsAreClippedToTheMap)
{
    struct Case {
        double latitude, longitude;
        // The map is 256 x 2^level pixels wide, so level 1 ends at pixel 511. At level 23 it is
        // 2^31 wide, one more than a signed 32-bit int holds, while its middle, 2^30, still fits.
        int level, pixelX, pixelY;
    } cases[] = {
        {90.0, 180.0, 1, 511, 0},
        {-90.0, -180.0, 1, 0, 511},
        {85.05112878, 0.0, 1, 256, 0},
        {0.0, 0.0, 3, 1024, 1024},
        {0.0, 0.0, 23, 1073741824, 1073741824},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude << " at " << c.level);
        int pixelX = -1, pixelY = -1;
        BingTileSystem::latLongToPixelXY(c.latitude, c.longitude, c.level, &pixelX, &pixelY);
        EXPECT_EQ(pixelX, c.pixelX);
        EXPECT_EQ(pixelY, c.pixelY);
    }
    double latitude = 0.0, longitude = 0.0;
    BingTileSystem::pixelXYToLatLong(0, 0, 1, &latitude, &longitude);
    EXPECT_NEAR(latitude, 85.05112878, 1e-7);
    EXPECT_DOUBLE_EQ(longitude, -180.0);
    // At level 2 the map is 1024 pixels wide, so 4000 is clipped to 1023 and -5 to 0.
    BingTileSystem::pixelXYToLatLong(4000, -5, 2, &latitude, &longitude);
    EXPECT_NEAR(latitude, 85.05112878, 1e-7) << "a pixel off the map is clipped to it";
    EXPECT_DOUBLE_EQ(longitude, 360.0 * (1023.0 / 1024.0 - 0.5));
    // A pixel's own position gives that pixel back.
    BingTileSystem::pixelXYToLatLong(1234, 777, 5, &latitude, &longitude);
    int pixelX = 0, pixelY = 0;
    BingTileSystem::latLongToPixelXY(latitude, longitude, 5, &pixelX, &pixelY);
    EXPECT_EQ(pixelX, 1234);
    EXPECT_EQ(pixelY, 777);
}

TEST(BingTileSystem, ChoosesTheDeepestLevelWiderThanTheSize)
{
    // A tile is about 20,037,508 m wide at level 1 and half that at each deeper one. A size of 1e7
    // still fits level 2 (10,018,754 m), 1000 fits level 15 (1,223 m) but not 16 (611 m). Sizes
    // wider than every tile give 1, and 0 gives the deepest level.
    struct Case {
        float size;
        int level;
    } cases[] = {{3e7f, 1}, {2.1e7f, 1}, {1.9e7f, 1}, {1e7f, 2}, {1000.0f, 15}, {4.0f, 23}, {0.0f, 23}};
    for (const Case& c : cases)
        EXPECT_EQ(BingTileSystem::chooseLevel(c.size), c.level) << c.size;
    EXPECT_EQ(BingTileSystem::levelRow(0).groundResolution, 0.0f);
    // The unsigned literal matters: 256 << 23 is 2^31, beyond a signed 32-bit int.
    EXPECT_EQ(BingTileSystem::levelRow(23).mapSize, 256u << 23);
    EXPECT_EQ(BingTileSystem::levelRow(24).level, 0) << "a level off the table gives row 0";
}

TEST(BingTileSystem, TileGroundSizeTakesOneDegreeEastWestAndTheLatitudeNorthSouth)
{
    // The length of the equator in metres; divided by 2^level it gives a tile's width there.
    const double world = 2.0 * std::numbers::pi * 6378137.0;
    for (double latitude : {0.0, 45.0, 80.0}) {
        SCOPED_TRACE(latitude);
        for (int level : {1, 10}) {
            float eastWest = 0.0f, northSouth = 0.0f;
            WCoord geodetic(WC_LLA, latitude, 30.0, 0.0);
            BingTileSystem::tileGroundSize(geodetic, level, &eastWest, &northSouth);
            const double tile = world / std::ldexp(1.0, level);
            EXPECT_FLOAT_EQ(eastWest, static_cast<float>(std::cos(std::numbers::pi / 180.0) * tile));
            EXPECT_FLOAT_EQ(northSouth, static_cast<float>(std::cos(latitude * std::numbers::pi / 180.0) * tile));
            // A flat position is measured at its latitude too.
            WCoord flat = geodetic;
            // The conversion changes the coordinate in place, hence the copy.
            flat.convert(WC_XYZ);
            float flatEastWest = 0.0f, flatNorthSouth = 0.0f;
            BingTileSystem::tileGroundSize(flat, level, &flatEastWest, &flatNorthSouth);
            EXPECT_FLOAT_EQ(flatEastWest, eastWest);
            // The latitude has been through a conversion here, so a thousandth of the size is
            // allowed; the east-west size does not depend on latitude and is held to float
            // precision.
            EXPECT_NEAR(flatNorthSouth, northSouth, 1e-3 * northSouth);
        }
    }
}

} // namespace

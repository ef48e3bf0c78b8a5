#pragma once

// The tiling of the web map service: the world in spherical Web Mercator, square tiles of 256
// pixels, levels of detail 1 to 23, each tile named by its quadkey (one digit '0'..'3' a level).

#include <cstdint>
#include <string>

#include "core/WCoord.h"

class BingTileSystem {
public:
    static constexpr double kMinLatitude = -85.05112878;
    static constexpr double kMaxLatitude = 85.05112878;
    static constexpr double kMinLongitude = -180.0;
    static constexpr double kMaxLongitude = 180.0;
    static constexpr double kEarthRadius = 6378137.0;
    static constexpr int kTileSize = 256;
    static constexpr int kMaxLevel = 23;

    // One row of the published level table; row 0 is all zero.
    struct Level {
        std::int32_t level;
        std::uint32_t mapSize;     // pixels of the map's side: 256 << level
        float groundResolution;    // metres per pixel at the equator
        float mapScale;            // the n of 1 : n at 96 dpi
    };
    // The row of a level 0..23; a level outside gives row 0.
    static const Level& levelRow(int level);

    // The pixel of a position at a level, latitude and longitude clipped to the map.
    static void latLongToPixelXY(double latitude, double longitude, int level, int* pixelX, int* pixelY);
    // The position of a pixel, clipped to the map.
    static void pixelXYToLatLong(int pixelX, int pixelY, int level, double* latitude, double* longitude);
    // "" for a level below 1.
    static std::string tileXYToQuadKey(int tileX, int tileY, int level);
    // 0 for a digit other than '0'..'3'; the level is the key's length.
    static int quadKeyToTileXY(const char* key, int* tileX, int* tileY, int* level);
    // The deepest level whose tile, measured at the equator, is still wider than size metres;
    // 1 to 23.
    static int chooseLevel(float size);
    // The extent of one tile of the level in metres: east-west with the cosine of one degree,
    // north-south with that of the position's latitude.
    static void tileGroundSize(WCoord position, int level, float* eastWest, float* northSouth);
};

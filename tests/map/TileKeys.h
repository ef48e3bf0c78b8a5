#pragma once

// Positions of tiles for the web map's tests and benchmark.

#include <string>

#include "core/WCoord.h"
#include "map/BingTileSystem.h"

// The flat position of a tile's centre.
inline WCoord tileCentre(const std::string& key)
{
    int tileX = 0, tileY = 0, level = 0;
    BingTileSystem::quadKeyToTileXY(key.c_str(), &tileX, &tileY, &level);
    double latitude = 0.0, longitude = 0.0;
    BingTileSystem::pixelXYToLatLong(tileX * 256 + 128, tileY * 256 + 128, level, &latitude, &longitude);
    WCoord centre(WC_LLA, latitude, longitude, 0.0);
    centre.convert(WC_XYZ);
    return centre;
}

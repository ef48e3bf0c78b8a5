/*
 * Converts between latitude and longitude, pixels of the square world map, and the quadkeys that
 * name tiles, and picks a level for a wanted size on the ground. The functions share no changing
 * state, only the table of levels. Pixel (0, 0) is the north-west corner, with y growing
 * southwards.
 */
#include "map/BingTileSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The row's index is its level, which levelRow and chooseLevel rely on. The resolution halves from
// one level to the next.
constexpr BingTileSystem::Level kLevels[] = {
    {0, 0u, 0.0f, 0.0f},
    {1, 512u, 78271.5170f, 295829355.45f},
    {2, 1024u, 39135.7585f, 147914677.73f},
    {3, 2048u, 19567.8792f, 73957338.86f},
    {4, 4096u, 9783.9396f, 36978669.43f},
    {5, 8192u, 4891.9698f, 18489334.72f},
    {6, 16384u, 2445.9849f, 9244667.36f},
    {7, 32768u, 1222.9925f, 4622333.68f},
    {8, 65536u, 611.4962f, 2311166.84f},
    {9, 131072u, 305.7481f, 1155583.42f},
    {10, 262144u, 152.8741f, 577791.71f},
    {11, 524288u, 76.4370f, 288895.85f},
    {12, 1048576u, 38.2185f, 144447.93f},
    {13, 2097152u, 19.1093f, 72223.96f},
    {14, 4194304u, 9.5546f, 36111.98f},
    {15, 8388608u, 4.7773f, 18055.99f},
    {16, 16777216u, 2.3887f, 9028.00f},
    {17, 33554432u, 1.1943f, 4514.00f},
    {18, 67108864u, 0.5972f, 2257.00f},
    {19, 134217728u, 0.2986f, 1128.50f},
    {20, 268435456u, 0.1493f, 564.25f},
    {21, 536870912u, 0.0746f, 282.12f},
    {22, 1073741824u, 0.0373f, 141.06f},
    {23, 2147483648u, 0.0187f, 70.53f},
};

// The shift is done unsigned because level 23 gives 2 to the 31st, one more than an int holds;
// level 24 would wrap to 0.
double mapSize(int level)
{
    return static_cast<double>(static_cast<unsigned>(BingTileSystem::kTileSize) << level);
}

} // namespace

const BingTileSystem::Level& BingTileSystem::levelRow(int level)
{
    return level >= 0 && level <= kMaxLevel ? kLevels[level] : kLevels[0];
}

void BingTileSystem::latLongToPixelXY(double latitude, double longitude, int level, int* pixelX, int* pixelY)
{
    // The clamp also keeps the logarithm below finite, as at a pole the sine is 1 or -1.
    latitude = std::clamp(latitude, kMinLatitude, kMaxLatitude);
    longitude = std::clamp(longitude, kMinLongitude, kMaxLongitude);
    const double x = (longitude + 180.0) / 360.0;
    const double s = std::sin(latitude * std::numbers::pi / 180.0);
    // y runs from 0 in the north to 1 in the south. Latitude 0 gives 0.5, which at level 1 is 0.5
    // * 512 + 0.5, so pixel 256; longitude 180 would give 512 and is held at 511.
    const double y = 0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * std::numbers::pi);
    const double size = mapSize(level);
    *pixelX = static_cast<int>(std::clamp(x * size + 0.5, 0.0, size - 1.0));
    *pixelY = static_cast<int>(std::clamp(y * size + 0.5, 0.0, size - 1.0));
}

void BingTileSystem::pixelXYToLatLong(int pixelX, int pixelY, int level, double* latitude, double* longitude)
{
    const double size = mapSize(level);
    // Both fractions are measured from the map's centre, with y turned to point north. Pixel (256,
    // 256) at level 1 gives 0 and 0, hence latitude and longitude 0.
    const double x = std::clamp(static_cast<double>(pixelX), 0.0, size - 1.0) / size - 0.5;
    const double y = 0.5 - std::clamp(static_cast<double>(pixelY), 0.0, size - 1.0) / size;
    *latitude = 90.0 - 360.0 * std::atan(std::exp(-y * 2.0 * std::numbers::pi)) / std::numbers::pi;
    *longitude = 360.0 * x;
}

std::string BingTileSystem::tileXYToQuadKey(int tileX, int tileY, int level)
{
    std::string key;
    // From the highest bit down, so a key begins with the key of its parent tile. Tile (3, 5) at
    // level 3 has the bits 011 and 101 and becomes "213".
    for (int i = level; i > 0; --i) {
        const int mask = 1 << (i - 1);
        char digit = '0';
        if (tileX & mask)
            digit += 1;
        if (tileY & mask)
            digit += 2;
        key += digit;
    }
    return key;
}

int BingTileSystem::quadKeyToTileXY(const char* key, int* tileX, int* tileY, int* level)
{
    *tileX = 0;
    *tileY = 0;
    // A null key counts as empty and gives tile (0, 0), level 0 and the result 1.
    const std::string_view digits(key ? key : "");
    *level = static_cast<int>(digits.size());
    for (int i = *level; i > 0; --i) {
        const int mask = 1 << (i - 1);
        switch (digits[static_cast<size_t>(*level - i)]) {
        case '0':
            break;
        case '1':
            *tileX |= mask;
            break;
        case '2':
            *tileY |= mask;
            break;
        case '3':
            *tileX |= mask;
            *tileY |= mask;
            break;
        default:
            // The level and the bits of the digits before the bad one are already stored, so the
            // outputs mean nothing when the result is 0.
            return 0;
        }
    }
    return 1;
}

int BingTileSystem::chooseLevel(float size)
{
    int level = 1;
    // Starts at 1, as the zero resolution of row 0 would end the search at once. For 1000 m, level
    // 15 is about 1223 m wide and level 16 about 611 m, so 15 is returned. A size of 0 never
    // breaks the loop and gives 23.
    for (int l = 1; l <= kMaxLevel; ++l) {
        if (kLevels[l].groundResolution * static_cast<float>(kTileSize) <= size)
            break;
        level = l;
    }
    return level;
}

void BingTileSystem::tileGroundSize(WCoord position, int level, float* eastWest, float* northSouth)
{
    // The position is a copy, so the caller's stays in its own system; after the conversion x is
    // the latitude in degrees.
    position.convert(WC_LLA);
    // The equator's length divided by the number of tiles along it, 2 to the power of the level.
    const double world = 2.0 * std::numbers::pi * kEarthRadius / std::ldexp(1.0, level);
    *eastWest = static_cast<float>(std::cos(std::numbers::pi / 180.0) * world);
    *northSouth = static_cast<float>(std::cos(position.x * std::numbers::pi / 180.0) * world);
}

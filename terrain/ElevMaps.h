#pragma once

// Elevation maps and the readers of the elevation files: DTED cells, SRTM height files, ASCII
// grids and geographic USGS DEM quadrangles.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/WCoord.h"

// What an altitude query answers where no map has a value.
constexpr double kNoAltitude = -9999999.0;

// One grid of posts in whole metres. Geographic maps (corners of kind WC_LLA) place their posts
// in degrees of longitude (east) and latitude (north), flat maps in metres.
struct DtedMap {
    static constexpr std::int16_t kVoid = std::numeric_limits<std::int16_t>::min();

    std::string name;
    std::int32_t hidden = 0;
    WCoord lowerLeft;
    WCoord upperRight;
    int cols = 0;
    int rows = 0;
    // The place of the south-west post and the steps between posts.
    double east0 = 0.0;
    double north0 = 0.0;
    double eastStep = 1.0;
    double northStep = 1.0;
    // Rows south to north, each west to east.
    std::vector<std::int16_t> posts;

    bool geographic() const { return lowerLeft.kind == WC_LLA; }
    std::int16_t post(int col, int row) const { return posts[static_cast<size_t>(row) * cols + col]; }
    // Bilinear over the four posts round the point within the corners; kNoAltitude outside them
    // or beside a void post.
    double altitudeAt(double east, double north) const;
    // Bilinear at a fractional column and row within the grid, exact where the posts are equal;
    // false beside a void post.
    bool interpolate(double col, double row, double& altitude) const
    {
        const int c = std::max(0, std::min(static_cast<int>(col), cols - 2));
        const int r = std::max(0, std::min(static_cast<int>(row), rows - 2));
        const int c1 = cols > 1 ? c + 1 : c;
        const int r1 = rows > 1 ? r + 1 : r;
        const std::int16_t p00 = post(c, r), p10 = post(c1, r), p01 = post(c, r1), p11 = post(c1, r1);
        if (p00 == kVoid || p10 == kVoid || p01 == kVoid || p11 == kVoid)
            return false;
        const double u = col - c;
        const double v = row - r;
        const double south = p00 + (p10 - p00) * u;
        const double north = p01 + (p11 - p01) * u;
        altitude = south + (north - south) * v;
        return true;
    }
    // The lowest and highest post that is not void; false when all are void.
    bool extent(int& lowest, int& highest) const;
};

// Reads the elevation file at path, the reader chosen by its extension, into map; false with
// the reason in error when the file cannot be read whole.
bool readElevationFile(const std::string& path, DtedMap& map, std::string& error);

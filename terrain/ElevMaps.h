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
    // The kind of the positions the map answers: geodetic or flat.
    int positionKind() const { return geographic() ? WC_LLA : WC_XYZ; }
    std::int16_t post(int col, int row) const { return posts[static_cast<size_t>(row) * cols + col]; }
    // Bilinear over the four posts round a position of positionKind() within the corners; false
    // outside them or beside a void post. The corners hold x and y in that kind too, so the corner
    // test needs no swap.
    bool altitudeAt(const WCoord& at, double& altitude) const
    {
        if (!(at.x >= lowerLeft.x && at.x <= upperRight.x && at.y >= lowerLeft.y && at.y <= upperRight.y)
            || posts.empty())
            return false;
        const double col = ((geographic() ? at.y : at.x) - east0) / eastStep;
        const double row = ((geographic() ? at.x : at.y) - north0) / northStep;
        // Short of the last column and row the clamps leave col and row as they are.
        if (col >= 0.0 && col < cols - 1.0 && row >= 0.0 && row < rows - 1.0) {
            const int c = static_cast<int>(col);
            const int r = static_cast<int>(row);
            const std::int16_t* south = posts.data() + static_cast<size_t>(r) * cols + c;
            return bilinear(south, south + cols, 1, col - c, row - r, altitude);
        }
        return interpolate(std::max(0.0, std::min(col, cols - 1.0)), std::max(0.0, std::min(row, rows - 1.0)),
                           altitude);
    }
    // As above, for a point given east and north; kNoAltitude where there is none.
    double altitudeAt(double east, double north) const;
    // Bilinear at a fractional column and row within the grid, exact where the posts are equal;
    // false beside a void post.
    bool interpolate(double col, double row, double& altitude) const
    {
        const int c = std::max(0, std::min(static_cast<int>(col), cols - 2));
        const int r = std::max(0, std::min(static_cast<int>(row), rows - 2));
        const std::int16_t* south = posts.data() + static_cast<size_t>(r) * cols + c;
        return bilinear(south, south + (rows > 1 ? cols : 0), cols > 1 ? 1 : 0, col - c, row - r, altitude);
    }
    // Bilinear between the posts south[0], south[east] and the two north of them at the fractions
    // u east and v north; false beside a void post.
    static bool bilinear(const std::int16_t* south, const std::int16_t* north, int east, double u, double v,
                         double& altitude)
    {
        const std::int16_t p00 = south[0], p10 = south[east], p01 = north[0], p11 = north[east];
        if (p00 == kVoid || p10 == kVoid || p01 == kVoid || p11 == kVoid)
            return false;
        const double southAltitude = p00 + (p10 - p00) * u;
        const double northAltitude = p01 + (p11 - p01) * u;
        altitude = southAltitude + (northAltitude - southAltitude) * v;
        return true;
    }
    // The lowest and highest post that is not void; false when all are void.
    bool extent(int& lowest, int& highest) const;
};

// Reads the elevation file at path, the reader chosen by its extension, into map; false with
// the reason in error when the file cannot be read whole.
bool readElevationFile(const std::string& path, DtedMap& map, std::string& error);

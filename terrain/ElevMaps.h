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
// in degrees of longitude (east) and latitude (north), flat maps in metres. The corners, placement
// and posts change only through the setters, which keep what the altitude query works out once.
class DtedMap {
public:
    static constexpr std::int16_t kVoid = std::numeric_limits<std::int16_t>::min();

    DtedMap() { refreshQuery(); }

    std::string name;
    std::int32_t hidden = 0;

    const WCoord& lowerLeft() const { return lowerLeft_; }
    const WCoord& upperRight() const { return upperRight_; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // The place of the south-west post and the steps between posts.
    double east0() const { return east0_; }
    double north0() const { return north0_; }
    double eastStep() const { return eastStep_; }
    double northStep() const { return northStep_; }
    // Rows south to north, each west to east.
    const std::vector<std::int16_t>& posts() const { return posts_; }

    void setCorners(const WCoord& lowerLeft, const WCoord& upperRight);
    void setPlacement(double east0, double north0, double eastStep, double northStep);
    // cols x rows posts.
    void setPosts(int cols, int rows, std::vector<std::int16_t> posts);
    void setPost(int col, int row, std::int16_t value);

    bool geographic() const { return lowerLeft_.kind == WC_LLA; }
    // The kind of the positions the map answers: geodetic or flat.
    int positionKind() const { return positionKind_; }
    std::int16_t post(int col, int row) const { return posts_[static_cast<size_t>(row) * cols_ + col]; }
    // Bilinear over the four posts round a position of positionKind() within the corners; false
    // outside them or beside a void post. The corners hold x and y in that kind too, so the corner
    // test needs no swap.
    bool altitudeAt(const WCoord& at, double& altitude) const
    {
        // Within the inner box the corner test passes and the clamps leave col and row as they are.
        if (!(at.x >= inner_.xLow && at.x <= inner_.xHigh && at.y >= inner_.yLow && at.y <= inner_.yHigh))
            return clampedAltitudeAt(at, altitude);
        const double col = ((geographic() ? at.y : at.x) - east0_) / eastStep_;
        const double row = ((geographic() ? at.x : at.y) - north0_) / northStep_;
        const int c = static_cast<int>(col);
        const int r = static_cast<int>(row);
        const std::int16_t* south = posts_.data() + static_cast<size_t>(r) * cols_ + c;
        if (mayHoldVoid_)
            return bilinear(south, south + cols_, 1, col - c, row - r, altitude);
        altitude = blend(south[0], south[1], south[cols_], south[cols_ + 1], col - c, row - r);
        return true;
    }
    // As above, for a point given east and north; kNoAltitude where there is none.
    double altitudeAt(double east, double north) const;
    // Bilinear at a fractional column and row within the grid, exact where the posts are equal;
    // false beside a void post.
    bool interpolate(double col, double row, double& altitude) const
    {
        return rowPair(stepOf(row, rows_)).interpolate(stepOf(col, cols_), altitude);
    }
    // A fractional column or row within count posts: the post before it, such that the next one
    // lies in the grid too where there is one, and the fraction past it.
    struct Step {
        int before = 0;
        double fraction = 0.0;
    };
    static Step stepOf(double at, int count)
    {
        const int before = std::max(0, std::min(static_cast<int>(at), count - 2));
        return {before, at - before};
    }
    // The rows of posts south and north of a fractional row, to interpolate along it.
    struct RowPair {
        const std::int16_t* south;
        const std::int16_t* north;
        int east;
        double fraction;

        bool interpolate(const Step& col, double& altitude) const
        {
            return bilinear(south + col.before, north + col.before, east, col.fraction, fraction, altitude);
        }
    };
    RowPair rowPair(const Step& row) const
    {
        const std::int16_t* south = posts_.data() + static_cast<size_t>(row.before) * cols_;
        return {south, south + (rows_ > 1 ? cols_ : 0), cols_ > 1 ? 1 : 0, row.fraction};
    }
    // Bilinear between the posts south[0], south[east] and the two north of them at the fractions
    // u east and v north; false beside a void post.
    static bool bilinear(const std::int16_t* south, const std::int16_t* north, int east, double u, double v,
                         double& altitude)
    {
        const std::int16_t p00 = south[0], p10 = south[east], p01 = north[0], p11 = north[east];
        if (p00 == kVoid || p10 == kVoid || p01 == kVoid || p11 == kVoid)
            return false;
        altitude = blend(p00, p10, p01, p11, u, v);
        return true;
    }
    // The lowest and highest post that is not void; false when all are void.
    bool extent(int& lowest, int& highest) const;

private:
    // The positions, in positionKind()'s x and y, that lie within the corners and short of the
    // grid's last column and row; no position lies in an empty box.
    struct InnerBox {
        double xLow;
        double xHigh;
        double yLow;
        double yHigh;
    };

    static double blend(int p00, int p10, int p01, int p11, double u, double v)
    {
        const double southAltitude = p00 + (p10 - p00) * u;
        const double northAltitude = p01 + (p11 - p01) * u;
        return southAltitude + (northAltitude - southAltitude) * v;
    }
    // altitudeAt outside the inner box: the corner test, then the clamped bilinear.
    bool clampedAltitudeAt(const WCoord& at, double& altitude) const;
    void refreshQuery();

    WCoord lowerLeft_;
    WCoord upperRight_;
    int cols_ = 0;
    int rows_ = 0;
    double east0_ = 0.0;
    double north0_ = 0.0;
    double eastStep_ = 1.0;
    double northStep_ = 1.0;
    std::vector<std::int16_t> posts_;
    // Worked out by the setters.
    int positionKind_ = WC_XYZ;
    bool mayHoldVoid_ = true;
    InnerBox inner_{};
};

// Reads the elevation file at path, the reader chosen by its extension, into map; false with
// the reason in error when the file cannot be read whole.
bool readElevationFile(const std::string& path, DtedMap& map, std::string& error);

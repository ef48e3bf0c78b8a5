#pragma once

// The coastline data: shapes of latitude/longitude points, read from and written to the ".cst"
// file, and the level of detail the map draws them with.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/WCoord.h"

class TerrainRep;

struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
    bool operator==(const GeoPoint&) const = default;
};

struct CoastShape {
    std::vector<GeoPoint> points;
    // The points the map draws: every LOD-th one and the last, in flat metres (x, y pairs).
    std::vector<double> flat;
};

// Calls add with the indices begin, begin + step, ... below end, and end - 1 when the steps miss it:
// the points a line keeps at a level of detail.
template <class Add>
void everyLodPoint(std::size_t begin, std::size_t end, std::size_t step, Add add)
{
    for (std::size_t i = begin; i < end; i += step)
        add(i);
    if (end > begin && (end - 1 - begin) % step != 0)
        add(end - 1);
}

// Clamped to 1..100: trunc((100 - 0.1 - 90 z) / 0.99) below zoom 1, else trunc((60 - 1 - 19 z) / 2).
int automaticLod(float zoom);

class CoastDb {
public:
    static constexpr int kType = 57;

    // With automatic LOD the LOD follows the zoom; then every shape's drawn points are made again.
    void reproject(float zoom, int detail);
    // Writes the ".cst" file, the extension appended when missing, the safe way; 0 when it was not
    // written (logged). The flag is the dialog's and changes nothing.
    int save(const char* path, int flag) const;
    // Reads a ".cst" file into a fresh coastline that replaces this one only when read whole;
    // 0 when it is refused, with the reason in reason.
    int read(const std::string& path, std::string& reason);
    // Cuts every shape to the terrain's area, a shape leaving and entering again split at the
    // border, and drops the shapes left empty.
    void optimize(const TerrainRep& terrain);
    // Every negative longitude gets 360 added.
    void pacificCentre();
    // The corners (kind 2) from the points; (0, 0) for none.
    void computeCorners();
    int shapeCount() const { return static_cast<int>(shapes.size()); }

    std::vector<CoastShape> shapes;
    WCoord lowerLeft{WC_LLA};
    WCoord upperRight{WC_LLA};
    std::int32_t lod = 1;
    std::int32_t autoLod = 1;
};

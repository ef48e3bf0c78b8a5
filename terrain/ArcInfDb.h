#pragma once

// GIS vector data: layers of shapes read from a shapefile (through shapelib) or from the
// layer's own ".geo" file, with each shape's attribute values, and the last map query.

#include <cstdint>
#include <string>
#include <vector>

#include "core/WCoord.h"
#include "terrain/ArcInfValues.h"
#include "terrain/LayerBox.h"

struct ArcInfVertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One shape: the shapefile's type code, its parts (the index of each part's first vertex) and
// vertices as read (x the longitude on a geodetic layer).
struct ArcInfShp {
    // The box of the vertices in the file's x and y.
    LayerBox bounds() const;
    // Parts within the vertices, each starting after the one before. Inline: a simulation's
    // shapefile reader takes it without the rest of the layer code.
    bool partsFit() const
    {
        const auto n = static_cast<std::int64_t>(vertices.size());
        if (static_cast<std::int64_t>(partStarts.size()) > n)
            return false;
        for (std::size_t i = 0; i < partStarts.size(); ++i)
            if (partStarts[i] < 0 || partStarts[i] >= n || (i > 0 && partStarts[i] <= partStarts[i - 1]))
                return false;
        return true;
    }
    // A shape of vertices without parts (points) is one part.
    std::size_t partCount() const;
    // The vertices of part i: [partBegin, partEnd).
    std::size_t partBegin(std::size_t i) const;
    std::size_t partEnd(std::size_t i) const;

    std::int32_t type = 0;
    std::vector<std::int32_t> partStarts;
    std::vector<ArcInfVertex> vertices;
    // Any length; a list shows its first 80 characters.
    std::string name;
    // In the layer's field order, never joined into one text.
    ArcInfValues values;
    // The value of the "GM_TYPE" attribute.
    std::string typeText;
    std::int32_t selected = 0;
    float color[3] = {0.0f, 0.0f, 0.0f};
    // The points the map draws at the layer's LOD, in flat metres (x, y pairs), and where each
    // part starts among them.
    std::vector<double> flat;
    std::vector<std::uint32_t> flatStarts;
};

class ArcInfLayer {
public:
    // With a name index, names every shape after its value at that index; then makes the drawn
    // points again.
    void refresh();
    void selectAll();
    void deselectAll();
    // A new colour (packed 0x00BBGGRR) is given to every shape as its three components.
    void setColor(std::int32_t rgb);
    // The corners from the shapes' box: kind 2 (x the latitude) for a geodetic layer, else the
    // file's x and y.
    void computeCorners(bool geodetic);
    bool geodetic() const { return lowerLeft.kind == WC_LLA; }
    // The shapes' drawn points made again: with a spacing above 0 each part's vertices a spacing
    // or more from the last kept, its first and last always, else every LOD-th.
    void project(double spacing = 0.0);
    LayerBox bounds() const;

    std::string name;
    std::int32_t hidden = 0;
    std::int32_t color = 0;
    std::int32_t lineSize = 1;
    // 0 for none, k for the k-th field counted from 1.
    std::int32_t nameIndex = 0;
    std::int32_t showNames = 0;
    std::int32_t selectable = 1;
    std::int32_t filled = 0;
    std::int32_t lod = 1;
    std::vector<std::string> fieldNames;
    std::vector<ArcInfShp> shapes;
    WCoord lowerLeft;
    WCoord upperRight;
};

// The position of the last map query and the shapes found there, which it does not own. A copy
// keeps the position only: the shapes belong to the layers copied from.
struct ArcInfQuery {
    ArcInfQuery() = default;
    ArcInfQuery(const ArcInfQuery& other) : position(other.position) {}
    ArcInfQuery& operator=(const ArcInfQuery& other);
    // The query window lets go of the record.
    ~ArcInfQuery();
    // Empties the list of shapes; the query window lets go of the record.
    void forgetShapes();

    WCoord position;
    std::vector<const ArcInfShp*> shapes;
};

class ArcInfDb {
public:
    static constexpr int kType = 66;

    // Writes the ".geo" file, the extension appended when missing, the safe way; 0 when it was
    // not written (logged).
    int save(const char* path) const;
    // Reads a ".geo" file, or a ".shp" with its ".shx" and ".dbf", into fresh layers that replace
    // these only when read whole; 0 when refused, with the reason in reason.
    int read(const std::string& path, std::string& reason);
    // Every layer's drawn points made again: with automatic LOD thinned to a pixel of that size in
    // flat metres, else every LOD-th vertex.
    void reproject(double metresPerPixel);
    // Clamped to 1..100, kept and given to every layer.
    void setLod(int value);
    // Removes the shapes whose box lies wholly outside the box of the two corners.
    void prune(WCoord lowerLeft, WCoord upperRight);
    // Fills the query record: the position and the shapes of the shown layers under it, inside a
    // polygon or within pickDistance metres of a line or point.
    void query(const WCoord& position, double pickDistance);
    void clear();
    bool geodetic() const { return lowerLeft.kind == WC_LLA; }

    std::vector<ArcInfLayer> layers;
    // Kind 2 (x the latitude) for a geodetic layer, else flat.
    WCoord lowerLeft;
    WCoord upperRight;
    std::int32_t lod = 1;
    std::int32_t autoLod = 1;
    ArcInfQuery queryRecord;
};

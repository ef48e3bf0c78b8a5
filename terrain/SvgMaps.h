#pragma once

// The vector-graphics layer's data: sets of shapes read from SVG drawings, placed in flat metres,
// and the ".vgm" file that keeps them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/WCoord.h"
#include "terrain/LayerBox.h"

class TerrainRep;

// The shape kinds, in the order a set keeps and saves them.
enum SvgKind : int {
    kSvgPolygon,
    kSvgPolyline,
    kSvgRect,
    kSvgCircle,
    kSvgEllipse,
    kSvgLine,
    kSvgImage,
    kSvgText,
    kSvgPath,
    kSvgKinds
};

// The most points one set holds; a drawing past it is refused.
inline constexpr int kMaxSvgPoints = 100000;

// An origin kind that places a drawing at flat (0, 0).
inline constexpr int kSvgUnknownOrigin = 99;

// One shape, in flat metres. Polygons, polylines and paths keep their vertices in points; the
// others their values: a rectangle or image x, y (lower-left), width, height; a circle x, y,
// radius; an ellipse x, y, radius x, radius y; a line x1, y1, x2, y2; a text x, y, size.
struct SvgShape {
    std::int32_t stroke = -1;  // 0x00BBGGRR, -1 for none
    std::int32_t fill = -1;
    float strokeWidth = 1.0f;
    std::vector<double> points;  // x, y pairs
    std::vector<double> values;
    std::string text;  // an image's file, a text's characters
    // Map-pane x, y pairs of the points (or of the values' corners), kept by the reprojection.
    std::vector<float> screen;
};

class SvgMapSet {
public:
    // The width and height of the bounding box in metres: the corners' differences, or for
    // geodetic corners the distance from the lower corner to the point that differs from it
    // along that one axis only.
    float getWidth() const;
    float getHeight() const;
    // Moves every shape by (dx, dy) metres; the box follows and the projection waits for the next
    // reproject.
    void shift(double dx, double dy);
    // Shifts the set so that its lower corner lands on the position, converted to flat metres.
    void moveTo(WCoord position);
    // Scales the shapes about the lower corner to the width and height (texts by the mean
    // factor) under the progress window "Resizing..."; nothing for a set thinner than 1e-7 or
    // a size that is not finite. A side of no extent keeps its scale.
    void resize(float width, float height);
    // resize to the corner's distance from the lower corner.
    void extendTo(const WCoord& corner);
    // Shapes of the kind; 0 for a kind outside 0..8.
    int countOf(int kind) const;
    // Removes the empty shapes: texts without characters, images without a file, rectangles,
    // images and ellipses without a side or radius, circles without radius, lines of no length,
    // polygons, polylines and paths of fewer than two points.
    void optimize();
    // Removes the shapes outside the box of the corners under the progress window
    // "Optimizing..."; nothing when the corners coincide.
    void prune(WCoord lowerLeft, WCoord upperRight);
    // The box := the extremes of the shapes.
    void updateBounds();
    // The map-pane points of the shapes on the terrain at its zoom.
    void reproject(const TerrainRep& terrain);

    bool save(FILE* file) const;
    // 0 when the record ends early or claims more than the file holds (logged with the place).
    int load(FILE* file);

    std::string name;
    std::int32_t hidden = 0;
    float symbolScale = 1.0f;
    WCoord lowerLeft;
    WCoord upperRight;
    std::vector<SvgShape> shapes[kSvgKinds];
    // The box on the map pane, kept by the reprojection.
    ScreenBox screen;
    // Tells this set from every other set made in the run; a copy is the same set.
    std::uint64_t identity = newIdentity();

private:
    static std::uint64_t newIdentity();
    // x the width, y the height.
    WCoord extent() const;
    // Applies f(x, y) to every point and anchor; sizes as scale gives them.
    template <class Move>
    void transform(Move move);
};

class SvgMapDb {
public:
    // Reads the SVG file (a bare name under the data folder's "SvgMaps") as a new set named by
    // its base name, the drawing's lower-left corner at the origin (kind 99 at flat (0, 0)).
    // 1 when read; else nothing is added and "Cannot load layer: <path>" is logged with the
    // reason.
    // Defined with the SVG reader, so that what reads only ".vgm" files needs no XML parser.
    int addLayer(const char* path, const WCoord& origin);
    // Removes and deletes the set at the index; nothing for an index outside the list.
    void removeLayer(int index);
    // Shifts every set by the position's difference from the map's lower corner.
    void moveTo(WCoord position);
    // Removes from every set the shapes outside the box.
    void prune(const WCoord& lowerLeft, const WCoord& upperRight);
    // The corners := the extremes of the sets' corners.
    void updateBounds();
    // The sets' map-pane points on the terrain at its zoom.
    void reproject(const TerrainRep& terrain);
    // Writes the ".vgm" file (the extension appended when missing, a bare name under "SvgMaps")
    // the safe way; 0 for an empty name or a file that cannot be written (logged), else 1.
    int save(const char* path) const;
    // Reads a ".vgm" file whole into the sets; false, with the sets as they were, when it cannot
    // be read (logged).
    bool read(const std::string& path);

    std::vector<SvgMapSet> sets;
    WCoord lowerLeft;
    WCoord upperRight;
};

// The file of a layer path: as it stands with a folder part, else under the data folder's
// "SvgMaps" (or an existing "SvgMap").
std::string svgMapPath(const char* path);

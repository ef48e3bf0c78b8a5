#pragma once

// The wire frames of a terrain: grids of nodes in flat metres, each with its texture, kept with
// the corners of the layer and read from and written to a ".wrf" file.
//
// The file: "%d\t%d\n" the number of frames and 100, "95\t490\n", the layer's lower-left and
// upper-right WCoord, then per frame its name token, "%d\t%d\t%d\n" hidden, texture mode and
// texture shown, the texture file token, the quad tree's texture token, its two WCoord corners,
// "%d\t%d\n" columns and rows, and rows lines of columns nodes "%f %f %f" (x, y, altitude).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Table.h"
#include "core/WCoord.h"
#include "terrain/LayerTexture.h"

struct WFNode {
    double x;
    double y;
    double z;
};

class WireFrame {
public:
    enum : std::int32_t { kTextureFile = 1, kQuadTree = 2 };

    WireFrame() = default;
    WireFrame(const WireFrame& other) { *this = other; }
    WireFrame& operator=(const WireFrame& other);

    int columns() const { return nodes.size(); }
    int rows() const { return nodes.count(); }
    // 1 for mode 1 with a texture file and the texture the draw loaded for it, or for mode 2 with
    // the quad tree's texture set; else 0.
    int hasTexture() const;
    // Bilinear over the nodes, which lie on a regular grid spanned by the first row's and the
    // first column's; kNoAltitude outside the grid.
    double altitudeAt(double x, double y) const;
    // The corners grown over the nodes, z the lowest and highest altitude; a frame without nodes
    // keeps its own.
    void recompute();

    std::string name;
    std::int32_t hidden = 0;
    std::int32_t textureMode = kTextureFile;
    std::int32_t textureShown = 0;
    // Relative to the folder of the ".wrf" file.
    std::string textureFile;
    std::string quadTexture;
    // The texture the draw loaded for the texture file; empty until then.
    std::string loadedTexture;
    // The texture file's texture on the map; a copy makes its own.
    LayerTexture texture;
    // What the map draws, made by WireFrameDb::reproject: the rows and columns of nodes the LOD
    // keeps, and whether the frame is large enough on the pane to be drawn.
    std::vector<int> keptRows;
    std::vector<int> keptColumns;
    bool displayed = true;
    WCoord lowerLeft;
    WCoord upperRight;
    Table<WFNode> nodes;
};

class WireFrameDb {
public:
    enum { kHill = 0, kCavity = 1 };

    // The body of a ".wrf" file; false, logged with the place, when it is broken or claims more
    // than the file holds. The frames and corners are then recomputed from the nodes.
    bool read(FILE* file);
    bool write(FILE* file) const;

    // Moves every node towards the effect's signed altitude by the ground effect rule, measured
    // in the plane from the flat centre, then recomputes the layer. The type (kHill, kCavity)
    // only names the effect. Answers 1.
    int applyEffect(int type, double altitude, double radius, const WCoord& centre);
    // The frames' corners and the layer's grown over them.
    void recompute();
    // Every frame's drawn nodes made again: every step-th row and column and the last; a frame
    // whose larger side spans fewer than smallest flat metres is not displayed.
    void reproject(int step, double smallest);

    // The altitude of the first frame whose grid holds the flat point; kNoAltitude when none.
    double getAltAt(double x, double y) const;
    bool hasExtent() const;
    float getMinAlt() const { return static_cast<float>(lowerLeft.z); }
    float getMaxAlt() const { return static_cast<float>(upperRight.z); }

    // The frame's texture file in the folder of the ".wrf" file; "" for none, and for an
    // absolute name or one with a ".." folder, which is never opened.
    std::string texturePath(const WireFrame& frame) const;

    std::vector<WireFrame> frames;
    WCoord lowerLeft;
    WCoord upperRight;
    // The folder of the ".wrf" file read.
    std::string folder;
};

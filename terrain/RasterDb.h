#pragma once

// The raster map of a terrain: picture tiles laid under the scenario, each with its four corners,
// and the ".map" file that keeps a set of them:
//   "45\t490\n", the tile count "%d\n", then per tile its name token, its picture file token
//   (relative to the ".map" file's folder), "%d\t%d\n" hidden flag and LOD level, and the corners
//   lower-left, upper-left, upper-right and lower-right as WCoord records.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/WCoord.h"
#include "terrain/LayerBox.h"

class OpenGlLib;
class TerrainRep;

// A tile smaller than this on the map pane is not displayed.
inline constexpr float kMinTilePixels = 70.0f;

class RasterMap {
public:
    static constexpr size_t kMaxName = 30;

    // Cut to kMaxName characters; a cut name is reported in the GUI log.
    void setName(const std::string& text);
    // Every corner shifted by the flat offset in metres, at the corner's place and in its kind.
    void move(WCoord offset);
    // Lower-left (x1, y1), upper-left (x1, y2), upper-right (x2, y2), lower-right (x2, y1); the
    // corners keep their kind and altitude.
    void setCorners(double x1, double y1, double x2, double y2);
    // The box of flat metres over the four corners.
    LayerBox box() const;
    // The picture's texture, made through the view at the first need; 0, logged once as
    // "Cannot find texture: <file>", when the picture gives none.
    unsigned getTexture(OpenGlLib& view);

    std::string name;
    std::string file;  // the picture, as it is opened
    std::int16_t hidden = 0;
    std::int16_t notDisplayed = 0;
    std::int16_t lodLevel = 0;
    std::int16_t selected = 0;
    ScreenBox screen;
    float screenSize = 0.0f;
    WCoord lowerLeft;
    WCoord upperLeft;
    WCoord upperRight;
    WCoord lowerRight;
    unsigned texture = 0;  // the GL texture name; 0 for none
    bool textureTried = false;
};

// A bare name lies in the data folder's "Map"; a path with a folder stands as it is.
std::string rasterPath(const char* path);

class RasterDb {
public:
    // The terrain whose corners and map transform the tiles use.
    void setTerrain(const TerrainRep* owner) { terrain_ = owner; }

    // Reads a ".map" set into a fresh list, taken over only when read whole; 0 when the file
    // cannot be opened, and 0 logged with the reason when it is newer than this program or
    // broken.
    int readSet(const std::string& path);
    // Writes the set to path, ".map" appended when missing, the safe way; 0 (logged) when it was
    // not written, also when a picture lies outside the file's folder, where no reader would take
    // its name.
    int save(const char* path) const;
    // The tile records of the set with the picture files relative to folder; false when a write
    // failed or a picture lies outside the folder (logged).
    bool writeTiles(FILE* out, const std::string& folder) const;

    // A tile of the picture at the position, 1 m to the pixel; none for a ".map" file, a picture
    // whose tile name is in the set already or whose size cannot be read. The tile is valid
    // until the list changes next.
    RasterMap* addImage(const char* path, const WCoord& position);
    // Every tile's screen box and size at the terrain's transform, and the map's box; a tile
    // under kMinTilePixels is not displayed.
    void reproject(float zoom, int detail);
    // The map's corners: the first tile's box grown over every other tile's corners.
    void updateBounds();
    // Shifts every tile so that the map's lower-left corner comes to the position.
    void moveTo(const WCoord& position);
    // Removes the hidden tiles and those outside the terrain; the number removed.
    int optimize();
    // Adds a copy, shifted east by the earth's circumference, of every tile whose lower-left or
    // upper-right corner lies west of longitude 0; the copy makes its own texture.
    void pacificCentre();
    // The LOD levels from the tiles' screen boxes.
    void fixLod();
    RasterMap* selectedTile();
    void unselectAll();

    std::vector<RasterMap> tiles;
    WCoord lowerLeft;
    WCoord upperRight;
    ScreenBox screen;

protected:
    const TerrainRep* terrain_ = nullptr;
};

#pragma once

// What the raster map dialog does, without its window: the list of the tiles of the current
// scenario's raster layer, their marks, the offset of the checked tiles and the save of the set
// as a ".map" file.

#include <cstddef>
#include <string>
#include <vector>

class RasterDb;
class RasterMap;
class RasterRep;

// A row of the list: the tile it was made for, found again by its place and identity.
struct RasterRow {
    std::string name;
    std::size_t index = 0;
    const RasterMap* identity = nullptr;
    bool checked = false;
    bool selected = false;
};

class RasterEditor {
public:
    static constexpr int kHelpContext = 6042;
    enum class Marks { all, none, invert };

    // The raster layer of the current scenario's terrain; null without one.
    static RasterRep* layer();
    // The folder the save dialog starts in: the data folder's map folder.
    static std::string saveFolder();

    // One row per tile, checked when not hidden, selected when the tile is. False, the list
    // kept, without a layer.
    bool fill();
    // The tile of a row; null when the layer no longer holds it.
    RasterMap* tileOf(const RasterRow& row) const;
    // Whether every row still finds its tile; otherwise the list is filled again: false.
    bool current();

    // The marks set, and written through to every row's tile.
    void setMarks(Marks marks);
    // The checked rows' tiles moved by the offsets in metres, unless both read 0, then the layer
    // updated; true when moved. An offset without a leading number, or not finite, reads 0.
    bool offset(const std::string& offsetX, const std::string& offsetY);

    // Whether the save needs a file name: the layer was not read from a ".map" file.
    bool saveNeedsName() const;
    // Writes the set to the layer's ".map" file, or to the chosen one. A failure is reported:
    // false.
    bool save(const std::string& chosen = {});

    std::vector<RasterRow> rows;

private:
    const RasterDb* listed_ = nullptr;
};

#pragma once

// The raster page of the terrain layers dialog without its widgets: the page's part of the
// dialog's load and store, its tile list, the corner fields of the selected tile or of the whole
// map, and its commands on the terrain's raster layer.

#include <array>
#include <string>
#include <vector>

#include "editors/terrain/LayersEditor.h"

class RasterMap;
class RasterRep;

// The raster page's own controls.
struct RasterTabFields {
    // The corner fields: lower-left, upper-left, upper-right and lower-right, x then y.
    enum Corner { kLowerLeft, kUpperLeft, kUpperRight, kLowerRight };

    struct Line {
        std::string name;
        bool ticked = false;
        bool selected = false;
        std::size_t tile = 0;
    };

    bool addEnabled = true;
    bool listEnabled = true;
    std::vector<Line> lines;
    std::string count = "---";
    int system = LayersEditor::kXY;
    std::array<std::string, 8> corners;
    std::string width;
    std::string height;
    std::string lod;
    bool lodEnabled = false;
    bool autofill = false;
    bool activeOnly = false;
    std::string minPixels;
    bool wireFrame = false;
    bool selectable = false;
    bool saveMemory = false;
    // "Show Daylight": enabled with the terrain's globe, ticked from the globe's daylight flag.
    bool daylightEnabled = false;
    bool daylight = false;
    bool stretchEnabled = false;
    bool saveEnabled = false;
};

class RasterTab : public LayerTab {
public:
    // The ".map" set lists no more lines.
    static constexpr std::size_t kMapLines = 22;

    explicit RasterTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    void store() override;

    // The list from the tiles: with "Active Only" without the hidden tiles and those of an LOD
    // level not displayed; at most kMapLines for a ".map" set.
    void fillList();
    // Every listed tile's hidden flag from its line's tick.
    void tickLines(const std::vector<bool>& ticks);
    // The line's tile alone selected, its corners shown.
    void clickLine(int line);
    // No tile selected, the map's corners shown.
    void unselect();
    void showCoords();
    bool hasSelection() const;
    void updateBounds();
    // "AutoFill UR/LR" ticked: the upper-left and lower-right fields from the other two.
    void autofillCorners();
    // The corner fields, two opposite corners or all four, into the selected tile, else the map,
    // as the user confirms. False, with a warning, for other fields.
    bool applyRasterCorners();

    // The layer unloaded, the list emptied.
    void clear();
    void setMinPixels(const std::string& text);
    // The picture as a tile at the terrain's lower-left corner, the terrain's layers linked again;
    // a ".map" file is not added.
    void addImage(const std::string& path);
    // The terrain centred on the map's box with its size.
    void resizeTerrain();
    // The selected tile over the terrain's corners; false without a selected tile.
    bool stretchOnTerrain();
    // True when tiles were removed.
    bool optimize();
    // Asked first.
    void pacificCentre();
    // The LOD levels at the standard view of the scenario's map.
    void fixLod();

    RasterTabFields fields;

private:
    RasterRep& layer() const;
    bool mapSet() const;

    LayersEditor& editor_;
};

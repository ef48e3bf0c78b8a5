#pragma once

// The terrain layers dialog without its widgets: its nine pages, one per layer kind, and what
// their shared controls do at once to the layers of the terrain: the file fields, the check
// lists, the corner fields, the levels of detail and saving and clearing a layer; and the order
// in which the pages load and store their controls.

#include <array>
#include <string>
#include <vector>

#include "core/WCoord.h"

class TerrainLayer;
class TerrainRep;

// A page's own controls: its part of the dialog's load and store.
class LayerTab {
public:
    virtual ~LayerTab() = default;
    virtual void load() = 0;
    virtual void store() = 0;
};

class LayersEditor {
public:
    enum Page { kRaster, kElevation, kWireFrame, kOpenFlight, kArcInfo, kNavChart, kCoast, kWebMap, kSvg, kPages };
    // The items of the "System" combo.
    enum System { kXY, kLatLon, kLLDecimal };
    // Which item of a list the corner fields show.
    enum Choice { kNoChoice, kLastTicked, kSelectedLine };

    // The texts of a layer's save.
    struct SaveTexts {
        const char* question;
        const char* saved;
        const char* failure;
        const char* extension;
    };

    struct PageInfo {
        int kind;
        int help;
        // The layer folder of the data folder; null for a page without a file field.
        const char* folder;
        // The browse dialog's filter.
        const char* filter;
        Choice choice;
        // The decimals of "LL Decimal" for the latitude and the longitude.
        int latDecimals;
        int lonDecimals;
        // Whether "Lat-Lon" writes degrees, minutes and seconds whatever the setting.
        bool forceDms;
        // The kind of the layer box the terrain takes when a file is chosen; -1 for none, and
        // kAsStored for the layer's own corners.
        int fitKind;
        // Null for a page without a save button.
        const SaveTexts* save;
    };
    static constexpr int kAsStored = -2;
    static const PageInfo kPageInfo[kPages];
    // The pages with a "Hide" box, in the order of hiddenFlags.
    static const std::array<Page, 8> kHidePages;

    // The page of a layer kind code; -1 for another code.
    static int pageOfKind(int kind);
    // The bar position of a level of detail, and back (LOD = 101 - position, 1..100).
    static int positionOfLod(int lod);
    static int lodOfPosition(int position);

    // The terrain edited; null while the dialog is closed. Every chosen item is forgotten.
    void setTerrain(TerrainRep* terrain);
    TerrainRep* terrain() const { return terrain_; }
    TerrainLayer* layer(int page) const;

    // Whether the layer holds anything: items, shapes, charts or tiles.
    bool holdsItems(int page) const;
    // The layer's file name when it holds anything, else "".
    std::string fileText(int page) const;

    struct Line {
        std::string name;
        bool ticked;
    };
    // One line per item, ticked when it is shown; the page's chosen item is forgotten.
    std::vector<Line> lines(int page);
    // The ticks of the lines become the items' hidden flags at once.
    void tickLines(int page, const std::vector<bool>& ticks);
    // A click on a line chooses the item the page shows: the last ticked line (none without a
    // tick) or the clicked one.
    void clickLine(int page, int row, const std::vector<bool>& ticks);
    int chosen(int page) const { return chosen_[page]; }

    // The corner fields, lower-left x and y then upper-right x and y, in the system: those of the
    // chosen item, else the layer's; all empty when the layer holds nothing.
    std::array<std::string, 4> cornerTexts(int page, int system) const;

    // The browse dialog's folder: that of the layer's file, else "<data>/<page's folder>".
    std::string browseFolder(int page) const;
    // The chosen file opened by the layer; once read, the terrain takes the layer's box as the
    // page says. A file that does not open leaves the terrain's area as it was. True when read.
    bool openFile(int page, const std::string& path);
    // The layer unloaded; the elevation's view plot is drawn again without it.
    void clear(int page);
    // "Bound Terrain" of the elevation, wire-frame, OpenFlight, Arc/Info and NavChart pages: the
    // terrain takes the layer's box, at the lower corner's altitude on the elevation, wire-frame
    // and OpenFlight pages; an Arc/Info box within latitudes and longitudes is geodetic, another
    // flat. The elevation and Arc/Info layers are reprojected for the zoom. "Resize Terrain" of the
    // coastline page: the terrain centred between the corners (halfway along the earth under a
    // map projection) and sized to them, every layer then reprojected.
    void boundTerrain(int page);

    // The page's level of detail and its automatic flag.
    int lod(int page) const;
    bool autoLod(int page) const;
    // A bar moved: the LOD of its position, automatic off.
    void moveLod(int page, int position);
    // The "Automatic" box: the flag set, the coastline's LOD back to 1 when it goes off, and the
    // layer reprojected for the zoom.
    void setAutoLod(int page, bool on);

    // Saves the layer to the file of the field's text, the extension added when missing, asking
    // before an existing file is replaced; the written file is read again. The outcome is told.
    void save(int page, const std::string& fieldText);
    // When the SVG map holds sets that its ".vgm" does not, asks whether to save the vector map;
    // Yes saves it as save does, to the layer's file, else to the fallback name.
    void keepSvgSets(const std::string& fallbackName);

    // The hidden flags of the pages with a "Hide" box, in kHidePages' order.
    std::array<bool, 8> hiddenFlags() const;

    // A page's own controls join the load and the store at the page's place.
    void plugTab(int page, LayerTab& tab) { tabs_[page] = &tab; }
    // The pages in the order raster, elevation, OpenFlight, wire frame, Arc/Info, coastline,
    // vector graphics, NavChart, web map: each filled by fillShared, then by its own part.
    template <class Fill>
    void load(Fill fillShared) const
    {
        for (Page page : {kRaster, kElevation, kOpenFlight, kWireFrame, kArcInfo, kCoast, kSvg, kNavChart, kWebMap}) {
            fillShared(page);
            if (tabs_[page])
                tabs_[page]->load();
        }
    }
    // The raster's and the web map's own parts, the hidden flags, the other pages' parts; then the
    // terrain links its layers again.
    void store(const std::array<bool, 8>& hidden) const;

    // The corners of the chosen item, else of the layer.
    void shownBox(int page, WCoord& lowerLeft, WCoord& upperRight) const;

private:
    TerrainRep* terrain_ = nullptr;
    std::array<int, kPages> chosen_{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<LayerTab*, kPages> tabs_{};
};

#pragma once

// The elevation layer's data and colouring: its maps, the submarine and terrain colour ramps with
// their snapshot, the coloured view plot with transparency and hill shading, the surface effects,
// crop and move, the layer's own ".elev" file and the textures made from the maps.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain/ElevMaps.h"

// One colour layer of a ramp: the colour of the altitudes from its own up to the next layer's.
struct DtedLayer {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::int16_t altitude = 0;

    bool operator==(const DtedLayer&) const = default;
};

// One cell of a view plot; alpha 0 is a transparent cell.
struct DtedViewPlot {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t alpha = 0;

    bool operator==(const DtedViewPlot&) const = default;
};

using DtedRamp = std::vector<DtedLayer>;

class DtedDb {
public:
    enum { kHill = 0, kCavity = 1 };
    static constexpr int kPlotCols = 500;
    static constexpr int kPlotRows = 500;
    // The layer kind and the newest version of the own file.
    static constexpr int kFileKind = 51;
    static constexpr int kFileVersion = 490;

    static const DtedRamp& defaultSubmarine();
    static const DtedRamp& defaultTerrain();

    DtedDb();
    virtual ~DtedDb() = default;
    DtedDb(const DtedDb&) = default;
    DtedDb& operator=(const DtedDb&) = default;
    DtedDb(DtedDb&&) = default;
    DtedDb& operator=(DtedDb&&) = default;

    // The layer's corners from its maps' (of the first map's kind); z the lowest and highest post.
    void updateExtent();
    // The view's corners become the layer's.
    void viewLayer();

    // The own file: path with ".elev" appended when it has another extension, written the safe
    // way. 0 when it could not be written whole (logged).
    int save(const char* path) const;
    // Reads an own file whole: maps, ramps and settings; the view on the layer. False with the
    // reason when it is broken or newer than this program; this layer is then unchanged.
    bool readElev(const std::string& path, std::string& reason);

    // The maps reprojected for the zoom (they keep no screen geometry) and the view plot redrawn.
    void reproject(float zoom, int detail);
    // The view plot over the view's corners, kPlotCols x kPlotRows cells.
    void redrawPlots();
    // The cells, rows south to north, each west to east, between the two corners (any kind); each
    // cell is coloured at its centre. factor scales the altitudes the shading sees.
    void drawPlot(std::vector<DtedViewPlot>& plot, const WCoord& lowerLeft, const WCoord& upperRight, int cols,
                  int rows, double factor) const;
    int getPlotCols() const { return kPlotCols; }
    int getPlotRows() const { return kPlotRows; }
    // The cell of the view plot whose box holds the position; -1 when none does.
    int plotCellOf(const WCoord& position) const;

    void setHillshade(int flag);
    void setTransparency(int flag, std::int16_t altitude);

    // The snapshot taken of both ramps (the previous one dropped), put back, or dropped.
    void snapshotLayers();
    void restoreLayers();
    void dropSnapshot();
    // Spreads the submarine ramp (direction < 0) or the terrain ramp over min..max with the default
    // colours, then redraws the view plot.
    void autoColor(int min, int max, int direction);

    // Moves every post closer than radius to the centre towards altitude (groundEffect), measured
    // along the earth for a geodetic centre and in flat metres otherwise. 1.
    int applyEffect(int type, double altitude, double radius, const WCoord& centre);
    // One map over the box at the first map's post spacing, each post the altitude of the first map
    // holding it. 0, nothing changed, for a box that is empty or not finite, or without maps.
    int crop(const WCoord& lowerLeft, const WCoord& upperRight);
    // Shifts every map so that the layer's lower-left corner comes to the position.
    void moveTo(const WCoord& position);

    // The folder "<layer file without extension>.tex" beside the layer's file; "" without one.
    std::string textureFolder() const;
    // 1 when the texture folder and every map's texture exist.
    int hasTextures() const;
    // One TGA per map, coloured as the plot at the map's post spacing times scale. The folder is
    // made only inside the data folder. 0 when a texture could not be written (logged).
    int makeTextures(int mode, double scale) const;
    // The texture file of a map.
    std::string textureOf(const DtedMap& map) const;

    std::vector<DtedMap> maps;
    // The maps' corners; z the lowest and highest altitude.
    WCoord lowerLeft;
    WCoord upperRight;
    WCoord viewLowerLeft;
    WCoord viewUpperRight;
    std::vector<DtedViewPlot> viewPlot;

    DtedRamp submarine;
    DtedRamp terrain;
    DtedRamp submarineSnapshot;
    DtedRamp terrainSnapshot;

    std::int16_t transparency = 0;
    std::int16_t transparencyAltitude = 0;
    std::int32_t hillShading = 0;
    std::int32_t plotSize = 1;
    std::int32_t dynamic = 0;
    std::int32_t useTextures = 0;
    float brightness = 1.0f;
    float sunAltitude = 2000.0f;
    float sunPosition = 0.0f;

protected:
    // The full path of the layer's file; "" when it has none.
    virtual std::string layerPath() const { return {}; }
    bool saveElevSettings(FILE* file) const;
    bool loadElevSettings(FILE* file);

private:
    void drawCells(const std::vector<const DtedMap*>& shown, std::vector<DtedViewPlot>& plot, const WCoord& lowerLeft,
                   const WCoord& upperRight, int cols, int rows, double factor) const;
};

#pragma once

// The layers of a terrain as the terrain keeps them: each with its kind code, hidden flag, file
// name and settings. Of the layers only the elevation and the SVG map read their files yet:
// opening another keeps the name and answers 0.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain/ElevMaps.h"
#include "terrain/SvgMaps.h"

// Layer kind codes, also the answers of the terrain's map hit test.
enum : int {
    kRasterLayer = 45,
    kElevationLayer = 51,
    kCoastLayer = 57,
    kArcInfoLayer = 66,
    kOpenFltLayer = 74,
    kNavChartLayer = 94,
    kWireFrameLayer = 95,
    kWebMapLayer = 136,
    kSvgMapLayer = 137,
};

// The file of a layer path: as it stands with a folder part, else in the data folder's folder, or
// in other when only that one exists.
std::string layerFilePath(const char* path, const char* folder, const char* other);

class TerrainLayer {
public:
    explicit TerrainLayer(int kind) : kind(kind) {}
    virtual ~TerrainLayer() = default;
    TerrainLayer(const TerrainLayer&) = default;
    TerrainLayer& operator=(const TerrainLayer&) = default;

    // Keeps the file name; the layer's data cannot be read yet: logs "Cannot load layer: <path>"
    // and answers 0.
    virtual int open(const char* path);
    // Unloads the layer: the file name is dropped.
    virtual void close();

    // "%d\t%d\n" kind and hidden flag, the file token, then the settings.
    bool save(FILE* file) const;
    // 0 when the record is of another kind or ends early (logged with the place).
    int load(FILE* file);
    virtual TerrainLayer* clone() const = 0;

    int kind;
    std::int32_t hidden = 0;
    std::string file;

protected:
    virtual bool saveSettings(FILE* file) const = 0;
    virtual bool loadSettings(FILE* file) = 0;
};

template <class Layer>
class LayerOf : public TerrainLayer {
public:
    using TerrainLayer::TerrainLayer;
    TerrainLayer* clone() const override { return new Layer(static_cast<const Layer&>(*this)); }
};

class ElevRep final : public LayerOf<ElevRep> {
public:
    ElevRep() : LayerOf(kElevationLayer) {}

    // Reads the elevation file (a bare name in the data folder's "Elev") by its extension: DTED,
    // ".hgt", ".asc" or ".dem". The layer takes the map only when the whole file was read; else it
    // stays as it was and "Cannot load layer: <path>" is logged with the reason. 1 when read.
    // Not built yet: the own ".elev" file, which is refused as a file without a reader.
    int open(const char* path) override;
    // The maps and the file name dropped.
    void close() override;
    // The altitude of the first map holding the position; kNoAltitude when none does.
    double getAltAt(const WCoord& position) const;
    bool hasExtent() const { return !maps.empty(); }
    // The lowest and highest post of the maps.
    float getMinAlt() const { return static_cast<float>(lowerLeft.z); }
    float getMaxAlt() const { return static_cast<float>(upperRight.z); }

    // Not built yet: the elevation is not drawn, so there is no plot to redraw.
    void redrawPlots() {}

    std::vector<DtedMap> maps;
    // The maps' corners; z the lowest and highest altitude.
    WCoord lowerLeft;
    WCoord upperRight;

    std::int16_t transparency = 0;
    std::int16_t transparencyAltitude = 0;
    std::int32_t hillShading = 0;
    std::int32_t plotSize = 1;
    std::int32_t dynamic = 0;
    std::int32_t useTextures = 0;
    float brightness = 1.0f;
    float sunAltitude = 2000.0f;
    float sunPosition = 0.0f;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

// The coastline's settings, which the ArcInfo layer shares.
template <class Layer>
class LodLayer : public LayerOf<Layer> {
public:
    using LayerOf<Layer>::LayerOf;

    std::int32_t lod = 1;
    std::int32_t autoLod = 1;
    std::int32_t selectable = 1;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class CoastRep final : public LodLayer<CoastRep> {
public:
    CoastRep() : LodLayer(kCoastLayer) {}
};

class ArcInfRep final : public LodLayer<ArcInfRep> {
public:
    ArcInfRep() : LodLayer(kArcInfoLayer) {}
};

class RasterRep final : public LayerOf<RasterRep> {
public:
    RasterRep() : LayerOf(kRasterLayer) {}

    std::int32_t minPixels = 0;
    std::int32_t selectable = 1;
    std::int32_t wireFrame = 0;
    std::int32_t saveMemory = 0;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class SvgMapRep final : public LayerOf<SvgMapRep>, public SvgMapDb {
public:
    // The shape kinds an ignore flag stands for, in this order.
    enum { kPolygons, kPolylines, kRectangles, kCircles, kEllipses, kLines, kImages, kText, kPath, kKinds };

    SvgMapRep() : LayerOf(kSvgMapLayer) {}

    // Reads the layer's ".vgm" file (a bare name under the data folder's "SvgMaps"). The layer
    // takes the sets only when the whole file was read; else it stays as it was and "Cannot load
    // layer: <path>" is logged with the reason. 1 when read.
    int open(const char* path) override;
    // The sets, the corners and the file name dropped.
    void close() override;
    // The layer's record in the terrain, and the ".vgm" file.
    using TerrainLayer::save;
    using SvgMapDb::save;

    std::uint8_t ignore[kKinds] = {};

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class OpenFltRep final : public LayerOf<OpenFltRep> {
public:
    OpenFltRep() : LayerOf(kOpenFltLayer) {}

    std::int32_t lod = 1;
    std::int32_t autoLod = 1;
    std::int32_t selectable = 1;
    std::int32_t movable = 0;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class NavChartRep final : public LayerOf<NavChartRep> {
public:
    NavChartRep() : LayerOf(kNavChartLayer) {}

    std::int32_t selectable = 1;
    std::int32_t outlined = 0;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class WireFrameRep final : public LayerOf<WireFrameRep> {
public:
    WireFrameRep() : LayerOf(kWireFrameLayer) {}

    std::int32_t minPixels = 0;
    std::int32_t autoLod = 1;
    std::int32_t lod = 5;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

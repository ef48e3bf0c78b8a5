#pragma once

// The layers of a terrain as the terrain keeps them: each with its kind code, hidden flag, file
// name and settings. Of the layers only the elevation reads its file yet: opening another keeps
// the name and answers 0.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain/DtedDb.h"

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

class ElevRep final : public LayerOf<ElevRep>, public DtedDb {
public:
    ElevRep() : LayerOf(kElevationLayer) {}

    // The terrain record's part and the own file.
    using TerrainLayer::save;
    using DtedDb::save;

    // Reads the elevation file (a bare name in the data folder's "Elev") by its extension: the own
    // ".elev" file (maps, ramps and settings), DTED, ".hgt", ".asc" or ".dem". The layer takes the
    // file only when the whole file was read; else it stays as it was and "Cannot load layer:
    // <path>" is logged with the reason. The view comes onto the layer. 1 when read.
    int open(const char* path) override;
    // The maps and the file name dropped.
    void close() override;
    // The layer saved to its own file; 0 without a file name or when it cannot be written.
    int writeElev() const;
    // The altitude of the first map holding the position; kNoAltitude when none does.
    double getAltAt(const WCoord& position) const;
    bool hasExtent() const { return !maps.empty(); }
    // The lowest and highest post of the maps.
    float getMinAlt() const { return static_cast<float>(lowerLeft.z); }
    float getMaxAlt() const { return static_cast<float>(upperRight.z); }

protected:
    std::string layerPath() const override;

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

class SvgMapRep final : public LayerOf<SvgMapRep> {
public:
    // The shape kinds an ignore flag stands for, in this order.
    enum { kPolygons, kPolylines, kRectangles, kCircles, kEllipses, kLines, kImages, kText, kPath, kKinds };

    SvgMapRep() : LayerOf(kSvgMapLayer) {}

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

#pragma once

// The layers of a terrain as the terrain keeps them: each with its kind code, hidden flag, file
// name and settings. Each reads its own files; the base's open keeps the name and answers 0.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "terrain/ArcInfDb.h"
#include "terrain/CoastDb.h"
#include "terrain/ElevMaps.h"
#include "terrain/LayerTexture.h"
#include "terrain/OpenFltDb.h"
#include "terrain/NavChartDb.h"
#include "terrain/WireFrameDb.h"
#include "terrain/RasterDb.h"
#include "terrain/SvgMaps.h"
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

class TerrainRep;

// The terrain that holds a layer, whose map transform the layer's drawing uses. A copied layer
// keeps its own terrain: the link is never copied.
class LayerOwner {
public:
    LayerOwner() = default;
    LayerOwner(const LayerOwner&) {}
    LayerOwner& operator=(const LayerOwner&) { return *this; }
    const TerrainRep* terrain = nullptr;
};

// The data folder's folder of a layer kind's bare file names, and its other spelling or null;
// a null folder for a kind without one.
struct LayerFolder {
    const char* name;
    const char* otherSpelling;
};
LayerFolder layerFolderOf(int layerKind);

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
    LayerOwner owner;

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
    // The altitude of the first shown map holding the position; kNoAltitude when none does.
    double getAltAt(const WCoord& position) const
    {
        double altitude = kNoAltitude;
        return altitudeAt(position, altitude) ? altitude : kNoAltitude;
    }
    // As getAltAt; false when no shown map holds the position. A shown first map takes a position
    // of its own kind as it is; the others are asked after it.
    bool altitudeAt(const WCoord& position, double& altitude) const
    {
        if (maps.empty())
            return false;
        if (maps[0].hidden || maps[0].positionKind() != position.kind)
            return convertedAltitudeAt(position, maps.data(), altitude);
        return maps[0].altitudeAt(position, altitude) || convertedAltitudeAt(position, maps.data() + 1, altitude);
    }
    bool hasExtent() const { return !maps.empty(); }
    // With use-textures, each map's texture on the map, by the map's place.
    std::vector<LayerTexture> mapTextures;
    // The lowest and highest post of the maps.
    float getMinAlt() const { return static_cast<float>(lowerLeft.z); }
    float getMaxAlt() const { return static_cast<float>(upperRight.z); }

protected:
    std::string layerPath() const override;

private:
    // altitudeAt from the map first on, hidden maps passed over, the position converted once for
    // each kind it meets.
    bool convertedAltitudeAt(const WCoord& position, const DtedMap* first, double& altitude) const;
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

// The coastline's settings, which the ArcInfo layer shares; Db holds the LOD and its flag.
template <class Layer, class Db>
class LodLayer : public LayerOf<Layer>, public Db {
public:
    using LayerOf<Layer>::LayerOf;

    std::int32_t selectable = 1;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class CoastRep final : public LodLayer<CoastRep, CoastDb> {
public:
    CoastRep() : LodLayer(kCoastLayer) {}
    using TerrainLayer::save;
    using CoastDb::save;

    // Reads the ".cst" file (a bare name in the data folder's "Coast"); the layer takes the shapes
    // only when the whole file was read, else it stays as it was and "Cannot load layer: <path>"
    // is logged with the reason. 1 when read.
    int open(const char* path) override;
    // The shapes and the file name dropped.
    void close() override;
};

class ArcInfRep final : public LodLayer<ArcInfRep, ArcInfDb> {
public:
    ArcInfRep() : LodLayer(kArcInfoLayer) {}
    using TerrainLayer::save;
    using ArcInfDb::save;

    // Reads a ".geo" file or a ".shp" shapefile (a bare name in the data folder's "ArcInfo") as
    // the coastline reads its file.
    int open(const char* path) override;
    // The layers, the query and the file name dropped.
    void close() override;
    // Writes the layer to its file name (".geo" appended when missing) when it has one; 1 when
    // there was nothing to write or it was written.
    int save() const;
};

class RasterRep final : public LayerOf<RasterRep>, public RasterDb {
public:
    RasterRep() : LayerOf(kRasterLayer) {}
    // The layer's record in the terrain's, and the tile set's own file.
    using TerrainLayer::save;
    using RasterDb::save;

    // A ".map" tile set, else one picture (of a kind a view knows) spanning the terrain's
    // corners; a bare name lies in the data folder's "Map". The layer takes the tiles only when
    // read whole; else it stays as it was and "Cannot load layer: <path>" is logged. 1 when read.
    int open(const char* path) override;
    // The tiles and the file name dropped.
    void close() override;
    // The bounds and every tile's placement again, after tiles were moved.
    void update();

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
    // Sets were added that the layer's ".vgm" does not hold yet.
    bool unsavedSets = false;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class OpenFltRep final : public LayerOf<OpenFltRep>, public OpenFltDb {
public:
    OpenFltRep() : LayerOf(kOpenFltLayer) {}

    // A bare name lies in the data folder's "OpenFlt", or in an existing "openflt". An ".opf"
    // file gives the saved set, which replaces the records; another file is read as an OpenFlight
    // database, added as one record named after the file (a file read again renews its record).
    // Nothing changes unless the whole file was read; else "Cannot load layer: <path>" is logged
    // with the reason. 1 when read.
    int open(const char* path) override;
    // The records and the file names dropped.
    void close() override;
    using TerrainLayer::save;
    using OpenFltDb::save;
    // Writes the set to its own ".opf" file when it has one; 0 otherwise or when not written.
    int save();
    // OpenFlight records give no ground altitude.
    double getAltAt(const WCoord&) const { return kNoAltitude; }

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class NavChartRep final : public LayerOf<NavChartRep>, public NavChartDb {
public:
    NavChartRep() : LayerOf(kNavChartLayer) {}

    // Reads a ".nav" file (a bare name in the data folder's "NavChart"). The layer takes the
    // charts only when the whole file was read; else it stays as it was and "Cannot load layer:
    // <path>" is logged with the place. 1 when read.
    int open(const char* path) override;
    // The charts and the file name dropped.
    void close() override;
    using TerrainLayer::save;
    // Writes the charts to the layer's own file, ".nav" appended when missing; 0 without a name
    // or when the write fails, which keeps the old file.
    int save();

    std::int32_t selectable = 1;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

class WireFrameRep final : public LayerOf<WireFrameRep>, public WireFrameDb {
public:
    WireFrameRep() : LayerOf(kWireFrameLayer) {}

    // Reads a ".wrf" file (a bare name in the data folder's "WFrame"). The layer takes the frames
    // only when the whole file was read; else it stays as it was and "Cannot load layer: <path>"
    // is logged with the place. 1 when read.
    int open(const char* path) override;
    // The frames and the file name dropped.
    void close() override;
    // Rewrites the layer's own file, the extension "wrf" ensured (and kept as the file name); 0
    // without a name or when the write fails, which keeps the old file.
    int saveDatabase();
    // The frames' drawn nodes for the zoom: with automatic LOD the LOD follows the zoom as the
    // coastline's; a frame below minPixels on the pane is not displayed.
    void reproject(float zoom, double metresPerPixel);

    std::int32_t minPixels = 0;
    std::int32_t autoLod = 1;
    std::int32_t lod = 5;

private:
    bool saveSettings(FILE* file) const override;
    bool loadSettings(FILE* file) override;
};

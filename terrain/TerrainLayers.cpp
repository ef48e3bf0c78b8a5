/*
 * Opens, unloads, saves and restores the layers of a terrain, each joining a TerrainLayer record
 * with a database class that holds its data. The open overrides resolve the name to a path, read,
 * and set file after a successful read. close drops the name through the base and then empties the
 * data. TerrainLayer::save and load handle kind, hidden flag and file name, then call the virtual
 * settings pair, whose two halves must list the same fields in the same order.
 */
#include "terrain/TerrainLayers.h"

#include <algorithm>
#include <filesystem>

#include "core/FileLimits.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/TokenFile.h"
#include "map/TextureLoaders.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

int TerrainLayer::open(const char* path)
{
    file = path ? path : "";
    guiLogPrintf("Cannot load layer: %s\n", file.c_str());
    return 0;
}

void TerrainLayer::close()
{
    file.clear();
}

bool TerrainLayer::save(FILE* out) const
{
    bool ok = saveNumbers(out, kind, hidden) > 0 && saveString(out, file.c_str()) > 0;
    // saveSettings stands first so that it runs even when the lines before it failed.
    return saveSettings(out) && ok;
}

int TerrainLayer::load(FILE* in)
{
    int fileKind = 0;
    if (loadNumbers(in, fileKind, hidden) != 2 || fileKind != kind)
        return readFailure(in, "a terrain layer: expected its kind and hidden flag");
    if (!loadPathToken(in, file))
        return readFailure(in, "the file name of a terrain layer");
    if (!loadSettings(in))
        return readFailure(in, "the settings of a terrain layer");
    return 1;
}

namespace {

// Logs the refused file and why.
int refused(const std::string& full, const std::string& reason)
{
    guiLogPrintf("Cannot load layer: %s\n", full.c_str());
    if (!reason.empty())
        guiLogPrintf("%s: %s\n", full.c_str(), reason.c_str());
    return 0;
}

} // namespace

// A kind without a folder, such as kWebMapLayer, gets two null pointers, so a caller must test
// name before using it as a string.
LayerFolder layerFolderOf(int layerKind)
{
    switch (layerKind) {
    case kRasterLayer:
        return {"Map", nullptr};
    case kElevationLayer:
        return {"Elev", nullptr};
    case kCoastLayer:
        return {"Coast", nullptr};
    case kArcInfoLayer:
        return {"ArcInfo", nullptr};
    case kOpenFltLayer:
        return {"OpenFlt", nullptr};
    case kNavChartLayer:
        return {"NavChart", nullptr};
    case kWireFrameLayer:
        return {"WFrame", nullptr};
    case kSvgMapLayer:
        return {"SvgMaps", "SvgMap"};
    default:
        return {nullptr, nullptr};
    }
}

int ElevRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = layerFilePath(name, layerFolderOf(kElevationLayer).name);
    std::string reason;
    bool read = false;
    if (!name.empty() && isExtension(full.c_str(), "elev")) {
        read = readElev(full, reason);
    } else if (!name.empty()) {
        // Other formats go through a map of their own, so a failed read leaves maps untouched. A
        // good one replaces every map held, and the extent is updated after that because it
        // describes the new contents.
        DtedMap map;
        read = readElevationFile(full, map, reason);
        if (read) {
            maps.assign(1, std::move(map));
            updateExtent();
            viewLayer();
        }
    }
    if (!read)
        return refused(full, reason);
    file = name;
    return 1;
}

void ElevRep::close()
{
    TerrainLayer::close();
    maps.clear();
    lowerLeft = upperRight = WCoord();
}

int ElevRep::writeElev() const
{
    return file.empty() ? 0 : save(layerPath().c_str());
}

std::string ElevRep::layerPath() const
{
    return file.empty() ? std::string() : layerFilePath(file, layerFolderOf(kElevationLayer).name);
}

bool ElevRep::convertedAltitudeAt(const WCoord& position, const DtedMap* first, double& altitude) const
{
    // One slot for maps where geographic() is 0 and one where it is 1, both starting from the
    // caller's position, so neither is converted from the other's result. altitudeAt may pass
    // maps.data() + 1; with a single map that is already the end and the answer is false.
    WCoord converted[2] = {position, position};
    for (const DtedMap* map = first; map != maps.data() + maps.size(); ++map) {
        if (map->hidden)
            continue;
        WCoord& at = converted[map->geographic()];
        at.convert(map->positionKind());
        if (map->altitudeAt(at, altitude))
            return true;
    }
    return false;
}

bool ElevRep::saveSettings(FILE* out) const
{
    return saveElevSettings(out);
}

bool ElevRep::loadSettings(FILE* in)
{
    return loadElevSettings(in);
}

template <class Layer, class Db>
bool LodLayer<Layer, Db>::saveSettings(FILE* out) const
{
    return saveNumbers(out, this->lod, this->autoLod, selectable) > 0;
}

template <class Layer, class Db>
bool LodLayer<Layer, Db>::loadSettings(FILE* in)
{
    return loadNumbers(in, this->lod, this->autoLod, selectable) == 3;
}

// The template's virtual members are defined in this source file, so a further layer built on
// LodLayer needs a line of its own here or it will not link.
template class LodLayer<CoastRep, CoastDb>;
template class LodLayer<ArcInfRep, ArcInfDb>;

int CoastRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = layerFilePath(name, layerFolderOf(kCoastLayer).name);
    std::string reason;
    // An empty name is refused before read is called; reason is then empty and refused logs just
    // the path.
    if (name.empty() || !read(full, reason))
        return refused(full, reason);
    file = name;
    return 1;
}

void CoastRep::close()
{
    TerrainLayer::close();
    shapes.clear();
    computeCorners();
}

int ArcInfRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = layerFilePath(name, layerFolderOf(kArcInfoLayer).name);
    std::string reason;
    if (name.empty() || !read(full, reason))
        return refused(full, reason);
    file = name;
    return 1;
}

void ArcInfRep::close()
{
    TerrainLayer::close();
    clear();
}

int ArcInfRep::save() const
{
    // No file name counts as success here, while the save methods of the OpenFlight and chart
    // layers answer 0 for it.
    return file.empty() ? 1 : ArcInfDb::save(layerFilePath(file, layerFolderOf(kArcInfoLayer).name).c_str());
}

int RasterRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = rasterPath(name.c_str());
    int read = 0;
    if (isExtension(full.c_str(), ".map")) {
        read = readSet(full);
    } else if (pictureKindOf(full.c_str()) != PictureKind::kNone && fileExists(full.c_str())) {
        // A single picture becomes a set of one tile stretched over the terrain's four corners;
        // without a terrain the tile keeps its default corners. The bounds are updated once the
        // tile is in place.
        RasterMap tile;
        tile.setName(baseName(full.c_str()));
        tile.file = full;
        if (terrain_)
            terrain_->getCorners4(tile.lowerLeft, tile.upperLeft, tile.upperRight, tile.lowerRight);
        tiles.assign(1, std::move(tile));
        updateBounds();
        read = 1;
    }
    if (!read) {
        guiLogPrintf("Cannot load layer: %s\n", full.c_str());
        return 0;
    }
    file = name;
    return 1;
}

void RasterRep::close()
{
    TerrainLayer::close();
    tiles.clear();
    lowerLeft = upperRight = WCoord();
    screen = {};
}

void RasterRep::update()
{
    updateBounds();
    reproject(terrain_ ? terrain_->getZoom() : 1.0f, 0);
}

bool RasterRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, minPixels, selectable, wireFrame, saveMemory) > 0;
}

bool RasterRep::loadSettings(FILE* in)
{
    return loadNumbers(in, minPixels, selectable, wireFrame, saveMemory) == 4;
}

int SvgMapRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = svgMapPath(name.c_str());
    if (name.empty() || !read(full))
        return refused(full, "");
    file = name;
    // The sets now match the file just read, so nothing is waiting to be saved.
    unsavedSets = false;
    return 1;
}

void SvgMapRep::close()
{
    TerrainLayer::close();
    sets.clear();
    unsavedSets = false;
    lowerLeft = upperRight = WCoord();
}

bool SvgMapRep::saveSettings(FILE* out) const
{
    const auto& f = ignore;
    return saveNumbers(out, int{f[0]}, int{f[1]}, int{f[2]}, int{f[3]}, int{f[4]}, int{f[5]}, int{f[6]},
                       int{f[7]}, int{f[8]}) > 0;
}

bool SvgMapRep::loadSettings(FILE* in)
{
    // Nine numbers for the nine kinds, read into a local array so that a short record leaves
    // ignore as it was. A new kind needs its place in both argument lists.
    int f[kKinds] = {};
    if (loadNumbers(in, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]) != kKinds)
        return false;
    std::copy(f, f + kKinds, ignore);
    return true;
}

int OpenFltRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = layerFilePath(name, layerFolderOf(kOpenFltLayer).name);
    if (!name.empty() && isExtension(full.c_str(), "opf")) {
        if (!read(full))
            return refused(full, "");
        file = name;
        return 1;
    }
    std::string reason;
    OpenFltLayer record;
    if (name.empty() || !readOpenFltFile(full, record, reason))
        return refused(full, reason);
    record.name = baseName(full.c_str());
    record.source = full;
    add(std::move(record));
    file = name;
    return 1;
}

void OpenFltRep::close()
{
    TerrainLayer::close();
    clearRecords();
}

int OpenFltRep::save()
{
    // Tests fileName, the set's own file, and not file, which after open may name an OpenFlight
    // database that was only read.
    return fileName.empty() ? 0 : OpenFltDb::save(fileName.c_str());
}

bool OpenFltRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, lod, autoLod, selectable, movable) > 0;
}

bool OpenFltRep::loadSettings(FILE* in)
{
    return loadNumbers(in, lod, autoLod, selectable, movable) == 4;
}

int NavChartRep::open(const char* path)
{
    const std::string name = path ? path : "";
    NavChartDb fresh;
    // outlined is a layer setting but lies in NavChartDb, so it is carried into fresh; otherwise
    // the assignment below would reset it.
    fresh.outlined = outlined;
    const std::string full = name.empty() ? "" : layerFilePath(name, layerFolderOf(kNavChartLayer).name);
    if (!readLayerFile(full, [&](FILE* in) { return fresh.read(in); }))
        return 0;
    // Only the database part is assigned; kind, hidden, owner and selectable stay the layer's.
    static_cast<NavChartDb&>(*this) = std::move(fresh);
    file = name;
    reproject(owner.terrain ? owner.terrain->zoom : 1.0f, 0);
    return 1;
}

void NavChartRep::close()
{
    TerrainLayer::close();
    charts.clear();
    // The corners are reset to the WC_LLA kind, not to the default WCoord used by other layers.
    lowerLeft = upperRight = WCoord(WC_LLA);
}

int NavChartRep::save()
{
    if (file.empty())
        return 0;
    // "harbour" is written as "harbour.nav". file takes the new name after the write succeeded, so
    // a failure leaves the layer under its old one.
    const std::string name = isExtension(file.c_str(), "nav") ? file : file + ".nav";
    const std::string full = layerFilePath(name, layerFolderOf(kNavChartLayer).name);
    if (!writeLayerFile(full, [this](FILE* out) { return write(out); }))
        return 0;
    file = name;
    return 1;
}

bool NavChartRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, selectable, outlined) > 0;
}

bool NavChartRep::loadSettings(FILE* in)
{
    return loadNumbers(in, selectable, outlined) == 2;
}

int WireFrameRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = name.empty() ? "" : layerFilePath(name, layerFolderOf(kWireFrameLayer).name);
    WireFrameDb fresh;
    if (!readLayerFile(full, [&](FILE* in) { return fresh.read(in); }))
        return 0;
    // Set before the assignment that carries it into the layer: "/data/WFrame/site.wrf" gives
    // "/data/WFrame".
    fresh.folder = std::filesystem::path(full).parent_path().string();
    static_cast<WireFrameDb&>(*this) = std::move(fresh);
    file = name;
    if (owner.terrain)
        reproject(owner.terrain->zoom, owner.terrain->metresPerPixel());
    else
        reproject(1.0f, 0.0);
    return 1;
}

void WireFrameRep::close()
{
    TerrainLayer::close();
    frames.clear();
    lowerLeft = upperRight = WCoord();
    folder.clear();
}

void WireFrameRep::reproject(float zoom, double metresPerPixel)
{
    // Automatic LOD overwrites lod, so saveSettings stores the last computed value, not one set by
    // hand earlier.
    if (autoLod)
        lod = automaticLod(zoom);
    // The qualified name is needed: this method hides the base's, so a plain call would call
    // itself without end. A minPixels of 4 at 2.5 metres per pixel gives a threshold of 10 metres;
    // 0 metres per pixel gives 0.
    WireFrameDb::reproject(lod, minPixels * metresPerPixel);
}

int WireFrameRep::saveDatabase()
{
    if (file.empty())
        return 0;
    const std::string name = isExtension(file.c_str(), "wrf") ? file : setExtension(file.c_str(), "wrf");
    const std::string full = layerFilePath(name, layerFolderOf(kWireFrameLayer).name);
    if (!writeLayerFile(full, [this](FILE* out) { return write(out); }))
        return 0;
    file = name;
    return 1;
}

bool WireFrameRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, minPixels, autoLod, lod) > 0;
}

bool WireFrameRep::loadSettings(FILE* in)
{
    return loadNumbers(in, minPixels, autoLod, lod) == 3;
}

#include "terrain/TerrainLayers.h"

#include <algorithm>
#include <filesystem>

#include "core/FileLimits.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/TokenFile.h"
#include "terrain/TerrainFiles.h"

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

std::string layerFilePath(const char* path, const char* folder, const char* other)
{
    if (hasDir(path))
        return path;
    const std::string data = getDataDir();
    std::error_code error;
    const bool useOther = !std::filesystem::is_directory(data + "/" + folder, error)
                          && std::filesystem::is_directory(data + "/" + other, error);
    return data + "/" + (useOther ? other : folder) + "/" + path;
}

int ElevRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = layerFilePath(name.c_str(), "Elev", "elev");
    DtedMap map;
    std::string reason;
    if (name.empty() || !readElevationFile(full, map, reason)) {
        guiLogPrintf("Cannot load layer: %s\n", full.c_str());
        if (!reason.empty())
            guiLogPrintf("%s: %s\n", full.c_str(), reason.c_str());
        return 0;
    }
    int lowest = 0;
    int highest = 0;
    map.extent(lowest, highest);
    lowerLeft = map.lowerLeft;
    upperRight = map.upperRight;
    lowerLeft.z = lowest;
    upperRight.z = highest;
    maps.clear();
    maps.push_back(std::move(map));
    file = name;
    return 1;
}

void ElevRep::close()
{
    TerrainLayer::close();
    maps.clear();
    lowerLeft = upperRight = WCoord();
}

double ElevRep::getAltAt(const WCoord& position) const
{
    WCoord geographic;
    WCoord flat;
    bool converted[2] = {};
    for (const DtedMap& map : maps) {
        WCoord& at = map.geographic() ? geographic : flat;
        bool& done = converted[map.geographic()];
        if (!done) {
            WCoord::convertedTo(at, position, map.geographic() ? WC_LLA : WC_XYZ);
            done = true;
        }
        const double altitude = map.geographic() ? map.altitudeAt(at.y, at.x) : map.altitudeAt(at.x, at.y);
        if (altitude != kNoAltitude)
            return altitude;
    }
    return kNoAltitude;
}

bool ElevRep::saveSettings(FILE* out) const
{
    bool ok = saveNumbers(out, transparency, transparencyAltitude, hillShading, plotSize, dynamic, useTextures) > 0;
    return saveNumbers(out, brightness, sunAltitude, sunPosition) > 0 && ok;
}

bool ElevRep::loadSettings(FILE* in)
{
    return loadNumbers(in, transparency, transparencyAltitude, hillShading, plotSize, dynamic, useTextures) == 6
           && loadNumbers(in, brightness, sunAltitude, sunPosition) == 3;
}

template <class Layer>
bool LodLayer<Layer>::saveSettings(FILE* out) const
{
    return saveNumbers(out, lod, autoLod, selectable) > 0;
}

template <class Layer>
bool LodLayer<Layer>::loadSettings(FILE* in)
{
    return loadNumbers(in, lod, autoLod, selectable) == 3;
}

template class LodLayer<CoastRep>;
template class LodLayer<ArcInfRep>;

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
    if (name.empty() || !read(full)) {
        guiLogPrintf("Cannot load layer: %s\n", full.c_str());
        return 0;
    }
    file = name;
    return 1;
}

void SvgMapRep::close()
{
    TerrainLayer::close();
    sets.clear();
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
    int f[kKinds] = {};
    if (loadNumbers(in, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]) != kKinds)
        return false;
    std::copy(f, f + kKinds, ignore);
    return true;
}

bool OpenFltRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, lod, autoLod, selectable, movable) > 0;
}

bool OpenFltRep::loadSettings(FILE* in)
{
    return loadNumbers(in, lod, autoLod, selectable, movable) == 4;
}

bool NavChartRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, selectable, outlined) > 0;
}

bool NavChartRep::loadSettings(FILE* in)
{
    return loadNumbers(in, selectable, outlined) == 2;
}

bool WireFrameRep::saveSettings(FILE* out) const
{
    return saveNumbers(out, minPixels, autoLod, lod) > 0;
}

bool WireFrameRep::loadSettings(FILE* in)
{
    return loadNumbers(in, minPixels, autoLod, lod) == 3;
}

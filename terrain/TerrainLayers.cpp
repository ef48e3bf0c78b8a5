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

namespace {

// A bare name lies in the data folder's "Elev", or in an existing "elev".
std::string elevationPath(const char* path)
{
    if (hasDir(path))
        return path;
    const std::string data = getDataDir();
    std::error_code error;
    const char* folder = !std::filesystem::is_directory(data + "/Elev", error)
                                 && std::filesystem::is_directory(data + "/elev", error)
                             ? "/elev/"
                             : "/Elev/";
    return data + folder + path;
}

} // namespace

int ElevRep::open(const char* path)
{
    const std::string name = path ? path : "";
    const std::string full = elevationPath(name.c_str());
    std::string reason;
    bool read = false;
    if (!name.empty() && isExtension(full.c_str(), "elev")) {
        read = readElev(full, reason);
    } else if (!name.empty()) {
        DtedMap map;
        read = readElevationFile(full, map, reason);
        if (read) {
            maps.assign(1, std::move(map));
            updateExtent();
            viewLayer();
        }
    }
    if (!read) {
        guiLogPrintf("Cannot load layer: %s\n", full.c_str());
        if (!reason.empty())
            guiLogPrintf("%s: %s\n", full.c_str(), reason.c_str());
        return 0;
    }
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
    return file.empty() ? std::string() : elevationPath(file.c_str());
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
    return saveElevSettings(out);
}

bool ElevRep::loadSettings(FILE* in)
{
    return loadElevSettings(in);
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

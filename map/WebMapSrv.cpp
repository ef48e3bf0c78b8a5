#include "map/WebMapSrv.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Handles.h"
#include "core/TokenFile.h"
#include "database/PrivateFiles.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kRecordMarker = 11;
constexpr const char* kTokenFile = "web_map_token";

// The token of the read under way, until it ends.
std::string& readToken()
{
    static std::string token;
    return token;
}

} // namespace

WebMapSrv::~WebMapSrv()
{
    reset();
    releaseHandle(view);
    releaseHandle(terrain);
}

void WebMapSrv::reset()
{
    tiles = 0;
    rootSouthWest = WCoord();
    rootNorthEast = WCoord();
}

void WebMapSrv::open()
{
    enabled = 1;
    build();
}

void WebMapSrv::close()
{
    enabled = 0;
    reset();
}

void WebMapSrv::setServer(int index)
{
    choose(server, index);
}

void WebMapSrv::setStyle(int index)
{
    choose(style, index);
}

void WebMapSrv::choose(std::int32_t& setting, int index)
{
    if (index == setting)
        return;
    setting = index;
    reset();
    if (enabled)
        open();
}

void WebMapSrv::refresh()
{
    if (enabled)
        open();
}

void WebMapSrv::build()
{
}

void WebMapSrv::reproject(float)
{
    const TerrainRep* owner = terrainOf();
    if (!owner)
        return;
    screenRect[0] = owner->toScreenX(rootSouthWest.x);
    screenRect[1] = owner->toScreenY(rootSouthWest.y);
    screenRect[2] = owner->toScreenX(rootNorthEast.x);
    screenRect[3] = owner->toScreenY(rootNorthEast.y);
}

std::string WebMapSrv::getToken()
{
    std::string token = readPrivateFile(kTokenFile);
    return token.empty() ? kTokenPlaceholder : token;
}

bool WebMapSrv::setToken(const char* text)
{
    return writePrivateFile(kTokenFile, text ? text : "");
}

void WebMapSrv::keepReadToken(bool whole)
{
    const std::string token = std::exchange(readToken(), std::string());
    if (whole && !token.empty() && token != getToken())
        setToken(token.c_str());
}

bool WebMapSrv::save(FILE* file) const
{
    bool ok = saveNumbers(file, kRecordMarker) > 0;
    ok = saveNumbers(file, enabled, wireframe, maxDiagonal, kind) > 0 && ok;
    ok = saveNumbers(file, server, style) > 0 && ok;
    ok = saveNumbers(file, hills) > 0 && ok;
    ok = saveString(file, kTokenPlaceholder) > 0 && ok;
    ok = saveNumbers(file, saveMemory) > 0 && ok;
    ok = rootSouthWest.save(file) && ok;
    return rootNorthEast.save(file) && ok;
}

int WebMapSrv::load(FILE* file, int version)
{
    reset();
    if (!loadMarker(file, kRecordMarker))
        return readFailure(file, "the web map: expected its record");
    if (loadNumbers(file, enabled, wireframe, maxDiagonal, kind) != 4)
        return readFailure(file, "the web map's settings");
    if (version >= kVersionWebMapServer && loadNumbers(file, server, style) != 2)
        return readFailure(file, "the web map's server and style");
    if (version >= kVersionWebMapToken) {
        if (loadNumbers(file, hills) != 1)
            return readFailure(file, "the web map's hills flag");
        std::string token = loadString(file);
        if (token.empty() && std::feof(file))
            return readFailure(file, "the web map's token");
        if (!token.empty() && token != kTokenPlaceholder)
            readToken() = token;
    }
    if (version >= kVersionWebMapSaveMemory && loadNumbers(file, saveMemory) != 1)
        return readFailure(file, "the web map's save-memory flag");
    if (!rootSouthWest.load(file) || !rootNorthEast.load(file))
        return readFailure(file, "the web map's corners");
    return 1;
}

void WebMapSrv::moveFrom(WebMapSrv* other)
{
    copySettings(*other);
    std::copy(std::begin(other->screenRect), std::end(other->screenRect), screenRect);
    releaseHandle(view);
    releaseHandle(terrain);
    tiles = std::exchange(other->tiles, 0u);
    view = std::exchange(other->view, 0u);
    terrain = std::exchange(other->terrain, 0u);
    other->close();
}

void WebMapSrv::copySettings(const WebMapSrv& other)
{
    reset();
    kind = other.kind;
    level = other.level;
    maxDiagonal = other.maxDiagonal;
    saveMemory = other.saveMemory;
    wireframe = other.wireframe;
    enabled = other.enabled;
    hills = other.hills;
    rootSouthWest = other.rootSouthWest;
    rootNorthEast = other.rootNorthEast;
    server = other.server;
    style = other.style;
}

void WebMapSrv::setTerrain(TerrainRep* owner)
{
    releaseHandle(terrain);
    terrain = makeHandle(owner);
}

void WebMapSrv::setView(Draw* drawing)
{
    releaseHandle(view);
    view = makeHandle(drawing);
}

TerrainRep* WebMapSrv::terrainOf() const
{
    return static_cast<TerrainRep*>(handleTarget(terrain));
}

Draw* WebMapSrv::viewOf() const
{
    return static_cast<Draw*>(handleTarget(view));
}

/*
 * Keeps one web imagery layer of a terrain: its settings, its tree of tiles, its record in a file
 * and the places of its cached tiles. open and refresh lead to build, which looks for a root tile
 * that holds the terrain; reproject then brings that tree up to date for a redraw. A new server or
 * style, a cleared cache or a load drops the tree through reset. The tree reaches its view and
 * terrain through this layer's handles, so it has to go before they are released.
 */
#include "map/WebMapSrv.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Environment.h"
#include "core/Handles.h"
#include "core/TokenFile.h"
#include "database/PrivateFiles.h"
#include "map/BingTileSystem.h"
#include "map/WebMapTiles.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kRecordMarker = 11;
constexpr const char* kTokenFile = "web_map_token";

struct Style {
    const char* code;
    const char* option;
};
// The last two entries share the letter "r", so they also share a cache folder and a floor image;
// only the option sent with the request differs.
constexpr Style kStyles[] = {{"a", ""}, {"h", ""}, {"r", ""}, {"r", "&shading=hill"}};
constexpr Style kOtherStyle = {"x", ""};

// A corner of the world root: a geodetic position made flat.
WCoord worldCorner(double latitude, double longitude)
{
    WCoord corner(WC_LLA, latitude, longitude, 0.0);
    corner.convert(WC_XYZ);
    return corner;
}

// A name that is one folder of its own: not empty, not "." or "..", without a separator.
bool plainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// Whether the folder, its links resolved, lies below the root.
bool below(const std::string& folder, const std::string& root)
{
    namespace fs = std::filesystem;
    // An error in either resolution leaves inside empty, so a path that cannot be resolved counts
    // as not below. With the root /c/brindlex, /c/brindlex/Servers/Bing/a gives "Servers/Bing/a"
    // and passes, while /c/other gives "../other" and fails.
    std::error_code error;
    const fs::path top = fs::weakly_canonical(root, error);
    const fs::path at = error ? fs::path() : fs::weakly_canonical(folder, error);
    const fs::path inside = error ? fs::path() : at.lexically_relative(top);
    return !inside.empty() && inside != "." && *inside.begin() != "..";
}

// The token of the read under way, until it ends.
std::string& readToken()
{
    // One text for the whole program: when several layers of a file hold a token, the last one
    // loaded stays.
    static std::string token;
    return token;
}

} // namespace

WebMapSrv::~WebMapSrv()
{
    // Must come first: the end of the tree calls the plug-in slot with the view, which is found
    // through the handle released next.
    reset();
    releaseHandle(view);
    releaseHandle(terrain);
}

void WebMapSrv::reset()
{
    // The tree goes while its handle still stands, because its destructor works through this
    // layer. Without a tree the pointer is null and the delete does nothing.
    delete tileTree();
    releaseHandle(tiles);
    tiles = 0;
    rootSouthWest = WCoord();
    rootNorthEast = WCoord();
}

void WebMapSrv::open()
{
    enabled = 1;
    // Does nothing while a tree exists or no terrain is set; enabled stays 1, so a later refresh
    // can build.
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
    // Stored before the reset and the new build, since the tiles of the new tree take their folder
    // and request from the setting.
    setting = index;
    reset();
    if (enabled)
        open();
}

void WebMapSrv::refresh()
{
    if (enabled)
        open();
    // build leaves the stored corners alone, so they are taken here, for the file record and the
    // screen rectangle.
    syncCorners();
}

void WebMapSrv::build()
{
    const TerrainRep* owner = terrainOf();
    if (tileTree() || !owner)
        return;
    // A copy, so that the conversion to flat metres leaves the terrain's own centre as it is.
    WCoord centre = owner->centre;
    centre.convert(WC_XYZ);
    const double halfWidth = owner->worldWidth / 2.0;
    const double halfHeight = owner->worldHeight / 2.0;
    // The search starts at a level chosen from the shorter side and climbs to coarser ones until
    // one tile holds the terrain.
    int tileLevel = BingTileSystem::chooseLevel(std::min(owner->worldWidth, owner->worldHeight));
    WebMapTiles::allowFetches(WebMapTiles::kFetchesPerRedraw);
    std::unique_ptr<WebMapTiles> tree;
    for (;;) {
        tree = std::make_unique<WebMapTiles>(this);
        _WMQuad* root = tree->rootNode();
        tree->fillQuad(root, centre, tileLevel);
        // All four sides must fit. A small terrain across a tile border fails here at a fine level
        // and passes only at one where no border cuts it.
        if (centre.x - halfWidth >= root->southWest.x && centre.y - halfHeight >= root->southWest.y &&
            centre.x + halfWidth <= root->northEast.x && centre.y + halfHeight <= root->northEast.y)
            break;
        // Level 1 has four tiles, so a terrain across the equator or meridian 0 fits in none of
        // them. The root then becomes a level 0 node over nearly the whole world, with those four
        // tiles as its children.
        if (tileLevel == 1) {
            root->southWest = worldCorner(-89.0, -179.0);
            root->northWest = worldCorner(89.0, -179.0);
            root->northEast = worldCorner(89.0, 179.0);
            root->southEast = worldCorner(-89.0, 179.0);
            root->level = 0;
            root->visible = 0;
            tree->split(root);
            break;
        }
        --tileLevel;
    }
    // From here the handle owns the tree, and reset deletes it; the rejected trees were deleted by
    // the unique_ptr.
    WebMapTiles* made = tree.release();
    tiles = makeHandle(made);
    // Nothing has projected the root yet. If it was not split above, its diagonal is still 0, so a
    // root of level 4 or finer stays whole until the next reproject.
    made->refine();
    made->mark();
}

void WebMapSrv::reproject(float)
{
    if (WebMapTiles* tree = tileTree()) {
        WebMapTiles::allowFetches(WebMapTiles::kFetchesPerRedraw);
        // The order matters: refine compares the diagonals that project works out, and mark
        // chooses among the children that refine has made.
        tree->project(tree->rootNode());
        tree->refine();
        tree->mark();
    }
    const TerrainRep* owner = terrainOf();
    if (!owner)
        return;
    // Taken from the stored corners, not from the tree, so they are as recent as the last
    // syncCorners or load.
    screenRect[0] = owner->toScreenX(rootSouthWest.x);
    screenRect[1] = owner->toScreenY(rootSouthWest.y);
    screenRect[2] = owner->toScreenX(rootNorthEast.x);
    screenRect[3] = owner->toScreenY(rootNorthEast.y);
}

int WebMapSrv::clearCache()
{
    const std::string folder = styleFolder();
    if (folder.empty() || !plainName(serverFolder()) || !plainName(styleCode()) || !below(folder, cacheRoot()))
        return 0;
    // Joins the download thread, so that no tile is written into the folder while it is being
    // removed.
    WebMapTiles::stopFetches();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    reset();
    if (enabled)
        build();
    return 1;
}

void WebMapSrv::syncCorners()
{
    const WebMapTiles* tree = tileTree();
    const _WMQuad* root = tree ? tree->rootNode() : nullptr;
    if (!root)
        return;
    rootSouthWest = root->southWest;
    rootNorthEast = root->northEast;
}

int WebMapSrv::applyHills()
{
    if (WebMapTiles* tree = tileTree())
        tree->setElevation(tree->rootNode(), hills);
    return hills;
}

int WebMapSrv::createTiles(int maxLevel)
{
    WebMapTiles* tree = tileTree();
    return tree ? tree->createTiles(maxLevel) : 0;
}

int WebMapSrv::tileCount(int maxLevel, int limit) const
{
    const WebMapTiles* tree = tileTree();
    return tree ? tree->countTiles(maxLevel, limit) : 0;
}

const char* WebMapSrv::serverFolder() const
{
    // The empty name switches the cache off: styleFolder and cacheFolder return "" in turn, and
    // the tiles fall back to the floor image without a request.
    return server == kTileServer ? "Bing" : "";
}

const char* WebMapSrv::styleCode() const
{
    // load stores the index unchecked, so the range is checked at each use: -1 or 4 gives "x".
    return style >= 0 && style < static_cast<int>(std::size(kStyles)) ? kStyles[style].code : kOtherStyle.code;
}

const char* WebMapSrv::styleOption() const
{
    return style >= 0 && style < static_cast<int>(std::size(kStyles)) ? kStyles[style].option : kOtherStyle.option;
}

std::string WebMapSrv::cacheRoot()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, as it would move the cache with the working directory.
    if (cache && cache[0] == '/')
        return std::string(cache) + "/brindlex";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/brindlex";
    return {};
}

std::string WebMapSrv::styleFolder() const
{
    const std::string root = cacheRoot();
    if (root.empty() || !*serverFolder())
        return {};
    return root + "/Servers/" + serverFolder() + "/" + styleCode();
}

std::string WebMapSrv::cacheFolder(int level) const
{
    const std::string folder = styleFolder();
    // Level 7 of style 0 gives "<cache>/Servers/Bing/a/7".
    return folder.empty() ? folder : folder + "/" + std::to_string(level);
}

std::string WebMapSrv::floorImagePath() const
{
    return std::string(getInstallDir()) + "/Data/Map/Servers/" + serverFolder() + "/" + styleCode() + "_floor.png";
}

WebMapTiles* WebMapSrv::tileTree() const
{
    return static_cast<WebMapTiles*>(handleTarget(tiles));
}

std::string WebMapSrv::getToken()
{
    // Read anew at each call, so a token just stored is used by the next request.
    std::string token = readPrivateFile(kTokenFile);
    return token.empty() ? kTokenPlaceholder : token;
}

bool WebMapSrv::setToken(const char* text)
{
    return writePrivateFile(kTokenFile, text ? text : "");
}

void WebMapSrv::keepReadToken(bool whole)
{
    // The holder is emptied whatever the outcome, so a refused file leaves no token for the next
    // read. A token equal to the stored one is not written again.
    const std::string token = std::exchange(readToken(), std::string());
    if (whole && !token.empty() && token != getToken())
        setToken(token.c_str());
}

bool WebMapSrv::save(FILE* file) const
{
    bool ok = saveNumbers(file, kRecordMarker) > 0;
    // The call stands before "&& ok", so every field is still written after a failure, while one
    // failure keeps the result false. load reads the fields in this same order.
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
    // A stored 0 or less becomes 400, which keeps the rule that the splitting relies on.
    if (maxDiagonal <= 0)
        maxDiagonal = kDefaultDiagonal;
    // A field newer than the file's version is not read and keeps the value the layer had.
    if (version >= kVersionWebMapServer && loadNumbers(file, server, style) != 2)
        return readFailure(file, "the web map's server and style");
    if (version >= kVersionWebMapToken) {
        if (loadNumbers(file, hills) != 1)
            return readFailure(file, "the web map's hills flag");
        std::string token = loadString(file);
        // An empty token is accepted by itself; only together with the end of the file does it
        // mean a record cut short.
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
    // Resets this layer first, while its own view handle still stands for the end of its old tree.
    copySettings(*other);
    std::copy(std::begin(other->screenRect), std::end(other->screenRect), screenRect);
    releaseHandle(view);
    releaseHandle(terrain);
    // The exchange leaves 0 behind, so the close of other below finds no tree to delete.
    tiles = std::exchange(other->tiles, 0u);
    if (WebMapTiles* tree = tileTree())
        tree->setLayer(this);
    view = std::exchange(other->view, 0u);
    terrain = std::exchange(other->terrain, 0u);
    other->close();
}

void WebMapSrv::copySettings(const WebMapSrv& other)
{
    // Before the corners are copied, since reset puts them back to their defaults. enabled is
    // copied too, but the tree waits for refresh or open.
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
    // A tree already built keeps its tiles; only what is looked up from now on uses the new
    // terrain.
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

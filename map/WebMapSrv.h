#pragma once

// A web map layer: the settings of one imagery layer of a terrain, its tile tree and its record in
// the terrain file. The map-drawing plug-in reads the layer in place, so its 128 bytes keep their order,
// widths and offsets; the pointers among them are 32-bit handles (core/Handles.h).
//
// The service token is one text for the whole program. It is a secret: the user keeps it in a
// private file of their own, and every record holds the placeholder instead.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/WCoord.h"

class Draw;
class TerrainRep;
class WebMapTiles;

class WebMapSrv {
public:
    static constexpr const char* kTokenPlaceholder = "0000000";

    WebMapSrv() = default;
    ~WebMapSrv();
    WebMapSrv(const WebMapSrv&) = delete;
    WebMapSrv& operator=(const WebMapSrv&) = delete;

    // Servers: 0 is the tile service; any other has no folder and no request.
    static constexpr int kTileServer = 0;

    // Drops the tile tree (the plug-in lets go of the layer first); both root corners back to
    // their defaults.
    void reset();
    // enabled = 1, then build.
    void open();
    // enabled = 0, then reset.
    void close();
    // An index other than the current one is stored, the layer reset and opened again when enabled.
    void setServer(int index);
    void setStyle(int index);
    // Opens an enabled layer (an existing tree is kept), then takes the root's corners.
    void refresh();
    // The tile tree of the terrain's area, when there is none: rooted at the one tile that holds
    // the terrain, else at the whole world.
    void build();
    // The tree projected, refined and marked for this redraw; then the screen rectangle of the
    // root corners through the terrain's transform.
    void reproject(float zoom);
    // The style's folder of the cache removed with its tiles and made again, the layer reset and
    // built again when enabled; the downloads under way end first. 0, with nothing removed, for
    // a server without a folder, a name of the folder that is "." or "..", holds a separator or
    // leads outside the cache.
    int clearCache();
    // The root's south-west and north-east corners, when there is a tree.
    void syncCorners();
    // The tree's corner altitudes from the terrain with hills, else 0; the hills flag.
    int applyHills();
    // The tree's tiles over the terrain split down to maxLevel; the number of nodes made.
    int createTiles(int maxLevel);
    // The nodes createTiles would make, counted on the tree without fetching (stops once past
    // limit); 0 without a tree.
    int tileCount(int maxLevel, int limit) const;
    // The server's folder ("Bing"; "" for another server), the style's letter ("a", "h", "r",
    // "r"; "x" for another) and its option of the request.
    const char* serverFolder() const;
    const char* styleCode() const;
    const char* styleOption() const;
    // The cache of the user's tiles: "$XDG_CACHE_HOME/brindlex", else "$HOME/.cache/brindlex";
    // "" when neither is set.
    static std::string cacheRoot();
    // "<cache>/Servers/<server>/<style>" and its level folder; "" without a cache or a server
    // folder.
    std::string styleFolder() const;
    std::string cacheFolder(int level) const;
    // The floor image of the server and style, shipped with the installation.
    std::string floorImagePath() const;
    WebMapTiles* tileTree() const;
    // The program's token: the private file's, else the placeholder.
    static std::string getToken();
    // Keeps the token in the private file; null or "" forgets it. false when it cannot be kept.
    static bool setToken(const char* text);

    // "11", enabled, wire frame, divide-at pixels and kind, then by version the server and
    // style, the hills flag, the token (the placeholder), the save-memory flag and the corners.
    bool save(FILE* file) const;
    // A token other than the placeholder, from a file written before tokens were kept apart,
    // is held for keepReadToken. 0 for a record of another layout (logged).
    int load(FILE* file, int version);
    // The end of the read of a whole file: the token its layers held moves into the private
    // file when the read took the file whole, and is dropped when it was refused.
    static void keepReadToken(bool whole);
    // Takes every field of other, the tree included, which is left closed.
    void moveFrom(WebMapSrv* other);
    // The stored settings and corners of other; no tile tree and no handles.
    void copySettings(const WebMapSrv& other);

    void setTerrain(TerrainRep* owner);
    void setView(Draw* drawing);
    TerrainRep* terrainOf() const;
    Draw* viewOf() const;

    std::uint32_t tiles = 0;
    std::int32_t kind = 0;
    std::int32_t level = 1;
    static constexpr std::int32_t kDefaultDiagonal = 400;
    // Above 0: a node of a smaller diagonal would split down to the finest level.
    std::int32_t maxDiagonal = kDefaultDiagonal;
    std::int32_t saveMemory = 0;
    std::int32_t wireframe = 0;
    std::int32_t enabled = 0;
    std::int32_t hills = 0;
    WCoord rootSouthWest;
    WCoord rootNorthEast;
    float screenRect[4] = {};
    std::uint32_t view = 0;
    std::uint32_t terrain = 0;
    std::int32_t server = 0;
    std::int32_t style = 0;

private:
    void choose(std::int32_t& setting, int index);
};

static_assert(sizeof(WebMapSrv) == 128);
static_assert(offsetof(WebMapSrv, tiles) == 0);
static_assert(offsetof(WebMapSrv, kind) == 4);
static_assert(offsetof(WebMapSrv, level) == 8);
static_assert(offsetof(WebMapSrv, maxDiagonal) == 12);
static_assert(offsetof(WebMapSrv, saveMemory) == 16);
static_assert(offsetof(WebMapSrv, wireframe) == 20);
static_assert(offsetof(WebMapSrv, enabled) == 24);
static_assert(offsetof(WebMapSrv, hills) == 28);
static_assert(offsetof(WebMapSrv, rootSouthWest) == 32);
static_assert(offsetof(WebMapSrv, rootNorthEast) == 64);
static_assert(offsetof(WebMapSrv, screenRect) == 96);
static_assert(offsetof(WebMapSrv, view) == 112);
static_assert(offsetof(WebMapSrv, terrain) == 116);
static_assert(offsetof(WebMapSrv, server) == 120);
static_assert(offsetof(WebMapSrv, style) == 124);

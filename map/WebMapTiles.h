#pragma once

// The tile tree of a web map layer: a quadtree of the service's tiles over the terrain. Each
// redraw projects it to the screen, splits the tiles that grew large on screen and marks the ones
// the map-drawing plug-in's web-map slot draws. The plug-in reads the tree and its nodes in place,
// so both keep their sizes and offsets; their pointers are 32-bit handles (core/Handles.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/WCoord.h"
#include "map/EntSymbols.h"

struct Camera;
class WebMapSrv;

// One tile. A node has no children or all four, and owns them.
struct _WMQuad {
    WCoord southWest;
    WCoord northWest;
    WCoord northEast;
    WCoord southEast;
    // Screen x, y, z of the south-west, north-west, north-east and south-east corners.
    float screen[12];
    std::uint8_t reserved[32];
    // The screen distance from the south-west to the north-east corner, truncated.
    std::int32_t diagonal;
    std::int16_t level;    // 0 for the world root
    std::int16_t visible;  // drawn at this pass
    std::int16_t final;    // the tile has no image: the node shows the floor image, never split
    std::uint8_t reserved2[2];
    // Its name holds the quadkey, its file the image path.
    TexBitmap image;
    // North-west, north-east, south-west, south-east.
    std::uint32_t children[4];
};

static_assert(sizeof(_WMQuad) == 400);
static_assert(offsetof(_WMQuad, southWest) == 0);
static_assert(offsetof(_WMQuad, northWest) == 32);
static_assert(offsetof(_WMQuad, northEast) == 64);
static_assert(offsetof(_WMQuad, southEast) == 96);
static_assert(offsetof(_WMQuad, screen) == 128);
static_assert(offsetof(_WMQuad, reserved) == 176);
static_assert(offsetof(_WMQuad, diagonal) == 208);
static_assert(offsetof(_WMQuad, level) == 212);
static_assert(offsetof(_WMQuad, visible) == 214);
static_assert(offsetof(_WMQuad, final) == 216);
static_assert(offsetof(_WMQuad, reserved2) == 218);
static_assert(offsetof(_WMQuad, image) == 220);
static_assert(offsetof(_WMQuad, children) == 384);

class WebMapTiles {
public:
    // The downloads one redraw may make; a tile past them shows the floor image for that pass
    // and is fetched at a later one.
    static constexpr int kFetchesPerRedraw = 16;
    static constexpr int kNoFetchLimit = 1 << 30;
    // The web map's slot of the map-drawing plug-ins and its modes: the view and the layer to
    // release the layer, the tree (in the drawing object's place) and a node to release a subtree.
    static constexpr int kWebMapSlot = 1;
    static constexpr int kReleaseLayer = 16;
    static constexpr int kReleaseSubtree = 21;

    // A root cleared to zero.
    explicit WebMapTiles(WebMapSrv* layer);
    ~WebMapTiles();
    WebMapTiles(const WebMapTiles&) = delete;
    WebMapTiles& operator=(const WebMapTiles&) = delete;

    // The slot releases the layer (mode 16), then the whole tree is deleted.
    void clear();
    // The node becomes the tile of the level at the position, with its image.
    void fillQuad(_WMQuad* node, WCoord position, int level);
    // Four children one level deeper; 0 (and no children) for a final node, one at level 23, or
    // when none of the four has an image.
    int split(_WMQuad* node);
    // Screen points and diagonals of the node and its subtree.
    void project(_WMQuad* node);
    // By the view's mode, plan or 3-D; -1 for any other mode or no view.
    int refine();
    int mark();
    // The slot lets go of the subtree (mode 21); then the node's subtrees are deleted.
    void releaseChildren(_WMQuad* node);
    // Corner altitudes from the terrain when on, else 0; the subtree alike.
    void setElevation(_WMQuad* node, int on);
    // Splits the tiles over the terrain down to maxLevel; the number of nodes made.
    int createTiles(int maxLevel);
    // The number of nodes createTiles would make when every tile has its image, nothing fetched;
    // the count stops once it passes limit.
    int countTiles(int maxLevel, int limit) const;
    // The centre of the node's corners; of the root for null.
    WCoord quadCentre(const _WMQuad* node) const;

    // The tile's file in the cache; "" when it is not there. A missing tile is fetched on the
    // downloads' thread and deferred is set: the tile is asked for again at a later redraw, which
    // the arrival of each tile asks for. deferred is also set while the redraw's downloads are
    // spent or the server rests after a time-out, and stays clear for a tile that cannot be had.
    // While the tiles are made ahead (createTiles) each one is waited for.
    std::string tileImagePath(const char* quadkey, int level, bool* deferred);
    std::string floorImagePath() const;

    // The downloads left to the current redraw.
    static void allowFetches(int count);
    // How a missing tile is fetched (the path with its query, the file to store it in; 1 when
    // stored, -1 when the server did not answer in time, 0 when it has no tile): the program
    // installs its client (map/TileClient.h, fetchTile). With none every missing tile stays
    // missing. It runs on the downloads' thread.
    using Download = int (*)(const char* pathAndQuery, const char* file);
    static void setDownload(Download download);
    // Called on the downloads' thread after a tile was stored, to have the map redrawn.
    using Arrival = void (*)();
    static void setArrival(Arrival arrival);
    // True once no download is queued or under way, false when the time passed first.
    static bool waitForFetches(int timeoutMs);
    // Drops the queued downloads, waits for the one under way and forgets what they found and
    // the server's rest; before the program ends or its client's settings change.
    static void stopFetches();

    // The layer that now owns the tree.
    void setLayer(WebMapSrv* owner);
    _WMQuad* rootNode() const;
    static _WMQuad* child(const _WMQuad* node, int index);
    static bool hasChildren(const _WMQuad* node) { return node->children[0] != 0; }

    std::uint32_t root = 0;
    std::uint32_t layer = 0;
    float unit = 1.0f;
    std::uint32_t camera = 0;

private:
    WebMapSrv& owner() const;
    void loadImage(_WMQuad* node, const std::string& key);
    void retryImage(_WMQuad* node);
    int refine2D(_WMQuad* node);
    int refine3D(_WMQuad* node);
    void mark2D(_WMQuad* node);
    void mark3D(_WMQuad* node);
    bool isLeaf3D(const _WMQuad* node);
    int splitAndProject(_WMQuad* node);
    void createPass(_WMQuad* node, int maxLevel, int& count, bool counting);
    void countPass(const _WMQuad& node, int maxLevel, int limit, int& count) const;
    // The node's corners and level, of the tile of the quadkey at the position.
    static void placeQuad(_WMQuad* node, const std::string& key, const WCoord& position);
    const Camera* cameraBlock();
};

static_assert(sizeof(WebMapTiles) == 16);
static_assert(offsetof(WebMapTiles, root) == 0);
static_assert(offsetof(WebMapTiles, layer) == 4);
static_assert(offsetof(WebMapTiles, unit) == 8);
static_assert(offsetof(WebMapTiles, camera) == 12);

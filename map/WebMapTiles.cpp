/*
 * Holds the quadtree of tiles of a web map layer and decides at each redraw which of its nodes are
 * drawn. project gives the nodes their screen points, refine splits those that look too large, and
 * mark sets which are visible. A node takes its image from the cache on disk; a missing one is
 * queued for a download thread, and the floor image stands in until a later mark finds the file.
 * The tree belongs to the main thread, and the download thread shares only the fetcher's locked
 * state and the arrival callback. createTiles uses the same path but waits for each download it
 * queues.
 */
#include "map/WebMapTiles.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <strings.h>
#include <thread>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Handles.h"
#include "core/ProgressWindow.h"
#include "database/Database.h"
#include "map/BingTileSystem.h"
#include "map/Draw.h"
#include "map/WebMapSrv.h"
#include "terrain/TerrainRep.h"

namespace {

// Handed to the view's visibility tests: this one when a node may be split, the next when plan
// view marks nodes.
constexpr float kSplitVisibility = 0.5f;
constexpr float kMarkVisibility = 1.0f;
// In plan view nodes of level 0 to 3 are split whatever their size on the screen.
constexpr int kAlwaysSplitBelow = 4;
constexpr double kLeafTargetAngle = 0.17453292519943295;  // 10 degrees
constexpr double kLeafSpanAngle = 0.08726646259971647;    // 5 degrees
constexpr int kNorthWest = 0;
constexpr int kNorthEast = 1;
constexpr int kSouthWest = 2;
constexpr int kSouthEast = 3;

// Read and changed by the thread that walks the tree alone, so it needs no lock; the download
// thread never touches it.
int fetchesLeft = WebMapTiles::kFetchesPerRedraw;
// Copied into each job when it is queued, so the download thread does not read this variable.
WebMapTiles::Download download = nullptr;
// Atomic because the download thread reads it while setArrival may store another.
std::atomic<WebMapTiles::Arrival> arrival = nullptr;
// Set while the tiles are made ahead: each download is waited for.
bool fetchInPlace = false;

using Clock = std::chrono::steady_clock;
// The rests after time-outs in a row are 1, 2, 4, 8, 16, 32 and then 64 seconds each. Any answer
// from the server, even "no tile", starts again at 1.
constexpr Clock::duration kFirstRest = std::chrono::seconds(1);
constexpr Clock::duration kLongestRest = std::chrono::seconds(64);

// The downloads of missing tiles, one at a time on a thread of their own. A download that times
// out drops the ones queued behind it, and the server rests before the next try, twice as long
// after each time-out in a row.
class TileFetcher {
public:
    // Nothing means that the caller may queue the file; Pending that it should ask again later;
    // Missing that the server has answered without a tile.
    enum class Known { Nothing, Pending, Missing };

    // The thread must be joined before its member is destroyed, or the program would terminate.
    ~TileFetcher() { stop(); }

    // Whether the file is queued or under way, or was found missing (which is told once).
    Known take(const std::string& file)
    {
        std::lock_guard lock(mutex_);
        if (pending_.count(file))
            return Known::Pending;
        // Telling it erases it, so the set does not grow with every tile the server lacks. The
        // node remembers the answer in its final flag.
        return missing_.erase(file) ? Known::Missing : Known::Nothing;
    }
    bool resting() const
    {
        std::lock_guard lock(mutex_);
        return Clock::now() < restUntil_;
    }
    void queue(WebMapTiles::Download fetch, std::string request, const std::string& file)
    {
        std::lock_guard lock(mutex_);
        // Must not be called for a file already pending, which would be fetched twice;
        // tileImagePath asks take first.
        pending_.insert(file);
        jobs_.push_back({fetch, std::move(request), file});
        // Started with the first job, and again with the first one after a stop, since a joined
        // thread is no longer joinable.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        wake_.notify_one();
    }
    // Until the file is neither queued nor under way: the client's time-outs end every download.
    void waitFor(const std::string& file)
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return !pending_.count(file); });
    }
    bool waitIdle(int timeoutMs)
    {
        std::unique_lock lock(mutex_);
        // False when the time ran out with downloads still queued or under way.
        return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pending_.empty(); });
    }
    // Blocks until the download under way has ended, as that one cannot be broken off; the queued
    // ones are dropped. Afterwards the fetcher is as new and can be used again.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            dropQueue();
        }
        wake_.notify_all();
        // Joined without the lock, because run needs it to finish its last job and see stopping_.
        if (thread_.joinable())
            thread_.join();
        std::lock_guard lock(mutex_);
        stopping_ = false;
        missing_.clear();
        restUntil_ = {};
        rest_ = kFirstRest;
    }

private:
    // Owns its texts, since the node that asked may be gone before the download runs.
    struct Job {
        WebMapTiles::Download fetch;
        std::string request;
        std::string file;
    };

    // The lock is held except during the download and the arrival call, so a redraw can ask take
    // and resting without waiting for the network.
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The condition is tested before sleeping too, so a job queued or a stop asked before
            // this point is not missed.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            const Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            const int result = job.fetch(job.request.c_str(), job.file.c_str());
            // The tile is told before its download ends, so that a wait for the end sees it told.
            if (const WebMapTiles::Arrival arrived = arrival; result > 0 && arrived)
                arrived();
            lock.lock();
            // Erased only after the download, so while the file is being written take says Pending
            // and nobody queues it again.
            pending_.erase(job.file);
            // A time-out says nothing about the tile, so the file is not noted as missing and may
            // be asked for again after the rest. A first time-out rests 1 second and sets the next
            // rest to 2.
            if (result < 0) {
                restUntil_ = Clock::now() + rest_;
                rest_ = std::min(2 * rest_, kLongestRest);
                dropQueue();
            } else {
                rest_ = kFirstRest;
                if (result == 0)
                    missing_.insert(job.file);
            }
            done_.notify_all();
        }
    }
    // Called with the lock held. The job under way has already left jobs_, so it stays pending
    // until run erases it.
    void dropQueue()
    {
        for (const Job& dropped : jobs_)
            pending_.erase(dropped.file);
        jobs_.clear();
        done_.notify_all();
    }

    // Guards the queue, both sets, the rest times and stopping_; mutable so that resting can lock
    // it in a const method.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::set<std::string> pending_;
    std::set<std::string> missing_;
    Clock::time_point restUntil_{};
    Clock::duration rest_ = kFirstRest;
    bool stopping_ = false;
    std::thread thread_;
};

TileFetcher& fetcher()
{
    // Made at the first use and destroyed at the program's end, which joins the thread.
    static TileFetcher downloads;
    return downloads;
}

template <std::size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    // A longer text is cut to N - 1 bytes to leave room for the closing zero.
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

_WMQuad* newNode()
{
    auto* node = new _WMQuad;
    // Zero is the state the rest relies on: no children, not final, an empty image name and
    // diagonal 0.
    std::memset(static_cast<void*>(node), 0, sizeof *node);
    return node;
}

_WMQuad* nodeOf(std::uint32_t handle)
{
    return static_cast<_WMQuad*>(handleTarget(handle));
}

void deleteSubtree(std::uint32_t handle)
{
    _WMQuad* node = nodeOf(handle);
    if (!node)
        return;
    // Depth first, because the children's handles are stored in the node that is deleted last.
    for (std::uint32_t child : node->children)
        deleteSubtree(child);
    releaseHandle(handle);
    delete node;
}

void dropChildren(_WMQuad* node)
{
    for (std::uint32_t& child : node->children) {
        // The stored handle is zeroed as well, so that hasChildren and the walks do not meet a
        // deleted node.
        deleteSubtree(child);
        child = 0;
    }
}

// The web-map slot of the map-drawing plug-ins, when one is bound.
void callSlot(Draw* first, void* data, int mode)
{
    database().plugins.call(WebMapTiles::kWebMapSlot, first, data, mode);
}

// The angle at the eye between the directions to a and to b; 0 when either is the eye.
double angleAt(const float* eye, const float* a, const float* b)
{
    double dot = 0.0, la = 0.0, lb = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double u = a[i] - eye[i];
        const double v = b[i] - eye[i];
        dot += u * v;
        la += u * u;
        lb += v * v;
    }
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    const double c = dot / std::sqrt(la * lb);
    // Rounding can put the cosine of two parallel directions slightly past 1, where acos gives NaN
    // and every comparison with the angle would be false.
    return std::acos(c < -1.0 ? -1.0 : c > 1.0 ? 1.0 : c);
}

const float* screenOf(const _WMQuad* node, int corner)
{
    // Three floats a corner: corner 2, the north-east, starts at index 6.
    return node->screen + 3 * corner;
}

// The corners in the order of the screen points.
constexpr WCoord _WMQuad::*kCorners[4] = {&_WMQuad::southWest, &_WMQuad::northWest, &_WMQuad::northEast,
                                         &_WMQuad::southEast};
constexpr int kScreenSouthWest = 0;
constexpr int kScreenNorthEast = 2;

std::string quadKeyAt(WCoord position, int level)
{
    // position is a copy, so the caller keeps its flat metres. After the conversion x is the
    // latitude and y the longitude.
    position.convert(WC_LLA);
    int pixelX = 0, pixelY = 0;
    BingTileSystem::latLongToPixelXY(position.x, position.y, level, &pixelX, &pixelY);
    return BingTileSystem::tileXYToQuadKey(pixelX / BingTileSystem::kTileSize, pixelY / BingTileSystem::kTileSize,
                                           level);
}

// The token as it may stand in a query: every byte but letters, digits and "-._~" escaped.
std::string queryText(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // unsigned char keeps bytes above 127 positive, as isalnum and the index into kHex require. A
    // '+' (hex 2B) becomes "%2B"; left alone, a query could read it as a space.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

} // namespace

WebMapTiles::WebMapTiles(WebMapSrv* owner) : layer(makeHandle(owner))
{
    // The root starts as an empty node of level 0; fillQuad gives it its place and image.
    root = makeHandle(newNode());
    if (Draw* view = owner->viewOf())
        camera = makeHandle(&view->camera);
}

WebMapTiles::~WebMapTiles()
{
    // Runs before the layer's handle is released, because it reaches the view and the layer
    // through that handle.
    clear();
    releaseHandle(layer);
    releaseHandle(camera);
}

void WebMapTiles::setLayer(WebMapSrv* owner)
{
    releaseHandle(layer);
    layer = makeHandle(owner);
}

WebMapSrv& WebMapTiles::owner() const
{
    // Not checked for null: a tree must not be used once its layer is gone.
    return *static_cast<WebMapSrv*>(handleTarget(layer));
}

_WMQuad* WebMapTiles::rootNode() const
{
    return nodeOf(root);
}

_WMQuad* WebMapTiles::child(const _WMQuad* node, int index)
{
    // The index follows the order in which split fills the children: north-west, north-east,
    // south-west, south-east.
    return nodeOf(node->children[index]);
}

void WebMapTiles::clear()
{
    if (!root)
        return;
    // The plug-in is told while the nodes still exist, so that it can let go of them before they
    // are deleted.
    callSlot(owner().viewOf(), &owner(), kReleaseLayer);
    deleteSubtree(root);
    root = 0;
}

void WebMapTiles::allowFetches(int count)
{
    fetchesLeft = count;
}

void WebMapTiles::setDownload(Download fetch)
{
    // With null no request is made; tiles already in the cache are still shown.
    download = fetch;
}

void WebMapTiles::setArrival(Arrival arrived)
{
    // Called on the download thread, before the file stops being pending.
    arrival = arrived;
}

bool WebMapTiles::waitForFetches(int timeoutMs)
{
    return fetcher().waitIdle(timeoutMs);
}

void WebMapTiles::stopFetches()
{
    fetcher().stop();
}

void WebMapTiles::fillQuad(_WMQuad* node, WCoord position, int level)
{
    std::string key = quadKeyAt(position, level);
    // A node that already shows this tile is left alone. One on the floor image has an empty name
    // and goes on.
    if (strcasecmp(node->image.name, key.c_str()) == 0)
        return;
    placeQuad(node, key, position);
    // After placeQuad, which rewrites all four corners and their altitudes with them.
    if (owner().hills)
        setElevation(node, 1);
    loadImage(node, key);
}

// Only the north-west corner comes from the key. The others are laid off from it by the tile's
// ground size at position, so the node is an upright rectangle in flat metres, as quadCentre
// expects.
void WebMapTiles::placeQuad(_WMQuad* node, const std::string& key, const WCoord& position)
{
    int level = 0;
    int tileX = 0, tileY = 0;
    BingTileSystem::quadKeyToTileXY(key.c_str(), &tileX, &tileY, &level);
    double latitude = 0.0, longitude = 0.0;
    BingTileSystem::pixelXYToLatLong(tileX * BingTileSystem::kTileSize, tileY * BingTileSystem::kTileSize, level,
                                     &latitude, &longitude);
    WCoord northWest(WC_LLA, latitude, longitude, 0.0);
    float eastWest = 0.0f, northSouth = 0.0f;
    BingTileSystem::tileGroundSize(position, level, &eastWest, &northSouth);
    northWest.convert(WC_XYZ);
    node->northWest = northWest;
    node->northEast = northWest;
    node->northEast.x += eastWest;
    node->southEast = node->northEast;
    node->southEast.y -= northSouth;
    node->southWest = northWest;
    node->southWest.y -= northSouth;
    node->level = static_cast<std::int16_t>(level);
}

void WebMapTiles::loadImage(_WMQuad* node, const std::string& key)
{
    bool deferred = false;
    const std::string path = tileImagePath(key.c_str(), node->level, &deferred);
    if (!path.empty()) {
        copyText(node->image.name, key);
        copyText(node->image.file, path);
        return;
    }
    // The empty name marks a node on the floor image, which is what retryImage looks for. Only
    // when the tile is not merely deferred does the node become final, so it is neither split nor
    // asked for again.
    copyText(node->image.name, "");
    copyText(node->image.file, floorImagePath());
    if (!deferred)
        node->final = 1;
}

// A node that shows the floor image only because an earlier redraw had no downloads left.
void WebMapTiles::retryImage(_WMQuad* node)
{
    if (node->final || node->level < 1 || node->image.name[0])
        return;
    // The node did not keep its key, but its centre lies inside its own tile and gives the same
    // key back.
    loadImage(node, quadKeyAt(quadCentre(node), node->level));
}

// Needs a node without children, as the four handles are overwritten. Returns 0, with no children
// left, when the node is final, is at the finest level or has four children without a tile; the
// callers then make it final.
int WebMapTiles::split(_WMQuad* node)
{
    if (node->final || node->level + 1 > BingTileSystem::kMaxLevel)
        return 0;
    const WCoord centre = quadCentre(node);
    const WCoord* corners[4] = {&node->northWest, &node->northEast, &node->southWest, &node->southEast};
    bool anyImage = false;
    for (int i = 0; i < 4; ++i) {
        _WMQuad* made = newNode();
        node->children[i] = makeHandle(made);
        // Halfway in flat metres: a great-circle halfway point from a corner of the world root
        // lands across meridian 0, in the neighbouring quarter.
        fillQuad(made, WCoord::lerp(*corners[i], centre, 0.5f), node->level + 1);
        // A child whose tile is only deferred is not final and counts as a possible image, so a
        // slow server does not end the branch.
        anyImage = anyImage || !made->final;
    }
    if (anyImage)
        return 1;
    dropChildren(node);
    return 0;
}

void WebMapTiles::project(_WMQuad* node)
{
    if (!node)
        return;
    // Without a terrain the screen points stay as they were.
    if (const TerrainRep* terrain = owner().terrainOf()) {
        for (int i = 0; i < 4; ++i) {
            const ScreenPoint p = terrain->toScreen(node->*kCorners[i]);
            node->screen[3 * i] = p.x;
            node->screen[3 * i + 1] = p.y;
            node->screen[3 * i + 2] = p.z;
        }
    }
    const float* sw = screenOf(node, kScreenSouthWest);
    const float* ne = screenOf(node, kScreenNorthEast);
    const float dx = ne[0] - sw[0];
    const float dy = ne[1] - sw[1];
    // Measured in the screen plane and cut to whole pixels: 300 across and 400 up give 500. The
    // depth plays no part.
    node->diagonal = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
    for (std::uint32_t c : node->children)
        project(nodeOf(c));
}

int WebMapTiles::refine()
{
    const Draw* view = owner().viewOf();
    _WMQuad* top = rootNode();
    if (!view || !top)
        return -1;
    if (view->viewMode == Draw::kPlanView)
        return refine2D(top);
    if (view->viewMode == Draw::k3DView)
        return refine3D(top);
    return -1;
}

int WebMapTiles::mark()
{
    const Draw* view = owner().viewOf();
    _WMQuad* top = rootNode();
    if (!view || !top)
        return -1;
    if (view->viewMode == Draw::kPlanView)
        mark2D(top);
    else if (view->viewMode == Draw::k3DView)
        mark3D(top);
    else
        return -1;
    return 1;
}

int WebMapTiles::splitAndProject(_WMQuad* node)
{
    if (!split(node)) {
        // Remembers the failure, so that the next redraws do not make and drop the same four
        // children again.
        node->final = 1;
        return -1;
    }
    // The new children need screen points and diagonals before refining goes on into them.
    project(node);
    return 1;
}

int WebMapTiles::refine2D(_WMQuad* node)
{
    // With the default of 400, a level 6 node with a diagonal of 500 may be split; its children,
    // at about 250, stop here.
    if (owner().maxDiagonal >= node->diagonal && node->level >= kAlwaysSplitBelow)
        return 1;
    const float* sw = screenOf(node, kScreenSouthWest);
    const float* ne = screenOf(node, kScreenNorthEast);
    const bool wanted =
        owner().viewOf()->rectVisible(sw[0], sw[1], ne[0], ne[1], kSplitVisibility) || node->level < kAlwaysSplitBelow;
    // Children that already exist are visited below even when the node is out of view; only the
    // making of new ones depends on wanted.
    if (!hasChildren(node) && wanted && splitAndProject(node) < 0)
        return -1;
    for (std::uint32_t c : node->children)
        if (_WMQuad* next = nodeOf(c))
            refine2D(next);
    return 1;
}

int WebMapTiles::refine3D(_WMQuad* node)
{
    const float* sw = screenOf(node, kScreenSouthWest);
    const float* ne = screenOf(node, kScreenNorthEast);
    const Camera* eye = cameraBlock();
    // The tile under the camera's target is a candidate even when the view's test turns it down,
    // as it can when the tile's middle is far off the screen.
    const bool underTarget = eye && sw[0] < eye->target[0] && eye->target[0] < ne[0] && sw[1] < eye->target[1] &&
                             eye->target[1] < ne[1];
    const bool candidate =
        underTarget || owner().viewOf()->isVisible((sw[0] + ne[0]) * 0.5f, (sw[1] + ne[1]) * 0.5f, kSplitVisibility);
    // The split stands last because it changes the tree and may start downloads; it runs only when
    // all the tests before it hold.
    if (candidate && owner().maxDiagonal < node->diagonal && !hasChildren(node) && splitAndProject(node) < 0)
        return -1;
    for (std::uint32_t c : node->children)
        if (_WMQuad* next = nodeOf(c))
            refine3D(next);
    return 1;
}

void WebMapTiles::mark2D(_WMQuad* node)
{
    // A final node has nothing finer to offer, so it is shown itself, without a look at the view.
    if (node->final) {
        node->visible = 1;
        return;
    }
    const float* sw = screenOf(node, kScreenSouthWest);
    const float* ne = screenOf(node, kScreenNorthEast);
    if (!owner().viewOf()->rectVisible(sw[0], sw[1], ne[0], ne[1], kMarkVisibility)) {
        node->visible = 0;
        return;
    }
    // Either the node is drawn or its children are, not both, so the node is hidden once they have
    // been marked.
    if ((owner().maxDiagonal < node->diagonal || node->level < kAlwaysSplitBelow) && hasChildren(node)) {
        for (std::uint32_t c : node->children)
            mark2D(nodeOf(c));
        node->visible = 0;
        return;
    }
    node->visible = 1;
    // Done for a node about to be shown, so the redraw's few downloads are not spent on hidden
    // ones.
    retryImage(node);
    // The children may remain from a closer zoom; with saveMemory they are deleted once the node
    // itself is fine enough.
    if (owner().saveMemory)
        releaseChildren(node);
}

bool WebMapTiles::isLeaf3D(const _WMQuad* node)
{
    if (node->final)
        return true;
    const TerrainRep* terrain = owner().terrainOf();
    const Camera* eye = cameraBlock();
    // With hills on, only a final node counts as a leaf, so the finest children present are drawn.
    if (owner().hills || !terrain || !eye)
        return false;
    const ScreenPoint centre = terrain->toScreen(quadCentre(node));
    const float p[3] = {centre.x, centre.y, centre.z};
    // A tile seen 30 degrees away from the target and spanning 3 degrees is drawn whole; one 4
    // degrees from the target goes on to its children.
    return angleAt(eye->eye, p, eye->target) >= kLeafTargetAngle &&
           angleAt(eye->eye, screenOf(node, kScreenSouthWest), screenOf(node, kScreenNorthEast)) <= kLeafSpanAngle;
}

void WebMapTiles::mark3D(_WMQuad* node)
{
    if (!isLeaf3D(node) && hasChildren(node)) {
        for (std::uint32_t c : node->children)
            mark3D(nodeOf(c));
        node->visible = 0;
        return;
    }
    node->visible = 1;
    retryImage(node);
    if (owner().saveMemory && !owner().hills)
        releaseChildren(node);
}

const Camera* WebMapTiles::cameraBlock()
{
    // The layer may have had no view when the tree was made, so the camera's handle is made at the
    // first call that finds one.
    if (!camera)
        if (Draw* view = owner().viewOf())
            camera = makeHandle(&view->camera);
    return static_cast<const Camera*>(handleTarget(camera));
}

void WebMapTiles::releaseChildren(_WMQuad* node)
{
    // The slot takes the tree in the place of the drawing object.
    callSlot(reinterpret_cast<Draw*>(this), node, kReleaseSubtree);
    dropChildren(node);
}

void WebMapTiles::setElevation(_WMQuad* node, int on)
{
    if (!node)
        return;
    const TerrainRep* terrain = owner().terrainOf();
    for (WCoord _WMQuad::*corner : kCorners) {
        WCoord& position = node->*corner;
        // Turning hills off, or having no terrain, puts the corners back to altitude 0.
        position.z = on && terrain ? terrain->getAltAtPos(position) : 0.0;
    }
    for (std::uint32_t c : node->children)
        setElevation(nodeOf(c), on);
}

int WebMapTiles::createTiles(int maxLevel)
{
    int count = 0;
    if (maxLevel <= owner().level)
        return count;
    const float estimate = std::pow(4.0f, static_cast<float>(maxLevel - owner().level));
    if (progressWindow)
        progressWindow->start("Creating Tiles...", true);
    // The limit is lifted and each download waited for, so one call can fill the cache. Both
    // settings are put back below, or later redraws would block on the network.
    allowFetches(kNoFetchLimit);
    fetchInPlace = true;
    createPass(rootNode(), maxLevel, count, estimate != 0.0f);
    fetchInPlace = false;
    allowFetches(kFetchesPerRedraw);
    if (progressWindow)
        progressWindow->finish();
    return count;
}

void WebMapTiles::createPass(_WMQuad* node, int maxLevel, int& count, bool counting)
{
    // A cancel stops the walk at the next node; the tiles made until then stay in the tree.
    if (!node || node->final || node->level >= maxLevel || (progressWindow && progressWindow->cancelled()))
        return;
    const TerrainRep* terrain = owner().terrainOf();
    // Only a node over the terrain is split, but existing children are walked in any case, since a
    // finer node below may still need splitting.
    if (terrain && terrain->overlaps(node->southWest, node->northEast) && !hasChildren(node)) {
        if (!split(node)) {
            node->final = 1;
            return;
        }
        count += 4;
        project(node);
    }
    if (counting && progressWindow) {
        progressWindow->showCount(count);
        progressWindow->step(count);
    }
    for (std::uint32_t c : node->children)
        createPass(nodeOf(c), maxLevel, count, counting);
}

// Walks as createPass does but makes no node and asks for no image. It cannot know which tiles the
// server lacks, so it counts those branches to the end.
int WebMapTiles::countTiles(int maxLevel, int limit) const
{
    int count = 0;
    if (maxLevel > owner().level)
        countPass(*rootNode(), maxLevel, limit, count);
    return count;
}

void WebMapTiles::countPass(const _WMQuad& node, int maxLevel, int limit, int& count) const
{
    // Past the limit the exact number no longer matters. Two levels wholly over the terrain with a
    // limit of 10 count 4, 8, 12 and stop there, though the full number is 20.
    if (count > limit || node.final || node.level >= maxLevel)
        return;
    // Existing children are not counted, as createTiles would not make them again.
    if (hasChildren(&node)) {
        for (std::uint32_t c : node.children)
            countPass(*nodeOf(c), maxLevel, limit, count);
        return;
    }
    const TerrainRep* terrain = owner().terrainOf();
    if (!terrain || !terrain->overlaps(node.southWest, node.northEast) || node.level + 1 > BingTileSystem::kMaxLevel)
        return;
    // The four tiles split would make, placed as it places them.
    count += 4;
    const WCoord centre = quadCentre(&node);
    for (const WCoord* corner : {&node.northWest, &node.northEast, &node.southWest, &node.southEast}) {
        _WMQuad made;
        // Cleared like a node of newNode, so that it has no children and is not final; it lives on
        // the stack and needs no handle.
        std::memset(static_cast<void*>(&made), 0, sizeof made);
        const WCoord position = WCoord::lerp(*corner, centre, 0.5f);
        placeQuad(&made, quadKeyAt(position, node.level + 1), position);
        countPass(made, maxLevel, limit, count);
    }
}

WCoord WebMapTiles::quadCentre(const _WMQuad* node) const
{
    // Null stands for the root.
    if (!node)
        node = rootNode();
    WCoord centre = node->southWest;
    centre.x = (node->southEast.x + node->southWest.x) / 2.0;
    centre.y = (node->northWest.y + node->southWest.y) / 2.0;
    centre.z = (node->southWest.z + node->northWest.z + node->northEast.z + node->southEast.z) / 4.0;
    return centre;
}

// Returns the path of a stored tile, or "" for the floor image. deferred tells the two kinds of ""
// apart: true when a later redraw should ask again, false when there is nothing to wait for.
std::string WebMapTiles::tileImagePath(const char* quadkey, int level, bool* deferred)
{
    *deferred = false;
    const WebMapSrv& settings = owner();
    const std::string folder = settings.cacheFolder(level);
    if (folder.empty())
        return {};
    // One missing level folder has the folders of all levels made, as on a first run or after
    // clearCache.
    if (!dirExists(folder.c_str()))
        for (int l = 1; l <= BingTileSystem::kMaxLevel; ++l)
            makeDir(settings.cacheFolder(l).c_str());
    const std::string file = folder + "/" + quadkey + ".png";
    // A path as long as the field would leave no room for its closing zero, and copyText would cut
    // it into the name of another file.
    if (file.size() >= sizeof(TexBitmap::file)) {
        guiLogPrintf("Tile path too long for its record: %s\n", file.c_str());
        return {};
    }
    if (fileExists(file.c_str()))
        return file;
    if (settings.server != WebMapSrv::kTileServer || !download)
        return {};
    TileFetcher& downloads = fetcher();
    // Asked before the limit below, so that waiting for a pending file uses up none of the
    // redraw's downloads.
    switch (downloads.take(file)) {
    case TileFetcher::Known::Missing:
        return {};
    case TileFetcher::Known::Pending:
        *deferred = true;
        return {};
    case TileFetcher::Known::Nothing:
        // Stored since the look above.
        if (fileExists(file.c_str()))
            return file;
        break;
    }
    if (fetchesLeft <= 0 || downloads.resting()) {
        *deferred = true;
        return {};
    }
    --fetchesLeft;
    // The level is not sent by itself: a quadkey has one digit a level. The token is escaped, so
    // that a '&' in it cannot begin another parameter.
    const std::string request = std::string("/tiles/") + settings.styleCode() + quadkey + ".jpeg?g=965" +
                                settings.styleOption() + "&token=" + queryText(WebMapSrv::getToken());
    downloads.queue(download, request, file);
    *deferred = true;
    // In a redraw the floor image is shown for now and the file is found by a later one.
    if (!fetchInPlace)
        return {};
    // Ends also when the download timed out. take then answers Nothing rather than Missing, so
    // deferred stays true and the node can try again.
    downloads.waitFor(file);
    if (fileExists(file.c_str())) {
        *deferred = false;
        return file;
    }
    *deferred = downloads.take(file) != TileFetcher::Known::Missing;
    return {};
}

std::string WebMapTiles::floorImagePath() const
{
    // Chosen by the layer's present server and style.
    return owner().floorImagePath();
}

/*
 * Keeps a rectangular area of the world, the view that maps it to pane pixels, and the map layers
 * lying on it. The area and the pane size together give a base scale; zoom, scroll and shift are
 * applied on top of it by the screen and world conversions. Layers are first reprojected for the
 * current zoom by draw, then painted, hit-tested or cleared through numbered plug-in slots. The
 * layers read from files share one array, while the web map is handled beside it in each
 * operation. Saving and loading walk the same fixed record order, and import reads into a
 * temporary terrain before anything here changes.
 */
#include "terrain/TerrainRep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/SqlExchange.h"
#include "map/Draw.h"
#include "map/WebMapTiles.h"
#include "terrain/Narrow.h"
#include "terrain/TerrainFiles.h"
#include "workspace/InteractionState.h"

namespace {

// The frame is a tenth larger than the longer side of the area, so at zoom 1 the area does not
// touch the pane's edge.
constexpr float kFrameMargin = 1.1f;
constexpr int kGlobeView = 2;
// A detail value for draw that also recentres the window; it is still passed on to the layers as
// their detail.
constexpr int kRecentre = 1117;
// The map-drawing slots' codes.
constexpr int kDrawLayer = 0;
constexpr int kHitLayer = 1;
constexpr int kClearLayer = 16;
// The raster slot, which draws the earth object in the globe view with the code kEarthImage.
constexpr int kRasterSlot = 0;
constexpr int kEarthImage = 21;
// The 3-D editor plug-in's code for the ground altitude at the view's pick.
constexpr int kEditorAltitude = 34;

} // namespace

// The order of fileLayers_ is also the order of the layer records in save and load, so changing it
// changes the file format.
TerrainRep::TerrainRep()
    : fileLayers_{&elevation, &coastline, &raster, &svgMap, &arcInfo, &openFlight, &navChart, &wireFrame}
{
    webMap.setTerrain(this);
    raster.setTerrain(this);
    for (TerrainLayer* layer : fileLayers_)
        layer->owner.terrain = this;
    computeScale();
}

TerrainRep::~TerrainRep() = default;

// Takes the pane's size in pixels. The overload with floats sets the size of the world area
// instead, so the argument types decide which of the two is changed.
void TerrainRep::setSize(int w, int h)
{
    AppWindow::setSize(w, h);
    AppWindow::centre();
    computeScale();
}

void TerrainRep::setSize(float w, float h)
{
    // A size that is not finite, or has no positive side, is ignored and the old area stays. One
    // zero side is accepted, because the frame follows the longer side: 1000 by 0 gives a frame of
    // 1100.
    float larger = std::max(w, h);
    if (!std::isfinite(w) || !std::isfinite(h) || !(larger > 0.0f))
        return;
    worldWidth = w;
    worldHeight = h;
    frame = kFrameMargin * larger;
    computeScale();
}

void TerrainRep::computeScale()
{
    // Pixels per world unit at zoom 1, fitted to the shorter side of the pane: a pane of 800 by
    // 600 and a frame of 1100 give 600 / 1100, about 0.545. While either size is still zero the
    // previous scale is kept.
    float pane = static_cast<float>(std::min(width, height));
    if (pane > 0.0f && frame > 0.0f)
        scale = pane / frame;
}

void TerrainRep::setScrollX(float percentage)
{
    // 50 percent means no scroll, and at zoom 1 the offset is zero throughout. With a width of 800
    // and zoom 3, 0 percent gives 800 and 100 percent gives -800. The result is in pixels for the
    // present zoom, and setZoom does not update it.
    scrollX = (0.5f - percentage / 100.0f) * width * (zoom - 1.0f);
}

void TerrainRep::setScrollY(float percentage)
{
    scrollY = (0.5f - percentage / 100.0f) * height * (zoom - 1.0f);
}

void TerrainRep::setCentre(WCoord position)
{
    // The centre is held in map coordinates, since the corners and the screen conversions do plain
    // arithmetic on its x and y.
    position.convert(WC_XYZ);
    centre = position;
}

void TerrainRep::setArea(WCoord lowerLeft, WCoord upperRight)
{
    WCoord middle = lowerLeft;
    midPoint(middle, lowerLeft, upperRight);
    float w = 0.0f;
    float h = 0.0f;
    if (lowerLeft.kind == WC_LLA && upperRight.kind == WC_LLA) {
        // For geographic corners x is the latitude and y the longitude. The height is measured
        // along the middle meridian and the width along the middle latitude, because a degree of
        // longitude shrinks towards the poles: at 60 degrees it is about half as long as at the
        // equator.
        auto at = [](double latitude, double longitude) { return WCoord(WC_LLA, latitude, longitude, 0.0); };
        h = narrowToFloat(WCoord::distanceTo(at(lowerLeft.x, middle.y), at(upperRight.x, middle.y)));
        w = narrowToFloat(WCoord::distanceTo(at(middle.x, lowerLeft.y), at(middle.x, upperRight.y)));
        areaKind = WC_LLA;
    } else {
        w = narrowToFloat(upperRight.x - lowerLeft.x);
        h = narrowToFloat(upperRight.y - lowerLeft.y);
        areaKind = WC_XYZ;
    }
    // The centre moves even when setSize then refuses the size, as it does for two equal map
    // corners.
    setCentre(middle);
    setSize(w, h);
}

void TerrainRep::getCorners(WCoord& lowerLeft, WCoord& upperRight) const
{
    lowerLeft = getLowerLeft();
    upperRight = getUpperRight();
}

void TerrainRep::getCorners4(WCoord& lowerLeft, WCoord& upperLeft, WCoord& upperRight, WCoord& lowerRight) const
{
    getCorners(lowerLeft, upperRight);
    upperLeft = lowerLeft;
    upperLeft.y = upperRight.y;
    lowerRight = upperRight;
    lowerRight.y = lowerLeft.y;
}

// The corners belong to the area itself; zoom, scroll and shift do not affect them.
WCoord TerrainRep::getLowerLeft() const
{
    WCoord corner = centre;
    corner.x -= worldWidth / 2.0;
    corner.y -= worldHeight / 2.0;
    return corner;
}

WCoord TerrainRep::getUpperRight() const
{
    WCoord corner = centre;
    corner.x += worldWidth / 2.0;
    corner.y += worldHeight / 2.0;
    return corner;
}

void TerrainRep::getCorners2D(float lowerLeft[2], float upperRight[2]) const
{
    WCoord low = getLowerLeft();
    WCoord high = getUpperRight();
    lowerLeft[0] = narrowToFloat(low.x);
    lowerLeft[1] = narrowToFloat(low.y);
    upperRight[0] = narrowToFloat(high.x);
    upperRight[1] = narrowToFloat(high.y);
}

// Expects a as the lower left and b as the upper right corner, in map coordinates. The tests are
// strict, so areas that merely share an edge do not overlap.
int TerrainRep::overlaps(const WCoord& a, const WCoord& b) const
{
    WCoord low = getLowerLeft();
    WCoord high = getUpperRight();
    return a.x < high.x && b.x > low.x && a.y < high.y && b.y > low.y;
}

void TerrainRep::setZoom(float value)
{
    // Written so that a NaN, which fails the comparison, also becomes kMinZoom.
    zoom = value >= kMinZoom ? value : kMinZoom;
}

float TerrainRep::zoomForRect(int x0, int y0, int x1, int y1) const
{
    // The side that fills the pane first decides. In a pane of 800 by 600 at zoom 2, a rectangle
    // of 200 by 100 allows factors 4 and 6, so the result is 8. A side of zero length sets no
    // limit, and with both zero the result is infinite.
    float fit = std::numeric_limits<float>::infinity();
    const int w = std::abs(x1 - x0);
    const int h = std::abs(y1 - y0);
    if (w > 0)
        fit = std::min(fit, float(width) / float(w));
    if (h > 0)
        fit = std::min(fit, float(height) / float(h));
    return zoom * fit;
}

void TerrainRep::zoomBy(float factor)
{
    setZoom(zoom * factor);
}

void TerrainRep::centreOn(double x, double y)
{
    // The shift alone places the point, so old scrolling is dropped. It is in pixels at the
    // current zoom; change the zoom first and centre afterwards.
    scrollX = scrollY = 0.0f;
    const double factor = double(scale) * zoom;
    shiftX = float(factor * (centre.x - x));
    shiftY = float(factor * (centre.y - y) * verticalAspect);
}

void TerrainRep::fitView(double x0, double y0, double x1, double y1)
{
    // A box smaller than a tenth of the frame is treated as that tenth, which keeps a single point
    // from asking for an endless zoom. With a frame of 1100 a point counts as 110, or 154 with the
    // margin factor of 1.4.
    const double least = frame * 0.1;
    const double w = std::max(x1 - x0, least) * 1.4;
    const double h = std::max(y1 - y0, least) * 1.4;
    // The zoom needs the size of the aspect only; shiftY below keeps its sign, as toScreenY does.
    const double aspect = std::fabs(verticalAspect);
    if (!(scale > 0.0f) || !(aspect > 0.0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    // Must come before the shifts, which use the zoom as setZoom has limited it.
    setZoom(narrowToFloat(std::min(width / (w * scale), height / (h * scale * aspect))));
    scrollX = scrollY = 0.0f;
    shiftX = narrowToFloat(-((x0 + x1) / 2.0 - centre.x) * scale * zoom);
    shiftY = narrowToFloat(-((y0 + y1) / 2.0 - centre.y) * scale * zoom * verticalAspect);
}

ScreenPoint TerrainRep::toScreen(const WCoord& position) const
{
    // The third value is the altitude as a length in pixels, with no pane offset added.
    return {toScreenX(position.x), toScreenY(position.y),
            narrowToFloat(scale * zoom * position.z * verticalScale)};
}

float TerrainRep::toScreenX(double x) const
{
    // On a Pacific map the western half is moved one circumference east, so the map runs on across
    // the date line. The globe view has no such seam and keeps x as it is.
    if (pacific && x < 0.0 && !(view_ && view_->viewMode == kGlobeView))
        x += kEarthCircumference;
    return narrowToFloat((x - centre.x) * scale * zoom + (centreX + scrollX + shiftX));
}

float TerrainRep::toScreenY(double y) const
{
    return narrowToFloat((y - centre.y) * scale * zoom * verticalAspect + (centreY + scrollY + shiftY));
}

WCoord TerrainRep::toWorld(float x, float y) const
{
    return WCoord(WC_XYZ, toWorldX(x), toWorldY(y), 0.0);
}

double TerrainRep::toWorldX(double x) const
{
    // Undoes the scaling and offsets of toScreenX, so a change to one formula needs the same
    // change in the other.
    return (x - (centreX + scrollX + shiftX)) / (static_cast<double>(scale) * zoom) + centre.x;
}

double TerrainRep::toWorldY(double y) const
{
    return (y - (centreY + scrollY + shiftY)) / (static_cast<double>(scale) * zoom * verticalAspect) + centre.y;
}

WCoord TerrainRep::cartesianToMap(const float km[3]) const
{
    // The input is in kilometres relative to the earth object's origin; without an earth object
    // the origin counts as zero. The result is taken to metres from the earth's centre before it
    // is converted to the map.
    const std::array<double, 3> origin = earth_ ? earth_->origin : std::array<double, 3>{};
    WCoord position(WC_ECEF, (km[0] - origin[0]) * 1000.0, (km[1] - origin[1]) * 1000.0, (km[2] - origin[2]) * 1000.0);
    position.convert(WC_XYZ);
    return position;
}

double TerrainRep::getAltAt(double x, double y) const
{
    return getAltAtPos(WCoord(WC_XYZ, x, y, 0.0));
}

bool TerrainRep::editorAltitude(const WCoord& position, double& altitude) const
{
    const Plugin& plugins = database().plugins;
    if (!plugins.bound(Plugin::kEditor3D))
        return false;
    WCoord flat;
    WCoord::convertedTo(flat, position, WC_XYZ);
    // The view's pick carries the point to the plug-in and the altitude back, so its earlier
    // values are lost. A view must be set whenever the plug-in is bound. On failure the altitude
    // argument stays untouched.
    view_->pick.x = flat.x;
    view_->pick.y = flat.y;
    if (!plugins.call(Plugin::kEditor3D, view_, const_cast<TerrainRep*>(this), kEditorAltitude))
        return false;
    altitude = view_->pick.altitude;
    return true;
}

double TerrainRep::altitudeBelowElevation(const WCoord& position) const
{
    WCoord flat;
    WCoord::convertedTo(flat, position, WC_XYZ);
    // The wire frame answers first, then the altitude source if one is set, and last the altitude
    // of the area's centre.
    const double framed = wireFrame.getAltAt(flat.x, flat.y);
    if (framed != kNoAltitude)
        return framed;
    return altitude_ ? altitude_(flat.x, flat.y) : centre.z;
}

float TerrainRep::getMinAlt() const
{
    // A layer without an extent must not enter the comparison when the other has one. With
    // neither, the elevation layer's own value is returned, so altitudeExtent checks for an extent
    // first.
    if (!wireFrame.hasExtent())
        return elevation.getMinAlt();
    return elevation.hasExtent() ? std::min(elevation.getMinAlt(), wireFrame.getMinAlt()) : wireFrame.getMinAlt();
}

float TerrainRep::getMaxAlt() const
{
    if (!wireFrame.hasExtent())
        return elevation.getMaxAlt();
    return elevation.hasExtent() ? std::max(elevation.getMaxAlt(), wireFrame.getMaxAlt()) : wireFrame.getMaxAlt();
}

bool TerrainRep::altitudeExtent(float& lowest, float& highest) const
{
    if (!hasExtent())
        return false;
    lowest = getMinAlt();
    highest = getMaxAlt();
    return true;
}

void TerrainRep::setAltitudeSource(std::function<double(double, double)> source)
{
    altitude_ = std::move(source);
}

void TerrainRep::setScenario(ScnRep* owner)
{
    // Null keeps the present scenario, which lets initLayers use this call just to renew the
    // frame, the scale and the web map's terrain.
    if (owner)
        scenario = owner;
    setSize(worldWidth, worldHeight);
    webMap.setTerrain(this);
}

void TerrainRep::setView(Draw* drawing)
{
    view_ = drawing;
    // The web map is told of the view separately, so the two have to change together.
    webMap.setView(drawing);
}

// Paints nothing itself: it has each visible layer reproject its data for the current zoom, and
// drawOnMap does the painting. A file layer takes part when it has a file name and is not hidden,
// the web map when it is enabled and not hidden.
void TerrainRep::draw(int detail)
{
    if (detail == kRecentre)
        AppWindow::centre();
    auto shown = [](const TerrainLayer& layer) { return !layer.hidden && !layer.file.empty(); };
    if (shown(elevation))
        elevation.reproject(zoom, detail);
    if (shown(raster))
        raster.reproject(zoom, detail);
    if (webMap.enabled && !webMapHidden)
        webMap.reproject(zoom);
    if (shown(svgMap))
        svgMap.reproject(*this);
    if (shown(arcInfo))
        arcInfo.reproject(metresPerPixel());
    if (shown(openFlight))
        openFlight.reproject(zoom, detail);
    if (shown(coastline))
        coastline.reproject(zoom, detail);
    if (shown(navChart))
        navChart.reproject(zoom, detail);
    if (shown(wireFrame))
        wireFrame.reproject(zoom, metresPerPixel());
}

// The order is the drawing order, from bottom to top, and hitTest walks it backwards. Moving an
// entry therefore changes both what covers what and which layer a click finds. The entries point
// at this terrain's own layers.
std::array<TerrainRep::SlotLayer, TerrainRep::kLayerCount> TerrainRep::slotLayers()
{
    auto of = [](int slot, TerrainLayer& layer) {
        return SlotLayer{slot, &layer, layer.kind, !layer.file.empty(), !layer.hidden};
    };
    return {of(8, elevation),
            of(kRasterSlot, raster),
            SlotLayer{WebMapTiles::kWebMapSlot, &webMap, kWebMapLayer, webMap.enabled != 0, !webMapHidden},
            of(6, svgMap),
            of(5, wireFrame),
            of(4, navChart),
            of(2, arcInfo),
            of(3, openFlight),
            of(9, coastline)};
}

bool TerrainRep::slotInView(int slot, const Draw* drawing)
{
    // In the globe view the earth image takes the raster slot, so the flat raster is left out of
    // drawing and hit tests.
    return slot != kRasterSlot || !drawing || drawing->viewMode != kGlobeView;
}

void TerrainRep::drawOnMap(Draw* drawing)
{
    const Plugin& plugins = database().plugins;
    // The earth goes first so that the other layers lie over it. It does not depend on the raster
    // being loaded or shown.
    if (earth_ && globe && drawing && drawing->viewMode == kGlobeView)
        plugins.call(kRasterSlot, drawing, &raster, kEarthImage);
    for (const SlotLayer& layer : slotLayers())
        if (layer.loaded && layer.shown && slotInView(layer.slot, drawing))
            plugins.call(layer.slot, drawing, layer.layer, kDrawLayer);
}

void TerrainRep::buildGlobe()
{
    // Repeated calls keep the earth object that already exists.
    if (!earth_)
        earth_ = std::make_unique<EarthRep>();
    hasGlobe = 1;
}

int TerrainRep::hitTest(Draw* drawing)
{
    const Plugin& plugins = database().plugins;
    const auto layers = slotLayers();
    // Topmost layer first; the first plug-in to answer non-zero ends the search, and those below
    // are not asked. 0 means that no layer was hit.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        if (layer->loaded && layer->shown && slotInView(layer->slot, drawing)
            && plugins.call(layer->slot, drawing, layer->layer, kHitLayer) != 0)
            return layer->kind;
    return 0;
}

void TerrainRep::clearLayers(Draw* drawing)
{
    const Plugin& plugins = database().plugins;
    // Hidden layers are cleared too, and the globe view makes no exception for the raster.
    for (const SlotLayer& layer : slotLayers())
        if (layer.loaded)
            plugins.call(layer.slot, drawing, layer.layer, kClearLayer);
}

void TerrainRep::initLayers()
{
    // The web map gets its terrain and view before draw asks it to reproject.
    setScenario(nullptr);
    setView(view_);
    draw(kRecentre);
}

WCoord TerrainRep::pointerPosition(const Draw* drawing) const
{
    const auto* mouse = drawing ? static_cast<const MouseRecord*>(drawing->mouseRecord) : nullptr;
    // With no mouse record the position is NaN. Comparisons with NaN are false, so getAt then
    // returns null.
    return mouse ? toWorld(mouse->pos[0], mouse->pos[1]) : WCoord(WC_XYZ, NAN, NAN, 0.0);
}

TerrainRep* TerrainRep::getAt(const Draw* drawing)
{
    const WCoord at = pointerPosition(drawing);
    WCoord lowerLeft;
    WCoord upperRight;
    getCorners(lowerLeft, upperRight);
    const bool inside = lowerLeft.x <= at.x && at.x <= upperRight.x && lowerLeft.y <= at.y && at.y <= upperRight.y;
    return inside ? this : nullptr;
}

int TerrainRep::hasLayers() const
{
    // The web map is not in fileLayers_, so a terrain with nothing but a web map answers 0.
    return std::any_of(std::begin(fileLayers_), std::end(fileLayers_),
                       [](const TerrainLayer* layer) { return !layer->file.empty(); });
}

void TerrainRep::closeAll()
{
    for (TerrainLayer* layer : fileLayers_)
        layer->close();
    webMap.close();
}

void TerrainRep::drawEarth(int, const Preferences& preferences)
{
    // Only copies the two settings, and leaves them alone unless the globe has been built and is
    // switched on.
    if (!hasGlobe || !globe)
        return;
    globeDaylight = preferences.daylight;
    globeTerminator = preferences.terminator;
}

void TerrainRep::refresh()
{
    for (TerrainLayer* layer : fileLayers_)
        if (!layer->file.empty())
            layer->open(layer->file.c_str());
    webMap.refresh();
}

TerrainLayer* TerrainRep::layer(int layerKind) const
{
    // The web map is not searched; asking for its kind gives null.
    for (TerrainLayer* layer : fileLayers_)
        if (layer->kind == layerKind)
            return layer;
    return nullptr;
}

bool TerrainRep::save(FILE* file) const
{
    bool ok = saveNumbers(file, kType) > 0 && centre.save(file);
    ok = saveNumbers(file, worldWidth, worldHeight, areaKind, projection, pacific) > 0 && ok;
    ok = saveNumbers(file, zoom, groundSampling, meshMask) > 0 && ok;
    // kLayerCount includes the web map, hence the minus one. The web map's record goes in just
    // before file layer number kLayersBeforeWebMap, led by its kind so that load can check its
    // place.
    for (int i = 0; i < kLayerCount - 1; ++i) {
        if (i == kLayersBeforeWebMap)
            ok = saveNumbers(file, int32_t{kWebMapLayer}, webMapHidden) > 0 && webMap.save(file) && ok;
        ok = fileLayers_[i]->save(file) && ok;
    }
    // The write stands before ok in the condition, so it is still tried after an earlier failure,
    // and ok carries that failure to the result.
    return saveNumbers(file, globe, daylight) > 0 && ok;
}

int TerrainRep::load(FILE* file, int version)
{
    if (!loadMarker(file, kType))
        return readFailure(file, "the terrain: expected its record");
    // The centre, size and zoom pass through locals and their setters, which convert or limit
    // them. Other values go straight into the members, so a failed load leaves the terrain partly
    // changed; importFile loads into a fresh one for that reason.
    WCoord middle = centre;
    float w = 0.0f;
    float h = 0.0f;
    float fileZoom = 1.0f;
    if (!middle.load(file) || loadNumbers(file, w, h, areaKind, projection, pacific) != 5
        || loadNumbers(file, fileZoom, groundSampling, meshMask) != 3)
        return readFailure(file, "the terrain's area and view");
    setCentre(middle);
    // As saved: a size too small to save keeps the terrain's, as the zero it saves would.
    setSize(static_cast<float>(savedNumber(w)), static_cast<float>(savedNumber(h)));
    setZoom(fileZoom);
    for (int i = 0; i < kLayerCount - 1; ++i) {
        if (i == kLayersBeforeWebMap) {
            int layerKind = 0;
            if (loadNumbers(file, layerKind, webMapHidden) != 2 || layerKind != kWebMapLayer)
                return readFailure(file, "the web map layer: expected its kind and hidden flag");
            if (!webMap.load(file, version))
                return 0;
            if (webMap.kind != kWebMapLayer)
                return readFailure(file, "the web map: expected its kind 136");
        }
        if (!fileLayers_[i]->load(file))
            return 0;
    }
    if (loadNumbers(file, globe, daylight) != 2)
        return readFailure(file, "the terrain's globe flags");
    return 1;
}

// Takes the area, zoom and file layers. The web map's settings are left to the caller, and this
// terrain keeps its own view, scenario, pane size, scroll and shift.
void TerrainRep::copyFrom(const TerrainRep& other)
{
    centre = other.centre;
    worldWidth = other.worldWidth;
    worldHeight = other.worldHeight;
    frame = other.frame;
    areaKind = other.areaKind;
    projection = other.projection;
    pacific = other.pacific;
    zoom = other.zoom;
    verticalAspect = other.verticalAspect;
    verticalScale = other.verticalScale;
    groundSampling = other.groundSampling;
    meshMask = other.meshMask;
    globe = other.globe;
    daylight = other.daylight;
    webMapHidden = other.webMapHidden;
    elevation = other.elevation;
    coastline = other.coastline;
    raster = other.raster;
    // Ties the raster to this terrain, whatever the assignment brought over.
    raster.setTerrain(this);
    svgMap = other.svgMap;
    arcInfo = other.arcInfo;
    openFlight = other.openFlight;
    navChart = other.navChart;
    wireFrame = other.wireFrame;
    altitude_ = other.altitude_;
    // The scale is worked out afresh, since it depends on this terrain's pane and not the other's.
    computeScale();
}

std::unique_ptr<TerrainRep> TerrainRep::clone() const
{
    auto copy = std::make_unique<TerrainRep>();
    copy->copyFrom(*this);
    copy->webMap.copySettings(webMap);
    return copy;
}

int TerrainRep::importFile(const char* path)
{
    auto fresh = std::make_unique<TerrainRep>();
    const bool read = readExchangeFile(path, "ter", kType, [&](FILE* in, int version) { return fresh->load(in, version); });
    // Comes before the early return, so it is told of a failed read as well as a good one.
    WebMapSrv::keepReadToken(read);
    if (!read)
        return 0;
    copyFrom(*fresh);
    // The moved web map is given this terrain and view before refresh, because the temporary
    // terrain it came from is destroyed on return.
    webMap.moveFrom(&fresh->webMap);
    webMap.setTerrain(this);
    webMap.setView(view_);
    refresh();
    return 1;
}

int TerrainRep::exportFile(const char* path) const
{
    return writeExchangeFile(exchangePath(path, "ter"), kType, [this](FILE* out) { save(out); });
}

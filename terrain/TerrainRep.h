#pragma once

// The terrain of a scenario: its area on the earth (centre, width and height in flat metres), the
// map view's world-to-screen transform, and its layers with their settings and file names.
//
// The transform of the plan view, with centre (cx, cy), scale s, zoom z, vertical aspect a and the
// pane offsets ox = centreX + scrollX + shiftX, oy = centreY + scrollY + shiftY:
//   screen x = (x - cx) s z + ox,   screen y = (y - cy) s z a + oy,
// with, on a Pacific-centred map, 40075016 m added to a negative x unless the view shows the globe.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/WCoord.h"
#include "database/BWin.h"
#include "map/AppWindow.h"
#include "map/WebMapSrv.h"
#include "terrain/EarthRep.h"
#include "terrain/TerrainLayers.h"

class Canvas;
class Draw;
class Preferences;
class ScnRep;

// A point of the map pane; z is the altitude in pixels.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The terrain's web map layer.
class WebMapRep final : public WebMapSrv {
public:
    WebMapRep() { kind = kWebMapLayer; }
};

class TerrainRep final : public AppWindow {
public:
    static constexpr int kType = 44;
    static constexpr double kEarthCircumference = 40075016.0;
    static constexpr float kMinZoom = 0.01f;
    static constexpr int kLayerCount = 9;

    // 10000 x 10000 m at (0, 0, 0).
    TerrainRep();
    ~TerrainRep();
    TerrainRep(const TerrainRep&) = delete;
    TerrainRep& operator=(const TerrainRep&) = delete;

    int kind() override { return kType; }
    // The map pane: its size, centre and the scale that fits the terrain into it.
    void setSize(int w, int h) override;
    using AppWindow::setSize;
    // The world size in metres; the frame becomes 1.1 times the larger side. A larger side that is
    // not above 0, or a side that is not finite, keeps the size and scale as they are.
    void setSize(float w, float h);
    // Scroll-bar positions 0..100 (0 the start) as pixel offsets of the zoomed map.
    void setScrollX(float percentage) override;
    void setScrollY(float percentage) override;

    // A geodetic position is converted to flat metres first.
    void setCentre(WCoord position);
    // Two geodetic corners: centred on their midpoint, the sizes along the middle parallel and
    // meridian (area kind 2); otherwise the mean and the differences (area kind 0).
    void setArea(WCoord lowerLeft, WCoord upperRight);
    void getCorners(WCoord& lowerLeft, WCoord& upperRight) const;
    // At the centre's altitude.
    void getCorners4(WCoord& lowerLeft, WCoord& upperLeft, WCoord& upperRight, WCoord& lowerRight) const;
    WCoord getLowerLeft() const;
    WCoord getUpperRight() const;
    void getCorners2D(float lowerLeft[2], float upperRight[2]) const;
    // 1 when the rectangle from a (south-west) to b (north-east) overlaps the terrain's.
    int overlaps(const WCoord& a, const WCoord& b) const;

    float getZoom() const { return zoom; }
    // The flat metres one pane pixel spans across.
    double metresPerPixel() const { return 1.0 / (static_cast<double>(scale) * zoom); }
    // At least kMinZoom.
    void setZoom(float value);
    void zoomBy(float factor);
    // Zooms and shifts the pane (scroll bars at their middle) so that the rectangle of flat
    // metres, grown by a fifth on each side and at least a tenth of the frame wide, fills it.
    void fitView(double x0, double y0, double x1, double y1);
    // Shifts the plan view (scroll bars at their start) so that the flat point is the pane's centre.
    void centreOn(double x, double y);
    // The zoom at which the pane rectangle fills the map pane: the current zoom times the smaller
    // of the pane's width and height over the rectangle's; infinite for a rectangle of no extent.
    float zoomForRect(int x0, int y0, int x1, int y1) const;

    ScreenPoint toScreen(const WCoord& position) const;
    float toScreenX(double x) const;
    float toScreenY(double y) const;
    // Flat metres, z = 0.
    WCoord toWorld(float x, float y) const;
    double toWorldX(double x) const;
    double toWorldY(double y) const;
    // A position of the view's space in km as flat map metres: the globe's origin subtracted
    // when there is a globe, the rest earth-centred and earth-fixed.
    WCoord cartesianToMap(const float km[3]) const;

    // The altitude at a flat position: the 3-D editor plug-in's when it answers for the view's
    // pick, else the elevation's, else the wire frames', else the altitude source's when one is
    // set, else the base altitude, the centre's. The OpenFlight layer reads no posts yet and the
    // navigation charts carry no altitude: they answer for no position.
    double getAltAt(double x, double y) const;
    double getAltAtPos(const WCoord& position) const
    {
        if (view_) {
            double edited = kNoAltitude;
            if (editorAltitude(position, edited))
                return edited;
        }
        double altitude;
        return elevation.altitudeAt(position, altitude) ? altitude : altitudeBelowElevation(position);
    }
    // What gives the ground's altitude where no layer does; empty for none.
    void setAltitudeSource(std::function<double(double x, double y)> source);
    // The range of altitudes of the elevation and the wire frames.
    bool hasExtent() const { return elevation.hasExtent() || wireFrame.hasExtent(); }
    float getMinAlt() const;
    float getMaxAlt() const;

    // The size is applied again and the layers linked; a scenario becomes the owner, none keeps
    // the owner.
    void setScenario(ScnRep* owner);
    // The drawing object of the map view.
    void setView(Draw* drawing);
    Draw* view() const { return view_; }

    // Reprojects the shown layers that hold a file for the zoom (1117 re-centres the view first);
    // paints nothing.
    void draw(int detail);
    // After a camera turn: the shown layers follow the view, as after a pan.
    void updateView(Draw*) { draw(0); }
    // The map-drawing slot of each shown layer that holds data, with code 0, the drawing and the
    // layer, in the simulation's order: elevation, raster, web map, SVG map, wire frames,
    // navigation charts, ArcInfo, OpenFlight, coastline. In the globe view the raster slot is
    // asked with code 21 to draw the globe with the raster's images instead.
    void drawOnMap(Draw* drawing);
    // The same slots asked with code 1 in the reverse order: the kind of the first layer whose
    // slot answers non-zero, 0 for none.
    int hitTest(Draw* drawing);
    // Code 16 to the slot of each layer that holds data, shown or not.
    void clearLayers(Draw* drawing);
    // At start-up: the layers linked to the terrain and the view, and reprojected with 1117.
    void initLayers();
    // The earth globe of the globe view; its texture is the raster's images, which the raster
    // slot draws on it.
    void buildGlobe();
    void loadGlobeTexture() { globeTextured = 1; }
    // With a globe in the globe view: the globe takes the preferences' daylight and terminator
    // settings.
    void drawEarth(int detail, const Preferences& preferences);
    const EarthRep* earth() const { return earth_.get(); }
    EarthRep* earth() { return earth_.get(); }
    // The terrain page: one row of eleven icons with their captions, each box recorded for the
    // page's icon test (terrain/TerrainPage.h).
    static void text(Canvas* canvas);
    // The flat position under the drawing's pointer.
    WCoord pointerPosition(const Draw* drawing) const;
    // The terrain when the drawing's pointer lies in its area, else null.
    TerrainRep* getAt(const Draw* drawing);
    // 1 when a layer has a file.
    int hasLayers() const;
    // The lowest and highest altitude of the elevation and the wire frames; false when they hold
    // no map or node. The OpenFlight layer reads no data yet and adds nothing.
    bool altitudeExtent(float& lowest, float& highest) const;
    // Every layer unloaded.
    void closeAll();
    // A run leaves the layers as they are.
    void runStart() {}
    void runStop() {}
    // The layers opened again from their files and the web map refreshed.
    void refresh();
    TerrainLayer* layer(int layerKind) const;

    bool save(FILE* file) const;
    // 0 when the record is broken (logged with the place); the terrain may then be half read.
    int load(FILE* file, int version);
    // A copy with the settings, the layers and the web map; owner, view and pane are not copied.
    std::unique_ptr<TerrainRep> clone() const;

    // The terrain file "<folder>/<base>.ter", or "<data>/shared/<base>.ter" for a bare name.
    // importFile reads it into a fresh terrain and takes that over only when it was read whole.
    int importFile(const char* path);
    int exportFile(const char* path) const;

    WCoord centre;
    float worldWidth = 10000.0f;
    float worldHeight = 10000.0f;
    float frame = 11000.0f;
    std::int32_t areaKind = 0;
    std::int32_t projection = 0;
    std::int32_t pacific = 0;
    float zoom = 1.0f;
    float verticalAspect = 1.0f;
    float verticalScale = 1.0f;
    float groundSampling = 10.0f;
    float symbolScale = 1.0f;  // the map's symbol size factor
    std::int32_t meshMask = 3;
    std::int32_t globe = 0;
    int hasGlobe = 0;
    int globeTextured = 0;
    int globeDaylight = 0;
    int globeTerminator = 0;
    std::int32_t daylight = 0;
    std::int32_t webMapHidden = 0;

    ElevRep elevation;
    CoastRep coastline;
    RasterRep raster;
    SvgMapRep svgMap;
    ArcInfRep arcInfo;
    OpenFltRep openFlight;
    NavChartRep navChart;
    WireFrameRep wireFrame;
    WebMapRep webMap;
    ScnRep* scenario = nullptr;
    // The terrain dialog open on the terrain; never copied.
    BWin win;

private:
    // A layer as its map-drawing slot sees it.
    struct SlotLayer {
        int slot;
        void* layer;
        int kind;
        bool loaded;
        bool shown;
    };
    // The layers in the drawing order, taken afresh at each call.
    std::array<SlotLayer, kLayerCount> slotLayers();
    // Whether the slot is called for the drawing's view.
    static bool slotInView(int slot, const Draw* drawing);

    void computeScale();
    // The 3-D editor plug-in's altitude at the position for the view's pick; false when it does
    // not answer.
    bool editorAltitude(const WCoord& position, double& altitude) const;
    // The wire frames', else the altitude source's, else the base altitude.
    double altitudeBelowElevation(const WCoord& position) const;
    // Takes the settings and layers of other; owner, view and pane stay.
    void copyFrom(const TerrainRep& other);

    // The layers with a file of their own in the record's order; the web map stands after the
    // first kLayersBeforeWebMap.
    static constexpr int kLayersBeforeWebMap = 3;
    TerrainLayer* fileLayers_[kLayerCount - 1];
    Draw* view_ = nullptr;
    std::function<double(double, double)> altitude_;
    std::unique_ptr<EarthRep> earth_;
};

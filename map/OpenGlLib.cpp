/*
 * Draws a plan, 3D or globe view through a GL backend and keeps the camera, zoom rectangle and
 * projection that go with it. Lines, loops, label boxes and texts are gathered in one batch shared
 * by the views, which goes to the backend when its view, colour, line width or context changes, or
 * when gl() is asked for the backend to change state. The camera methods edit angles, distance and
 * target, then updateCamera derives the eye and clip planes from them; the projection and
 * beginFrame read the result. A context has to be created before the gathered primitives are
 * accepted, and releaseContext drains the batch before the context goes.
 */
#include "map/OpenGlLib.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <type_traits>
#include <vector>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "map/TextureLoaders.h"

// Plug-ins read the view in place: its layout (64-bit) is fixed.
static_assert(std::is_standard_layout_v<OpenGlLib>);
// The later offsets rest on this size: saved3D at 568 plus 80 gives savedGlobe at 648, and another
// 80 gives penColor at 728. Growing Camera shifts what follows each camera and stops the build
// here.
static_assert(sizeof(Camera) == 80);
static_assert(sizeof(OpenGlLib) == 776);
static_assert(offsetof(OpenGlLib, worldRect) == 0);
static_assert(offsetof(OpenGlLib, viewWidth) == 16);
static_assert(offsetof(OpenGlLib, zoom) == 28);
static_assert(offsetof(OpenGlLib, rtcBlock) == 32);
static_assert(offsetof(OpenGlLib, currentTool) == 40);
static_assert(offsetof(OpenGlLib, pickedObject) == 48);
static_assert(offsetof(OpenGlLib, keyState) == 56);
static_assert(offsetof(OpenGlLib, mouseRecord) == 64);
static_assert(offsetof(OpenGlLib, mapPick) == 72);
static_assert(offsetof(OpenGlLib, bandRect) == 80);
static_assert(offsetof(OpenGlLib, zoomRect) == 88);
static_assert(offsetof(OpenGlLib, guiLog) == 96);
static_assert(offsetof(OpenGlLib, contextWord) == 104);
static_assert(offsetof(OpenGlLib, updWord) == 108);
static_assert(offsetof(OpenGlLib, simFlag) == 112);
static_assert(offsetof(OpenGlLib, hostPointer) == 120);
static_assert(offsetof(OpenGlLib, pixelScale) == 128);
static_assert(offsetof(OpenGlLib, camera) == 144);
static_assert(offsetof(OpenGlLib, graphicsEntity) == 224);
static_assert(offsetof(OpenGlLib, overviewPanel) == 240);
static_assert(offsetof(OpenGlLib, scalePanel) == 264);
static_assert(offsetof(OpenGlLib, profilePanel) == 304);
static_assert(offsetof(OpenGlLib, spare) == 408);
static_assert(offsetof(OpenGlLib, tgaLoader) == 440);
static_assert(offsetof(OpenGlLib, bmpLoader) == 472);
static_assert(offsetof(OpenGlLib, viewportWidth) == 488);
static_assert(offsetof(OpenGlLib, hwnd) == 496);
static_assert(offsetof(OpenGlLib, hglrc) == 504);
static_assert(offsetof(OpenGlLib, hdc) == 512);
static_assert(offsetof(OpenGlLib, name) == 520);
static_assert(offsetof(OpenGlLib, terrainWord) == 528);
static_assert(offsetof(OpenGlLib, orthoLoaded) == 532);
static_assert(offsetof(OpenGlLib, viewMode) == 536);
static_assert(offsetof(OpenGlLib, dbOptions) == 544);
static_assert(offsetof(OpenGlLib, prefs) == 552);
static_assert(offsetof(OpenGlLib, tess) == 560);
static_assert(offsetof(OpenGlLib, saved3D) == 568);
static_assert(offsetof(OpenGlLib, savedGlobe) == 648);
static_assert(offsetof(OpenGlLib, penColor) == 728);
static_assert(offsetof(OpenGlLib, labelColor) == 740);
static_assert(offsetof(OpenGlLib, penWord) == 752);
static_assert(offsetof(OpenGlLib, verticalScale) == 756);
static_assert(offsetof(OpenGlLib, lineWidth) == 760);
static_assert(offsetof(OpenGlLib, pointSize) == 764);
static_assert(offsetof(OpenGlLib, endWord) == 768);

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr GLbitfield kAllBuffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
// Vertical angles in degrees, as the perspective call takes them.
constexpr float kPerspectiveFov = 42.0f;
constexpr float kGlobeFov = 50.0f;
constexpr int kOverviewSize = 200;

// Fills only the orbit values; the eye and clip planes are left for updateCamera to derive.
Camera makeCamera(int kind, double distance, double azimuth, double elevation)
{
    Camera camera{};
    camera.kind = kind;
    camera.distance = distance;
    camera.azimuth = azimuth;
    camera.elevation = elevation;
    camera.scale = 1.0f;
    return camera;
}

// Red sits in the lowest byte and blue in the third, so 0xFF8000 at intensity 1 gives 0, 0.502, 1.
// The intensity multiplies the result without a clamp, so a value above 1 can push a channel past
// 1.
void setRgb(float (&rgb)[3], int colorref, float intensity)
{
    rgb[0] = static_cast<float>(colorref & 0xFF) / 255.0f * intensity;
    rgb[1] = static_cast<float>((colorref >> 8) & 0xFF) / 255.0f * intensity;
    rgb[2] = static_cast<float>((colorref >> 16) & 0xFF) / 255.0f * intensity;
}

void refuseContext(const char* text)
{
    TErrorDlg::ShowError("bSetupPixelFormat", text, 1);
    guiLogPrintf("bSetupPixelFormat error: %s\n", text);
}

// The batch being gathered and the view it belongs to.
struct Gathered {
    const OpenGlLib* view = nullptr;
    GlBatch batch;
};

// One batch serves the whole program, so two views can't have primitives waiting at once: batchFor
// drains the previous owner before it hands the batch over.
Gathered& gathered()
{
    static Gathered* const pending = new Gathered;  // outlives every view
    return *pending;
}

// The sines and cosines of a circle of n vertices, i * 2 pi / n for each i.
const std::vector<double>& circleTable(int n)
{
    // The table for n vertices sits at index n and is filled on first use, then kept. Growing the
    // outer vector moves its elements, so a returned reference holds only until a call with a
    // larger n.
    static std::vector<std::vector<double>> tables;
    if (static_cast<int>(tables.size()) <= n)
        tables.resize(static_cast<size_t>(n) + 1);
    std::vector<double>& table = tables[static_cast<size_t>(n)];
    if (table.empty()) {
        const double step = 2.0 * std::numbers::pi / n;
        for (int i = 0; i < n; ++i) {
            const double a = i * step;
            // Vertex i has its sine at 2i and its cosine at 2i + 1; drawCircle reads them in that
            // order.
            table.push_back(std::sin(a));
            table.push_back(std::cos(a));
        }
    }
    return table;
}

} // namespace

DArray<SavedColor>& penPool()
{
    static DArray<SavedColor> pool("penP");
    return pool;
}

// The stack is common to the views, so pushColor and popColor must be paired within one view
// before another one uses them.
DArray<SavedColor>& colorStack()
{
    static DArray<SavedColor> pool("colP");
    return pool;
}

DArray<SavedColor>& backgroundPool()
{
    static DArray<SavedColor> pool("bkgP");
    return pool;
}

OpenGlLib::OpenGlLib(const char* text)
{
    setZoom(1.0f);
    scalePanel.maxAltitude = profilePanel.maxAltitude = 1000.0f;
    scalePanel.altitude = profilePanel.altitude = 1.6f;
    tgaLoader = new TGALoader;
    jpgLoader = new JPGLoader;
    pngLoader = new PNGLoader;
    gifLoader = new GIFLoader;
    bmpLoader = new BMPLoader;
    // These are the cameras the first switch to 3D or to the globe can load. The kind, 1 for 3D
    // and 2 for globe, tells the switch methods which saved slot the live camera belongs to.
    saved3D = makeCamera(1, 700.0, 0.0, 50.0);
    savedGlobe = makeCamera(2, 2000.0, 0.0, 0.0);
    if (text)
        name = strAlloc(text);
}

OpenGlLib::~OpenGlLib()
{
    // Waiting primitives of this view are dropped, not drawn. The owner pointer must be cleared
    // too, because batchFor calls flushPrimitives through it when the next view starts drawing.
    if (Gathered& pending = gathered(); pending.view == this) {
        pending.view = nullptr;
        pending.batch.clear();
    }
    delete tgaLoader;
    delete jpgLoader;
    delete pngLoader;
    delete gifLoader;
    delete bmpLoader;
    std::free(name);
    if (tess)
        glBackend().deleteTess(tess);
}

// The order is fixed by the platform: a device needs its pixel format before a context can be made
// for it, and the context must be current before initView issues GL calls. A failure at either
// step returns early, and the gathering draw methods do nothing while hglrc is null.
void OpenGlLib::createContext(void* control, void* device, void* context, int w, int h)
{
    hwnd = control;
    hdc = device;
    if (!bSetupPixelFormat(hdc))
        return;
    hglrc = glBackend().createContext(hdc, context);
    if (!hglrc)
        return;
    glBackend().makeCurrent(hdc, hglrc);
    initView(w, h);
}

// Returns 1 when the format is set and 0 otherwise; a refusal is both shown in a dialog and
// written to the log.
int OpenGlLib::bSetupPixelFormat(void* device)
{
    if (!glBackend().choosePixelFormat(device)) {
        refuseContext("ChoosePixelFormat failed");
        return 0;
    }
    if (!glBackend().setPixelFormat(device)) {
        refuseContext("SetPixelFormat failed");
        return 0;
    }
    return 1;
}

void OpenGlLib::releaseContext()
{
    // Must come first, since the waiting primitives need the context that is about to be deleted.
    flushPrimitives();
    if (hglrc) {
        glBackend().makeCurrent(nullptr, nullptr);
        glBackend().deleteContext(hglrc);
    }
    // With hglrc null, later line, circle and text calls return before touching the batch.
    hglrc = nullptr;
    hdc = nullptr;
}

void OpenGlLib::initView(int w, int h)
{
    gl().clearColor(1.0f, 1.0f, 1.0f, 1.0f);
    gl().clearDepth(1.0);
    setViewport(w, h);
}

void OpenGlLib::resize(int w, int h)
{
    // A minimised or collapsed pane reports no size; ignoring it keeps the last usable viewport.
    if (w > 0 && h > 0)
        setViewport(w, h);
}

// Needs h above 0, because the aspect ratio divides by it; both callers check this. The clip
// planes are those the camera holds now: updateCamera changes them without reloading the
// projection.
void OpenGlLib::applyPerspective(double fovy, int w, int h)
{
    GlBackend& g = gl();
    g.matrixMode(GL_PROJECTION);
    g.loadIdentity();
    g.perspective(fovy, static_cast<double>(w) / h, camera.zNear, camera.zFar);
    g.matrixMode(GL_MODELVIEW);
    g.enable(GL_DEPTH_TEST);
    g.depthMask(true);
    // Lets the next setOrtho2D load its matrix instead of returning early.
    orthoLoaded = 0;
}

void OpenGlLib::setViewport(int w, int h)
{
    viewportWidth = viewWidth = w;
    viewportHeight = viewHeight = h;
    // setZoom returns at once when the zoom is unchanged, which would leave worldRect at the old
    // window size. A value that differs from 1 forces the recalculation.
    zoom = -1.0f;
    setZoom(1.0f);
    // A pane not sized yet: the next resize sets the projection.
    if (h <= 0 || viewMode == kEditorView)
        return;
    GlBackend& g = gl();
    if (viewMode == k3DView || viewMode == kGlobeView) {
        applyPerspective(viewMode == k3DView ? kPerspectiveFov : kGlobeFov, w, h);
    } else {
        g.matrixMode(GL_PROJECTION);
        g.loadIdentity();
        g.ortho2D(0.0, w, 0.0, h);
        g.matrixMode(GL_MODELVIEW);
        g.disable(GL_DEPTH_TEST);
        g.depthMask(false);
        orthoLoaded = 1;
    }
    g.viewport(0, 0, w, h);
    overviewPanel.x0 = 0.0f;
    // The y axis runs upward, so this puts the panel in the top left corner: a height of 600 gives
    // y from 400 to 600.
    overviewPanel.y0 = static_cast<float>(h - kOverviewSize);
    overviewPanel.x1 = overviewPanel.x0 + kOverviewSize;
    overviewPanel.y1 = overviewPanel.y0 + kOverviewSize;
    // A window of 800 by 600 gives x from 0 to 795 and y from 40 to 160. The fifth of the height
    // is an integer division.
    auto place = [w, h](auto& panel) {
        panel.x0 = 0.0f;
        panel.y0 = 40.0f;
        panel.x1 = static_cast<float>(w - 5) + panel.x0;
        panel.y1 = static_cast<float>(h / 5) + panel.y0;
    };
    place(scalePanel);
    place(profilePanel);
}

void OpenGlLib::setProjection()
{
    if (viewMode == k3DView || viewMode == kGlobeView) {
        // Without a height there is no aspect ratio, so the projection stays as it was.
        if (viewportHeight > 0)
            applyPerspective(kPerspectiveFov, viewportWidth, viewportHeight);
    } else if (viewMode == kPlanView) {
        setOrtho2D();
    }
}

// orthoLoaded saves reloading the same matrix on repeated calls. Code that loads another
// projection has to clear the flag, as applyPerspective does, or this returns with the wrong
// matrix in place.
void OpenGlLib::setOrtho2D()
{
    if (orthoLoaded)
        return;
    GlBackend& g = gl();
    g.matrixMode(GL_PROJECTION);
    g.loadIdentity();
    g.ortho2D(0.0, viewportWidth, 0.0, viewportHeight);
    g.matrixMode(GL_MODELVIEW);
    g.disable(GL_DEPTH_TEST);
    g.depthMask(false);
    orthoLoaded = 1;
}

// Saves only the projection, which endOverlay pops, so the two must be paired. The modelview is
// overwritten with the identity and isn't put back.
void OpenGlLib::beginOverlay()
{
    GlBackend& g = gl();
    g.matrixMode(GL_PROJECTION);
    g.pushMatrix();
    g.loadIdentity();
    g.ortho2D(0.0, viewportWidth, 0.0, viewportHeight);
    g.scaled(1.0, 1.0, 1.0);
    g.matrixMode(GL_MODELVIEW);
    g.loadIdentity();
    g.disable(GL_DEPTH_TEST);
    g.depthMask(false);
    // Makes setOrtho2D a no-op inside the overlay, whose projection is already the pixel one.
    orthoLoaded = 1;
}

void OpenGlLib::endOverlay()
{
    // Fetching the backend draws what was gathered during the overlay while its projection is
    // still loaded; popping first would draw it with the scene's matrix.
    GlBackend& g = gl();
    g.matrixMode(GL_PROJECTION);
    g.popMatrix();
    g.matrixMode(GL_MODELVIEW);
    g.enable(GL_DEPTH_TEST);
    g.depthMask(true);
}

void OpenGlLib::setClearColor(int colorref, float alpha)
{
    float rgb[3];
    setRgb(rgb, colorref, 1.0f);
    gl().clearColor(rgb[0], rgb[1], rgb[2], alpha);
}

// Plan view leaves with an identity modelview. 3D and globe view leave one extra matrix pushed,
// with the plain lookAt kept beneath it.
void OpenGlLib::beginFrame()
{
    if (viewMode == kEditorView)
        return;
    GlBackend& g = gl();
    g.clear(kAllBuffers);
    g.loadIdentity();
    if (viewMode != k3DView && viewMode != kGlobeView)
        return;
    g.scaled(1.0, 1.0, 1.0);
    g.color3f(0.0f, 0.0f, 0.0f);
    g.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    const double target[3] = {camera.target[0], camera.target[1], camera.target[2]};
    // The eye is placed from elevation and distance only; the azimuth is applied by turning the
    // scene. At 0 or 180 degrees the line of sight would be parallel to the up vector and lookAt
    // would have no defined orientation, hence the limits of 1 and 179.
    if (viewMode == k3DView) {
        // The drag's pending angles show; the stored elevation is not clamped.
        const double a = std::clamp(180.0 - (camera.elevation + camera.pendingElevation), 1.0, 179.0) * kDegree;
        // With elevation 50 and distance 700 the angle is 130 degrees, which puts the eye about
        // 450 behind the target in y and 536 above it.
        const double eye[3] = {target[0], target[1] + std::cos(a) * camera.distance,
                               target[2] + std::sin(a) * camera.distance};
        g.lookAt(eye, target, {0.0, 1.0, 0.0});
        g.pushMatrix();
        // Moves the target to the origin, turns about the vertical axis and moves back, so the
        // target stays fixed on screen while the map turns. The pending azimuth is included, so a
        // drag shows before updateCamera commits it.
        g.translatef(camera.target[0], camera.target[1], 0.0f);
        g.rotatef(static_cast<float>(-(camera.azimuth + camera.pendingAzimuth)), 0.0f, 0.0f, 1.0f);
        g.translatef(-camera.target[0], -camera.target[1], 0.0f);
    } else {
        // The globe uses the eye that updateCamera computed, which already includes the azimuth.
        const double eye[3] = {camera.eye[0], camera.eye[1], camera.eye[2]};
        g.lookAt(eye, target, {0.0, 0.0, 1.0});
        g.pushMatrix();
    }
}

void OpenGlLib::swapAndEmptyPools()
{
    // Fetching the backend first draws the waiting primitives, so they land in the frame being
    // shown.
    gl().swapBuffers(hdc);
    penPool().clean(-1);
    colorStack().clean(-1);
}

void OpenGlLib::clearWindow()
{
    if (viewMode != kEditorView)
        gl().clear(kAllBuffers);
    gl().swapBuffers(hdc);
}

// A larger z shows more world. For a width of 800 and z of 2, the centred rectangle runs in x from
// -400 to 1200, while the other form runs from -1600 to 1600.
void OpenGlLib::setZoom(float z)
{
    if (z == zoom)
        return;
    const float w = static_cast<float>(viewWidth) * z;
    const float h = static_cast<float>(viewHeight) * z;
    if (centred) {
        worldRect[0] = (static_cast<float>(viewWidth) - w) * 0.5f;
        worldRect[1] = (static_cast<float>(viewHeight) - h) * 0.5f;
        worldRect[2] = worldRect[0] + w;
        worldRect[3] = worldRect[1] + h;
    } else {
        worldRect[0] = -w;
        worldRect[1] = -h;
        worldRect[2] = w;
        worldRect[3] = h;
    }
    zoom = z;
}

// The last argument is a zoom, not a height, and it becomes the view's zoom. A point exactly on
// the border counts as outside.
int OpenGlLib::isVisible(float x, float y, float z)
{
    setZoom(z);
    return worldRect[0] < x && x < worldRect[2] && worldRect[1] < y && y < worldRect[3] ? 1 : 0;
}

// Expects xa <= xb and ya <= yb. Like isVisible it changes the view's zoom, and a rectangle that
// only touches the border is not visible.
int OpenGlLib::rectVisible(float xa, float ya, float xb, float yb, float z)
{
    setZoom(z);
    return xa >= worldRect[2] || ya >= worldRect[3] || xb <= worldRect[0] || yb <= worldRect[1] ? 0 : 1;
}

// Swaps cameras only when the live one is a globe camera, so a repeated call keeps the current
// position instead of restoring the saved one. switchToGlobe mirrors this.
void OpenGlLib::switchTo3D()
{
    viewMode = k3DView;
    if (camera.kind == 2) {
        savedGlobe = camera;
        camera = saved3D;
    } else {
        camera.kind = 1;
    }
}

void OpenGlLib::switchToGlobe()
{
    viewMode = kGlobeView;
    if (camera.kind == 1) {
        saved3D = camera;
        camera = savedGlobe;
    } else {
        camera.kind = 2;
    }
}

// In plan view only the target changes. The target must be set before updateCamera, which measures
// the eye from it.
void OpenGlLib::resetCamera(const float p[3])
{
    if (viewMode == kGlobeView) {
        camera.kind = 2;
        camera.distance = 3.0 * kEarthRadiusKm;
        camera.elevation = 0.0;
        camera.azimuth = 90.0;
        camera.scale = 1.0f;
    } else if (viewMode == k3DView) {
        camera.kind = 1;
        camera.distance = 700.0;
        camera.elevation = 50.0;
        camera.azimuth = 0.0;
        camera.scale = 1.0f;
    }
    setTarget(p);
    updateCamera();
}

void OpenGlLib::setTarget(const float p[3])
{
    std::copy(p, p + 3, camera.target);
}

// The limit absorbs rounding in the stored floats. The answer selects the near plane and the zoom
// law on the globe.
bool OpenGlLib::targetsEarthCentre() const
{
    const float* t = camera.target;
    return std::fabs(t[0]) + std::fabs(t[1]) < 0.0001f && std::fabs(t[2]) < 0.0001f;
}

// Commits the pending angles and zeroes them, so a second call doesn't add the same drag again.
void OpenGlLib::updateCamera()
{
    camera.azimuth += camera.pendingAzimuth;
    camera.elevation += camera.pendingElevation;
    camera.pendingAzimuth = camera.pendingElevation = 0.0f;
    if (viewMode == kGlobeView) {
        camera.zNear = targetsEarthCentre() ? 50.0f : 5.0f;
        camera.zFar = 1000000.0f;
    } else {
        camera.zNear = 10.0f;
        camera.zFar = 100000.0f;
    }
    // Spherical to Cartesian around the target: azimuth 0 points along +y and 90 along +x. At
    // elevation 0 and azimuth 90 the eye lies the full distance along +x.
    const double elevation = camera.elevation * kDegree;
    const double azimuth = camera.azimuth * kDegree;
    const double h = std::cos(elevation) * camera.distance;
    camera.eye[0] = static_cast<float>(camera.target[0] + std::sin(azimuth) * h);
    camera.eye[1] = static_cast<float>(camera.target[1] + std::cos(azimuth) * h);
    camera.eye[2] = static_cast<float>(camera.target[2] + std::sin(elevation) * camera.distance);
}

// The step is a thousandth of the distance per unit, so movement looks alike near and far, capped
// at 20. At distance 700, d = 10 moves 7, while d = 50 would move 35 and is cut to 20. Outside the
// globe the step is turned by the azimuth to follow the screen.
void OpenGlLib::moveAlongX(float d)
{
    const double s = std::clamp(0.001 * camera.distance * d, -20.0, 20.0);
    if (viewMode == kGlobeView) {
        camera.target[0] += static_cast<float>(5.0 * s);
    } else {
        const double a = camera.azimuth * kDegree;
        camera.target[0] -= static_cast<float>(std::cos(a) * s);
        camera.target[1] -= static_cast<float>(std::sin(a) * s);
    }
    updateCamera();
}

void OpenGlLib::moveAlongY(float d)
{
    // Same step and cap as moveAlongX, applied at a right angle to it: at azimuth 0 a positive d
    // lowers the target's y.
    const double s = std::clamp(0.001 * camera.distance * d, -20.0, 20.0);
    if (viewMode == kGlobeView) {
        camera.target[1] += static_cast<float>(5.0 * s);
    } else {
        const double a = camera.azimuth * kDegree;
        camera.target[0] += static_cast<float>(std::sin(a) * s);
        camera.target[1] -= static_cast<float>(std::cos(a) * s);
    }
    updateCamera();
}

// A positive d moves closer. Outside the globe the distance stops at 1.
void OpenGlLib::zoomCamera(float d)
{
    const double r = kEarthRadiusKm;
    double& distance = camera.distance;
    if (viewMode != kGlobeView) {
        distance = std::max(distance - d, 1.0);
    } else if (targetsEarthCentre()) {
        // Slows the zoom near the surface: the factor is 3 at three earth radii and 0.05 at one
        // radius. The floor keeps the eye 100 above the surface.
        const double f = (2.95 * distance - 2.85 * r) / (2.0 * r);
        distance = std::max(distance - d * f, r + 100.0);
    } else {
        // With the target off the centre the step follows the distance to it: a factor of about
        // 0.04 at 100 and 3 at 10000.
        distance -= d * (2.99 * distance + 97.0) / 9999.0;
    }
    updateCamera();
}

void OpenGlLib::turnAzimuth(float d)
{
    if (viewMode == kGlobeView) {
        const double r = kEarthRadiusKm;
        // Turns more finely near the surface: the factor is 2 at three earth radii and 0.1 at one.
        // The globe commits the turn at once, because beginFrame reads the stored eye there.
        camera.pendingAzimuth = static_cast<float>(d * (1.9 * camera.distance - 1.7 * r) / (2.0 * r));
        updateCamera();
    } else {
        // Replaces the pending angle instead of adding to it, so d is the turn since the last
        // updateCamera, not an increment.
        camera.pendingAzimuth = d;
    }
}

void OpenGlLib::turnElevation(float d)
{
    if (viewMode == kGlobeView) {
        const double r = kEarthRadiusKm;
        camera.pendingElevation = static_cast<float>(d * (1.9 * camera.distance - 1.7 * r) / (2.0 * r));
        updateCamera();
    } else {
        camera.pendingElevation = d;
    }
}

// The pointers are stored as given and not freed by the destructor, so their targets must outlive
// their use through the view.
void OpenGlLib::setContextPointers(int* tool, void* keys, void* mouse, void* pick, void* band, void* zoomBox,
                                   void* rtc, FILE* log)
{
    currentTool = tool;
    keyState = keys;
    mouseRecord = mouse;
    mapPick = pick;
    bandRect = band;
    zoomRect = zoomBox;
    rtcBlock = rtc;
    guiLog = log;
}

void OpenGlLib::setOptionPointers(Preferences* preferences, DbOptions* options)
{
    prefs = preferences;
    dbOptions = options;
}

// State changes have to go through here: drawing the waiting primitives first keeps them under the
// state they were gathered with and in the right order. Code that only adds or measures uses
// backend() and leaves the batch alone.
GlBackend& OpenGlLib::gl() const
{
    flushPrimitives();
    backend().viewMayChange();
    return backend();
}

// Takes the corners in either order. The margin of line width plus 1 keeps an edge whose stroke
// still reaches into view, and without a context the answer is false.
bool OpenGlLib::beyondView(float x0, float y0, float x1, float y1) const
{
    const float lo[3] = {std::min(x0, x1), std::min(y0, y1), 0.0f};
    const float hi[3] = {std::max(x0, x1), std::max(y0, y1), 0.0f};
    return hglrc && backend().beyondView(hglrc, lo, hi, lineWidth + 1.0f);
}

void OpenGlLib::flushPrimitives() const
{
    Gathered& pending = gathered();
    // Another view's batch is left alone; its owner must draw it, which is why batchFor flushes
    // through pending.view.
    if (pending.view != this || pending.batch.empty())
        return;
    backend().drawBatch(pending.batch);
    pending.batch.clear();
}

// The batch holds one context, colour and line width for its contents, so a difference in one of
// them draws the old contents before the new values are stamped. This is also why penColor can be
// changed without a flush.
GlBatch& OpenGlLib::batchFor(const float (&rgb)[3])
{
    Gathered& pending = gathered();
    GlBatch& batch = pending.batch;
    if (pending.view != this || batch.context != hglrc || !std::equal(rgb, rgb + 3, batch.color)
        || batch.lineWidth != lineWidth) {
        if (pending.view)
            pending.view->flushPrimitives();
        pending.view = this;
        batch.context = hglrc;
        std::copy(rgb, rgb + 3, batch.color);
        batch.lineWidth = lineWidth;
    }
    return batch;
}

// Call this only once an item and its data are both in the batch, since a backend that doesn't
// gather draws it right here.
void OpenGlLib::primitiveAdded()
{
    if (!backend().gathers())
        flushPrimitives();
}

void OpenGlLib::addLoop(const float* xyz, int n)
{
    GlBatch& batch = batchFor(penColor);
    // The start index counts vertices, not floats: with 6 floats already stored it is 2. It has to
    // be taken before the new vertices are appended.
    batch.items.push_back({GlBatch::kLoop, 0, static_cast<int>(batch.vertices.size() / 3), n, 0.0f, 0.0f});
    batch.vertices.insert(batch.vertices.end(), xyz, xyz + static_cast<ptrdiff_t>(n) * 3);
    primitiveAdded();
}

void OpenGlLib::drawLine2D(float x0, float y0, float x1, float y1)
{
    drawLine(x0, y0, 0.0f, x1, y1, 0.0f);
}

void OpenGlLib::drawLine(float x0, float y0, float z0, float x1, float y1, float z1)
{
    if (linesOff() || !hglrc)
        return;
    GlBatch& batch = batchFor(penColor);
    batch.items.push_back({GlBatch::kLines, 0, static_cast<int>(batch.vertices.size() / 3), 2, 0.0f, 0.0f});
    batch.vertices.insert(batch.vertices.end(), {x0, y0, z0, x1, y1, z1});
    primitiveAdded();
}

void OpenGlLib::drawRect(float x0, float y0, float x1, float y1)
{
    if (linesOff() || !hglrc)
        return;
    const float corners[] = {x0, y0, 0.0f, x1, y0, 0.0f, x1, y1, 0.0f, x0, y1, 0.0f};
    addLoop(corners, 4);
}

void OpenGlLib::drawSquare(float x, float y, float size)
{
    const float p[3] = {x, y, 0.0f};
    drawSquareAt(p, size);
}

// p is the centre, so half the size goes to each side; the corners share its z.
void OpenGlLib::drawSquareAt(const float p[3], float size)
{
    if (linesOff() || !hglrc)
        return;
    const float h = size * 0.5f;
    const float corners[] = {p[0] - h, p[1] - h, p[2], p[0] + h, p[1] - h, p[2],
                             p[0] + h, p[1] + h, p[2], p[0] - h, p[1] + h, p[2]};
    addLoop(corners, 4);
}

// Rounds to the nearest count between 20 and 300: radius 10 gives 22 and radius 100 gives 59. The
// lower limit is reached at radius 5 and the upper at 687.5.
int OpenGlLib::circleVertices(float r)
{
    const double raw = std::clamp((r * 80.0 - 500.0 + 4000.0) / 195.0, 20.0, 300.0);
    return static_cast<int>(std::floor(raw + 0.5));
}

void OpenGlLib::drawCircle(float cx, float cy, float r)
{
    if (linesOff() || !hglrc)
        return;
    const int n = circleVertices(r);
    const std::vector<double>& table = circleTable(n);
    GlBatch& batch = batchFor(penColor);
    const size_t first = batch.vertices.size();
    batch.items.push_back({GlBatch::kLoop, 0, static_cast<int>(first / 3), n, 0.0f, 0.0f});
    // Grown once, then written in place.
    batch.vertices.resize(first + static_cast<size_t>(n) * 3);
    // Must be taken after the resize, which can move the storage.
    float* v = batch.vertices.data() + first;
    for (int i = 0; i < n; ++i, v += 3) {
        const double sine = table[static_cast<size_t>(i) * 2];
        const double cosine = table[static_cast<size_t>(i) * 2 + 1];
        // Sine goes with x and cosine with y, so the loop starts at the top of the circle.
        v[0] = static_cast<float>(cx + sine * r);
        v[1] = static_cast<float>(cy + cosine * r);
        v[2] = 0.0f;
    }
    primitiveAdded();
}

void OpenGlLib::drawPoint(float x, float y)
{
    // Points bypass the batch; fetching the backend draws earlier primitives first, so the drawing
    // order holds.
    GlBackend& g = gl();
    g.color3f(penColor[0], penColor[1], penColor[2]);
    g.pointSize(pointSize);
    g.begin(GL_POINTS);
    g.vertex3f(x, y, 0.0f);
    g.end();
}

void OpenGlLib::setStipple(int factor)
{
    // Lines gathered earlier are drawn before the pattern takes effect. Its bits alternate, and
    // factor stretches each one: 2 gives runs of two pixels on and two off.
    gl().lineStipple(factor, 0xAAAA);
    gl().enable(GL_LINE_STIPPLE);
}

int OpenGlLib::textWidth(const char* text, int font)
{
    return text ? backend().bitmapLength(font, text) : 0;
}

void OpenGlLib::drawText(float x, float y, const char* text, int font)
{
    if (linesOff() || !text || !hglrc)
        return;
    GlBatch& batch = batchFor(penColor);
    const size_t n = std::strlen(text);
    // Start and length are in characters of the shared string. The text is copied there, so the
    // caller's buffer need not survive until the flush.
    batch.items.push_back({GlBatch::kText, font, static_cast<int>(batch.texts.size()), static_cast<int>(n), x, y});
    batch.texts.append(text, n);
    primitiveAdded();
}

void OpenGlLib::drawLabel(float x, float y, const char* text, int font)
{
    if (!text)
        return;
    if (viewMode == kPlanView) {
        if (linesOff())
            return;
        const int w = textWidth(text, font);
        if (hglrc) {
            GlBatch& batch = batchFor(labelColor);
            // The index counts integers, four to a box. The box goes in before the text so that
            // the text lies on top; for x 100, y 50 and width 30 it spans 96, 46 to 134, 62.
            batch.items.push_back({GlBatch::kBox, 0, static_cast<int>(batch.boxes.size()), 1, 0.0f, 0.0f});
            batch.boxes.insert(batch.boxes.end(), {static_cast<int>(x - 4.0f), static_cast<int>(y - 4.0f),
                                                   static_cast<int>(x + w + 4.0f), static_cast<int>(y + 12.0f)});
            primitiveAdded();
        }
    }
    drawText(x, y, text, font);
}

// Saves the pen colour as it stands, intensity included, so popColor restores it exactly.
void OpenGlLib::pushColor(int colorref, float intensity)
{
    colorStack().addElem(new SavedColor{{penColor[0], penColor[1], penColor[2]}}, MULTIPLE);
    setRgb(penColor, colorref, intensity);
}

void OpenGlLib::popColor()
{
    DArray<SavedColor>& stack = colorStack();
    const int n = stack.nbElem();
    // An unmatched pop leaves the pen as it is.
    if (n == 0)
        return;
    // Copied out before delElem removes the entry it is read from.
    std::copy(stack[n - 1]->rgb, stack[n - 1]->rgb + 3, penColor);
    stack.delElem(n - 1, -1);
}

double vecDot(const double* a, const double* b, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += a[i] * b[i];
    return sum;
}

// The result lives in one static buffer that the next call overwrites, so copy it to keep it. The
// local c lets a or b point to that buffer.
const double* vecCross(const double a[3], const double b[3])
{
    static double result[3];
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::copy(c, c + 3, result);
    return result;
}

// The angle is in radians and turns counter-clockwise with y up: (1, 0) by pi/2 gives (0, 1). The
// inputs are passed by value, so ox and oy may point to the caller's own x and y.
void rotate2D(float x, float y, float angle, float* ox, float* oy)
{
    *ox = x * std::cos(angle) - y * std::sin(angle);
    *oy = x * std::sin(angle) + y * std::cos(angle);
}

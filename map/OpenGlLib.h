#pragma once

// The OpenGL view of a map pane: one rendering context on one window and the view state around
// it (view mode, projection, the camera of the 3-D and globe modes, the pen, the inset panels and
// the context pointers handed to plug-ins), with the primitives and the texture loaders. The
// primitives drawn with one pen are gathered and handed to the backend together when it gathers
// (the program's library), else one by one. Plug-ins read the object in place: its fields keep
// their order (offsets pinned in OpenGlLib.cpp). Every GL call goes through glBackend(), and into
// nothing while no context was made.
//
// In plan mode one GL unit is one window pixel, origin at the bottom-left corner.

#include <cstdio>

#include "core/Array.h"
#include "core/WCoord.h"
#include "map/GlBackend.h"

class DbOptions;
class EntScnRep;
class Preferences;
class TGALoader;
class JPGLoader;
class PNGLoader;
class GIFLoader;
class BMPLoader;

// The camera of the 3-D and globe modes; angles in degrees.
struct Camera {
    int kind;  // 1 3-D, 2 globe
    float eye[3];
    float target[3];
    double distance;
    double azimuth;
    double elevation;
    float scale;
    float zNear;
    float zFar;
    float pendingAzimuth;
    float pendingElevation;
};

struct InsetPanel {
    int shown;
    int pending;  // a change not drawn yet
    float x0, y0, x1, y1;
};

struct AltitudePanel {
    int shown;
    int pending;  // a change not drawn yet
    float x0, y0, x1, y1;
    float minAltitude;
    float maxAltitude;
    float altitude;
};

struct ProfilePanel {
    int shown;
    int pending;  // the second point of the line is still to come
    float x0, y0, x1, y1;
    float minAltitude;
    float maxAltitude;
    float altitude;
    WCoord start;
    WCoord end;
};

// A saved pen colour of the colour stack.
struct SavedColor {
    float rgb[3];
};

// The per-frame pools "penP", "colP" (the colour stack) and "bkgP", emptied by endFrame.
DArray<SavedColor>& penPool();
DArray<SavedColor>& colorStack();
DArray<SavedColor>& backgroundPool();

// The picture record a feature manager receives: a pixel block and its size.
struct PictureRecord {
    unsigned char* pixels;
    int width;
    int height;
};

// The bitmap fonts of texts and labels.
enum MapFont { kFont9x15, kFont8x13, kTimes10, kTimes24, kHelvetica10, kHelvetica12, kHelvetica18 };

// Vectors of doubles: the sum of n products (0 for n <= 0); the cross product in one static result
// that the next call overwrites; a 2-D rotation by an angle in radians.
double vecDot(const double* a, const double* b, int n);
const double* vecCross(const double a[3], const double b[3]);
void rotate2D(float x, float y, float angle, float* ox, float* oy);

class OpenGlLib {
public:
    static constexpr double kEarthRadiusKm = 6378137.0 / 1000.0;
    // The view modes.
    enum : int { kPlanView = 0, k3DView = 1, kGlobeView = 2, kEditorView = 3 };

    explicit OpenGlLib(const char* name);
    ~OpenGlLib();
    OpenGlLib(const OpenGlLib&) = delete;
    OpenGlLib& operator=(const OpenGlLib&) = delete;

    // The context on a window: control is the window, device its drawing surface and context the
    // rendering context the window made (current now); w and h its client size.
    void createContext(void* control, void* device, void* context, int w, int h);
    int bSetupPixelFormat(void* device);
    void releaseContext();
    void initView(int w, int h);
    // setViewport when both sides are positive.
    void resize(int w, int h);
    void setViewport(int w, int h);
    void setProjection();
    void setOrtho2D();
    void beginOverlay();
    void endOverlay();
    // A Windows colour value 0x00BBGGRR.
    void setClearColor(int colorref, float alpha);
    void beginFrame();
    void clearWindow();

    void setZoom(float z);
    int isVisible(float x, float y, float z);
    int rectVisible(float xa, float ya, float xb, float yb, float z);

    void switchTo3D();
    void switchToGlobe();
    void resetCamera(const float p[3]);
    void setTarget(const float p[3]);
    void updateCamera();
    void moveAlongX(float d);
    void moveAlongY(float d);
    void zoomCamera(float d);
    void turnAzimuth(float d);
    void turnElevation(float d);
    // Whether the target is the earth's centre.
    bool targetsEarthCentre() const;

    void setContextPointers(int* tool, void* keys, void* mouse, void* pick, void* band, void* zoomBox, void* rtc,
                            FILE* log);
    void setOptionPointers(Preferences* preferences, DbOptions* options);
    void markSimulation() { simFlag = 1; }

    // Primitives (OpenGlLib.cpp); a lineWidth of 0 draws nothing but points.
    void drawLine2D(float x0, float y0, float x1, float y1);
    void drawLine(float x0, float y0, float z0, float x1, float y1, float z1);
    void drawRect(float x0, float y0, float x1, float y1);
    void drawSquare(float x, float y, float size);
    void drawSquareAt(const float p[3], float size);
    void drawCircle(float cx, float cy, float r);
    void drawPoint(float x, float y);
    void setStipple(int factor);
    int textWidth(const char* text, int font);
    void drawText(float x, float y, const char* text, int font);
    void drawLabel(float x, float y, const char* text, int font);
    void pushColor(int colorref, float intensity);
    void popColor();
    // The vertex count drawCircle uses for a radius.
    static int circleVertices(float r);

    // Textures (Textures.cpp).
    GLuint loadTexture(const char* path, int* width, int* height);
    int loadImage(const char* path, GLuint* texture, int* width, int* height);
    // Frees a texture a plug-in loaded for its drawing.
    void releaseTexture(GLuint texture);
    static void freeImage(PictureRecord* record);

    // The backend of this view: the installed one while a context exists, else nothing. The
    // primitives gathered so far are drawn first, so that calls keep their order.
    GlBackend& gl() const;
    // Hands the primitives gathered so far to the backend.
    void flushPrimitives() const;
    // Whether the lines, loops and texts drawn now within the box (z 0) show nothing: the
    // backend knows the box lies beyond the viewport by more than the line width.
    bool beyondView(float x0, float y0, float x1, float y1) const;

    float worldRect[4] = {};
    int viewWidth = 800;
    int viewHeight = 800;
    int centred = 1;
    float zoom = -1.0f;
    void* rtcBlock = nullptr;
    int* currentTool = nullptr;
    void* pickedObject = nullptr;
    void* keyState = nullptr;
    void* mouseRecord = nullptr;
    void* mapPick = nullptr;
    void* bandRect = nullptr;
    void* zoomRect = nullptr;
    FILE* guiLog = nullptr;
    int contextWord = 0;
    int updWord = 0;
    int simFlag = 1;
    void* hostPointer = nullptr;
    float pixelScale = 1.0f;  // screen pixels per map pixel
    float hostScale[2] = {1.0f, 1.0f};
    Camera camera = {};
    EntScnRep* graphicsEntity[2] = {};
    InsetPanel overviewPanel = {};
    AltitudePanel scalePanel = {};
    ProfilePanel profilePanel = {};
    WCoord spare;
    TGALoader* tgaLoader = nullptr;
    JPGLoader* jpgLoader = nullptr;
    PNGLoader* pngLoader = nullptr;
    GIFLoader* gifLoader = nullptr;
    BMPLoader* bmpLoader = nullptr;
    int spareWords[2] = {};
    int viewportWidth = 0;
    int viewportHeight = 0;
    void* hwnd = nullptr;
    void* hglrc = nullptr;
    void* hdc = nullptr;
    char* name = nullptr;
    int terrainWord = 0;
    int orthoLoaded = 0;
    int viewMode = 0;
    DbOptions* dbOptions = nullptr;
    Preferences* prefs = nullptr;
    void* tess = nullptr;
    Camera saved3D = {};
    Camera savedGlobe = {};
    float penColor[3] = {1.0f, 1.0f, 1.0f};
    float labelColor[3] = {1.0f, 1.0f, 1.0f};
    int penWord = 0;
    float verticalScale = 1.0f;
    float lineWidth = 1.0f;
    float pointSize = 1.0f;
    int endWord = 0;

protected:
    // The end of every frame: the buffers swapped, the per-frame pools emptied.
    void swapAndEmptyPools();

private:
    GlBackend& backend() const { return hglrc ? glBackend() : noContext(); }
    // The batch a primitive in that colour with the current line width goes into.
    GlBatch& batchFor(const float (&rgb)[3]);
    void addLoop(const float* xyz, int n);
    void primitiveAdded();
    bool linesOff() const { return lineWidth == 0.0f; }
    void applyPerspective(double fovy, int w, int h);
};

#pragma once

// The OpenGL, GLU and GLUT calls of the map's drawing library, behind one interface: the
// program draws through the real library (openGlLibrary), tests install a recorder. The base
// class answers every call with nothing: it stands for "no context", into which drawing goes
// when the rendering context could not be made.

#include <GL/gl.h>

#include <string>
#include <vector>

// Primitives drawn with one pen (colour and line width) in the order they were drawn: line
// loops, lines (two vertices each), filled boxes and bitmap-font texts at their raster points.
// The view gathers them and hands them to the backend at once.
struct GlBatch {
    enum Kind : unsigned char { kLoop, kLines, kBox, kText };
    struct Item {
        Kind kind;
        int font;   // a text's font
        int first;  // the first vertex, box corner or text character
        int count;  // vertices or characters
        float x, y; // a text's raster point
    };

    void clear();
    bool empty() const { return items.empty(); }

    void* context = nullptr;  // the rendering context drawn into
    float color[3] = {};
    float lineWidth = 1.0f;
    std::vector<Item> items;
    std::vector<float> vertices;  // x, y, z
    std::vector<int> boxes;       // x0, y0, x1, y1
    std::string texts;
};

class GlBackend {
public:
    virtual ~GlBackend() = default;

    // The rendering context on a device: the pixel format chosen and set (1, or 0 when refused),
    // the context made (its handle, null when none) and made current, released and presented.
    virtual int choosePixelFormat(void*) { return 0; }
    virtual int setPixelFormat(void*) { return 0; }
    virtual void* createContext(void*, void*) { return nullptr; }
    virtual void makeCurrent(void*, void*) {}
    virtual void deleteContext(void*) {}
    virtual void swapBuffers(void*) {}

    virtual void clearColor(float, float, float, float) {}
    virtual void clearDepth(double) {}
    virtual void clear(GLbitfield) {}
    virtual void viewport(int, int, int, int) {}
    virtual void enable(GLenum) {}
    virtual void disable(GLenum) {}
    virtual void depthMask(bool) {}
    virtual void hint(GLenum, GLenum) {}

    virtual void matrixMode(GLenum) {}
    virtual void loadIdentity() {}
    virtual void pushMatrix() {}
    virtual void popMatrix() {}
    virtual void scaled(double, double, double) {}
    virtual void translatef(float, float, float) {}
    virtual void rotatef(float, float, float, float) {}
    virtual void ortho2D(double, double, double, double) {}
    virtual void perspective(double, double, double, double) {}
    virtual void lookAt(const double (&)[3], const double (&)[3], const double (&)[3]) {}

    virtual void color3f(float, float, float) {}
    virtual void color4f(float, float, float, float) {}
    virtual void blendFunc(GLenum, GLenum) {}
    virtual void lineWidth(float) {}
    virtual void pointSize(float) {}
    virtual void lineStipple(int, unsigned short) {}
    virtual void begin(GLenum) {}
    virtual void vertex3f(float, float, float) {}
    virtual void texCoord2f(float, float) {}
    virtual void end() {}
    virtual void recti(int, int, int, int) {}

    // Bitmap-font texts; font is the index of the drawing library's font table (0 to 6).
    virtual void rasterPos2f(float, float) {}
    virtual void bitmapCharacter(int, int) {}
    virtual int bitmapLength(int, const char*) { return 0; }

    virtual GLuint genTexture() { return 0; }
    virtual void bindTexture(GLuint) {}
    virtual void texImage2D(int, int, int, GLenum, const unsigned char*) {}
    virtual void texParameteri(GLenum, GLint) {}
    virtual void deleteTexture(GLuint) {}

    // The tessellator handle of the view (GLU), deleted with it.
    virtual void deleteTess(void*) {}

    // A batch, here item by item in its order through the calls above. A backend that gathers
    // is handed the primitives of a pen together, else each as it is drawn.
    virtual void drawBatch(const GlBatch& batch);
    virtual bool gathers() const { return false; }
    // Whether what is drawn now into context within the box of points lo to hi shows nothing,
    // the box lying beyond the viewport by more than margin pixels; here never known.
    virtual bool beyondView(void* /*context*/, const float (&)[3], const float (&)[3], float /*margin*/)
    {
        return false;
    }
    // A call other than a gathered primitive comes next: the matrices or the viewport may change.
    virtual void viewMayChange() {}
};

// The backend every drawing object issues its calls through: the one a test installed, else the
// program's library (nothing until the program sets the real one).
GlBackend& glBackend();
// Installs a test's backend (null: none) and returns the one installed before.
GlBackend* installGlBackend(GlBackend* backend);
// The program's library (null: nothing).
void setGlLibrary(GlBackend* backend);
// The real OpenGL, GLU and GLUT calls (OpenGlBackend.cpp): only what shows a view links them.
// It draws a batch with vertex arrays by kind and the texts as one texture of their glyphs,
// leaving out what falls outside the viewport.
GlBackend& openGlLibrary();
// The same library drawing each batch item by item: the picture the arrays must match.
GlBackend& openGlItemByItem();
// What drawing goes into without a context: nothing.
GlBackend& noContext();

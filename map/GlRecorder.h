#pragma once

// A GlBackend for tests: it installs itself for its lifetime, records what is drawn (shapes with
// their pen, filled boxes, texts with their font and colour) and every call as a line of text,
// and makes a context unless told to refuse the pixel format.

#include <string>
#include <vector>

#include "map/GlBackend.h"

class GlRecorder : public GlBackend {
public:
    struct Vertex {
        float x, y, z;
    };
    struct Shape {
        GLenum mode;
        std::vector<Vertex> vertices;
        float color[3];
        float lineWidth;
        float pointSize;
        int stipple;  // the stipple factor, 0 when off
    };
    struct Box {
        int x0, y0, x1, y1;
        float color[3];
    };
    struct Text {
        float x, y;
        std::string text;
        int font;
        float color[3];
    };

    GlRecorder() : previous_(installGlBackend(this)) {}
    ~GlRecorder() override { installGlBackend(previous_); }
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    // 1: ChoosePixelFormat fails, 2: SetPixelFormat fails.
    int refuse = 0;
    // Each character of a bitmap font is this wide.
    int charWidth = 7;

    std::vector<std::string> calls;
    std::vector<Shape> shapes;
    std::vector<Box> boxes;
    std::vector<Text> texts;
    int swaps = 0;
    float clearRgba[4] = {};

    // The calls whose line starts with the text.
    std::vector<std::string> callsOf(const char* name) const;
    void reset();

    int choosePixelFormat(void*) override;
    int setPixelFormat(void*) override;
    void* createContext(void*, void* context) override;
    void makeCurrent(void* dc, void* context) override;
    void deleteContext(void*) override;
    void swapBuffers(void*) override;

    void clearColor(float r, float g, float b, float a) override;
    void clearDepth(double depth) override;
    void clear(GLbitfield mask) override;
    void viewport(int x, int y, int w, int h) override;
    void enable(GLenum cap) override;
    void disable(GLenum cap) override;
    void depthMask(bool on) override;
    void hint(GLenum target, GLenum mode) override;

    void matrixMode(GLenum mode) override;
    void loadIdentity() override;
    void pushMatrix() override;
    void popMatrix() override;
    void scaled(double x, double y, double z) override;
    void translatef(float x, float y, float z) override;
    void rotatef(float angle, float x, float y, float z) override;
    void ortho2D(double l, double r, double b, double t) override;
    void perspective(double fovy, double aspect, double zNear, double zFar) override;
    void lookAt(const double (&eye)[3], const double (&at)[3], const double (&up)[3]) override;

    void color3f(float r, float g, float b) override;
    void lineWidth(float width) override;
    void pointSize(float size) override;
    void lineStipple(int factor, unsigned short pattern) override;
    void begin(GLenum mode) override;
    void vertex3f(float x, float y, float z) override;
    void end() override;
    void recti(int x0, int y0, int x1, int y1) override;

    void rasterPos2f(float x, float y) override;
    void bitmapCharacter(int font, int c) override;
    int bitmapLength(int font, const char* text) override;

    GLuint genTexture() override;
    void bindTexture(GLuint name) override;
    void deleteTexture(GLuint name) override;
    void texImage2D(int components, int w, int h, GLenum format, const unsigned char* pixels) override;
    void texParameteri(GLenum name, GLint value) override;
    void deleteTess(void* tess) override;

    // The pixels of the last texImage2D.
    std::vector<unsigned char> texturePixels;

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));

    GlBackend* previous_;
    int context_ = 0;
    GLuint lastTexture_ = 0;
    float color_[3] = {1.0f, 1.0f, 1.0f};
    float lineWidth_ = 1.0f;
    float pointSize_ = 1.0f;
    int stippleFactor_ = 0;
    bool stippleOn_ = false;
    bool inShape_ = false;
    bool textOpen_ = false;
    float raster_[2] = {};
    float rasterColor_[3] = {};
};

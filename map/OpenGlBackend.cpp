// The real OpenGL, GLU and GLUT calls. The context is made and presented by the window that
// shows the view (a Qt OpenGL widget): here it is only checked and handed back.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdlib>
#include <iterator>

#include "map/GlBackend.h"

namespace {

constexpr GLenum kProfileMask = 0x9126;  // GL_CONTEXT_PROFILE_MASK
constexpr GLint kCoreProfile = 0x1;      // GL_CONTEXT_CORE_PROFILE_BIT

bool contextCurrent()
{
    return glGetString(GL_VERSION) != nullptr;
}

// GLUT is set up once, and only when a context is current on an X display: without one no
// GLUT call is made.
bool glutReady()
{
    static bool ready = false;
    if (ready)
        return true;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !contextCurrent())
        return false;
    int argc = 1;
    char name[] = "brindlex";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    ready = true;
    return true;
}

void* font(int index)
{
    static void* const fonts[] = {GLUT_BITMAP_9_BY_15,    GLUT_BITMAP_8_BY_13,   GLUT_BITMAP_TIMES_ROMAN_10,
                                  GLUT_BITMAP_TIMES_ROMAN_24, GLUT_BITMAP_HELVETICA_10, GLUT_BITMAP_HELVETICA_12,
                                  GLUT_BITMAP_HELVETICA_18};
    return index >= 0 && index < static_cast<int>(std::size(fonts)) ? fonts[index] : nullptr;
}

class OpenGl final : public GlBackend {
public:
    int choosePixelFormat(void*) override { return contextCurrent() ? 1 : 0; }
    // The fixed-function calls need a compatibility context.
    int setPixelFormat(void*) override
    {
        GLint mask = 0;
        glGetIntegerv(kProfileMask, &mask);
        while (glGetError() != GL_NO_ERROR) {
        }
        return (mask & kCoreProfile) ? 0 : 1;
    }
    void* createContext(void*, void* context) override { return context; }

    void clearColor(float r, float g, float b, float a) override { glClearColor(r, g, b, a); }
    void clearDepth(double depth) override { glClearDepth(depth); }
    void clear(GLbitfield mask) override { glClear(mask); }
    void viewport(int x, int y, int w, int h) override { glViewport(x, y, w, h); }
    void enable(GLenum cap) override { glEnable(cap); }
    void disable(GLenum cap) override { glDisable(cap); }
    void depthMask(bool on) override { glDepthMask(on ? GL_TRUE : GL_FALSE); }
    void hint(GLenum target, GLenum mode) override { glHint(target, mode); }

    void matrixMode(GLenum mode) override { glMatrixMode(mode); }
    void loadIdentity() override { glLoadIdentity(); }
    void pushMatrix() override { glPushMatrix(); }
    void popMatrix() override { glPopMatrix(); }
    void scaled(double x, double y, double z) override { glScaled(x, y, z); }
    void translatef(float x, float y, float z) override { glTranslatef(x, y, z); }
    void rotatef(float angle, float x, float y, float z) override { glRotatef(angle, x, y, z); }
    void ortho2D(double l, double r, double b, double t) override { gluOrtho2D(l, r, b, t); }
    void perspective(double fovy, double aspect, double zNear, double zFar) override
    {
        gluPerspective(fovy, aspect, zNear, zFar);
    }
    void lookAt(const double (&eye)[3], const double (&at)[3], const double (&up)[3]) override
    {
        gluLookAt(eye[0], eye[1], eye[2], at[0], at[1], at[2], up[0], up[1], up[2]);
    }

    void color3f(float r, float g, float b) override { glColor3f(r, g, b); }
    void color4f(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    void blendFunc(GLenum source, GLenum target) override { glBlendFunc(source, target); }
    void lineWidth(float width) override { glLineWidth(width); }
    void pointSize(float size) override { glPointSize(size); }
    void lineStipple(int factor, unsigned short pattern) override { glLineStipple(factor, pattern); }
    void begin(GLenum mode) override { glBegin(mode); }
    void vertex3f(float x, float y, float z) override { glVertex3f(x, y, z); }
    void texCoord2f(float s, float t) override { glTexCoord2f(s, t); }
    void end() override { glEnd(); }
    void recti(int x0, int y0, int x1, int y1) override { glRecti(x0, y0, x1, y1); }

    void rasterPos2f(float x, float y) override { glRasterPos2f(x, y); }
    void bitmapCharacter(int index, int c) override
    {
        if (void* f = font(index); f && glutReady())
            glutBitmapCharacter(f, c);
    }
    int bitmapLength(int index, const char* text) override
    {
        void* f = font(index);
        return f && text && glutReady() ? glutBitmapLength(f, reinterpret_cast<const unsigned char*>(text)) : 0;
    }

    GLuint genTexture() override
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        return name;
    }
    void bindTexture(GLuint name) override { glBindTexture(GL_TEXTURE_2D, name); }
    // The rows come packed: an RGB row of a width not a multiple of 4 has no padding.
    void texImage2D(int components, int w, int h, GLenum format, const unsigned char* pixels) override
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, components, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    }
    void texParameteri(GLenum name, GLint value) override { glTexParameteri(GL_TEXTURE_2D, name, value); }
    void deleteTexture(GLuint name) override { glDeleteTextures(1, &name); }

    void deleteTess(void* tess) override { gluDeleteTess(static_cast<GLUtesselator*>(tess)); }
};

} // namespace

GlBackend& openGlLibrary()
{
    static OpenGl library;
    return library;
}

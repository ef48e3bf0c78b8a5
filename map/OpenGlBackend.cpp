// The real OpenGL, GLU and GLUT calls. The context is made and presented by the window that
// shows the view (a Qt OpenGL widget): here it is only checked and handed back.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "map/GlBackend.h"

// GLUT's bitmap font records, which glutBitmapCharacter draws from with glBitmap: a glyph is
// its advance (its width) and then its rows from the bottom, each padded to whole bytes.
struct GlutFontRecord {
    const char* name;
    int quantity;
    int height;
    const GLubyte** characters;
    float xorig;
    float yorig;
};
extern "C" GlutFontRecord fgFontFixed9x15, fgFontFixed8x13, fgFontTimesRoman10, fgFontTimesRoman24,
    fgFontHelvetica10, fgFontHelvetica12, fgFontHelvetica18;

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

class OpenGl : public GlBackend {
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

constexpr int kFonts = 7;
constexpr int kGlyphs = 256;
constexpr int kFontPictureWidth = 512;

GlutFontRecord* fontRecord(int index)
{
    static GlutFontRecord* const records[kFonts] = {&fgFontFixed9x15,    &fgFontFixed8x13,   &fgFontTimesRoman10,
                                                   &fgFontTimesRoman24, &fgFontHelvetica10, &fgFontHelvetica12,
                                                   &fgFontHelvetica18};
    return records[index];
}

// The glyphs of a bitmap font laid out in rows of one alpha picture.
struct FontPicture {
    struct Glyph {
        int u = 0, v = 0, width = 0;
    };
    bool usable = false;
    int width = kFontPictureWidth;
    int height = 0;
    int glyphHeight = 0;
    float xorig = 0.0f, yorig = 0.0f;
    std::array<Glyph, kGlyphs> glyphs{};
    std::vector<GLubyte> alpha;
};

// The picture of a font, unusable when GLUT's records do not agree with what GLUT answers.
FontPicture pictureOf(int index)
{
    FontPicture picture;
    const GlutFontRecord& record = *fontRecord(index);
    void* handle = font(index);
    if (record.height != glutBitmapHeight(handle) || record.quantity < kGlyphs || !record.characters)
        return picture;
    picture.glyphHeight = record.height;
    picture.xorig = record.xorig;
    picture.yorig = record.yorig;
    int x = 0;
    int y = 0;
    for (int c = 1; c < kGlyphs; ++c) {
        const GLubyte* face = record.characters[c];
        if (!face || face[0] != glutBitmapWidth(handle, c))
            return picture;
        if (x + face[0] > kFontPictureWidth) {
            x = 0;
            y += record.height;
        }
        picture.glyphs[static_cast<size_t>(c)] = {x, y, face[0]};
        x += face[0];
    }
    picture.height = y + record.height;
    picture.alpha.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    for (int c = 1; c < kGlyphs; ++c) {
        const GLubyte* face = record.characters[c];
        const FontPicture::Glyph& glyph = picture.glyphs[static_cast<size_t>(c)];
        const int rowBytes = (glyph.width + 7) / 8;
        for (int row = 0; row < record.height; ++row)
            for (int i = 0; i < glyph.width; ++i)
                if (face[1 + row * rowBytes + i / 8] & (0x80 >> (i % 8)))
                    picture.alpha[static_cast<size_t>(glyph.v + row) * picture.width + glyph.u + i] = 0xFF;
    }
    picture.usable = true;
    return picture;
}

const FontPicture& fontPicture(int index)
{
    static std::array<std::unique_ptr<FontPicture>, kFonts> pictures;
    std::unique_ptr<FontPicture>& picture = pictures[static_cast<size_t>(index)];
    if (!picture)
        picture = std::make_unique<FontPicture>(pictureOf(index));
    return *picture;
}

// Where the current matrices and viewport put a point.
struct WindowMap {
    WindowMap()
    {
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + r] * modelview[c * 4 + k];
                m[c * 4 + r] = sum;
            }
        // Each axis scaled and moved alone, w left at 1: the window's x follows x alone, its y y.
        axisAligned = m[1] == 0.0 && m[2] == 0.0 && m[3] == 0.0 && m[4] == 0.0 && m[6] == 0.0 && m[7] == 0.0
                      && m[8] == 0.0 && m[9] == 0.0 && m[11] == 0.0 && m[15] == 1.0;
    }
    // The raster point of a point as glRasterPos sets it, in single precision and in the same
    // steps; false when the point is outside the view volume, where the raster point is invalid.
    bool rasterPoint(float x, float y, float* window) const
    {
        const float p[4] = {x, y, 0.0f, 1.0f};
        float eye[4];
        float clip[4];
        transform(modelview, p, eye);
        transform(projection, eye, clip);
        if (clip[0] > clip[3] || clip[0] < -clip[3] || clip[1] > clip[3] || clip[1] < -clip[3] || clip[2] > clip[3]
            || clip[2] < -clip[3])
            return false;
        const float d = clip[3] == 0.0f ? 1.0f : 1.0f / clip[3];
        const float half[2] = {static_cast<float>(viewport[2]) / 2.0f, static_cast<float>(viewport[3]) / 2.0f};
        window[0] = clip[0] * d * half[0] + (half[0] + static_cast<float>(viewport[0]));
        window[1] = clip[1] * d * half[1] + (half[1] + static_cast<float>(viewport[1]));
        window[2] = clip[2] * d * 0.5f + 0.5f;
        return true;
    }
    static void transform(const float* m, const float* p, float* out)
    {
        for (int r = 0; r < 4; ++r)
            out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
    }
    // Whether a box of points whose window bounds lie beyond the viewport by more than the
    // margin on one side, none of them behind the eye.
    bool outside(const float* lo, const float* hi, float margin) const
    {
        if (axisAligned)
            return outsideAligned(lo, hi, margin);
        // The products of each bound with its column of the matrix, made once for the corners
        // that share it; a corner's clip coordinates add its three in the order of x, y, z.
        double terms[3][2][4];
        for (int axis = 0; axis < 3; ++axis)
            for (int r = 0; r < 4; ++r) {
                terms[axis][0][r] = m[axis * 4 + r] * lo[axis];
                terms[axis][1][r] = m[axis * 4 + r] * hi[axis];
            }
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        // A flat box has four corners.
        const int corners = lo[2] == hi[2] ? 4 : 8;
        for (int corner = 0; corner < corners; ++corner) {
            const double* tx = terms[0][corner & 1];
            const double* ty = terms[1][(corner >> 1) & 1];
            const double* tz = terms[2][(corner >> 2) & 1];
            double c[4];
            for (int r = 0; r < 4; ++r)
                c[r] = tx[r] + ty[r] + tz[r] + m[12 + r];
            if (!(c[3] > 0.0))
                return false;
            // An orthographic view leaves w at 1: no division.
            const double nx = c[3] == 1.0 ? c[0] : c[0] / c[3];
            const double ny = c[3] == 1.0 ? c[1] : c[1] / c[3];
            const double x = windowX(nx);
            const double y = windowY(ny);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        return beyond(x0, y0, x1, y1, margin);
    }
    // The same answer when the view is axis aligned: the corners' window bounds are those of the
    // box's bounds, each found as the full product would find it (the other axes add zeros). A
    // bound that is not finite makes a corner's w NaN there: not outside.
    bool outsideAligned(const float* lo, const float* hi, float margin) const
    {
        const double bounds = static_cast<double>(lo[0]) + lo[1] + lo[2] + hi[0] + hi[1] + hi[2];
        if (!std::isfinite(bounds))
            return false;
        const double xa = windowX(m[0] * lo[0] + m[12]);
        const double xb = windowX(m[0] * hi[0] + m[12]);
        const double ya = windowY(m[5] * lo[1] + m[13]);
        const double yb = windowY(m[5] * hi[1] + m[13]);
        return beyond(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), margin);
    }
    double windowX(double nx) const { return (nx + 1.0) * 0.5 * viewport[2] + viewport[0]; }
    double windowY(double ny) const { return (ny + 1.0) * 0.5 * viewport[3] + viewport[1]; }
    bool beyond(double x0, double y0, double x1, double y1, float margin) const
    {
        return x1 < viewport[0] - margin || x0 > viewport[0] + viewport[2] + margin || y1 < viewport[1] - margin
               || y0 > viewport[1] + viewport[3] + margin;
    }
    float projection[16];
    float modelview[16];
    double m[16];
    GLint viewport[4];
    bool axisAligned = false;
};

// The library drawing each batch with vertex arrays by kind: the pen's boxes as quads, its
// loops in one call, its lines in one call and its texts as one texture of their glyphs, as
// glBitmap would place them; what lies beyond the viewport is left out.
class OpenGlArrays final : public OpenGl {
public:
    bool gathers() const override { return true; }
    // A context made anew holds none of the textures of one that had its handle before.
    void* createContext(void* device, void* context) override
    {
        textures_.erase(context);
        viewMayChange();
        return OpenGl::createContext(device, context);
    }
    void makeCurrent(void*, void*) override { viewMayChange(); }
    void deleteContext(void* context) override
    {
        textures_.erase(context);
        viewMayChange();
    }
    void swapBuffers(void*) override { viewMayChange(); }

    // The matrices and viewport are read once for the primitives gathered between two calls
    // that may change them.
    bool beyondView(void* context, const float (&lo)[3], const float (&hi)[3], float margin) override
    {
        if (!view_ || viewContext_ != context) {
            view_.emplace();
            viewContext_ = context;
        }
        return view_->outside(lo, hi, margin);
    }
    void viewMayChange() override { view_.reset(); }

    void drawBatch(const GlBatch& batch) override
    {
        viewMayChange();
        const WindowMap view;
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glLineWidth(batch.lineWidth);
        glColor3f(batch.color[0], batch.color[1], batch.color[2]);
        drawShapes(batch, view);
        drawTexts(batch, view);
        glPopClientAttrib();
    }

private:
    void drawShapes(const GlBatch& batch, const WindowMap& view)
    {
        quads_.clear();
        lines_.clear();
        firsts_.clear();
        counts_.clear();
        const float margin = batch.lineWidth + 1.0f;
        for (const GlBatch::Item& item : batch.items) {
            if (item.kind == GlBatch::kBox) {
                const int* box = &batch.boxes[static_cast<size_t>(item.first)];
                const float lo[3] = {static_cast<float>(std::min(box[0], box[2])),
                                     static_cast<float>(std::min(box[1], box[3])), 0.0f};
                const float hi[3] = {static_cast<float>(std::max(box[0], box[2])),
                                     static_cast<float>(std::max(box[1], box[3])), 0.0f};
                if (!view.outside(lo, hi, 1.0f))
                    for (int corner : {0, 1, 3, 2})
                        quads_.insert(quads_.end(), {static_cast<float>(box[corner & 1 ? 2 : 0]),
                                                     static_cast<float>(box[corner & 2 ? 3 : 1]), 0.0f});
                continue;
            }
            if (item.kind == GlBatch::kText)
                continue;
            const float* v = &batch.vertices[static_cast<size_t>(item.first) * 3];
            float lo[3] = {v[0], v[1], v[2]};
            float hi[3] = {v[0], v[1], v[2]};
            for (int i = 1; i < item.count; ++i)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[i * 3 + k]);
                    hi[k] = std::max(hi[k], v[i * 3 + k]);
                }
            if (view.outside(lo, hi, margin))
                continue;
            if (item.kind == GlBatch::kLines) {
                lines_.insert(lines_.end(), v, v + 6);
            } else {
                firsts_.push_back(item.first);
                counts_.push_back(item.count);
            }
        }
        if (!quads_.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, quads_.data());
            glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads_.size() / 3));
        }
        if (!firsts_.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, batch.vertices.data());
            glMultiDrawArrays(GL_LINE_LOOP, firsts_.data(), counts_.data(), static_cast<GLsizei>(firsts_.size()));
        }
        if (!lines_.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, lines_.data());
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() / 3));
        }
    }

    // A glyph where glBitmap puts it, in window pixels.
    struct Placed {
        int left, bottom;
        const FontPicture* picture;
        unsigned char c;
        float z;
    };

    // Each text starts at its raster point, unless that point is outside the view volume, and
    // each glyph at that point less the font's origin, as glBitmap rounds it. The glyphs in view
    // are copied into one picture of the pen's texts at each depth, drawn as one quad.
    void drawTexts(const GlBatch& batch, const WindowMap& view)
    {
        placed_.clear();
        bool ready = false;
        for (const GlBatch::Item& item : batch.items) {
            if (item.kind != GlBatch::kText || item.font < 0 || item.font >= kFonts)
                continue;
            // GLUT answers only once it is set up.
            if (!ready && !glutReady())
                return;
            ready = true;
            const FontPicture& picture = fontPicture(item.font);
            if (picture.usable)
                place(batch, item, picture, view);
            else
                drawTextOf(batch, item);
        }
        const auto nearer = [](const Placed& a, const Placed& b) { return a.z < b.z; };
        // In plan view all lie at one depth.
        if (!std::is_sorted(placed_.begin(), placed_.end(), nearer))
            std::stable_sort(placed_.begin(), placed_.end(), nearer);
        for (auto first = placed_.begin(); first != placed_.end();) {
            auto last = std::find_if(first, placed_.end(), [first](const Placed& p) { return p.z != first->z; });
            drawPlaced(batch.context, first, last, view);
            first = last;
        }
    }

    void place(const GlBatch& batch, const GlBatch::Item& item, const FontPicture& picture, const WindowMap& view)
    {
        float window[3];
        if (!view.rasterPoint(item.x, item.y, window))
            return;
        const GLint* vp = view.viewport;
        float x = window[0];
        constexpr float kEpsilon = 0.0001f;
        const float bottom = std::floor(window[1] + kEpsilon - picture.yorig);
        if (bottom + picture.glyphHeight <= vp[1] || bottom >= vp[1] + vp[3])
            return;
        for (int i = 0; i < item.count; ++i) {
            const auto c = static_cast<unsigned char>(batch.texts[static_cast<size_t>(item.first + i)]);
            const int width = picture.glyphs[c].width;
            const float left = std::floor(x + kEpsilon - picture.xorig);
            x += static_cast<float>(width);
            if (width > 0 && left + width > vp[0] && left < vp[0] + vp[2])
                placed_.push_back({static_cast<int>(left), static_cast<int>(bottom), &picture, c, window[2]});
        }
    }

    // A text of a font GLUT's records do not describe, character by character.
    void drawTextOf(const GlBatch& batch, const GlBatch::Item& item)
    {
        glRasterPos2f(item.x, item.y);
        for (int i = 0; i < item.count; ++i)
            bitmapCharacter(item.font, static_cast<unsigned char>(batch.texts[static_cast<size_t>(item.first + i)]));
    }

    GLuint textureOf(void* context)
    {
        GLuint& name = textures_[context];
        if (!name || !glIsTexture(name))
            glGenTextures(1, &name);
        return name;
    }

    // The glyphs' picture in the viewport, as a quad in window coordinates at their depth.
    void drawPlaced(void* context, std::vector<Placed>::const_iterator first, std::vector<Placed>::const_iterator last,
                    const WindowMap& view)
    {
        const GLint* vp = view.viewport;
        int x0 = vp[0] + vp[2], y0 = vp[1] + vp[3], x1 = vp[0], y1 = vp[1];
        for (auto p = first; p != last; ++p) {
            x0 = std::min(x0, p->left);
            y0 = std::min(y0, p->bottom);
            x1 = std::max(x1, p->left + p->picture->glyphs[p->c].width);
            y1 = std::max(y1, p->bottom + p->picture->glyphHeight);
        }
        x0 = std::max(x0, vp[0]);
        y0 = std::max(y0, vp[1]);
        x1 = std::min(x1, vp[0] + vp[2]);
        y1 = std::min(y1, vp[1] + vp[3]);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w <= 0 || h <= 0)
            return;
        image_.assign(static_cast<size_t>(w) * h, 0);
        for (auto p = first; p != last; ++p) {
            const FontPicture& picture = *p->picture;
            const FontPicture::Glyph& glyph = picture.glyphs[p->c];
            const int i0 = std::max(0, x0 - p->left);
            const int i1 = std::min(glyph.width, x1 - p->left);
            const int r0 = std::max(0, y0 - p->bottom);
            const int r1 = std::min(picture.glyphHeight, y1 - p->bottom);
            for (int r = r0; r < r1; ++r) {
                const GLubyte* from = &picture.alpha[static_cast<size_t>(glyph.v + r) * picture.width + glyph.u];
                GLubyte* to = &image_[static_cast<size_t>(p->bottom + r - y0) * w + (p->left - x0)];
                for (int i = i0; i < i1; ++i)
                    to[i] |= from[i];
            }
        }
        glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(vp[0], vp[0] + vp[2], vp[1], vp[1] + vp[3], 0.0, -1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_STIPPLE);
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textureOf(context));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, image_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        const float z = first->z;
        const float corners[] = {static_cast<float>(x0), static_cast<float>(y0), z, static_cast<float>(x1),
                                 static_cast<float>(y0), z, static_cast<float>(x1), static_cast<float>(y1), z,
                                 static_cast<float>(x0), static_cast<float>(y1), z};
        const float texels[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, corners);
        glTexCoordPointer(2, GL_FLOAT, 0, texels);
        glDrawArrays(GL_QUADS, 0, 4);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
    }

    std::map<void*, GLuint> textures_;
    std::optional<WindowMap> view_;
    void* viewContext_ = nullptr;
    std::vector<float> quads_;
    std::vector<Placed> placed_;
    std::vector<GLubyte> image_;
    std::vector<float> lines_;
    std::vector<GLint> firsts_;
    std::vector<GLsizei> counts_;
};

} // namespace

GlBackend& openGlLibrary()
{
    static OpenGlArrays library;
    return library;
}

GlBackend& openGlItemByItem()
{
    static OpenGl library;
    return library;
}

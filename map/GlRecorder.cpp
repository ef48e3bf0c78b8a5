/*
 * Turns drawing calls into data a test can inspect. Most calls add a formatted line to calls,
 * while pen, vertex and text calls add none and feed shapes, boxes and texts instead. The pen is
 * kept in members and copied into a record when that record starts, so a later colour or width
 * change leaves earlier records alone. Batches arrive through the base class's item-by-item
 * drawBatch and so end up in the same lists.
 */
#include "map/GlRecorder.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void GlRecorder::record(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer line to 255 characters and its terminating zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls.emplace_back(line);
}

std::vector<std::string> GlRecorder::callsOf(const char* name) const
{
    std::vector<std::string> found;
    const size_t n = std::strlen(name);
    // The name must end at a space or at the line's end: "clear" finds "clear 0x4000" but not
    // "clearColor 1 1 1 1".
    for (const std::string& call : calls)
        if (call.compare(0, n, name) == 0 && (call.size() == n || call[n] == ' '))
            found.push_back(call);
    return found;
}

// Pen, stipple, clear colour, texture pixels and the texture counter keep their values, so a shape
// drawn after a reset still has the colour set before it.
void GlRecorder::reset()
{
    calls.clear();
    shapes.clear();
    boxes.clear();
    texts.clear();
    swaps = 0;
}

int GlRecorder::choosePixelFormat(void*)
{
    record("choosePixelFormat");
    // The line is recorded before the refusal, so a test sees the attempt as well as the failure.
    return refuse == 1 ? 0 : 1;
}

int GlRecorder::setPixelFormat(void*)
{
    record("setPixelFormat");
    return refuse == 2 ? 0 : 1;
}

void* GlRecorder::createContext(void*, void*)
{
    record("createContext");
    // A member's address serves as the handle: never null, and the same at each call.
    return &context_;
}

void GlRecorder::makeCurrent(void* dc, void* context)
{
    // "on" takes both handles; a null in either one reads as a release.
    record("makeCurrent %s", dc && context ? "on" : "off");
}

void GlRecorder::deleteContext(void*)
{
    record("deleteContext");
}

void GlRecorder::swapBuffers(void*)
{
    record("swapBuffers");
    ++swaps;
}

void GlRecorder::clearColor(float r, float g, float b, float a)
{
    record("clearColor %g %g %g %g", r, g, b, a);
    clearRgba[0] = r;
    clearRgba[1] = g;
    clearRgba[2] = b;
    clearRgba[3] = a;
}

void GlRecorder::clearDepth(double depth)
{
    record("clearDepth %g", depth);
}

void GlRecorder::clear(GLbitfield mask)
{
    record("clear %#x", mask);
}

void GlRecorder::viewport(int x, int y, int w, int h)
{
    record("viewport %d %d %d %d", x, y, w, h);
}

void GlRecorder::enable(GLenum cap)
{
    record("enable %#x", cap);
    // Stippling is the one capability a shape's record carries; others show up in the call line
    // alone.
    if (cap == GL_LINE_STIPPLE)
        stippleOn_ = true;
}

void GlRecorder::disable(GLenum cap)
{
    record("disable %#x", cap);
    if (cap == GL_LINE_STIPPLE)
        stippleOn_ = false;
}

void GlRecorder::depthMask(bool on)
{
    record("depthMask %d", on ? 1 : 0);
}

void GlRecorder::hint(GLenum target, GLenum mode)
{
    record("hint %#x %#x", target, mode);
}

void GlRecorder::matrixMode(GLenum mode)
{
    record("matrixMode %s", mode == GL_PROJECTION ? "projection" : "modelview");
}

void GlRecorder::loadIdentity()
{
    record("loadIdentity");
}

void GlRecorder::pushMatrix()
{
    record("pushMatrix");
}

void GlRecorder::popMatrix()
{
    record("popMatrix");
}

void GlRecorder::scaled(double x, double y, double z)
{
    record("scaled %g %g %g", x, y, z);
}

void GlRecorder::translatef(float x, float y, float z)
{
    record("translatef %g %g %g", x, y, z);
}

void GlRecorder::rotatef(float angle, float x, float y, float z)
{
    record("rotatef %g %g %g %g", angle, x, y, z);
}

void GlRecorder::ortho2D(double l, double r, double b, double t)
{
    record("ortho2D %g %g %g %g", l, r, b, t);
}

void GlRecorder::perspective(double fovy, double aspect, double zNear, double zFar)
{
    record("perspective %g %g %g %g", fovy, aspect, zNear, zFar);
}

void GlRecorder::lookAt(const double (&eye)[3], const double (&at)[3], const double (&up)[3])
{
    record("lookAt %.3f %.3f %.3f %g %g %g %g %g %g", eye[0], eye[1], eye[2], at[0], at[1], at[2], up[0], up[1],
           up[2]);
}

void GlRecorder::color3f(float r, float g, float b)
{
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
}

void GlRecorder::lineWidth(float width)
{
    lineWidth_ = width;
}

void GlRecorder::pointSize(float size)
{
    pointSize_ = size;
}

void GlRecorder::lineStipple(int factor, unsigned short pattern)
{
    record("lineStipple %d %#x", factor, pattern);
    stippleFactor_ = factor;
}

void GlRecorder::begin(GLenum mode)
{
    record("begin %d", mode);
    // The factor counts only while stippling is on: after lineStipple with factor 3, a shape gets
    // 3 once GL_LINE_STIPPLE is enabled and 0 again once it is disabled.
    shapes.push_back({mode, {}, {color_[0], color_[1], color_[2]}, lineWidth_, pointSize_,
                      stippleOn_ ? stippleFactor_ : 0});
    inShape_ = true;
}

void GlRecorder::vertex3f(float x, float y, float z)
{
    // A vertex outside begin and end is dropped rather than added to the last finished shape.
    if (inShape_)
        shapes.back().vertices.push_back({x, y, z});
}

void GlRecorder::end()
{
    record("end");
    inShape_ = false;
}

void GlRecorder::recti(int x0, int y0, int x1, int y1)
{
    record("recti %d %d %d %d", x0, y0, x1, y1);
    boxes.push_back({x0, y0, x1, y1, {color_[0], color_[1], color_[2]}});
}

void GlRecorder::rasterPos2f(float x, float y)
{
    raster_[0] = x;
    raster_[1] = y;
    // OpenGL fixes a bitmap text's colour when the raster position is set, so a color3f between
    // here and the characters must not change the text's colour.
    for (int i = 0; i < 3; ++i)
        rasterColor_[i] = color_[i];
    textOpen_ = false;
}

void GlRecorder::bitmapCharacter(int font, int c)
{
    // textOpen_ is tested first, which keeps back() from being reached while texts is empty. A
    // font change in mid-text starts a new record at the same point, since the raster position is
    // not advanced by the characters.
    if (!textOpen_ || texts.back().font != font) {
        texts.push_back({raster_[0], raster_[1], "", font, {rasterColor_[0], rasterColor_[1], rasterColor_[2]}});
        textOpen_ = true;
    }
    texts.back().text += static_cast<char>(c);
}

int GlRecorder::bitmapLength(int, const char* text)
{
    // The font plays no part: with charWidth 7, "zoom" measures 28 in each of them.
    return text ? charWidth * static_cast<int>(std::strlen(text)) : 0;
}

GLuint GlRecorder::genTexture()
{
    record("genTexture");
    // Names start at 1, as 0 means no texture in OpenGL, and a deleted name is not handed out
    // again.
    return ++lastTexture_;
}

void GlRecorder::bindTexture(GLuint name)
{
    record("bindTexture %u", name);
}

void GlRecorder::deleteTexture(GLuint name)
{
    record("deleteTexture %u", name);
}

void GlRecorder::texImage2D(int components, int w, int h, GLenum format, const unsigned char* pixels)
{
    record("texImage2D %d %d %d %#x", components, w, h, format);
    // Rows are taken as packed, without padding: 3 by 2 pixels of 3 components copy 18 bytes,
    // which pixels must hold.
    texturePixels.assign(pixels, pixels + static_cast<size_t>(w) * h * components);
}

void GlRecorder::texParameteri(GLenum name, GLint value)
{
    record("texParameteri %#x %#x", name, value);
}

void GlRecorder::deleteTess(void*)
{
    record("deleteTess");
}

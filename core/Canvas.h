#pragma once

// The surface that model objects draw their diagrams on. The app paints it with QPainter,
// tests record it. It keeps a pen, a brush and a font as state that the drawing calls use.
// Colours are 0x00BBGGRR values as in the files (0x0000FF is red); coordinates are pixels.

#include <string>

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear };

// Font style bits.
enum FontStyle : int { FontPlain = 0, FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

// The font state of a canvas, to give it back after a drawing changed it.
struct CanvasFont {
    std::string name;
    int size = 8;
    int color = 0;
    int style = FontPlain;
    bool operator==(const CanvasFont&) const = default;
};

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setPenColor(int color) = 0;
    // A width of 0 draws the thinnest line.
    virtual void setPenWidth(int width) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setBrushColor(int color) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    virtual void setFontName(const char* name) = 0;
    // Size in points.
    virtual void setFontSize(int size) = 0;
    virtual void setFontColor(int color) = 0;
    // A combination of FontStyle bits.
    virtual void setFontStyle(int style) = 0;

    // The font in force, and the font set back as a whole.
    virtual CanvasFont font() const = 0;
    virtual void setFont(const CanvasFont& font) = 0;

    virtual int penColor() const = 0;
    virtual int brushColor() const = 0;

    // Lines with the pen, from the current position.
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void polyline(const CanvasPoint* points, int count) = 0;

    // Shapes outlined with the pen and filled with the brush; the right and bottom edges are
    // exclusive.
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void polygon(const CanvasPoint* points, int count) = 0;
    // Fills with the brush, no outline.
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    // The arc of the ellipse in the box, counter-clockwise from the ray towards (x1, y1) to the
    // ray towards (x2, y2).
    virtual void arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;

    // A text in the font with its top-left corner at (x, y), on the brush colour unless the brush
    // style is Clear. Texts are Latin-1.
    virtual void textOut(int x, int y, const char* text) = 0;
    // textOut from (x, y), with only what falls inside the rectangle drawn.
    virtual void textRect(int left, int top, int right, int bottom, int x, int y, const char* text) = 0;
    virtual int textWidth(const char* text) = 0;
    virtual int textHeight(const char* text) = 0;

    // The picture file (a BMP, PNG or JPEG) with its top-left corner at (x, y); a file that
    // cannot be read draws nothing.
    virtual void drawBitmap(int x, int y, const char* file) = 0;
};

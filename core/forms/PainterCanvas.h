/*
 * Implements the drawing interface on top of a QPainter that the caller owns. The private members
 * mirror the current pen, brush, font and position, because the painter alone cannot answer for
 * all of them; the setters change a member first and then derive the painter's state from it.
 */
#pragma once

#include <QFont>
#include <QPoint>

#include "core/Canvas.h"

class QPainter;

// The Canvas on a QPainter. It starts with the usual defaults: a black solid pen of width 1,
// a white solid brush and a black 8-point Arial.
class PainterCanvas : public Canvas {
public:
    // Keeps a reference, so the painter must outlive the canvas. The constructor changes the
    // painter's pen, brush and font and does not restore them afterwards.
    explicit PainterCanvas(QPainter& painter);

    void setPenColor(int color) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void setBrushColor(int color) override;
    void setBrushStyle(BrushStyle style) override;
    void setFontName(const char* name) override;
    void setFontSize(int size) override;
    void setFontColor(int color) override;
    void setFontStyle(int style) override;
    CanvasFont font() const override;
    void setFont(const CanvasFont& font) override;
    int penColor() const override { return penColor_; }
    int brushColor() const override { return brushColor_; }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(const CanvasPoint* points, int count) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void polygon(const CanvasPoint* points, int count) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const char* text) override;
    void textRect(int left, int top, int right, int bottom, int x, int y, const char* text) override;
    int textWidth(const char* text) override;
    int textHeight(const char* text) override;
    void drawBitmap(int x, int y, const char* file) override;

private:
    // Rebuilds the whole pen from colour, width and style, so it must follow a change to any of
    // the three.
    void applyPen();
    void applyBrush();

    QPainter& painter_;
    int penColor_ = 0;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    // Kept apart from penColor_, so that text and lines can differ in colour although QPainter
    // uses one pen for both.
    int fontColor_ = 0;
    QFont font_;
    // Where the next lineTo starts; (0, 0) until moveTo or lineTo sets it.
    QPoint position_;
};

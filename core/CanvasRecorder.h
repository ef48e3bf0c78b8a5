#pragma once

#include <string>
#include <vector>

#include "core/Canvas.h"

// A Canvas for tests: it draws nothing and records every drawing call with the pen, brush and
// font in force. Texts measure charWidth pixels per character and lineHeight pixels high.
class CanvasRecorder : public Canvas {
public:
    struct State {
        int penColor = 0;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        int brushColor = 0xFFFFFF;
        BrushStyle brushStyle = BrushStyle::Solid;
        std::string fontName = "Arial";
        int fontSize = 8;
        int fontColor = 0;
        int fontStyle = FontPlain;
    };

    struct Call {
        std::string op;           // "lineTo", "rectangle", "textOut" ...
        std::vector<int> args;    // coordinates in the order of the call
        std::string text;         // the text or picture file
        State state;
    };

    int charWidth = 7;
    int lineHeight = 13;

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<Call> callsOf(const std::string& op) const;
    // The texts written with textOut, in order.
    std::vector<std::string> texts() const;
    void clear() { calls_.clear(); }

    void setPenColor(int color) override { state_.penColor = color; }
    void setPenWidth(int width) override { state_.penWidth = width; }
    void setPenStyle(PenStyle style) override { state_.penStyle = style; }
    void setBrushColor(int color) override { state_.brushColor = color; }
    void setBrushStyle(BrushStyle style) override { state_.brushStyle = style; }
    void setFontName(const char* name) override { state_.fontName = name ? name : ""; }
    void setFontSize(int size) override { state_.fontSize = size; }
    void setFontColor(int color) override { state_.fontColor = color; }
    void setFontStyle(int style) override { state_.fontStyle = style; }
    CanvasFont font() const override
    {
        return {state_.fontName, state_.fontSize, state_.fontColor, state_.fontStyle};
    }
    void setFont(const CanvasFont& font) override
    {
        state_.fontName = font.name;
        state_.fontSize = font.size;
        state_.fontColor = font.color;
        state_.fontStyle = font.style;
    }
    int penColor() const override { return state_.penColor; }
    int brushColor() const override { return state_.brushColor; }

    void moveTo(int x, int y) override { record("moveTo", {x, y}); }
    void lineTo(int x, int y) override { record("lineTo", {x, y}); }
    void polyline(const CanvasPoint* points, int count) override { record("polyline", flatten(points, count)); }
    void rectangle(int left, int top, int right, int bottom) override
    {
        record("rectangle", {left, top, right, bottom});
    }
    void roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override
    {
        record("roundRect", {left, top, right, bottom, cornerWidth, cornerHeight});
    }
    void ellipse(int left, int top, int right, int bottom) override { record("ellipse", {left, top, right, bottom}); }
    void polygon(const CanvasPoint* points, int count) override { record("polygon", flatten(points, count)); }
    void fillRect(int left, int top, int right, int bottom) override { record("fillRect", {left, top, right, bottom}); }
    void arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override
    {
        record("arc", {left, top, right, bottom, x1, y1, x2, y2});
    }
    void textOut(int x, int y, const char* text) override { record("textOut", {x, y}, text); }
    void textRect(int left, int top, int right, int bottom, int x, int y, const char* text) override
    {
        record("textRect", {left, top, right, bottom, x, y}, text);
    }
    int textWidth(const char* text) override;
    int textHeight(const char*) override { return lineHeight; }
    void drawBitmap(int x, int y, const char* file) override { record("drawBitmap", {x, y}, file); }

private:
    void record(const char* op, std::vector<int> args, const char* text = nullptr);
    static std::vector<int> flatten(const CanvasPoint* points, int count);

    State state_;
    std::vector<Call> calls_;
};

#pragma once

// Not built yet: the map's drawing object, handed to every map draw operation and plug-in
// call. It draws nothing; the map subsystem replaces it.

#include <vector>

class Draw {
public:
    // A text in a bitmap font on a filled box, colours as red, green and blue from 0 to 1.
    void drawLabel(float, float, const char*, int, const float (&)[3], const float (&)[3]) {}

    // A line between two screen points in the pen colour; kept for the tests to read.
    struct Line {
        float x0, y0, x1, y1;
        float color[3];
    };
    void drawLine2D(float x0, float y0, float x1, float y1)
    {
        lines.push_back({x0, y0, x1, y1, {penColor[0], penColor[1], penColor[2]}});
    }
    std::vector<Line> lines;
    float penColor[3] = {1.0f, 1.0f, 1.0f};
    float pixelScale = 1.0f;  // screen pixels per map pixel

    int width = 0;
    int height = 0;
    // 0 plan, 1 3-D, 2 globe, 3 3-D editor.
    int viewMode = 0;

    // Not built yet: the cameras of the perspective and globe views. Only the view mode and
    // the viewport's size are kept.
    void switchTo3D() { viewMode = 1; }
    void switchToGlobe() { viewMode = 2; }
    void resetCamera(double, double, double) {}
    void turnAzimuth(float) {}
    void turnElevation(float) {}
    void setViewport(int w, int h)
    {
        width = w;
        height = h;
    }
};

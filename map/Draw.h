#pragma once

// Not built yet: the map's drawing object, handed to every map draw operation and plug-in
// call. It draws nothing; the map subsystem replaces it.

class Draw {
public:
    // A text in a bitmap font on a filled box, colours as red, green and blue from 0 to 1.
    void drawLabel(float, float, const char*, int, const float (&)[3], const float (&)[3]) {}

    int width = 0;
    int height = 0;
    // 0 plan, 1 3-D, 2 globe, 3 3-D editor.
    int viewMode = 0;
};

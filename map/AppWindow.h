#pragma once

#include <cstdio>

// The small base of everything laid out as a drawable 2-D area: its frame, its drawing area,
// its scale and the two pairs of pan offsets. The derived window gives its kind.
class AppWindow {
public:
    // Scale 1.0, offsets 0, area 100 x 100, frame 300 x 200 at (100, 100), anchor (100, 100).
    AppWindow();

    virtual int kind() = 0;
    // The drawing area: width, height and largest = the larger of the two.
    virtual void setSize(int w, int h);
    virtual void setFrameSize(int w, int h);
    // The position, then setFrameSize.
    virtual void setFrame(int x, int y, int w, int h);
    virtual void setAnchor(int x, int y);
    // The centre of the drawing area: half the width and half the height.
    virtual void centre();
    // scale = h / frameHeight; w is ignored.
    virtual void fitHeight(int w, int h);
    virtual void setScrollY(float value);
    virtual void setScrollX(float value);
    virtual void setShiftY(float value);
    virtual void setShiftX(float value);

    // The four offsets 0, scale 1.0, the size applied again and centred.
    void resetView();

    // Four lines "%d\t%d\n": size, frame size, position, anchor. Reading follows the file's
    // version; 0 when a line is broken.
    bool save(FILE* file) const;
    int load(FILE* file, int version);

    int x = 0;
    int y = 0;
    int anchorX = 0;
    int anchorY = 0;
    int width = 0;
    int height = 0;
    int largest = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    float scale = 1.0f;
    float scrollY = 0.0f;
    float scrollX = 0.0f;
    float shiftY = 0.0f;
    float shiftX = 0.0f;
    float centreY = 0.0f;
    float centreX = 0.0f;

protected:
    // Not deleted through the base.
    ~AppWindow() = default;
};

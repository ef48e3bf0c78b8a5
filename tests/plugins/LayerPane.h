#pragma once

// A map pane on the display for the layer drawing: each paint clears it to the background, runs
// the test's drawing and keeps the frame read back from the GL buffer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLContext>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "map/Draw.h"
#include "map/forms/MapArea.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "GlApplication.h"

using Rgb = std::array<int, 3>;
inline constexpr int kBackground = 0x00402010;  // 0x00BBGGRR
inline constexpr Rgb kBackgroundRgb = {0x10, 0x20, 0x40};

class Pane {
public:
    Pane(int w, int h) : w_(w), h_(h)
    {
        draw.mouseRecord = &mouse;
        area.painter = [this] {
            draw.setClearColor(kBackground, 1.0f);
            draw.beginFrame();
            if (paint)
                paint(draw);
            pixels_.assign(static_cast<std::size_t>(w_) * h_ * 3, 0);
            draw.flushPrimitives();
            glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
            draw.endFrame();
        };
        area.resize(w, h);
        area.show();
        QApplication::processEvents();
    }
    // Paints once with the drawing. The grab paints whether or not the window is exposed yet, as
    // a repaint under load may not.
    void show(std::function<void(Draw&)> drawing)
    {
        paint = std::move(drawing);
        area.grabFramebuffer();
    }
    Rgb at(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    bool blank() const
    {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (at(x, y) != kBackgroundRgb)
                    return false;
        return true;
    }
    int hit(int (*slot)(Draw*, void*, int), void* layer, float x, float y)
    {
        mouse.pos[0] = x;
        mouse.pos[1] = y;
        return slot(&draw, layer, 1);
    }

    Draw draw{"map"};
    MouseRecord mouse{};
    std::function<void(Draw&)> paint;

private:
    int w_;
    int h_;
    std::vector<unsigned char> pixels_;

public:
    MapArea area{&draw, nullptr};
};

// The terrain's flat view on a 200 x 200 pane: the centre at pixel (100, 100), that many pixels
// a metre, no scroll or shift.
inline void centreView(TerrainRep& map, const WCoord& centre, float pixelsPerMetre)
{
    map.centre = centre;
    map.scale = pixelsPerMetre;
    map.zoom = 1.0f;
    map.centreX = map.centreY = 100.0f;
    map.scrollX = map.scrollY = map.shiftX = map.shiftY = 0.0f;
    map.verticalAspect = 1.0f;
    map.verticalScale = 1.0f;
}

inline bool near(const Rgb& pixel, const Rgb& expected)
{
    return std::abs(pixel[0] - expected[0]) <= 1 && std::abs(pixel[1] - expected[1]) <= 1 &&
           std::abs(pixel[2] - expected[2]) <= 1;
}

// Whether a pixel of the 3 x 3 block round (x, y) has the colour: lines may land a pixel aside.
inline bool litNear(const Pane& pane, int x, int y, const Rgb& expected)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (near(pane.at(x + dx, y + dy), expected))
                return true;
    return false;
}

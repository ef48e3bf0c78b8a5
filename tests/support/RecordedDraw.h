#pragma once

// A drawing object on a recorded context: what it draws lands in gl (shapes, boxes, texts and
// calls), the calls of making the context already cleared.

#include "map/Draw.h"
#include "map/GlRecorder.h"

struct RecordedDraw {
    explicit RecordedDraw(int w = 800, int h = 600)
    {
        draw.createContext(nullptr, nullptr, nullptr, w, h);
        gl.reset();
    }

    // The lines drawn with GL_LINES.
    std::vector<GlRecorder::Shape> lines() const
    {
        std::vector<GlRecorder::Shape> found;
        for (const GlRecorder::Shape& shape : gl.shapes)
            if (shape.mode == GL_LINES)
                found.push_back(shape);
        return found;
    }

    GlRecorder gl;
    Draw draw;
};

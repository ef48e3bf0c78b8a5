#pragma once

// The view rectangle record of the drawing library: a pane's size and its zoom, as the 3-D editor
// and scenario plug-ins receive it after a resize.

#include <cstddef>

struct ViewRect {
    int width = 0;
    int height = 0;
    float zoom = 1.0f;

    void setZoom(float value) { zoom = value; }
};

static_assert(sizeof(ViewRect) == 12);
static_assert(offsetof(ViewRect, zoom) == 8);

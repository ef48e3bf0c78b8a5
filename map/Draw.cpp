/*
 * Ends a frame and the drawing's life: callbacks run before the camera's matrix is popped, so they
 * still draw under it, and pending primitives are flushed before the context is released.
 */
#include "map/Draw.h"

Draw::Draw(const char* name) : OpenGlLib(name), callbacks("callbacks")
{
    if (lineWidth < 1e-7f)
        lineWidth = 0.0f;
}

Draw::~Draw()
{
    flushPrimitives();
    if (hglrc)
        glBackend().makeCurrent(nullptr, nullptr);
}

void Draw::endFrame()
{
    if (viewMode != kEditorView) {
        gl().scaled(1.0, 1.0, 1.0);
        for (DrawCallback* callback : callbacks)
            if (callback->enabled && callback->fn)
                callback->fn();
        if (viewMode == k3DView || viewMode == kGlobeView)
            gl().popMatrix();
    }
    swapAndEmptyPools();
}

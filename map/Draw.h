#pragma once

// The drawing object handed to every map draw operation and map-drawing plug-in call: the view
// with a list of after-draw callbacks, run by endFrame.

#include "core/Array.h"
#include "map/OpenGlLib.h"

// A callback record; further leading fields a plug-in adds are not read here.
struct DrawCallback {
    void (*fn)();
    int enabled;
};

class Draw : public OpenGlLib {
public:
    explicit Draw(const char* name = nullptr);
    ~Draw();

    // Unless in the 3-D editor mode: the enabled callbacks in list order (and the camera's matrix
    // popped in 3-D and globe); then the buffers swapped and the per-frame pools emptied.
    void endFrame();

    DArray<DrawCallback> callbacks;
};

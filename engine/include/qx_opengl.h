#pragma once

// The drawing context of the simulation's OpenGL view and of the HMI window: what the generated
// code sets on it and hands to the map-drawing libraries. A stand-in: it keeps its settings and
// opens no window of its own.

#include "engine/qx_types.h"

class Qx_Entity;

class OpenGlLib {
public:
    struct Colour {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
    };
    // The view's window: its size and where its origin lies.
    struct Window {
        void setDimensions(int w, int h)
        {
            width = w;
            height = h;
        }
        void setOrigin(int at) { origin = at; }
        int width = 500;
        int height = 500;
        int origin = 0;
    };

    explicit OpenGlLib(const char*) {}
    template <class... Args>
    void setInterface(Args&&...) {}
    void setOptions(void*, void*) {}
    void clearHeaps() {}
    void setScreenBackground(float r, float g, float b) { bkgcol = {r, g, b}; }

    int win = 0;  // the GLUT window drawn into, 0 for none
    Colour bkgcol;
    Window window;
    rtc_shm_t* rtc_shm = nullptr;
    // The entities the graphics record being drawn names.
    Qx_Entity* gfx_att1 = nullptr;
    Qx_Entity* gfx_att2 = nullptr;
};

// The OpenGL view's drawing context, defined by the generated code source; null without a view.
extern OpenGlLib* ogl_draw;

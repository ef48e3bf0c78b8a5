#pragma once

// The HMI runtime the generated HMI window uses: freeglut and OpenGL, its drawing context, the
// runtime copy of the HMI design and the sprite managers. Stand-ins until the engine's HMI
// runtime: the design keeps its window size, the managers hold no sprite.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qx_rtc.h"

// The drawing context of a GLUT window.
class OpenGlLib {
public:
    struct Colour {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
    };

    explicit OpenGlLib(const char*) {}
    template <class... Args>
    void setInterface(Args&&...) {}
    void setOptions(void*, void*) {}
    void clearHeaps() {}

    int win = 0;  // the GLUT window drawn into, 0 for none
    Colour bkgcol;
};

// The main window's drawing context, defined by the generated code source.
extern OpenGlLib* ogl_draw;

// 0xRRGGBB as three parts of 0 to 1.
inline void convToRGB(int colour, float* r, float* g, float* b)
{
    *r = ((colour >> 16) & 0xFF) / 255.0f;
    *g = ((colour >> 8) & 0xFF) / 255.0f;
    *b = (colour & 0xFF) / 255.0f;
}

// The runtime copy of the HMI design: its window.
class HmiRep {
public:
    const char* getName() const { return "HMI Panel"; }
    void setRuntimeWindow(int width, int height)
    {
        rtw_width = width;
        rtw_height = height;
    }
    void resize() {}

    int rtw_width = 640;
    int rtw_height = 480;
    int dsk_x = 0;
    int dsk_y = 0;
    int resizable = 0;
};

// The sprite managers of the run.
class Qx_Sprites {
public:
    void windowMoved(int, int) {}
    void resize() {}
    void setOgl(OpenGlLib*) {}
    void* find(const char*) { return nullptr; }
    void windowState(int) {}
};

// The scenarios' drawing context.
class Qx_ScenarioViews {
public:
    void setOgl(OpenGlLib*) {}
};

// One turn of freeglut's event loop: the engine keeps its own loop.
inline void glutMainCheck()
{
    glutMainLoopEvent();
}
inline void glutMainUpdate()
{
    glutMainLoopEvent();
}

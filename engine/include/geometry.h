#pragma once

// The HMI runtime the generated HMI window uses: freeglut and OpenGL, its drawing context, the
// runtime copy of the HMI design and the sprite managers. Stand-ins until the engine's HMI
// runtime: the design keeps its window size; the engine makes no manager yet.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qx_opengl.h"
#include "qx_rtc.h"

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

// A sprite plug-in's manager in the run: the plug-in's header derives its manager class, which
// the generated createSprite makes under the plug-in's name. It owns its sprites and hands the
// window's changes to them.
class SpriteMgr {
public:
    SpriteMgr(const char* managerName, void* hmi, void* events) : hmi(hmi), events(events)
    {
        std::snprintf(name, sizeof name, "%s", managerName ? managerName : "");
    }
    virtual ~SpriteMgr()
    {
        for (Qx_Sprite* sprite : sprites)
            delete sprite;
    }
    SpriteMgr(const SpriteMgr&) = delete;
    SpriteMgr& operator=(const SpriteMgr&) = delete;

    // Takes the sprite.
    void add(Qx_Sprite* sprite) { sprites.push_back(sprite); }
    // The first sprite of the name, or null.
    Qx_Sprite* find(const char* spriteName) const
    {
        for (Qx_Sprite* sprite : sprites)
            if (std::strcmp(sprite->name, spriteName) == 0)
                return sprite;
        return nullptr;
    }
    virtual void windowMoved(int, int) {}
    virtual void resize() {}
    virtual void setOgl(OpenGlLib* drawing) { ogl = drawing; }
    virtual void windowState(int) {}

    char name[80];
    void* hmi;
    void* events;
    OpenGlLib* ogl = nullptr;
    std::vector<Qx_Sprite*> sprites;
};

// The sprite managers of the run, owned, and their sprites found by name.
class Qx_Sprites {
public:
    Qx_Sprites() = default;
    ~Qx_Sprites()
    {
        for (SpriteMgr* manager : managers)
            delete manager;
    }
    Qx_Sprites(const Qx_Sprites&) = delete;
    Qx_Sprites& operator=(const Qx_Sprites&) = delete;

    // Takes the manager; null is ignored.
    void add(SpriteMgr* manager)
    {
        if (manager)
            managers.push_back(manager);
    }
    // The first sprite of the name among the managers, or null.
    Qx_Sprite* find(const char* spriteName) const
    {
        for (SpriteMgr* manager : managers)
            if (Qx_Sprite* sprite = manager->find(spriteName))
                return sprite;
        return nullptr;
    }
    void windowMoved(int x, int y)
    {
        for (SpriteMgr* manager : managers)
            manager->windowMoved(x, y);
    }
    void resize()
    {
        for (SpriteMgr* manager : managers)
            manager->resize();
    }
    void setOgl(OpenGlLib* drawing)
    {
        for (SpriteMgr* manager : managers)
            manager->setOgl(drawing);
    }
    void windowState(int state)
    {
        for (SpriteMgr* manager : managers)
            manager->windowState(state);
    }

    std::vector<SpriteMgr*> managers;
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

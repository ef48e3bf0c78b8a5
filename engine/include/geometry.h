#pragma once

// The HMI runtime the generated HMI window uses: freeglut and OpenGL, its drawing context, the
// runtime copy of the HMI design and the sprite managers, made from the runtime copy and run
// with the scenario. The engine drives it once this header is in the simulation's code.

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qx_opengl.h"
#include "qx_rtc.h"

// The HMI window's drawing context, defined by the generated code source.
extern OpenGlLib* hmi_draw;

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
    HmiRep() = default;
    explicit HmiRep(const brx_engine::HmiDef& copy)
        : title(copy.title), rtw_width(copy.width), rtw_height(copy.height), dsk_x(copy.x), dsk_y(copy.y),
          resizable(copy.resizable)
    {
    }
    const char* getName() const { return title.c_str(); }
    void setRuntimeWindow(int width, int height)
    {
        rtw_width = width;
        rtw_height = height;
    }
    void resize() {}

    std::string title = "HMI Panel";
    int rtw_width = 600;
    int rtw_height = 400;
    int dsk_x = 50;
    int dsk_y = 50;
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
    // Reads its sprites from what the plug-in's writeRuntime wrote after the manager's name
    // line, and only that; false when it cannot.
    virtual bool readRuntime(FILE* in) = 0;
    virtual void start()
    {
        for (Qx_Sprite* sprite : sprites)
            sprite->start();
    }
    virtual void stop()
    {
        for (Qx_Sprite* sprite : sprites)
            sprite->stop();
    }
    virtual void update(float time)
    {
        for (Qx_Sprite* sprite : sprites)
            sprite->update(time);
    }
    virtual void draw(OpenGlLib* drawing)
    {
        for (Qx_Sprite* sprite : sprites)
            sprite->draw(drawing);
    }
    // From the last sprite drawn to the first, the first that takes the input: non-zero then.
    virtual int onEvent(const HmiInput& input)
    {
        for (auto sprite = sprites.rbegin(); sprite != sprites.rend(); ++sprite)
            if ((*sprite)->onEvent(input))
                return 1;
        return 0;
    }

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
    void start()
    {
        for (SpriteMgr* manager : managers)
            manager->start();
    }
    void stop()
    {
        for (SpriteMgr* manager : managers)
            manager->stop();
    }
    void update(float time)
    {
        for (SpriteMgr* manager : managers)
            manager->update(time);
    }
    void draw(OpenGlLib* drawing)
    {
        for (SpriteMgr* manager : managers)
            manager->draw(drawing);
    }
    // The input to the managers from the last drawn to the first, until one takes it.
    int onEvent(const HmiInput& input)
    {
        for (auto manager = managers.rbegin(); manager != managers.rend(); ++manager)
            if ((*manager)->onEvent(input))
                return 1;
        return 0;
    }

    // The managers of the copy's HMI part, each made by the generated factory under its name
    // and filled by its own reader. The first one that cannot be made or read ends the reading,
    // told in the log with why: the parts after it cannot be found.
    void read(const brx_engine::HmiDef& copy, FILE* log);

    std::vector<SpriteMgr*> managers;
};

// The scenarios' drawing context.
class Qx_ScenarioViews {
public:
    void setOgl(OpenGlLib*) {}
};

// Whether a display is named for the HMI window: freeglut ends the process when it has none.
inline bool hmiHasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// The generated factory of the sprite plug-ins' managers.
SpriteMgr* createSprite(char* name);

inline void Qx_Sprites::read(const brx_engine::HmiDef& copy, FILE* log)
{
    auto tell = [log](const std::string& line) {
        std::printf("%s\n", line.c_str());
        if (log)
            std::fprintf(log, "%s\n", line.c_str());
    };
    if (!copy.unread.empty())
        return tell("The HMI's sprites are not read: " + copy.unread);
    if (copy.managers == 0)
        return;
    // A copy that counts managers and ends before their parts has none to read.
    FILE* in = copy.parts.empty() ? nullptr : fmemopen(const_cast<char*>(copy.parts.data()), copy.parts.size(), "r");
    if (!in)
        return tell(copy.parts.empty() ? "The HMI's sprites are not read: the runtime copy ends before them"
                                       : "The HMI's sprites are not read: no memory");
    for (int i = 0; i < copy.managers; ++i) {
        char name[sizeof SpriteMgr::name + 1] = "";
        if (!std::fgets(name, sizeof name, in) || !std::strchr(name, '\n')) {
            tell("The HMI's sprites are not read whole: a manager's name is missing or too long");
            break;
        }
        name[std::strcspn(name, "\r\n")] = 0;
        SpriteMgr* manager = createSprite(name);
        if (!manager) {
            tell(std::string("The simulation has no sprite plug-in <") + name + ">: its sprites and those after are not read");
            break;
        }
        std::snprintf(manager->name, sizeof manager->name, "%s", name);
        if (!manager->readRuntime(in)) {
            delete manager;
            tell(std::string("The sprites of <") + name + "> cannot be read: they and those after are left out");
            break;
        }
        add(manager);
    }
    std::fclose(in);
}

// The engine's HMI runtime in this simulation: the design and managers of the runtime copy, the
// generated window's Qx_Hmi, which draws the managers' sprites.
class Qx_HmiRun final : public Qx_Hmi, public brx_engine::HmiRuntime {
public:
    Qx_HmiRun() { brx_engine::installHmi(this); }
    ~Qx_HmiRun() override { brx_engine::installHmi(nullptr); }
    Qx_HmiRun(const Qx_HmiRun&) = delete;
    Qx_HmiRun& operator=(const Qx_HmiRun&) = delete;

    void openHmi(Qx_RTC& rtc) override
    {
        const brx_engine::HmiDef& copy = rtc.getDatabase()->hmi;
        design_ = HmiRep(copy);
        db = &design_;
        managers_.read(copy, fout);
        rtc.hmi = this;
        rtc.sprites = &managers_;
        rtc.scenarios = &views_;
        initiate();
        std::fflush(stdout);
    }
    void startSprites() override { managers_.start(); }
    void stopSprites() override { managers_.stop(); }
    void updateSprites(float time) override { managers_.update(time); }
    void showHmi() override { display(); }
    void closeHmi(Qx_RTC& rtc) override
    {
        close();
        rtc.hmi = nullptr;
        rtc.sprites = nullptr;
        rtc.scenarios = nullptr;
        for (SpriteMgr* manager : managers_.managers)
            delete manager;
        managers_.managers.clear();
        std::fflush(stdout);
    }
    void draw() override { managers_.draw(hmi_draw); }
    // The window's input to the sprites, at its pixel turned y upwards.
    void keyboard(unsigned char ch) override
    {
        HmiInput input = withKeys(HmiInput::Key);
        input.key = ch;
        managers_.onEvent(input);
    }
    void mouseDown(int button, int state, int x, int y) override
    {
        sendAt(state == GLUT_DOWN ? HmiInput::Press : HmiInput::Release, button, x, y);
    }
    void mouseMove(int x, int y) override { sendAt(HmiInput::Drag, 0, x, y); }
    void mousePassiveMove(int x, int y) override { sendAt(HmiInput::Move, 0, x, y); }
    // As GLUT's mouse call hands the wheel's turns: buttons 3 and 4.
    void mouseWheel(int delta, int x, int y) override { sendAt(HmiInput::Press, delta > 0 ? 3 : 4, x, y); }

private:
    HmiInput withKeys(HmiInput::Kind kind) const
    {
        HmiInput input;
        input.kind = kind;
        input.alt = keybd.alt;
        input.shift = keybd.shft;
        input.ctrl = keybd.ctrl;
        return input;
    }
    void sendAt(HmiInput::Kind kind, int button, int x, int y)
    {
        HmiInput input = withKeys(kind);
        input.button = button;
        input.x = x;
        input.y = design_.rtw_height - 1 - y;
        managers_.onEvent(input);
    }

    HmiRep design_;
    Qx_Sprites managers_;
    Qx_ScenarioViews views_;
};

inline Qx_HmiRun qx_hmiRun;

// One turn of freeglut's event loop: the engine keeps its own loop. The window is drawn at each
// update: freeglut's loop turn draws only a window asked to be.
inline void glutMainCheck()
{
    glutMainLoopEvent();
}
inline void glutMainUpdate()
{
    glutPostRedisplay();
    glutMainLoopEvent();
}

#pragma once

// TestLamp's manager and lamps (kind 3): every slot a plug-in implements records its call.

#include <cstdio>
#include <cstring>

#include "PluginRecord.h"
#include "plugins/sdk/SpriteMgr.h"

class Lamp final : public Sprite {
public:
    Lamp() { kindCode = kSpriteLamp; }
    void draw(Draw* drawing) override { recordLine("%s draw %p", name, static_cast<void*>(drawing)); }
    const char* className(int classId) override
    {
        recordLine("%s className %d", name, classId);
        return "Lamp";
    }
    const char* generateText(int pass) override
    {
        recordLine("%s generateText %d", name, pass);
        return name;
    }
    void bounds(int& left, int& right, int& top, int& bottom) override
    {
        recordLine("%s bounds", name);
        left = bottom = 0;
        right = top = 10;
    }
    void position(float& x, float& y) override
    {
        recordLine("%s position", name);
        x = y = 1.5f;
    }
    Sprite* clone(int a, int b) override
    {
        recordLine("%s clone %d %d", name, a, b);
        auto* copy = new Lamp;
        copyTo(copy);
        return copy;
    }
    int canClone() override
    {
        recordLine("%s canClone", name);
        return 1;
    }
    void reserved18() override { recordLine("%s reserved18", name); }
    void* pick(void* event) override
    {
        recordLine("%s pick %p", name, event);
        return nullptr;
    }
    int mouseMove(std::intptr_t a, std::intptr_t b) override
    {
        recordLine("%s mouseMove %ld %ld", name, static_cast<long>(a), static_cast<long>(b));
        return 0;
    }
    int mouseUp(int x, int y) override
    {
        recordLine("%s mouseUp %d %d", name, x, y);
        return 0;
    }
    int showProperties() override
    {
        recordLine("%s showProperties", name);
        return 0;
    }
    void moveBy(int dx, int dy) override { recordLine("%s moveBy %d %d", name, dx, dy); }
    void update() override { recordLine("%s update", name); }
};

class LampMgr final : public SpriteMgr {
public:
    LampMgr()
    {
        kindCode = kSpriteLamp;
        std::snprintf(name, sizeof name, "Test_Lamp");
    }
    ~LampMgr() { recordLine("~LampMgr"); }
    // A lamp of the name, added; a name with a blank is refused.
    const char* newSprite(const char* lampName, int flag) override
    {
        recordLine("newSprite %s %d", lampName, flag);
        if (std::strchr(lampName, ' '))
            return "A lamp name has no blank";
        auto* lamp = new Lamp;
        lamp->copyName(lampName, 1);
        addSprite(lamp);
        return nullptr;
    }
    int save(const char* folder, const char* file) override
    {
        recordLine("save %s %s", folder, file);
        return 1;
    }
    void load(const char* folder, const char* file, int merge) override
    {
        recordLine("load %s %s %d", folder, file, merge);
    }
    void loadScenario(const char* scenario, const char* folder, const char* database) override
    {
        recordLine("loadScenario %s %s %s", scenario, folder, database);
    }
    void writeRuntime(FILE* file) override
    {
        recordLine("writeRuntime");
        std::fputs("lamps\n", file);
    }
};

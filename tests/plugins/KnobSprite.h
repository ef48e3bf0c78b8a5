#pragma once

// A sprite kind of the tests, made and owned by the test itself.

#include <cstdint>

#include "plugins/sdk/SpriteMgr.h"

// A sprite kind of the tests: a knob at a place, its bounds 10 wide and high.
class Knob final : public Sprite {
public:
    explicit Knob(const char* knobName = "Knob", int cloneable = 1) : cloneable_(cloneable)
    {
        copyName(knobName, 1);
        kindCode = kSpriteKnob;
    }
    void draw(Draw*) override {}
    const char* className(int) override { return "Knob"; }
    const char* generateText(int pass) override { return pass == 1 ? name : ""; }
    void bounds(int& left, int& right, int& top, int& bottom) override
    {
        left = x;
        right = x + 10;
        top = y + 10;
        bottom = y;
    }
    void position(float& px, float& py) override
    {
        px = static_cast<float>(x);
        py = static_cast<float>(y);
    }
    Sprite* clone(int, int) override
    {
        auto* copy = new Knob;
        copyTo(copy);
        return copy;
    }
    int canClone() override { return cloneable_; }
    void reserved18() override {}
    // Hit at a point of the pane within the bounds.
    void* pick(void* event) override
    {
        const auto* at = static_cast<const HmiMouse*>(event);
        return at && at->x >= x && at->x <= x + 10 && at->y >= y && at->y <= y + 10 ? this : nullptr;
    }
    int mouseMove(std::intptr_t, std::intptr_t) override { return 0; }
    int mouseUp(int, int) override { return 0; }
    int showProperties() override { return 0; }
    void moveBy(int dx, int dy) override
    {
        x += dx;
        y += dy;
    }
    void update() override { ++updates; }

    int x = 0;
    int y = 0;
    int updates = 0;

private:
    int cloneable_;
};

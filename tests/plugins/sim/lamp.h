#pragma once

// The example sprite plug-in TestLamp in the generated simulation: its manager class and its
// lamps, each lamp's own type a Lamp (the plug-in's text for the header's declarations). A lamp
// tells on the output when it starts, is first drawn and stops, with its count of updates, and
// the input it takes.

#include "geometry.h"

class Lamp : public Qx_Sprite {
public:
    void start() override;
    void stop() override;
    void update(float time) override;
    // A 10 x 10 square at its corner.
    void draw(OpenGlLib* drawing) override;
    // Takes every key, and a button pressed on its square; tells which.
    int onEvent(const HmiInput& input) override;

    int x = 0;
    int y = 0;
    int updates = 0;
    float lastUpdate = 0;
    bool drawn = false;
};

class Test_Lamp : public SpriteMgr {
public:
    Test_Lamp(const char* name, void* hmi, void* events);
    // The count, then each lamp's name line and corner, as the workstation's TestLamp wrote them.
    bool readRuntime(FILE* in) override;
};

#pragma once

// The example sprite plug-in TestLamp in the generated simulation: its manager class and its
// lamps, each lamp's own type a Lamp (the plug-in's text for the header's declarations).

#include "geometry.h"

class Lamp : public Qx_Sprite {};

class Test_Lamp : public SpriteMgr {
public:
    Test_Lamp(const char* name, void* hmi, void* events);
};

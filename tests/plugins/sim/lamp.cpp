// The library of the example sprite plug-in TestLamp that the generated simulation links.

#include "lamp.h"

Test_Lamp::Test_Lamp(const char* name, void* hmi, void* events) : SpriteMgr(name, hmi, events) {}

#pragma once

// The runtime classes of knowledge bases, their contexts and the rule engine.

#include "qx_scenarios.h"

class Qx_Knowledge;

class Qx_Context : public Qx_Base {
public:
    explicit Qx_Context(int id) : Qx_Base(0, id) {}
    Qx_Knowledge* knowledge = nullptr;
    Qx_Entity* entity = nullptr;
};

class Qx_Knowledge : public Qx_Base {
public:
    explicit Qx_Knowledge(int id) : Qx_Base(0, id) {}
    Qx_Entity* entity = nullptr;
};

class Qx_SREngine {};

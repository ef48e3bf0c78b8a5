#pragma once

// The runtime classes of models, components and data models.

#include "qx_graphs.h"
#include "qx_scenarios.h"

class Qx_Component : public Qx_Base {
public:
    explicit Qx_Component(int id) : Qx_Base(0, id) {}
    Qx_Entity* entity = nullptr;
};

class Qx_DataModel : public Qx_Base {
public:
    explicit Qx_DataModel(int id) : Qx_Base(0, id) {}
    Qx_Entity* entity = nullptr;
};

class Qx_Model : public Qx_Base {
public:
    explicit Qx_Model(int id) : Qx_Base(0, id) {}
};

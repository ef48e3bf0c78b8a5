#pragma once

// The runtime classes of the networks section.

#include "qx_scenarios.h"

class Qx_Socket : public Qx_Base {
public:
    explicit Qx_Socket(int id) : Qx_Base(0, id) {}
};

class Qx_Network {
public:
    virtual ~Qx_Network() = default;
};

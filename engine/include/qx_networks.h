#pragma once

// The runtime classes of the networks section.

#include "qx_scenarios.h"

class Qx_Socket : public Qx_Base {
public:
    explicit Qx_Socket(int id) : Qx_Base(0, id) {}
};

class Qx_FedItem;

// A row of the generated federate table: used flag, FedItem id and name.
struct FedTbl {
    int used;
    int id;
    const char* name;
};

class Qx_Network {
public:
    virtual ~Qx_Network() = default;
    // Defined by the generated federation glue.
    Qx_FedItem* createFederate(int id);
    FedTbl* getFederateTbl();
};

#pragma once

// The networks section of the database as the generated code reads it: the STANAG 4586
// messages the generated interface binds its runtime messages to (the runtime copy's reader
// keeps none of them yet: find answers null, and the link is on), and the LAN part of the
// runtime copy, which the sockets open from.

#include "engine/qx_lan.h"

// A design object the runtime objects point back to.
class Base {
public:
    virtual ~Base() = default;
};

// A message's definition: its message type number.
struct StnMsgDef {
    int msg_id = 0;
};

class StnMsg : public Base {
public:
    int disabled = 0;
    StnMsgDef* ref = nullptr;
};

// The link settings and messages of the STANAG 4586 manager.
class StnMsgList {
public:
    int isDisabled() const { return disabled; }
    int disabled = 0;
};

class Networks {
public:
    // The LAN settings and sockets of the runtime copy.
    brx_engine::LanDef lan;

    // The design object of the type and name, null when none.
    Base* find(int, const char*) { return nullptr; }

    StnMsgList stng;
};

// The simulation time of the last trace line of the STANAG 4586 interface.
inline float ltrace = 0;

#pragma once

#include <cstdint>

// A run-time monitor record of the simulation, copied out of the monitor ring: what the
// diagrams and the scenario read of it. Every text is terminated inside its field.
struct RuntimeMsg {
    char entity[80] = "";       // the traced entity
    char behaviour[80] = "";    // the behaviour's name
    char text[128] = "";        // a watcher's display string
    char folder[128] = "";      // the group path of the object, "::"-separated
    char name[80] = "";         // the node's name
    char secondName[80] = "";   // the definition's name
    int32_t update = 0;         // positive: the groups on the path are highlighted
    int32_t value = 0;          // the code: 0 or more entered, negative left
    int32_t kind = 0;           // 3 logic, 4 knowledge, 12 model
    int32_t type = 0;           // the node's type id
    int32_t mark = 0;           // free for the receiver
};

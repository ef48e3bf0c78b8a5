#pragma once

// Not built yet: a map feature of a scenario, made by a feature plug-in. Of it the model
// reads the object id and the kind word; the plug-ins subsystem replaces it.

#include <cstdint>

#include "database/Root.h"

class Feature : public Root {
public:
    static constexpr int kType = 48;

    explicit Feature(int32_t kind = 0) : Root(kType, nullptr), kind(kind) {}

    int32_t kind;
    int32_t selected = 0;
    int32_t locked = 0;  // toggled by the lock button
};

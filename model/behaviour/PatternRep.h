#pragma once

// Not built yet: the pattern, as far as the object repository keeps formations in one (its
// holder named "_repository"): an empty list of formations. The behaviour subsystem replaces it.

#include "database/EmptySection.h"
#include "database/UnbuiltObj.h"

class PatternRep final : public UnbuiltObj<PatternRep> {
public:
    static constexpr int kType = 98;

    explicit PatternRep(const char* name) : UnbuiltObj(kType, name) {}

    // A new formation (99) at (x, y): none is made yet.
    BaseObj* newItem(int, int, int, const char*) { return nullptr; }
    // Removes and deletes the item.
    void delItem(BaseObj*) {}
    // Closes every formation, unselects and recomputes its slots.
    void resetFormations() {}

    EmptyList formations{"the formations"};
};

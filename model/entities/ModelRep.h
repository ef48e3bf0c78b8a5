#pragma once

// Not built yet: the model, as far as the object repository keeps the parts of models in one
// (its holder named "_repository"): a list per kind of part, each empty. The entities subsystem
// replaces it.

#include "database/EmptySection.h"
#include "database/UnbuiltObj.h"

class ModelRep final : public UnbuiltObj<ModelRep> {
public:
    static constexpr int kType = 38;

    explicit ModelRep(const char* name) : UnbuiltObj(kType, name) {}

    // A new component (18), data model (40), Simulink (105), GL Studio (106) or M-file (46)
    // item or text note (71) at (x, y): none is made yet.
    BaseObj* newItem(int, int, int, const char*) { return nullptr; }
    // Removes and deletes the item.
    void delItem(BaseObj*) {}

    EmptyList components{"the components"};
    EmptyList dataModels{"the data models"};
    EmptyList glStudios{"the GL Studio components"};
    EmptyList simulinks{"the Simulink components"};
    EmptyList mFiles{"the M-files"};
};

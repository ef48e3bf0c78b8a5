#pragma once

// Not built yet: the model, as far as the object repository keeps the parts of models in one
// (its holder named "_repository") and the data models and components ask their owning model:
// the data models and components in their lists, a list per other kind of part, each empty. The
// entities subsystem replaces it.

#include "database/EmptySection.h"
#include "database/UnbuiltObj.h"
#include "model/entities/DModList.h"

class ModelRep : public UnbuiltObj<ModelRep> {
public:
    static constexpr int kType = 38;

    explicit ModelRep(const char* name) : UnbuiltObj(kType, name) {}

    // A new component (18), data model (40), Simulink (105), GL Studio (106) or M-file (46)
    // item or text note (71) at (x, y): none is made yet.
    BaseObj* newItem(int, int, int, const char*) { return nullptr; }
    // Removes and deletes the item.
    void delItem(BaseObj*) {}
    // The item of the type (kAnyType: any) and name. Not built yet: none is found.
    BaseObj* find(int, const char*) override { return nullptr; }
    // The number of items of any type that carry the name. Not built yet: none.
    virtual int countNamed(const char*) { return 0; }
    // A name for item that no other item of the model carries. Not built yet: its own.
    virtual const char* uniqueName(BaseObj* item) { return item->name; }

    CompList components;
    DModList dataModels;
    EmptyList glStudios{"the GL Studio components"};
    EmptyList simulinks{"the Simulink components"};
    EmptyList mFiles{"the M-files"};
};

#pragma once

// Not built yet: the database's list of models with its catalogues of available components
// and data models. It holds no model and no catalogue entry; the entities subsystem replaces it.

#include <cstdint>

#include "core/Array.h"
#include "database/EmptySection.h"

class BaseObj;

// One entry of a catalogue: the component or data model of that name and its header.
struct CompData {
    char label[50] = "";
    char name[50] = "";
    char header[150] = "";
    char library[50] = "";
};

class ModelList : public EmptyList {
public:
    ModelList() : EmptyList("the models") {}

    using EmptyList::find;

    // With kAnyType: the model of that name, or any object of that name held inside the
    // models; null when none.
    virtual BaseObj* find(int type, const char* name);
    // The catalogue entry of that name: 18 components, 40 data models, kAnyType either
    // (components first); null when none.
    virtual CompData* findEntry(int kind, const char* name);

    // A new model 100 below the lowest, added to the list: none is made yet.
    BaseObj* newModel(const char*) { return nullptr; }
    // The model of that object id: none.
    BaseObj* getById(int) { return nullptr; }
    // Unlinks the model through its forget and deletes it.
    void delModel(BaseObj* model) { remove(model); }
    // The number of items of the type over all models (46 M-file, 105 Simulink, 106 GL Studio).
    int countOf(int) const { return 0; }
    // Repairs the models' links (the Fix Database command).
    void fix() {}
    // Appends to found the items of the type in all models whose parent is base. Not built
    // yet: no model holds one.
    virtual void findInheritors(BaseObj* base, int type, KArray<BaseObj>* found);

    // The diagram switches of the catalogue: the inheritance connectors of every data model, and
    // the use connectors of the selected one. Not built yet: both stay off.
    int16_t showInherit = 0;
    int16_t showUseOf = 0;
    // Clears the used mark of every model.
    void clearMarks() { members.clearMarks(); }
};

// The model list of the open database, published after each open; null while there is none.
extern ModelList* currentModels;

#pragma once

// Not built yet: the object model of the HLA manager, as far as the data models bind an item of
// it. The HLA subsystem replaces it with the real object model.

class BaseObj;

class OmtDef {
public:
    // The item of that kind and name in the object model of the HLA manager. Not built yet:
    // the model holds no item.
    static BaseObj* findItem(int kind, const char* name);
};

#pragma once

// Not built yet: the federation item of the HLA manager, as far as the workspace reaches it.
// No item is made yet; the HLA subsystem replaces it.

#include "database/UnbuiltObj.h"

class FedRep final : public UnbuiltObj<FedRep> {
public:
    static constexpr int kType = 53;

    explicit FedRep(const char* name) : UnbuiltObj(kType, name) {}

    // 0 object class, 1 interaction (a new interaction's cycle period is 100000000).
    void setKind(int kind) { this->kind = kind; }
    // The SOM entry of that object id inside the item: none.
    BaseObj* getSomEntry(int) { return nullptr; }

    int kind = 0;
};

#pragma once

#include "core/Array.h"
#include "model/entities/EntRep.h"

// The entities of the object repository: its scenario entities (type 14) and its catalog
// entries (type 63), which it owns.
class EntListRp {
public:
    EntListRp() = default;
    ~EntListRp() { clear(); }
    EntListRp(const EntListRp&) = delete;
    EntListRp& operator=(const EntListRp&) = delete;

    // Deletes the entities.
    void clear()
    {
        entities.clean(MDELETE);
        catalog.clean(MDELETE);
    }

    DArray<EntRep> entities{"EntListRp::entities"};
    DArray<EntRep> catalog{"EntListRp::catalog"};
};

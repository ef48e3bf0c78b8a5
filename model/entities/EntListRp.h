#pragma once

#include "core/Array.h"
#include "model/entities/EntRep.h"

// The entity list of the object repository: the entities it owns and a second owning list of
// the same kind, which no operation of the entities uses.
class EntListRp {
public:
    EntListRp() = default;
    ~EntListRp() { clear(); }
    EntListRp(const EntListRp&) = delete;
    EntListRp& operator=(const EntListRp&) = delete;

    // Deletes the entities.
    void clear() { entities.clean(MDELETE); }

    DArray<EntRep> entities;
    DArray<EntRep> spare;
};

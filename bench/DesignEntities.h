#pragma once

// Fills a scenario with design entities named "E00000" on, ids from 1, each at the pool slot of
// its index.

#include <cstdio>

#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

inline void addDesignEntities(ScnRep& scenario, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* entity = new EntRep(&scenario, 14);
        char name[16];
        std::snprintf(name, sizeof name, "E%05d", i);
        entity->setName(name);
        entity->id = i + 1;
        entity->rec->setIndex(i);
        scenario.entities.addElem(entity, MULTIPLE);
    }
}

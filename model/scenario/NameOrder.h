#pragma once

// The name order of a scenario's entity lists.

#include "core/Array.h"

class EntRep;

// Puts the list in name order by exchanges of neighbours, so that equal names keep their order.
void sortEntitiesByName(DArray<EntRep>& list);
// Whether every entity from the index on sorts after or with the one before it.
bool inNameOrderFrom(const DArray<EntRep>& list, int from);

#pragma once

// What the network writers share: the walk over a manager's enabled items and the check of the
// names they write as C++ identifiers.

#include "database/BaseObj.h"
#include "database/GfxObjList.h"

// Each enabled item of the kind in the list, in list order.
template <class Item, class Visit>
void eachEnabled(GfxObjList& items, Visit visit)
{
    for (BaseObj* item : items)
        if (auto* member = dynamic_cast<Item*>(item); member && member->isEnabled())
            visit(*member);
}

// Why an enabled item of the list cannot name its generated class (its name is no C++
// identifier): "<kind> <name>: its name must be a C++ identifier ..." (pool text); null when
// every enabled item's can.
const char* badClassName(GfxObjList& items, const char* kind);

#pragma once

// Items the object-model tests add to a model.

#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"

// An object or interaction class of that id and super id, added to the model.
template <class Item>
Item* addOmtClassItem(OmtDef& model, const char* name, int classId, int superId)
{
    auto* item = new Item(0, 0, name);
    item->classId = classId;
    item->superId = superId;
    model.items.addElem(item, MULTIPLE);
    return item;
}

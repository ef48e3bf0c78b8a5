#pragma once

// What the FED and the XML writers of the object model share: the line writer, the names as the
// FOM tree spells them and the walk that writes each class or interaction once.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include <strings.h>

#include "core/GuiLog.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtRep.h"

namespace omtwrite {

// The one writer of the object model files' text.
inline void put(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

inline void put(FILE* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
}

// The name as the FOM file spelled it when the HLA manager's tree holds the item's record, else
// otherName; the model's name where the file spelled it in another case (a root read as
// "objectRoot" is written "ObjectRoot", which every RTI takes).
inline const char* hlaNameOf(const OmtRep* item, const char* otherName)
{
    const FomItem* record = item->fomItem();
    if (!record || !*record->hlaName.get())
        return otherName;
    return strcasecmp(record->hlaName.get(), item->omtName) == 0 ? item->omtName : record->hlaName.get();
}

// The same for a member (record kind 1 attribute, 3 parameter) of the item: the tree's record of
// that kind and name whose parent is the item's record.
inline const char* memberHlaName(const OmtRep* item, int kind, const char* name, const char* otherName)
{
    const FomItem* owner = item->fomItem();
    if (!owner)
        return otherName;
    for (const FomItem* record : kind == 1 ? currentHlaDef->objects : currentHlaDef->interactions)
        if (record->kind == kind && std::strcmp(record->name, name) == 0
            && std::strcmp(record->parent, owner->name) == 0)
            return *record->hlaName.get() ? record->hlaName.get() : otherName;
    return otherName;
}

template <class Item>
Item* firstSubItem(const KArray<OmtRep>& remaining, const Item* item)
{
    for (OmtRep* other : remaining)
        if (other != item && static_cast<Item*>(other)->superId == item->classId)
            return static_cast<Item*>(other);
    return nullptr;
}

// Whether the super IDs lead from the item back to itself through the items still to write.
template <class Item>
bool inCycle(const KArray<OmtRep>& remaining, const Item* item)
{
    const Item* at = item;
    for (int step = 0; step < remaining.nbElem(); ++step) {
        const Item* up = nullptr;
        for (OmtRep* other : remaining)
            if (static_cast<Item*>(other)->classId == at->superId && other != at)
                up = static_cast<Item*>(other);
        if (!up)
            return false;
        if (up == item)
            return true;
        at = up;
    }
    return false;
}

// Writes the items of the kind in ID order, each with write(item, remaining), which takes the
// item and the sub-items it writes out of the remaining list; 0 as soon as a write answers 0.
template <class Item, class Write>
int writeEachOnce(OmtDef& model, int kind, Write write)
{
    std::unique_ptr<KArray<OmtRep>> remaining = model.getList(kind, 0);
    model.sortById(kind, remaining.get());
    while (remaining->nbElem()) {
        auto* item = static_cast<Item*>((*remaining)[0]);
        if (inCycle(*remaining, item))
            guiLogPrintf("Omt <%s>: its super classes lead back to it\n", item->omtName);
        if (!write(item, *remaining))
            return 0;
    }
    return 1;
}

}  // namespace omtwrite

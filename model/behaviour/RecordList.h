#pragma once

// What the event, fact and order lists of entities and scenarios share: an owner, the items
// they own and a record that is the number of items followed by each item's record.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/Root.h"

template <class Item>
class RecordList : public Root {
public:
    RecordList(int type, const char* name, Root* owner) : Root(type, name), owner(owner) {}
    RecordList(int type, FixedName name, Root* owner) : Root(type, name), owner(owner) {}

    // Deletes the items.
    void clear() override
    {
        items.clean(-1);
        Root::clear();
    }

    int count() const { return items.nbElem(); }

    DArray<Item> items;
    Root* owner = nullptr;

protected:
    // Empties other and fills it with copyOne (item) of each item.
    template <class CopyOne>
    void copyItemsTo(RecordList* other, CopyOne copyOne) const
    {
        if (other == this)
            return;
        if (other->items.nbElem() > 0)
            other->items.clean(-1);
        for (Item* item : items)
            other->items.addElem(copyOne(item), MULTIPLE);
    }

    // "%d\n" with the number of items, then saveOne (file, item) for each.
    template <class SaveOne>
    void saveItems(FILE* file, SaveOne saveOne) const
    {
        saveNumbers(file, items.nbElem());
        for (Item* item : items)
            saveOne(file, item);
    }

    // Reads the number of items, then that many with readOne (file, item) into read. 0 (logged
    // with the place in the file) when the number or an item cannot be read; read then holds
    // nothing.
    template <class ReadOne>
    static int loadItems(FILE* file, const char* what, DArray<Item>& read, ReadOne readOne)
    {
        int32_t total = 0;
        if (!loadCount(file, what, total))
            return 0;
        for (int32_t i = 0; i < total; ++i) {
            auto* item = new Item;
            if (!readOne(file, item)) {
                delete item;
                read.clean(-1);
                guiLogPrintf("%s: the %s break off after %d of %d\n", streamPlace(file).c_str(), what, i,
                             total);
                return 0;
            }
            read.addElem(item, MULTIPLE);
        }
        return 1;
    }
};

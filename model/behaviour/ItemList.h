#pragma once

#include <cstdio>
#include <string>
#include <unordered_map>

#include "database/BaseList.h"
#include "database/GfxObjList.h"

class BaseObj;
class LogkRep;

// The list of one kind of item of a logic: a list part and the items, labelled with the
// list's class name. Items are made by the list's maker, named uniquely in the logic's open
// group and kept sorted by name. The list owns its items.
class ItemList : public BaseList {
public:
    using Maker = BaseObj* (*)(int x, int y, const char* name);

    ItemList(const char* label, Maker maker);
    ~ItemList() override;

    // The item with exactly the name filed in the folder ("" and none alike).
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &items; }

    // Registers an item of the logic: a new id when it has none; a name free in the open
    // group, or the next free one, or the kind's prefix and the id, or its name and the id;
    // filed in the open group and one of its members; then kept in name order.
    virtual BaseObj* add(BaseObj* item);
    // Takes the item out of the list and deletes it; MKEEP leaves it alive.
    virtual void remove(BaseObj* item, int mode = MDELETE);
    // An item at (x, y) with the name (none for a default one), owned by the logic and added.
    BaseObj* newItem(int x, int y, const char* name);
    void setOwner(LogkRep* owner);
    // "%d\n" and that many records, appended as read; 0 with nothing kept when one is broken.
    int load(FILE* file, int version);
    // 0 when a selected item is not complete.
    int checkSelected();
    // Fills other, emptied first, with copies of the items in no folder.
    void copyTo(ItemList* other);
    // Deletes every item, clearing it first when the kind asks for it.
    void clean();

    // The list's share of its logic's generated source for an item code.
    virtual void generate(FILE*, int, LogkRep*) {}

    // Whether the node has an entry point or a node of its logic leads into it.
    static int hasInput(BaseObj* node);

    // While the items are neither added, removed nor renamed, find answers from an index of
    // the names built here once, with the same first match as the scan.
    void indexNames();
    void dropNameIndex();

    GfxObjList items;
    LogkRep* logic = nullptr;

protected:
    // Whether a node is linked into its diagram: an entry point or an exit point, or an exit
    // arrow that has a target or another end than connected; a transition has both ends.
    virtual int isComplete(BaseObj* item);
    // Whether copyTo copies the item: one in no folder.
    virtual int copies(BaseObj* item);
    // Whether clean clears an item before deleting it.
    virtual int clearsOnClean() const { return 1; }
    // What the kind does once an item is added.
    virtual void admitted(BaseObj*) {}

private:
    const char* label_;
    Maker maker_;
    bool indexed_ = false;
    std::unordered_map<std::string, BaseObj*> byName_;  // name '\0' folder
};

// The maker of a node kind made from a position and a name.
template <class Kind>
BaseObj* makeItem(int x, int y, const char* name)
{
    return new Kind(x, y, name);
}

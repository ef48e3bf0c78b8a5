#pragma once

// The items of one kind of a graph, charts or curve families: it owns them, keeps their names
// unique and sorted, reads and copies them, and draws them in the graph diagram.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/Str.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "database/Root.h"
#include "database/TableList.h"

class Canvas;

template <class Item>
class PlotList : public BaseList {
public:
    explicit PlotList(const char* label) : members(label) {}
    ~PlotList() override { clear(); }

    // The item with exactly the name; the folder does not count.
    BaseObj* find(const char* name, const char*) override
    {
        for (BaseObj* item : members)
            if (std::strcmp(item->name, name ? name : "") == 0)
                return item;
        return nullptr;
    }
    GfxObjList* getList() override { return &members; }

    Item* itemAt(int i) { return static_cast<Item*>(members[i]); }
    int count() const { return members.nbElem(); }

    // A fresh id for id -1; the item's name when free, else the list's next free one, else
    // "<prefix>_<id>", else "<old name>_<id>"; added once and sorted by name.
    Item* add(Item* item)
    {
        if (item->id == -1)
            item->newId();
        BaseObj* holder = find(item->name, nullptr);
        if (!item->name[0] || (holder && holder != item)) {
            const char* candidate = BaseList::newName(item->name, nullptr);
            char text[Root::kNameSize];
            std::snprintf(text, sizeof text, "%s", candidate ? candidate : "");
            bool renamed = false;
            if (!*text || takenByOther(text, item)) {
                std::snprintf(text, sizeof text, "%s_%d", item->defaultPrefix(), item->id);
                renamed = item->rename(text, 1);
                if (!renamed) {
                    const std::string withId = std::string(item->name) + "_" + std::to_string(item->id);
                    std::snprintf(text, sizeof text, "%s", withId.c_str());
                }
            }
            if (!renamed)
                item->rename(text, 0);
        }
        if (!members.hasElem(item))
            members.add(item);
        members.sortByName();
        return item;
    }
    // A new item at (x, y) of that name, owned by the graph, added.
    Item* create(BaseObj* graph, int x, int y, const char* name)
    {
        auto* item = new Item(x, y, name);
        item->setOwnerGraph(graph);
        return add(item);
    }
    void setOwner(BaseObj* graph)
    {
        for (BaseObj* item : members)
            item->setOwnerGraph(graph);
    }
    // Replaces the items with the count and records of the file, in file order; 0 when the
    // count or a record is broken.
    int load(FILE* file, int version, const char* what)
    {
        clear();
        int32_t n = 0;
        if (!loadCount(file, what, n))
            return 0;
        for (int i = 0; i < n; ++i) {
            auto* item = new Item(0, 0, "");
            members.add(item);
            if (!item->load(file, version))
                return 0;
        }
        return 1;
    }
    // Fills other, emptied first without deleting, with copies of every item.
    void copyTo(PlotList& other)
    {
        other.members.clear();
        for (BaseObj* item : members)
            other.members.add(new Item(*static_cast<Item*>(item)));
    }
    // "Empty" when the graph has no item at all, else every item.
    void draw(Canvas* canvas, int mode, int itemCount)
    {
        if (itemCount == 0)
            drawEmptyPane(canvas);
        else
            members.draw(canvas, mode);
    }
    // Takes the item out and deletes it (MKEEP: leaves it alive); 0 when it is none of the list.
    int remove(BaseObj* item, int mode = MDELETE)
    {
        if (!item || !members.hasElem(item))
            return 0;
        members.takeOut(item, mode);
        return 1;
    }
    void clear()
    {
        for (BaseObj* item : members)
            delete item;
        members.clear();
    }
    void unselectAll()
    {
        for (BaseObj* item : members)
            item->unselect();
    }

    GfxObjList members;  // owned

private:
    bool takenByOther(const char* text, Item* item)
    {
        BaseObj* found = find(text, nullptr);
        return found && found != item;
    }
};

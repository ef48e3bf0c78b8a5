#pragma once

// What the item lists of a pattern share: they own their items, keep the names unique and
// sorted, read their records and copy them. Item is made from (x, y, name).

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "database/ListNaming.h"
#include "database/SharedBitmap.h"

template <class Item>
class PatternItems : public BaseList {
public:
    ~PatternItems() override { clear(); }

    // The item of exactly the name.
    BaseObj* find(const char* name, const char*) override
    {
        for (BaseObj* member : members)
            if (name && std::strcmp(member->name, name) == 0)
                return member;
        return nullptr;
    }
    GfxObjList* getList() override { return &members; }

    // A new id when it has none and a free name, then added in name order.
    Item* add(Item* item)
    {
        admitToList(item, this, [&](const char* text) {
            BaseObj* found = find(text, nullptr);
            return found && found != item;
        });
        members.add(item);
        members.sortByName();
        return item;
    }
    // Empties the list, then reads the count and the records as written; 0 when it breaks off.
    int load(FILE* file, int version)
    {
        clear();
        int32_t count = 0;
        if (!loadCount(file, what_, count))
            return 0;
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<Item>(0, 0, "");
            if (!item->load(file, version))
                return 0;
            members.add(item.release());
        }
        return 1;
    }
    void setOwner(BaseObj* pattern)
    {
        for (BaseObj* member : members)
            member->setOwnerPattern(pattern);
    }
    // Appends a copy of every item to other.
    void copyTo(PatternItems* other)
    {
        for (BaseObj* member : members)
            other->members.add(static_cast<Item*>(member)->clone());
    }
    void clear()
    {
        while (members.nbElem() > 0)
            members.removeAt(members.nbElem() - 1, MDELETE);
    }

    GfxObjList members;

protected:
    // label names the member list, what the records in messages ("formations").
    PatternItems(const char* label, const char* what) : members(label), what_(what) {}

private:
    const char* what_;
};

// The handle picture at the four corners of a selected item's box, 10 beside and 8 beyond it.
inline void drawCornerHandles(Canvas* canvas, int left, int top, int right, int bottom)
{
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    for (CanvasPoint at : {CanvasPoint{left - 10, top - 8}, CanvasPoint{right + 10, top - 8},
                           CanvasPoint{right + 10, bottom + 8}, CanvasPoint{left - 10, bottom + 8}})
        canvas->drawBitmap(at.x, at.y, handle.path.c_str());
}

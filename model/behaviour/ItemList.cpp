#include "model/behaviour/ItemList.h"

#include <memory>

#include "core/TokenFile.h"
#include "database/ListNaming.h"
#include "database/ObjectRecord.h"
#include "database/StateObj.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"

ItemList::ItemList(const char* label, Maker maker) : items(label), label_(label), maker_(maker) {}

ItemList::~ItemList()
{
    clean();
}

BaseObj* ItemList::find(const char* name, const char* folder)
{
    return items.findByName(name, folder);
}

BaseObj* ItemList::add(BaseObj* item)
{
    if (!item)
        return nullptr;
    const char* group = logic ? logic->openGroupPath() : nullptr;
    if (logic)
        item->setOwnerLogic(logic);
    admitToList(
        item, this,
        [&](const char* text) {
            BaseObj* found = find(text, group);
            return found && found != item;
        },
        group);
    if (logic)
        logic->placeInOpenGroup(item);
    items.add(item);
    items.sortByName();
    return item;
}

BaseObj* ItemList::newItem(int x, int y, const char* name)
{
    BaseObj* item = maker_(x, y, name);
    if (logic)
        item->setOwnerLogic(logic);
    return add(item);
}

void ItemList::setOwner(LogkRep* owner)
{
    for (BaseObj* item : items)
        item->setOwnerLogic(owner);
}

int ItemList::load(FILE* file, int version)
{
    int32_t count = 0;
    if (loadNumbers(file, count) != 1 || count < 0)
        return recordBroken(label_, "the number of items");
    GfxObjList read;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<BaseObj> item(maker_(0, 0, ""));
        if (!item->load(file, version)) {
            for (BaseObj* done : read)
                delete done;
            return 0;
        }
        read.add(item.release());
    }
    for (BaseObj* item : read)
        items.add(item);
    return 1;
}

int ItemList::checkSelected()
{
    for (BaseObj* item : items)
        if (item->selected >= 1 && !isComplete(item))
            return 0;
    return 1;
}

void ItemList::copyTo(ItemList* other)
{
    other->clean();
    for (BaseObj* item : items)
        if (!item->hasFolder())
            other->items.add(item->clone());
}

void ItemList::clean()
{
    while (items.nbElem() > 0)
        items.remove(items[items.nbElem() - 1], MDELETE);
}

int ItemList::isComplete(BaseObj* item)
{
    if (auto* link = dynamic_cast<LinkRep*>(item))
        return link->isClosed();
    auto* node = dynamic_cast<SimpleObj*>(item);
    if (!node || node->entry || node->exit)
        return 1;
    auto* state = dynamic_cast<StateObj*>(item);
    return state && state->exitLink && (state->hasExitTarget() || state->exitLink->atEnd != ArrowRep::kConnected);
}

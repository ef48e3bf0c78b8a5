/*
 * Keeps an owning list of data models, plus a variant whose factory builds components instead. New
 * members come in through create and add, which settle the id and the name before the list is
 * sorted, while load appends records as they were read. Both routes build the object through the
 * virtual make, so one body of code serves both lists. Members leave through clear or remove,
 * which take the pointer out of the list before the object is deleted.
 */
#include "model/entities/DModList.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"

namespace {

DModRep* member(BaseObj* object)
{
    return static_cast<DModRep*>(object);
}

// Without a catalogue no name counts as taken.
bool takenInModels(const char* name)
{
    return currentModels && currentModels->find(kAnyType, name);
}

} // namespace

DModList::DModList() : DModList("DModList") {}

DModList::DModList(const char* label) : members(label) {}

DModList::~DModList()
{
    clear();
}

BaseObj* DModList::find(const char* name, const char*)
{
    return find(name);
}

DModRep* DModList::find(const char* name)
{
    // A null name matches nothing.
    for (BaseObj* each : members)
        if (name && std::strcmp(each->name, name) == 0)
            return member(each);
    return nullptr;
}

void DModList::clear()
{
    // Goes from the end and takes the pointer out with MKEEP first, so the list holds no pointer
    // to an object whose clear or destructor is running.
    while (members.nbElem() > 0) {
        BaseObj* each = members[members.nbElem() - 1];
        members.removeAt(members.nbElem() - 1, MKEEP);
        each->clear();
        delete each;
    }
}

DModRep* DModList::add(DModRep* item)
{
    // Tested before the id and the name are touched: a refused item is unchanged and still belongs
    // to the caller.
    if (item->libType == DModRep::kExternal && find(item->name)) {
        TErrorDlg::ShowError("Duplicate", duplicateText(), 1);
        return nullptr;
    }
    // The id has to exist before the naming below, which may build it into the name.
    if (item->id == -1)
        item->newId();
    const char* current = item->name[0] ? item->name : item->defaultPrefix();
    if (!item->name[0] || find(item->name) || takenInModels(item->name)) {
        std::string chosen = newName(current, nullptr);
        // If the proposal is taken too, the id makes the name. With prefix P, current name Foo and
        // id 12, P_12 is tried first, and Foo_12 is used when the checked rename refuses it.
        if (find(chosen.c_str()) || takenInModels(chosen.c_str())) {
            const std::string numbered = std::string(item->defaultPrefix()) + "_" + std::to_string(item->id);
            chosen = item->rename(numbered.c_str(), 1) ? numbered : std::string(current) + "_" + std::to_string(item->id);
        }
        item->rename(chosen.c_str(), 0);
    }
    members.add(item);
    members.sortByName();
    return item;
}

DModRep* DModList::make(int x, int y, const char* name) const
{
    return new DModRep(x, y, name);
}

DModRep* DModList::create(BaseObj* model, int x, int y, const char* name)
{
    // The pointer is held here until the list accepts it, so a refused member is deleted on
    // return.
    std::unique_ptr<DModRep> item(make(x, y, name));
    item->setOwnerModel(model);
    DModRep* added = add(item.get());
    if (added)
        item.release();
    return added;
}

void DModList::setModel(BaseObj* model)
{
    for (BaseObj* each : members)
        each->setOwnerModel(model);
}

int DModList::contains(const BaseObj* item) const
{
    for (BaseObj* each : members)
        if (each == item)
            return 1;
    return 0;
}

void DModList::save(FILE* file)
{
    members.save(file);
}

int DModList::load(FILE* file, int version)
{
    int32_t count = 0;
    if (!loadCount(file, "data models", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<DModRep> item(make(0, 0, ""));
        // The type of a fresh member is noted before the record is read, because reading can
        // change it.
        const int kind = item->type;
        const long start = std::ftell(file);
        if (!item->load(file, version))
            return 0;
        // A record of another kind would put its object in the wrong list.
        if (item->type != kind) {
            guiLogPrintf("%s: the record of <%s> is of type %d, not of this list's type %d\n",
                         streamPlace(file, start).c_str(), item->name, item->type, kind);
            return 0;
        }
        // Members read before a later record fails stay in the list. Names and ids are not settled
        // here as add does it.
        members.add(item.release());
    }
    return 1;
}

void DModList::forgetAll()
{
    if (!currentModels)
        return;
    for (BaseObj* each : members)
        currentModels->members.forget(each);
}

void DModList::unselectAll()
{
    members.unselectAll();
}

void DModList::clearUsed()
{
    for (BaseObj* each : members)
        member(each)->inUse = 0;
}

int DModList::countActive(int type) const
{
    int count = 0;
    for (BaseObj* each : members)
        if ((type == kAnyType || each->type == type) && !member(each)->disabled)
            ++count;
    return count;
}

void DModList::collectActive(KArray<BaseObj>* list) const
{
    for (BaseObj* each : members)
        if (!member(each)->disabled)
            list->addElem(each, UNIQ);
}

void DModList::collectField(KArray<char>* list, char* (*field)(DModRep*))
{
    for (BaseObj* each : members)
        if (DModRep* item = member(each); item->libType == DModRep::kExternal && !item->disabled)
            list->addElem(field(item), UNIQ);
}

void DModList::collectHeaders(KArray<char>* list)
{
    collectField(list, [](DModRep* item) { return item->header; });
}

void DModList::collectLibraries(KArray<char>* list)
{
    collectField(list, [](DModRep* item) { return item->library; });
}

void DModList::copyTo(DModList* other) const
{
    // Other must be a different list, since it is emptied before the copying starts.
    other->clear();
    for (BaseObj* each : members)
        other->members.add(member(each)->clone());
}

void DModList::relinkParents(ModelList* models)
{
    for (BaseObj* each : members) {
        DModRep* item = member(each);
        // The parent is looked up again by its stored name. With null models, or an item that is
        // no data model, the link becomes null but parentName stays.
        item->linkParent(models ? dynamic_cast<DModRep*>(models->find(kAnyType, item->parentName)) : nullptr);
    }
}

void DModList::checkDefaults()
{
    for (BaseObj* each : members)
        member(each)->checkDefault(DModRep::kDefaultsOwn);
}

void DModList::remove(DModRep* item, int mode)
{
    if (!item)
        return;
    // The database lets go of the item while it is still alive; with MKEEP the caller owns it
    // afterwards.
    database().forget(item);
    members.takeOut(item, MKEEP);
    if (mode != MDELETE)
        return;
    item->clear();
    delete item;
}

CompList::CompList() : DModList("CompList") {}

// The base class's create and load call this, which is how a component list gets components.
DModRep* CompList::make(int x, int y, const char* name) const
{
    return new CompRep(x, y, name);
}

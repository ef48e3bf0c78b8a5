/*
 * Stores groups as records of a temporary logic and disposes of them with their contents. Saving
 * lends each group in turn to that logic and gives it back its owner; loading reads a record into
 * the logic, takes one group out and lets the rest be deleted. Since a group does not own its
 * members, every deletion here goes through deleteGroupDeep, once the group is off the list.
 */
#include "model/behaviour/GrpListRp.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/TypeIds.h"
#include "model/behaviour/LogkRep.h"

namespace {

constexpr const char* kTmpLogic = "_tmp";

GroupRep* groupAt(GfxObjList& list, int i)
{
    return static_cast<GroupRep*>(list[i]);
}

// The group and everything inside it, sub-groups after their members.
void collectDeep(GroupRep* group, std::vector<BaseObj*>& items, std::vector<GroupRep*>& groups)
{
    for (BaseObj* member : group->members) {
        if (auto* inner = dynamic_cast<GroupRep*>(member))
            collectDeep(inner, items, groups);
        else
            items.push_back(member);
    }
    groups.push_back(group);
}

// A delay with this flag set goes with its action, so deleting it separately would delete it
// twice.
bool ownedByAction(BaseObj* item)
{
    auto* delay = dynamic_cast<DelayRep*>(item);
    return delay && delay->ownedByAction;
}

// Takes the kept group with everything inside it out of the temporary logic, then deletes
// what the logic still holds.
void keepOnly(LogkRep& logic, GroupRep* kept)
{
    std::vector<BaseObj*> items;
    std::vector<GroupRep*> groups;
    if (kept)
        collectDeep(kept, items, groups);
    // Everything kept must be off the logic's lists before logic.clear() below. With no kept group
    // the vectors stay empty and the whole record is deleted.
    items.insert(items.end(), groups.begin(), groups.end());
    for (BaseObj* item : items)
        for (ItemList* list : std::initializer_list<ItemList*>{&logic.tasks, &logic.states, &logic.actions,
                                                                &logic.links, &logic.synchros, &logic.choices,
                                                                &logic.splitters, &logic.delays, &logic.watchers,
                                                                &logic.groups})
            list->items.delItem(item, MKEEP, 0);
    logic.clear();
}

}  // namespace

void deleteGroupDeep(GroupRep* group)
{
    std::vector<BaseObj*> items;
    std::vector<GroupRep*> groups;
    // Everything is gathered before the first deletion, because the walk reads the member lists
    // and the types of the members.
    collectDeep(group, items, groups);
    // An action deletes the delay it owns.
    std::vector<BaseObj*> owned;
    for (BaseObj* item : items)
        if (!ownedByAction(item))
            owned.push_back(item);
    // Emptied first, so that no group still points at the items deleted next.
    for (GroupRep* inner : groups)
        inner->clearMembers();
    for (BaseObj* item : owned)
        delete item;
    for (GroupRep* inner : groups)
        delete inner;
}

GrpListRp::~GrpListRp()
{
    clean();
}

GroupRep* GrpListRp::find(const char* name)
{
    for (int i = 0; i < items.nbElem(); ++i)
        if (std::strcmp(items[i]->name, name) == 0)
            return groupAt(items, i);
    return nullptr;
}

void GrpListRp::remove(const char* name)
{
    // Runs backwards, so a removal shifts only entries already looked at.
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (std::strcmp(items[i]->name, name) == 0) {
            GroupRep* group = groupAt(items, i);
            items.removeAt(i, MKEEP);
            deleteGroupDeep(group);
        }
}

void GrpListRp::save(FILE* file)
{
    LogkRep logic(kTmpLogic);
    saveNumbers(file, items.nbElem());
    for (int i = 0; i < items.nbElem(); ++i) {
        GroupRep* group = groupAt(items, i);
        BaseObj* owner = group->ownerLogic;
        logic.removeAll();
        group->setOwner(&logic, kAnyType);
        logic.addItem(group);
        logic.relinkGroups();
        logic.save(file);
        // Takes the group back off the logic's lists before the next round or the logic's end; the
        // list here still owns it.
        logic.removeAll();
        // The members get the group's former owner too, not one remembered for each of them.
        group->setOwner(owner, kAnyType);
    }
}

int GrpListRp::load(FILE* file, int version)
{
    LogkRep logic(kTmpLogic);
    int32_t count = 0;
    if (!loadCount(file, "groups", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!logic.load(file, version)) {
            guiLogPrintf("%s: group %d of the repository cannot be read\n", streamPlace(file).c_str(), i + 1);
            // Groups from earlier records stay in the list.
            return 0;
        }
        // Members are read as a type and a name; they have to be resolved before keepOnly walks
        // the member lists, or they would be deleted as leftovers.
        logic.resetModified();
        GroupRep* kept = nullptr;
        for (BaseObj* item : logic.groups.items)
            if (static_cast<GroupRep*>(item)->getDepth() == 0) {
                kept = static_cast<GroupRep*>(item);
                break;
            }
        keepOnly(logic, kept);
        if (kept) {
            // The owner is still the local logic, which ends with this call, so the pointer must
            // not outlive it.
            kept->setOwner(nullptr, kAnyType);
            items.add(kept);
        }
    }
    return 1;
}

void GrpListRp::unselectAll()
{
    for (BaseObj* group : items)
        group->unselect();
}

void GrpListRp::newIds()
{
    items.newIds();
}

void GrpListRp::clean()
{
    while (items.nbElem() > 0) {
        GroupRep* group = groupAt(items, items.nbElem() - 1);
        items.removeAt(items.nbElem() - 1, MKEEP);
        deleteGroupDeep(group);
    }
}

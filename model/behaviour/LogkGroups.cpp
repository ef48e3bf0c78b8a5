/*
 * Tracks which group of a logic is open, as a stack of names, and uses the "::" path joined from
 * it to decide which items are visible and where new ones are placed. Opening and closing change
 * the stack first and rebuild the path from it afterwards. getVisible and getObjList fill and
 * return the same tmpList, so a result lasts only until the next call of either. fillGroups and
 * relinkGroups rebuild the groups' contents from the folder paths and the group list.
 */
#include "model/behaviour/LogkRep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Str.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"

// The open-group path of a logic: the stack of open group names, the path joined from it and
// what is visible at the open level.

namespace {

// The lists getVisible collects, in order.
constexpr const char* kVisibleOrder = "TSALCYPDWGX";

std::string joined(const FArray<char>& names, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += "::";
        text += names[i];
    }
    return text;
}

char* poolCopy(const std::string& text)
{
    // The length leaves out the terminating zero, which the copy below still writes.
    char* copy = strGetNew(static_cast<int>(text.size()));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

void LogkRep::openGroup(BaseObj* group)
{
    openGroupByName(group ? group->name : nullptr);
}

void LogkRep::openGroupByName(const char* text)
{
    // A null or empty name opens nothing: it closes all groups and returns to the top level.
    if (!text || !*text) {
        path.reset();
        groupStack.clean(-1);
        return;
    }
    groupStack.addElem(strAlloc(strSpaceTo('_', text)), MULTIPLE);
    makeGroupPath();
}

GroupRep* LogkRep::groupUp(int levels)
{
    // Unless levels is kAnyType its sign does not matter: at depth 5, both 3 and -3 leave two
    // groups open. Widening before abs keeps the smallest int from overflowing.
    long long closing = levels == kAnyType ? depth() : std::abs(static_cast<long long>(levels));
    for (; closing > 0 && depth() > 0; --closing)
        groupStack.delElem(depth() - 1, -1);
    if (depth() == 0)
        path.reset();
    else
        makeGroupPath();
    return getOpenGroup();
}

void LogkRep::makeGroupPath()
{
    path = joined(groupStack, depth());
}

char* LogkRep::groupPath(int delta)
{
    // At depth 3 a delta of -1 gives the path of the two outer groups, -5 an empty text and +2 the
    // full path, since the clamp holds the level between 0 and the depth.
    const long long wanted = static_cast<long long>(depth()) + delta;
    const int levels = static_cast<int>(std::clamp<long long>(wanted, 0, depth()));
    return poolCopy(joined(groupStack, levels));
}

char* LogkRep::displayPath()
{
    return poolCopy(joined(groupStack, depth()));
}

GroupRep* LogkRep::getOpenGroup()
{
    return path ? groups.findByPath(path->c_str()) : nullptr;
}

int LogkRep::isInOpenGroup(const BaseObj* item)
{
    // An item without a folder belongs to the top level, so it is visible only while no path is
    // set.
    if (!item->folder || !*item->folder)
        return !path;
    return path && item->inFolder(path->c_str());
}

const char* LogkRep::openGroupPath() const
{
    return path ? path->c_str() : nullptr;
}

void LogkRep::placeInOpenGroup(BaseObj* item)
{
    if (!path)
        return;
    // The folder is set even when no group answers to the path; only the membership needs the
    // group itself.
    item->setFolder(path->c_str());
    if (GroupRep* group = getOpenGroup()) {
        group->members.add(item);
        group->sortMembers();
    }
}

GfxObjList* LogkRep::getVisible(int filter)
{
    tmpList.clear();
    // Each item sits in one list once, so none is added twice.
    for (const char* letter = kVisibleOrder; *letter; ++letter)
        for (BaseObj* item : *listOf(*letter))
            if (filter == kAnyType || isInOpenGroup(item))
                tmpList.addElem(item, MULTIPLE);
    tmpList.sortByName();
    return &tmpList;
}

GfxObjList* LogkRep::getObjList(int type, int filter)
{
    tmpList.clear();
    // Notes have no ItemList, so their list is picked here; a type that matches neither way gives
    // an empty result.
    GfxObjList* list = type == TextRep::kType ? &labels : nullptr;
    if (ItemList* items = itemListOfType(type))
        list = &items->items;
    if (list) {
        for (BaseObj* item : *list)
            if (filter == kAnyType || isInOpenGroup(item))
                tmpList.add(item);
        tmpList.sortByName();
    }
    return &tmpList;
}

void LogkRep::fillGroups()
{
    // Emptied first, so that filling again does not list a member twice.
    groups.clearMembers();
    const NamesIndexed indexed(*this);
    for (BaseObj* item : *getVisible(kAnyType))
        if (item->hasFolder())
            if (GroupRep* group = groups.findByPath(item->folder))
                group->members.add(item);
}

void LogkRep::sortGroups()
{
    GfxObjList& list = groups.items;
    int i = 0;
    while (i < list.nbElem() - 1) {
        if (folderDepth(list[i]->folder) > folderDepth(list[i + 1]->folder)) {
            list.swap(i, i + 1);
            // Starting over after each swap brings outer groups before nested ones: depths 2, 1, 0
            // become 1, 2, 0, then 1, 0, 2, then 0, 1, 2. Equal depths are not swapped and keep
            // their order.
            i = 0;
        } else {
            ++i;
        }
    }
}

void LogkRep::relinkGroups()
{
    sortGroups();
    groupUp(-1);
    // Relinking adds the nested groups it meets, so the walk goes over the list as it was.
    std::vector<BaseObj*> walked(groups.items.begin(), groups.items.end());
    for (BaseObj* item : walked)
        if (auto* group = dynamic_cast<GroupRep*>(item); group && group->getDepth() == 0)
            group->relinkMembers();
}

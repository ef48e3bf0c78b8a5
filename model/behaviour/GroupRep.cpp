#include "model/behaviour/GroupRep.h"

#include <cstring>

#include "model/behaviour/LogkRep.h"

void GroupRep::forget(Base* object)
{
    members.delItem(static_cast<BaseObj*>(object), MKEEP, 0);
    SimpleObj::forget(object);
}

int folderDepth(const char* folder)
{
    if (!folder || !*folder)
        return 0;
    int depth = 1;
    for (const char* at = std::strstr(folder, "::"); at; at = std::strstr(at + 2, "::"))
        ++depth;
    return depth;
}

std::string GroupRep::ownPath() const
{
    return folder && *folder ? std::string(folder) + "::" + name : std::string(name);
}

void GroupRep::relinkMembers()
{
    auto* logic = dynamic_cast<LogkRep*>(ownerLogic);
    if (!logic)
        return;
    logic->openGroup(this);
    for (BaseObj* member : members) {
        member->setFolder(logic->openGroupPath());
        if (auto* group = dynamic_cast<GroupRep*>(member))
            group->relinkMembers();
    }
    logic->groupUp(1);
}

GroupRep* GroupList::find(const char* name, const char* folder)
{
    return dynamic_cast<GroupRep*>(ItemList::find(name, folder));
}

GroupRep* GroupList::findByPath(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const char* cut = std::strrchr(path, ':');
    if (!cut)
        return find(path, "");
    const char* end = cut;
    while (end > path && end[-1] == ':')
        --end;
    return find(cut + 1, std::string(path, end).c_str());
}

void GroupList::clearMembers()
{
    for (BaseObj* group : items)
        if (auto* nesting = dynamic_cast<GroupRep*>(group))
            nesting->members.clear();
}

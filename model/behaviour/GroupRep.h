#pragma once

// Not built yet: the group (type 7) as a box node of its logic with the members it nests, and
// the list of groups. The behaviour subsystem replaces them.

#include <string>

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

// The number of levels of a folder: 0 for none or "", else the count of "::" plus 1.
int folderDepth(const char* folder);

class GroupRep final : public StandInNode<GroupRep, 7> {
public:
    GroupRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}

    // A member that goes away leaves the members.
    void forget(Base* object) override;

    // The number of levels of the group's folder.
    int getDepth() const { return folderDepth(folder); }
    // The path of the level the group opens: its folder, "::" and its name.
    std::string ownPath() const;
    // Opens the group in its logic, files every member in it again (a sub-group with its own
    // members), then closes it.
    void relinkMembers();

    GfxObjList members{"GroupRep::members"};  // not owned
    int32_t reentrant = 0;  // a reentrant group has no transitions
};

class GroupList final : public ItemList {
public:
    GroupList() : ItemList("GroupList", makeItem<GroupRep>) {}

    GroupRep* find(const char* name, const char* folder) override;
    // The group that opens the level of the path: named after the last ':', filed in the path
    // without its last "::name".
    GroupRep* findByPath(const char* path);
    // Empties the members of every group.
    void clearMembers();
};

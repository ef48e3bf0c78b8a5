#pragma once

#include <cstdio>

#include "database/GfxObjList.h"

class BaseObj;
class GroupRep;

// The groups kept in the repository. The list owns its groups and their members: a group goes
// with everything inside it. Each group is written as the record of a logic that holds only it.
class GrpListRp {
public:
    GrpListRp() = default;
    ~GrpListRp();
    GrpListRp(const GrpListRp&) = delete;
    GrpListRp& operator=(const GrpListRp&) = delete;

    // The first group of the name, whatever its folder.
    GroupRep* find(const char* name);
    // Deletes every group of the name.
    void remove(const char* name);
    void add(GroupRep* group) { items.add(reinterpret_cast<BaseObj*>(group)); }
    // "%d\n" and a logic record "_tmp" per group; the groups keep the owner they had.
    void save(FILE* file);
    // Appends the first top-level group of each logic record; what else a record holds is
    // deleted. 0 when a record cannot be read, nothing of it kept.
    int load(FILE* file, int version);
    void unselectAll();
    void newIds();
    // Deletes every group.
    void clean();

    GfxObjList items{"GrpListRp"};
};

// Deletes the group with everything inside it.
void deleteGroupDeep(GroupRep* group);

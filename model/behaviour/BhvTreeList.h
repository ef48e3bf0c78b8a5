#pragma once

// The behaviour trees, a retired kind: databases of versions 465 to 484 hold their list after
// the knowledge, entity files of versions 458 to 464 one tree. They are read past and dropped:
// no tree outlives the reading of its file, and none is ever written.

#include <cstdio>

#include "database/EmptySection.h"
#include "database/FolderMgr.h"

// Reads one tree node record and, recursively, its children; nothing is kept. 0 when it is
// broken (logged).
int skipTreeRecord(FILE* file, int version);

class BhvTreeList final : public EmptyList {
public:
    BhvTreeList() : EmptyList("the behaviour trees") {}

    // Reads the list past: its count, then each tree inline or, with a folder, the tree's own
    // "<token>.bvt" file, read at the version of its header. A missing tree file is skipped.
    int load(FILE* file, int version, const char* folder);

    FolderMgr folders{"BhvTreeList::folders"};  // the folder icons of its diagram view
};

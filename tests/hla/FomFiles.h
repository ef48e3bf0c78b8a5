#pragma once

// The FOM fixtures and the counts of what a reader put in the tree.

#include <string>
#include <vector>

#include "TestPaths.h"
#include "hla/som/HlaDef.h"

inline std::string fomFixture(const std::string& name)
{
    return fixturePath() + "/hla/" + name;
}

inline int countKind(const DArray<FomItem>& list, int kind)
{
    int count = 0;
    for (const FomItem* item : list)
        count += item->kind == kind;
    return count;
}

// The classes, members, interaction classes and parameters read.
inline std::vector<int> counts(const HlaDef& def)
{
    return {countKind(def.objects, 0), countKind(def.objects, 1), countKind(def.interactions, 2),
            countKind(def.interactions, 3)};
}

#pragma once

// Behaviour-tree node records as files of a version hold them, for the readers that skip them.

#include <string>
#include <vector>

#include "database/CycleRate.h"
#include "core/FormatVersion.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"

// A node of the type (138 tree, 139 decorator, 140 composite, 141 leaf) and kind with its
// children's records.
inline std::string treeNode(int version, int type, const char* name, int kind, const std::vector<std::string>& children = {})
{
    PlainObject node(type, name);
    std::string record = written([&](FILE* f) {
        node.save(f);
        if (version >= kVersionTreeNodeRate)
            CycleRate().save(f);
    });
    record += "0\t" + std::to_string(kind) + "\t0\t0\t0\n10\t20\t30\t40\n1\t0\n" + std::to_string(children.size()) + "\n";
    for (const std::string& child : children)
        record += child;
    return record;
}

// A tree whose root holds a sequence holding an inverter holding a logic leaf.
inline std::string nestedTree(int version, const char* name)
{
    return treeNode(version, 138, name, 0,
                    {treeNode(version, 140, "Seq", 100, {treeNode(version, 139, "Not", 200, {treeNode(version, 141, "Leaf", 301)})})});
}

#pragma once

// Not built yet: the splitter (type 11) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class SplitRep final : public StandInNode<SplitRep, 11> {
public:
    SplitRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class SplitList final : public ItemList {
public:
    SplitList() : ItemList("SplitList", makeItem<SplitRep>) {}
};

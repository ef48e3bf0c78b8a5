#pragma once

// Not built yet: the action (type 6) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class ActnRep final : public StandInNode<ActnRep, 6> {
public:
    ActnRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class ActnList final : public ItemList {
public:
    ActnList() : ItemList("ActnList", makeItem<ActnRep>) {}
};

#pragma once

// Not built yet: the delay (type 13) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class DelayRep final : public StandInNode<DelayRep, 13> {
public:
    DelayRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}

    int32_t ownedByAction = 0;  // 1 while an action holds the delay
};

class DelayList final : public ItemList {
public:
    DelayList() : ItemList("DelayList", makeItem<DelayRep>) {}
};

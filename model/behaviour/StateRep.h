#pragma once

// Not built yet: the state (type 70) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class StateRep final : public StandInNode<StateRep, 70> {
public:
    StateRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class StateList final : public ItemList {
public:
    StateList() : ItemList("StateList", makeItem<StateRep>) {}
};

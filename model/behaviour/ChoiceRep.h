#pragma once

// Not built yet: the choice (type 9) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class ChoiceRep final : public StandInNode<ChoiceRep, 9> {
public:
    ChoiceRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}

    // A choice runs in the cycle of the arrow that leads to it.
    int isImmediate() override { return 1; }
};

class ChoiceList final : public ItemList {
public:
    ChoiceList() : ItemList("ChoiceList", makeItem<ChoiceRep>) {}
};

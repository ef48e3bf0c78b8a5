#pragma once

// Not built yet: the transition (type 8) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class LinkRep final : public StandInNode<LinkRep, 8> {
public:
    LinkRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class LinkList final : public ItemList {
public:
    LinkList() : ItemList("LinkList", makeItem<LinkRep>) {}

    // The transitions looping on the node or leaving it without target take its move delta.
    // The stand-in transitions have no ends: none follows.
    void followNode(BaseObj*) {}
};

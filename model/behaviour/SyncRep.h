#pragma once

// Not built yet: the synchro (type 10) as a box node of its logic, and its list; an unnamed one
// also exists while the object repository reads or writes a list file. The behaviour subsystem
// replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class SyncRep final : public StandInNode<SyncRep, 10> {
public:
    SyncRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class SyncList final : public ItemList {
public:
    SyncList() : ItemList("SyncList", makeItem<SyncRep>) {}
};

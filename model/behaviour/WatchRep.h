#pragma once

// Not built yet: the watcher (type 73) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class WatchRep final : public StandInNode<WatchRep, 73> {
public:
    WatchRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class WatchList final : public ItemList {
public:
    WatchList() : ItemList("WatchList", makeItem<WatchRep>) {}
};

#pragma once

// Not built yet: the task (type 5) as a box node of its logic, and its list. The behaviour
// subsystem replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class TaskRep final : public StandInNode<TaskRep, 5> {
public:
    TaskRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}
};

class TaskList final : public ItemList {
public:
    TaskList() : ItemList("TaskList", makeItem<TaskRep>) {}
};

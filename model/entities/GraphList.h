#pragma once

// Not built yet: the database's list of graphs with their curves and charts. It holds none;
// the entities subsystem replaces it.

#include "database/EmptySection.h"

class GraphRep;

class GraphList final : public EmptyList {
public:
    GraphList() : EmptyList("the graphs") {}

    // A new graph 100 below the lowest, added to the list: none is made yet.
    GraphRep* newGraph(const char*) { return nullptr; }
    // The graph of that object id: none.
    GraphRep* getById(int) { return nullptr; }
    // Opens the property dialog of the chart of that id: there is none.
    void popupChart(int) {}
};

#pragma once

// Not built yet: the database's list of graphs with their curves and charts. It holds none;
// the entities subsystem replaces it.

#include "database/EmptySection.h"

class GraphList final : public EmptyList {
public:
    GraphList() : EmptyList("the graphs") {}

    // Opens the property dialog of the chart of that id: there is none.
    void popupChart(int) {}
};

#pragma once

// Not built yet: the graph, as far as the object repository keeps curves and charts in one (its
// holder named "_repository"): an empty list of each. The entities subsystem replaces it.

#include "database/EmptySection.h"
#include "database/UnbuiltObj.h"

class GraphRep final : public UnbuiltObj<GraphRep> {
public:
    static constexpr int kType = 41;

    explicit GraphRep(const char* name) : UnbuiltObj(kType, name) {}

    // A new curves object (42) or chart (80) at (x, y): none is made yet.
    BaseObj* newItem(int, int, int, const char*) { return nullptr; }
    // Removes and deletes the item.
    void delItem(BaseObj*) {}
    // Closes every curves object and unselects its plots.
    void resetCurves() {}

    EmptyList curves{"the curves"};
    EmptyList charts{"the charts"};
};

#pragma once

// The road network of a simulation: the data of a step its cost function weighs, the navigation
// modes, and the network's run-time class holding the scenario's cost function.

#include "engine/qx_array.h"

class Qx_Entity;

enum RdNavType { NV_Faster, NV_Shorter, NV_Traffic };
struct RoadData {
    float dist = 0;
    float speed = 0;
    float cost = 0;
    DArray<Qx_Entity*> traffic;
};
typedef void (*RoadCostFunc)(RoadData*, RdNavType);

// The scenario's road network (Qx_Scenario::roads).
class Qx_Roads {
public:
    void setRoadCostFunc(RoadCostFunc function) { costFunc = function; }
    // The step's cost in the mode as the cost function sets it; the distance without one.
    float stepCost(RoadData* step, RdNavType mode) const
    {
        step->cost = step->dist;
        if (costFunc)
            costFunc(step, mode);
        return step->cost;
    }
    RoadCostFunc costFunc = nullptr;
};
// The scenario's member keeps the network's former class name.
typedef Qx_Roads Qx_RoadMgr;

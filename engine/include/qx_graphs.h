#pragma once

// The runtime classes of graphs: the curve families and charts a graph creates by id, and the
// generated table of the graphs.

#include "qx_scenarios.h"

// One row of the generated graph table; a row of valid 0 ends it.
struct GraphTbl {
    int valid;
    int id;
    char* name;
};

class Qx_Curves : public Qx_Base {
public:
    explicit Qx_Curves(int id) : Qx_Base(0, id) {}
};

class Qx_Chart : public Qx_Base {
public:
    // A chart of an entity's data.
    Qx_Chart(int ownerId, int id) : Qx_Base(0, id), ownerId(ownerId) {}
    int ownerId;
};

class Qx_Graph : public Qx_Base {
public:
    explicit Qx_Graph(int id) : Qx_Base(0, id) {}
    // The generated factories: the family or chart of an id, NULL for none.
    Qx_Curves* createCurves(int id);
    Qx_Chart* createChart(Qx_Entity* owner, int id);
};

// Generated with the graph table.
GraphTbl* getGraphTbl();
Qx_Graph* createGraph(int id);

#pragma once

// The runtime classes of behaviour trees: the node kinds a generated tree derives its node
// classes from, and the generated table of the tree's nodes.

#include "qx_scenarios.h"

// One row of the generated tree table; a row of valid 0 ends it.
struct BhvTreeTbl {
    int valid;
    int id;
    char* name;
};

class Qx_BhvNode : public Qx_Base {
public:
    explicit Qx_BhvNode(int id) : Qx_Base(0, id) {}
};

class Qx_BhvComposite : public Qx_BhvNode {
public:
    explicit Qx_BhvComposite(int id) : Qx_BhvNode(id) {}
};

class Qx_BhvDeco : public Qx_BhvNode {
public:
    explicit Qx_BhvDeco(int id) : Qx_BhvNode(id) {}
};

class Qx_BhvLeaf : public Qx_BhvNode {
public:
    explicit Qx_BhvLeaf(int id) : Qx_BhvNode(id) {}
};

// Generated with the tree table: the node of an id, NULL for none.
Qx_BhvNode* createBhvNode(int id);

#pragma once

// The runtime classes of patterns and their formations. The generated sources define the
// pattern table and the factories: createPattern and Qx_Pattern::createFormation.

#include "qx_scenarios.h"

typedef ListTbl PatternTbl;

class Qx_Formation : public Qx_Base {
public:
    explicit Qx_Formation(int id) : Qx_Base(0, id) {}
};

class Qx_Pattern : public Qx_Base {
public:
    explicit Qx_Pattern(int id) : Qx_Base(0, id) {}

    // The formation of the id; null for an id no formation of the database has.
    Qx_Formation* createFormation(int id);
};

PatternTbl* getPatternTbl();
Qx_Pattern* createPattern(int id);

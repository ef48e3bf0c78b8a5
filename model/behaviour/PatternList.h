#pragma once

// Not built yet: the database's list of patterns. It holds none; the behaviour subsystem
// replaces it.

#include "database/EmptySection.h"

class PatternRep;

class PatternList final : public EmptyList {
public:
    PatternList() : EmptyList("the patterns") {}

    // A new pattern 100 below the lowest, added to the list: none is made yet.
    PatternRep* newPattern(const char*) { return nullptr; }
    // The pattern of that object id: none.
    PatternRep* getById(int) { return nullptr; }
};

#pragma once

// Not built yet: the database's list of batch runs. It holds none; the scenarios subsystem
// replaces it.

#include "database/EmptySection.h"

class BatchList final : public EmptyList {
public:
    BatchList() : EmptyList("the batch runs") {}

    // The form of the list in a template.
    void saveTemplate(FILE* file) const { EmptySection::save(file); }
    int loadTemplate(FILE* file, int) const { return EmptySection::load(file); }
    // A new batch run at (x, y) of the list page, added to the list: none is made yet.
    BaseObj* newBatch(int, int, const char*) { return nullptr; }
    // The first active batch run, or null.
    BaseObj* getActive() { return nullptr; }
    // Marks every batch for checking and checks the active one; 1.
    int check() { return 1; }
};

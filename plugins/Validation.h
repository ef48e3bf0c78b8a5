#pragma once

// Not built yet: the validation routine bindings of the database, kept in its ".vld" file.
// None is bound; the plug-ins subsystem replaces it.

#include "database/EmptySection.h"

class BaseObj;
class EntScnRep;
class PlanPoint;

class Validation final : public EmptySection {
public:
    Validation() : EmptySection("the validation routines") {}

    void clear() {}
    // The ".vld" file: read only when missing or empty, written empty.
    int load(const char* path) const { return loadFile(path); }
    int save(const char* path) const { return saveFile(path); }

    // Registrations of the models and plan points of entities: no routine is bound yet.
    void bindModel(BaseObj*, EntScnRep*) {}
    void unbindModel(BaseObj*) {}
    void bindPlanPoint(PlanPoint*, EntScnRep*) {}
    void unbindPlanRoutine(PlanPoint*) {}
};

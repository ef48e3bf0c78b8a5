#pragma once

// Not built yet: the validation routine bindings of the database, kept in its ".vld" file.
// None is bound; the plug-ins subsystem replaces it.

#include <string>
#include <vector>

#include "database/EmptySection.h"

class BaseObj;
class Draw;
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
    // The routines of a model attachment for an event (111 a values window opened or a link
    // was dragged, 134 a value check); 0, with no message, while none is bound.
    int checkModel(int, BaseObj*, const char**) { return 0; }
    // The routines of a plan point for an event (111 its dialog opened, 134 a value check); 0,
    // with no message, while none is bound.
    int runPlanRoutine(int, PlanPoint*, const char**) { return 0; }

    // A function routine: called with the drawing object, 0, 0 and a code.
    static constexpr int kFunction = 134;
    using Function = int (*)(Draw* draw, int, int, int code);
    struct Routine {
        int kind;
        std::string name;
        Function function;
    };
    // The bound routines: none until the plug-ins load them.
    std::vector<Routine> routines;
    // The function of the kind and name; none when it is not bound.
    Function find(int kind, const char* name) const
    {
        for (const Routine& routine : routines)
            if (routine.kind == kind && name && routine.name == name)
                return routine.function;
        return nullptr;
    }

    // The routines that failed to load; none loads yet.
    int loadErrors() const { return failedLoads; }
    int failedLoads = 0;

    // The map callbacks of the loaded routines, one per entry: none until the plug-ins load.
    using MapCallback = int (*)(Draw* draw, int code);
    std::vector<MapCallback> mapCallbacks;
    // Every map callback receives the code; the sum of their answers (0 while none is bound).
    int mapNotify(Draw* draw, int code) const
    {
        int sum = 0;
        for (MapCallback callback : mapCallbacks)
            sum += callback(draw, code);
        return sum;
    }
};

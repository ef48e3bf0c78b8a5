#pragma once

#include <cstdio>
#include <memory>

#include "database/CodeItem.h"
#include "database/CycleRate.h"
#include "database/Root.h"

template <class T>
class KArray;
class RoutineList;
class UsrInterface;

// A routine of a user class: code that an entity runs call after call at a point of its plan,
// at its own rate, with the parameters its data section declares ("//&&" annotations).
class RoutineRep : public Root, public CycleRate {
public:
    static constexpr int kType = 92;

    // Runs every 30 cycles, run-at 1, with empty sections and no interface.
    RoutineRep(const char* routineName, RoutineList* owner);
    ~RoutineRep() override;

    // The texts the editors show for an empty code or data section.
    static const char* defaultCode();
    static const char* defaultData();

    // Closes the window and deletes the interface.
    void clear() override;
    // The Root record, the rate, code, data and description, then "1" and the interface when
    // the data section declares a parameter, else "0".
    void save(FILE* file) override;
    // 0 when the record is broken (logged); a routine read with id -1 takes a new id.
    int load(FILE* file, int version) override;
    // The interface is renamed with the routine; answers 1.
    int rename(const char* text, int check) override;

    // Rebuilds the interface from the data section; none when it declares no parameter.
    void rebuildInterface();
    // Root fields, rate, sections, list and a clone of the interface.
    void copyTo(Root* other) override;
    // The number of hits in the code and data sections (replaced when asked); a hit adds the
    // routine to result.
    int findText(const char* search, const char* replacement, int replace, KArray<Root>* result);
    // Closes the parameter editor of the interface.
    void closeEditor();

    // The generated class "<name>_Rtn" of the owning class: declaration (1) or bodies (2).
    void generate(FILE* out, int pass, const char* ownerClass);

    CodeItem code;
    CodeItem data;
    CodeItem description;
    RoutineList* list = nullptr;
    std::unique_ptr<UsrInterface> interface;
};

#pragma once

#include <cstdio>

#include "core/Array.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/RecordList.h"

// The facts of an entity or a scenario, in name order: each with its scope and its duration
// (0 for an unlimited fact).
//
// Every operation that takes a name first turns the blanks of the caller's text into '_'.
class FactList : public RecordList<FctObj> {
public:
    static constexpr int kType = 76;

    explicit FactList(const char* name = "FactList", Root* owner = nullptr);
    FactList(FixedName name, Root* owner);

    // "%d\n" with the number of facts, then each fact's record.
    void save(FILE* file) override;
    // Replaces the facts by those of the record, sorted; 0 (logged with the place in the
    // file) for a broken record, which leaves the list as it was.
    int load(FILE* file, int version) override;
    // Empties other and fills it with the name, value and scope of each fact.
    void copyTo(FactList* other) const;

    // The fact of that name gets the value (the duration when time-limited, else 0), the
    // scope and no argument; a new fact is appended when there is none. Then sorts.
    FctObj* set(char* name, int timeLimited, int duration, int scope);
    // Deletes every fact of that name.
    void remove(char* name);
    FctObj* find(char* name) const;
    // Ascending by name, in byte order.
    void sort();
    // By name only: each fact named search counts 1 and puts the list into result.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);
};

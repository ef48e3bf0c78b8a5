#pragma once

// The component (type 18): a data model that runs on its own, with a cycle rate, the runtime
// code called at that rate and the rule for when the runtime code of its parent runs. It is the
// base of the Simulink and GL Studio components.

#include <cstdint>
#include <cstdio>

#include "database/CodeItem.h"
#include "database/CycleRate.h"
#include "model/entities/DModRep.h"

class CompRep : public DModRep, public CycleRate {
public:
    static constexpr int kType = 18;
    // When the parent's runtime code runs.
    enum CallParent { kBefore = 0, kAfter = 1, kManual = 2 };

    // A component at (x, y) named after its kind's prefix ("Cpt") whatever the name given:
    // its creator names it afterwards.
    CompRep(int x, int y, const char* name);
    // A copy of source (none: an empty component).
    explicit CompRep(CompRep* source);

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    const char* defaultCallback() override;
    const char* defaultMethods() override;
    const char* defaultClasses() override;
    const char* defaultInlines() override;
    // Of another component, also the rate, the runtime code and the parent-call rule.
    void copyInto(DModRep* target) override;
    int importFile(const char* path) override;
    int exportFile(const char* path) override;
    // The data model's, then the rate of the header's FREQUENCY tag.
    void setFromHeader(const char* text, const char* headerName, const char* libraryName) override;
    const char* defaultRun();
    void generate(FILE* out, int pass) override;
    void genUserCode(FILE* out, int pass) override;
    int genSourceFiles(const char* headerPath, const char* sourcePath) override;
    void writeDocument(std::ostream& out) override;

    CodeItem runCode;
    int32_t callParent = kAfter;

protected:
    // The component part of a kind of that type, named after the kind's prefix; without
    // position: the part a copy of the kind starts from.
    CompRep(int type, int x, int y, const char* name);
    explicit CompRep(int type) : DModRep(type, nullptr) {}
    DModRep* scratchCopy() override { return new CompRep(0, 0, ""); }
    int catalogueKind() const override { return kType; }

private:
    void upgradeRecord(int version);
};

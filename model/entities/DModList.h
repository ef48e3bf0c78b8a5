#pragma once

// The data models of one model (DModList) and its components (CompList): they hold and own
// their members, keep their names unique across the models and refuse a second External class
// of a name.

#include <cstdio>

#include "core/Array.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class BaseObj;
class DModRep;
class ModelList;
class ModelRep;

class DModList : public BaseList {
public:
    DModList();
    ~DModList() override;

    // The first member of exactly that name, else null; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    DModRep* find(const char* name);
    GfxObjList* getList() override { return &members; }

    // Deletes every member.
    void clear();
    // Gives the member an id and a name no model holds, then keeps it in name order; null, with
    // a message, for an External class whose name the list holds.
    DModRep* add(DModRep* item);
    // A new member at (x, y) of the model.
    DModRep* create(BaseObj* model, int x, int y, const char* name);
    void setModel(BaseObj* model);
    int contains(const BaseObj* item) const;
    // "%d\n" with the count, then every member's record.
    void save(FILE* file);
    // Appends the members of the record; 0 when it is broken (a member read in part is deleted).
    int load(FILE* file, int version);
    // Has every model of the catalogue forget each member.
    void forgetAll();
    void unselectAll();
    void clearUsed();
    // Members of the type (kAnyType: any) that are not disabled.
    int countActive(int type) const;
    void collectActive(KArray<BaseObj>* list) const;
    // The header (or library) of every External member that is not disabled.
    void collectHeaders(KArray<char>* list);
    void collectLibraries(KArray<char>* list);
    // Fills other, emptied first, with a copy of every member.
    void copyTo(DModList* other) const;
    void relinkParents(ModelList* models);
    // Each member's own parameter sets rebuilt.
    void checkDefaults();
    // Forgets the member in the database, then deletes it; MKEEP takes it out alive.
    void remove(DModRep* item, int mode = MDELETE);
    // 0 the members' includes and forward declarations, 34 the table, 2 the factory and the
    // members' pass 2, 3 the members' bodies; model owns the list.
    virtual void generate(FILE* out, int pass, ModelRep* model);

    GfxObjList members;

protected:
    explicit DModList(const char* label);
    virtual DModRep* make(int x, int y, const char* name) const;
    virtual const char* duplicateText() const { return "Data-Model cannot be duplicated!"; }

private:
    void collectField(KArray<char>* list, char* (*field)(DModRep*));
};

class CompList : public DModList {
public:
    CompList();
    // As the data models' list, with the table of pass 33.
    void generate(FILE* out, int pass, ModelRep* model) override;

protected:
    DModRep* make(int x, int y, const char* name) const override;
    const char* duplicateText() const override { return "Component cannot be duplicated!"; }
};

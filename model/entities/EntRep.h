#pragma once

// Not built yet: the database entity, as the interface binder and the database reach it: the
// behaviours attached to it, one list per kind, and its place in the catalog view. Its record
// is not read yet; the entities subsystem replaces it.

#include "database/Base.h"
#include "database/GfxObjList.h"

class EntRep : public Base {
public:
    // A design entity (14) without name.
    EntRep();
    // The database builds catalog entities with no name and type 63.
    EntRep(const char* name, int type);
    // Deletes the attached behaviours.
    ~EntRep() override;
    EntRep(const EntRep&) = delete;
    EntRep& operator=(const EntRep&) = delete;

    // The record is not read yet: 0, logged.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    // Entities are not hit in the catalog view yet.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    // A copy without attachments.
    Base* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint* out) override { *out = {x, y}; }
    const char* conditionText() override { return nullptr; }

    // The attached behaviour of the type and id, or null.
    BaseObj* findById(int filter, int objectId);
    // Whether a behaviour of the list has a definition of that name.
    int uses(const GfxObjList& list, const char* definition) const;
    // Repairs the links of the attached behaviours.
    void fixLinks() {}
    void runStart() {}
    void runStop() {}
    // The entity template templateName of the database's template: entity records cannot be
    // written or read yet, so nothing is (0, logged).
    int writeTemplate(const char* templateName);
    int readTemplate(const char* templateName);

    GfxObjList logics;     // attached logics, owned
    GfxObjList knowledge;  // attached knowledge, owned
    GfxObjList models;     // attached models, owned
    int x = 0;             // place in the catalog view
    int y = 0;

    // Not built yet: the text the running simulation gives the entity, cut to 255 characters.
    void setRuntimeText(const char* text);
    char runtimeText[256] = "";
};

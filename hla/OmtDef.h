#pragma once

// One HLA object model in OMT form: its items, the identification of the model, the file it
// came from and the settings of the OMT diagram. The HLA manager owns one.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/Array.h"
#include "core/HeapText.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class Canvas;
class OmtRep;

class OmtDef : public BaseList {
public:
    OmtDef();
    ~OmtDef() override;

    // The first item named exactly name in the folder ("" or null: an item without folder).
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &items; }

    // Clears and deletes every item.
    void deleteAll();
    // Removes the items of the kind (kOmtAnyKind: all); kOmtAnyKind and kOmtInfos also reset the
    // identification. fomFile, standardTag and the display settings stay.
    void reset(int kind);

    // Gives the item an id when it has none and a name no other item carries; an item already
    // in the model is answered unchanged. Null for null.
    OmtRep* add(OmtRep* item);
    // A new item of the kind with its own ID, added; null for a kind without items.
    OmtRep* newItem(int kind, int16_t px, int16_t py, const char* text);
    // Unlinks the item everywhere and deletes it.
    void remove(OmtRep* item);
    void removeAt(int index);

    // The first item of the kind and name; with a parent name, its super item must carry it.
    OmtRep* findItem(int kind, const char* text, const char* parentName);
    OmtRep* getItem(int kind, const char* text);
    int hasItem(int kind, const char* text) { return getItem(kind, text) != nullptr; }
    // The class (kind 2) or interaction (kind 3) of that ID.
    OmtRep* findById(int kind, int classId);
    int countKind(int kind) const;
    int countChildren(OmtRep* item);
    // 1 when the classes and interactions number more than 20.
    int hasMom() const;
    // The items of the kind in model order; sorted by name, unsigned bytes, when asked and
    // there are at least 3.
    std::unique_ptr<KArray<OmtRep>> getList(int kind, int sorted);
    // -2 for "NA" and "N/A"; the kind + 1 of the data type defining the name; -1 for an
    // "HLA" name; else 0.
    int typeCode(const char* typeName);

    int maxId(int kind) const;
    int minId(int kind) const;
    void shiftIds(int kind, int delta);
    // Gives the later of two classes (interactions) of one ID a new one, with a warning.
    void fixClassIds();
    void fixInteractionIds();
    void sortById(int kind, KArray<OmtRep>* list);
    // By the inheritance depth.
    void sortByLevel(int kind, KArray<OmtRep>* list);

    // The first error text: IDs and super classes, then the items' own checks; null when
    // none. Sets the items' error codes.
    const char* checkErrors();

    void markDepthOf(const char* text, int level);
    // The types used inside other types first.
    void sortByDepth(KArray<OmtRep>* list);
    void clearHighlights();
    void highlightAncestors(OmtRep* item);
    void highlightDescendants(OmtRep* item);
    // The topmost item hit, with its inheritance line highlighted.
    Base* pointedBy(int px, int py, int mode);
    Base* pointedByExcept(int px, int py, int mode, Base* ignored);
    void clearMarks();

    void draw(Canvas* canvas, int mode);
    void save(FILE* file);
    // 0 when the record is broken (logged); the model then holds no item.
    int load(FILE* file, int version);

    char fomFile[256] = "";
    char standardTag[80] = "HLA";
    int32_t hideMom = 0;
    int32_t selectedLinksOnly = 0;
    int32_t reserved = 0;
    char name[512] = "";
    char type[512] = "FOM";
    char dtdVersion[20] = "";
    char version[10] = "1.0";
    char date[22] = "";
    HeapText purpose;
    HeapText appDomain;
    char sponsor[40] = "";
    char pocName[40] = "";
    char pocOrg[50] = "";
    char pocPhone[20] = "";
    char pocEmail[42] = "";
    HeapText references;
    int32_t currentTab = 0;
    GfxObjList items{"OmtDef"};

private:
    void resetIdentification();
    void fixIds(int kind, const char* label);
    int loadRecord(FILE* file, int version);
    OmtRep* itemAt(int index) const;
};

// The object model of the open database's HLA manager; null while there is none.
extern OmtDef* currentOmtDef;

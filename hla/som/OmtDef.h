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
class OmtClass;
class OmtInteraction;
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

    // The IDs a class or interaction holds lie within this far of 0: the least and greatest IDs
    // of a kind without any lie beyond, and shifts and repairs stay in the int's range.
    static constexpr int kIdLimit = 99999998;
    int maxId(int kind) const;
    // The ID a new class or interaction of the kind takes, the object id of a new enumeration.
    int nextId(int kind) const;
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

    // Reads a model from the file, which replaces the items and the identification: an OMT
    // 1.3 text (then the HLA manager's FOM format becomes 1), completed and laid out; 1. An
    // ".xml" FOM file is read into a tree of its own and merged (fomToOmt); a file that gives
    // no tree answers 0, logged, and the model stays as it was.
    int importFile(const char* path);
    // Each cuts the next block of its keyword from the text at position, appends the item it
    // describes and moves position behind the block; the answer is the new position. An
    // unclosed block makes no item and leaves position as it is. The text ends at end, its
    // NUL; null: at its first NUL.
    const char* readEnumeratedType(const char*& position, const char* end = nullptr);
    const char* readComplexType(const char*& position, const char* end = nullptr);
    const char* readClass(const char*& position, const char* end = nullptr);
    const char* readInteraction(const char*& position, const char* end = nullptr);

    // The standard content, created where missing, then the relinking; fomFormat is that of
    // the FOM tree the model belongs to (1 adds the HLA 1.3 roots).
    void addStandardContent(int fomFormat);
    void addHla13Roots(int fomFormat);
    void addBasicTypes();
    void addStandardEnums();
    // The four standard simple types, then every simple type linked to its basic type (one
    // made when missing, logged).
    void addSimpleTypes();
    // The two string arrays, then every array linked to its element type.
    void addStringArrays();
    // usedTypes of the records and variants from their members' data types.
    void linkComplexTypes();
    void linkVariantTypes();
    // The super items by ID, else the root of the format (renamed from the other format's
    // root), and usedTypes from the members' data types.
    void linkClasses(int fomFormat);
    void linkInteractions(int fomFormat);
    // Places every item without a position (a non-zero reset first takes every position
    // away), hidden MOM items left where they are.
    void layout(int reset);

    // Writes the model as an HLA 1.3 FED file, the spaces from the HLA manager's FOM tree and
    // the names as its records spell them; 0 without a path or when the file cannot be written
    // (logged), a file already there then kept whole.
    int saveFed(const char* path);
    void writeFed(FILE* file);
    // One class (interaction) block with its sub-classes, each taken out of the remaining list
    // as it is written; 1.
    int saveFedObjectClass(FILE* file, OmtClass* item, KArray<OmtRep>& remaining, int indent);
    int saveFedInteraction(FILE* file, OmtInteraction* item, KArray<OmtRep>& remaining, int indent);
    // Writes the model as an IEEE 1516 XML file (DTD 1516.2), the dimensions, time types,
    // synchronizations, transportations, switches and notes from the HLA manager's FOM tree and
    // the names as its records spell them, every value XML-escaped. A data type no item defines
    // is asked about; a No writes nothing and answers 0, like a missing path or a failed write,
    // a file already there then kept whole.
    int saveXml(const char* path);
    // fileName names the model when it has no name; 0 at a No to a question.
    int writeXml(FILE* file, const char* fileName);
    // One objectClass (interactionClass) element with its members and its sub-classes nested,
    // each taken out of the remaining list as it is written; 0 at a No to a question.
    int saveXmlObjectClass(FILE* file, OmtClass* item, KArray<OmtRep>& remaining);
    int saveXmlInteractionClass(FILE* file, OmtInteraction* item, KArray<OmtRep>& remaining);
    // The OMT text form is not written: says so without waiting; 0.
    int saveOmt();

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
    HeapText sponsor;
    HeapText pocName;
    HeapText pocOrg;
    HeapText pocPhone;
    HeapText pocEmail;
    HeapText references;
    int32_t currentTab = 0;
    // The model group the conversion tool last made objects in; not saved.
    char targetGroup[92] = "";
    GfxObjList items{"OmtDef"};

private:
    // The roots, the standard types and the relinking, the class and interaction IDs repaired
    // on the way when asked.
    void complete(int fomFormat, bool repairIds);
    void readOmtText(const char* path);
    // Visits the items of the kind in model order, without a list of them: the visit adds and
    // removes none.
    template <class Visit>
    void forEachOfKind(int kind, Visit visit);
    void linkSimpleTypes();
    void linkArrays();
    template <class Item>
    void linkSuper(Item* item, int kind, int fomFormat, const char* root13, const char* root1516);
    void resetIdentification();
    void copyIdentification(const OmtDef& other);
    int importFom(const char* path);
    void fixIds(int kind, const char* label);
    int loadRecord(FILE* file, int version);
    OmtRep* itemAt(int index) const;
};

// The object model of the open database's HLA manager; null while there is none.
extern OmtDef* currentOmtDef;

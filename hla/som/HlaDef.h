#pragma once

// The HLA manager's definition: the federate's RTI settings, which the manager's record saves,
// and the FOM definition tree, flat lists of records that the FOM readers fill from the FOM file
// on every load and that the object model, the writers and the generators read. The tree is
// never saved.

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/Array.h"
#include "core/HeapText.h"
#include "core/RecordPool.h"
#include "database/CycleRate.h"
#include "hla/som/NamePile.h"
#include "hla/som/TagPile.h"

// One object class (kind 0), attribute (1), interaction class (2) or parameter (3); -1 until a
// reader sets it.
struct FomItem : PooledRecord<FomItem> {
    char name[512];          // identifier form
    HeapText hlaName;        // the name as the file spells it, for the RTI and the writers
    char parent[512];        // the enclosing class; for a member, its class
    char transportation[20] = "";
    char order[20] = "";
    char dataType[512];
    char updateType[20] = "";
    char updateCondition[40] = "";
    char updateConditionNotes[256];
    char ownership[20] = "Neither";
    char sharing[20] = "PublishSubscribe";
    char dimensions[50] = "NA";
    char nameNotes[258];
    HeapText semantics;
    int isMom = 0;
    int kind = -1;

    FomItem()
    {
        presetText(name, "");
        presetText(parent, "");
        presetText(dataType, "String");
        presetText(updateConditionNotes, "");
        presetText(nameNotes, "");
        hlaName.setFixed("");
        semantics.setFixed("");
    }
};

// The definitions below are pooled as the records are: a FOM read again after its reset takes
// their blocks back.

// A dimension of a routing space.
struct SpaceItemDef : PooledRecord<SpaceItemDef> {
    char name[512] = "";
    char dataType[512] = "";
    char upperBound[32] = "";
    HeapText upperBoundNotes;
    HeapText normalization;
    char value[52] = "";
};

struct SpaceDef : PooledRecord<SpaceDef> {
    char name[512] = "";
    DArray<SpaceItemDef> items;
};

struct BasicDataDef : PooledRecord<BasicDataDef> {
    char name[512] = "";
    int size = 0;  // bits
    HeapText interpretation;
    char endian[12] = "";
    HeapText encoding;
};

struct SimpleDataDef : PooledRecord<SimpleDataDef> {
    char name[512] = "";
    char representation[40] = "";
    char units[30] = "";
    char unitsNotes[256] = "";
    char resolution[10] = "";
    char accuracy[12] = "";
    HeapText semantics;
};

struct EnumeratorDef : PooledRecord<EnumeratorDef> {
    char name[512] = "";
    int values = 0;
};

struct EnumDataDef : PooledRecord<EnumDataDef> {
    char name[512] = "";
    char representation[40] = "";
    char nameNotes[256] = "";
    HeapText semantics;
    DArray<EnumeratorDef> enumerators;
};

struct ArrayDataDef : PooledRecord<ArrayDataDef> {
    char name[512] = "";
    char dataType[512] = "";
    char cardinality[30] = "";
    char encoding[42] = "";
    HeapText semantics;
};

struct RecordFieldDef : PooledRecord<RecordFieldDef> {
    char name[512] = "";
    char dataType[512] = "";
    char nameNotes[256] = "";
    HeapText semantics;
};

struct RecordDataDef : PooledRecord<RecordDataDef> {
    char name[512] = "";
    char nameNotes[256] = "";
    HeapText semantics;
    DArray<RecordFieldDef> fields;
};

struct VariantEnumDef : PooledRecord<VariantEnumDef> {
    char enumerator[512] = "";
    char name[512] = "";
    char dataType[512] = "";
    HeapText semantics;
};

struct VariantDataDef : PooledRecord<VariantDataDef> {
    char name[512] = "";
    char discriminant[40] = "";
    char dataType[512] = "";
    char encoding[40] = "";
    char nameNotes[256] = "";
    HeapText semantics;
    DArray<VariantEnumDef> alternatives;
};

struct SynchroDef : PooledRecord<SynchroDef> {
    char label[512] = "";
    char dataType[40] = "";
    char capability[40] = "";
};

struct TransportDef : PooledRecord<TransportDef> {
    char name[512] = "";
    HeapText description;
};

struct NoteDef : PooledRecord<NoteDef> {
    char name[512] = "";
    HeapText semantics;
};

class HlaDef : public CycleRate {
public:
    HlaDef();
    ~HlaDef();
    HlaDef(const HlaDef&) = delete;
    HlaDef& operator=(const HlaDef&) = delete;

    // Resets the RTI settings and empties the tree; leaves trace, syncLabel, fedCall, rtmCall,
    // reqUpdD, hlaDisabled, timeStampType, lookaheadType and fixedHz as they are.
    void setDefaults();
    // Empties the twelve lists, the switches, the tag data types, the parents stack and the tag
    // pile; keeps fomFormat, timeStampType and lookaheadType. Answers 1.
    int clear();
    // Stores the FOM file path and sets fomFormat 0; an empty fomName takes the file's base
    // name. An empty path clears the tree; another leaves it for the caller to read.
    void setFomFile(const char* path);

    // Writes the settings part of the HLA manager's record; < 0 when a write failed.
    int save(FILE* file) const;
    // Reads it back from a file of that version, then reads the FOM file into the tree. False,
    // logged with the file and the line, when a field is missing.
    bool load(FILE* file, int version);
    // The HLA manager's after-load pass: nothing to do.
    void afterLoad() {}

    // Pushes a copy of the record's name on parents; 0 for a null record.
    int pushParent(const FomItem* item);
    // Pool: the name on top of parents, taken off it; "" and a GUI log warning when it is empty.
    const char* popParent();

    // The top-level user classes of that kind in the list (objects or interactions), in byte
    // order of their names: no MOM class, no "HLAobjectRoot", and only classes whose parent is
    // a MOM or root name. A new list that keeps its records; the caller deletes it.
    KArray<FomItem>* getListOf(const Array<FomItem>& list, int kind) const;
    // getListOf of the objects for kind 0, of the interactions for kind 2; null for any other.
    KArray<FomItem>* getTopClasses(int kind) const;
    // The first record of any kind named exactly name, in the objects for kind 0, in the
    // interactions for kind 2; null otherwise.
    FomItem* findClass(int kind, const char* name) const;
    // The nearest class before the record, in its list, named as its parent; null for a member,
    // a record not in its list or no such class.
    FomItem* findParent(const FomItem* item) const;

    // 1 when the data type name holds "string" or is "char*", "HLAstring" or "HLAASCIIstring",
    // in any case.
    static int isStringType(const char* typeName);
    // A heap record with the defaults of a new one.
    static FomItem* newFomItem();
    // Pool: the text between the first two double quotes after the key, up to the end of the line
    // when the second is missing; "" without the key. The key counts only where an attribute
    // begins: after a blank or a tab, outside a quoted value.
    static const char* getQuoted(const char* key, const char* line);
    // The first place of the line where an attribute may begin (the line's start, or after a
    // blank or a tab, outside a quoted value) that the test takes; null when it takes none.
    template <class Test>
    static const char* attributeStart(const char* line, Test test);
    // getQuoted's answer for the key that ends at at, a view into its line; empty for a null at.
    static std::string_view quotedAfter(const char* at);
    static int hasQuoted(const char* key, const char* line);
    // Pool: the n-th blank-separated token (from 1) after the keyword's first occurrence in the
    // line; a ')' ends the tokens. "" without the keyword or such a token.
    static const char* getToken(const char* keyword, int n, const char* line);
    // The n-th blank-separated token (from 1) of the text at, as getToken: a view into that text.
    static std::string_view tokenAt(const char* at, int n);
    // The next token of the text at, at moved past it; empty, at kept, where the tokens end.
    static std::string_view takeToken(const char*& at);

    // ambHeader and ambSource of the RTI choice, in the installation folder; empty for none.
    void setDefaultAmbassador();

    // hlaTypeToCpp of the representation of the table's first simple data type of that name, else
    // of the name itself (also for a null table).
    static const char* cppTypeOf(const HlaDef* table, const char* typeName);

    // The FOM readers fill the tree from fomFile. 0 for an empty or missing file and for a file
    // that gives no class, interaction, space or data type (logged); 1 after a reading, with
    // fomFormat set to 1, 2 or 3. readFom tells the formats apart and reads the 1516 XML form of
    // XML attributes itself; readFomEvolved reads the 1516-2010 form of one element a line. The
    // model identification goes to currentOmtDef.
    int readFed();
    int readFom();
    int readFomEvolved();

    // The settings; setDefaults gives them their defaults.

    // 0 none, 1 Pitch RTI 1516, 2 Pitch RTI 1.3, 3 Pitch RTI Evolved (1516e), 4 Mak RTI 1516,
    // 5 Mak RTI 1.3, 6 RTI-NG, 7 KD-RTI
    int rtiCode = 0;
    char rtiCpp[512] = "";
    char rtiIncPath[512] = "";
    char rtiLib[512] = "";
    char rtiLibPath[512] = "";
    char rtiOptions[512] = "";
    char fomFile[256] = "";
    char fomName[80] = "";
    int timeRegulating = 0;
    int timeConstrained = 0;
    int asynchronous = 0;
    float lookahead = 0;
    int syncMaster = 0;
    int syncNumFed = 0;
    int syncOn = 0;
    int fomFormat = 0;  // 0 none, 1 FED 1.3, 2 IEEE 1516 XML, 3 IEEE 1516-2010 XML
    int noPath = 0;
    char ambHeader[256] = "";
    char ambSource[256] = "";
    char crcHost[20] = "";
    int crcPort = 0;
    int trace = 0;
    float tickMin = 0;
    float tickMax = 0;
    char syncLabel[80] = "";
    int fedCall = 0;  // 0 before start, 1 after start, 2 manual
    int rtmCall = 1;  // 0 manual, 1 automatic
    int reqUpdD = 1;
    char timeStampType[40] = "";
    char lookaheadType[40] = "";

    char autoProvide[10] = "";
    char conveyRegionDesignatorSets[10] = "";
    char conveyProducingFederate[10] = "";
    char attributeScopeAdvisory[10] = "";
    char attributeRelevanceAdvisory[10] = "";
    char objectClassRelevanceAdvisory[10] = "";
    char interactionRelevanceAdvisory[10] = "";
    char serviceReporting[10] = "";
    char exceptionReporting[10] = "";
    char delaySubscriptionEvaluation[10] = "";
    char automaticResignAction[20] = "";

    char updateReflectTagType[20] = "";
    char sendReceiveTagType[20] = "";
    char deleteRemoveTagType[20] = "";
    char divestitureRequestTagType[20] = "";
    char divestitureCompletionTagType[20] = "";
    char acquisitionRequestTagType[20] = "";
    char requestUpdateTagType[20] = "";

    DArray<FomItem> objects{"HlaDef::objects"};  // classes, each followed by its attributes
    DArray<FomItem> interactions{"HlaDef::interactions"};  // and their parameters
    DArray<SpaceDef> spaces{"HlaDef::spaces"};
    DArray<BasicDataDef> basicData{"HlaDef::basicData"};
    DArray<SimpleDataDef> simpleData{"HlaDef::simpleData"};
    DArray<EnumDataDef> enumData{"HlaDef::enumData"};
    DArray<ArrayDataDef> arrayData{"HlaDef::arrayData"};
    DArray<RecordDataDef> recordData{"HlaDef::recordData"};
    DArray<VariantDataDef> variantData{"HlaDef::variantData"};
    DArray<SynchroDef> synchros{"HlaDef::synchros"};
    DArray<TransportDef> transports{"HlaDef::transports"};
    DArray<NoteDef> notes{"HlaDef::notes"};

    char federateName[80] = "";
    NamePile parents;                         // the classes open at a reader's line
    TagPile nest;                             // the FED reader's open tags
    int hlaDisabled = 0;
};

// The definition of the open database's HLA manager; null while none points it at its own.
extern HlaDef* currentHlaDef;

template <class Test>
const char* HlaDef::attributeStart(const char* line, Test test)
{
    bool quoted = false;
    // Only quotes and the places after a blank, a tab or the line's start are looked at; a
    // quoted value is passed over to its closing quote.
    const auto next = [&quoted](const char* at) {
        if (quoted)
            return at + 1 + std::strcspn(at + 1, "\"");
        return *at == ' ' || *at == '\t' ? at + 1 : at + 1 + std::strcspn(at + 1, "\" \t");
    };
    for (const char* at = line; *at; at = next(at)) {
        if (*at == '"')
            quoted = !quoted;
        else if (!quoted && (at == line || at[-1] == ' ' || at[-1] == '\t') && test(at))
            return at;
    }
    return nullptr;
}

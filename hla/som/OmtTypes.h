#pragma once

// The data types of the object model: basic representations, simple types, arrays,
// enumerations, fixed records and variant records.

#include <string_view>

#include "core/Array.h"
#include "core/HeapText.h"
#include "core/RecordPool.h"
#include "hla/som/OmtRep.h"

class OmtBasic : public OmtRep {
public:
    static constexpr int kFill = 0xDDD5C1;

    OmtBasic() : OmtBasic(0, 0, kOmtUnnamed) {}
    OmtBasic(int16_t px, int16_t py, const char* text);
    explicit OmtBasic(OmtBasic* source);
    ~OmtBasic() override;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtBasic(this); }
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, {}, nullptr); }
    void drawLinks(Canvas*, float) override {}
    OmtRep* getSuper() override { return nullptr; }
    const char* kindLabel() override { return "Basic"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    // The item of a standard type; the two texts, literals of the program, are kept as they are.
    void define(const char* text, int32_t bits, const char* encodingText, const char* endianText,
                const char* interpretationText);

    int32_t size = 8;
    char endian[20] = "";
    HeapText encoding;
    HeapText interpretation;
};

class OmtSimple : public OmtRep {
public:
    static constexpr int kFill = 0xEED9EA;

    OmtSimple() : OmtSimple(0, 0, kOmtUnnamed) {}
    OmtSimple(int16_t px, int16_t py, const char* text);
    explicit OmtSimple(OmtSimple* source);
    ~OmtSimple() override;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtSimple(this); }
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, {}, nullptr); }
    void drawLinks(Canvas*, float) override {}
    OmtRep* getSuper() override { return nullptr; }
    const char* kindLabel() override { return "Simple"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    // The item of a standard type; unitsNotes stays and semanticsText, a literal of the program,
    // is kept as it is.
    void define(const char* text, const char* representationName, const char* unitsText,
                const char* resolutionText, const char* accuracyText, const char* semanticsText);

    char representation[512] = "";
    char unitsNotes[256] = "";
    char units[50] = "";
    char resolution[10] = "";
    char accuracy[52] = "";
    HeapText semantics;
    OmtBasic* representationItem = nullptr;  // resolved from representation by the model
};

class OmtArray : public OmtRep {
public:
    static constexpr int kFill = 0x99FFFF;

    OmtArray() : OmtArray(0, 0, kOmtUnnamed) {}
    OmtArray(int16_t px, int16_t py, const char* text);
    explicit OmtArray(OmtArray* source);
    ~OmtArray() override;

    // usedTypes stays.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtArray(this); }
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, {}, &usedTypes); }
    void drawLinks(Canvas*, float) override {}
    OmtRep* getSuper() override { return nullptr; }
    const char* kindLabel() override { return "Array"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    // The item of a standard type; semanticsText, a literal of the program, is kept as it is.
    void define(const char* text, const char* typeName, const char* cardinalityText,
                const char* encodingText, const char* semanticsText);

    char dataType[512] = "";
    char cardinality[30] = "";
    char encoding[30] = "";
    HeapText semantics;
    KArray<OmtRep> usedTypes{"OmtArray::usedTypes"};  // resolved from dataType by the model
};

struct EnumItem : PooledRecord<EnumItem> {
    EnumItem() { presetText(name, "Enum"); }

    char name[512];
    int32_t value = -1;
};

class OmtEnum : public OmtRep {
public:
    static constexpr int kFill = 0xDAF3C7;

    OmtEnum() : OmtEnum(0, 0, kOmtUnnamed) {}
    OmtEnum(int16_t px, int16_t py, const char* text);
    explicit OmtEnum(OmtEnum* source);
    ~OmtEnum() override;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtEnum(this); }
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, entryNames(enumerators), nullptr); }
    void drawLinks(Canvas*, float) override {}
    OmtRep* getSuper() override { return nullptr; }
    const char* kindLabel() override { return "Enumeration"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;
    // The first duplicate enumerator name or value, after the enumeration's name; null when none.
    const char* checkErrors() override;

    // The item of a standard type; semanticsText, a literal of the program, is kept as it is.
    void define(const char* text, const char* representationName, const char* semanticsText);
    static EnumItem* newEnumerator() { return new EnumItem; }
    void addEnumerator(const char* text, int32_t value);
    void addEnumerator(std::string_view text, int32_t value);
    EnumItem* findEnumerator(const char* text) const;
    // Mode 0 by name, 1 by value; equal entries keep their order; other modes change nothing.
    void sortEnumerators(int mode);
    // The C type of the enumeration by its size: its own name at 32 bits.
    const char* cTypeName() const;

    int32_t safeNaming = 1;
    int32_t size = 32;
    char representation[30] = "";
    HeapText semantics;
    DArray<EnumItem> enumerators{"OmtEnum::enumerators"};
};

struct TypeItem : PooledRecord<TypeItem> {
    TypeItem()
    {
        presetText(name, "Field");
        presetText(dataType, "Type");
        presetText(nameNotes, "");
    }

    char name[512];
    char dataType[512];
    char resolution[20] = "NA";
    char cardinality[30] = "1";
    char units[10] = "NA";
    char accuracy[10] = "perfect";
    char accuracyCondition[40] = "always";
    char nameNotes[256];
    HeapText semantics;
};

class OmtComplex : public OmtRep {
public:
    static constexpr int kFill = 0xF3D8C7;
    static constexpr int kVariantFill = 0xCCCCFF;

    OmtComplex(int16_t px, int16_t py, const char* text);
    explicit OmtComplex(OmtComplex* source);
    ~OmtComplex() override;

    // Frees the fields and the description and empties usedTypes.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtComplex(this); }
    void draw(Canvas* canvas, int) override;
    void drawLinks(Canvas*, float) override {}
    OmtRep* getSuper() override { return nullptr; }
    const char* kindLabel() override { return "Complex"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    static TypeItem* newField() { return new TypeItem; }
    TypeItem* findField(const char* text) const;
    // By name, equal names kept in their order.
    void sortFields();

    char encoding[30] = "HLAfixedRecord";
    HeapText semantics;
    DArray<TypeItem> fields{"OmtComplex::fields"};
    KArray<OmtRep> usedTypes{"OmtComplex::usedTypes"};  // resolved from the fields by the model
};

// A variant record: the fields are its alternatives.
class OmtVariant : public OmtComplex {
public:
    OmtVariant(int16_t px, int16_t py, const char* text);
    explicit OmtVariant(OmtVariant* source);

    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtVariant(this); }
    const char* kindLabel() override { return "Variant"; }
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    TypeItem discriminant;
};

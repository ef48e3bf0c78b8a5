#pragma once

// The two class kinds of the object model: object classes with their attributes and
// interaction classes with their parameters, and the texts the IEEE 1516 writer exports for them.

#include "core/Array.h"
#include "core/HeapText.h"
#include "core/RecordPool.h"
#include "hla/som/OmtRep.h"

struct ClassAttribute : PooledRecord<ClassAttribute> {
    ClassAttribute()
    {
        presetText(name, "Attribute");
        presetText(dataType, "String");
        presetText(updateConditionNotes, "");
        presetText(nameNotes, "");
    }

    char name[512];
    char dataType[512];
    char resolution[20] = "";
    char cardinality[30] = "1";
    char units[10] = "";
    char accuracy[10] = "perfect";
    char accuracyCondition[40] = "always";
    char updateType[15] = "NA";
    char updateCondition[40] = "NA";
    char updateConditionNotes[256];
    int32_t divest = 0;
    int32_t acquire = 0;
    int32_t publish = 1;
    int32_t subscribe = 1;
    char nameNotes[256];
    HeapText semantics;
    char transportation[20] = "best_effort";
    char order[20] = "timestamp";
    char dimensions[30] = "NA";
};

struct InterParameter : PooledRecord<InterParameter> {
    InterParameter()
    {
        presetText(name, "Parameter");
        presetText(dataType, "String");
        presetText(nameNotes, "");
    }

    char name[512];
    char dataType[512];
    char nameNotes[256];
    HeapText semantics;
};

class OmtClass : public OmtRep {
public:
    static constexpr int kFill = 0xA6D2FF;
    OmtClass(int16_t px, int16_t py, const char* text);
    explicit OmtClass(OmtClass* source);
    ~OmtClass() override;

    // Frees the attributes and the description; usedTypes and superItem stay.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtClass(this); }
    // The box with the attribute names.
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, entryNames(attributes), nullptr); }
    void drawLinks(Canvas* canvas, float zoom) override { drawArrows(canvas, zoom, superItem, usedTypes); }
    OmtRep* getSuper() override;
    int getId() override { return classId; }
    const char* kindLabel() override { return "Class"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    static ClassAttribute* newAttribute() { return new ClassAttribute; }
    ClassAttribute* findAttribute(const char* text) const;
    // By name, equal names kept in their order.
    void sortAttributes();
    // The super-class links above the class; a cycle ends where it meets a class again.
    int inheritDepth() const;

    const char* sharingText() const;
    static const char* attrSharingText(const ClassAttribute* attribute);
    static const char* attrOwnershipText(const ClassAttribute* attribute);
    static const char* attrTransportText(const ClassAttribute* attribute);
    static const char* attrOrderText(const ClassAttribute* attribute);
    static const char* attrTypeText(const ClassAttribute* attribute);
    static const char* attrUpdateTypeText(const ClassAttribute* attribute);
    static const char* attrUpdateConditionText(const ClassAttribute* attribute);
    static const char* attrDimensionsText(const ClassAttribute* attribute);
    // The exported name: a MOM item's name gets the "HLA" prefix unless it has one (pool text).
    const char* xmlName() const;
    const char* xmlAttributeName(const char* text) const;

    int32_t classId = -1;
    int32_t publish = 0;
    int32_t subscribe = 0;
    int32_t superId = -1;
    HeapText semantics;
    DArray<ClassAttribute> attributes{"OmtClass::attributes"};
    OmtClass* superItem = nullptr;  // resolved from superId by the model
    KArray<OmtRep> usedTypes{"OmtClass::usedTypes"};
};

class OmtInteraction : public OmtRep {
public:
    static constexpr int kFill = 0xC1EEEE;
    OmtInteraction(int16_t px, int16_t py, const char* text);
    explicit OmtInteraction(OmtInteraction* source);
    ~OmtInteraction() override;

    // Frees the parameters and the description and empties usedTypes.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    BaseObj* clone() override { return new OmtInteraction(this); }
    // The box with the parameter names.
    void draw(Canvas* canvas, int) override { drawBox(canvas, scale, kFill, entryNames(parameters), nullptr); }
    void drawLinks(Canvas* canvas, float zoom) override { drawArrows(canvas, zoom, superItem, usedTypes); }
    OmtRep* getSuper() override;
    int getId() override { return classId; }
    const char* kindLabel() override { return "Interaction"; }
    void mark(int value) override;
    void markDepth(OmtDef& model, int level) override;
    void copyTo(BaseObj* other) override;

    static InterParameter* newParameter() { return new InterParameter; }
    InterParameter* findParameter(const char* text) const;
    void sortParameters();
    int inheritDepth() const;

    const char* sharingText() const;
    const char* transportText() const;
    const char* orderText() const;
    const char* dimensionsText() const;
    static const char* paramTypeText(const InterParameter* parameter);
    const char* xmlName() const;
    const char* xmlParameterName(const char* text) const;

    int32_t classId = -1;
    int32_t publish = 1;
    int32_t subscribe = 1;
    int32_t superId = -1;
    HeapText semantics;
    char transportation[20] = "best_effort";
    char order[20] = "receive";
    char dimensions[30] = "";
    DArray<InterParameter> parameters{"OmtInteraction::parameters"};
    KArray<OmtRep> usedTypes{"OmtInteraction::usedTypes"};
    OmtInteraction* superItem = nullptr;
};

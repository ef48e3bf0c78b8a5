#pragma once

// What the object-model dialogs share without their widgets: the working copy of an item, the
// numbers of their text boxes, the records of the record dialog and the data-type dialog's
// fields.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hla/som/OmtRep.h"

class BaseObj;
class HlaDef;
class OmtDef;
struct ClassAttribute;
struct EnumItem;
struct InterParameter;
struct TypeItem;

// The number a dialog's text starts with: blanks, one sign, the digits up to the first other
// character; 0 without digits. A number beyond 32 bits is refused with an error naming the
// field: false, value unchanged.
bool readDialogNumber(const std::string& text, const char* field, int32_t& value);

// The data types a record may name: the basic, simple, enumeration, complex, variant and array
// items, each group sorted by name.
std::vector<std::string> omtDataTypeNames(OmtDef& model);
// The names of the FOM's routing spaces, in stored order.
std::vector<std::string> omtSpaceNames(const HlaDef& fom);
// The OMT names of the model's items of the kind, sorted.
std::vector<std::string> omtNamesOf(OmtDef& model, int kind);

// An item of the object model edited on a private deep copy: Apply copies the copy onto the
// item, closing drops it.
class OmtCopyEditor {
public:
    OmtCopyEditor(OmtDef& model, const HlaDef& fom) : model_(model), fom_(fom) {}
    virtual ~OmtCopyEditor() = default;
    OmtCopyEditor(const OmtCopyEditor&) = delete;
    OmtCopyEditor& operator=(const OmtCopyEditor&) = delete;

    // Takes the attachment as the edited item and copies it when its kind has a page; false,
    // and nothing is taken, when it is not an object-model item.
    bool open(BaseObj* attachment);
    // Drops the working copy and forgets the item.
    void close();

    OmtRep* item() const { return item_; }
    OmtRep* workingCopy() const { return copy_.get(); }
    // "<kind name> - <OMT name>".
    std::string caption() const;

protected:
    // Whether items of the kind are edited on a copy.
    virtual bool hasPage(int kind) const = 0;
    // The copy onto the item, which keeps its place in the database (id, window, folder, file,
    // state); then the links and the model check.
    void commit();
    virtual void linkAfterCopy() {}
    OmtDef& model_;
    const HlaDef& fom_;

private:
    OmtRep* item_ = nullptr;
    std::unique_ptr<OmtRep> copy_;
};

// The record dialog's controls as texts; the sharing and ownership as item indexes, -1 none.
struct OmtRecordFields {
    std::string name;
    std::string cardinality;
    std::string description;
    std::string type;
    std::string resolution;
    std::string units;
    std::string accuracy;
    std::string accuracyCondition;
    std::string updateType;
    std::string updateCondition;
    int sharing = -1;    // 0 publish, 1 subscribe, 2 both, 3 neither
    int ownership = -1;  // 0 divest, 1 acquire, 2 both, 3 neither
    std::string space;
    std::string delivery;
    std::string order;
    bool operator==(const OmtRecordFields&) const = default;
};

// Which groups of the record dialog's controls a record class edits.
struct OmtRecordControls {
    bool cardinality;  // also shown greyed for a parameter
    bool typeDetails;  // resolution, units, accuracy and its condition
    bool update;       // update type and condition, sharing, ownership, space, delivery, order
    bool operator==(const OmtRecordControls&) const = default;
};

enum class OmtRecordClass { Field, Attribute, Parameter };
OmtRecordControls omtRecordControls(OmtRecordClass recordClass);

OmtRecordFields omtRecordFields(const TypeItem& field);
OmtRecordFields omtRecordFields(const ClassAttribute& attribute);
// The cardinality is that of the array the parameter's type names, else empty.
OmtRecordFields omtRecordFields(const InterParameter& parameter, OmtDef& model);
// The controls into the record, each text cut to its field; the name as typed.
void storeRecordFields(const OmtRecordFields& fields, TypeItem& field);
void storeRecordFields(const OmtRecordFields& fields, ClassAttribute& attribute);
void storeRecordFields(const OmtRecordFields& fields, InterParameter& parameter);

// The enumerator dialog's OK: the name as typed, the value as a number; false when the value
// is refused, the enumerator then unchanged.
bool storeEnumerator(EnumItem& enumerator, const std::string& name, const std::string& value);

// The data-type dialog's controls: the basic page, then the simple page.
struct OmtDataFields {
    std::string name;
    std::string size;
    std::string endian;
    std::string encoding;
    std::string interpretation;
    std::string representation;
    std::string units;
    std::string unitsNotes;
    std::string resolution;
    std::string accuracy;
    std::string semantics;
    bool operator==(const OmtDataFields&) const = default;
};

// The data-type dialog without its widgets: basic and simple items.
class OmtDataEditor : public OmtCopyEditor {
public:
    using OmtCopyEditor::OmtCopyEditor;

    // 0 the basic page, 1 the simple page, -1 none.
    int page() const;
    int helpId() const;
    OmtDataFields fields() const;
    // The fields into the copy and the copy onto the item, then the model check; false when a
    // number is refused, nothing then copied.
    bool apply(const OmtDataFields& fields);

protected:
    bool hasPage(int kind) const override { return kind == kOmtBasic || kind == kOmtSimple; }
};

/*
 * Edits one object model item through a working copy: fields turns the copy into dialog texts, and
 * apply writes the texts back and commits. The copy's kind selects the page, and visitRecords
 * gives the list commands its enumerators, fields, attributes or parameters, so that one body
 * serves all four record types. Rows count from 1 in row_ while the lists count from 0, hence the
 * row_ - 1 throughout. The record commands change the copy's lists at once, without waiting for
 * apply.
 */
#include "hla/som/OmtObjEdit.h"

#include <cstdint>
#include <cstdio>

#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"

namespace {

// The index is the choice's position in the size list: sizeIndex 1 means 32 bits. fields and apply
// both run over exactly four entries.
constexpr int kEnumSizes[] = {64, 32, 16, 8};

std::string textOf(const char* text)
{
    return text ? text : "";
}

std::string rowText(const EnumItem& enumerator)
{
    return std::string(enumerator.name) + "=" + std::to_string(enumerator.value);
}

// Serves records that have a cardinality. A count above 1 is shown in brackets: name "pos", type
// "Vec" and cardinality "4" give "pos=Vec[4]", while cardinality "1" gives "pos=Vec".
template <class Record>
std::string typedRowText(const Record& record)
{
    std::string text = std::string(record.name) + "=" + record.dataType;
    const int count = leadingDecimal(record.cardinality);
    if (count > 1)
        text += "[" + std::to_string(count) + "]";
    return text;
}

std::string rowText(const TypeItem& field) { return typedRowText(field); }
std::string rowText(const ClassAttribute& attribute) { return typedRowText(attribute); }
// Parameters are listed by name and type alone, so they do not go through typedRowText.
std::string rowText(const InterParameter& parameter)
{
    return std::string(parameter.name) + "=" + parameter.dataType;
}

// These overloads let the generic visitors below reach the right dialog by the record's static
// type. Mode 0 edits a record already in place, mode 1 a new one; addRecord takes a result of 1 as
// accepted.
int editRecord(OmtRecordDialogs& dialogs, EnumItem* record, int mode) { return dialogs.editEnumerator(record, mode); }
int editRecord(OmtRecordDialogs& dialogs, TypeItem* record, int mode) { return dialogs.editField(record, mode); }
int editRecord(OmtRecordDialogs& dialogs, ClassAttribute* record, int mode) { return dialogs.editAttribute(record, mode); }
int editRecord(OmtRecordDialogs& dialogs, InterParameter* record, int mode) { return dialogs.editParameter(record, mode); }

// A new record with its kind's defaults; an enumerator follows the last one's value.
template <class Record>
Record* newRecord(const DArray<Record>&)
{
    // The list parameter serves only to deduce the record type. The caller owns the new record
    // until a list takes it.
    return new Record;
}

// As a non-template overload this is preferred to the template above for enumerators. It follows
// the last row, not the highest value: rows with values 5 and 2 give 3, and an empty list starts
// at 0.
EnumItem* newRecord(const DArray<EnumItem>& enumerators)
{
    EnumItem* enumerator = OmtEnum::newEnumerator();
    const int count = enumerators.nbElem();
    // Wraps like the 32-bit value it is, never overflowing.
    enumerator->value =
        count ? static_cast<int32_t>(static_cast<uint32_t>(enumerators[count - 1]->value) + 1u) : 0;
    // The default name carries the value, "Enum~3" for 3; snprintf cuts it to the field if need
    // be.
    std::snprintf(enumerator->name, sizeof enumerator->name, "Enum~%d", enumerator->value);
    return enumerator;
}

// Works for OmtClass and OmtInteraction through their members of the same name. The ID comes
// already parsed, because apply must be able to refuse it before it changes the copy.
template <class Item>
void storeClassFields(Item& item, int32_t id, const OmtObjFields& fields)
{
    item.classId = id;
    item.publish = fields.publish;
    item.subscribe = fields.subscribe;
}

template <class Item>
void loadClassFields(const Item& item, OmtObjFields& fields)
{
    fields.id = std::to_string(item.classId);
    fields.publish = item.publish;
    fields.subscribe = item.subscribe;
    fields.super = item.superItem ? item.superItem->omtName : "";
}

}  // namespace

bool OmtObjEditor::hasPage(int kind) const
{
    // The range test relies on the numeric order of the kind constants. A kind added between the
    // two ends passes here, but also needs a case in page.
    return kind != kOmtInfos && kind != kOmtNote && kind >= kOmtEnum && kind <= kOmtArray;
}

OmtObjEditor::Page OmtObjEditor::page() const
{
    if (!workingCopy())
        return kNoPage;
    switch (workingCopy()->kind) {
    case kOmtEnum:
        return kEnumPage;
    case kOmtComplex:
        return kComplexPage;
    case kOmtVariant:
        return kVariantPage;
    case kOmtArray:
        return kArrayPage;
    case kOmtClass:
        return kClassPage;
    case kOmtInteraction:
        return kInteractionPage;
    default:
        return kNoPage;
    }
}

int OmtObjEditor::helpId() const
{
    static constexpr int kHelpIds[] = {920, 921, 922, 923, 7633, 918};
    // The Page value is the index, so the IDs must stay in the order of that enum; kNoPage is
    // sorted out first.
    return page() == kNoPage ? 0 : kHelpIds[page()];
}

// Calls the visitor at most once, with the copy's own list, which the visitor may change although
// this method is const. For an array, or without a copy, it is not called, so callers must preset
// their result. The visitor has to compile for all four record types. A variant is reached through
// the OmtComplex branch.
template <class Visit>
void OmtObjEditor::visitRecords(Visit&& visit) const
{
    OmtRep* copy = workingCopy();
    if (auto* enumeration = dynamic_cast<OmtEnum*>(copy))
        visit(enumeration->enumerators);
    else if (auto* complex = dynamic_cast<OmtComplex*>(copy))
        visit(complex->fields);
    else if (auto* item = dynamic_cast<OmtClass*>(copy))
        visit(item->attributes);
    else if (auto* interaction = dynamic_cast<OmtInteraction*>(copy))
        visit(interaction->parameters);
}

// Without a copy the defaults are returned. Members that do not belong to the copy's kind also
// keep their defaults.
OmtObjFields OmtObjEditor::fields() const
{
    OmtObjFields fields;
    OmtRep* copy = workingCopy();
    if (!copy)
        return fields;
    fields.name = copy->omtName;
    fields.mom = copy->momFlag;
    if (auto* enumeration = dynamic_cast<OmtEnum*>(copy)) {
        fields.size = std::to_string(enumeration->size);
        // A size outside the table leaves sizeIndex at its default.
        for (int index = 0; index < 4; ++index)
            if (kEnumSizes[index] == enumeration->size)
                fields.sizeIndex = index;
        fields.safeNaming = enumeration->safeNaming;
        fields.semantics = textOf(enumeration->semantics);
    } else if (auto* complex = dynamic_cast<OmtComplex*>(copy)) {
        fields.semantics = textOf(complex->semantics);
        // The variant test sits inside the complex branch because a variant passes that cast too;
        // a separate branch after it would not be reached.
        if (auto* variant = dynamic_cast<OmtVariant*>(copy)) {
            fields.discriminantName = variant->discriminant.name;
            fields.discriminantType = variant->discriminant.dataType;
        }
    } else if (auto* array = dynamic_cast<OmtArray*>(copy)) {
        fields.elementType = array->dataType;
        fields.cardinality = array->cardinality;
        fields.encoding = array->encoding;
        fields.semantics = textOf(array->semantics);
    } else if (auto* item = dynamic_cast<OmtClass*>(copy)) {
        loadClassFields(*item, fields);
        fields.semantics = textOf(item->semantics);
    } else if (auto* interaction = dynamic_cast<OmtInteraction*>(copy)) {
        loadClassFields(*interaction, fields);
        fields.semantics = textOf(interaction->semantics);
        fields.delivery = interaction->transportation;
        fields.order = interaction->order;
        fields.space = interaction->dimensions;
    }
    return fields;
}

bool OmtObjEditor::apply(const OmtObjFields& fields)
{
    OmtRep* copy = workingCopy();
    int32_t id = 0;
    const bool classLike = page() == kClassPage || page() == kInteractionPage;
    // The ID is parsed before the first write, so a bad number returns false with the copy
    // untouched and nothing committed. Other kinds skip the parse, as their pages have no ID.
    if (classLike && !readDialogNumber(fields.id, "ID", id))
        return false;
    if (copy) {
        copy->setName(fields.name.c_str());
        setField(copy->momFlag, fields.mom.c_str());
    }
    if (auto* enumeration = dynamic_cast<OmtEnum*>(copy)) {
        // An index outside the table keeps the old size.
        if (fields.sizeIndex >= 0 && fields.sizeIndex < 4)
            enumeration->size = kEnumSizes[fields.sizeIndex];
        enumeration->safeNaming = fields.safeNaming;
        enumeration->semantics.set(fields.semantics.c_str());
    } else if (auto* complex = dynamic_cast<OmtComplex*>(copy)) {
        complex->semantics.set(fields.semantics.c_str());
        if (auto* variant = dynamic_cast<OmtVariant*>(copy)) {
            setField(variant->discriminant.name, fields.discriminantName.c_str());
            setField(variant->discriminant.dataType, fields.discriminantType.c_str());
        }
    } else if (auto* array = dynamic_cast<OmtArray*>(copy)) {
        setField(array->dataType, fields.elementType.c_str());
        setField(array->cardinality, fields.cardinality.c_str());
        setField(array->encoding, fields.encoding.c_str());
        array->semantics.set(fields.semantics.c_str());
    } else if (auto* item = dynamic_cast<OmtClass*>(copy)) {
        storeClassFields(*item, id, fields);
        item->semantics.set(fields.semantics.c_str());
        // The super class arrives as a name and is looked up in the model; a name that is not
        // found clears the link.
        chooseSuper(model_.findItem(kOmtClass, fields.super.c_str(), nullptr));
    } else if (auto* interaction = dynamic_cast<OmtInteraction*>(copy)) {
        storeClassFields(*interaction, id, fields);
        interaction->semantics.set(fields.semantics.c_str());
        setField(interaction->transportation, fields.delivery.c_str());
        setField(interaction->order, fields.order.c_str());
        setField(interaction->dimensions, fields.space.c_str());
    }
    commit();
    return true;
}

// Resolves super items and used types again for all items of the kind, since these are pointers
// derived from IDs and names that the edit may have changed. With a nonzero format, an item whose
// superId matches nothing is put under the format's root if the model has one.
void OmtObjEditor::linkAfterCopy()
{
    if (page() == kClassPage)
        model_.linkClasses(fom_.fomFormat);
    else if (page() == kInteractionPage)
        model_.linkInteractions(fom_.fomFormat);
}

std::vector<std::string> OmtObjEditor::rowTexts() const
{
    std::vector<std::string> rows;
    visitRecords([&rows](const auto& records) {
        for (const auto* record : records)
            rows.push_back(rowText(*record));
    });
    return rows;
}

int OmtObjEditor::recordCount() const
{
    // Stays 0 for kinds without a record list.
    int count = 0;
    visitRecords([&count](const auto& records) { count = records.nbElem(); });
    return count;
}

// Zero or more sets the row as given. A negative row selects the first record, or leaves row_
// alone when the list is empty. An enumeration is checked again each time, so its error shows up
// after each change that ends here.
void OmtObjEditor::refill(int row)
{
    if (row >= 0)
        row_ = row;
    else if (recordCount() > 0)
        row_ = 1;
    if (page() == kEnumPage)
        showEnumerationError();
}

void OmtObjEditor::showEnumerationError() const
{
    if (const char* error = workingCopy()->checkErrors())
        TErrorDlg::ShowError("Error", error, 1);
}

void OmtObjEditor::showProperties(OmtRecordDialogs& dialogs)
{
    if (!selectsRecord())
        return;
    // The dialog works on the record in the list itself and its result is not used; the refill
    // follows either way.
    visitRecords([&](const auto& records) { editRecord(dialogs, records[row_ - 1], 0); });
    refill(row_);
}

void OmtObjEditor::addRecord(OmtRecordDialogs& dialogs)
{
    bool added = false;
    visitRecords([&](auto& records) {
        // The record belongs to this block until addElem takes it; when the dialog is not accepted
        // it is deleted here.
        auto* record = newRecord(records);
        if (editRecord(dialogs, record, 1) == 1) {
            records.addElem(record, MULTIPLE);
            added = true;
        } else {
            delete record;
        }
    });
    // The new count is also the number of the last row, which becomes the selected one.
    if (added)
        refill(recordCount());
}

void OmtObjEditor::removeRow()
{
    if (!selectsRecord() || TQuestionDlg::AskQuestion("", "Remove Selected Row", "") != 1)
        return;
    visitRecords([this](auto& records) { records.delElem(row_ - 1, -1); });
    // With no row selected, moveUp and moveDown do nothing until another is chosen.
    row_ = -1;
}

void OmtObjEditor::moveUp()
{
    if (row_ <= 1 || row_ > recordCount())
        return;
    // Row 3 swaps indexes 1 and 2 and the selection follows the record to row 2. The guard above
    // stops row 1, which has nothing before it.
    visitRecords([this](auto& records) { records.swap(row_ - 2, row_ - 1); });
    refill(--row_);
}

void OmtObjEditor::moveDown()
{
    if (row_ <= 0 || row_ >= recordCount())
        return;
    // Row 2 swaps indexes 1 and 2 and becomes row 3; the last row stays where it is.
    visitRecords([this](auto& records) { records.swap(row_ - 1, row_); });
    refill(++row_);
}

// Only enumerations heed byValue.
void OmtObjEditor::sortRecords(bool byValue)
{
    OmtRep* copy = workingCopy();
    if (auto* enumeration = dynamic_cast<OmtEnum*>(copy))
        enumeration->sortEnumerators(byValue ? 1 : 0);
    else if (auto* complex = dynamic_cast<OmtComplex*>(copy))
        complex->sortFields();
    else if (auto* item = dynamic_cast<OmtClass*>(copy))
        item->sortAttributes();
    else if (auto* interaction = dynamic_cast<OmtInteraction*>(copy))
        interaction->sortParameters();
    else
        return;
    // The old row number may now belong to another record, so the selection returns to the first.
    refill(-1);
}

void OmtObjEditor::editDiscriminant(OmtRecordDialogs& dialogs)
{
    auto* variant = dynamic_cast<OmtVariant*>(workingCopy());
    if (!variant)
        return;
    // The discriminant is a single TypeItem outside the field list, so it uses the field dialog
    // but has no row.
    dialogs.editField(&variant->discriminant, 0);
    refill(-1);
}

std::vector<OmtRep*> OmtObjEditor::superChoices() const
{
    std::vector<OmtRep*> choices;
    if (page() != kClassPage && page() != kInteractionPage)
        return choices;
    const auto candidates = model_.getList(workingCopy()->kind, 1);
    // An item is not offered as its own super. The pointers are to the model's items, which the
    // caller must not delete.
    for (OmtRep* candidate : *candidates)
        if (candidate != item())
            choices.push_back(candidate);
    return choices;
}

// Pointer and ID are set together, because linkSuper later finds the super item by its ID. Null or
// an item of another kind fails the cast and clears both.
void OmtObjEditor::chooseSuper(OmtRep* super)
{
    if (auto* item = dynamic_cast<OmtClass*>(workingCopy())) {
        item->superItem = dynamic_cast<OmtClass*>(super);
        item->superId = item->superItem ? item->superItem->classId : 0;
    } else if (auto* interaction = dynamic_cast<OmtInteraction*>(workingCopy())) {
        interaction->superItem = dynamic_cast<OmtInteraction*>(super);
        interaction->superId = interaction->superItem ? interaction->superItem->classId : 0;
    }
}

// Complex types come first, then variants, each in the order omtNamesOf gives; the two groups are
// not merged.
std::vector<std::string> OmtObjEditor::elementTypes() const
{
    std::vector<std::string> names = omtNamesOf(model_, kOmtComplex);
    const std::vector<std::string> variants = omtNamesOf(model_, kOmtVariant);
    names.insert(names.end(), variants.begin(), variants.end());
    return names;
}

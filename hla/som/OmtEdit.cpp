/*
 * Moves object-model records between their stored form and the plain texts and indexes that
 * dialogs show, and back again. An editor opens on an item, works on a private clone, and on apply
 * writes the dialog fields into the clone before commit copies the clone over the item. Numbers
 * are parsed and range-checked before anything is stored, so a refused entry leaves its record
 * untouched. Each read function has a store counterpart, and the pairs of publish/subscribe and
 * divest/acquire flags go through one shared index table in both directions. The name lists give
 * the choices for type and space boxes.
 */
#include "hla/som/OmtEdit.h"

#include <charconv>
#include <cstring>

#include "core/Ui.h"
#include "database/Annotation.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"

namespace {

// The flag pairs of the sharing and ownership items: first only, second only, both, neither.
constexpr bool kFlagPairs[4][2] = {{true, false}, {false, true}, {true, true}, {false, false}};

// Building a std::string from a null pointer is undefined, so optional texts such as semantics and
// encoding pass through here and become empty.
std::string textOf(const char* text)
{
    return text ? text : "";
}

// Non-zero flags count as set, whatever their number: publish 5 and subscribe 0 match {true,
// false} and give index 0. The four rows cover every combination, so the final return only
// satisfies the compiler.
int flagPairIndex(int first, int second)
{
    for (int index = 0; index < 4; ++index)
        if (kFlagPairs[index][0] == (first != 0) && kFlagPairs[index][1] == (second != 0))
            return index;
    return 3;
}

// Reverse of flagPairIndex. An index outside 0 to 3, such as the -1 of a dialog with nothing
// selected, clears both flags, so it reads back as 3, neither.
void storeFlagPair(int index, int32_t& first, int32_t& second)
{
    const bool known = index >= 0 && index < 4;
    first = known && kFlagPairs[index][0];
    second = known && kFlagPairs[index][1];
}

// The database places of an item that a copy onto it must not take away.
struct ItemPlace {
    // Must be built before the copy starts. The folder is held as an own string because the item's
    // text may change during the copy. The file path is moved rather than duplicated: the item's
    // pointer is nulled, so the copy cannot reach the string, and restore hands the same pointer
    // back.
    explicit ItemPlace(OmtRep& item)
        : id(item.id), win(item.win), editorWin(item.editor.win), isNew(item.isNew), locked(item.locked),
          selected(item.selected), sourceId(item.sourceId), folder(item.folder ? item.folder : ""),
          filePath(item.filePath)
    {
        item.filePath = nullptr;
    }
    // Call exactly once after the copy. Until then the item has no file path, and this object has
    // no destructor that would return it.
    void restore(OmtRep& item) const
    {
        item.id = id;
        item.win = win;
        item.editor.win = editorWin;
        item.isNew = isNew;
        item.locked = locked;
        item.selected = selected;
        item.sourceId = sourceId;
        if (!folder.empty())
            item.setFolder(folder.c_str());
        item.filePath = filePath;
    }
    int32_t id;
    Form* win;
    Form* editorWin;
    int16_t isNew;
    int16_t locked;
    int16_t selected;
    int32_t sourceId;
    std::string folder;
    char* filePath;
};

}  // namespace

// Examples: " +12 kg" gives 12, "1.5" gives 1, "- 5" gives 0 because a blank follows the sign, and
// "2147483648" is refused.
bool readDialogNumber(const std::string& text, const char* field, int32_t& value)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    const bool negative = begin < end && *begin == '-';
    if (negative || (begin < end && *begin == '+'))
        ++begin;
    const char* digits = begin;
    while (digits < end && *digits >= '0' && *digits <= '9')
        ++digits;
    // An empty box or plain words count as zero, not as an error, so callers cannot tell them from
    // a typed 0.
    if (digits == begin) {
        value = 0;
        return true;
    }
    // std::from_chars accepts a minus but no plus, so only the minus is put back. Parsing it
    // together with the digits lets "-2147483648" through, whose digits alone would overflow.
    std::string number = negative ? "-" : "";
    number.append(begin, digits);
    int32_t read = 0;
    // At least one digit is certain here, so out of range is the only possible failure. The result
    // goes to a local first, which keeps value unchanged on refusal.
    if (std::from_chars(number.data(), number.data() + number.size(), read).ec != std::errc()) {
        TErrorDlg::ShowError("Error", (std::string(field) + ": the number is out of range").c_str(), 1);
        return false;
    }
    value = read;
    return true;
}

std::vector<std::string> omtNamesOf(OmtDef& model, int kind)
{
    std::vector<std::string> names;
    // The names are copied into strings, so the result stays valid after this temporary list is
    // released on return.
    const auto items = model.getList(kind, 1);
    for (const OmtRep* item : *items)
        names.emplace_back(item->omtName);
    return names;
}

// The order of the kinds here is the order of the groups in the result. The whole is not sorted
// across groups, and a name used in two groups appears twice.
std::vector<std::string> omtDataTypeNames(OmtDef& model)
{
    std::vector<std::string> names;
    for (int kind : {kOmtBasic, kOmtSimple, kOmtEnum, kOmtComplex, kOmtVariant, kOmtArray}) {
        const std::vector<std::string> group = omtNamesOf(model, kind);
        names.insert(names.end(), group.begin(), group.end());
    }
    return names;
}

std::vector<std::string> omtSpaceNames(const HlaDef& fom)
{
    std::vector<std::string> names;
    for (const SpaceDef* space : fom.spaces)
        names.emplace_back(space->name);
    return names;
}

bool OmtCopyEditor::open(BaseObj* attachment)
{
    // Closing first means a failed open leaves the editor empty instead of still holding the
    // previous item.
    close();
    auto* item = attachment && attachment->type == OmtRep::kType ? dynamic_cast<OmtRep*>(attachment) : nullptr;
    if (!item)
        return false;
    // The item is only referenced and must outlive the editing, while the clone is owned here. A
    // kind without a page is still accepted, but has no working copy, so commit then changes
    // nothing in it.
    item_ = item;
    if (hasPage(item->kind))
        copy_.reset(static_cast<OmtRep*>(item->clone()));
    return true;
}

void OmtCopyEditor::close()
{
    copy_.reset();
    item_ = nullptr;
}

std::string OmtCopyEditor::caption() const
{
    return item_ ? std::string(item_->kindName()) + " - " + item_->omtName : std::string();
}

// The working copy survives, so an editor can apply repeatedly. The item's identity is restored
// before linkAfterCopy runs, so an override sees the item with its own id and folder. The model
// check runs even when there was nothing to copy.
void OmtCopyEditor::commit()
{
    if (item_ && copy_) {
        const ItemPlace place(*item_);
        copy_->copyTo(item_);
        place.restore(*item_);
        linkAfterCopy();
    }
    model_.checkErrors();
}

OmtRecordControls omtRecordControls(OmtRecordClass recordClass)
{
    switch (recordClass) {
    case OmtRecordClass::Field:
        return {true, true, false};
    case OmtRecordClass::Attribute:
        return {true, true, true};
    case OmtRecordClass::Parameter:
        // Parameters leave the switch and get the all-false set below, since they store neither
        // cardinality, type details nor update data.
        break;
    }
    return {false, false, false};
}

namespace {

// The fields a record field and a class attribute both hold.
template <class Record>
OmtRecordFields typedRecordFields(const Record& record)
{
    OmtRecordFields fields;
    fields.name = record.name;
    fields.cardinality = record.cardinality;
    fields.description = textOf(record.semantics);
    fields.type = record.dataType;
    fields.resolution = record.resolution;
    fields.units = record.units;
    fields.accuracy = record.accuracy;
    fields.accuracyCondition = record.accuracyCondition;
    return fields;
}

} // namespace

OmtRecordFields omtRecordFields(const TypeItem& field)
{
    return typedRecordFields(field);
}

OmtRecordFields omtRecordFields(const ClassAttribute& attribute)
{
    // The shared fields come first, then what only attributes have. With publish and subscribe
    // both set, sharing becomes 2.
    OmtRecordFields fields = typedRecordFields(attribute);
    fields.updateType = attribute.updateType;
    fields.updateCondition = attribute.updateCondition;
    fields.sharing = flagPairIndex(attribute.publish, attribute.subscribe);
    fields.ownership = flagPairIndex(attribute.divest, attribute.acquire);
    fields.space = attribute.dimensions;
    fields.delivery = attribute.transportation;
    fields.order = attribute.order;
    return fields;
}

// A parameter holds no cardinality of its own, so it is looked up in the array item named by its
// type. If no array has that name, the cast yields null and the text stays empty.
OmtRecordFields omtRecordFields(const InterParameter& parameter, OmtDef& model)
{
    OmtRecordFields fields;
    fields.name = parameter.name;
    fields.description = textOf(parameter.semantics);
    fields.type = parameter.dataType;
    if (auto* array = dynamic_cast<OmtArray*>(model.findItem(kOmtArray, parameter.dataType, nullptr)))
        fields.cardinality = array->cardinality;
    return fields;
}

// Sharing, ownership, space, delivery, order and the update fields are ignored, as a record field
// has no place for them.
void storeRecordFields(const OmtRecordFields& fields, TypeItem& field)
{
    setField(field.name, fields.name.c_str());
    setField(field.dataType, fields.type.c_str());
    setField(field.resolution, fields.resolution.c_str());
    setField(field.cardinality, fields.cardinality.c_str());
    setField(field.units, fields.units.c_str());
    setField(field.accuracy, fields.accuracy.c_str());
    setField(field.accuracyCondition, fields.accuracyCondition.c_str());
    field.semantics.set(fields.description.c_str());
}

void storeRecordFields(const OmtRecordFields& fields, ClassAttribute& attribute)
{
    setField(attribute.name, fields.name.c_str());
    setField(attribute.dataType, fields.type.c_str());
    setField(attribute.resolution, fields.resolution.c_str());
    setField(attribute.cardinality, fields.cardinality.c_str());
    setField(attribute.units, fields.units.c_str());
    setField(attribute.accuracy, fields.accuracy.c_str());
    setField(attribute.accuracyCondition, fields.accuracyCondition.c_str());
    attribute.semantics.set(fields.description.c_str());
    setField(attribute.transportation, fields.delivery.c_str());
    setField(attribute.order, fields.order.c_str());
    setField(attribute.dimensions, fields.space.c_str());
    setField(attribute.updateType, fields.updateType.c_str());
    setField(attribute.updateCondition, fields.updateCondition.c_str());
    // An unselected index of -1 is stored as two cleared flags, so reading the attribute again
    // shows neither instead of no selection.
    storeFlagPair(fields.ownership, attribute.divest, attribute.acquire);
    storeFlagPair(fields.sharing, attribute.publish, attribute.subscribe);
}

// The cardinality shown for a parameter belongs to the array type and is deliberately not written
// anywhere.
void storeRecordFields(const OmtRecordFields& fields, InterParameter& parameter)
{
    setField(parameter.name, fields.name.c_str());
    setField(parameter.dataType, fields.type.c_str());
    parameter.semantics.set(fields.description.c_str());
}

bool storeEnumerator(EnumItem& enumerator, const std::string& name, const std::string& value)
{
    // The value is parsed before the name is set, so a refusal changes neither. An empty value
    // text stores 0.
    int32_t number = 0;
    if (!readDialogNumber(value, "Value", number))
        return false;
    setField(enumerator.name, name.c_str());
    enumerator.value = number;
    return true;
}

int OmtDataEditor::page() const
{
    if (!workingCopy())
        return -1;
    // Anything not basic is taken as simple, which holds because hasPage admits just these two
    // kinds. Allowing another kind there needs a change here too.
    return workingCopy()->kind == kOmtBasic ? 0 : 1;
}

int OmtDataEditor::helpId() const
{
    static constexpr int kBasicHelp = 924;
    static constexpr int kSimpleHelp = 925;
    // The simple page's help also serves when no page is open.
    return page() == 0 ? kBasicHelp : kSimpleHelp;
}

// Only the half belonging to the item's kind is filled. Without a working copy both casts give
// null and every text is empty.
OmtDataFields OmtDataEditor::fields() const
{
    OmtDataFields fields;
    if (auto* basic = dynamic_cast<OmtBasic*>(workingCopy())) {
        fields.name = basic->omtName;
        fields.size = std::to_string(basic->size);
        fields.endian = basic->endian;
        fields.encoding = textOf(basic->encoding);
        fields.interpretation = textOf(basic->interpretation);
    } else if (auto* simple = dynamic_cast<OmtSimple*>(workingCopy())) {
        fields.name = simple->omtName;
        fields.representation = simple->representation;
        fields.units = simple->units;
        fields.unitsNotes = simple->unitsNotes;
        fields.resolution = simple->resolution;
        fields.accuracy = simple->accuracy;
        fields.semantics = textOf(simple->semantics);
    }
    return fields;
}

bool OmtDataEditor::apply(const OmtDataFields& fields)
{
    if (auto* basic = dynamic_cast<OmtBasic*>(workingCopy())) {
        int32_t size = 0;
        // The only step that can fail comes before the first setter, so a refused size leaves both
        // the copy and the item as they were.
        if (!readDialogNumber(fields.size, "Size", size))
            return false;
        basic->setName(fields.name.c_str());
        basic->size = size;
        setField(basic->endian, fields.endian.c_str());
        basic->encoding.set(fields.encoding.c_str());
        basic->interpretation.set(fields.interpretation.c_str());
    } else if (auto* simple = dynamic_cast<OmtSimple*>(workingCopy())) {
        simple->setName(fields.name.c_str());
        setField(simple->representation, fields.representation.c_str());
        setField(simple->units, fields.units.c_str());
        setField(simple->unitsNotes, fields.unitsNotes.c_str());
        setField(simple->resolution, fields.resolution.c_str());
        setField(simple->accuracy, fields.accuracy.c_str());
        simple->semantics.set(fields.semantics.c_str());
    }
    // Reached with no working copy as well; then only the model check runs and the result is still
    // true.
    commit();
    return true;
}

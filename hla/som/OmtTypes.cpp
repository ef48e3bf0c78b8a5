/*
 * Holds the data types of an object model (basic, simple, array, enumeration, record and variant)
 * and gives each the same set of operations. The constructors set kind, which other code uses to
 * choose a cast, and copying goes through copyTo, which handles the common part first and then the
 * part of its own type. save and load must agree on the order of the values, with version tests in
 * load for values that older files lack. mark and markDepth pass a mark or a level on to the types
 * an item refers to, which lets the generator choose and order declarations.
 */
#include "hla/som/OmtTypes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "hla/som/RecordRead.h"

namespace {

// A member added to TypeItem has to be added here and in the save and load functions below, or
// copies and files lose it.
void copyTypeItem(TypeItem& to, const TypeItem& from)
{
    setField(to.name, from.name);
    setField(to.dataType, from.dataType);
    setField(to.resolution, from.resolution);
    setField(to.cardinality, from.cardinality);
    setField(to.units, from.units);
    setField(to.accuracy, from.accuracy);
    setField(to.accuracyCondition, from.accuracyCondition);
    setField(to.nameNotes, from.nameNotes);
    to.semantics.set(from.semantics.get());
}

void saveTypeItem(FILE* file, TypeItem& item)
{
    // This order is the file format and has to match loadTypeItem; it differs from the order in
    // copyTypeItem, where order is of no importance.
    for (const char* text : {item.name, item.dataType, item.cardinality, item.units, item.resolution,
                             item.accuracy, item.accuracyCondition, item.nameNotes})
        saveString(file, text);
    saveSemantics(file, item.semantics);
}

// Reading stops at the first value that fails, leaving the later ones as they were. Without
// withSemantics the semantics are not looked for, as fields in older files have none.
bool loadTypeItem(FILE* file, TypeItem& item, const char* owner, bool withSemantics)
{
    return loadField(file, item.name, owner, "field name") && loadField(file, item.dataType, owner, "field type")
           && loadField(file, item.cardinality, owner, "cardinality") && loadField(file, item.units, owner, "units")
           && loadField(file, item.resolution, owner, "resolution")
           && loadField(file, item.accuracy, owner, "accuracy")
           && loadField(file, item.accuracyCondition, owner, "accuracy condition")
           && loadField(file, item.nameNotes, owner, "field name notes")
           && (!withSemantics || loadSemantics(file, item.semantics, "field semantics"));
}

template <typename Record>
Record* findByName(const DArray<Record>& list, const char* text)
{
    for (Record* record : list)
        if (text && std::strcmp(record->name, text) == 0)
            return record;
    return nullptr;
}

template <typename Record>
int byName(Record* a, Record* b)
{
    return std::strcmp(a->name, b->name);
}

int byValue(EnumItem* a, EnumItem* b)
{
    // Compared rather than subtracted, because the difference of two 32 bit values can overflow,
    // as with 2000000000 and -2000000000.
    return a->value < b->value ? -1 : a->value > b->value;
}

// Both lists then point at the same items; the used types themselves are not duplicated.
void copyUsed(KArray<OmtRep>& to, const KArray<OmtRep>& from)
{
    to.reset(-1);
    for (OmtRep* used : from)
        to.addElem(used, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// OmtBasic

OmtBasic::OmtBasic(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtBasic;
}

// A null source gives a blank item of this kind.
OmtBasic::OmtBasic(OmtBasic* source) : OmtRep(nullptr)
{
    kind = kOmtBasic;
    if (source)
        source->copyTo(this);
}

OmtBasic::~OmtBasic()
{
    clear();
}

void OmtBasic::clear()
{
    // The size and the endian are not touched here; they stay until define, load or copyTo writes
    // them.
    encoding.reset();
    interpretation.reset();
}

void OmtBasic::copyTo(BaseObj* other)
{
    // This runs before the type test, so a target of another kind still receives the common part
    // and nothing else.
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtBasic*>(other);
    if (!target || target == this)
        return;
    target->size = size;
    setField(target->endian, endian);
    target->encoding.set(encoding.get());
    target->interpretation.set(interpretation.get());
}

void OmtBasic::define(const char* text, int32_t bits, const char* encodingText, const char* endianText,
                      const char* interpretationText)
{
    // The name comes first because setItemField below is handed omtName along with the name of the
    // field.
    setName(text);
    size = bits;
    encoding.setFixed(encodingText);
    setItemField(endian, endianText ? endianText : "", omtName, "endian");
    interpretation.setFixed(interpretationText);
}

void OmtBasic::save(FILE* file)
{
    OmtRep::save(file);
    saveNumbers(file, size);
    saveString(file, endian);
    saveSemantics(file, encoding);
    saveSemantics(file, interpretation);
}

int OmtBasic::load(FILE* file, int version)
{
    clear();
    // The values are read in the order save writes them, and the chain stops at the first failure
    // with the earlier values already stored.
    return OmtRep::load(file, version) && loadLine(file, "the basic size line", size)
           && loadField(file, endian, omtName, "endian") && loadSemantics(file, encoding, "basic encoding")
           && loadSemantics(file, interpretation, "basic interpretation");
}

void OmtBasic::mark(int value)
{
    // A basic type refers to no other type, so the mark goes no further.
    Root::mark = static_cast<int16_t>(value);
}

void OmtBasic::markDepth(OmtDef&, int level)
{
    // The depth only grows, so it ends as the deepest level at which the type was reached: levels
    // 1, 3 and 2 in turn leave 3.
    if (level > depth)
        depth = static_cast<int16_t>(level);
}

// ---------------------------------------------------------------------------------------
// OmtSimple

OmtSimple::OmtSimple(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtSimple;
}

OmtSimple::OmtSimple(OmtSimple* source) : OmtRep(nullptr)
{
    kind = kOmtSimple;
    if (source)
        source->copyTo(this);
}

OmtSimple::~OmtSimple()
{
    clear();
}

void OmtSimple::clear()
{
    semantics.reset();
    // The item pointed at is let go, not deleted. Since load begins with clear and reads only the
    // name of the representation, a loaded item has no pointer until one is set.
    representationItem = nullptr;
}

void OmtSimple::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtSimple*>(other);
    if (!target || target == this)
        return;
    setField(target->representation, representation);
    setField(target->unitsNotes, unitsNotes);
    setField(target->units, units);
    setField(target->resolution, resolution);
    setField(target->accuracy, accuracy);
    target->semantics.set(semantics.get());
    // The copy points at the same representation item as the source.
    target->representationItem = representationItem;
}

void OmtSimple::define(const char* text, const char* representationName, const char* unitsText,
                       const char* resolutionText, const char* accuracyText, const char* semanticsText)
{
    setName(text);
    // A null text is stored as an empty one, here and for the three fields after it.
    setItemField(representation, representationName ? representationName : "", omtName, "representation");
    setItemField(units, unitsText ? unitsText : "", omtName, "units");
    setItemField(resolution, resolutionText ? resolutionText : "", omtName, "resolution");
    setItemField(accuracy, accuracyText ? accuracyText : "", omtName, "accuracy");
    semantics.setFixed(semanticsText);
}

void OmtSimple::save(FILE* file)
{
    OmtRep::save(file);
    // load reads these five in the same order, so they can only be moved together.
    for (const char* text : {representation, units, unitsNotes, resolution, accuracy})
        saveString(file, text);
    saveSemantics(file, semantics);
}

int OmtSimple::load(FILE* file, int version)
{
    clear();
    return OmtRep::load(file, version) && loadField(file, representation, omtName, "representation")
           && loadField(file, units, omtName, "units") && loadField(file, unitsNotes, omtName, "units notes")
           && loadField(file, resolution, omtName, "resolution") && loadField(file, accuracy, omtName, "accuracy")
           && loadSemantics(file, semantics, "simple semantics");
}

void OmtSimple::mark(int value)
{
    // The one related type is the representation, passed as a single item in place of a list.
    markRelated(value, nullptr, representationItem);
}

void OmtSimple::markDepth(OmtDef& model, int level)
{
    // walkTypes takes a list of things with a dataType, which this class lacks, so the
    // representation name is wrapped in a local struct that lives just for the call.
    const struct {
        const char* dataType;
    } reference{representation};
    walkTypes(model, level, "Simple", std::vector{&reference});
}

// ---------------------------------------------------------------------------------------
// OmtArray

OmtArray::OmtArray(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtArray;
}

OmtArray::OmtArray(OmtArray* source) : OmtRep(nullptr)
{
    kind = kOmtArray;
    if (source)
        source->copyTo(this);
}

OmtArray::~OmtArray()
{
    clear();
    // clear does not touch this list, so the destructor empties it separately.
    usedTypes.reset(-1);
}

void OmtArray::clear()
{
    semantics.reset();
}

void OmtArray::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtArray*>(other);
    if (!target || target == this)
        return;
    setField(target->dataType, dataType);
    setField(target->cardinality, cardinality);
    setField(target->encoding, encoding);
    target->semantics.set(semantics.get());
    // The used types are replaced, not added to, as copyUsed empties the target list first.
    copyUsed(target->usedTypes, usedTypes);
}

void OmtArray::define(const char* text, const char* typeName, const char* cardinalityText,
                      const char* encodingText, const char* semanticsText)
{
    setName(text);
    // Null texts become empty ones, and omtName is already the new name when it is passed on.
    setItemField(dataType, typeName ? typeName : "", omtName, "array type");
    setItemField(cardinality, cardinalityText ? cardinalityText : "", omtName, "cardinality");
    setItemField(encoding, encodingText ? encodingText : "", omtName, "encoding");
    semantics.setFixed(semanticsText);
}

void OmtArray::save(FILE* file)
{
    OmtRep::save(file);
    saveString(file, dataType);
    saveString(file, cardinality);
    saveString(file, encoding);
    saveSemantics(file, semantics);
}

int OmtArray::load(FILE* file, int version)
{
    clear();
    return OmtRep::load(file, version) && loadField(file, dataType, omtName, "array type")
           && loadField(file, cardinality, omtName, "cardinality") && loadField(file, encoding, omtName, "encoding")
           && loadSemantics(file, semantics, "array semantics");
}

void OmtArray::mark(int value)
{
    // The mark travels over the linked items in usedTypes, not over the type name in dataType.
    markRelated(value, &usedTypes, nullptr);
}

void OmtArray::markDepth(OmtDef& model, int level)
{
    // The array has a dataType of its own, so it serves as the single entry of the list to walk.
    walkTypes(model, level, "Array", std::vector{this});
}

// ---------------------------------------------------------------------------------------
// OmtEnum

OmtEnum::OmtEnum(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtEnum;
}

OmtEnum::OmtEnum(OmtEnum* source) : OmtRep(nullptr)
{
    kind = kOmtEnum;
    if (source)
        source->copyTo(this);
}

OmtEnum::~OmtEnum()
{
    clear();
}

void OmtEnum::clear()
{
    // The naming flag, the size and the representation keep their values; a load of an old file
    // that lacks them leaves them so.
    semantics.reset();
    enumerators.reset(-1);
}

void OmtEnum::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtEnum*>(other);
    if (!target || target == this)
        return;
    // addEnumerator appends, so without this a target already filled would keep its old
    // enumerators in front of the copied ones. The test above also keeps an item copied onto
    // itself from losing its enumerators here.
    target->clear();
    target->safeNaming = safeNaming;
    target->size = size;
    setField(target->representation, representation);
    target->semantics.set(semantics.get());
    for (const EnumItem* enumerator : enumerators)
        target->addEnumerator(enumerator->name, enumerator->value);
}

void OmtEnum::define(const char* text, const char* representationName, const char* semanticsText)
{
    setName(text);
    setItemField(representation, representationName ? representationName : "", omtName, "representation");
    semantics.setFixed(semanticsText);
}

void OmtEnum::addEnumerator(const char* text, int32_t value)
{
    // The conversion to a view makes a null text an empty name.
    addEnumerator(std::string_view(text ? text : ""), value);
}

void OmtEnum::addEnumerator(std::string_view text, int32_t value)
{
    auto* enumerator = new EnumItem;
    // Strictly less leaves room for the terminator: a field of 64 bytes would take 63 characters
    // this way. std::copy answers the position after the last character, which is where the zero
    // goes.
    if (text.size() < sizeof enumerator->name)
        *std::copy(text.begin(), text.end(), enumerator->name) = '\0';
    else
        setItemField(enumerator->name, std::string(text).c_str(), omtName, "enumerator");
    enumerator->value = value;
    enumerators.addElem(enumerator, 0);
}

EnumItem* OmtEnum::findEnumerator(const char* text) const
{
    return findByName(enumerators, text);
}

void OmtEnum::sortEnumerators(int mode)
{
    // Mode 0 sorts by name and mode 1 by value; another mode leaves the order alone.
    if (mode == 0)
        enumerators.sort(byName<EnumItem>, 0);
    else if (mode == 1)
        enumerators.sort(byValue, 0);
}

const char* OmtEnum::cTypeName() const
{
    // Only a 32 bit enumeration is used under its own name. The other sizes are replaced by an
    // integer type, and a size not listed, such as 0 or 12, gives "int". fieldLine writes this for
    // single members.
    switch (size) {
    case 8:
        return "octet";
    case 16:
        return "short";
    case 32:
        return omtName;
    case 64:
        return "long";
    default:
        return "int";
    }
}

const char* OmtEnum::checkErrors()
{
    // Stops at the first clash and answers null when there is none. For a pair the names are
    // compared before the values, so two enumerators equal in both are reported as a duplicate
    // name.
    for (const EnumItem* a : enumerators)
        for (const EnumItem* b : enumerators) {
            if (a == b)
                continue;
            if (std::strcmp(a->name, b->name) == 0)
                return strAdd3(omtName, "\nDuplicate Enumerator:\n", a->name);
            if (a->value == b->value)
                return poolPrintf("%s\nDuplicate Value: %d", omtName, a->value);
        }
    return nullptr;
}

void OmtEnum::save(FILE* file)
{
    OmtRep::save(file);
    saveString(file, representation);
    saveSemantics(file, semantics);
    // The count stands last, directly before the enumerators it announces, because load needs it
    // to know how many to read.
    saveNumbers(file, size, safeNaming, enumerators.nbElem());
    for (EnumItem* enumerator : enumerators) {
        saveString(file, enumerator->name);
        saveNumbers(file, enumerator->value);
    }
}

int OmtEnum::load(FILE* file, int version)
{
    clear();
    if (!OmtRep::load(file, version))
        return 0;
    // Older files go straight from the common part to the numbers.
    if (version >= kVersionOmtSemantics
        && !(loadField(file, representation, omtName, "representation")
             && loadSemantics(file, semantics, "enumeration semantics")))
        return 0;
    int32_t count = 0;
    // There are three layouts: newer files have size and naming flag, those between the two
    // versions only the flag, and the oldest neither. The count follows in each of them.
    if ((version >= kVersionOmtEnumSize && !loadLine(file, "the enumeration size line", size, safeNaming))
        || (version >= kVersionOmtSafeNaming && version < kVersionOmtEnumSize
            && !loadLine(file, "the enumeration naming line", safeNaming))
        || !loadCount(file, "enumerators", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        const char* text = nextToken(file, "enumerator");
        if (!text)
            return 0;
        auto* enumerator = new EnumItem;
        setItemField(enumerator->name, text, omtName, "enumerator");
        if (!loadLine(file, "the enumerator value", enumerator->value)) {
            // Not yet in the list, so nothing else would free it. Enumerators read before the
            // failure stay in the item.
            delete enumerator;
            return 0;
        }
        enumerators.addElem(enumerator, 0);
    }
    return 1;
}

void OmtEnum::mark(int value)
{
    Root::mark = static_cast<int16_t>(value);
}

// The representation of an enumeration is not followed, so the walk ends here with the deepest
// level kept.
void OmtEnum::markDepth(OmtDef&, int level)
{
    if (level > depth)
        depth = static_cast<int16_t>(level);
}

// ---------------------------------------------------------------------------------------
// OmtComplex

OmtComplex::OmtComplex(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtComplex;
}

OmtComplex::OmtComplex(OmtComplex* source) : OmtRep(nullptr)
{
    kind = kOmtComplex;
    if (source)
        source->copyTo(this);
}

OmtComplex::~OmtComplex()
{
    clear();
}

void OmtComplex::clear()
{
    semantics.reset();
    fields.reset(-1);
    // The links to used types go together with the fields, so a loaded record starts without them.
    usedTypes.reset(-1);
}

void OmtComplex::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtComplex*>(other);
    if (!target || target == this)
        return;
    // Fields are appended below, so old ones must go first. It comes after the test for the same
    // object, which would otherwise empty the source.
    target->clear();
    setField(target->encoding, encoding);
    target->semantics.set(semantics.get());
    for (const TypeItem* field : fields) {
        // Each record gets field objects of its own, so changing a field of the copy leaves the
        // source as it is.
        auto* copy = new TypeItem;
        copyTypeItem(*copy, *field);
        target->fields.addElem(copy, 0);
    }
    copyUsed(target->usedTypes, usedTypes);
}

void OmtComplex::draw(Canvas* canvas, int)
{
    // The test of kind serves OmtVariant, which derives from this class and is filled differently.
    drawBox(canvas, scale, kind == kOmtComplex ? kFill : kVariantFill, entryNames(fields), &usedTypes);
}

TypeItem* OmtComplex::findField(const char* text) const
{
    return findByName(fields, text);
}

void OmtComplex::sortFields()
{
    // Capitals sort before small letters. structTypedef writes the fields in list order, so
    // sorting also changes the member order of the generated struct.
    fields.sort(byName<TypeItem>, 0);
}

void OmtComplex::save(FILE* file)
{
    OmtRep::save(file);
    saveSemantics(file, semantics);
    saveString(file, encoding);
    // The count tells load how many fields to read, and a variant's discriminant is not included
    // in it.
    saveNumbers(file, fields.nbElem());
    for (TypeItem* field : fields)
        saveTypeItem(file, *field);
}

int OmtComplex::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    // The semantics of the record are read for any version, the encoding only from the version
    // that introduced it.
    if (!OmtRep::load(file, version) || !loadSemantics(file, semantics, "record semantics")
        || (version >= kVersionOmtEncoding && !loadField(file, encoding, omtName, "record encoding"))
        || !loadCount(file, "record fields", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* field = new TypeItem;
        // Whether fields carry semantics depends on a different version than the encoding of the
        // record does.
        if (!loadTypeItem(file, *field, omtName, version >= kVersionOmtSemantics)) {
            // The field is not in the list yet, so it has to be freed here; fields already read
            // stay.
            delete field;
            return 0;
        }
        fields.addElem(field, 0);
    }
    return 1;
}

void OmtComplex::mark(int value)
{
    // Relies on usedTypes being filled; the type names in the fields are not looked up for a mark.
    markRelated(value, &usedTypes, nullptr);
}

void OmtComplex::markDepth(OmtDef& model, int level)
{
    // Here the fields themselves are the list, each giving its dataType.
    walkTypes(model, level, "Complex", fields);
}

// ---------------------------------------------------------------------------------------
// OmtVariant

OmtVariant::OmtVariant(int16_t px, int16_t py, const char* text) : OmtComplex(px, py, text)
{
    // The base constructor has already set the kind of a record, so it is replaced here.
    kind = kOmtVariant;
}

// The base gets null so that the copy is made once, from this body. During the base constructor
// the object is not yet an OmtVariant, the cast in copyTo would fail and the discriminant would be
// left out.
OmtVariant::OmtVariant(OmtVariant* source) : OmtComplex(static_cast<OmtComplex*>(nullptr))
{
    kind = kOmtVariant;
    if (source)
        source->copyTo(this);
}

void OmtVariant::copyTo(BaseObj* other)
{
    OmtComplex::copyTo(other);
    auto* target = dynamic_cast<OmtVariant*>(other);
    // A plain record as target receives the fields but no discriminant.
    if (target && target != this)
        copyTypeItem(target->discriminant, discriminant);
}

void OmtVariant::save(FILE* file)
{
    OmtComplex::save(file);
    // Written after the fields, so the start of a variant in the file has the same layout as a
    // record.
    saveTypeItem(file, discriminant);
}

int OmtVariant::load(FILE* file, int version)
{
    // Unlike those of the fields, the semantics of the discriminant are read whatever the version.
    return OmtComplex::load(file, version) && loadTypeItem(file, discriminant, omtName, true);
}

void OmtVariant::markDepth(OmtDef& model, int level)
{
    // The discriminant refers to a type just as the alternatives do, so it joins them in one list.
    // The vector only borrows the pointers for the call.
    std::vector<const TypeItem*> types{&discriminant};
    for (const TypeItem* field : fields)
        types.push_back(field);
    walkTypes(model, level, "Variant", types);
}

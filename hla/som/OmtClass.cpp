/*
 * Holds the behaviour of the object model's class and interaction items: deep copying, the record
 * text that save writes and load reads back, the walk up the super links, and the wording for
 * exported files. Both item types follow one pattern, a class owning attribute records and an
 * interaction owning parameter records, and share the helpers at the top. save and load must keep
 * the same field order, since the fields are read back by position. Only superId goes through the
 * file; superItem and usedTypes are pointers that save leaves out. The text methods turn stored
 * flags and free spellings into a fixed vocabulary, with "NA" for what is empty or, for transport
 * and order, unknown.
 */
#include "hla/som/OmtClass.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <string>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "hla/som/RecordRead.h"

namespace {

// Any nonzero flag counts as set: publish 1 with subscribe 0 gives "Publish", and both 0 give
// "Neither".
const char* sharingOf(int publish, int subscribe)
{
    if (publish && subscribe)
        return "PublishSubscribe";
    if (publish)
        return "Publish";
    return subscribe ? "Subscribe" : "Neither";
}

// Takes the 1.3 and the 1516 spelling in any case and answers the 1516 one, so "BEST_EFFORT"
// becomes "HLAbestEffort". Empty or unknown text gives "NA".
const char* transportOf(const char* text)
{
    if (strcasecmp(text, "best_effort") == 0 || strcasecmp(text, "HLAbestEffort") == 0)
        return "HLAbestEffort";
    if (strcasecmp(text, "reliable") == 0 || strcasecmp(text, "HLAreliable") == 0)
        return "HLAreliable";
    return "NA";
}

// The comparison ignores case, so an answer such as "TimeStamp" maps to itself when passed in
// again. Anything but the two known words gives "NA".
const char* orderOf(const char* text)
{
    if (strcasecmp(text, "receive") == 0)
        return "Receive";
    return strcasecmp(text, "timestamp") == 0 ? "TimeStamp" : "NA";
}

// Answers the caller's own pointer when the text is not empty, so the result lives only as long as
// that field and changes with it.
const char* orNa(const char* text)
{
    return text[0] ? text : "NA";
}

// Only a MOM name that lacks the prefix is rebuilt, so a prefixed name never gets a second "HLA".
// Otherwise the caller's pointer comes back unchanged; a caller must not assume that the result is
// a fresh string.
const char* exportedName(const char* text, bool mom)
{
    return mom && !hasHlaPrefix(text) ? strAdd("HLA", strLowFirst(text)) : text;
}

// The super links above an item; a cycle ends where it meets an item again. The items met lie
// on the stack while the line is short, as it is sorts that ask.
template <typename Item>
int depthAbove(const Item* item)
{
    // With 8-byte pointers and a vector that doubles, growing to 32 entries takes 1+2+4+8+16+32 =
    // 63 pointers, 504 bytes, as the arena takes nothing back in between. A longer line goes on in
    // heap blocks. The buffer is declared before the arena and the arena before the vector, so
    // that each outlives its user.
    std::array<std::byte, 512> room;
    std::pmr::monotonic_buffer_resource arena(room.data(), room.size());
    std::pmr::vector<const Item*> seen({item}, &arena);
    int depth = 0;
    // The item itself is in seen from the start, so an item that is its own super has depth 0. For
    // A under B, B under C and C under B again, A gets 2: B and C count, and the second B ends the
    // walk.
    for (const Item* up = item->superItem; up && std::find(seen.begin(), seen.end(), up) == seen.end();
         up = up->superItem) {
        seen.push_back(up);
        ++depth;
    }
    return depth;
}

// Byte order with case told apart: "Zulu" sorts before "alpha".
template <typename Record>
int byName(Record* a, Record* b)
{
    return std::strcmp(a->name, b->name);
}

// A linear search that needs no sorted list. Of records with equal names the first wins; a null
// text finds nothing.
template <typename Record>
Record* findByName(const DArray<Record>& list, const char* text)
{
    for (Record* record : list)
        if (text && std::strcmp(record->name, text) == 0)
            return record;
    return nullptr;
}

// Copies field by field, so a field added to ClassAttribute needs a line here as well as in save
// and loadAttribute.
void copyAttribute(ClassAttribute& to, const ClassAttribute& from)
{
    // The size is that of the target field, which works because both sides are the same member of
    // the same type. The whole buffer is copied, including what lies after the NUL.
    auto plain = [](auto& field, const auto& source) { std::memcpy(&field, &source, sizeof field); };
    plain(to.name, from.name);
    plain(to.dataType, from.dataType);
    plain(to.resolution, from.resolution);
    plain(to.cardinality, from.cardinality);
    plain(to.units, from.units);
    plain(to.accuracy, from.accuracy);
    plain(to.accuracyCondition, from.accuracyCondition);
    plain(to.updateType, from.updateType);
    plain(to.updateCondition, from.updateCondition);
    plain(to.updateConditionNotes, from.updateConditionNotes);
    to.divest = from.divest;
    to.acquire = from.acquire;
    to.publish = from.publish;
    to.subscribe = from.subscribe;
    plain(to.nameNotes, from.nameNotes);
    // HeapText manages its own storage, so the text goes through set; a byte copy would bypass
    // that.
    to.semantics.set(from.semantics.get());
    plain(to.transportation, from.transportation);
    plain(to.order, from.order);
    plain(to.dimensions, from.dimensions);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// OmtClass

OmtClass::OmtClass(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtClass;
}

// A null source gives an empty class. The dynamic_cast in copyTo succeeds on this object because
// the OmtClass part is already under construction when the body runs.
OmtClass::OmtClass(OmtClass* source) : OmtRep(nullptr)
{
    kind = kOmtClass;
    if (source)
        source->copyTo(this);
}

OmtClass::~OmtClass()
{
    clear();
    usedTypes.reset(-1);
}

// Leaves the ID, the sharing flags, the super links and usedTypes alone, which is why the
// destructor and copyTo reset usedTypes themselves.
void OmtClass::clear()
{
    attributes.reset(-1);
    semantics.reset();
}

// The base part is copied before the type test, so a target of another type still receives that
// much. Attributes are duplicated, while superItem and usedTypes go over as pointers: the copy
// refers to the same items as the source.
void OmtClass::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtClass*>(other);
    // A copy onto itself must stop here, as the clear below would empty the very attributes about
    // to be copied.
    if (!target || target == this)
        return;
    target->clear();
    target->classId = classId;
    target->publish = publish;
    target->subscribe = subscribe;
    target->superId = superId;
    target->superItem = superItem;
    target->semantics.set(semantics.get());
    for (const ClassAttribute* attribute : attributes) {
        auto* copy = new ClassAttribute;
        copyAttribute(*copy, *attribute);
        target->attributes.addElem(copy, 0);
    }
    target->usedTypes.reset(-1);
    for (OmtRep* used : usedTypes)
        target->usedTypes.addElem(used, 0);
}

// The attribute count goes before the attributes because load needs it to know how many to read.
void OmtClass::save(FILE* file)
{
    OmtRep::save(file);
    saveNumbers(file, classId, publish, subscribe, superId);
    saveSemantics(file, semantics);
    saveNumbers(file, attributes.nbElem());
    for (ClassAttribute* a : attributes) {
        for (const char* text :
             {a->name, a->dataType, a->cardinality, a->units, a->resolution, a->accuracy,
              a->accuracyCondition, a->updateType, a->updateCondition, a->updateConditionNotes})
            saveString(file, text);
        saveNumbers(file, a->divest, a->acquire, a->publish, a->subscribe);
        saveString(file, a->nameNotes);
        saveSemantics(file, a->semantics);
        saveString(file, a->transportation);
        saveString(file, a->order);
        saveString(file, a->dimensions);
    }
}

namespace {

// The reads are chained with &&, so they run in the order save writes them and stop at the first
// that fails.
bool loadAttribute(FILE* file, ClassAttribute& a, const char* owner, int version)
{
    if (!(loadField(file, a.name, owner, "attribute name")
          && loadField(file, a.dataType, owner, "attribute type")
          && loadField(file, a.cardinality, owner, "cardinality") && loadField(file, a.units, owner, "units")
          && loadField(file, a.resolution, owner, "resolution")
          && loadField(file, a.accuracy, owner, "accuracy")
          && loadField(file, a.accuracyCondition, owner, "accuracy condition")
          && loadField(file, a.updateType, owner, "update type")
          && loadField(file, a.updateCondition, owner, "update condition")
          && loadField(file, a.updateConditionNotes, owner, "update condition notes")
          && loadLine(file, "the attribute ownership line", a.divest, a.acquire, a.publish, a.subscribe)
          && loadField(file, a.nameNotes, owner, "attribute name notes")
          && loadSemantics(file, a.semantics, "attribute semantics")))
        return false;
    // Records older than kVersionOmtTransport end before these three fields. Reading them anyway
    // would take the next attribute's lines, so the new record's initial values stay.
    return version < kVersionOmtTransport
        || (loadField(file, a.transportation, owner, "transportation")
            && loadField(file, a.order, owner, "order")
            && loadField(file, a.dimensions, owner, "dimensions"));
}

}  // namespace

// Answers 0 at the first failed read, with the attributes read until then still in the list, and 1
// after a full reading. superItem is not set here, only superId.
int OmtClass::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    if (!OmtRep::load(file, version)
        || !loadLine(file, "the class ID line", classId, publish, subscribe, superId)
        || !loadSemantics(file, semantics, "class semantics") || !loadCount(file, "attributes", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* attribute = new ClassAttribute;
        // A record joins the list only when it has been read whole; until then it belongs to this
        // loop, which must delete it on failure.
        if (!loadAttribute(file, *attribute, omtName, version)) {
            delete attribute;
            return 0;
        }
        attributes.addElem(attribute, 0);
    }
    return 1;
}

OmtRep* OmtClass::getSuper()
{
    return superItem;
}

void OmtClass::mark(int value)
{
    markRelated(value, &usedTypes, superItem);
}

void OmtClass::markDepth(OmtDef& model, int level)
{
    walkTypes(model, level, "Class", attributes);
}

ClassAttribute* OmtClass::findAttribute(const char* text) const
{
    return findByName(attributes, text);
}

// Reorders the list itself, so a later save writes the attributes in name order.
void OmtClass::sortAttributes()
{
    attributes.sort(byName<ClassAttribute>, 0);
}

int OmtClass::inheritDepth() const
{
    return depthAbove(this);
}

const char* OmtClass::sharingText() const
{
    return sharingOf(publish, subscribe);
}

// Uses the attribute's own flags, which may differ from those of its class. The attribute must not
// be null, here and in the text methods below.
const char* OmtClass::attrSharingText(const ClassAttribute* attribute)
{
    return sharingOf(attribute->publish, attribute->subscribe);
}

// Both flags must be tested first, or an attribute with divest and acquire set would come out as
// "Divest" alone.
const char* OmtClass::attrOwnershipText(const ClassAttribute* attribute)
{
    if (attribute->divest && attribute->acquire)
        return "DivestAcquire";
    if (attribute->divest)
        return "Divest";
    return attribute->acquire ? "Acquire" : "NoTransfer";
}

const char* OmtClass::attrTransportText(const ClassAttribute* attribute)
{
    return transportOf(attribute->transportation);
}

const char* OmtClass::attrOrderText(const ClassAttribute* attribute)
{
    return orderOf(attribute->order);
}

const char* OmtClass::attrTypeText(const ClassAttribute* attribute)
{
    return orNa(attribute->dataType);
}

const char* OmtClass::attrUpdateTypeText(const ClassAttribute* attribute)
{
    return orNa(attribute->updateType);
}

const char* OmtClass::attrUpdateConditionText(const ClassAttribute* attribute)
{
    return orNa(attribute->updateCondition);
}

const char* OmtClass::attrDimensionsText(const ClassAttribute* attribute)
{
    return orNa(attribute->dimensions);
}

const char* OmtClass::xmlName() const
{
    return exportedName(omtName, isMom());
}

// An attribute has no MOM mark of its own here: whether its name gets the prefix depends on the
// class.
const char* OmtClass::xmlAttributeName(const char* text) const
{
    return exportedName(text, isMom());
}

// ---------------------------------------------------------------------------------------
// OmtInteraction

OmtInteraction::OmtInteraction(int16_t px, int16_t py, const char* text) : OmtRep(px, py, text)
{
    kind = kOmtInteraction;
}

OmtInteraction::OmtInteraction(OmtInteraction* source) : OmtRep(nullptr)
{
    kind = kOmtInteraction;
    if (source)
        source->copyTo(this);
}

OmtInteraction::~OmtInteraction()
{
    clear();
}

// Unlike the class's clear, this one empties usedTypes too, so copyTo needs no separate reset and
// load drops the old used types. The transportation, order and dimensions texts stay.
void OmtInteraction::clear()
{
    parameters.reset(-1);
    usedTypes.reset(-1);
    semantics.reset();
}

void OmtInteraction::copyTo(BaseObj* other)
{
    OmtRep::copyTo(other);
    auto* target = dynamic_cast<OmtInteraction*>(other);
    if (!target || target == this)
        return;
    // Comes after the test for a copy onto itself and before the lists are filled; later it would
    // throw away the copied parameters and used types.
    target->clear();
    target->classId = classId;
    target->publish = publish;
    target->subscribe = subscribe;
    target->superId = superId;
    target->superItem = superItem;
    target->semantics.set(semantics.get());
    setField(target->transportation, transportation);
    setField(target->order, order);
    setField(target->dimensions, dimensions);
    for (const InterParameter* parameter : parameters) {
        auto* copy = new InterParameter;
        setField(copy->name, parameter->name);
        setField(copy->dataType, parameter->dataType);
        setField(copy->nameNotes, parameter->nameNotes);
        copy->semantics.set(parameter->semantics.get());
        target->parameters.addElem(copy, 0);
    }
    for (OmtRep* used : usedTypes)
        target->usedTypes.addElem(used, 0);
}

// Transportation, order and dimensions belong to the interaction as a whole and are written once,
// ahead of the parameter count; a class writes them for each attribute.
void OmtInteraction::save(FILE* file)
{
    OmtRep::save(file);
    saveNumbers(file, classId, publish, subscribe, superId);
    saveSemantics(file, semantics);
    saveString(file, transportation);
    saveString(file, order);
    saveString(file, dimensions);
    saveNumbers(file, parameters.nbElem());
    for (InterParameter* p : parameters) {
        saveString(file, p->name);
        saveString(file, p->dataType);
        saveString(file, p->nameNotes);
        saveSemantics(file, p->semantics);
    }
}

int OmtInteraction::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    if (!OmtRep::load(file, version)
        || !loadLine(file, "the interaction ID line", classId, publish, subscribe, superId)
        || !loadSemantics(file, semantics, "interaction semantics"))
        return 0;
    // In older records the parameter count follows the semantics directly, so these reads must be
    // skipped to stay in step. The three fields then keep what they held before the load, as clear
    // does not touch them.
    if (version >= kVersionOmtTransport
        && !(loadField(file, transportation, omtName, "delivery")
             && loadField(file, order, omtName, "message order")
             && loadField(file, dimensions, omtName, "space")))
        return 0;
    if (!loadCount(file, "parameters", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* p = new InterParameter;
        if (!(loadField(file, p->name, omtName, "parameter name")
              && loadField(file, p->dataType, omtName, "parameter type")
              && loadField(file, p->nameNotes, omtName, "parameter name notes")
              && loadSemantics(file, p->semantics, "parameter semantics"))) {
            // The parameter is not in the list yet, so nothing else would free it. Those read
            // before it stay in the list.
            delete p;
            return 0;
        }
        parameters.addElem(p, 0);
    }
    return 1;
}

OmtRep* OmtInteraction::getSuper()
{
    return superItem;
}

void OmtInteraction::mark(int value)
{
    markRelated(value, &usedTypes, superItem);
}

void OmtInteraction::markDepth(OmtDef& model, int level)
{
    walkTypes(model, level, "Interaction", parameters);
}

InterParameter* OmtInteraction::findParameter(const char* text) const
{
    return findByName(parameters, text);
}

// Where names repeat, findParameter answers the first in list order, so sorting can decide which
// of them it finds.
void OmtInteraction::sortParameters()
{
    parameters.sort(byName<InterParameter>, 0);
}

int OmtInteraction::inheritDepth() const
{
    return depthAbove(this);
}

const char* OmtInteraction::sharingText() const
{
    return sharingOf(publish, subscribe);
}

const char* OmtInteraction::transportText() const
{
    return transportOf(transportation);
}

const char* OmtInteraction::orderText() const
{
    return orderOf(order);
}

const char* OmtInteraction::dimensionsText() const
{
    return orNa(dimensions);
}

const char* OmtInteraction::paramTypeText(const InterParameter* parameter)
{
    return orNa(parameter->dataType);
}

const char* OmtInteraction::xmlName() const
{
    return exportedName(omtName, isMom());
}

// The interaction's MOM state decides the prefix for its parameters, as the class's does for
// attributes.
const char* OmtInteraction::xmlParameterName(const char* text) const
{
    return exportedName(text, isMom());
}

/*
 * Merges FOM definitions into an object model: data types first, then object classes, then
 * interaction classes, and last the standard content and the layout. Each record's name is turned
 * into an identifier, the item of that name is looked up or made, and the record's values are
 * copied over it. Classes go through a pass of their own, since they also need numbers and links
 * to their parents, which can only be set once the numbering is finished. Enumerator names are
 * kept apart by a set that lives as long as the merge of one enumeration.
 */
#include "hla/som/FomToOmt.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/CodeText.h"
#include "core/GuiLog.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "hla/som/OmtValues.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"

namespace {

// A FOM name as an identifier of the object model; a name that had to change is logged.
std::string identOf(const char* text)
{
    std::string ident = strToIdent(text, ".");
    if (ident != text)
        guiLogPrintf("The FOM name <%s> is <%s> in the object model\n", text, ident.c_str());
    return ident;
}

template <std::size_t N>
void copyTo(char (&field)[N], const char* text, const OmtRep& owner, const char* what)
{
    setItemField(field, text, owner.omtName, what);
}

// Takes the name as the FOM writes it, not its identifier, because isMomName is asked about the
// raw name. The flag is stored as text.
void setMomFlag(OmtRep& item, const char* fomName)
{
    setField(item.momFlag, isMomName(fomName) ? "true" : "false");
}

// The format must hold exactly three string placeholders, one for each argument.
void warn(const char* format, const char* a, const char* b, const char* c)
{
    guiLogPrintf(format, a, b, c);
    WarnBox::show();
}

// The identifier is a temporary that ends with this statement; the view returned stays good
// because take answers with the copy held in the set's arena.
std::string_view enumeratorIdent(const char* text, const char* type, EnumeratorNames& taken)
{
    return taken.take(text, identOf(text), type);
}

// The member of the list of that name, else a new one with the defaults appended.
template <class Record>
Record* memberNamed(DArray<Record>& list, const char* name)
{
    // The search is by exact name. A new member comes back without its name, so the caller must
    // copy the name in before the next search, or a repeated name would append a second member.
    for (Record* member : list)
        if (std::strcmp(member->name, name) == 0)
            return member;
    auto* member = new Record;
    list.addElem(member, MULTIPLE);
    return member;
}

// The name and data type of a record member or alternative, the name apart from the type.
struct MemberName {
    std::string name;
    std::string dataType;
};

// The name is changed in place here, before the caller searches the member list with it. Searching
// with the unchanged identifier would miss the member stored by an earlier merge and append it
// again.
MemberName memberName(const char* name, const char* dataType)
{
    MemberName member{identOf(name), identOf(dataType)};
    nameApartFromType(member.name.data(), member.dataType.c_str());
    return member;
}

// A record member named and typed, its measures emptied; null notes stay as they are.
void setTypeItem(TypeItem& member, const MemberName& named, const char* nameNotes, const char* semantics,
                 const OmtRep& owner)
{
    copyTo(member.name, named.name.c_str(), owner, "field");
    copyTo(member.dataType, named.dataType.c_str(), owner, "data type");
    // An updated member may still hold measures from before the merge, and the definitions'
    // records bring none for it.
    for (char* measure : {member.resolution, member.cardinality, member.units, member.accuracy,
                          member.accuracyCondition})
        measure[0] = '\0';
    // Null and "" differ: "" empties the notes, as for the alternatives of a variant, while null
    // keeps them, as for its discriminant.
    if (nameNotes)
        copyTo(member.nameNotes, nameNotes, owner, "name notes");
    setOneSpaceCopy(member.semantics, semantics);
}

// One data type list: each record updates the item of the kind and name, made when missing.
template <class Item, class Record, class Set>
void mergeTypes(OmtDef& model, int kind, const DArray<Record>& list, Set set)
{
    // The set callback fills the fields particular to the kind. It runs before the item is added,
    // because the enumeration's callback recognises a new item by its absence from the model's
    // list.
    for (const Record* record : list) {
        const std::string name = identOf(record->name);
        auto* item = static_cast<Item*>(model.findItem(kind, name.c_str(), nullptr));
        if (!item)
            item = new Item(0, 0, name.c_str());
        setMomFlag(*item, record->name);
        set(*item, *record);
        model.items.add(item);
    }
}

void mergeDataTypes(OmtDef& model, const HlaDef& def)
{
    mergeTypes<OmtBasic>(model, kOmtBasic, def.basicData, [](OmtBasic& item, const BasicDataDef& record) {
        item.size = record.size;
        copyTo(item.endian, record.endian, item, "endian");
        setOneSpaceCopy(item.encoding, record.encoding);
        setOneSpaceCopy(item.interpretation, record.interpretation);
    });
    mergeTypes<OmtSimple>(model, kOmtSimple, def.simpleData, [](OmtSimple& item, const SimpleDataDef& record) {
        copyTo(item.representation, record.representation, item, "representation");
        copyTo(item.units, record.units, item, "units");
        copyTo(item.unitsNotes, record.unitsNotes, item, "units notes");
        copyTo(item.resolution, record.resolution, item, "resolution");
        copyTo(item.accuracy, record.accuracy, item, "accuracy");
        setOneSpaceCopy(item.semantics, record.semantics);
    });
    // The id is given to new items only, so an enumeration already in the model keeps its own.
    // With a highest id of 41 a new one gets 42; at INT_MAX it gets -1, as adding one would
    // overflow.
    mergeTypes<OmtEnum>(model, kOmtEnum, def.enumData, [&model](OmtEnum& item, const EnumDataDef& record) {
        copyTo(item.representation, record.representation, item, "representation");
        copyTo(item.nameNotes, record.nameNotes, item, "name notes");
        setOneSpaceCopy(item.semantics, record.semantics);
        // A new one follows the highest; below 0 it waits for the completion's fresh id.
        if (const int highest = model.maxId(kOmtEnum); !model.items.hasElem(&item))
            item.id = highest < INT_MAX ? highest + 1 : -1;
        // One set for each record, so names are kept apart within a type while two types may share
        // an enumerator name.
        EnumeratorNames taken(static_cast<size_t>(record.enumerators.nbElem()));
        for (const EnumeratorDef* fom : record.enumerators) {
            const std::string_view name = enumeratorIdent(fom->name, record.name, taken);
            // The name was made unique first, so two enumerators of one identifier do not fall
            // together into one member. data() can serve as a C string because the held copy ends
            // with a NUL.
            EnumItem* enumerator = memberNamed(item.enumerators, name.data());
            copyTo(enumerator->name, name.data(), item, "enumerator");
            enumerator->value = fom->values;
        }
    });
    mergeTypes<OmtArray>(model, kOmtArray, def.arrayData, [](OmtArray& item, const ArrayDataDef& record) {
        copyTo(item.dataType, identOf(record.dataType).c_str(), item, "array type");
        copyTo(item.cardinality, record.cardinality, item, "cardinality");
        copyTo(item.encoding, record.encoding, item, "encoding");
        setOneSpaceCopy(item.semantics, record.semantics);
    });
    mergeTypes<OmtComplex>(model, kOmtComplex, def.recordData, [](OmtComplex& item, const RecordDataDef& record) {
        copyTo(item.nameNotes, record.nameNotes, item, "name notes");
        setOneSpaceCopy(item.semantics, record.semantics);
        for (const RecordFieldDef* fom : record.fields) {
            const MemberName named = memberName(fom->name, fom->dataType);
            setTypeItem(*memberNamed(item.fields, named.name.c_str()), named, fom->nameNotes, fom->semantics, item);
        }
    });
    mergeTypes<OmtVariant>(model, kOmtVariant, def.variantData, [](OmtVariant& item, const VariantDataDef& record) {
        copyTo(item.nameNotes, record.nameNotes, item, "name notes");
        setOneSpaceCopy(item.semantics, record.semantics);
        // The record's own data type is that of the discriminant; the alternatives below bring
        // theirs.
        setTypeItem(item.discriminant, memberName(record.discriminant, record.dataType), nullptr, "", item);
        for (const VariantEnumDef* fom : record.alternatives) {
            const MemberName named = memberName(fom->name, fom->dataType);
            setTypeItem(*memberNamed(item.fields, named.name.c_str()), named, "", fom->semantics, item);
        }
    });
}

// What tells the object-class pass from the interaction-class pass.
struct ClassKind {
    int fomKind;  // of the class records; their members follow them as fomKind + 1
    int omtKind;
    const char* label;
    const char* member;
};

// The kinds come in pairs: object classes are 0 and their attributes 1, interaction classes 2 and
// their parameters 3.
constexpr ClassKind kObjectClasses{0, kOmtClass, "Class", "attribute"};
constexpr ClassKind kInteractionClasses{2, kOmtInteraction, "Interaction", "parameter"};

// Object classes take no transportation, order or dimensions of their own here; mergeMember sets
// these on each attribute. The empty overload lets ClassPass make the same call for both kinds.
void setClassFields(OmtClass&, const FomItem&) {}

void setClassFields(OmtInteraction& item, const FomItem& record)
{
    copyTo(item.transportation, record.transportation, item, "transportation");
    copyTo(item.order, record.order, item, "order");
    copyTo(item.dimensions, record.dimensions, item, "dimensions");
}

// Fields are overwritten from the record whether the attribute is new or was there before. An
// ownership or sharing text that flagsOf does not know is only warned about, and the rest of the
// attribute is still merged.
void mergeMember(OmtClass& owner, const FomItem& record)
{
    const std::string name = identOf(record.name);
    ClassAttribute& attribute = *memberNamed(owner.attributes, name.c_str());
    copyTo(attribute.name, name.c_str(), owner, "attribute");
    copyTo(attribute.dataType, identOf(record.dataType).c_str(), owner, "data type");
    copyTo(attribute.updateType, record.updateType, owner, "update type");
    copyTo(attribute.updateCondition, record.updateCondition, owner, "update condition");
    copyTo(attribute.updateConditionNotes, record.updateConditionNotes, owner, "update condition notes");
    if (!flagsOf(record.ownership, kOwnershipRows, {"", "neither", "notransfer", "no-transfer"}, attribute.divest,
                 attribute.acquire))
        warn("Warning: Class<%s>Attribute<%s> ownership<%s> unknown!\n", owner.omtName, record.name,
             record.ownership);
    if (!flagsOf(record.sharing, kSharingRows, {}, attribute.publish, attribute.subscribe))
        warn("Warning: Class<%s>Attribute<%s> sharing<%s> unknown!\n", owner.omtName, record.name, record.sharing);
    copyTo(attribute.transportation, record.transportation, owner, "transportation");
    copyTo(attribute.order, record.order, owner, "order");
    copyTo(attribute.dimensions, record.dimensions, owner, "dimensions");
    copyTo(attribute.nameNotes, record.nameNotes, owner, "name notes");
    setOneSpaceCopy(attribute.semantics, record.semantics);
}

void mergeMember(OmtInteraction& owner, const FomItem& record)
{
    const std::string name = identOf(record.name);
    InterParameter& parameter = *memberNamed(owner.parameters, name.c_str());
    copyTo(parameter.name, name.c_str(), owner, "parameter");
    copyTo(parameter.dataType, identOf(record.dataType).c_str(), owner, "data type");
    copyTo(parameter.nameNotes, record.nameNotes, owner, "name notes");
    setOneSpaceCopy(parameter.semantics, record.semantics);
}

// One class list of the definitions merged into the model: the classes renumbered after the
// model's own count, then linked to their parents. A class is matched by its whole path: its
// name, and a super item that is the item of its FOM parent (so that two classes of one name
// under different parents stay two).
template <class Item>
class ClassPass {
public:
    // Only references are kept, so the model, the definitions, the list and the kind must outlive
    // the pass.
    ClassPass(OmtDef& model, const HlaDef& def, const DArray<FomItem>& list, const ClassKind& kind)
        : model_(model), def_(def), list_(list), kind_(kind)
    {
    }

    void run()
    {
        // The order matters: mergeRecords gives the numbers and fills both maps, and the two link
        // steps copy those numbers into superId. Linking earlier would store numbers that are
        // about to change.
        mergeRecords();
        linkParents();
        keepOtherLinks();
    }

private:
    void mergeRecords()
    {
        // Numbering starts after the count of the kind: with 5 classes in the model the first
        // merged one gets 6, unless another class holds 6.
        int counter = model_.countKind(kind_.omtKind);
        // Members belong to the latest class before them in the list, so the order of the records
        // decides the owner.
        Item* current = nullptr;
        for (const FomItem* record : list_) {
            if (record->kind == kind_.fomKind) {
                current = itemFor(*record);
                current->classId = nextId(counter, current);
                setClass(*current, *record);
                model_.items.add(current);
                // Stored after itemFor has run, so a record can only find a parent that came
                // before it. When two records end in the same item, recordOf_ keeps the later one.
                itemOf_[record] = current;
                recordOf_[current] = record;
            } else if (record->kind == kind_.fomKind + 1) {
                if (current)
                    mergeMember(*current, *record);
                else
                    warn("Warning: the %s <%s> of <%s> has no class before it and is skipped\n", kind_.member,
                         record->name, record->parent);
            }
        }
    }

    // The next number after counter that no other class holds: the classes of an earlier merge
    // that these definitions do not name keep theirs.
    int nextId(int& counter, const Item* item) const
    {
        // The item being numbered is left out, so its old number does not block it. The kind is
        // compared before the cast, since only items of this kind may be read as Item.
        const auto taken = [&](int id) {
            for (BaseObj* member : model_.items)
                if (auto* other = static_cast<OmtRep*>(member); other != item && other->kind == kind_.omtKind &&
                                                                static_cast<Item*>(other)->classId == id)
                    return true;
            return false;
        };
        // The counter is the caller's and moves on with each class. If it stands at 3 and another
        // class holds 4, this one gets 5 and the search for the next begins at 6.
        do
            ++counter;
        while (taken(counter));
        return counter;
    }

    void setClass(Item& item, const FomItem& record)
    {
        // A search for parts of the text, so "PublishSubscribe" sets both flags and a text with
        // neither word clears both. The case must match.
        item.publish = std::strstr(record.sharing, "Publish") != nullptr;
        item.subscribe = std::strstr(record.sharing, "Subscribe") != nullptr;
        // -1 marks the class as not linked yet; linkParents tests for it, and a class without a
        // FOM parent keeps it.
        item.superId = -1;
        item.setFomItem(&record);
        copyTo(item.nameNotes, record.nameNotes, item, "name notes");
        setOneSpaceCopy(item.semantics, record.semantics);
        setMomFlag(item, record.name);
        setClassFields(item, record);
    }

    // The item of the FOM parent of the record, merged before it; null when the definitions
    // hold no such parent before the record.
    Item* parentItemOf(const FomItem& record) const
    {
        // findParent may answer null. No null key is ever stored in the map, so that case ends as
        // not found.
        const auto found = itemOf_.find(def_.findParent(&record));
        return found == itemOf_.end() ? nullptr : found->second;
    }

    // Take a record "Car" under "Sea" while the model has a "Car" under "Land": the super item is
    // not the item of "Sea", so a new item is made. When the parent has no merged item, the super
    // item's name is compared instead; a record without a parent takes the first item of its name.
    Item* itemFor(const FomItem& record)
    {
        const std::string name = identOf(record.name);
        Item* parent = parentItemOf(record);
        for (BaseObj* member : model_.items) {
            auto* item = static_cast<OmtRep*>(member);
            if (item->kind != kind_.omtKind || name != item->omtName)
                continue;
            const OmtRep* up = item->getSuper();
            if (!record.parent[0] || (parent ? up == parent : up && std::strcmp(up->omtName, record.parent) == 0))
                return static_cast<Item*>(item);
        }
        return new Item(0, 0, name.c_str());
    }

    // Each merged class with a FOM parent takes its parent's ID: the parent's item, else the
    // nearest earlier item of the parent's name.
    void linkParents()
    {
        // The list returned belongs to this function and is freed with the pointer. Its order
        // decides which item counts as the nearest earlier one below.
        const std::unique_ptr<KArray<OmtRep>> items = model_.getList(kind_.omtKind, 0);
        for (int p = 0; p < items->nbElem(); ++p) {
            auto* item = static_cast<Item*>((*items)[p]);
            const auto found = recordOf_.find(item);
            if (found == recordOf_.end() || !found->second->parent[0])
                continue;
            const FomItem& record = *found->second;
            // The parent's number is final by now. Going through the item rather than its name
            // picks the right one among classes of the same name.
            if (const Item* parent = parentItemOf(record))
                item->superId = parent->classId;
            // Runs only while no parent has been found, and walks backwards so that the nearest
            // earlier item of the name wins.
            for (int q = p - 1; q >= 0 && item->superId == -1; --q)
                if (std::strcmp((*items)[q]->omtName, record.parent) == 0)
                    item->superId = static_cast<Item*>((*items)[q])->classId;
            if (item->superId == -1)
                warn("Error: cannot link %s <%s> with parent <%s>\n", kind_.label, item->omtName, record.parent);
        }
    }

    // An item the definitions do not name keeps its super class when that was renumbered.
    void keepOtherLinks()
    {
        // These items still point to the right super item, but their stored number may be out of
        // date. If the super class went from 3 to 8, superId must follow to 8.
        for (BaseObj* member : model_.items) {
            auto* item = static_cast<OmtRep*>(member);
            if (item->kind != kind_.omtKind || recordOf_.count(static_cast<Item*>(item)))
                continue;
            auto* other = static_cast<Item*>(item);
            if (other->superItem && recordOf_.count(other->superItem))
                other->superId = other->superItem->classId;
        }
    }

    OmtDef& model_;
    const HlaDef& def_;
    const DArray<FomItem>& list_;
    const ClassKind& kind_;
    // Finds the item of a parent record while later records are matched and linked.
    std::unordered_map<const FomItem*, Item*> itemOf_;
    // Also tells which items this pass has merged; those absent from it are left to
    // keepOtherLinks.
    std::unordered_map<const Item*, const FomItem*> recordOf_;
};

}  // namespace

// About a node and a short name for each.
EnumeratorNames::EnumeratorNames(std::size_t expected) : arena_(64 * expected + 64)
{
    // Reserving up front matters with this arena: it gives nothing back before it is destroyed, so
    // every regrowth of the table would leave the old one behind. For 10 names it starts at 704
    // bytes.
    names_.reserve(expected);
}

// Copies the name into the arena, so the view outlives the caller's string. The extra byte holds
// the NUL, which the view's size does not count.
std::string_view EnumeratorNames::hold(std::string_view name)
{
    auto* copy = static_cast<char*>(arena_.allocate(name.size() + 1, 1));
    *std::copy(name.begin(), name.end(), copy) = '\0';
    return {copy, name.size()};
}

std::string_view EnumeratorNames::take(const char* text, std::string_view ident, const char* type)
{
    // A free name is held and taken at one look-up; one found taken costs the arena its copy.
    if (const std::string_view held = hold(ident); names_.insert(held).second)
        return held;
    // The counter is raised before use, so the first suffix is "_2". The names "Red", "Red",
    // "Red_2" become "Red", "Red_2" and "Red_2_2", since the third finds its own name already
    // taken.
    std::string name;
    int n = 1;
    do
        name = std::string(ident) + "_" + std::to_string(++n);
    while (names_.contains(name));
    // The local string is copied into the arena before the insert, because the set stores only
    // views.
    const std::string_view taken = *names_.insert(hold(name)).first;
    guiLogPrintf("The enumerator <%s> of <%s> is <%s>: <%s> is another one's\n", text, type, taken.data(),
                 std::string(ident).c_str());
    return taken;
}

void fomToOmt(OmtDef* model, HlaDef* def)
{
    // A null argument falls back on the current definitions; if there are none either, or no
    // model, nothing is changed.
    if (!def)
        def = currentHlaDef;
    if (!model || !def)
        return;
    setItemField(model->name, def->fomName, "object model", "name");
    mergeDataTypes(*model, *def);
    ClassPass<OmtClass>(*model, *def, def->objects, kObjectClasses).run();
    ClassPass<OmtInteraction>(*model, *def, def->interactions, kInteractionClasses).run();
    model->addStandardContent(def->fomFormat);
    model->layout(0);
}

/*
 * Keeps the items of one object model in a single flat list that owns them, and builds lookup,
 * adding, deletion, ID repair, ordering, highlighting, drawing and the saved record on that list.
 * Members are stored as BaseObj and cast to OmtRep, with the kind deciding the concrete type. The
 * inheritance tree has no structure of its own here: it is walked upwards through getSuper, and
 * downwards by scanning the list for items whose super matches. New items come in through newItem
 * and add, which settle the ID and the name, while loading appends to the list directly and so
 * keeps names as saved.
 */
#include "hla/som/OmtDef.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtTypes.h"
#include "hla/som/RecordRead.h"

OmtDef* currentOmtDef = nullptr;

namespace {

constexpr const char* kOwner = "OMT model";
// These two are -99999999 and 99999999, one step outside the allowed ID range, so std::max and
// std::min replace them with the first ID they meet.
constexpr int kNoMaxId = -OmtDef::kIdLimit - 1;
constexpr int kNoMinId = OmtDef::kIdLimit + 1;
constexpr int kMomItems = 20;

// The classes and interactions, the kinds that carry an ID of their own.
bool hasClassId(int kind)
{
    return kind == kOmtClass || kind == kOmtInteraction;
}

// The classId of a class or interaction (the kind tells which), null for other items.
int32_t* classIdField(OmtRep* item)
{
    // The kind is all that is tested before the static_cast, so an item's kind must match its
    // concrete class.
    if (item->kind == kOmtClass)
        return &static_cast<OmtClass*>(item)->classId;
    if (item->kind == kOmtInteraction)
        return &static_cast<OmtInteraction*>(item)->classId;
    return nullptr;
}

// Items without a classId answer -1, the same value a class holds before it gets an ID. Callers
// therefore have to filter by kind before they trust the number.
int classIdOf(OmtRep* item)
{
    const int32_t* field = classIdField(item);
    return field ? *field : -1;
}

void setClassId(OmtRep* item, int value)
{
    if (int32_t* field = classIdField(item))
        *field = value;
}

int inheritDepthOf(OmtRep* item)
{
    if (item->kind == kOmtClass)
        return static_cast<OmtClass*>(item)->inheritDepth();
    if (item->kind == kOmtInteraction)
        return static_cast<OmtInteraction*>(item)->inheritDepth();
    return 0;
}

int byOmtName(OmtRep* a, OmtRep* b)
{
    return std::strcmp(a->omtName, b->omtName);
}

int byClassId(OmtRep* a, OmtRep* b)
{
    // The subtraction cannot overflow while IDs stay within kIdLimit, as the widest possible gap
    // is 199999996.
    return classIdOf(a) - classIdOf(b);
}

int byDepth(OmtRep* a, OmtRep* b)
{
    return a->depth - b->depth;
}

// A new item of a kind this model builds; null for the others.
OmtRep* constructItem(int kind, int16_t px, int16_t py, const char* text)
{
    switch (kind) {
    case kOmtBasic:
        return new OmtBasic(px, py, text);
    case kOmtSimple:
        return new OmtSimple(px, py, text);
    case kOmtComplex:
        return new OmtComplex(px, py, text);
    case kOmtVariant:
        return new OmtVariant(px, py, text);
    case kOmtArray:
        return new OmtArray(px, py, text);
    case kOmtEnum:
        return new OmtEnum(px, py, text);
    case kOmtClass:
        return new OmtClass(px, py, text);
    case kOmtInteraction:
        return new OmtInteraction(px, py, text);
    default:
        return nullptr;
    }
}

}  // namespace

OmtDef::OmtDef()
{
    reset(kOmtAnyKind);
}

OmtDef::~OmtDef()
{
    deleteAll();
    // Cleared just when the global points at this model, so destroying a second model leaves the
    // current one in place.
    if (currentOmtDef == this)
        currentOmtDef = nullptr;
}

OmtRep* OmtDef::itemAt(int index) const
{
    return static_cast<OmtRep*>(items[index]);
}

BaseObj* OmtDef::find(const char* text, const char* folder)
{
    for (BaseObj* member : items)
        if (text && std::strcmp(static_cast<OmtRep*>(member)->omtName, text) == 0 && member->inFolder(folder))
            return member;
    return nullptr;
}

void OmtDef::deleteAll()
{
    for (int i = 0; i < items.nbElem(); ++i) {
        BaseObj* item = items[i];
        // The slot becomes null before its item is cleared and deleted, so the list holds no
        // pointer to a destroyed item at any step. Unlike reset, this pass does not call
        // database().forget.
        items.setElem(i, nullptr, -1);
        item->clear();
        delete item;
    }
    items.clear();
}

void OmtDef::resetIdentification()
{
    for (HeapText* text : {&purpose, &appDomain, &references, &sponsor, &pocName, &pocOrg, &pocPhone, &pocEmail})
        text->setFixed("");
    for (char* field : {name, dtdVersion, date})
        field[0] = '\0';
    setField(type, "FOM");
    setField(version, "1.0");
}

void OmtDef::copyIdentification(const OmtDef& other)
{
    setField(name, other.name);
    setField(type, other.type);
    setField(dtdVersion, other.dtdVersion);
    setField(version, other.version);
    setField(date, other.date);
    // Pointers to members let one loop copy each text from the same member of the other model.
    // fomFile and standardTag are not part of the copy.
    for (HeapText OmtDef::*text : {&OmtDef::purpose, &OmtDef::appDomain, &OmtDef::sponsor, &OmtDef::pocName,
                                   &OmtDef::pocOrg, &OmtDef::pocPhone, &OmtDef::pocEmail, &OmtDef::references})
        (this->*text).set(other.*text);
}

void OmtDef::reset(int kind)
{
    if (kind == kOmtAnyKind) {
        // Each forgotten and cleared, the last first as removeAt would, then the list emptied in
        // one pass that deletes each once.
        for (int i = items.nbElem() - 1; i >= 0; --i) {
            // No item is deleted until all have been cleared, so a clear that follows a pointer to
            // another item of the model still meets a live object.
            database().forget(items[i]);
            items[i]->clear();
        }
        items.clean(MDELETE);
    } else {
        // Runs from the end down, so a removal does not shift the indexes still to be visited.
        for (int i = items.nbElem() - 1; i >= 0; --i)
            if (itemAt(i)->kind == kind)
                removeAt(i);
    }
    if (kind == kOmtAnyKind || kind == kOmtInfos)
        resetIdentification();
}

OmtRep* OmtDef::add(OmtRep* item)
{
    if (!item)
        return nullptr;
    // The id has to exist before the renaming below, whose last resort builds the name from it. An
    // enumeration coming from newItem already has one and keeps it.
    if (item->id == -1)
        item->newId();
    // Must come before the name test: an item already in the list would find itself there and be
    // renamed.
    if (items.hasElem(item))
        return item;
    // Empty names are exempt, so several unnamed items can stand side by side. If the name from
    // newName is taken as well, the default prefix and the id are joined instead, ending in "_57"
    // for id 57.
    if (item->omtName[0] && find(item->omtName, nullptr)) {
        const char* fresh = newName(item->omtName, nullptr);
        if (find(fresh, nullptr))
            fresh = poolPrintf("%s_%d", item->defaultPrefix(), item->id);
        item->rename(fresh, 0);
    }
    items.add(item);
    return item;
}

OmtRep* OmtDef::newItem(int kind, int16_t px, int16_t py, const char* text)
{
    OmtRep* item = constructItem(kind, px, py, text);
    if (!item)
        return nullptr;
    // Worked out before the item joins the list, so its own unset ID is not counted. With classes
    // 1 and 7 present the new one gets 8. For kinds that are neither class, interaction nor
    // enumeration the number is meaningless and goes unused.
    const int next = nextId(kind);
    if (hasClassId(kind))
        setClassId(item, next);
    else if (kind == kOmtEnum)
        item->id = next;
    return add(item);
}

void OmtDef::remove(OmtRep* item)
{
    if (!item)
        return;
    database().forget(item);
    items.remove(item, MDELETE);
}

void OmtDef::removeAt(int index)
{
    if (index < 0 || index >= items.nbElem())
        return;
    database().forget(items[index]);
    items[index]->clear();
    items.removeAt(index, MDELETE);
}

// A match by name under the wrong parent does not end the search, so items of one name below
// different supers can be told apart. A null or empty parent name accepts the first match.
OmtRep* OmtDef::findItem(int kind, const char* text, const char* parentName)
{
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (item->kind != kind || !text || std::strcmp(item->omtName, text) != 0)
            continue;
        if (!parentName || !parentName[0])
            return item;
        if (OmtRep* up = item->getSuper(); up && std::strcmp(up->omtName, parentName) == 0)
            return item;
    }
    return nullptr;
}

OmtRep* OmtDef::getItem(int kind, const char* text)
{
    return findItem(kind, text, nullptr);
}

OmtRep* OmtDef::findById(int kind, int classId)
{
    // Without this test a search for -1 would match any item of another kind, since classIdOf
    // answers -1 for those.
    if (!hasClassId(kind))
        return nullptr;
    for (BaseObj* member : items)
        if (auto* item = static_cast<OmtRep*>(member); item->kind == kind && classIdOf(item) == classId)
            return item;
    return nullptr;
}

int OmtDef::countKind(int kind) const
{
    return static_cast<int>(std::count_if(items.begin(), items.end(), [kind](BaseObj* member) {
        return static_cast<OmtRep*>(member)->kind == kind;
    }));
}

int OmtDef::countChildren(OmtRep* item)
{
    int count = 0;
    // The null test matters: a null item would otherwise equal the missing super of each root and
    // count them all.
    for (BaseObj* member : items)
        count += item && static_cast<OmtRep*>(member)->getSuper() == item;
    return count;
}

int OmtDef::hasMom() const
{
    // Judged by number alone, without asking any item isMom. 12 classes and 8 interactions make 20
    // and answer 0; one more of either answers 1.
    return countKind(kOmtClass) + countKind(kOmtInteraction) > kMomItems;
}

// The list points at the model's own items, not at copies, so removing an item from the model
// leaves a dangling pointer in a list taken earlier.
std::unique_ptr<KArray<OmtRep>> OmtDef::getList(int kind, int sorted)
{
    auto list = std::make_unique<KArray<OmtRep>>("OmtDef::getList");
    for (BaseObj* member : items)
        if (static_cast<OmtRep*>(member)->kind == kind)
            list->addElem(static_cast<OmtRep*>(member), 0);
    if (sorted && list->nbElem() >= 3)
        list->sort(byOmtName, 0);
    return list;
}

// The order of the tests decides the answer. "NA" and "N/A" are recognised first and in any letter
// case, then a defined type wins over the "HLA" prefix, so a defined type with an HLA name gives
// its kind + 1 and not -1.
int OmtDef::typeCode(const char* typeName)
{
    if (!typeName)
        return 0;
    if (strcasecmp(typeName, "NA") == 0 || strcasecmp(typeName, "N/A") == 0)
        return -2;
    for (int kind : {kOmtBasic, kOmtSimple, kOmtEnum, kOmtArray, kOmtVariant, kOmtComplex})
        if (getItem(kind, typeName))
            return kind + 1;
    return hasHlaPrefix(typeName) ? -1 : 0;
}

// The count test keeps maxId's out-of-range marker from being used as a base, which would make the
// first ID -99999998.
int OmtDef::nextId(int kind) const
{
    // The first class, interaction or enumeration of a model takes ID 1.
    return countKind(kind) ? maxId(kind) + 1 : 1;
}

// Classes and interactions are compared by classId, enumerations by their object id. Other kinds
// answer kNoMaxId even when the model has items of them.
int OmtDef::maxId(int kind) const
{
    int highest = kNoMaxId;
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (item->kind != kind)
            continue;
        if (hasClassId(kind))
            highest = std::max(highest, classIdOf(item));
        else if (kind == kOmtEnum)
            highest = std::max(highest, static_cast<int>(item->id));
    }
    return highest;
}

// Covers classes and interactions; an enumeration, unlike in maxId, gets kNoMinId.
int OmtDef::minId(int kind) const
{
    int lowest = kNoMinId;
    if (hasClassId(kind))
        for (BaseObj* member : items)
            if (auto* item = static_cast<OmtRep*>(member); item->kind == kind)
                lowest = std::min(lowest, classIdOf(item));
    return lowest;
}

// Moving the IDs and the super IDs by the same amount keeps the links between them intact. With a
// delta of 100, class 3 under super 1 becomes 103 under 101, while a superId of 0 stays 0.
void OmtDef::shiftIds(int kind, int delta)
{
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (item->kind != kind)
            continue;
        if (auto* c = dynamic_cast<OmtClass*>(item)) {
            c->classId += delta;
            c->superId += c->superId != 0 ? delta : 0;
        } else if (auto* i = dynamic_cast<OmtInteraction*>(item)) {
            i->classId += delta;
            i->superId += i->superId != 0 ? delta : 0;
        }
    }
}

void OmtDef::fixIds(int kind, const char* label)
{
    for (int a = 0; a < items.nbElem(); ++a) {
        OmtRep* first = itemAt(a);
        if (first->kind != kind)
            continue;
        for (int b = 0; b < items.nbElem(); ++b) {
            OmtRep* other = itemAt(b);
            if (b == a || other->kind != kind || classIdOf(other) != classIdOf(first))
                continue;
            TWarningDlg::ShowWarning(
                "Warning",
                poolPrintf("%s: %s ID conflicts with %s\nFixing it might break some ineritance links", label,
                           other->omtName, first->omtName),
                1);
            // maxId is read again for each repair, so two repairs cannot hand out the same number:
            // IDs 4, 4, 4 become 4, 5, 6. The first item in the list keeps its ID. Children's
            // superId is not touched, so a child that meant the renumbered item now names the one
            // that kept the ID, hence the warning.
            setClassId(other, maxId(kind) + 1);
        }
    }
}

void OmtDef::fixClassIds()
{
    fixIds(kOmtClass, "Class");
}

void OmtDef::fixInteractionIds()
{
    fixIds(kOmtInteraction, "Interaction");
}

void OmtDef::sortById(int kind, KArray<OmtRep>* list)
{
    if (list && hasClassId(kind))
        list->sort(byClassId, 0);
}

void OmtDef::sortByLevel(int kind, KArray<OmtRep>* list)
{
    if (!list || !hasClassId(kind))
        return;
    // Each depth is worked out once, as it walks the line of supers.
    std::vector<std::pair<int, OmtRep*>> byDepth;
    // In this function byDepth is the vector, which hides the comparison function of the same
    // name.
    byDepth.reserve(static_cast<size_t>(list->nbElem()));
    for (OmtRep* item : *list)
        byDepth.emplace_back(inheritDepthOf(item), item);
    // Stable, so items of equal depth keep the order they came in. Comparing just the depth also
    // keeps pointer values out of the order.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < list->nbElem(); ++i)
        list->setElem(i, byDepth[static_cast<size_t>(i)].second, -1);
}

const char* OmtDef::checkErrors()
{
    // Codes are cleared in a pass of their own because the loop below returns at the first error,
    // and items behind it would otherwise keep stale codes.
    for (BaseObj* member : items)
        static_cast<OmtRep*>(member)->errorCode = 0;
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (!hasClassId(item->kind))
            continue;
        const char* label = item->kind == kOmtClass ? "Class: " : "Interaction: ";
        // An ID of 0 passes; the default of -1 is caught here as code 1. A missing super gives
        // code 2, from which MOM items are exempt.
        if (classIdOf(item) < 0) {
            item->errorCode = 1;
            return strAdd3(strAdd("ID of ", label), item->omtName, " is incorrect!");
        }
        if (!item->isMom() && !item->hasSuper()) {
            item->errorCode = 2;
            return strAdd3(label, item->omtName, " needs a SuperClass!");
        }
    }
    // Reached when the IDs and supers of all classes and interactions are in order.
    return items.checkErrors();
}

void OmtDef::markDepthOf(const char* text, int level)
{
    if (BaseObj* item = find(text, nullptr))
        static_cast<OmtRep*>(item)->markDepth(*this, level);
}

void OmtDef::sortByDepth(KArray<OmtRep>* list)
{
    if (!list)
        return;
    // Zeroed for the whole list before any marking: markDepth is handed the model and can reach
    // other items, so resetting in the same loop could wipe a depth already set.
    for (OmtRep* item : *list)
        item->depth = 0;
    for (OmtRep* item : *list)
        item->markDepth(*this, 1);
    if (list->nbElem() > 1)
        list->sort(byDepth, 1);
}

void OmtDef::clearHighlights()
{
    for (BaseObj* member : items)
        static_cast<OmtRep*>(member)->highlighted = 0;
}

void OmtDef::highlightAncestors(OmtRep* item)
{
    // The list of visited items ends the walk on a cycle: with A under B and B under A, both are
    // highlighted once and the loop stops. The starting item is highlighted too.
    std::vector<OmtRep*> seen;
    for (OmtRep* up = item; up && std::find(seen.begin(), seen.end(), up) == seen.end();
         up = up->getSuper()) {
        seen.push_back(up);
        up->highlighted = 1;
    }
}

void OmtDef::highlightDescendants(OmtRep* item)
{
    if (!item)
        return;
    std::vector<OmtRep*> seen{item};
    // Breadth first, with seen serving as both queue and visited set. It grows during the loop, so
    // it is walked by index; push_back may move the storage and would invalidate an iterator.
    for (size_t next = 0; next < seen.size(); ++next) {
        seen[next]->highlighted = 1;
        for (BaseObj* member : items) {
            auto* child = static_cast<OmtRep*>(member);
            if (child->getSuper() == seen[next] && std::find(seen.begin(), seen.end(), child) == seen.end())
                seen.push_back(child);
        }
    }
}

Base* OmtDef::pointedBy(int px, int py, int mode)
{
    // Done before the hit is known, so pointing at empty space removes the old highlights.
    // pointedByExcept leaves them alone.
    clearHighlights();
    Base* hit = items.pointedBy(px, py, mode);
    if (auto* item = dynamic_cast<OmtRep*>(hit)) {
        highlightAncestors(item);
        highlightDescendants(item);
    }
    return hit;
}

Base* OmtDef::pointedByExcept(int px, int py, int mode, Base* ignored)
{
    return items.pointedByExcept(px, py, mode, ignored);
}

void OmtDef::clearMarks()
{
    for (BaseObj* member : items)
        static_cast<OmtRep*>(member)->mark(0);
}

void OmtDef::draw(Canvas* canvas, int mode)
{
    // The items' draw methods receive no display settings and the holder is shared, so it is
    // filled from this model before anything is drawn.
    omtDisplay = {hideMom, selectedLinksOnly, currentTab};
    // Links go first so that the boxes cover their ends. Both loops run from the last item down,
    // which paints item 0 last and therefore on top.
    for (int i = items.nbElem() - 1; i >= 0; --i)
        itemAt(i)->drawLinks(canvas, itemAt(i)->scale);
    for (int i = items.nbElem() - 1; i >= 0; --i)
        itemAt(i)->draw(canvas, mode);
    if (currentTab == 8)
        drawBanner(canvas, 50, 100, "Not implemented yet. Coming soon!", 0x00FFFF, 0x0000AA);
}

void OmtDef::save(FILE* file)
{
    saveString(file, fomFile);
    saveNumbers(file, hideMom);
    // A runtime copy writes a count of 0 and no items, so the loader still finds a well-formed
    // record with its identification.
    saveNumbers(file, runtimeCopy ? 0 : items.nbElem());
    if (!runtimeCopy)
        for (BaseObj* member : items) {
            // The kind precedes the item's own data because the loader needs it to construct the
            // right class.
            saveNumbers(file, static_cast<OmtRep*>(member)->kind);
            member->save(file);
        }
    // The order is part of the file format and must match loadRecord. The tag and the DTD version
    // stand last, since older records end before them.
    const char* identification[] = {name, type, version, date, purpose.get(), appDomain.get(),
                                    sponsor.get(), pocName.get(), pocOrg.get(), pocPhone.get(), pocEmail.get(),
                                    references.get(), standardTag, dtdVersion};
    for (const char* text : identification)
        saveString(file, text);
}

namespace {

// When no token is left, the text keeps its former value and the answer is false.
bool loadHeap(FILE* file, HeapText& text, const char* what)
{
    const char* token = nextToken(file, what);
    if (token)
        text.set(token);
    return token != nullptr;
}

}  // namespace

int OmtDef::load(FILE* file, int version)
{
    deleteAll();
    if (loadRecord(file, version))
        return 1;
    // Drops the items read before the failure and any identification already filled in. fomFile
    // and hideMom may have taken values from the broken record and are not reset.
    reset(kOmtAnyKind);
    return 0;
}

int OmtDef::loadRecord(FILE* file, int version)
{
    int32_t count = 0;
    // The hide-MOM line is read just from the version that introduced it; for older records
    // hideMom keeps its value.
    if (!loadField(file, fomFile, kOwner, "FOM file")
        || (version >= kVersionOmtHideMom && !loadLine(file, "the hide-MOM line", hideMom))
        || !loadCount(file, "OMT items", count))
        return 0;
    bool whole = true;
    for (int i = 0; whole && i < count; ++i) {
        int32_t kind = -1;
        if (!loadLine(file, "the OMT item kind", kind))
            whole = false;
        else if (OmtRep* item = constructItem(kind, 0, 0, ""); !item)
            whole = readFailure(file, poolPrintf("an OMT item: %d is no item kind", kind));
        else if (!item->load(file, version)) {
            // The item is not in the list yet, so nothing else would free it.
            delete item;
            whole = false;
        } else if (std::strcmp(item->omtName, "RTIprivate") == 0) {
            // Discarded only after a full load, because reading it is what moves the file on to
            // the next item.
            delete item;
        } else {
            // Enumerations are numbered afresh in file order: the first finds none in the list and
            // takes 1, the next takes 2.
            if (kind == kOmtEnum)
                item->id = nextId(kOmtEnum);
            // Goes straight to the list instead of through add, so loaded names are not changed
            // even where two are equal.
            items.add(item);
        }
    }
    if (!whole)
        return 0;
    // Records before this version end with the items; reading on would consume tokens that belong
    // to whatever follows.
    if (version < kVersionOmtIdentification)
        return 1;
    // Reads in the order save writes and stops at the first missing field. this->version is the
    // model's text, while the bare name is the format number passed in.
    if (!(loadField(file, name, kOwner, "model name") && loadField(file, type, kOwner, "model type")
          && loadField(file, this->version, kOwner, "model version")
          && loadField(file, date, kOwner, "model date") && loadHeap(file, purpose, "model purpose")
          && loadHeap(file, appDomain, "application domain") && loadHeap(file, sponsor, "sponsor")
          && loadHeap(file, pocName, "POC name") && loadHeap(file, pocOrg, "POC organisation")
          && loadHeap(file, pocPhone, "POC phone") && loadHeap(file, pocEmail, "POC e-mail")
          && loadHeap(file, references, "references")))
        return 0;
    // Emptied first because older records carry neither field, and values from an earlier model
    // would otherwise survive the load.
    standardTag[0] = '\0';
    dtdVersion[0] = '\0';
    return (version < kVersionOmtTag || loadField(file, standardTag, kOwner, "standard tag"))
           && (version < kVersionOmtDtdVersion || loadField(file, dtdVersion, kOwner, "DTD version"));
}

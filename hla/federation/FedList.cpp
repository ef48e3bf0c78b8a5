/*
 * Keeps a project's federation items together with its HLA settings, code sections and object
 * model, and writes and reads them as one versioned text record. A load runs through the settings,
 * the code sections, the items and then the object model; afterLoad must follow to link the items
 * to their manager and build the SOM. The merged list is derived data: copies of the entries of
 * the enabled items, rebuilt by buildSom and emptied before the items it refers to are deleted.
 * Name building works on that merged list, while the searches for an item go through the items'
 * own entries. An import reads the file twice, so that a file that can't be read leaves the
 * present content as it was.
 */
#include "hla/federation/FedList.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "hla/federation/FedRep.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtRep.h"
#include "hla/som/RecordRead.h"
#include "hla/federation/SomEntry.h"
#include "interop/ListFile.h"
#include "model/entities/EntRep.h"
#include "model/entities/PlotBox.h"

namespace {

constexpr ListFileKind kFedFile = {"feditems.db", FedList::kFileId, "SOM is read-only!"};
constexpr int kEntryIdSpan = 51;
constexpr int kDataModelType = 40;
constexpr int kOmtItemType = 90;
// A section holds code with more letters than this once its comments are gone.
constexpr int kLeastCodeLetters = 5;

// Indexed by Section, so the texts must stand in the order of that enum. Each text is made of
// comment lines alone, which is why hasCode finds no code in a section still showing its default.
constexpr const char* kDefaults[FedList::kSections] = {
    "// Add here your FedAmbassador #include, #define and #typedef\n\n",
    "// Add here the code to Create and Connect to the Federation\n// or simply put code at Create/Join time.\n\n",
    "// Create here the Region and initialize its bounds\n// Use Class variables (1516):\n"
    "//    RegionHandleSet _userRegion;\n//    AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;\n"
    "// or (1.3):\n//    Region* _regions[5]; \n//    AttributeHandle _attrHandlesArray[1]; \n"
    "// This code is called before Publishing-Subscription\n\n",
    "// Publish and Subscribe all Object class Attributes.\n// Publish and Subscribe all interaction class "
    "Parameters.\n// or simply the code at Publish-Subscribe time.\n\n",
    "// Synchronization code. Called before the Runtime loop\n\n",
    "// Main Federate runtime loop (called at each cycle)\n// If you use Manual Runtime Call (RTI tunning)\n"
    "// do not forget: _rtiAmbassador.tick(0.001, 0.01); // 1.3\n"
    "// or: _rtiAmbassador->evokeMultipleCallbacks(0.001, 0.01); // 1516\n"
    "// to receive & update attributes and interactions!\n\n",
    "// Add here the code to Leave the Federation\n// or simply put code at Leave/Exit time.\n\n",
};

// The blocks of the record's fourth step, in their order.
constexpr FedList::Section kFirstBlocks[] = {FedList::kDefinitions, FedList::kConnect, FedList::kRuntime,
                                             FedList::kRegions, FedList::kPubSub, FedList::kSynchro};

// Two entries are the same when kind, name and parent agree, case included. The owner is not
// compared, so entries of different items can match.
bool sameEntry(const SomEntry* a, const SomEntry* b)
{
    return a->kind == b->kind && std::strcmp(a->name, b->name) == 0 && std::strcmp(a->parent, b->parent) == 0;
}

const char* classNameOf(const SomEntry* entry)
{
    return entry->classPath[0] ? entry->classPath : entry->name;
}

// The open database's manager while one is read, so that the FOM readers reach it.
class CurrentManager {
public:
    // Both globals are remembered before they are replaced, and the destructor puts them back on
    // each way out of the load, a failed one included. This lets importSom load a temporary
    // manager without leaving the globals pointing at it.
    explicit CurrentManager(FedList* manager) : hla_(currentHlaDef), omt_(currentOmtDef)
    {
        currentHlaDef = manager;
        currentOmtDef = &manager->omt;
    }
    ~CurrentManager()
    {
        currentHlaDef = hla_;
        currentOmtDef = omt_;
    }
    CurrentManager(const CurrentManager&) = delete;
    CurrentManager& operator=(const CurrentManager&) = delete;

private:
    HlaDef* hla_;
    OmtDef* omt_;
};

}  // namespace

FedList::RandomSource FedList::randomSource = std::rand;

FedList::FedList() : Root(kType, FixedName{"HLA"})
{
    // The remainder gives a start from 0 to 50 for a non-negative random value: 120 % 51 is 18.
    // Loading a record overwrites it with the stored counter.
    entryIdCounter = randomSource() % kEntryIdSpan;
}

FedList::~FedList()
{
    destroying = 1;
    dropItems();
    // Cleared only when it points here, so that the end of a temporary manager, such as the one
    // importSom reads into, does not take away the one in use.
    if (currentHlaDef == this)
        currentHlaDef = nullptr;
}

void FedList::reset()
{
    setDefaults();
    forceGeneration = 0;
    useRegions = 0;
    for (int32_t& placement : placements)
        placement = kAddAfter;
    syncLabel[0] = '\0';
}

void FedList::clear()
{
    HlaDef::clear();
    omt.reset(kOmtAnyKind);
    dropItems();
    for (CodeItem& section : code)
        section.clear();
}

void FedList::dropItems()
{
    // The merged copies refer to the items as their owners, so they go before the items are
    // deleted.
    merged.clean(-1);
    while (items.nbElem() > 0)
        items.removeAt(items.nbElem() - 1, MDELETE);
}

void FedList::newIds()
{
    items.newIds();
    // Object model items keep an id they already have; only those still at -1 get one.
    for (BaseObj* item : omt.items)
        if (item->id == -1)
            item->newId();
}

int FedList::newId()
{
    return Root::newId();
}

// The order of these writes is the file format: readRecord, readSections and readItems take the
// values back in the same sequence, so a change here needs a matching, version-guarded change
// there.
void FedList::save(FILE* file)
{
    BaseList::save(file);
    HlaDef::save(file);
    saveNumbers(file, entryIdCounter, hlaDisabled ? 1 : 0, forceGeneration);
    for (Section section : kFirstBlocks)
        code[section].save(file);
    // A section's placement is stored at its enum value less one, here and in readSections.
    saveNumbers(file, placements[kConnect - 1], placements[kRegions - 1], placements[kPubSub - 1],
                placements[kSynchro - 1], placements[kRuntime - 1]);
    saveNumbers(file, useRegions, syncMaster, syncNumFed, syncOn);
    saveString(file, syncLabel);
    code[kDisconnect].save(file);
    saveNumbers(file, placements[kDisconnect - 1], trace, fedCall, rtmCall, reqUpdD);
    saveNumbers(file, items.nbElem());
    for (BaseObj* item : items)
        item->save(file);
    omt.save(file);
}

int FedList::load(FILE* file, int version)
{
    if (MainApp)
        MainApp->showSplashInfo("federates...", nullptr);
    CurrentManager current(this);
    return readRecord(file, version);
}

int FedList::readRecord(FILE* file, int version)
{
    if (!BaseList::load(file, version) || !HlaDef::load(file, version))
        return 0;
    // Checked as soon as the settings are read; a refused text fails the whole load before any
    // section or item is read.
    if (const char* refusal = rtiTextRefusal(*this)) {
        guiLogPrintf("%s\n", refusal);
        return 0;
    }
    // The object model follows the FOM tree that was read.
    if (fomFormat)
        fomToOmt(&omt, this);
    // The flag is stored as a number, so it is read into an integer and converted. Records older
    // than the force-generation version lack the third number, and forceGeneration then keeps the
    // value it had.
    int32_t disabled = 0;
    const bool counters = version < kVersionHlaForceGeneration
                              ? loadLine(file, "the HLA counter line", entryIdCounter, disabled)
                              : loadLine(file, "the HLA counter line", entryIdCounter, disabled, forceGeneration);
    if (!counters)
        return 0;
    hlaDisabled = disabled != 0;
    // The chain stops at the first failure and follows the file's order; older records end after
    // the items and have no object model part.
    return readSections(file, version) && readItems(file, version)
           && (version < kVersionHlaObjectModel || omt.load(file, version));
}

// Reads the blocks in file order, with Runtime before Regions, not in enum order. Each version
// test covers something that was added to or dropped from the record; what an older file lacks
// keeps its present value, except reqUpdD, which is set to 1.
int FedList::readSections(FILE* file, int version)
{
    auto block = [&](CodeItem& section) {
        return section.load(file, version) || readFailure(file, "an HLA code section");
    };
    // Receives the two blocks that older records hold after the definitions. They have to be read
    // to reach the Connect block, and their text is discarded.
    CodeItem dropped;
    if (!block(code[kDefinitions]))
        return 0;
    if (version < kVersionHlaTwoBlocksGone && !(block(dropped) && block(dropped)))
        return 0;
    if (!block(code[kConnect]) || !block(code[kRuntime]))
        return 0;
    if (version >= kVersionHlaRuntimeToken && version < kVersionHlaRuntimeTokenGone
        && !nextToken(file, "the obsolete token after the Runtime code"))
        return 0;
    if (version >= kVersionHlaSections) {
        if (!block(code[kRegions]) || !block(code[kPubSub]) || !block(code[kSynchro])
            || !loadLine(file, "the HLA placements", placements[kConnect - 1], placements[kRegions - 1],
                         placements[kPubSub - 1], placements[kSynchro - 1], placements[kRuntime - 1])
            || !loadLine(file, "the HLA synchronisation line", useRegions, syncMaster, syncNumFed, syncOn)
            || !loadField(file, syncLabel, "HLA Manager", "synchronisation start label"))
            return 0;
    }
    if (version < kVersionHlaDisconnect)
        return 1;
    if (!block(code[kDisconnect]))
        return 0;
    // The value for records that have a Disconnect block but no request-updates number; the newest
    // form of the line overwrites it.
    reqUpdD = 1;
    int32_t& placement = placements[kDisconnect - 1];
    const char* what = "the Disconnect line";
    if (version < kVersionHlaTrace)
        return loadLine(file, what, placement);
    if (version < kVersionHlaCalls)
        return loadLine(file, what, placement, trace);
    if (version < kVersionHlaRequestUpdates)
        return loadLine(file, what, placement, trace, fedCall, rtmCall);
    return loadLine(file, what, placement, trace, fedCall, rtmCall, reqUpdD);
}

// Returns 0 at the first item that fails. That item is deleted here because the list does not hold
// it yet; those read before it stay in the list for the caller to clear.
int FedList::readItems(FILE* file, int version)
{
    int32_t count = 0;
    if (!loadCount(file, "FedItems", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* item = new FedRep(0, 0, "");
        item->manager = this;
        if (!item->load(file, version)) {
            delete item;
            return 0;
        }
        items.addElem(item, MULTIPLE);
    }
    return 1;
}

bool FedList::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kFedFile, this, [this](FILE* file) { save(file); });
}

int FedList::loadList(FILE* db, int version, const char* folder)
{
    // The record is read with the version handed to the callback, not with the database's version.
    return loadListFile(db, version, folder, this, [this](FILE* file, int fileVersion) { return load(file, fileVersion); });
}

std::string FedList::somPath(const char* path)
{
    return plotFilePath(path, "som", "shared");
}

int FedList::exportSom(const char* path)
{
    return exportRecordFile(kFileId, somPath(path), [this](FILE* file) { save(file); });
}

int FedList::importSom(const char* path)
{
    const std::string file = somPath(path);
    // Opens the file afresh for each pass and closes it whether or not the read succeeded. A
    // missing file, a bad header and a failed record all give false.
    auto readInto = [&file](FedList& manager) {
        FILE* in = std::fopen(file.c_str(), "r");
        if (!in)
            return false;
        int version = 0;
        const bool read = readFileHeader(in, file.c_str(), kFileId, &version) && manager.load(in, version);
        std::fclose(in);
        return read;
    };
    // The content is replaced only by a file that reads whole.
    FedList scratch;
    if (!readInto(scratch)) {
        guiLogPrintf("%s: the HLA manager is not imported\n", file.c_str());
        return 0;
    }
    // The list file's lock is the folder's, not the imported file's.
    const int32_t keptLock = locked;
    clear();
    const bool read = readInto(*this);
    // Restored before the result is looked at, so the lock survives a failed second read too.
    locked = keptLock;
    if (!read) {
        guiLogPrintf("%s: the file changed while it was imported\n", file.c_str());
        clear();
        return 0;
    }
    afterLoad();
    // The ids that came with the file are replaced once the items are linked and the SOM is built.
    for (BaseObj* item : items)
        item->newId();
    return 1;
}

// Needed after a load, which leaves this work undone. The items are linked and fixed first, the
// modified marks are reset after those fixes, and the SOM comes last because it copies the entries
// in the sorted order of the items.
void FedList::afterLoad()
{
    for (BaseObj* item : items) {
        auto* fedItem = static_cast<FedRep*>(item);
        fedItem->manager = this;
        fedItem->fixAfterLoad();
    }
    items.resetModified();
    omt.addStandardContent(fomFormat);
    items.sortByName();
    buildSom();
}

// Takes an item that may be new, unnamed or already listed, and gives it what it lacks. An item
// already in the list is not added twice, only sorted again. The merged entries are not rebuilt
// here; that is left to buildSom.
FedRep* FedList::addItem(FedRep* item)
{
    // The id comes first because the fallback name below is made from it.
    if (item->id == -1)
        item->Root::newId();
    if (!item->name[0]) {
        std::string chosen = newName("Fed", nullptr);
        // The proposed name is tested against both the items and the object model; if it is taken,
        // a name built from the id replaces it.
        if (find(chosen.c_str(), nullptr)) {
            char fallback[Root::kNameSize];
            idName(fallback, "Fed", item->id);
            if (!item->rename(fallback, 1))
                idName(fallback, item->name, item->id);
            chosen = fallback;
        }
        item->copyName(chosen.c_str(), 0);
    }
    item->manager = this;
    if (!items.hasElem(item))
        items.addElem(item, MULTIPLE);
    items.sortByName();
    return item;
}

// Deletes the item, so the caller's pointer is dead afterwards. Null and objects of another type
// are ignored.
void FedList::removeItem(BaseObj* object)
{
    if (!object || object->type != kItemType)
        return;
    // The merged copies name their item: they go first.
    merged.clean(-1);
    items.remove(object, MDELETE);
    buildSom();
}

// An RTI is demanded only when HLA is enabled and there is something to generate: at least one
// item, or generation forced. With no items and forceGeneration at 0, an rtiCode of 0 is accepted.
const char* FedList::rtiError() const
{
    if (!hlaDisabled && (items.nbElem() > 0 || forceGeneration) && rtiCode == 0)
        return "Set an RTI for HLA!";
    return nullptr;
}

// Reports the first error found, the RTI before the items and the items before the object model.
// Disabling HLA silences them all.
const char* FedList::checkErrors()
{
    if (hlaDisabled)
        return nullptr;
    if (const char* error = rtiError())
        return error;
    if (const char* error = items.checkErrors())
        return error;
    return omt.checkErrors();
}

const char* FedList::checkWarnings()
{
    return items.checkWarnings();
}

const char* FedList::defaultText(Section section)
{
    return strGetCopy(kDefaults[section]);
}

const char* FedList::codeOf(Section section) const
{
    const char* text = code[section].text;
    return text && *text ? text : defaultText(section);
}

// Counts ASCII letters outside comments and needs at least six: "init();" has four and counts as
// no code, "connect();" has seven and does.
int FedList::hasCode(Section section) const
{
    const char* left = strNoComment(codeOf(section), false);
    int letters = 0;
    // The cast is needed because isalpha is undefined for negative char values; the limit of 0x80
    // keeps out letters that only some locales know.
    for (const char* at = left; at && *at; ++at)
        if (std::isalpha(static_cast<unsigned char>(*at)) && static_cast<unsigned char>(*at) < 0x80)
            ++letters;
    return letters > kLeastCodeLetters ? 1 : 0;
}

SomEntry* FedList::cloneEntry(const SomEntry* entry)
{
    auto* copy = new SomEntry(entry->owner);
    entry->copyFields(copy);
    copy->owner = entry->owner;
    copy->ownerName = entry->ownerName;
    return copy;
}

// Works in two passes: filterEntries runs only once the merged list holds the entries of every
// enabled item. Disabled items contribute no entries but are still filtered. The copies keep the
// order of the items and of their entries, which getFullName relies on.
void FedList::buildSom()
{
    merged.clean(-1);
    for (BaseObj* object : items) {
        auto* item = static_cast<FedRep*>(object);
        if (item->disabled)
            continue;
        for (const SomEntry* entry : item->entries)
            merged.addElem(cloneEntry(entry), MULTIPLE);
    }
    for (BaseObj* object : items)
        static_cast<FedRep*>(object)->filterEntries();
}

// Searches behind the given position, so -1 starts at the top and passing back the last result
// finds the next duplicate.
int FedList::findMergedEntry(int position, const SomEntry* entry) const
{
    for (int i = position + 1; i < merged.nbElem(); ++i)
        if (sameEntry(merged[i], entry))
            return i;
    return -1;
}

// Builds the dotted path of a class by walking up the merged list. With Base, Vehicle (parent
// Base) and Car (parent Vehicle) in that order and no class paths, Car gives "Base.Vehicle.Car".
// Members and entries without a parent give just their name.
const char* FedList::getFullName(const SomEntry* entry) const
{
    if (entry->isMemberKind() || !entry->parent[0])
        return strGetCopy(entry->name);
    int position = findMergedEntry(-1, entry);
    // When the entry is itself one of the merged copies its own place wins over the first equal
    // one, so the walk starts from the right duplicate.
    for (int i = 0; i < merged.nbElem(); ++i)
        if (merged[i] == entry)
            position = i;
    std::vector<const char*> names{classNameOf(entry)};
    const char* parent = entry->parent;
    // Parents are looked for only above the entry, nearest first and of the same kind. An entry
    // not found has position -1, so the loop does not run and the path is its own name alone.
    for (int i = position - 1; i >= 0 && parent[0]; --i) {
        const SomEntry* above = merged[i];
        if (above->kind == entry->kind && std::strcmp(above->name, parent) == 0) {
            names.push_back(classNameOf(above));
            parent = above->parent;
        }
    }
    std::string full;
    // The names were collected from the class up to its root, so they are joined backwards.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!full.empty())
            full += '.';
        full += *name;
    }
    return strGetCopy(full.c_str());
}

// Looks through the items of one mode, disabled ones and inactive entries included, and returns
// the first in list order.
FedRep* FedList::findItemWithEntry(const SomEntry* entry, int mode) const
{
    for (BaseObj* object : items) {
        auto* item = static_cast<FedRep*>(object);
        if (item->mode != mode)
            continue;
        for (const SomEntry* held : item->entries)
            if (held->kind == entry->kind && std::strcmp(held->name, entry->name) == 0 && held->hasParent(entry->parent))
                return item;
    }
    return nullptr;
}

// Unlike findItemWithEntry this ignores the mode and counts only active entries; the class may
// match by name or within the entry's path.
FedRep* FedList::findItemForClass(int kind, const char* className) const
{
    for (BaseObj* object : items) {
        auto* item = static_cast<FedRep*>(object);
        for (const SomEntry* entry : item->entries)
            if (entry->active && entry->kind == kind
                && (std::strcmp(entry->name, className) == 0 || entry->pathHas(className)))
                return item;
    }
    return nullptr;
}

void FedList::usersOfDataModel(KArray<Root>* results, int modelType, int modelId)
{
    for (BaseObj* object : items) {
        auto* item = static_cast<FedRep*>(object);
        if (!item->dataModelName[0])
            continue;
        // Items refer to their data model by name, so it is looked up at each call and compared by
        // type and id; a name that no longer resolves is skipped.
        const BaseObj* model = database().models.find(kDataModelType, item->dataModelName);
        if (model && model->type == modelType && model->id == modelId)
            results->addElem(item, UNIQ);
    }
}

// An entity "Car1" with the profile "Demo" gives "Demo:Car1"; without a profile it gives "Car1".
const char* FedList::instanceName(EntRep* entity)
{
    const char* profile = entity->profile.get();
    if (profile && *profile)
        return strAdd3(profile, ":", entity->name);
    return strGetCopy(entity->name);
}

// An item hides an object model entry of the same name, and the second argument is ignored.
// findById searches the other way round, the object model first.
BaseObj* FedList::find(const char* name, const char*)
{
    if (BaseObj* item = items.find(kItemType, name))
        return item;
    return omt.find(name, nullptr);
}

BaseObj* FedList::findById(int objectId)
{
    if (BaseObj* item = omt.items.findById(kOmtItemType, objectId))
        return item;
    return items.findById(kItemType, objectId);
}

void FedList::forgetPlayer(EntScnRep* player)
{
    for (BaseObj* item : items)
        static_cast<FedRep*>(item)->forgetPlayer(player);
}

// The code sections are searched only when the search is not by name. The manager itself joins the
// results only for hits in its sections, while the returned count also includes those of the base
// list.
int FedList::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int hits = 0;
    if (!byName)
        for (CodeItem& section : code)
            hits += section.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits + BaseList::findText(search, replacement, replace, byName, result);
}

// A positive change adds the entity as a user; zero or a negative one removes it. An unknown item
// name or a null entity does nothing.
void FedList::markUser(const char* itemName, EntRep* entity, int change)
{
    auto* item = static_cast<FedRep*>(items.find(kItemType, itemName));
    if (!item || !entity)
        return;
    if (change > 0)
        item->addUser(entity);
    else
        item->removeUser(entity);
}

// Allows a $( only as a plain variable reference: "$(RTI_HOME)/lib" passes, while "$(shell ls)"
// fails at the space and "$()" for its empty name. A $ without a parenthesis passes. The text must
// not be null.
bool isPlainBuildText(const char* text)
{
    for (const char* at = text; *at; ++at) {
        if (*at == '\n' || *at == '\r' || *at == '`')
            return false;
        if (at[0] != '$' || at[1] != '(')
            continue;
        const char* name = at + 2;
        const char* end = name;
        while (std::isalnum(static_cast<unsigned char>(*end)) || *end == '_')
            ++end;
        if (end == name || *end != ')')
            return false;
        // Leaves the scan on the closing parenthesis, and the loop's step moves past it.
        at = end;
    }
    return true;
}

// Returns a message for the first field that fails, or null when all of them pass. readRecord
// turns a message into a failed load.
const char* rtiTextRefusal(const HlaDef& settings)
{
    struct Field {
        const char* text;
        const char* label;
    };
    const Field fields[] = {
        {settings.rtiCpp, "extra sources"},        {settings.rtiIncPath, "include paths"},
        {settings.rtiLib, "libraries"},            {settings.rtiLibPath, "library paths"},
        {settings.rtiOptions, "options"},          {settings.ambHeader, "ambassador header"},
        {settings.ambSource, "ambassador source"},
    };
    for (const Field& field : fields)
        if (!isPlainBuildText(field.text))
            return poolPrintf("The RTI %s <%s> would change the build: line breaks, backquotes and $( other "
                              "than $(NAME) are refused",
                              field.label, field.text);
    return nullptr;
}

/*
 * Holds one federation item's lifetime, its record in the project file, its validity checks and
 * the state it shows while a simulation runs. Reading takes two steps: load() fills the fields
 * from the positional record, and fixAfterLoad() then resolves user ids to entities, so it needs a
 * database that already holds them. Entry ids come from the manager, so the manager pointer has to
 * be set before entries are copied or renumbered. During a run, rtEnter() and rtLeave() turn
 * simulation records into a highlight or a list of instances, which fade() and clear() empty
 * again. Positions are kept relative to the diagram's axis, and each change of them ends in
 * updateBox().
 */
#include "hla/federation/FedRep.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/BaseList.h"
#include "database/CurrentObjects.h"
#include "database/DiagramGeometry.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/UsrInterface.h"
#include "hla/som/RecordRead.h"
#include "interop/Networks.h"
#include "launch/DiagramOffset.h"
#include "launch/RuntimeMsg.h"
#include "model/entities/EntRep.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/PlotBox.h"
#include "workspace/WorkspaceState.h"

namespace {

// Type codes as the type field of Base holds them: forget() picks its branch by both, and
// fixAfterLoad() looks users up under the entity code.
constexpr int kEntityType = 14;
constexpr int kDataModelType = 40;

// A fixed field of a record from the simulation, up to its terminator or its end.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N])
{
    // The length is bounded by the field, so a field filled to its last byte without a terminator
    // yields N characters instead of reading past it. The view points into the record and lasts no
    // longer than it.
    return {field, strnlen(field, N)};
}

// The handle number of a monitor record's text: a whole unsigned 32-bit decimal number.
bool handleOf(std::string_view text, uint32_t& handle)
{
    // The conversion stops at the first character that is no digit, so the end test is what
    // refuses "12a". An empty text, a sign, a leading space or 4294967296 fails too, and handle
    // then keeps its old value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), handle);
    return ec == std::errc() && end == text.data() + text.size();
}

// The names of no other item, for a fresh name until the manager holds the items.
class NoOtherItems final : public BaseList {
public:
    BaseObj* find(const char*, const char*) override { return nullptr; }
    GfxObjList* getList() override { return &none_; }

private:
    GfxObjList none_;
};

} // namespace

FedRep::FedRep(int x, int y, const char* name)
    : NoPointObj(kType, name), CycleRate(30.0f), players("FedRep::players")
{
    this->x = static_cast<int16_t>(x - kWidth / 2);
    // y is the top edge measured from the axis, not from the view. With the axis at 300, the point
    // (200, 400) gives x = 200 - 45 = 155 and y = 400 - 25 - 300 = 75, a subscriber.
    this->y = static_cast<int16_t>(y - kHeight / 2 - axisY());
    // The side is the centre's: a subscriber below the axis.
    mode = y > axisY() ? 1 : 0;
    // A new subscriber starts with runtime entities allowed and a new publisher without, as mode
    // is 1 or 0 here.
    allowRuntimeEntities = mode;
    tree = new UsrInterface(this, "");
    updateBox();
}

FedRep::FedRep(const FedRep* source) : FedRep(0, 0, "")
{
    // The delegated constructor has already made a valid empty item with its own tree, which
    // copyTo() drops and replaces. The cast is needed because copyTo() is not const.
    const_cast<FedRep*>(source)->copyTo(this);
}

FedRep::~FedRep()
{
    // Set before anything is torn down, so that a clear() reached from here on leaves the entries
    // and instances alone.
    destroying = 1;
    dropTree();
}

int FedRep::axisY()
{
    // The sum is made in floating point and then cut to a whole pixel: an offset of 10 and a pane
    // height of 601 give 310.5, so 310.
    return static_cast<int>(getDiagOffsetY() + diagPaneHeight * 0.5);
}

void FedRep::updateBox()
{
    left = static_cast<float>(getDiagOffsetX() + x);
    right = left + width * scale;
    // The zoom stretches the distance from the axis, so the axis itself stays in place. With the
    // axis at 300, y 75, height 50 and a scale of 2, top is 450 and bottom is 550.
    top = static_cast<float>(static_cast<int>(axisY() + y * scale));
    bottom = top + height * scale;
}

void FedRep::fitSide()
{
    // Mirrors the top edge across the axis: y 75 on a publisher becomes -75. A y of 0 fits both
    // sides and stays.
    if ((mode == 0 && y > 0) || (mode == 1 && y < 0))
        y = static_cast<int16_t>(-y);
    updateBox();
}

void FedRep::setCategory(int value)
{
    category = value;
    // fixAfterLoad() clears isNew, so an item read from a file keeps its own period when its
    // category changes.
    if (isNew && value == 1)
        set(kInteractionPeriod);
}

void FedRep::translate(int dx, int dy)
{
    // The box fields have 16 bits; without the clamp a large move could wrap to the opposite sign
    // and, for y, land across the axis. The mode is left as it is even when y changes sign.
    x = clampedInt16(x + dx);
    y = clampedInt16(y + dy);
    updateBox();
}

int FedRep::newId()
{
    const int objectId = Root::newId();
    // Without a manager nextEntryId() answers -1, and the entries then all share that id.
    for (SomEntry* entry : entries)
        entry->id = nextEntryId();
    // save() writes entityId and not the entity's own id, so the number is refreshed here in case
    // the entities were renumbered. A user that is not resolved yet has no pointer and keeps the
    // id it was read with.
    for (EntUsedBy* user : users)
        if (user->entity)
            user->entityId = user->entity->id;
    return objectId;
}

// The users are not emptied here, so load() and readRecord() clean them separately.
void FedRep::clear()
{
    if (!destroying) {
        entries.clean(-1);
        instances.clean(-1);
    }
    NoPointObj::clear();
}

// The record is positional: readRecord() takes the fields in this same order, so a field added or
// moved here needs a version test there.
void FedRep::save(FILE* file)
{
    BaseObj::save(file);
    saveString(file, eventName);
    saveNumbers(file, mode, category);
    // The two closing zeros fill the places that readRecord() reads into its ignored variable.
    saveNumbers(file, int32_t{x}, int32_t{y}, int32_t{width}, int32_t{height}, disabled, 0, 0);
    saveNumbers(file, allowRuntimeEntities);
    CycleRate::save(file);
    saveString(file, dataModelName);
    saveNumbers(file, entries.nbElem());
    for (SomEntry* entry : entries)
        entry->saveRecord(file);
    // The tree has a fixed place in the record, so an item without one writes an empty tree rather
    // than nothing.
    if (!tree)
        tree = new UsrInterface(this, "");
    tree->save(file);
    saveNumbers(file, users.nbElem());
    for (const EntUsedBy* user : users)
        saveNumbers(file, user->entityId);
}

int FedRep::load(FILE* file, int version)
{
    if (readRecord(file, version))
        return 1;
    // Nothing of a broken record is kept.
    clear();
    users.clean(-1);
    return 0;
}

// Returns at the first broken field, with the fields before it already changed; load() does the
// emptying afterwards. Each version test decides whether a field is present at all, and a wrong
// one shifts every later field.
int FedRep::readRecord(FILE* file, int version)
{
    clear();
    users.clean(-1);
    if (!BaseObj::load(file, version))
        return 0;
    const char* event = nextToken(file, "the FedItem's event name");
    if (!event)
        return 0;
    // Spaces are taken out of the event name. The item's name is already loaded at this point, so
    // a message about the field can name the item.
    setItemField(eventName, strRemoveChar(event, ' '), name, "event name");
    if (!loadLine(file, "the FedItem's mode and category", mode, category))
        return 0;
    // Older files end the box line after five or six numbers. The sixth and seventh are read only
    // to use up the line, and the same variable takes both.
    int32_t ignored = 0;
    bool box = false;
    if (version < kVersionFedBoxSix)
        box = loadLine(file, "the FedItem's box", x, y, width, height, disabled);
    else if (version < kVersionFedBoxSeven)
        box = loadLine(file, "the FedItem's box", x, y, width, height, disabled, ignored);
    else
        box = loadLine(file, "the FedItem's box", x, y, width, height, disabled, ignored, ignored);
    if (!box)
        return 0;
    // Replaces the value the constructor chose from the side, so a file too old to hold the flag
    // gives 0.
    allowRuntimeEntities = 0;
    if (version >= kVersionFedAllowRt && !loadLine(file, "the FedItem's allow-RT flag", allowRuntimeEntities))
        return 0;
    // Older files hold y in view pixels. With the axis at 300, a stored 375 becomes 75; this has
    // to happen before updateBox(), which adds the axis back.
    if (version < kVersionFedAxisOffset)
        y = static_cast<int16_t>(y - axisY());
    updateBox();
    if (!CycleRate::load(file, version))
        return readFailure(file, "the FedItem's rate");
    // Both ends of the range count: a file of version kVersionFedDataModel holds the obsolete
    // token and, right after it, the data model name.
    if (version >= kVersionFedObsoleteToken && version <= kVersionFedDataModel
        && !nextToken(file, "the FedItem's obsolete token"))
        return 0;
    dataModelName[0] = '\0';
    if (version >= kVersionFedDataModel && !loadField(file, dataModelName, name, "data model name"))
        return 0;
    int32_t count = 0;
    if (!loadCount(file, "SOM entries", count))
        return 0;
    for (int i = 0; i < count; ++i)
        if (!loadEntry(file, version))
            return 0;
    if (version >= kVersionFedTree) {
        // The constructor has already made a tree, so it is dropped before the pointer is
        // replaced. Files older than kVersionFedTree keep the tree the item has.
        dropTree();
        tree = new UsrInterface(this, "");
        if (!tree->load(file, version))
            return readFailure(file, "the FedItem's parameter tree");
    }
    if (version >= kVersionFedUsers) {
        if (!loadCount(file, "FedItem users", count))
            return 0;
        for (int i = 0; i < count; ++i) {
            int32_t entityId = 0;
            if (!loadLine(file, "a FedItem user's id", entityId))
                return 0;
            // Only the id is known here; the entity pointer stays null until fixAfterLoad().
            users.addElem(new EntUsedBy{entityId}, 0);
        }
    }
    return 1;
}

void FedRep::fixAfterLoad()
{
    isNew = 0;
    // Filtering comes before pool(), which builds the parameter tree from the entries; the other
    // way round the tree would still reflect entries that are then dropped.
    filterEntries();
    pool();
    // Runs from the end because deleting a user moves the later ones down. An id that belongs to
    // no entity gives null from the lookup and the cast alike.
    for (int i = users.nbElem() - 1; i >= 0; --i) {
        EntUsedBy* user = users[i];
        user->entity = dynamic_cast<EntRep*>(database().getObject(kEntityType, user->entityId));
        if (!user->entity) {
            guiLogPrintf("FedItem %s: entity %d is not found, dropped from its users\n", name,
                         static_cast<int>(user->entityId));
            users.delElem(i, -1);
        }
    }
}

void FedRep::forget(Base* object)
{
    if (!object)
        return;
    // Users are matched by pointer but the data model by name, as the item stores only its name.
    // The object must therefore still have its name when this is called.
    if (object->type == kEntityType)
        removeUser(object);
    else if (object->type == kDataModelType && std::strcmp(object->name, dataModelName) == 0)
        dataModelName[0] = '\0';
    NoPointObj::forget(object);
}

void FedRep::addUser(EntRep* entity)
{
    // An entity is held once however often it is added, so one removeUser() is enough to drop it.
    for (const EntUsedBy* user : users)
        if (user->entity == entity)
            return;
    users.addElem(new EntUsedBy{entity->id, 1, entity}, 0);
}

void FedRep::removeUser(const Base* entity)
{
    for (int i = users.nbElem() - 1; i >= 0; --i)
        if (static_cast<const Base*>(users[i]->entity) == entity)
            users.delElem(i, -1);
}

FedRep* FedRep::clone()
{
    return new FedRep(this);
}

void FedRep::copyTo(BaseObj* other)
{
    NoPointObj::copyTo(other);
    auto* target = dynamic_cast<FedRep*>(other);
    if (!target || target == this)
        return;
    CycleRate::copyTo(*target);
    // Set after the base copy, so the target does not pass for the source in a lookup by id.
    target->id = -1;
    target->mode = mode;
    target->category = category;
    std::memcpy(target->eventName, eventName, sizeof eventName);
    std::memcpy(target->dataModelName, dataModelName, sizeof dataModelName);
    target->allowRuntimeEntities = allowRuntimeEntities;
    target->disabled = disabled;
    // Has to precede the entry loop below, since nextEntryId() draws the copies' ids from the
    // target's manager.
    target->manager = manager;
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    target->blink = blink;
    target->dropTree();
    target->tree = tree ? tree->clone() : new UsrInterface(target, "");
    // The cloned tree must refer to the target as its object, not to the item it was copied from.
    target->tree->object = target;
    target->instances.clean(-1);
    target->players.clean(-1);
    target->entries.clean(-1);
    for (const SomEntry* entry : entries) {
        auto* copy = new SomEntry(target);
        entry->copyFields(copy);
        // The id and the owner name are set after copyFields(), so the copy ends with the target's
        // values whatever the field copy brought along.
        copy->id = target->nextEntryId();
        copy->ownerName = target->name;
        target->entries.addElem(copy, 0);
    }
    target->users.clean(-1);
    // The user records are duplicated, but their entity pointers go on naming the same entities,
    // which the item does not own.
    for (const EntUsedBy* user : users)
        target->users.addElem(new EntUsedBy{*user}, 0);
    target->updateBox();
}

// Answers the first problem found, so later ones show up only once the earlier are solved.
const char* FedRep::checkErrors()
{
    if (tree)
        if (const char* error = tree->errorText())
            return error;
    if (entries.nbElem() == 0)
        return poolPrintf("FedItem %s has no declaration!", name);
    const SomEntry* objectClass = nullptr;
    const SomEntry* interactionClass = nullptr;
    for (const SomEntry* entry : entries) {
        // Inactive entries do not count towards the limit. One active object class beside one
        // active interaction class passes, as each kind is tracked on its own.
        if (!entry->active)
            continue;
        if (entry->kind == SomEntry::kObjectClass) {
            if (objectClass)
                return poolPrintf("FedItem %s has two active Objects\nCreate another FedItem for: %s", name, entry->name);
            objectClass = entry;
        } else if (entry->kind == SomEntry::kInteractionClass) {
            if (interactionClass)
                return poolPrintf("FedItem %s has two active Interactions\nCreate another FedItem for: %s", name,
                                  entry->name);
            interactionClass = entry;
        }
    }
    if (dataModelName[0] && !isCodeName(dataModelName, false))
        return poolPrintf("FedItem %s: the DataModel name <%s> is not a C++ name!", name, dataModelName);
    // Unlike the class count above, this covers inactive entries too; an empty path passes.
    for (const SomEntry* entry : entries)
        if (entry->classPath[0] && !isCodeName(entry->classPath, true))
            return poolPrintf("FedItem %s: the class path <%s> is not a C++ name!", name, entry->classPath);
    return nullptr;
}

const char* FedRep::checkWarnings()
{
    if (!dataModelName[0])
        return nullptr;
    // Users without a resolved entity are passed over, and the first entity lacking the data model
    // ends the search.
    for (const EntUsedBy* user : users)
        if (user->entity && !user->entity->findDataModel(dataModelName))
            return poolPrintf("FedItem %s:\nEntity <%s> is missing <%s> DataModel.\nWill be skipped!", name,
                              user->entity->name, dataModelName);
    return nullptr;
}

int FedRep::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int hits = 0;
    for (SomEntry* entry : entries) {
        if (byName && search && std::strcmp(entry->name, search) == 0) {
            if (result)
                result->addElem(entry, UNIQ);
            break;
        }
        int entryHits = 0;
        for (CodeItem& section : entry->code)
            entryHits += section.replace(search, replacement, replace);
        if (entryHits && result)
            result->addElem(entry, UNIQ);
        hits += entryHits;
    }
    return hits + NoPointObj::findText(search, replacement, replace, byName, result);
}

const char* FedRep::defaultLocalData()
{
    return strGetCopy("// Declare here your private federate data\n"
                      "// If you use a DataModel, dmodel-> and/or rti_data. is already defined\n\n");
}

const char* FedRep::defaultCallback()
{
    const char* text = "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
                       "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n"
                       "  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n"
                       "  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
                       "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
                       "  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n"
                       "  case REBUILD: {\n  } break;\n}\n";
    // Only a publisher of objects with a data model gets the extra line. Its place is found by the
    // literal "RESET: {", so the case label in the text above must keep that spelling.
    if (dataModelName[0] && category == 0 && mode == 0)
        return strInsertAfter("\n     local = NULL;", text, "RESET: {", false);
    return strGetCopy(text);
}

void FedRep::runStart()
{
    if (tree)
        tree->commit();
}

void FedRep::runStop()
{
    if (tree)
        tree->revert();
    players.clean(-1);
}

void FedRep::fade()
{
    // Stops at 0, so repeated calls cannot drive the highlight negative.
    if (highlight > 0)
        --highlight;
    instances.clean(-1);
}

int FedRep::rtEnter(const RuntimeMsg* record)
{
    if (!record || fieldText(record->name) != name)
        return 0;
    blink = 0;
    const std::string_view handleText = fieldText(record->text);
    // An empty text means the record is about the item itself, and its code becomes the highlight.
    // Otherwise it is about one instance: text "17" with second name "tank" adds or renames
    // instance 17 and leaves the highlight alone.
    if (handleText.empty()) {
        highlight = static_cast<int16_t>(record->code);
        return highlight;
    }
    uint32_t handle = 0;
    // The copy into a string supplies the terminator that the record's field may lack and
    // setInstance() needs.
    if (handleOf(handleText, handle))
        setInstance(handle, std::string(fieldText(record->secondName)).c_str());
    else
        guiLogPrintf("FedItem %s: the instance handle <%.*s> is no number\n", name,
                     static_cast<int>(handleText.size()), handleText.data());
    return highlight;
}

int FedRep::rtLeave(const RuntimeMsg* record)
{
    if (!record || fieldText(record->name) != name)
        return 0;
    const std::string_view handleText = fieldText(record->text);
    uint32_t handle = 0;
    // The mirror of rtEnter(): an empty text ends the highlight, a handle removes that one
    // instance. A text that is no number changes nothing, and the record's code is returned in
    // each case.
    if (handleText.empty())
        highlight = 0;
    else if (handleOf(handleText, handle))
        removeInstance(handle);
    return record->code;
}

void FedRep::setInstance(uint32_t handle, const char* instanceName)
{
    for (ObjInst* instance : instances)
        if (instance->handle == handle) {
            setField(instance->name, instanceName);
            return;
        }
    auto* added = new ObjInst;
    added->handle = handle;
    setField(added->name, instanceName);
    instances.addElem(added, 0);
}

void FedRep::removeInstance(uint32_t handle)
{
    for (int i = instances.nbElem() - 1; i >= 0; --i)
        if (instances[i]->handle == handle)
            instances.delElem(i, -1);
}

void FedRep::forgetPlayer(EntScnRep* player)
{
    players.delItem(player, -1, 0);
}

// The first active class in list order wins; checkErrors() reports an item that has two. The entry
// still belongs to the item and is gone after clear().
SomEntry* FedRep::activeObjectEntry() const
{
    for (SomEntry* entry : entries)
        if (entry->active && entry->kind == SomEntry::kObjectClass)
            return entry;
    return nullptr;
}

SomEntry* FedRep::activeInteractionEntry() const
{
    for (SomEntry* entry : entries)
        if (entry->active && entry->kind == SomEntry::kInteractionClass)
            return entry;
    return nullptr;
}

std::string FedRep::fedFilePath(const char* path, const char* ext) const
{
    // A publisher of interactions gives "fpi" and a subscriber of objects "fso", so the extension
    // alone tells the side and category.
    char own[4] = {'f', mode == 0 ? 'p' : 's', category == 0 ? 'o' : 'i', '\0'};
    return plotFilePath(path, ext ? ext : own, "shared");
}

int FedRep::exportFile(const char* path)
{
    return exportPlotFile(this, fedFilePath(path, nullptr));
}

void FedRep::takeFreshName()
{
    NoOtherItems others;
    copyName(others.newName(defaultPrefix(), nullptr), 1);
}

int FedRep::importFile(const char* path, const char* ext)
{
    FedRep scratch(0, 0, "");
    // The scratch item needs the manager as well, or nextEntryId() would give entries made through
    // it the id -1.
    scratch.manager = manager;
    // The import gives the new object and entry ids; the users keep the ids they were read with.
    if (!importPlotFile(this, &scratch, fedFilePath(path, ext)))
        return 0;
    // Run only after a successful import, as it also clears isNew and rebuilds the parameter tree
    // from the entries now held.
    fixAfterLoad();
    takeFreshName();
    return 1;
}

/*
 * Keeps the scenario's players and catalog entries: finds free names for them, puts them in the
 * right list, takes them out again and moves or copies them into the catalog. addEntity is the
 * full way in: it joins the unit, lets insertEntity settle id and name and append to the list,
 * then places and binds the entity. insertEntityAs is the short way for an id and name that are
 * already decided. listFor picks the list by the entity's type, so the type has to be right before
 * an entity is added or named. Units carry their members along in these operations.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/CodeText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/BaseList.h"
#include "database/Database.h"
#include "model/scenario/NameOrder.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;

// "<text><number>", "<text>_<number>" and "C_<text>" as pool texts of a name's size.
char* joined(const char* text, int number)
{
    char* result = strGetNew(Root::kNameSize);
    // A text that already fills the size pushes the number out, so every number then gives the
    // same result.
    std::snprintf(result, Root::kNameSize, "%s%d", text, number);
    return result;
}

char* suffixed(const char* text, int number)
{
    char* result = strGetNew(Root::kNameSize);
    BaseList::idName(result, text, number);
    return result;
}

// Whether the candidate, as it stands or as a rename would store it (its identifier characters,
// cut to a name's size), is held in the players or, inCatalog, the catalog: a name read from a
// file is kept as it stands, and one cut to a name's size is its own numbered candidate.
bool storedFormHeld(const ScnRep& scenario, const char* candidate, bool inCatalog)
{
    const auto held = [&](const char* text) {
        return inCatalog ? scenario.findCatalog(text) != nullptr : scenario.findEntity(text) != nullptr;
    };
    const char* converted = strToIdentChars(candidate, nullptr);
    // One character less than the name size, because the field also holds the terminating zero.
    const std::string stored(converted, strnlen(converted, Root::kNameSize - 1));
    return held(stored.c_str()) || held(candidate);
}

// "<text>_<number>" by the name counter, the first whose stored form is free: a name takes no id.
char* freeSuffixed(const ScnRep& scenario, const char* text, bool inCatalog)
{
    // The counter rises before each try, so no suffix is tried twice: with the counter at 7 the
    // first candidate ends in _8. It is shared by all scenarios.
    for (;;)
        if (char* candidate = suffixed(text, ++ScnRep::nameCounter); !storedFormHeld(scenario, candidate, inCatalog))
            return candidate;
}

char* catalogCopyName(const char* text)
{
    char* result = strGetNew(Root::kNameSize);
    // The limit of kNameSize - 3 leaves room for the two prefix characters and the terminating
    // zero.
    std::snprintf(result, Root::kNameSize, "C_%.*s", Root::kNameSize - 3, text);
    return result;
}

// An entity of the list other than except that carries the name.
bool heldByOther(const DArray<EntRep>* list, const char* text, const EntRep* except)
{
    if (list)
        for (EntRep* entity : *list)
            if (entity != except && std::strcmp(entity->name, text) == 0)
                return true;
    return false;
}

// Returns a copy of the member list, because the loops over it remove members or join them, which
// changes unit->members underneath. The cast relies on the members being EntRep objects.
std::vector<EntRep*> membersOf(const EntRep* unit)
{
    std::vector<EntRep*> members;
    for (EntScnRep* member : unit->members)
        members.push_back(static_cast<EntRep*>(member));
    return members;
}

}  // namespace

// Sorts in place by exchanging neighbours. Equal names are not exchanged and keep their order. A
// list that is nearly in order costs little more than one pass, a reversed one quadratic time.
void sortEntitiesByName(DArray<EntRep>& list)
{
    for (int i = 0; i + 1 < list.nbElem(); ++i) {
        // Long lists are mostly in order: the names ahead are fetched while these compare.
        if (i + 4 < list.nbElem())
            __builtin_prefetch(list[i + 4]->name);
        if (compareByName(list[i], list[i + 1]) > 0) {
            list.swap(i, i + 1);
            // After an exchange the loop goes back one pair, so the entry that moved forward meets
            // its new neighbour. For B C A: C and A change at i = 1, i becomes -1 and then 0, B
            // and A change, and the list is A B C.
            i = std::max(i - 2, -1);
        }
    }
}

// Takes the entries before from as already in order and compares from the pair that ends at it; 0
// and 1 both begin with the first pair. Empty and one-entry lists are in order.
bool inNameOrderFrom(const DArray<EntRep>& list, int from)
{
    for (int i = std::max(from, 1); i < list.nbElem(); ++i)
        if (compareByName(list[i - 1], list[i]) > 0)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Names

int ScnRep::nameCounter = 1;

// Returns the text itself when it is null or empty, or when all tries are taken. A result is
// therefore not proven free, and uniqueName tests it again.
const char* ScnRep::numberedName(const char* text, int entityType)
{
    if (!text || !*text)
        return text;
    char* stem = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &stem, &number);
    const std::string base = stem ? stem : text;
    // Counting goes on from the text's own number: a stem Tank with number 7 tries Tank8 first.
    // Without a number and with nameCounter at 4 it tries Tank5.
    int counter = number && *number ? std::atoi(number) : nameCounter;
    const bool inCatalog = entityType == kCatalogType;
    // One try more than the list has entries, so that distinct candidates cannot all be used up by
    // one name per entry.
    const int tries = (inCatalog ? (catalog ? catalog->nbElem() : 0) : players().nbElem()) + 1;
    for (int i = 0; i < tries; ++i) {
        ++nameCounter;
        const char* candidate = joined(base.c_str(), ++counter);
        if (!storedFormHeld(*this, candidate, inCatalog))
            return candidate;
    }
    return text;
}

// Works through fallbacks: the numbered name, the default prefix with the id, then suffixes from
// the counter until one is free. A player keeps its own name if no other player and not the
// scenario's player field has it. A catalog entry's own name is not tried here; nameCatalogEntry
// tries it first through rename. Other types keep their name.
const char* ScnRep::uniqueName(const EntRep* entity)
{
    const char* own = entity->name;
    if (entity->type == kEntityType) {
        if (!heldByOther(&players(), own, entity) && std::strcmp(own, player.name) != 0)
            return own;
        const char* candidate = numberedName(own, kEntityType);
        if (!storedFormHeld(*this, candidate, false))
            return candidate;
        candidate = suffixed(entity->defaultPrefix(), entity->id);
        if (!storedFormHeld(*this, candidate, false))
            return candidate;
        return freeSuffixed(*this, own, false);
    }
    if (entity->type == kCatalogType) {
        const char* candidate = numberedName(own, kCatalogType);
        if (!storedFormHeld(*this, candidate, true))
            return candidate;
        candidate = catalogCopyName(own);
        if (!storedFormHeld(*this, candidate, true))
            return candidate;
        candidate = suffixed(entity->defaultPrefix(), entity->id);
        if (!storedFormHeld(*this, candidate, true))
            return candidate;
        return freeSuffixed(*this, entity->defaultPrefix(), true);
    }
    return own;
}

// ---------------------------------------------------------------------------------------
// Adding and removing

void ScnRep::insertEntity(EntRep* entity, int sort)
{
    entity->setScenario(this);
    entity->owner = this;
    // The id has to exist before uniqueName runs, which may build a name from it; -1 marks an
    // entity without one.
    if (entity->id == -1)
        entity->newId();
    const char* unique = uniqueName(entity);
    if (std::strcmp(unique, entity->name) != 0) {
        // At this point the name is a pool text; the copy keeps it independent of the pool while
        // rename works.
        const std::string free = unique;
        entity->rename(free.c_str(), 0);
    }
    entity->relinkDefinitions();
    appendEntity(entity, sort);
}

// Any type other than the player type goes to the catalog, which is made on first use.
DArray<EntRep>& ScnRep::listFor(const EntRep* entity)
{
    if (entity->type == kEntityType)
        return players();
    if (!catalog)
        makeCatalog();
    return *catalog;
}

void ScnRep::appendEntity(EntRep* entity, int sort)
{
    DArray<EntRep>& list = listFor(entity);
    // Only the run's player list has an index, and only an entity that was really added may enter
    // it.
    if (list.addElem(entity, UNIQ) && &list == &runtimePlayers)
        indexAddedPlayer(entity);
    if (sort)
        sortByName();
}

// Takes id and name as given, with no check that they are free; createFromEvent checks the id
// before it calls. With sort set, the list must already be in name order, as the search halves it.
void ScnRep::insertEntityAs(EntRep* entity, int entityId, const char* text, int sort)
{
    raiseIdCounter(entityId);
    entity->setScenario(this);
    entity->owner = this;
    entity->id = entityId;
    if (text)
        entity->setName(text);
    DArray<EntRep>& list = listFor(entity);
    // After the last entry that sorts before or with it, as sorting by exchanges leaves it.
    int place = list.nbElem();
    // Names made in order come last: the search is needed only when the last entry sorts after.
    if (sort && place > 0 && compareByName(list[place - 1], entity) > 0) {
        // Finds the place after equal names. For C in A C C E: middle 2 holds C, so low becomes 3;
        // middle 3 holds E, so place becomes 3, and C goes in before E.
        int low = 0;
        while (low < place) {
            const int middle = low + (place - low) / 2;
            if (compareByName(list[middle], entity) <= 0)
                low = middle + 1;
            else
                place = middle;
        }
    }
    if (list.insElem(place, entity, MULTIPLE) && &list == &runtimePlayers)
        indexAddedPlayer(entity);
}

// Does nothing while Base::locked is set or without an entity. An unplaced player needs the
// terrain, whose centre it is put on; an unplaced catalog entry goes to 0, 0.
void ScnRep::addEntity(EntRep* entity, int sort)
{
    if (Base::locked || !entity)
        return;
    if (entity->rec->unitId() && entity->unit)
        entity->unit->joinUnit(entity);
    insertEntity(entity, sort);
    if (!entity->rec->isUnit()) {
        if (entity->type == kEntityType && entity->placed) {
            entity->moveBy(10.0, 10.0);
        } else {
            const bool design = entity->type == kEntityType;
            entity->rec->setX(design ? terrain->centre.x : 0.0);
            entity->rec->setY(design ? terrain->centre.y : 0.0);
            entity->rec->setZ(0.0);
            entity->fitToTerrain();
        }
    } else {
        // A member of the list came with its own members, as a unit read from a file does.
        for (EntRep* member : membersOf(entity)) {
            // Members already listed are skipped. A nested unit goes through the whole of
            // addEntity to bring in its own members, while a plain member only gets an id, a name
            // and a list place here and is not moved to the centre.
            if (listFor(member).hasElem(member))
                continue;
            if (member->rec->isUnit())
                addEntity(member, 1);
            else
                insertEntity(member, sort);
        }
    }
    if (database)
        database->binder.bindEntity(entity);
    entity->relink();
    entity->registerValidation();
}

// With MKEEP the entity stays allocated and the caller keeps it. Otherwise it is deleted and the
// caller's pointer is dead afterwards.
void ScnRep::removeEntity(EntRep* entity, int mode)
{
    if (Base::locked || !entity)
        return;
    if (mode == MKEEP) {
        if (entity->unit)
            entity->unit->leaveUnit(entity);
        takeOut(entity);
        return;
    }
    // Members go first, while their unit still exists for them to leave.
    for (EntRep* member : membersOf(entity))
        removeEntity(member);
    if (entity->unit)
        entity->unit->leaveUnit(entity);
    if (database)
        database->forget(entity);
    entity->clear();
    dropFromLists(entity);
    delete entity;
}

// Members are taken out with their unit but stay joined to it, so a kept unit can be added again
// as a whole.
void ScnRep::takeOut(EntRep* entity)
{
    for (EntRep* member : membersOf(entity))
        takeOut(member);
    if (database) {
        database->forget(entity);
        database->binder.unbindEntity(entity);
    }
    entity->unbindValidation();
    dropFromLists(entity);
}

void ScnRep::dropFromLists(EntRep* entity)
{
    // An entity can be in more than one list, so all are searched. MKEEP leaves the object alive;
    // deleting it is up to removeEntity.
    entities.delItem(entity, MKEEP, 1);
    runtimePlayers.delItem(entity, MKEEP, 1);
    if (catalog)
        catalog->delItem(entity, MKEEP, 1);
}

void ScnRep::sortByName()
{
    sortEntitiesByName(players());
    if (catalog)
        sortEntitiesByName(*catalog);
}

// Sorts a copy of the pointers, so the list keeps its own order while the indices count from 0 in
// name order. Entities with equal names are numbered in list order.
void ScnRep::numberEntities()
{
    std::vector<EntRep*> byName(entities.begin(), entities.end());
    std::stable_sort(byName.begin(), byName.end(),
                     [](const EntRep* a, const EntRep* b) { return compareByName(a, b) < 0; });
    for (size_t i = 0; i < byName.size(); ++i)
        byName[i]->rec->setIndex(static_cast<int>(i));
}

// ---------------------------------------------------------------------------------------
// The catalog

void ScnRep::nameCatalogEntry(EntRep* entry, const char* text)
{
    // Copied, because entry->name itself changes in the renames below.
    const std::string wanted = text ? text : entry->name;
    if (entry->rename(wanted.c_str(), 1))
        return;
    // uniqueName starts from the entry's own name, so the wanted text is stored first even though
    // it is taken. The final name then derives from that text and not from the old name.
    if (text)
        entry->rename(wanted.c_str(), 0);
    const std::string free = uniqueName(entry);
    entry->rename(free.c_str(), 0);
}

EntRep* ScnRep::copyToCatalog(EntRep* entity, const char* text)
{
    auto* copy = static_cast<EntRep*>(entity->clone());
    // The copy is detached before addEntity, which would otherwise join it to the original's unit.
    // The type is set before as well, since it selects the catalog as the list.
    copy->rec->setUnitId(0);
    copy->unit = nullptr;
    copy->setType(kCatalogType);
    copy->clearPlan();
    addEntity(copy, 1);
    nameCatalogEntry(copy, text);
    return copy;
}

// Moves the object itself, so the returned pointer is the one passed in. It leaves the unit above
// it, while its own members follow it into the catalog.
EntRep* ScnRep::moveToCatalog(EntRep* entity, const char* text)
{
    if (entity->unit)
        entity->unit->leaveUnit(entity);
    moveIntoCatalog(entity, text);
    return entity;
}

void ScnRep::moveIntoCatalog(EntRep* entity, const char* text)
{
    if (!catalog)
        makeCatalog();
    entity->clearPlan();
    entities.delItem(entity, MKEEP, 1);
    catalog->addElem(entity, UNIQ);
    // The type changes before the naming, because uniqueName chooses its rules and the list to
    // search by it.
    entity->type = kCatalogType;
    nameCatalogEntry(entity, text);
    for (EntRep* member : membersOf(entity))
        moveIntoCatalog(member, nullptr);
}

// ---------------------------------------------------------------------------------------
// Checks

void ScnRep::addDefaultEntry()
{
    auto* entity = new EntRep(this, kEntityType);
    addEntity(entity, 0);
    entity->importFile("default");
    // The name is set after the import; moveToCatalog without a text then tries just this name
    // first.
    entity->rename("default", 0);
    moveToCatalog(entity, nullptr);
    unselectAll(kAnyType);
    countType();
    entity->countType();
}

const char* ScnRep::checkErrors()
{
    // The question comes only for a catalog that exists and is empty; without a catalog there is
    // none.
    if (catalog && catalog->nbElem() == 0
        && TQuestionDlg::AskQuestion(name, "No Default entity in Catalog\nDo you want to add it", "") == 1)
        addDefaultEntry();
    const char* error = nullptr;
    // The lambda stores the member's text and returns true when there is one, so the result stays
    // null if no member reports an error.
    anyMember([&error](EntRep* member) { return (error = member->checkErrors()) != nullptr; }, true, true);
    return error;
}

const char* ScnRep::checkWarnings()
{
    const char* warning = nullptr;
    anyMember([&warning](EntRep* member) { return (warning = member->checkWarnings()) != nullptr; }, true, true);
    return warning;
}

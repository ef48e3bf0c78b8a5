/*
 * Builds, copies, empties and destroys a scenario and answers the finding and selecting calls on
 * its members. Many of the operations walk players(), so the same call reaches the runtime players
 * while the simulation runs and the design entities otherwise. The catalog pointer refers either
 * to a list the scenario owns or to the database's shared one, and ownsCatalog decides whether
 * entries are cloned, renumbered or cleared with the scenario. The clearing and destroying flags
 * keep forget and clear from working on members that are being deleted. After a load, link brings
 * the members, their order and the vertical scale into step.
 */
#include "model/scenario/ScnRep.h"

#include <cstdio>
#include <cstring>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtEnds.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/scenario/PlanDef.h"
#include "plugins/BaseSprites.h"
#include "plugins/Plugin.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kCleared = 16;
constexpr int kCatalogType = 63;

bool sameName(const EntRep* entity, const char* text)
{
    return text && std::strcmp(entity->name, text) == 0;
}

EntRep* named(const DArray<EntRep>* list, const char* text)
{
    // A null list is allowed and finds nothing, as the catalog is null after clear. With duplicate
    // names the first in list order wins.
    if (list)
        for (EntRep* entity : *list)
            if (sameName(entity, text))
                return entity;
    return nullptr;
}

EntRep* numbered(const DArray<EntRep>* list, int entityId)
{
    if (list)
        for (EntRep* entity : *list)
            if (entity->id == entityId)
                return entity;
    return nullptr;
}

// The road network has no copy of its own: the copy reads what the source writes.
void copyRoads(RoadMgr& source, RoadMgr& target)
{
    FILE* scratch = std::tmpfile();
    if (!scratch)
        return;
    source.save(scratch);
    // The stream must be rewound between writing and reading, and the version passed to load must
    // be the one save writes. Without a scratch file the function has already returned and the
    // copy's roads stay as constructed.
    std::rewind(scratch);
    target.load(scratch, kFormatVersion);
    std::fclose(scratch);
}

}  // namespace

int ScnRep::displayWord = 0;

ScnRep::ScnRep(Database* owner)
    : Base(kType, nullptr), database(owner), terrain(std::make_unique<TerrainRep>()), meshes(this),
      winds(this), roads(this), player(this, kPlayerType), facts(FixedName{"Scn_Facts"}, this),
      events(FixedName{"Scn_Events"}, this), orders(FixedName{"Scn_Orders"}, this)
{
    terrain->setScenario(this);
    displayCode.set(default3dCode, defaultMapCode);
    Base::owner = this;
    player.setType(kPlayerType);
    setClassName(&player, "Player");
    player.id = id;
    player.setName("ScnPlayer");
    player.owner = this;
    makeCatalog();
    for (int16_t& flag : displayFlags)
        flag = 1;
    date.clear();
    features.definitions = baseFeatures;
    features.addManagers();
    features.setContext(database, this, &guiEvents());
}

// Members not assigned here, such as the runtime players, the selection and the date backup, start
// from their defaults, so a copy brings no players along.
ScnRep::ScnRep(const ScnRep& source)
    : Base(kType, nullptr), database(nullptr), meshes(this), winds(this), roads(this), player(this, kPlayerType),
      facts(FixedName{"Scn_Facts"}, this), events(FixedName{"Scn_Events"}, this), orders(FixedName{"Scn_Orders"}, this)
{
    const_cast<ScnRep&>(source).Base::copyTo(this);
    // Set after Base::copyTo, so that whatever it copied from the source's base part does not
    // remain in these two.
    id = -1;
    owner = this;
    runtimeSorted = source.runtimeSorted;
    runtimeTreeView = source.runtimeTreeView;
    boxX = source.boxX + 10;
    boxY = source.boxY + 10;
    compilerAsked = source.compilerAsked;
    viewCentre = source.viewCentre;
    viewZoom = source.viewZoom;
    viewStored = source.viewStored;
    date = source.date;
    std::memcpy(displayFlags, source.displayFlags, sizeof displayFlags);
    standalone = source.standalone;
    muteSharedMem = source.muteSharedMem;
    mapFocus = source.mapFocus;
    verticalScale = source.verticalScale;

    source.events.copyTo(&events);
    source.facts.copyTo(&facts);
    source.callbackCode.copyTo(&callbackCode);
    source.cycleCode.copyTo(&cycleCode);
    source.displayCode.copyTo(&displayCode);
    terrain = source.terrain->clone();
    terrain->setScenario(this);
    editor3D = source.editor3D;
    meshes.copyFrom(source.meshes);
    source.winds.copyTo(winds);
    copyRoads(const_cast<RoadMgr&>(source.roads), roads);
    source.orders.copyTo(&orders);
    const_cast<EntRep&>(source.player).copyTo(&player);
    player.setScenario(this);
    player.owner = this;
    player.id = id;

    for (EntRep* entity : source.entities) {
        auto* copy = static_cast<EntRep*>(entity->clone());
        copy->setScenario(this);
        entities.addElem(copy, MULTIPLE);
    }
    // A shared catalog stays the database's; an own one is filled with clones.
    if (source.ownsCatalog())
        newOwnCatalog();
    else
        catalog = source.catalog;
    // Asked of the copy this time. For a shared or null catalog ownCatalog_ is still empty and the
    // answer is false, so source.catalog is walked only when it exists.
    if (ownsCatalog())
        for (EntRep* entry : *source.catalog) {
            auto* copy = static_cast<EntRep*>(entry->clone());
            copy->setScenario(this);
            catalog->addElem(copy, MULTIPLE);
        }
    source.features.copy(features);
    features.setContext(features.database, this, features.events);
}

ScnRep::~ScnRep()
{
    features.clear();
    // Closed before the runtime players are deleted, because the window is on those entities.
    closeHookWindow();
    ScnRep* current = currentScenario;
    // While the members are deleted the global points at this scenario, so code they run finds
    // this one through it. Afterwards the former value returns, or null if it was this scenario,
    // so no pointer to a destroyed object stays behind.
    currentScenario = this;
    destroying = 1;
    runtimePlayers.clean(MDELETE);
    entities.clean(MDELETE);
    dropCatalog();
    terrain->closeAll();
    terrain.reset();
    currentScenario = current == this ? nullptr : current;
}

bool ScnRep::ownsCatalog() const
{
    return catalog && catalog == ownCatalog_.get();
}

void ScnRep::newOwnCatalog()
{
    ownCatalog_ = std::make_unique<DArray<EntRep>>();
    catalog = ownCatalog_.get();
}

void ScnRep::makeCatalog()
{
    if (dbFlag()) {
        dropCatalog();
        catalog = &database->catalog;
    } else {
        newOwnCatalog();
    }
}

void ScnRep::dropCatalog()
{
    ownCatalog_.reset();
    catalog = nullptr;
}

void ScnRep::copyCatalog(const DArray<EntRep>& shared)
{
    // The new list replaces a former own one before the walk starts, so shared must not refer to
    // this scenario's own catalog: it would be gone by then.
    newOwnCatalog();
    for (EntRep* entry : shared)
        catalog->addElem(static_cast<EntRep*>(entry->clone()), MULTIPLE);
}

void ScnRep::relinkAll()
{
    // Entries of the shared catalog are left out, since they belong to the database and must not
    // name this scenario their owner.
    eachMember(
        [this](EntRep* member) {
            member->setScenario(this);
            member->owner = this;
        },
        false, true);
}

int ScnRep::dbFlag() const
{
    return database ? database->singleCatalog : 0;
}

bool ScnRep::running()
{
    return simulationActive();
}

void ScnRep::updateTime()
{
    ::updateTime(date, running(), controlBlock().get(rtc::kStartTime), rtcRunTime());
}

bool ScnRep::entitiesActive() const
{
    switch (mapFocus) {
    case kFocusFeatures:
    case kFocusMeshes:
    case kFocusSprites:
    case kFocusRoads:
    case kFocusWinds:
    case kFocusRNav:
        return false;
    // A focus value not listed above allows picking, including 0 and the terrain tab; a new tab
    // without pickable entities must be added to the cases.
    default:
        return true;
    }
}

int ScnRep::isFirstScenario() const
{
    return database && database->scenarios.nbElem() > 0 && database->scenarios[0] == this;
}

// ---------------------------------------------------------------------------------------
// Base operations

int ScnRep::newId()
{
    Root::newId();
    for (EntRep* entity : entities)
        entity->newId();
    if (ownsCatalog())
        for (EntRep* entry : *catalog)
            entry->newId();
    player.newId();
    meshes.newId();
    roads.newId();
    return id;
}

void ScnRep::fetchAhead(const DArray<EntRep>& list, int index)
{
    constexpr int kAhead = 2;
    const int ahead = index + kAhead;
    // At index 0 this fetches the element at 2 and passes along the one at 3; in a list of three
    // the second argument is null, and in a list of two nothing happens.
    if (ahead < list.nbElem() && list[ahead])
        list[ahead]->prefetchOwned(ahead + 1 < list.nbElem() ? list[ahead + 1] : nullptr);
}

void ScnRep::clear()
{
    if (destroying)
        return;
    // From here to the end forget returns at once, so a member reporting an object gone does not
    // start a walk over lists that are half emptied.
    clearing = 1;
    for (int slot : {Plugin::kGridDraw, Plugin::kScenDraw, Plugin::kGfxDraw})
        ::database().plugins.call(slot, mapDrawing(), this, kCleared);
    if (terrain)
        terrain->clearLayers(mapDrawing());
    clearRuntimePlayers();
    while (entities.nbElem() > 0) {
        fetchAhead(entities, 0);
        EntRep* entity = entities.extract(0);
        entity->clear();
        delete entity;
    }
    if (ownsCatalog())
        for (EntRep* entry : *catalog)
            entry->clear();
    dropCatalog();
    // MKEEP drops the pointers without deleting: the selection does not own its entities, and they
    // are already gone at this point.
    selection.clean(MKEEP);
    events.clear();
    facts.clear();
    callbackCode.clear();
    cycleCode.clear();
    displayCode.code3d.clear();
    displayCode.codeMap.clear();
    player.clear();
    // The player outlives the clearing as a member of the scenario, so it is given a new record to
    // go on with.
    player.newRecord();
    orders.clear();
    desc.clear();
    clearing = 0;
}

int ScnRep::rename(const char* text, int check)
{
    return Base::locked ? 0 : takeName(text, check);
}

int ScnRep::takeName(const char* text, int check)
{
    countType();
    const char* converted = toObjectName(text);
    if (!converted || !*converted)
        return 0;
    // Without a database, as in a copy made by clone, there is nothing to compare with and the
    // check is skipped. Renaming a scenario to the name it already has succeeds, because the
    // holder is itself.
    if (check && database) {
        const ScnRep* holder = database->getScenario(converted);
        if (holder && holder != this)
            return 0;
    }
    setName(converted);
    return 1;
}

void ScnRep::translate(int dx, int dy)
{
    for (EntRep* entity : players())
        entity->EntScnRep::translate(dx, dy);
}

void ScnRep::moveTo(CanvasPoint point)
{
    if (Base::locked)
        return;
    for (EntRep* entity : players())
        entity->EntScnRep::moveTo(point);
}

int ScnRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (!entitiesActive())
        return 0;
    int selectedCount = 0;
    for (EntRep* entity : players())
        selectedCount += entity->EntScnRep::selectInRect(x1, y1, x2, y2);
    return selectedCount;
}

Base* ScnRep::clone()
{
    return new ScnRep(*this);
}

void ScnRep::forget(Base* object)
{
    if (!object || clearing)
        return;
    eachMember([object](EntRep* member) { member->forget(object); }, true, true);
}

void ScnRep::forgetRoutine(const RoutineRep* routine)
{
    auto dropFrom = [routine](EntRep* member) {
        if (member->plan)
            member->plan->forgetRoutine(routine);
    };
    eachMember(dropFrom, true, true);
    // eachMember walks the design entities and not the runtime players, so these need a loop of
    // their own.
    for (EntRep* runtimePlayer : runtimePlayers)
        dropFrom(runtimePlayer);
}

void ScnRep::link()
{
    updateTime();
    features.relink();
    isNew = 0;
    terrain->refresh();
    roads.refresh();
    eachMember([](EntRep* member) { member->resetModified(); }, false, true, true);
    if (player.className && std::strcmp(player.className, "Entity") == 0)
        setClassName(&player, "Player");
    relinkAll();
    sortByName();
    arrangeEntities();
    setVerticalScale(verticalScale);
    mapAttachment = nullptr;
}

void ScnRep::relinkMembers()
{
    for (EntRep* entity : entities) {
        entity->relink();
        entity->registerValidation();
    }
    if (catalog)
        for (EntRep* entry : *catalog)
            entry->relink();
}

void ScnRep::registerPlayers()
{
    for (EntRep* runtimePlayer : runtimePlayers)
        runtimePlayer->registerValidation();
}

int ScnRep::refreshLinks()
{
    relinkMembers();
    if (running())
        registerPlayers();
    return 1;
}

void ScnRep::refreshEntities()
{
    if (running())
        registerPlayers();
    else
        relinkMembers();
}

// ---------------------------------------------------------------------------------------
// Finders

EntRep* ScnRep::findEntity(const char* text) const
{
    if (sameName(&player, text))
        return const_cast<EntRep*>(&player);
    return named(&players(), text);
}

EntRep* ScnRep::findDesignEntity(const char* text) const
{
    if (sameName(&player, text))
        return const_cast<EntRep*>(&player);
    return named(&entities, text);
}

EntRep* ScnRep::findEntityById(int entityId) const
{
    if (entityId == player.id)
        return const_cast<EntRep*>(&player);
    // Comparing addresses tells which list players() chose. The runtime players are looked up
    // through the id index; the design entities are searched one by one.
    if (&players() == &runtimePlayers)
        return indexedRuntimePlayer(entityId);
    return numbered(&players(), entityId);
}

EntRep* ScnRep::findCatalog(const char* text) const
{
    return named(catalog, text);
}

EntRep* ScnRep::findCatalogById(int entityId) const
{
    return numbered(catalog, entityId);
}

Base* ScnRep::findObject(int filter, int objectId)
{
    Base* found = nullptr;
    if (filter == kPlayerType && objectId == player.id)
        found = &player;
    else if (filter == kEntityType)
        found = findEntityById(objectId);
    else if (filter == kCatalogType)
        found = findCatalogById(objectId);
    if (found)
        return found;
    if ((found = player.findById(filter, objectId)))
        return found;
    // The assignment inside the lambda both keeps the object and ends the walk at the first hit.
    // The player is left out since it was asked just before.
    anyMember([&](EntRep* member) { return (found = member->findById(filter, objectId)) != nullptr; }, false, false);
    return found;
}

// ---------------------------------------------------------------------------------------
// Selection

Base* ScnRep::getSelectedOfType(int filter)
{
    if (filter == kEntityType || filter == kAnyType)
        for (EntRep* entity : players())
            if (entity->selected >= 1)
                return entity;
    if ((filter == kCatalogType || filter == kAnyType) && catalog)
        for (EntRep* entry : *catalog)
            if (entry->selected >= 1)
                return entry;
    if (filter == kAnyType && database)
        return database->getSelected(kAnyType);
    return nullptr;
}

std::unique_ptr<KArray<Base>> ScnRep::getAllSelected()
{
    if (!entitiesActive())
        return nullptr;
    auto list = std::make_unique<KArray<Base>>("ScnRep::getAllSelected");
    for (EntRep* entity : players())
        if (entity->selected >= 1)
            list->addElem(entity, UNIQ);
    if (catalog)
        for (EntRep* entry : *catalog)
            if (entry->selected >= 1)
                list->addElem(entry, UNIQ);
    // The move is needed: a conditional expression does not move a named unique_ptr by itself, and
    // copying one does not compile. Callers get null both for no selection and for a focus without
    // pickable entities.
    return list->nbElem() ? std::move(list) : nullptr;
}

int ScnRep::selectAll(int filter)
{
    if (!entitiesActive())
        return 0;
    int selectedCount = 0;
    auto selectEach = [&selectedCount](const DArray<EntRep>& list) {
        for (EntRep* member : list) {
            // Members already selected are not selected again but still counted, so the result is
            // the size of the list, not the number of changes.
            if (member->selected < 1)
                member->select(1);
            ++selectedCount;
        }
    };
    if (filter == kEntityType)
        selectEach(players());
    // Catalog entries are selected this way only while not running. kAnyType matches neither test
    // and selects nothing, unlike in unselectAll.
    if (filter == kCatalogType && !running() && catalog)
        selectEach(*catalog);
    return selectedCount;
}

void ScnRep::unselectAll(int filter)
{
    if (filter == kEntityType || filter == kAnyType) {
        for (EntRep* entity : players())
            entity->unselect();
        player.unselect();
    }
    if ((filter == kCatalogType || filter == kAnyType) && catalog)
        for (EntRep* entry : *catalog)
            entry->unselect();
}

int ScnRep::countSelected(int filter)
{
    if (!entitiesActive())
        return 0;
    int selectedCount = 0;
    if (filter == kEntityType || filter == kAnyType)
        for (EntRep* entity : players())
            selectedCount += entity->selected >= 1;
    if ((filter == kCatalogType || filter == kAnyType) && catalog)
        for (EntRep* entry : *catalog)
            selectedCount += entry->selected >= 1;
    if (filter == kAnyType && database)
        selectedCount += database->countSelected();
    return selectedCount;
}

int ScnRep::countAllSelected() const
{
    // Counts whatever the map focus and leaves out the database's own objects, in contrast to
    // countSelected with kAnyType.
    int selectedCount = 0;
    for (EntRep* entity : players())
        selectedCount += entity->selected >= 1;
    if (catalog)
        for (EntRep* entry : *catalog)
            selectedCount += entry->selected >= 1;
    return selectedCount;
}

KArray<EntRep>* ScnRep::getSelectedEntities()
{
    // The same list is refilled at each call, so a pointer returned earlier shows the new
    // contents, and the caller must not delete it.
    selection.clean(MKEEP);
    for (EntRep* entity : players())
        if (entity->selected >= 1)
            selection.addElem(entity, UNIQ);
    return &selection;
}

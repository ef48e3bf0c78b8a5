/*
 * Turns a scenario's design entities into the players of a run, starts and stops that run, and
 * routes incoming records to the entity they name. Building clears the previous players, copies
 * the entities, joins units with their members and leaves the list in name order. Lookups go
 * through an id index that is rebuilt when the player list no longer matches the counts noted with
 * it. Before a player is deleted, the shared pointers to it (current entity, graphics entities,
 * hook window row) must be dropped. Monitor records go by kind to networks, batches or an entity,
 * while interface records are read from the ring one group at a time.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "core/Preferences.h"
#include "database/CIntfcItem.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "launch/RtEnds.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/NameOrder.h"
#include "model/scenario/ScnRep.h"
#include "plugins/RtTree.h"

// Neither pointer owns its entity. Graphics records and player removal set them just before the
// plugins are called, and releaseRuntimePlayer resets them so that they don't outlive the player.
EntRep* gfxFirstEntity = nullptr;
EntRep* gfxSecondEntity = nullptr;

namespace {

constexpr int kBuiltAtStart = 1;
constexpr int kCleared = 16;
constexpr int kGraphics = 13;
constexpr int kRunStarted = 14;
constexpr int kRunStopped = 15;
constexpr int kPlayerRemoved = 38;
constexpr int kRemovedGraphicsKind = 4;
constexpr int kFadeEverything = -2;

// Deletes each player once, even one held in two slots, in address order. A player's teardown
// reads most of its lines, one member at a time: the next one's are fetched meanwhile.
void deletePlayers(DArray<EntRep>& players)
{
    std::vector<EntRep*> owned(players.begin(), players.end());
    // std::unique merges only neighbours, so equal pointers must stand together: slots A, B, A
    // become A, A, B, and A is deleted once. The sort is skipped when the addresses already
    // ascend.
    if (!std::is_sorted(owned.begin(), owned.end()))
        std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (size_t i = 0; i < owned.size(); ++i) {
        if (i + 1 < owned.size())
            owned[i + 1]->prefetchOwned(nullptr);
        delete owned[i];
    }
    // The objects are gone by now, so the list may only forget its pointers, not delete them
    // again.
    players.clean(MKEEP);
}

// Interface record kinds.
constexpr int kGroupEnd = 0;
constexpr int kEntityHeader = 14;
constexpr int kPlanPointHeader = 93;
constexpr int kInterfaceHeader = 82;
constexpr int kStructuredItem = 83;

// Monitor kinds routed past the entities.
bool isNetworkKind(int kind)
{
    return kind >= 8 && kind <= 10;
}
constexpr int kCigiKind = 26;
constexpr int kBatchKind = 15;

const Plugin& plugins()
{
    return database().plugins;
}

EntRep* designEntityWithId(const DArray<EntRep>& entities, int entityId)
{
    for (EntRep* entity : entities)
        if (entity->id == entityId)
            return entity;
    return nullptr;
}

// True when the entity's player will be made along with its unit's. An entity that has a unit id
// but no unit pointer yet gives false, so it is built directly and makeRuntimePlayer looks for its
// unit.
bool belongsToUnit(const EntRep* entity)
{
    return entity->rec && entity->rec->unitId() && entity->unit;
}

// The parameter sets that a group's second record selects: a plan point's by its id, else a
// behaviour's by its kind and name.
UsrInterface* interfaceOf(EntRep* entity, const IfcItem& selection)
{
    if (selection.code == kPlanPointHeader) {
        int pointId = -1;
        const char* text = selection.third;
        // The field may be full with no terminator, hence the bounded length. The whole text must
        // be a number: "12" selects point 12, while "12a" stops at the "a" and an empty text
        // fails, and both give null.
        const char* end = text + strnlen(text, sizeof selection.third);
        auto [rest, failed] = std::from_chars(text, end, pointId);
        PlanPoint* point = failed == std::errc() && rest == end && entity->plan ? entity->plan->findById(pointId) : nullptr;
        return point ? point->parameters : nullptr;
    }
    BaseObj* object = entity->find(selection.code, selection.third, nullptr, nullptr);
    return object ? object->getInterface() : nullptr;
}

// A group of interface records read one by one: the current record is a copy, so that it
// outlives the ring's next pop.
class GroupReader {
public:
    GroupReader(const IfcItem& first, RtInterface& ring) : ring_(ring), current_(first) {}

    const IfcItem& current() const { return current_; }
    bool next()
    {
        // On an empty ring the last record stays in current_, but taken_ turns false, so atEnd()
        // also ends a group whose end record never came.
        const IfcItem* record = ring_.pop();
        taken_ = record != nullptr;
        if (taken_)
            current_ = *record;
        return taken_;
    }
    bool atEnd() const { return !taken_ || current_.code == kGroupEnd; }
    // Leaves the ring at the start of the next group. When the end is already reached it pops
    // nothing, so calling it after a complete read can't eat into the following group.
    void drain()
    {
        while (!atEnd())
            next();
    }
    // The value records after a header, up to the group's end record.
    void readValues(CInterface* set)
    {
        // The first next() steps off the header, so the header isn't taken for a value. A nested
        // structure consumes its own end record, and this loop then goes on with the record after
        // it.
        while (next() && current_.code != kGroupEnd) {
            if (current_.code == kStructuredItem)
                readStructure(set);
            else
                set->setValue(current_.first, current_.third);
        }
    }

private:
    void readStructure(CInterface* set)
    {
        CIntfcItem* item = set->findItem(current_.third);
        CInterface* nested = item ? item->subInterface() : nullptr;
        // With nowhere to put the values, the records up to the next end record are passed over,
        // and the caller's loop resumes behind it.
        if (!nested) {
            drain();
            return;
        }
        // Counting the item's own record as 0, this passes over records 1 to 3; the first next()
        // in readValues then brings record 4 as the first value.
        for (int skipped = 0; skipped < 3; ++skipped)
            if (!next())
                return;
        readValues(nested);
        ++item->nested->updated;
    }

    RtInterface& ring_;
    IfcItem current_;
    bool taken_ = true;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Players

Draw* ScnRep::mapDrawing() const
{
    return terrain ? terrain->view() : nullptr;
}

EntRep* ScnRep::findRuntimePlayer(int entityId) const
{
    // The scenario's own player is a member, not an element of runtimePlayers, so the index would
    // not find it.
    if (entityId == player.id)
        return const_cast<EntRep*>(&player);
    return indexedRuntimePlayer(entityId);
}

// Code that changes the list need not update the index: the list's change count and size are
// checked at each lookup, and a mismatch rebuilds the index first.
EntRep* ScnRep::indexedRuntimePlayer(int entityId) const
{
    if (!runtimeIndexCurrent(runtimePlayers.changeCount(), runtimePlayers.nbElem()))
        reindexRuntimePlayers();
    return runtimeIds_.find(entityId);
}

// Spares a full rebuild for each player added. If the index was noted at change 7 with 4 players,
// the add gives 8 and 5, which match after subtracting one. Otherwise the index is left stale for
// the next lookup to rebuild.
void ScnRep::indexAddedPlayer(EntRep* runtimePlayer)
{
    // Current before the add: one change and one player more.
    if (!runtimeIndexCurrent(runtimePlayers.changeCount() - 1, runtimePlayers.nbElem() - 1))
        return;
    runtimeIds_.insert(runtimePlayer->id, runtimePlayer);
    indexedChanges_ = runtimePlayers.changeCount();
    indexedCount_ = runtimePlayers.nbElem();
}

void ScnRep::reindexRuntimePlayers() const
{
    runtimeIds_.clear();
    for (EntRep* runtimePlayer : runtimePlayers)
        if (runtimePlayer)
            runtimeIds_.insert(runtimePlayer->id, runtimePlayer);
    indexedChanges_ = runtimePlayers.changeCount();
    indexedCount_ = runtimePlayers.nbElem();
}

void ScnRep::buildRuntimePlayers()
{
    static const unsigned char noData[kEventDataSize] = {};
    clearRuntimePlayers();
    // Must precede the copying: each copy takes its design entity's id, and that id decides
    // whether a player already exists.
    numberEntities();
    // Every entity becomes a player, a unit's members through their unit.
    runtimePlayers.reserve(entities.nbElem());
    runtimeIds_.reserve(static_cast<size_t>(entities.nbElem()));
    const int count = entities.nbElem();
    bool madeInNameOrder = true;
    for (int i = 0; i < count; ++i) {
        // A player's copy reads most of the entity's lines: the next one's are fetched meanwhile.
        if (i + 1 < count)
            entities[i + 1]->prefetchOwned(nullptr);
        if (belongsToUnit(entities[i]))
            continue;
        // One call can add several players. With 5 in the list, a unit with two new members fills
        // slots 5, 6 and 7, and the order check starts at 5.
        const int first = runtimePlayers.nbElem();
        makeRuntimePlayer(entities[i], kBuiltAtStart);
        // Checked while the new players' names are at hand, not by a walk over them all.
        madeInNameOrder = madeInNameOrder && inNameOrderFrom(runtimePlayers, first);
    }
    // The order was checked on runtimePlayers alone, so the full sort is skipped only if players()
    // is that very list; the catalog still needs its own sort.
    if (madeInNameOrder && &players() == &runtimePlayers) {
        if (catalog)
            sortEntitiesByName(*catalog);
    } else {
        sortByName();
    }
    if (!database || !database->viewers.isOstravel())
        guiEvents().push("_GuiReady", "", noData, 0, 0);
    refreshLinks();
    runtimeBuilt = 1;
}

// Returns the player that already has this id, if there is one, which is what ends the mutual
// recursion between units and members. For that, the copy must be listed and indexed before its
// unit or members are handled. A member made from its unit's loop finds the unit in the index and
// joins it, then the loop joins it again, so joinUnit has to accept a repeated pair.
EntRep* ScnRep::makeRuntimePlayer(EntRep* design, int origin)
{
    if (EntRep* existing = indexedRuntimePlayer(design->id))
        return existing;
    EntRep* copy = EntRep::makeRuntimeCopy(design);
    // Set before the add, because the index is keyed by it.
    copy->id = design->id;
    copy->origin = static_cast<int16_t>(origin);
    copy->attachPool(design->rec->index());
    // Among the players whatever the run state: the copy keeps the design entity's name.
    copy->setScenario(this);
    copy->owner = this;
    copy->relinkDefinitions();
    // A new copy: no need to look for it in the list.
    if (runtimePlayers.addElem(copy, MULTIPLE))
        indexAddedPlayer(copy);
    // The unit's bonds as the design holds them: the simulation may not have written the
    // copy's slot yet.
    if (design->rec->isUnit()) {
        copy->makeUnit(design->rec->unitKind());
        for (EntScnRep* member : design->members) {
            // Members are matched by name. One without a design entity is reported and skipped,
            // and the others still join.
            EntRep* memberDesign = findDesignEntity(member->name);
            if (!memberDesign) {
                std::puts("Error!!!");
                continue;
            }
            copy->joinUnit(makeRuntimePlayer(memberDesign, origin));
        }
    }
    if (const int unitId = design->rec->unitId(); unitId && !copy->unit) {
        EntRep* unitPlayer = indexedRuntimePlayer(unitId);
        // A member met before its unit: the unit is built now, with its members.
        if (!unitPlayer)
            if (EntRep* unitDesign = designEntityWithId(entities, unitId))
                unitPlayer = makeRuntimePlayer(unitDesign, origin);
        // Building the unit may have joined this copy already through the unit's member list, so
        // the pointer is tested again; the join here serves a member which that list lacks.
        if (!unitPlayer)
            std::puts("Error!!!");
        else if (!copy->unit)
            unitPlayer->joinUnit(copy);
    }
    return copy;
}

void ScnRep::clearRuntimePlayers()
{
    // References to all players are dropped in a first pass, before the first deletion.
    for (EntRep* runtimePlayer : runtimePlayers)
        releaseRuntimePlayer(runtimePlayer);
    deletePlayers(runtimePlayers);
    plugins().call(Plugin::kEntList, nullptr, this, kCleared);
    runtimeBuilt = 0;
}

// Drops the references held outside the list; it neither unlists nor deletes the player. Call it
// while the pointer is still valid.
void ScnRep::releaseRuntimePlayer(EntRep* runtimePlayer)
{
    if (hookWin && MainApp)
        MainApp->dropHookRow(hookWin, runtimePlayer);
    if (runtimePlayer == currentEntity) {
        currentEntity = nullptr;
        currentAttachment = nullptr;
    }
    if (gfxFirstEntity == runtimePlayer)
        gfxFirstEntity = nullptr;
    if (gfxSecondEntity == runtimePlayer)
        gfxSecondEntity = nullptr;
}

// Accepts a design entity or a player, since only the id counts. Returns 1 after a removal, and 0
// for null or when no player has the id. The plugins are told while the player is still whole and
// listed.
int ScnRep::removeRuntimePlayer(EntRep* entity)
{
    EntRep* runtimePlayer = entity ? indexedRuntimePlayer(entity->id) : nullptr;
    if (!runtimePlayer)
        return 0;
    gfxFirstEntity = runtimePlayer;
    GphItem removed;
    removed.record().setInt32(4, kRemovedGraphicsKind);
    plugins().call(Plugin::kGfxDraw, mapDrawing(), &removed, kGraphics);
    plugins().call(Plugin::kScenDraw, mapDrawing(), entity, kPlayerRemoved);
    runtimePlayer->closeHookWindow();
    // Slot 0 is taken until the list is empty. A removed member leaves the unit in its own call;
    // one with no player of its own must be detached here, or the loop would never end.
    while (runtimePlayer->members.nbElem() > 0) {
        auto* member = static_cast<EntRep*>(runtimePlayer->members[0]);
        if (!removeRuntimePlayer(member))
            runtimePlayer->leaveUnit(member);
    }
    if (runtimePlayer->unit)
        runtimePlayer->unit->leaveUnit(runtimePlayer);
    // Only unlists the player: it must survive until its references are released and it is deleted
    // below.
    runtimePlayers.delItem(runtimePlayer, MKEEP, 1);
    releaseRuntimePlayer(runtimePlayer);
    delete runtimePlayer;
    if (runtimeTree)
        ++runtimeTree->changed;
    return 1;
}

void ScnRep::openHook()
{
    if (!MainApp)
        return;
    if (!hookWin) {
        hookWin = MainApp->newScenarioHookWindow(this);
        if (!hookWin)
            return;
        MainApp->registerOwnedDialog(hookWin);
    }
    MainApp->openScenarioHookWindow(hookWin);
}

void ScnRep::closeHookWindow()
{
    // The member is cleared first, so code that runs during the close finds no window to close
    // again.
    Form* window = hookWin;
    hookWin = nullptr;
    if (window)
        window->closeForm();
}

// ---------------------------------------------------------------------------------------
// Run start and stop

void ScnRep::runShared(void (ScnFeatures::*ofFeatures)(), void (MeshMgr::*ofMeshes)(),
                       void (TerrainRep::*ofTerrain)(), void (HmiSprites::*ofSprites)())
{
    (features.*ofFeatures)();
    (meshes.*ofMeshes)();
    // Terrain and database may be absent, unlike the features and meshes, which are part of the
    // scenario.
    if (terrain)
        ((*terrain).*ofTerrain)();
    if (database)
        (database->hmi.*ofSprites)();
}

void ScnRep::runStart()
{
    // Saved before the start time is derived from the date; runStop restores it as its last step.
    backupDate();
    controlBlock().set(rtc::kStartTime, static_cast<int32_t>(::currentTimeValue(date, false)));
    updateTime();
    eachMember([](EntRep* member) { member->runStart(); }, false, true);
    runShared(&ScnFeatures::startAll, &MeshMgr::runStart, &TerrainRep::runStart, &HmiSprites::runStart);
    plugins().call(Plugin::kScenDraw, mapDrawing(), this, kRunStarted);
    plugins().call(Plugin::kEditor3D, mapDrawing(), this, kRunStarted);
}

void ScnRep::runStop()
{
    // The 3D editor hears of the stop before the members do, and the scenario drawing after them,
    // the reverse of their order in runStart.
    plugins().call(Plugin::kEditor3D, mapDrawing(), this, kRunStopped);
    plugins().call(Plugin::kGfxDraw, mapDrawing(), this, kCleared);
    for (EntRep* runtimePlayer : runtimePlayers)
        if (runtimePlayer->track)
            runtimePlayer->track->clear();
    eachMember([](EntRep* member) { member->runStop(); }, false, true);
    runShared(&ScnFeatures::stopAll, &MeshMgr::runStop, &TerrainRep::runStop, &HmiSprites::runStop);
    EntScnRep::resetPoolWarning();
    plugins().call(Plugin::kScenDraw, mapDrawing(), this, kRunStopped);
    restoreDate();
}

void ScnRep::fadeAll()
{
    // Stops at zero: a highlight of 3 is used up after three calls, and later ones leave it alone.
    if (highlight > 0)
        --highlight;
    for (EntRep* runtimePlayer : runtimePlayers)
        runtimePlayer->fade();
    player.fade();
}

// ---------------------------------------------------------------------------------------
// Monitor, interface and graphics records

int ScnRep::rtEnter(const RuntimeMsg* record)
{
    // The global function is meant: inside the class, the plain name is the scenario's own
    // pointer.
    Database& owner = ::database();
    if (isNetworkKind(record->kind))
        return owner.networks.rtEnter(record);
    if (record->kind == kCigiKind)
        return owner.networks.cigi.rtEnter(record);
    if (record->kind == kBatchKind)
        return owner.batches.members.rtEnter(record);
    // Restarts the countdown that fadeAll runs down, even if the entity is then not found and 0 is
    // returned.
    highlight = static_cast<int16_t>(programPreferences().highlightFade);
    EntRep* entity = findEntity(record->entity);
    return entity ? entity->rtEnter(record) : 0;
}

int ScnRep::rtLeave(const RuntimeMsg* record)
{
    Database& owner = ::database();
    // Tested ahead of the kinds, so this code fades everything whatever kind the record carries.
    // The test on the scenario's type comes after them, so network, CIGI and batch records never
    // reach it.
    if (record->code == kFadeEverything) {
        fadeAll();
        return 0;
    }
    if (isNetworkKind(record->kind))
        return owner.networks.rtLeave(record);
    if (record->kind == kCigiKind)
        return owner.networks.cigi.rtLeave(record);
    if (record->kind == kBatchKind)
        return owner.batches.members.rtLeave(record);
    if (record->type == kType) {
        fadeAll();
        return 0;
    }
    EntRep* entity = findEntity(record->entity);
    return entity ? entity->rtLeave(record) : 0;
}

// A group is an entity header, a selection, an interface header naming the set, the values and an
// end record. A mismatch at one of these steps skips the rest, and the final drain still consumes
// the group so that the next one starts cleanly.
void ScnRep::applyInterfaceRecords(const IfcItem& first, RtInterface& ring)
{
    GroupReader group(first, ring);
    EntRep* entity = first.code == kEntityHeader ? findEntity(first.third) : nullptr;
    if (entity && group.next()) {
        UsrInterface* values = interfaceOf(entity, group.current());
        if (values && group.next() && group.current().code == kInterfaceHeader) {
            if (CInterface* set = values->find(group.current().third))
                group.readValues(set);
            ++values->updated;
        }
    }
    group.drain();
}

// A null record is passed on with both entities unchanged. An empty name also keeps the previous
// entity, while a given name replaces it with whatever findEntity returns.
void ScnRep::forwardGraphics(GphItem* record)
{
    if (record) {
        record->setSimTime(rtcRunTime());
        const std::string first = record->firstEntity();
        if (!first.empty())
            gfxFirstEntity = findEntity(first.c_str());
        const std::string second = record->secondEntity();
        if (!second.empty())
            gfxSecondEntity = findEntity(second.c_str());
    }
    plugins().call(Plugin::kGfxDraw, mapDrawing(), record, kGraphics);
}

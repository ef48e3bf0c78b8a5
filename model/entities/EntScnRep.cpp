/*
 * Keeps the state of an entity, whether a scenario entity or a catalog entry: its record, unit
 * links, plan, texts and hook window. Loading takes two steps: names and ids are read first, and
 * fixAfterLoad turns them into pointers once the other entities can be looked up. rec starts on a
 * buffer inside the object, and attachPool moves it to a slot of the shared pool when one is in
 * use; ownsRec tells which of the two it is. Both copies run copyCore, then the base copy, then
 * hand over a plan copy. Plan changes also go out as events, which sendEvent drops while the
 * simulation is not active.
 */
#include "model/entities/EntScnRep.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/CodeText.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RuntimeLink.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/OrbitRep.h"

namespace {

// Whether the six decimals a file keeps of the coordinate leave it away from 0.
bool keptAwayFromZero(float value)
{
    // The longest finite float has 39 digits before the point, so with sign, point and six
    // decimals it fits in 64 characters. 0.000001 is written "0.000001" and counts as away from 0;
    // 0.0000004 is written "0.000000" and does not. Infinities and NaN come out as letters, hence
    // as false.
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6).ptr;
    return std::any_of(text, end, [](char c) { return c >= '1' && c <= '9'; });
}

// The record at index, or null when it does not lie wholly inside the pool the size word and
// the mapped segment both hold.
EntRecord* poolSlot(const RtEntities& pool, int index)
{
    if (index >= pool.size())
        return nullptr;
    LinkBytes record = pool.record(index);
    if (record.length != EntRecord::kSize)
        return nullptr;
    return reinterpret_cast<EntRecord*>(record.data);
}

constexpr int kEntityType = 14;
constexpr int kRuntimeTextSize = 256;
constexpr int kReleased = 23;

// Once per run: the pool had no slot for an entity.
int poolWarned = 0;

void warnAggregate(const char* format, const char* name, const char* other)
{
    // Room for two names and the fixed words of the formats; a longer member name read from a file
    // is cut by snprintf.
    char text[2 * Root::kNameSize + 64];
    std::snprintf(text, sizeof text, format, name, other);
    TWarningDlg::ShowWarning("Aggregate", text, 0);
}

} // namespace

EntScnRep::EntScnRep(int typeId) : Base(typeId, nullptr), members("EntScnRep::members")
{
    newRecord();
}

EntScnRep::EntScnRep(int typeId, FixedName name) : Base(typeId, name), members("EntScnRep::members")
{
    // ownsRec is already 1 by its initializer, so pointing rec at the zeroed buffer is enough.
    rec = &ownRecord_;
}

EntScnRep::~EntScnRep()
{
    // The database entity's part is gone: nobody is told about a half-destroyed object.
    destroying = 1;
    if (!coreCleared_)
        EntScnRep::clear();
}

void EntScnRep::newRecord()
{
    // Also serves an entity that sits on a pool slot: rec turns back to the private buffer and the
    // slot's bytes stay untouched.
    ownRecord_ = EntRecord{};
    rec = &ownRecord_;
    rec->setEnabled(1);
    rec->setShown(1);
    rec->setHealth(100);
    ownsRec = 1;
}

// Only forgets the pointer. The private record is part of this object and a slot belongs to the
// pool, so there is nothing to free; rec stays null until newRecord or attachPool sets it again.
void EntScnRep::dropRecord()
{
    rec = nullptr;
}

void EntScnRep::dropMembers()
{
    // A member may have moved to another unit meanwhile, so its link is cut only while it still
    // points here.
    for (EntScnRep* member : members)
        if (member->unit == this)
            member->unit = nullptr;
    members.clean(MKEEP);
}

void EntScnRep::clear()
{
    dropMembers();
    memberNames.clear();
    if (unit) {
        // The unit's list is reached through unit, so the entity leaves the list before the link
        // is cut.
        unit->members.delItem(this, MKEEP, 1);
        unit = nullptr;
    }
    std::free(note);
    note = nullptr;
    // What the entity owns goes even while it is destroyed; what others hold only otherwise.
    dropRecord();
    delete track;
    track = nullptr;
    delete plan;
    plan = nullptr;
    if (!destroying) {
        if (orbit && orbit->entity == this)
            orbit->entity = nullptr;
        orbit = nullptr;
        const Plugin& plugins = database().plugins;
        // A plug-in called here finds rec, track and plan already null, while rtText and desc are
        // still there.
        for (int slot : {Plugin::kEntDraw, Plugin::kPlanDraw, Plugin::kEditor3D})
            plugins.call(slot, nullptr, this, kReleased);
    }
    std::free(rtText);
    rtText = nullptr;
    desc.clear();
}

int EntScnRep::rename(const char* text, int check)
{
    countType();
    const char* converted = strToIdentChars(text, nullptr);
    if (!converted || !*converted)
        return 0;
    // The name as it will be stored, converted and cut, is the one that must be free.
    const std::string stored(converted, strnlen(converted, kNameSize - 1));
    // Renaming to the present name succeeds before the search for another holder.
    if (stored == name)
        return 1;
    if (check == 1) {
        // An entity is checked against its own scenario, a catalog entry against the current one.
        // Without a scenario to search, the name is taken unchecked.
        const ScnRep* scope = type == kEntityType ? scenario : currentScenario;
        EntScnRep* holder = nullptr;
        if (scope)
            holder = type == kEntityType ? scope->findEntity(stored.c_str()) : scope->findCatalog(stored.c_str());
        if (holder && holder != this)
            return 0;
    }
    copyName(converted, 0);
    return 1;
}

void EntScnRep::select(int n)
{
    // An entity that is its own design entity must not be counted twice.
    EntScnRep* design = designEnt && designEnt != this ? designEnt : nullptr;
    if (n == 0) {
        selected = 0;
        highlight = 0;
        if (design)
            design->selected = 0;
        return;
    }
    // The selection is a count: select(1) twice gives 2, and select(-1) then gives 1. Only
    // select(0) resets it outright, together with the highlight.
    selected = static_cast<int16_t>(selected + n);
    if (design)
        design->selected = static_cast<int16_t>(design->selected + n);
}

void EntScnRep::fixAfterLoad()
{
    isNew = 0;
    // As the file keeps the place, so that a file written reads back with the same flag.
    rec->setGeoValid(keptAwayFromZero(rec->lat()) || keptAwayFromZero(rec->lon()) || keptAwayFromZero(rec->alt()));

    for (const std::string& memberText : memberNames) {
        const char* memberName = memberText.c_str();
        EntScnRep* found = nullptr;
        // A scenario entity without a scenario finds no member, while a catalog entry then falls
        // back to the catalog of the database.
        if (type == kEntityType)
            found = scenario ? scenario->findEntity(memberName) : nullptr;
        else
            found = scenario ? scenario->findCatalog(memberName) : database().getCatalog(memberName);
        if (!found || found == this) {
            warnAggregate("Unit %s cannot find Member %s !\nCheck Aggregate consistency !\n", name, memberName);
        } else if (within(found) || readWithin(found)) {
            guiLogPrintf("Unit <%s> cannot hold <%s>, which holds it\n", name, found->name);
        } else if (found->unit && found->unit != this) {
            guiLogPrintf("Unit <%s> cannot hold <%s>, which unit <%s> holds\n", name, found->name, found->unit->name);
        } else {
            // The three links are set together: the unit's list, the id in the member's record and
            // the member's pointer to the unit.
            members.addElem(found, UNIQ);
            found->rec->setUnitId(static_cast<int16_t>(id));
            found->unit = this;
        }
    }
    // A second call, for instance through resetModified, finds no names left to resolve.
    memberNames.clear();

    // The unit holding the member by name and carrying the id it records keeps it, though ids
    // read from a file may repeat and the look-up by id find another.
    int unitId = rec->unitId();
    if (unitId && unit && unitId != unit->id) {
        EntScnRep* found = nullptr;
        if (scenario)
            found = type == kEntityType ? scenario->findEntityById(unitId) : scenario->findCatalogById(unitId);
        else if (type != kEntityType)
            found = database().getCatalogById(unitId);
        // Moving below a unit that already lies below this entity would close a ring, and the
        // walks over members would never end.
        if (found && found != unit && found->within(this)) {
            guiLogPrintf("Unit <%s> cannot hold <%s>, which holds it\n", found->name, name);
        } else if (found && found != unit) {
            unit->members.delItem(this, MKEEP, 1);
            found->members.addElem(this, UNIQ);
            unit = found;
        } else if (!found) {
            char idText[16];
            std::snprintf(idText, sizeof idText, "%d", unitId);
            warnAggregate("Member %s cannot find Unit id %s !\nCheck Aggregate consistency !\n", name, idText);
            rec->setUnitId(0);
        }
    }

    // After this step a track that is still there is on and has a positive length.
    if (track && (!track->on || track->length <= 0)) {
        delete track;
        track = nullptr;
    }
    if (plan) {
        // The plan is tied to its entity before its own after-load step runs.
        plan->setEntity(this);
        plan->afterLoad();
    }
}

// Walks the whole tree below the unit, members first. The recursion ends only because fixAfterLoad
// refuses members that would close a ring; setType, enable and disable rely on the same rule.
void EntScnRep::setScenario(ScnRep* owner)
{
    for (EntScnRep* member : members)
        member->setScenario(owner);
    scenario = owner;
}

void EntScnRep::setType(int typeId)
{
    for (EntScnRep* member : members)
        member->setType(typeId);
    type = typeId;
}

void EntScnRep::enable()
{
    for (EntScnRep* member : members)
        member->enable();
    // rec must be set here and in each member, as it is used without a check.
    rec->setEnabled(1);
}

void EntScnRep::disable()
{
    for (EntScnRep* member : members)
        member->disable();
    rec->setEnabled(0);
}

void EntScnRep::copyCore(EntScnRep* target)
{
    target->dragOn = dragOn;
    target->dragKind = dragKind;
    target->dragStart = dragStart;
    target->handleState = handleState;
    target->handleLen = handleLen;
    target->handleWords[0] = handleWords[0];
    target->handleWords[1] = handleWords[1];
    target->handleAngle = handleAngle;
    target->moveMembers = moveMembers;
    target->highlight = highlight;
    target->copyRecOnAttach = copyRecOnAttach;
    target->scenario = scenario;
    target->pickState = pickState;

    // The target's own record takes the bytes; a new one without a record to copy.
    if (!rec || !target->ownsRec || !target->rec)
        target->newRecord();
    // The bytes come over whole, including what belongs to the source alone, so the runtime mark
    // and the source id are set again afterwards.
    if (rec)
        std::memcpy(target->rec->bytes, rec->bytes, EntRecord::kSize);
    target->rec->setRuntime(0);
    // The field has 16 bits: id 70000 is kept as 4464, and id 40000 as -25536.
    target->rec->setSourceId(static_cast<int16_t>(id & 0xFFFF));
    target->designEnt = nullptr;
    target->hookWin = nullptr;
    std::free(target->note);
    target->note = strAlloc(note);
    delete target->track;
    // Each entity deletes its own track, so the target needs a separate object.
    target->track = track ? new HTrackRep(*track) : nullptr;
    target->orbit = nullptr;
    std::free(target->rtText);
    target->rtText = nullptr;
}

void EntScnRep::copyTo(EntScnRep* target)
{
    copyCore(target);
    Base::copyTo(target);
    takePlan(target, plan ? new PlanDef(*plan) : nullptr);
}

void EntScnRep::copyToRT(EntScnRep* target)
{
    copyCore(target);
    Base::copyToRT(target);
    // Set after the base copy, so that the source's id is the one that stays.
    target->id = id;
    takePlan(target, plan ? plan->clone() : nullptr);
}

// Ends the target's old plan and hands it the copy, which the caller has already made. A null copy
// leaves the target without a plan.
void EntScnRep::takePlan(EntScnRep* target, PlanDef* copy)
{
    delete target->plan;
    target->plan = copy;
    if (copy)
        copy->setEntity(target);
}

void EntScnRep::resetPoolWarning()
{
    poolWarned = 0;
}

// With the pool in use, the slot at index becomes the record: the private record is copied
// into it first when copyRecOnAttach is 1 (the slot is then fresh), and dropped. Without a slot
// the private record stays, and the first time in a run the pool is reported too small. In
// every case the record takes the id, the index and free 0.
void EntScnRep::attachPool(int index)
{
    RtEntities& pool = runtimeLink().entities;
    if (pool.inUse()) {
        if (EntRecord* slot = poolSlot(pool, index)) {
            // An entity that already sits on a slot has no private record to bring along: it just
            // moves to the new slot and takes the values found there.
            if (ownsRec && rec) {
                if (copyRecOnAttach == 1) {
                    std::memcpy(slot->bytes, rec->bytes, EntRecord::kSize);
                    slot->setFresh(1);
                }
                dropRecord();
            }
            rec = slot;
            // With ownsRec 0, a later copy into this entity starts a private record instead of
            // writing over the slot.
            ownsRec = 0;
        } else if (!poolWarned) {
            poolWarned = 1;
            guiLogPrintf("Runtime Entity Pool too small! (> %d)\n", index);
            WarnBox::show();
        }
    }
    // Happens when clear() has dropped the record and no slot was found.
    if (!rec)
        return;
    rec->setId(id);
    rec->setIndex(index);
    rec->setFree(0);
}

void EntScnRep::setRuntimeText(const char* text, size_t length)
{
    if (!rtText)
        rtText = static_cast<char*>(std::malloc(kRuntimeTextSize));
    // The text need not be terminated: the count stops at a zero or at length. 300 characters
    // without a zero are cut to 255, and the terminator goes to index 255.
    size_t kept = text ? strnlen(text, length) : 0;
    if (kept > kRuntimeTextSize - 1)
        kept = kRuntimeTextSize - 1;
    if (kept)
        std::memcpy(rtText, text, kept);
    rtText[kept] = '\0';
}

void EntScnRep::openHookWindow(EntScnRep* entity)
{
    EntRep* runtimeEntity = entity && entity->scenario ? entity->scenario->findEntity(entity->name) : nullptr;
    if (!runtimeEntity || !MainApp)
        return;
    // The window hangs on the runtime entity, not on the one passed in, so opening it through
    // either finds the same window.
    if (!runtimeEntity->hookWin) {
        runtimeEntity->hookWin = MainApp->newEntityHookWindow();
        if (!runtimeEntity->hookWin)
            return;
        MainApp->registerOwnedDialog(runtimeEntity->hookWin);
    }
    MainApp->openEntityHookWindow(runtimeEntity->hookWin, runtimeEntity);
}

void EntScnRep::closeHookWindow()
{
    Form* window = hookWin;
    // Emptied before the form closes, so code that runs during the close finds no window and
    // cannot close it twice.
    hookWin = nullptr;
    if (window)
        window->closeForm();
}

void EntScnRep::sendEvent(const char* eventName, const void* data, size_t size) const
{
    if (!simulationActive())
        return;
    // The rest of the block stays zero. size must not exceed kEventDataSize, and data may be null
    // only with size 0.
    unsigned char block[kEventDataSize] = {};
    if (size)
        std::memcpy(block, data, size);
    guiEvents().push(eventName, name, block, 0, 0);
}

void EntScnRep::clearPlan()
{
    if (plan) {
        // The points are unbound first, while the plan still lists them.
        for (PlanPoint* point : plan->points)
            database().validation.unbindPlanRoutine(point);
        plan->clear();
    }
    // -1 in place of a point id means the whole plan, as in setFrozen. The event goes out even
    // when there is no plan here.
    int32_t all = -1;
    sendEvent("_RemovePlan", &all, sizeof all);
}

void EntScnRep::removePlanPoint(PlanPoint* point)
{
    if (!point)
        return;
    int32_t pointId = point->id;
    // Sent before the look-up, so the simulation is told even of a point this plan does not hold.
    sendEvent("_RemovePlan", &pointId, sizeof pointId);
    if (!plan || !plan->points.hasElem(point))
        return;
    plan->removeById(point->id);
}

void EntScnRep::enablePlan()
{
    if (!plan)
        return;
    // The flag changes with or without a running simulation, unlike the frozen flags.
    plan->enabled = 1;
    sendEvent("_EnablePlan", nullptr, 0);
}

void EntScnRep::freezePlan(PlanPoint* point)
{
    setFrozen(point, 1, "_FreezePlan");
}

void EntScnRep::releasePlan(PlanPoint* point)
{
    setFrozen(point, 0, "_ReleasePlan");
}

void EntScnRep::setFrozen(PlanPoint* point, int32_t frozen, const char* eventName)
{
    // Outside a run neither the event nor the local flag changes.
    if (!simulationActive())
        return;
    int32_t pointId = point ? point->id : -1;
    sendEvent(eventName, &pointId, sizeof pointId);
    if (point)
        point->frozen = frozen;
    else if (plan)
        plan->frozen = frozen;
}

PlanPoint* EntScnRep::newPlanPoint(PlanPoint* point)
{
    return joinPlan(point, &PlanDef::add);
}

PlanPoint* EntScnRep::addPlanPoint(PlanPoint* point)
{
    // Refused before joinPlan, which would otherwise create an empty plan for nothing.
    if (!point || !point->routine)
        return nullptr;
    return joinPlan(point, &PlanDef::insert);
}

// The common path of both ways to add a point; place selects whether PlanDef appends or inserts
// it. The point knows its entity before it enters the plan, and its routine is bound once it is
// in.
PlanPoint* EntScnRep::joinPlan(PlanPoint* point, PlanPoint* (PlanDef::*place)(PlanPoint*))
{
    if (!point)
        return nullptr;
    if (!plan)
        plan = new PlanDef(this);
    point->setEntity(this);
    (plan->*place)(point);
    database().validation.bindPlanRoutine(point, this);
    return point;
}

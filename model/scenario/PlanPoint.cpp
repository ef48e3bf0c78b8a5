/*
 * Keeps one goal of an entity's plan in step with the record file, the map and the running
 * simulation. Loading stores routine and hook as ids, and resetModified later turns those ids into
 * pointers once the classes and features can be looked up. On the map, drag either hooks the point
 * to a feature or places it under the pixel, and followHook then brings position and hook ids into
 * line. The parameter set is reference counted, because run-time copies share it with the point
 * they came from while full copies own a clone. Changes reach the simulation as events carrying a
 * byte block and, for parameter values, through the interface ring.
 */
#include "model/scenario/PlanPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "map/Draw.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/EntScnRep.h"
#include "model/scenario/PlanBlock.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "plugins/ScnFeatures.h"
#include "terrain/TerrainRep.h"

namespace {

// The feature kinds a point can follow, in the order the map is searched.
constexpr int kHookKinds[] = {1, 2, 9, 16};
// The 3-D editor plug-in's code for placing an object under a pixel.
constexpr int kEditorPlace = 33;
// The push waits at most this long for its records to leave the overflow list.
constexpr int kFlushTries = 10;
// Together with the tries this bounds the wait: 10 tries of 50 ms come to about half a second.
constexpr int kFlushWaitMs = 50;

bool isHookKind(int kind)
{
    return std::find(std::begin(kHookKinds), std::end(kHookKinds), kind) != std::end(kHookKinds);
}

} // namespace

PlanPoint::PlanPoint(int sx, int sy, const char* pointName) : Base(kType, pointName)
{
    setScreenPos(sx, sy);
}

PlanPoint::PlanPoint(const char* pointName) : Base(kType, pointName) {}

// The base starts without a name, since copyTo fills in the base data along with the point's own
// fields. Passing false makes the new point own a clone of the parameter set, while entity, plan
// and scenario still refer to the source's.
PlanPoint::PlanPoint(PlanPoint* source) : Base(kType, nullptr)
{
    source->copyTo(this, false);
}

PlanPoint::~PlanPoint()
{
    // The qualified call states which clear runs: inside a destructor, virtual dispatch reaches no
    // further than this class anyway.
    PlanPoint::clear();
    database().validation.unbindPlanRoutine(this);
}

void PlanPoint::clear()
{
    Base::clear();
    releaseInterface();
}

// ---------------------------------------------------------------------------------------
// Records

void PlanPoint::save(FILE* file)
{
    Base::save(file);
    position.save(file);
    // A linked routine is the authority for the id. routineId counts just while no link exists, so
    // an unresolved reference survives a load and save.
    saveNumbers(file, routine ? routine->id : routineId, onMap, connect);
    saveNumbers(file, parameters ? 1 : 0);
    if (parameters) {
        // The set is built against the current routine before it is written, after the flag that
        // tells load whether a set follows.
        parameters->build(routine);
        parameters->save(file);
    }
    saveNumbers(file, hookId, hookKind, grounded);
}

int PlanPoint::load(FILE* file, int version)
{
    if (!Base::load(file, version))
        return readFailure(file, "the base record of a plan point");
    if (version < kVersionPlanPointNoSpare) {
        float dropped[2];
        if (loadNumbers(file, dropped[0], dropped[1]) != 2)
            return readFailure(file, "the two numbers before the position of a plan point");
    }
    if (!position.load(file))
        return readFailure(file, "the position of a plan point");
    // Each older layout holds fewer numbers, so the missing ones are added to the count and 3
    // means success for all of them. A record from before onMap yields 1 + 2, one from before
    // connect 2 + 1. The absent fields keep the values they had.
    const int routineRead = version < kVersionPlanPointOnMap     ? loadNumbers(file, routineId) + 2
                            : version < kVersionPlanPointConnect ? loadNumbers(file, routineId, onMap) + 1
                                                                 : loadNumbers(file, routineId, onMap, connect);
    if (routineRead != 3)
        return readFailure(file, "the routine line of a plan point");
    int32_t hasParameters = 0;
    if (loadNumbers(file, hasParameters) != 1)
        return readFailure(file, "the parameter flag of a plan point");
    // The old set goes before the new one is attached. The new set is held by a unique_ptr until
    // it has loaded completely, so a broken record frees it and leaves the point with none.
    releaseInterface();
    if (hasParameters) {
        auto set = std::make_unique<UsrInterface>(this, name);
        if (!set->load(file, version))
            return readFailure(file, "the parameters of a plan point");
        parameters = set.release();
    }
    // Records of this age end here; the point keeps the hook fields it had, which are -1 on a new
    // point.
    if (version < kVersionPlanPointHook)
        return 1;
    // Same counting as for the routine line: the missing grounded flag counts as read, 2 + 1.
    const int hookRead = version < kVersionPlanPointGrounded ? loadNumbers(file, hookId, hookKind) + 1
                                                             : loadNumbers(file, hookId, hookKind, grounded);
    if (hookRead != 3)
        return readFailure(file, "the hook line of a plan point");
    return 1;
}

void PlanPoint::resetModified()
{
    inPlan = 1;
    // A routine linked already is found again by its id.
    if (routine)
        routineId = routine->id;
    // The id may belong to a class of another type, so the type is checked before the cast. An
    // unknown id leaves the point without a routine but keeps routineId.
    Root* found = database().classes.findById(routineId);
    routine = found && found->type == RoutineRep::kType ? static_cast<RoutineRep*>(found) : nullptr;
    if (parameters) {
        // More than one set is emptied before the build, so that build starts afresh from the
        // routine; a single set is built upon as it stands.
        if (parameters->sets.nbElem() > 1)
            parameters->clear(kAnyType);
        parameters->build(routine);
    }
    resolveHook();
    if (parameters)
        parameters->object = this;
}

// Turns hookKind and hookId into a feature pointer. An id of -1 means no hook and is silent. An
// unsupported kind wipes both ids, whereas a feature that is not found leaves them in place until
// followHook next runs without a hook.
void PlanPoint::resolveHook()
{
    hook = nullptr;
    if (hookId == -1)
        return;
    if (isHookKind(hookKind)) {
        hook = scenario ? dynamic_cast<Feature*>(scenario->features.findFeature(hookKind, hookId)) : nullptr;
    } else {
        guiLogPrintf("Entity %s: Plan-Point hook on not supported type (%d)!\n", entityName(), hookKind);
        hookKind = -1;
        hookId = -1;
    }
    if (!hook)
        guiLogPrintf("Entity %s: Cannot hook Plan-Point!\n", entityName());
}

// ---------------------------------------------------------------------------------------
// The map

TerrainRep* PlanPoint::terrain() const
{
    return scenario ? scenario->terrain.get() : nullptr;
}

bool PlanPoint::screenPos(double* sx, double* sy) const
{
    const TerrainRep* view = terrain();
    if (!view)
        return false;
    // The outputs are written even when the result is not finite, so callers must test the return
    // value before using them.
    const ScreenPoint at = view->toScreen(position);
    *sx = at.x;
    *sy = at.y;
    return std::isfinite(*sx) && std::isfinite(*sy);
}

void PlanPoint::setScreenPos(int sx, int sy)
{
    const TerrainRep* view = terrain();
    if (locked || !view)
        return;
    Draw* drawing = view->view();
    // In the 3-D editor view a pixel can't be scaled straight to world coordinates, so the plug-in
    // resolves it. The drawing's pick record carries the pixel in and the world point and altitude
    // out, hence the order of writes, call and reads.
    if (drawing && drawing->viewMode == OpenGlLib::kEditorView) {
        PickRecord& pick = drawing->pick;
        pick.screenX = sx;
        pick.screenY = sy;
        database().plugins.call(Plugin::kEditor3D, drawing, this, kEditorPlace);
        position.x = pick.x;
        position.y = pick.y;
        if (grounded)
            position.z = pick.altitude;
    } else {
        position.x = view->toWorldX(sx);
        position.y = view->toWorldY(sy);
        if (grounded)
            position.z = view->getAltAt(position.x, position.y);
    }
    position.kind = WC_XYZ;
}

void PlanPoint::ground()
{
    if (const TerrainRep* view = terrain(); view && grounded)
        position.z = view->getAltAt(position.x, position.y);
}

void PlanPoint::translate(int dx, int dy)
{
    const TerrainRep* view = terrain();
    if (locked || !view)
        return;
    // The offset between the world points of two pixels, so the point keeps up with the map
    // at any zoom.
    const double wx = view->toWorldX(dx) - view->toWorldX(0);
    // toWorldX and toWorldY include the map's origin; subtracting the value at pixel 0 cancels it
    // and leaves a pure offset.
    const double wy = view->toWorldY(dy) - view->toWorldY(0);
    // One non-finite offset would spoil the position for good, as later moves add to it.
    if (!std::isfinite(wx) || !std::isfinite(wy))
        return;
    position.x += wx;
    position.y += wy;
    // The altitude belongs to the old place, so it is taken again after the move.
    ground();
}

void PlanPoint::drag(int sx, int sy)
{
    // Kinds are tried in table order and the first feature found wins, whatever else lies under
    // the pixel. Without one the point is placed freely, and followHook then clears the old hook
    // ids.
    hook = nullptr;
    if (scenario)
        for (int kind : kHookKinds)
            if ((hook = dynamic_cast<Feature*>(scenario->features.findFeature3(kind, sx, sy))))
                break;
    if (!hook)
        setScreenPos(sx, sy);
    followHook();
}

void PlanPoint::followHook()
{
    if (!hook) {
        hookKind = -1;
        hookId = -1;
        return;
    }
    // The feature writes its position through the address passed as an integer. Working on a copy
    // leaves the point where it was when the feature answers 0, yet the hook ids are still
    // recorded.
    WCoord at = position;
    if (isHookKind(hook->kindCode) && hook->lookup3(kFeatureAskPosition, reinterpret_cast<std::intptr_t>(&at), 0))
        position = at;
    hookKind = hook->kindCode;
    hookId = hook->id;
}

int PlanPoint::selectInRect(int x1, int y1, int x2, int y2)
{
    double sx = 0.0;
    double sy = 0.0;
    if (!screenPos(&sx, &sy))
        return 0;
    // The corners may come in either order, as a rectangle can be dragged any way. The border
    // itself is outside.
    const bool inside = sx > std::min(x1, x2) && sx < std::max(x1, x2) && sy > std::min(y1, y2) &&
                        sy < std::max(y1, y2);
    if (!inside)
        return 0;
    select(1);
    return 1;
}

Base* PlanPoint::pointedBy(int x, int y, int)
{
    double sx = 0.0;
    double sy = 0.0;
    if (!screenPos(&sx, &sy))
        return nullptr;
    // Whole pixels, as the map draws the point.
    const double dx = std::trunc(sx) - x;
    // With the point at x = 100.9 and on the click's row, a click at 104 is 4 pixels off and hits;
    // one at 105 is exactly 5 off and misses.
    const double dy = std::trunc(sy) - y;
    if (std::hypot(dx, dy) >= kHitRadius)
        return nullptr;
    select(1);
    return this;
}

int PlanPoint::endDrag()
{
    updateInterface();
    return 1;
}

// ---------------------------------------------------------------------------------------
// Links

void PlanPoint::setEntity(EntScnRep* owner)
{
    entity = owner;
    setScenario(owner ? owner->scenario : nullptr);
}

const char* PlanPoint::entityName() const
{
    return entity ? entity->name : "";
}

// Takes the link from the plan's current last point, so it must run before this point is appended
// if it is to inherit from its predecessor. An empty plan leaves the routine as it was.
void PlanPoint::inheritRoutine()
{
    if (entity && entity->plan && entity->plan->count() > 0)
        routine = entity->plan->points[entity->plan->count() - 1]->routine;
}

void PlanPoint::updateInterface()
{
    if (routine)
        setInterface(routine->interface.get());
}

// Sets are matched by name: a set of the sample's name stays and keeps the values entered in it,
// while another name replaces it with a clone. The object link is renewed in both cases.
void PlanPoint::setInterface(const UsrInterface* sample)
{
    if (!sample) {
        releaseInterface();
    } else if (!parameters || std::strcmp(parameters->name, sample->name) != 0) {
        releaseInterface();
        parameters = sample->clone();
    }
    if (parameters)
        parameters->object = this;
}

void PlanPoint::releaseInterface()
{
    if (!parameters)
        return;
    // shareCount counts the holders beyond the first. At 0 the decrement gives -1 and the last
    // holder deletes the set; at 1 it gives 0 and the set lives on for the other one.
    if (--parameters->shareCount < 0) {
        parameters->clear(kAnyType);
        delete parameters;
    } else if (parameters->object == this) {
        // The set stays with its other holders; it names none of them.
        parameters->object = nullptr;
    }
    parameters = nullptr;
}

const char* PlanPoint::checkErrors()
{
    return parameters ? parameters->errorText() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Copies and runs

void PlanPoint::copyTo(PlanPoint* target, bool runtime)
{
    if (runtime)
        Base::copyToRT(target);
    else
        Base::copyTo(target);
    target->id = id;
    target->routine = routine;
    target->hook = hook;
    target->hookKind = hookKind;
    target->hookId = hookId;
    target->position = position;
    target->inPlan = inPlan;
    target->grounded = grounded;
    target->runFlag = runFlag;
    target->done = done;
    target->onMap = onMap;
    target->connect = connect;
    target->routineId = routineId;
    target->frozen = frozen;
    target->entity = entity;
    target->plan = plan;
    target->scenario = scenario;
    // The target drops its own set first, or its share would be lost when the pointer is
    // overwritten.
    target->releaseInterface();
    if (!parameters)
        return;
    if (runtime) {
        // Shared: the set stays with its first holder.
        target->parameters = parameters;
        // Each shared pointer needs its own count, which the copy's releaseInterface takes back.
        // The set's object remains the original point.
        ++parameters->shareCount;
    } else {
        target->parameters = parameters->clone();
        target->parameters->object = target;
    }
}

// The caller owns the new point. Its values are those of the original, so a change made through
// either is seen by both.
PlanPoint* PlanPoint::runtimeClone()
{
    auto* copy = new PlanPoint("");
    copyTo(copy, true);
    return copy;
}

// Commits the parameter values that runStop reverts, so the two belong in pairs around a run.
// Run-time copies share the set and so are affected too.
void PlanPoint::runStart()
{
    runFlag = 0;
    done = 0;
    if (parameters)
        parameters->commit();
}

void PlanPoint::runStop()
{
    done = 0;
    if (parameters)
        parameters->revert();
}

void PlanPoint::sendInsert() const
{
    sendPosition("_PlanInsert");
}

void PlanPoint::sendUpdate() const
{
    sendPosition("_PlanUpdate");
}

void PlanPoint::sendPosition(const char* eventName) const
{
    if (!simulationActive())
        return;
    // The block starts zeroed so that bytes without a field are defined. A missing routine is sent
    // as -1, and the coordinates are narrowed to float.
    unsigned char data[kEventDataSize] = {};
    const LinkBytes block{data, sizeof data};
    block.setInt32(plan_block::kId, id);
    block.setInt32(plan_block::kOnMap, onMap);
    block.setInt32(plan_block::kConnect, connect);
    block.setInt32(plan_block::kRoutine, routine ? routine->id : -1);
    block.set(plan_block::kX, static_cast<float>(position.x));
    block.set(plan_block::kY, static_cast<float>(position.y));
    block.set(plan_block::kZ, static_cast<float>(position.z));
    guiEvents().push(eventName, entityName(), data, 0, 0);
}

void PlanPoint::requestValues() const
{
    BhvCommandBlock block;
    block.setEntityId(entity ? entity->id : 0);
    block.setType(kType);
    block.setEntityName(entityName());
    // The behaviour name field carries the point's id as text, the same key that pushInterface
    // uses for its values.
    block.setBehaviourName(std::to_string(id).c_str());
    guiEvents().push("_RequestUpd", "", block.data(), 0, 0);
}

int PlanPoint::pushInterface()
{
    return pushInterface(kFlushTries, kFlushWaitMs);
}

int PlanPoint::pushInterface(int tries, int waitMs)
{
    if (database().options.rtIntfc && simulationActive()) {
        char idText[16];
        std::snprintf(idText, sizeof idText, "%d", id);
        RtInterface& ring = guiInterface();
        // Returning before the reset keeps the changed marks, so the values can be pushed again
        // later.
        if (!sendValueMessage({entityName(), kType, idText}, parameters, ring))
            return 0;
        drainOverflow(ring, tries, waitMs);
    }
    if (parameters)
        parameters->reset();
    return 1;
}

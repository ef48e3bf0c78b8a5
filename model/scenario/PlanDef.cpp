/*
 * Keeps the plan of an entity: an ordered list of points that it owns, edits, measures, stores and
 * copies. The id of a point is its index in the list, so insertions, moves and removals end in
 * renumber; changeCount rises with them. add and insert both pass through admit, which names,
 * files, numbers, selects and sends the point. load only fills the list, and afterLoad has to
 * follow to relink and number the points.
 */
#include "model/scenario/PlanDef.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "model/entities/EntRep.h"

namespace {

int positionOf(const DArray<PlanPoint>& points, const PlanPoint* point)
{
    for (int i = 0; i < points.nbElem(); ++i)
        if (points[i] == point)
            return i;
    return -1;
}

double straightDistance(double x0, double y0, double z0, const WCoord& to)
{
    return std::sqrt((to.x - x0) * (to.x - x0) + (to.y - y0) * (to.y - y0) + (to.z - z0) * (to.z - z0));
}

constexpr int kEntityClass = 32;
constexpr int kPlayerClass = 64;

} // namespace

// A null entity, one that is no EntRep and one without a class name all fall back to "Entity".
// With orPlayer, a player class of the same name serves when no entity class has it.
ClassDef* routineClassOf(const EntScnRep* entity, bool orPlayer)
{
    const auto* named = dynamic_cast<const EntRep*>(entity);
    const char* className = named && named->className && *named->className ? named->className : "Entity";
    const ClassList& classes = database().classes;
    if (auto* found = dynamic_cast<ClassDef*>(classes.find(kEntityClass, className)))
        return found;
    return orPlayer ? dynamic_cast<ClassDef*>(classes.find(kPlayerClass, className)) : nullptr;
}

PlanDef::PlanDef(EntScnRep* owner) : entity(owner) {}

// copyFrom does not hand over the entity; setEntity gives the copy its owner.
PlanDef::PlanDef(const PlanDef& source) : BWin()
{
    copyFrom(source, *this, kDeepCopy);
}

PlanDef::~PlanDef()
{
    clear();
    closeWin();
}

PlanPoint* PlanDef::find(const char* pointName) const
{
    for (PlanPoint* point : points)
        if (pointName && std::strcmp(point->name, pointName) == 0)
            return point;
    return nullptr;
}

void PlanDef::clear()
{
    for (PlanPoint* point : points)
        point->clear();
    points.clean(MDELETE);
    ++changeCount;
}

// ---------------------------------------------------------------------------------------
// The list

const char* PlanDef::freeName() const
{
    // The result lives in one static buffer that the next call overwrites. The lowest free number
    // wins: with Pln1 and Pln3 in the list it is Pln2.
    static char candidate[Root::kNameSize];
    for (int counter = 1;; ++counter) {
        std::snprintf(candidate, sizeof candidate, "Pln%d", counter);
        if (!find(candidate))
            return candidate;
    }
}

// A point already in the list is not inserted twice, but it is selected and sent again. Numbering
// comes before sendInsert, so the point is sent with its place as id; pushInterface runs only
// while inPlan is still 0.
PlanPoint* PlanDef::admit(PlanPoint* point, int at)
{
    if (!point->name[0])
        point->rename(freeName(), 0);
    if (!point->entity)
        point->setEntity(entity);
    if (!points.hasElem(point))
        points.insElem(at, point, UNIQ);
    renumber();
    selectOnly(point);
    point->sendInsert();
    if (!point->inPlan)
        point->pushInterface();
    point->inPlan = 1;
    ++changeCount;
    return point;
}

PlanPoint* PlanDef::add(PlanPoint* point)
{
    if (!point)
        return nullptr;
    point->plan = this;
    return admit(point, -1);
}

PlanPoint* PlanDef::insert(PlanPoint* point)
{
    if (!point)
        return nullptr;
    point->plan = this;
    // The id the point came with is the wanted position. If the point at 2 is off the map and the
    // one at 3 is on it, an id of 2 becomes 3.
    int at = point->id;
    // A position before points off the map moves on past them.
    while (at > 0 && at < count() && !points[at]->onMap)
        ++at;
    return admit(point, at);
}

void PlanDef::renumber()
{
    for (int i = 0; i < count(); ++i)
        points[i]->id = i;
}

int PlanDef::moveUp(PlanPoint* point)
{
    const int at = positionOf(points, point);
    if (count() < 2 || at < 1)
        return 0;
    points.swap(at, at - 1);
    renumber();
    ++changeCount;
    return 1;
}

int PlanDef::moveDown(PlanPoint* point)
{
    const int at = positionOf(points, point);
    if (count() < 2 || at < 0 || at >= count() - 1)
        return 0;
    points.swap(at, at + 1);
    renumber();
    ++changeCount;
    return 1;
}

PlanPoint* PlanDef::findById(int pointId) const
{
    for (PlanPoint* point : points)
        if (point->id == pointId)
            return point;
    return nullptr;
}

template <class Picks>
void PlanDef::removeWhere(Picks picks)
{
    // Runs from the back, so a deletion does not shift the points still to be looked at.
    for (int i = count() - 1; i >= 0; --i) {
        PlanPoint* point = points[i];
        if (!picks(point))
            continue;
        point->clear();
        points.delElem(i, MDELETE);
        ++changeCount;
    }
    renumber();
}

void PlanDef::removeById(int pointId)
{
    // The match is by address, so one point at most goes, and an unknown id, giving null, removes
    // nothing.
    PlanPoint* first = findById(pointId);
    removeWhere([first](const PlanPoint* point) { return point == first; });
}

void PlanDef::forgetRoutine(const RoutineRep* routine)
{
    // Without this test a null routine would match, and delete, the points that have none.
    if (routine)
        removeWhere([routine](const PlanPoint* point) { return point->routine == routine; });
}

// The points take the plan pointer of the owner, so that pointer has to lead to this plan before
// the call. A null owner detaches them.
void PlanDef::setEntity(EntScnRep* owner)
{
    entity = owner;
    for (PlanPoint* point : points) {
        point->setEntity(owner);
        point->plan = owner ? owner->plan : nullptr;
    }
}

// Adds the way from the entity to the first point, if it has a record, and the legs between
// points; restartAtEnd adds no way back. An entity at (0, 0, 0) with XYZ points (3, 4, 0) and (3,
// 4, 12) gives 5 + 12 = 17.
float PlanDef::length() const
{
    double sum = 0.0;
    if (entity && entity->rec && count() > 0)
        sum += straightDistance(entity->rec->x(), entity->rec->y(), entity->rec->z(), points[0]->position);
    for (int i = 1; i < count(); ++i) {
        const WCoord& from = points[i - 1]->position;
        const WCoord& to = points[i]->position;
        sum += from.kind == WC_XYZ ? straightDistance(from.x, from.y, from.z, to) : WCoord::distanceTo(from, to);
    }
    return static_cast<float>(sum);
}

// ---------------------------------------------------------------------------------------
// Records

void PlanDef::save(FILE* file)
{
    saveNumbers(file, count());
    for (PlanPoint* point : points)
        point->save(file);
    saveNumbers(file, enabled, alwaysDisplay, restartAtEnd);
}

int PlanDef::load(FILE* file, int version)
{
    int32_t number = 0;
    if (!loadCount(file, "plan points", number))
        return 0;
    // The points wait here until the settings are read too, so a failure frees them and leaves the
    // list as it was.
    std::vector<std::unique_ptr<PlanPoint>> read;
    for (int i = 0; i < number; ++i) {
        auto point = std::make_unique<PlanPoint>("");
        if (!point->load(file, version))
            return 0;
        point->plan = this;
        read.push_back(std::move(point));
    }
    if (version >= kVersionPlanRestart) {
        if (loadNumbers(file, enabled, alwaysDisplay, restartAtEnd) != 3)
            return readFailure(file, "the settings of a plan");
    } else if (version >= kVersionPlanSettings) {
        if (loadNumbers(file, enabled, alwaysDisplay) != 2)
            return readFailure(file, "the settings of a plan");
    }
    for (std::unique_ptr<PlanPoint>& point : read)
        points.addElem(point.release(), MULTIPLE);
    return 1;
}

// Needed after load, which leaves the ids as the records gave them.
void PlanDef::afterLoad()
{
    for (PlanPoint* point : points)
        point->resetModified();
    unselectAll();
    renumber();
    ++changeCount;
}

void PlanDef::updateAltitudes()
{
    for (PlanPoint* point : points)
        point->ground();
}

void PlanDef::followHooks()
{
    // A point whose feature is not found keeps the hook it was read with.
    for (PlanPoint* point : points)
        if (point->hook)
            point->followHook();
}

// ---------------------------------------------------------------------------------------
// Copies

PlanDef* PlanDef::clone() const
{
    auto* copy = new PlanDef;
    copyFrom(*this, *copy, kRuntimeCopy);
    ++copy->changeCount;
    return copy;
}

// The points are appended, so the destination should start empty. The mode decides between full
// copies and the runtime clones that clone uses.
void PlanDef::copyFrom(const PlanDef& source, PlanDef& destination, CopyMode mode)
{
    destination.alwaysDisplay = source.alwaysDisplay;
    destination.enabled = source.enabled;
    destination.restartAtEnd = source.restartAtEnd;
    for (PlanPoint* point : source.points) {
        PlanPoint* copy = mode == kDeepCopy ? new PlanPoint(point) : point->runtimeClone();
        copy->plan = &destination;
        destination.points.addElem(copy, MULTIPLE);
    }
    destination.renumber();
    ++destination.changeCount;
}

// ---------------------------------------------------------------------------------------
// Selection and runs

int PlanDef::unselectAll()
{
    // The count returned is that of all points, not of those that were selected.
    for (PlanPoint* point : points)
        point->selected = 0;
    pointSelected = 0;
    return count();
}

void PlanDef::selectOnly(PlanPoint* point)
{
    unselectAll();
    point->select(1);
    pointSelected = 1;
}

PlanPoint* PlanDef::getSelected() const
{
    for (PlanPoint* point : points)
        if (point->selected)
            return point;
    return nullptr;
}

void PlanDef::routineDone(int index)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < count())
        points[index]->done = 1;
}

void PlanDef::planDone()
{
    for (PlanPoint* point : points)
        point->done = 1;
}

void PlanDef::runStart()
{
    runCounter = 0;
    for (PlanPoint* point : points)
        point->runStart();
}

void PlanDef::runStop()
{
    for (PlanPoint* point : points)
        point->runStop();
}

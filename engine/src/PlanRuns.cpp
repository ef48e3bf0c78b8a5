/*
 * Moves entities through the points of their designs' plans. attach() gives an entity an entry in
 * plans_ and indexes it by pointer; each follow() enters the current point if no routine is held,
 * ticks the routine and moves on once it is done. A call advances a plan by at most one point, so
 * the next routine gets its first tic on the following call. The cursor spares the lookup while
 * entities are stepped in the order they were attached.
 */
#include "PlanRuns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EngineLog.h"
#include "ModelRuns.h"
#include "engine/qx_param.h"
#include "launch/LinkLayout.h"
#include "qx_rtc.h"

// Reached means within one step at the current speed: at speed 20 and an integration time of 0.5,
// a point 8 away is reached and one 12 away is steered for. Without qx_rtc the step is 0, so only
// the exact position counts.
bool Qx_PlanPoint::reachedPos(double speed)
{
    if (!entity)
        return true;
    if (speed > 0)
        entity->setSpeed(static_cast<float>(speed));
    const double dx = coords.x - entity->pos.x;
    const double dy = coords.y - entity->pos.y;
    const double step = std::fabs(entity->getSpeed()) * (qx_rtc ? qx_rtc->getIntegrationTime() : 0);
    if (std::hypot(dx, dy) <= step)
        return true;
    // Headings count clockwise from north (+y).
    const auto heading = static_cast<float>(std::atan2(dx, dy));
    if (heading != entity->getHeading())
        entity->setHeading(heading);
    return false;
}

namespace brx_engine {

PlanRuns& PlanRuns::running()
{
    static auto* runs = new PlanRuns;
    return *runs;
}

void PlanRuns::attach(Qx_Entity& entity, const EntRep& design, const Qx_Entity* source)
{
    // A design without points gets no entry, so enter() can index the plan at 0.
    if (design.plan.empty())
        return;
    auto from = source ? index_.find(source) : index_.end();
    index_[&entity] = plans_.size();
    Held& held = plans_.emplace_back();
    held.entity = &entity;
    held.design = &design;
    if (from != index_.end()) {
        held.at = plans_[from->second].at;
        held.ended = plans_[from->second].ended;
    }
}

void PlanRuns::enter(Held& held)
{
    const PlanPointDef& point = held.design->plan[held.at];
    Qx_PlanPoint* made = point.routine >= 0 ? createPlanPoint(point.routine, held.entity) : nullptr;
    // The insert succeeds once per routine number, so a missing class is not logged again at every
    // entry.
    if (point.routine >= 0 && !made && logged_.insert(point.routine).second)
        logLine("The routine " + std::to_string(point.routine) + " of plan point <" + point.name + "> of <"
                + held.design->name + "> has no class in the simulation: the point is only reached");
    held.routine.reset(made ? made : new Qx_PlanPoint(0));
    Qx_PlanPoint& routine = *held.routine;
    routine.entity = held.entity;
    routine.Qx_Base::entity = held.entity;
    routine.scenario = held.entity->scenario;
    routine.setName(point.name.c_str());
    routine.coords = point.pos;
    routine.setDefault();
    std::vector<std::unique_ptr<UsrInterface>> owned;
    routine.setUserData(valueSets(point.values, owned));
    routine.chrono.reset();
    held.call = 0;
}

void PlanRuns::follow(Held& held)
{
    if (held.ended)
        return;
    if (!held.routine)
        enter(held);
    if (held.routine->tic(++held.call) != DONE)
        return;
    held.routine.reset();
    report(held, "_RoutineDone", static_cast<int>(held.at));
    if (++held.at < held.design->plan.size())
        return;
    report(held, "_PlanDone", 0);
    held.at = 0;
    if (!held.design->planLoops) {
        held.ended = true;
        held.entity->setSpeed(0);
    }
}

void PlanRuns::report(const Held& held, const char* name, int index)
{
    unsigned char data[evt::kDataSize] = {};
    std::memcpy(data, &index, sizeof index);
    if (qx_rtc)
        qx_rtc->sim_events.push(name, held.entity->getName(), data, 0);
}

void PlanRuns::stepAway(Qx_Entity& entity)
{
    auto found = index_.find(&entity);
    if (found == index_.end())
        return;
    // Puts the cursor behind the plan found: with plans A, B, C and B stepped first, it becomes 2
    // and C matches directly.
    cursor_ = found->second + 1;
    follow(plans_[found->second]);
}

void PlanRuns::clear()
{
    plans_.clear();
    index_.clear();
    cursor_ = 0;
    logged_.clear();
}

} // namespace brx_engine

/*
 * Carries one shown plan and one held follower through the life of a window: open takes the plan,
 * show starts the ticks, activate and tick hold a follower and rebuild the rows, close undoes it.
 * The held record belongs to the plan in plan_, so it is released before either of them changes. A
 * false from tick makes the timer callback ask for the window to close. Windows with a plan open
 * are chained through a static head, which is how closeShowing reaches them.
 */
#include "navigation/flightplan/FPlanRuntime.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "core/Format.h"
#include "database/MainHooks.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"

namespace {

constexpr double kKnotsPerMs = 1.9438461717893492;
constexpr double kNmiPerMetre = 0.0005399568034557236;
constexpr const char* kNone = "---";

// A follower's name, never read past its field.
std::string_view nameOf(const FltEntData& follower)
{
    return {follower.name, strnlen(follower.name, sizeof follower.name)};
}

// Compares by name, and is false when there is no current entity.
bool isCurrent(const FltEntData& follower)
{
    return currentEntity && nameOf(follower) == currentEntity->name;
}

// Exactly that many decimals, whatever the locale: 1852 m read "1.0" nautical miles.
std::string number(double value, int decimals)
{
    // to_chars writes no terminator, so the string is built from the two pointers. A value too
    // long for the 64 characters reads "---".
    char text[64];
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return done.ec == std::errc() ? std::string(text, done.ptr) : std::string(kNone);
}

std::string orNone(bool absent, double value, int decimals)
{
    return absent ? kNone : number(value, decimals);
}

} // namespace

FPlanRuntime::FPlanRuntime() = default;

// After close there is no record, plan or link left, and each step finds nothing to do. Otherwise
// the list forgets the form only if it still names this one, as another window may have replaced
// it.
FPlanRuntime::~FPlanRuntime()
{
    releaseRecord();
    if (plan_ && plan_->list && form_ && plan_->list->win == form_)
        plan_->list->win = nullptr;
    unlink();
}

bool FPlanRuntime::open(Base* object)
{
    auto* opened = dynamic_cast<FlightPlan*>(object);
    if (!opened || opened->type != FlightPlan::kType || !opened->list)
        return false;
    // Must precede the assignment of plan_: releaseRecord gives the follower back to whatever plan
    // is there.
    releaseRecord();
    plan_ = opened;
    caption = kCaption;
    rows.clear();
    planText.clear();
    entityText.clear();
    plan_->select(1);
    link();
    return true;
}

void FPlanRuntime::show(Form* form)
{
    if (!plan_)
        return;
    form_ = form;
    plan_->list->setWin(form);
    active_ = true;
    startTicks();
    plans.clear();
    planText = plan_->name;
    for (BaseObj* each : plan_->list->plans)
        plans.push_back({each->name, each->id});
}

// Releasing first keeps the count of holders balanced when the same follower is taken again. If
// the current entity does not fly the plan, no record is held and the rows stay empty until a tick
// takes the first follower.
bool FPlanRuntime::activate()
{
    if (!plan_)
        return false;
    releaseRecord();
    holdCurrent();
    showLegs();
    return true;
}

bool FPlanRuntime::tick()
{
    if (!plan_)
        return false;
    if (!currentEntity)
        return true;
    // With nothing held, the first follower of the plan is taken and its entity becomes the
    // current one. If the scenario has no entity of that name, the current entity stays and the
    // rows are shown all the same.
    if (!record_) {
        if (plan_->followers.nbElem() == 0)
            return true;
        FltEntData* first = plan_->followers[0];
        hold(first);
        // findEntity needs a terminated text, and the name field may fill its array without a
        // terminator.
        const std::string name(nameOf(*first));
        if (EntRep* entity = currentScenario ? currentScenario->findEntity(name.c_str()) : nullptr) {
            currentEntity = entity;
            if (MainApp)
                MainApp->showEntity("");
        }
        showLegs();
        return true;
    }
    if (record_->stale)
        return false;
    // The window switches only to an entity that flies this plan too; for another one it goes on
    // showing the follower it holds.
    if (!isCurrent(*record_) && plan_->findFollower(currentEntity->name)) {
        releaseRecord();
        holdCurrent();
    }
    showLegs();
    return true;
}

void FPlanRuntime::choosePlan(int index)
{
    if (!plan_ || index < 0 || index >= static_cast<int>(plans.size()))
        return;
    auto* chosen = dynamic_cast<FlightPlan*>(plan_->list->findById(FlightPlan::kType, plans[index].id));
    if (!chosen || chosen == plan_)
        return;
    // The record goes back to the plan it belongs to, before the plan changes.
    releaseRecord();
    plan_->unselect();
    plan_ = chosen;
    plan_->select(1);
    planText = plan_->name;
    entityText.clear();
    fillEntities();
    // No record is held at this point, so this empties the rows; the next tick takes a follower of
    // the new plan.
    showLegs();
}

// A choice that cannot be used or changes nothing returns true and leaves the window open. Only a
// missing current entity, or a follower whose entity is not in the scenario, returns false.
bool FPlanRuntime::chooseEntity(int index)
{
    if (!plan_ || index < 0 || index >= static_cast<int>(entities.size()))
        return true;
    // Found again by name: the follower listed may have left the plan since.
    FltEntData* chosen = plan_->findFollower(entities[index].c_str());
    if (!chosen)
        return true;
    if (!currentEntity)
        return false;
    if (isCurrent(*chosen))
        return true;
    releaseRecord();
    EntRep* entity = currentScenario ? currentScenario->findEntity(entities[index].c_str()) : nullptr;
    if (!entity)
        return false;
    currentEntity = entity;
    if (MainApp)
        MainApp->showEntity("");
    hold(chosen);
    showLegs();
    return true;
}

void FPlanRuntime::close()
{
    releaseRecord();
    if (ticks_)
        ticks_->stop();
    active_ = false;
    unlink();
    // Both pointers are cleared before the list or main window is told, so a nested call of close
    // returns at the null plan instead of closing twice.
    FlightPlan* shown = plan_;
    Form* form = form_;
    plan_ = nullptr;
    form_ = nullptr;
    if (!shown)
        return;
    // The list keeps one window: another runtime window may have taken its place there.
    if (form && shown->list->win == form)
        shown->list->closeWin();
    else if (form && MainApp)
        MainApp->unregisterDialog(form);
    shown->unselect();
}

// Needs plan_ whenever a record is held. record_ is cleared before the call because the plan may
// free the follower.
void FPlanRuntime::releaseRecord()
{
    if (!record_)
        return;
    FltEntData* released = record_;
    record_ = nullptr;
    plan_->releaseFollower(released);
}

void FPlanRuntime::showLegs()
{
    rows.clear();
    if (!plan_ || !record_ || record_->leg < 0 || record_->leg >= plan_->points.nbElem())
        return;
    // Runs before the rows are built, since they read the times from the points. At leg 2 of a
    // 5-point plan the rows are numbered 3, 4 and 5.
    plan_->computeTimes(record_->leg, record_);
    entityText = nameOf(*record_);
    for (int i = record_->leg; i < plan_->points.nbElem(); ++i)
        rows.push_back(rowOf(*plan_->points[i], i, *record_));
}

// Zero in a point's speed or altitude means not given. The 14 values follow the order of the
// columns, so a change here must match kColumns and the grid.
FPlanRuntime::Row FPlanRuntime::rowOf(const FlightPoint& point, int index, const FltEntData& record)
{
    const float speed = point.speed != 0 ? point.speed : record.speed;
    const float altitude = point.altitude != 0 ? point.altitude : record.altitude;
    return {std::to_string(index + 1),
            point.name,
            point.icao,
            point.desc,
            orNone(point.frequency == 0, point.frequency, 1),
            number(point.pos.getLat(), 2),
            number(point.pos.getLon(), 2),
            point.codeText(),
            number(radToDeg360(point.track), 0),
            number(speed * kKnotsPerMs, 0),
            orNone(point.distance <= 0, point.distance * kNmiPerMetre, 1),
            altitudeText(altitude),
            point.eta > 0 ? secondsToText(point.eta) : kNone,
            point.remark() ? point.remark() : ""};
}

void FPlanRuntime::closeShowing(FlightPlan* plan)
{
    for (FPlanRuntime* each = first_; each;) {
        // Read before the request, because closing unlinks the window and clears its next_, which
        // would end the walk early.
        FPlanRuntime* next = each->next_;
        if (each->plan_ == plan)
            each->requestClose();
        each = next;
    }
}

void FPlanRuntime::useTicks(TickSource* source)
{
    if (ticks_ && active_)
        ticks_->stop();
    ticks_ = source;
    if (active_)
        startTicks();
}

// The callback captures this, so the source must be stopped before the window object goes.
void FPlanRuntime::startTicks()
{
    if (ticks_)
        ticks_->start([this] {
            if (!tick())
                requestClose();
            else if (ticked)
                ticked();
        });
}

void FPlanRuntime::requestClose()
{
    if (closeWindow)
        closeWindow();
    else
        close();
}

// Does not release a record held before; callers must have none, or its holder would never be
// given back.
void FPlanRuntime::hold(FltEntData* follower)
{
    plan_->holdFollower(follower);
    record_ = follower;
}

void FPlanRuntime::holdCurrent()
{
    if (FltEntData* followed = currentEntity ? plan_->findFollower(currentEntity->name) : nullptr)
        hold(followed);
}

void FPlanRuntime::fillEntities()
{
    entities.clear();
    for (const FltEntData* follower : plan_->followers)
        entities.emplace_back(nameOf(*follower));
}

void FPlanRuntime::link()
{
    if (next_ || first_ == this)
        return;
    next_ = first_;
    first_ = this;
}

void FPlanRuntime::unlink()
{
    // Walks the links themselves, so the head and a middle entry are removed alike. A window not
    // in the chain is left untouched.
    for (FPlanRuntime** at = &first_; *at; at = &(*at)->next_)
        if (*at == this) {
            *at = next_;
            next_ = nullptr;
            return;
        }
}

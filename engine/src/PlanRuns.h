#pragma once

// The plans the entities follow: point after point, the routine of the point (made through the
// generated factory, given the point's values) called each cycle after the entity's behaviours
// until it answers DONE; then "_RoutineDone" with the point's index, and after the last point
// "_PlanDone", and the plan starts over or the entity stops.

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/qx_db.h"
#include "qx_scenarios.h"

namespace brx_engine {

class PlanRuns {
public:
    PlanRuns() = default;
    PlanRuns(const PlanRuns&) = delete;
    PlanRuns& operator=(const PlanRuns&) = delete;

    // The running simulation's, never destroyed: the engine clears it at each run's end.
    static PlanRuns& running();

    // A copy heads for the point its source heads for, or has ended as it has.
    void attach(Qx_Entity& entity, const EntRep& design, const Qx_Entity* source = nullptr);
    void beginCycle() { cursor_ = 0; }
    // Plans are attached between cycles only: the answer stands through a cycle.
    bool holdsAny() const { return !plans_.empty(); }
    // In the entity pass, after the entity's behaviours and models.
    void step(Qx_Entity& entity)
    {
        if (plans_.empty())
            return;
        if (cursor_ < plans_.size() && plans_[cursor_].entity == &entity)
            follow(plans_[cursor_++]);
        else
            stepAway(entity);
    }
    // Deletes the routines; a new run logs again.
    void clear();

private:
    struct Held {
        Qx_Entity* entity = nullptr;
        const EntRep* design = nullptr;
        size_t at = 0;
        std::unique_ptr<Qx_PlanPoint> routine;
        int call = 0;
        bool ended = false;
    };

    void follow(Held& held);
    void stepAway(Qx_Entity& entity);
    // The routine of the held point, ready for its first call.
    void enter(Held& held);
    void report(const Held& held, const char* name, int index);

    std::vector<Held> plans_;
    std::unordered_map<const Qx_Entity*, size_t> index_;
    size_t cursor_ = 0;
    std::set<int> logged_;
};

} // namespace brx_engine

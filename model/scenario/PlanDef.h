#pragma once

// Not built yet: the plan of an entity and its points, as far as the entity reaches them: the
// points, the enabled, frozen and run words and the redraw counter. The scenarios subsystem
// replaces it.

#include <cstdint>

#include "core/Array.h"

class EntScnRep;

class PlanPoint {
public:
    static constexpr int kType = 93;

    int32_t id = 0;
    int32_t frozen = 0;
    int32_t hook = 0;  // the point's first own word
    int16_t selected = 0;
    EntScnRep* owner = nullptr;  // the entity whose plan holds the point
};

class PlanDef {
public:
    explicit PlanDef(EntScnRep* owner) : entity(owner) {}
    // A copy of the plan's words and points, tied to another entity.
    PlanDef(const PlanDef& other, EntScnRep* owner) : PlanDef(owner)
    {
        enabled = other.enabled;
        frozen = other.frozen;
        for (PlanPoint* point : other.points) {
            auto* copy = new PlanPoint(*point);
            copy->owner = owner;
            points.addElem(copy, MULTIPLE);
        }
    }
    PlanDef(const PlanDef&) = delete;
    PlanDef& operator=(const PlanDef&) = delete;

    int count() const { return points.nbElem(); }
    // Deletes every point.
    void clear() { points.clean(MDELETE); }
    void addPoint(PlanPoint* point)
    {
        point->owner = entity;
        points.addElem(point, UNIQ);
    }
    // Takes the point out and deletes it.
    void removePoint(PlanPoint* point) { points.delItem(point, MDELETE, 1); }
    void tieTo(EntScnRep* owner)
    {
        entity = owner;
        for (PlanPoint* point : points)
            point->owner = owner;
    }
    void unselectAll()
    {
        for (PlanPoint* point : points)
            point->selected = 0;
        pointSelected = 0;
    }
    // Selects the point alone; the plan then has a selected point.
    void selectOnly(PlanPoint* point)
    {
        unselectAll();
        point->selected = 1;
        pointSelected = 1;
    }
    // Moves the points that follow the entity: none does yet.
    void updatePoints() {}
    // The simulation reports a routine of the plan done, or the whole plan: nothing follows
    // yet.
    void routineDone(int32_t) {}
    void planDone() {}

    EntScnRep* entity;
    DArray<PlanPoint> points;
    int32_t enabled = 0;
    int32_t frozen = 0;
    int16_t redraw = 0;
    int16_t pointSelected = 0;
    int32_t changed = 0;
};

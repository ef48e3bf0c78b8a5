#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "database/BWin.h"
#include "model/scenario/PlanPoint.h"

class ClassDef;
class EntScnRep;
class RoutineRep;

// The user class of an entity's routines: the entity class (type 32) named like the entity's
// class ("Entity" when it names none), else, when asked, the player class (type 64) of that name.
ClassDef* routineClassOf(const EntScnRep* entity, bool orPlayer);

// The plan of an entity: its plan points in plan order, each point's id equal to its position.
// The plan owns and deletes its points; the entity owns the plan.
class PlanDef : public BWin {
public:
    explicit PlanDef(EntScnRep* owner = nullptr);
    // A plan without entity holding full copies of the source's points and settings.
    PlanDef(const PlanDef& source);
    ~PlanDef() override;
    PlanDef& operator=(const PlanDef&) = delete;

    int count() const { return points.nbElem(); }
    // The first point of exactly that name, or none.
    PlanPoint* find(const char* pointName) const;
    // Clears and deletes every point.
    void clear();
    // Appends the point (once), numbers, selects it alone and tells the running simulation;
    // a point new to plans pushes its parameter values too.
    PlanPoint* add(PlanPoint* point);
    // As add, at the position the point's id asks for, past the points off the map there.
    PlanPoint* insert(PlanPoint* point);
    void renumber();
    // 1 when the point swapped with its neighbour (ids renumbered), else 0.
    int moveUp(PlanPoint* point);
    int moveDown(PlanPoint* point);
    PlanPoint* findById(int pointId) const;
    // Deletes the point of the id; the rest are renumbered.
    void removeById(int pointId);
    // Deletes every point that runs the routine; the rest are renumbered.
    void forgetRoutine(const RoutineRep* routine);
    void setEntity(EntScnRep* owner);
    // From the entity's current position through every point, in metres for flat positions.
    float length() const;
    void save(FILE* file);
    // 0 (logged with the place) when broken; then no point read is kept.
    int load(FILE* file, int version);
    // Relinks every point after the database is read, unselects and numbers them.
    void afterLoad();
    void updateAltitudes();
    // The hooked points follow their features.
    void followHooks();
    // A run-time copy: the points share their parameter sets with this plan's.
    PlanDef* clone() const;
    enum CopyMode { kDeepCopy, kRuntimeCopy };
    static void copyFrom(const PlanDef& source, PlanDef& destination, CopyMode mode);
    // Clears every point's selection; answers the number of points.
    int unselectAll();
    // Selects the point alone; the plan then has a selected point.
    void selectOnly(PlanPoint* point);
    PlanPoint* getSelected() const;
    // "_RoutineDone" of the point at the index (others ignored) and "_PlanDone".
    void routineDone(int index);
    void planDone();
    // Every point's share of the run's start and stop.
    void runStart();
    void runStop();

    int32_t alwaysDisplay = 1;
    int32_t enabled = 1;
    int32_t runCounter = 0;
    int32_t restartAtEnd = 0;
    int32_t changeCount = 1;
    EntScnRep* entity = nullptr;
    DArray<PlanPoint> points;
    int32_t frozen = 0;         // the whole plan frozen by the running simulation
    int16_t redraw = 0;         // the map redraws the plan
    int16_t pointSelected = 0;  // a point of the plan is selected

private:
    PlanPoint* admit(PlanPoint* point, int at);
    const char* freeName() const;
    // Deletes the points the test picks, renumbers the rest; changeCount + 1 for each.
    template <class Picks>
    void removeWhere(Picks picks);
};

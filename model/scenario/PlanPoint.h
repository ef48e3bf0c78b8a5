#pragma once

#include <cstdint>
#include <cstdio>

#include "core/WCoord.h"
#include "database/Base.h"

class EntScnRep;
class PlanDef;
class RoutineRep;
class ScnRep;
class TerrainRep;
class UsrInterface;
class Feature;

// A goal of an entity's plan: a place, optionally following a map feature, with the routine the
// entity runs there and the values the point gives to the routine's parameters.
class PlanPoint final : public Base {
public:
    static constexpr int kType = 93;
    // Within this many pixels of the click (exclusive) the point is hit.
    static constexpr double kHitRadius = 5.0;

    // Placed under the screen pixel; an empty or missing name gives "Pln".
    PlanPoint(int sx, int sy, const char* pointName);
    explicit PlanPoint(const char* pointName = nullptr);
    // A full copy of source (not a run-time copy).
    explicit PlanPoint(PlanPoint* source);
    ~PlanPoint() override;

    PlanPoint(const PlanPoint&) = delete;
    PlanPoint& operator=(const PlanPoint&) = delete;

    // Frees the description and releases the parameter set.
    void clear() override;
    // The base record, the position, the routine line, the parameter set and the hook line.
    void save(FILE* file) override;
    // The counterpart for every version; 0 (logged with the place) when the record is broken.
    int load(FILE* file, int version) override;
    // A screen offset from the map's move commands, as a world offset at the map's scale.
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override { drag(point.x, point.y); }
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    Base* clone() override { return new PlanPoint(this); }
    // Plan points are drawn by the map display.
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    // The after-load relink of the routine, the parameter set and the hook.
    void resetModified() override;
    int endDrag();
    void updateInterface() override;
    const char* checkErrors() override;
    const char* conditionText() override { return nullptr; }

    void setEntity(EntScnRep* owner);
    void setScenario(ScnRep* owner) { scenario = owner; }
    // Places the point under the pixel; a locked point stays.
    void setScreenPos(int sx, int sy);
    // Hooks the point to a feature under the pixel, or places it there.
    void drag(int sx, int sy);
    // A grounded point takes the terrain's altitude.
    void ground();
    void followHook();
    // The routine of the plan's last point.
    void inheritRoutine();
    // Keeps a set of the template's name, else takes a clone of it; none releases the set.
    void setInterface(const UsrInterface* sample);
    void releaseInterface();
    void runStart();
    void runStop();
    // Every field; a run-time copy shares the parameter set, a full one clones it.
    void copyTo(PlanPoint* target, bool runtime);
    PlanPoint* runtimeClone();

    // "_PlanInsert" and "_PlanUpdate" while the simulation runs or is paused.
    void sendInsert() const;
    void sendUpdate() const;
    // The point's changed parameter values into the interface ring; the changed marks are
    // reset whatever the run state. 0 when a value does not fit the ring (nothing sent). The
    // overflow is flushed at most tries times, waitMs apart.
    int pushInterface();
    int pushInterface(int tries, int waitMs);
    // "_RequestUpd": the simulation is asked for the point's current parameter values.
    void requestValues() const;

    // The screen pixel of the position; false without terrain.
    bool screenPos(double* sx, double* sy) const;

    RoutineRep* routine = nullptr;
    Feature* hook = nullptr;
    int32_t hookKind = -1;
    int32_t hookId = -1;
    WCoord position;
    int32_t inPlan = 0;
    int32_t grounded = 1;
    int32_t runFlag = 0;
    int32_t done = 0;
    int32_t onMap = 1;
    int32_t connect = 1;
    int32_t routineId = -1;
    int32_t frozen = 0;  // frozen by the running simulation's "_FreezePlan"
    EntScnRep* entity = nullptr;
    PlanDef* plan = nullptr;
    UsrInterface* parameters = nullptr;  // shared with the run-time copies
    ScnRep* scenario = nullptr;

private:
    void sendPosition(const char* eventName) const;
    TerrainRep* terrain() const;
    void resolveHook();
    const char* entityName() const;
};

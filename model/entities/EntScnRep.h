#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Array.h"
#include "core/WCoord.h"
#include "database/Base.h"
#include "model/entities/EntRecord.h"

class Draw;
class Form;
class HTrackRep;
class OrbitRep;
class PlanDef;
class PlanPoint;
class ScnRep;
class TerrainRep;

// The entity core that scenario entities and catalog entries share: the runtime record, the
// unit membership, the plan, the track, the orbit link and the handling on the map.
//
// The record is a private copy held in the entity until the entity attaches to a slot of the
// shared entity pool; from then on it is the slot, which the simulation reads and writes too.
//
// translate, moveTo, selectInRect and pointedBy are the map operations here; the database
// entity overrides them for its diagram, so the map calls them qualified (EntScnRep::...).
class EntScnRep : public Base {
public:
    explicit EntScnRep(int type);
    ~EntScnRep() override;

    EntScnRep(const EntScnRep&) = delete;
    EntScnRep& operator=(const EntScnRep&) = delete;

    // Empties the members (their unit link goes), leaves its unit, frees the note and the
    // runtime text, the private record, the track and the plan; unless destroying, releases the
    // orbit and tells the Ent, Plan and 3-D editor plug-ins (23).
    void clear() override;
    // Refuses an empty name and, with check 1, one that another entity of the scenario (a
    // catalog entry: of the current scenario's catalog) carries.
    int rename(const char* text, int check) override;
    // By screen pixels, through the terrain's zoom and map scale.
    void translate(int dx, int dy) override;
    // To a screen point, when the entity is picked.
    void moveTo(CanvasPoint point) override;
    // Selects the entity when its symbol lies strictly inside the rectangle.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The entity when the pointer lies within 9.6 pixels of its screen point on both axes.
    Base* pointedBy(int x, int y, int mode) override;
    void draw(Canvas*, int) override {}
    // Adds n to the selection of the entity and of its design entity; 0 clears both.
    void select(int n) override;
    // The after-load step.
    void resetModified() override { fixAfterLoad(); }
    // The base record, the position, geodetic, state and unit lines, the member names, the
    // track and plan flags and the map handle.
    void save(FILE* file) override;
    // The counterpart for every version; 0 (logged with the place in the file) when broken.
    int load(FILE* file, int version) override;
    // The short record of files before version 48: the record of load from version 48 on, else
    // nothing.
    int loadLegacy(FILE* file, int version);

    // Resolves the member names read with a unit and the unit id read with a member; warns
    // ("Aggregate") about what it cannot find. A member that would close a cycle, or that
    // another unit holds already, is dropped with a log line.
    virtual void fixAfterLoad();
    virtual void setScenario(ScnRep* owner);
    void setType(int typeId);
    void enable();
    void disable();

    // The core copies: the target gets a private copy of the record (runtime 0, sourceId the
    // low 16 bits of this id), the note, the track settings and the plan; no runtime text,
    // design entity, hook window, orbit, unit or members. copyTo gives the target id -1,
    // copyToRT keeps the id.
    void copyTo(EntScnRep* target);
    void copyToRT(EntScnRep* target);

    // The pool: points the entity at its slot (see the pool's rules in the source).
    void attachPool(int index);
    // The text the simulation sent for the entity: at most 255 characters of text[0..length),
    // kept in a buffer made on first use.
    void setRuntimeText(const char* text, size_t length);
    // Shows the hook window of the runtime entity of the entity's name in its scenario (none:
    // nothing), made and registered with the main window as owned the first time.
    static void openHookWindow(EntScnRep* entity);
    // Closes the hook window, which lets go of the entity; the slot is empty afterwards.
    void closeHookWindow();
    // Clears the once-per-run report that the pool is too small; the scenario calls it at
    // the run stop.
    static void resetPoolWarning();

    // The plan: each operation tells the running simulation.
    void clearPlan();
    void removePlanPoint(PlanPoint* point);
    void enablePlan();
    void freezePlan(PlanPoint* point);
    void releasePlan(PlanPoint* point);
    // Appends the point, creating the plan on first use.
    PlanPoint* newPlanPoint(PlanPoint* point);
    // Inserts the point at the index of its id; refuses (null) a point without routine.
    PlanPoint* addPlanPoint(PlanPoint* point);

    // The map.
    // The screen point of the record; false when there is no terrain or the point is not a
    // finite value inside the int range.
    bool screenPos(CanvasPoint* out) const;
    // By world units; tells the running simulation.
    void moveBy(double dx, double dy);
    void setPosition(double x, double y);
    // Where its file puts it, locked or not: a lock keeps the user from moving it, not a read.
    void placeAt(double x, double y);
    void fitToTerrain();
    double terrainAlt() const;
    // The track while running, the plug-ins' drawings, and a red cross over an entity in error.
    void draw(Draw* draw);
    // The symbol of an entity without one where any of it shows: the drawing the entity slot's
    // default library makes, and the map's while that slot is unbound.
    void drawDefaultSymbol(Draw* draw) const;
    TerrainRep* terrain() const;

    // Units.
    int makeUnit(int16_t state);
    // Refuses a member that is this unit or holds it up the chain.
    int joinUnit(EntScnRep* member);
    int leaveUnit(EntScnRep* member);
    int freeUnit();
    void detachMembers();
    // Whether other is this entity or a unit it belongs to, however far up.
    bool within(const EntScnRep* other) const;
    // Whether other is a unit whose record holds this one's, however far up, while it is read.
    bool readWithin(const EntScnRep* other) const;

    EntRecord* rec = nullptr;
    EntScnRep* unit = nullptr;       // the unit this entity is a member of
    const EntScnRep* readUnder = nullptr;  // while its record is read, the unit whose record holds it
    HTrackRep* track = nullptr;      // owned
    PlanDef* plan = nullptr;         // owned
    OrbitRep* orbit = nullptr;       // the orbit that drives the entity; not owned
    int16_t dragOn = 0;              // the map pane's drag of heading or speed
    int16_t dragKind = 0;
    WCoord dragStart;
    int16_t handleState = 0;         // the map's direction handle: 0 idle, 1 grabbed, 2 dragging
    int16_t handleLen = 15;
    int16_t handleWords[2] = {100, 50};  // the map pane's own
    float handleAngle = 1.0471975803375244f;
    KArray<EntScnRep> members;       // of a unit; not owned
    std::vector<std::string> memberNames;  // of a unit just read, until fixAfterLoad resolves them
    int16_t ownsRec = 1;
    int16_t moveMembers = 1;
    int16_t highlight = 0;           // highlight mark, cleared with the selection
    char* rtText = nullptr;          // the simulation's text, 256 bytes
    Form* hookWin = nullptr;         // the live hook window
    int16_t copyRecOnAttach = 1;     // 1 the record goes into the slot, 2 the slot's values stay
    EntScnRep* designEnt = nullptr;  // the design entity a copy was made from
    char* note = nullptr;
    ScnRep* scenario = nullptr;
    int16_t pickState = 0;           // 1 hit, -1 not hit
    int16_t quickSetter = 0;         // the map's azimuth and speed setter is shown
    WCoord quickSetterAnchor;        // the world position the setter turns around
    int16_t placed = 0;              // placed on the map or pasted: a scenario keeps its position
    int16_t pendingPlanPoint = 0;    // the next map press adds a plan point: > 0 after the selected, < 0 at it
    int16_t origin = 0;              // a runtime player: 1 built at the start, 2 made by an event

    // The record, zero but enabled, shown and health 100, owned.
    void newRecord();

protected:
    // The core of a copy: no name and a zeroed private record, both filled by the copy.
    EntScnRep(int type, FixedName name);
    // Set by a subclass's destructor once it has run clear(): nothing is left for the core's.
    bool coreCleared_ = false;
    // Empties the members; their unit link goes, their unit id stays.
    void dropMembers();
    // Moved by that much with its members that move with it, locked or not.
    void shiftBy(double dx, double dy);
    // Moved to the place, its members that move with it by that much.
    void shiftTo(double x, double y, double dx, double dy);
    // A simulation event from this entity with data at the start of its block, while the
    // simulation runs or is paused.
    void sendEvent(const char* eventName, const void* data, size_t size) const;

private:
    void saveMemberNames(FILE* file) const;
    int loadState(FILE* file, int version);
    int loadUnit(FILE* file, int version);
    int loadTrackAndPlan(FILE* file, int version);
    int loadHandle(FILE* file, int version);
    void dropRecord();
    EntRecord ownRecord_{};  // the private record
    void copyCore(EntScnRep* target);
    // The plan copy becomes the target's, tied to it.
    static void takePlan(EntScnRep* target, PlanDef* copy);
    PlanPoint* joinPlan(PlanPoint* point, PlanPoint* (PlanDef::*place)(PlanPoint*));
    // Freezes (1) or releases (0) a point, or the whole plan for none, while running.
    void setFrozen(PlanPoint* point, int32_t frozen, const char* eventName);
};

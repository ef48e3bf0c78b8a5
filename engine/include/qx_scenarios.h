#pragma once

// The runtime objects of a scenario: scenario, player, entities and their entry and exit points.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/WCoord.h"
#include "engine/qx_array.h"
#include "engine/qx_param.h"
#include "engine/qx_platform.h"
#include "engine/qx_text.h"
#include "engine/qx_types.h"
#include "engine/qx_world.h"

class Qx_Scenario;
class Qx_Entity;
class Qx_Model;
class Qx_Network;
// The root classes the generated header declares.
class Scenario;
class Player;
class Entity;
class Qx_Logic;
class Qx_Knowledge;
class Qx_Group;
class OpenGlLib;
struct GphItem;

namespace brx_engine {
class Database;
class EntityPool;
class EntRep;
class ScnRep;

// What a run makes of a kind lies side by side in blocks of the engine, each from a cache line,
// in the order it was made, on huge pages once there are many: entities, their behaviours and
// their items.
class InRunBlocks {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size);
};
} // namespace brx_engine

// The simulation time in seconds of the running scenario.
double qx_simTime();

// The time since a node was entered.
class Qx_Chrono {
public:
    void reset() { start_ = qx_simTime(); }
    // Seconds of simulation time since the reset; the name tells what is timed.
    double time(const char* = NULL) const { return qx_simTime() - start_; }

private:
    double start_ = 0;
};

// The event a behaviour starts without.
inline Event* const noEvent = nullptr;

// The autopilot of an entity's dynamics.
class Qx_Dynamics {
public:
    void switchAutoPilot(int on) { autoPilot = on; }
    int autoPilot = 0;
};

// The facts a runtime object loads: name and value, for its design object. Few objects load
// any, so the lists are made on the first fact and every other object carries one pointer.
class Qx_FactBase {
public:
    struct Facts {
        std::vector<std::string> names;
        std::vector<int> values;
    };
    void add(const char* name, int value, const void*)
    {
        if (!facts_)
            facts_ = std::make_unique<Facts>();
        facts_->names.push_back(name ? name : "");
        facts_->values.push_back(value);
    }
    // The facts loaded; null before the first.
    const Facts* facts() const { return facts_.get(); }

private:
    std::unique_ptr<Facts> facts_;
};

// What every runtime object has: kind, id, name and the scenario it lives in.
class Qx_Base {
public:
    Qx_Base(int type, int id) : id(id), type_(type) {}
    virtual ~Qx_Base() = default;
    Qx_Base(const Qx_Base&) = delete;
    Qx_Base& operator=(const Qx_Base&) = delete;

    int getId() const { return id; }
    int isType(int type) const { return type_ == type; }
    // The name's buffer, NAME_SIZE bytes and writable, is made on the first use: most runtime
    // objects never have one, and the cycle's lines stay free of it.
    char* getName() { return ownName().text; }
    void setName(const char* name) { qx_strcpy(ownName().text, name); }

    virtual void init(int, MData*) {}
    virtual int tic() { return AGAIN; }
    virtual void react(Event*) {}
    // The event react() is handling, kept by the kinds that read it.
    virtual void setEvent(Event*) {}
    virtual void clearEvent() {}
    // The table's object id, given after it is made.
    void setId(int value) { id = value; }
    // A runtime object whose design object is disabled.
    void disable() { disabled_ = true; }
    bool isDisabled() const { return disabled_; }

protected:
    // Beside the virtual table, in the line the cycle reads first.
    int id;  // the generated lookups of the entities' point tables compare it

private:
    int type_;

public:
    // The networks of the simulation, set while it runs.
    static inline Qx_Network* network = nullptr;
    Qx_Scenario* scenario = nullptr;
    // The entity and the model a component or data model runs for.
    Qx_Entity* entity = nullptr;
    Qx_Model* model = nullptr;
    int copied = 0;

private:
    // Beside copied, in what would be padding.
    bool disabled_ = false;

public:
    Qx_FactBase fbase;

private:
    struct Name {
        char text[NAME_SIZE] = "";
    };
    Name& ownName()
    {
        if (!name_)
            name_ = std::make_unique<Name>();
        return *name_;
    }
    std::unique_ptr<Name> name_;
};

class Qx_Point : public Qx_Base, public brx_engine::InRunBlocks {
public:
    Qx_Point(int type, int id, int ptype, int pid) : Qx_Base(type, id), ptype(ptype), pid(pid) {}
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }

    int ptype;
    int pid;
    Qx_Entity* entity = nullptr;
    Qx_Logic* logic = nullptr;
    Qx_Knowledge* knowledge = nullptr;
    Qx_Base* parent = nullptr;   // the node that carries the point
    Qx_Group* group = nullptr;   // the group holding the point, if any
};

class Qx_Entity : public Qx_Base, public brx_engine::InRunBlocks {
public:
    Qx_Entity(int type, int id) : Qx_Base(type, id) {}
    Qx_Entity(Qx_Entity* base, char* name = NULL);
    Qx_Entity(Qx_Entity* base, WCoord& pos, char* name = NULL);
    Qx_Entity(char* catalog, char* name = NULL);
    Qx_Entity(char* catalog, WCoord& pos, char* name = NULL);
    // Deletes its logics and knowledge.
    ~Qx_Entity() override;

    virtual void draw() {}
    virtual PointTbl* getPointTbl() { return NULL; }
    virtual Qx_Point* createPoint(int, int, int, int) { return NULL; }

    // A record handed out can be written at any time: the pool is then written after the whole
    // cycle, as long as the entity lives.
    EntityExport* getExport() { return handedOut_ ? &record_ : handOut(); }
    void setSpeed(float speed)
    {
        record_.speed = speed;
        changed();
    }
    void setHeading(float heading)
    {
        record_.heading = heading;
        changed();
    }
    void setPitch(float pitch)
    {
        record_.pitch = pitch;
        changed();
    }
    void setRoll(float roll)
    {
        record_.roll = roll;
        changed();
    }
    void setAltitude(double altitude) { pos.z = altitude; }
    float getSpeed() const { return record_.speed; }
    float getHeading() const { return record_.heading; }
    void setPos(double x, double y) { pos.x = x, pos.y = y; }
    void initPos(WCoord& at) { pos = at; }
    // An event of the entity's own, for its behaviours' triggers in the next cycle.
    void raiseEvent(const char* name, int code, void* data);
    Qx_Dynamics* getDyn() { return &dynamics_; }
    // A unit and its members move together. One being made has its members still to come.
    int isUnit() const
    {
        constexpr size_t flag = EntRecord::isUnitAt - offsetof(EntityExport, kinds);
        return members.size() > 0 || (record_.kinds[flag] | record_.kinds[flag + 1]) != 0;
    }
    void setUnitPos(double x, double y) { setPos(x, y); }
    // The entity's behaviour of the kind (TT_Logic, TT_Knowledge, TT_Component, TT_DataModel)
    // and name, a model's item by its own name or its attachment's; null for none.
    Qx_Base* find(int type, const char* name);
    Qx_Base* findComponent(const char* name) { return find(TT_Component, name); }
    Qx_Base* getComponent(const char* name) { return find(TT_Component, name); }
    Qx_Base* findDataModel(const char* name) { return find(TT_DataModel, name); }
    // The event the entity's react() is handling.
    void setEvent(Event* event) override { event_ = event; }
    void clearEvent() override { event_ = nullptr; }
    Event* gEvent() const { return event_; }
    // The steps of a runtime entity made from a base or a catalog entry.
    void relink() {}
    void initiate(Event*, Qx_Scenario*) {}
    void inform(int, Qx_Scenario*) {}
    // Moves the entity along its heading at its speed for seconds.
    void move(double seconds);
    // An entity of another federate, moved by its reflected values.
    int isExternal() const { return external_; }
    void setExternal() { external_ = true; }
    int isNotName(const char* name) { return !SAMESTR(getName(), name); }
    void rename(const char* name) { setName(name); }
    // Takes the entity out of the run: disabled, it no longer cycles.
    void remove();

private:
    friend class Qx_RTC;
    friend class brx_engine::EntityPool;
    // A change of the record after the cycle wrote its slot: the slot is written again at the
    // cycle's end.
    void changed()
    {
        if (pooled_)
            unpool();
    }
    void unpool();
    EntityExport* handOut();
    // Made while the scenario runs, from the catalog entry of the name or from the base: the
    // design the engine made for it, its record and its name (the one given, else the design's).
    void madeFrom(const char* catalog, Qx_Entity* base, char* name);
    // The record an entity starts with: zeros but the enabled flag.
    static EntityExport enabledRecord()
    {
        EntityExport record = {};
        record.status[EntRecord::enabledAt - offsetof(EntityExport, status)] = 1;
        return record;
    }

    // What the runs of an entity are besides its tic(): its logics' and knowledge's tic(), and
    // the flows of the behaviours the engine attached to them.
    static constexpr std::uint8_t kTics = 1;
    static constexpr std::uint8_t kFlows = 2;
    // Its one logic, without knowledge, has its run: the run ticks it, and the cycle reads no
    // list of logics.
    static constexpr std::uint8_t kLoneRun = 4;

    // What the cycle reads and writes of every entity, in the three lines after the base's:
    // the record, the position and the course. A step of a straight move writes one line.
    alignas(64) EntityExport record_ = enabledRecord();
    // In the record's padding: whether the slot holds the record as it is, and the entity's
    // runs (without any, the cycle asks for none and reads no list of them).
    bool pooled_ = false;
    std::uint8_t runs_ = 0;

public:
    WCoord pos;

private:
    WCoord::Course course_;
    // The record's heading and pitch the course was aimed at, as their bytes.
    std::uint64_t aimedAt_ = 0;

public:
    // What the cycle seldom reads comes after.
    DArray<Qx_Logic*> logics;
    DArray<Qx_Knowledge*> knowledges;
    Qx_Entity* master = nullptr;
    brx_engine::EntRep* db = nullptr;
    DArray<Qx_Entity*> members;

private:
    Event* event_ = nullptr;
    Qx_Dynamics dynamics_;
    bool handedOut_ = false;
    bool external_ = false;
};

// A plan-point routine of a user class, run call after call for its entity while the entity is
// at that point of its plan; DONE goes on to the next point.
class Qx_PlanPoint : public Qx_Base, public Qx_ParamReport {
public:
    explicit Qx_PlanPoint(int id) : Qx_Base(0, id) {}
    using Qx_Base::tic;
    // The call-th call, from 1; a point without a routine of its own goes to the point.
    virtual int tic(int) { return reachedPos(0) ? DONE : AGAIN; }
    virtual void setDefault() {}
    virtual void setUserData(UsrInterface*) {}
    virtual void update(char* = 0) {}
    using Qx_ParamReport::update;
    // Aims the entity at the point's coordinates, at speed when it is above 0 (else at its own),
    // and answers whether the entity is there: nearer than one cycle's way.
    bool reachedPos(double speed);
    Qx_Entity* entity = nullptr;
    WCoord coords;
    Qx_Chrono chrono;
};

// What the generated sources define for the routines: a routine by its id, for the entity.
Qx_PlanPoint* createPlanPoint(int id, Qx_Entity* owner);

class Qx_Player : public Qx_Entity {
public:
    Qx_Player(int type, int id) : Qx_Entity(type, id) {}
};

// The running entities of a scenario.
class Qx_EntityList : public DArray<Qx_Entity*> {
public:
    // The running entity to add for an entity made from its design object: it takes the
    // entity pool's next slot.
    Qx_Entity* build(Qx_Entity* entity, brx_engine::EntRep*, Qx_Scenario*);
};

class Qx_Scenario : public Qx_Base {
public:
    explicit Qx_Scenario(int id) : Qx_Base(TT_Scenario, id) {}
    ~Qx_Scenario() override;

    virtual void draw(int) {}
    virtual void drawExtras() {}
    virtual void loadFacts() {}

    Qx_Entity* findEntity(char* name);
    Qx_Entity* findEntity(int id);
    // The catalog entry of the name, null when none.
    Qx_Entity* findCatalog(const char* name)
    {
        for (Qx_Entity* entry : catalog)
            if (name && SAMESTR(entry->getName(), name))
                return entry;
        return nullptr;
    }
    void setEvent(Event* event) override { event_ = event; }
    void clearEvent() override { event_ = nullptr; }
    Event* gEvent() const { return event_; }
    // An event of the name, raised by the scenario for the behaviours' triggers in the next cycle.
    void raiseEvent(const char* name);

    Qx_Entity* player = nullptr;
    Qx_EntityList entities;
    DArray<Qx_Entity*> catalog;  // the entries new entities are made from; owned
    Qx_RoadMgr roads;
    Qx_Features features;
    brx_engine::ScnRep* db = nullptr;

private:
    Event* event_ = nullptr;
};

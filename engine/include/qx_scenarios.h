#pragma once

// The runtime objects of a scenario: scenario, player, entities and their entry and exit points.

#include <string>

#include "core/WCoord.h"
#include "engine/qx_array.h"
#include "engine/qx_platform.h"
#include "engine/qx_text.h"
#include "engine/qx_types.h"

class Qx_Scenario;
class Qx_Entity;
class Qx_Logic;
class Qx_Knowledge;
class OpenGlLib;
struct GphItem;

namespace brx_engine {
class Database;
class EntRep;
} // namespace brx_engine

// What every runtime object has: kind, id, name and the scenario it lives in.
class Qx_Base {
public:
    Qx_Base(int type, int id) : type_(type), id_(id) {}
    virtual ~Qx_Base() = default;
    Qx_Base(const Qx_Base&) = delete;
    Qx_Base& operator=(const Qx_Base&) = delete;

    int getId() const { return id_; }
    int isType(int type) const { return type_ == type; }
    char* getName() { return name_; }
    void setName(const char* name) { qx_strcpy(name_, name); }

    virtual void init(int, MData*) {}
    virtual int tic() { return AGAIN; }
    virtual void react(Event*) {}

    Qx_Scenario* scenario = nullptr;
    int copied = 0;

private:
    int type_;
    int id_;
    char name_[NAME_SIZE] = "";
};

class Qx_Point : public Qx_Base {
public:
    Qx_Point(int type, int id, int ptype, int pid) : Qx_Base(type, id), ptype(ptype), pid(pid) {}
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }

    int ptype;
    int pid;
    Qx_Entity* entity = nullptr;
    Qx_Logic* logic = nullptr;
};

class Qx_Entity : public Qx_Base {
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

    EntityExport* getExport() { return &record_; }
    void setSpeed(float speed) { record_.speed = speed; }
    void setHeading(float heading) { record_.heading = heading; }
    void setPitch(float pitch) { record_.pitch = pitch; }
    float getSpeed() const { return record_.speed; }
    float getHeading() const { return record_.heading; }
    void setPos(double x, double y) { pos.x = x, pos.y = y; }
    void initPos(WCoord& at) { pos = at; }
    void raiseEvent(const char*, int, void*) {}
    // Moves the entity along its heading at its speed for seconds.
    void move(double seconds);

    WCoord pos;
    Qx_Entity* master = nullptr;
    brx_engine::EntRep* db = nullptr;
    DArray<Qx_Logic*> logics;
    DArray<Qx_Knowledge*> knowledges;

private:
    EntityExport record_ = {};
};

class Qx_Player : public Qx_Entity {
public:
    Qx_Player(int type, int id) : Qx_Entity(type, id) {}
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
    void setEvent(Event* event) { event_ = event; }
    Event* gEvent() const { return event_; }

    Qx_Entity* player = nullptr;
    DArray<Qx_Entity*> entities;

private:
    Event* event_ = nullptr;
};

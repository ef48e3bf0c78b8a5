#pragma once

// The runtime classes of logics and their items.

#include <cstdarg>
#include <cstdio>

#include "qx_scenarios.h"
#include "engine/qx_param.h"

class Qx_Group;

// A fact as a trigger that reacts to facts hands it to its validation: name and value.
struct Fact {
    char name[NAME_SIZE];
    int value;
};

// What an item of a logic has: its logic, entity and group, the time since it was entered and
// the event or fact being handled.
class Qx_Item : public Qx_Base, public brx_engine::InRunBlocks {
public:
    explicit Qx_Item(int id) : Qx_Base(0, id) {}
    Event* gEvent() const { return event; }
    Qx_Logic* logic = nullptr;
    Qx_Entity* entity = nullptr;
    Qx_Group* group = nullptr;
    Qx_Chrono chrono;
    Event* event = nullptr;
};

// The modes a state's function is called in: its code while the logic is in it, its exit code.
inline constexpr int STATE_CALL_OD = 1;
inline constexpr int STATE_CALL_OX = 2;

class Qx_Task : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_State : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int onDo() { return DONE; }
    virtual int onExit() { return DONE; }
};
class Qx_Action : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_Link : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }
    // The code run when the transition fires.
    virtual void act() {}
    Qx_Base* from = nullptr;
    Qx_Base* to = nullptr;
};
class Qx_Choice : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
};
class Qx_Splitter : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_Delay : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }
};
class Qx_Watcher : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    // The text the watcher shows, cut to its size; formatted only while a record can take it.
    void set(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!recorded)
            return;
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    char text[128] = "";
    bool recorded = true;  // set by the engine before each cond()
};
// An input of a synchro: how often it has arrived, its kind and its id.
struct SyncIOTbl {
    int input = 0;
    int type = 0;
    int id = -1;
};

class Qx_Synchro : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    SyncIOTbl iotbl;  // the input that has just arrived
};
class Qx_Group : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    // A copy running in the same logic, entity and scenario.
    virtual Qx_Group* duplicate() { return NULL; }
    void copyTo(Qx_Group& target) const
    {
        target.logic = logic;
        target.entity = entity;
        target.group = group;
        target.scenario = scenario;
    }
};

class Qx_Logic : public Qx_Base, public Qx_ParamReport, public brx_engine::InRunBlocks {
public:
    explicit Qx_Logic(int id) : Qx_Base(0, id) {}

    // The tables and factories of the logic's items; a generated logic has its own.
    virtual PointTbl* getPointTbl() { return NULL; }
    virtual TaskTbl* getTaskTbl() { return NULL; }
    virtual StateTbl* getStateTbl() { return NULL; }
    virtual ActionTbl* getActionTbl() { return NULL; }
    virtual LinkTbl* getLinkTbl() { return NULL; }
    virtual ChoiceTbl* getChoiceTbl() { return NULL; }
    virtual SplitterTbl* getSplitterTbl() { return NULL; }
    virtual DelayTbl* getDelayTbl() { return NULL; }
    virtual WatcherTbl* getWatcherTbl() { return NULL; }
    virtual SynchroTbl* getSynchroTbl() { return NULL; }
    virtual GroupTbl* getGroupTbl() { return NULL; }
    virtual Qx_Point* createPoint(int, int, int, int) { return NULL; }
    virtual Qx_Task* createTask(int) { return NULL; }
    virtual Qx_State* createState(int) { return NULL; }
    virtual Qx_Action* createAction(int) { return NULL; }
    virtual Qx_Link* createLink(int) { return NULL; }
    virtual Qx_Choice* createChoice(int) { return NULL; }
    virtual Qx_Splitter* createSplitter(int) { return NULL; }
    virtual Qx_Delay* createDelay(int) { return NULL; }
    virtual Qx_Watcher* createWatcher(int) { return NULL; }
    virtual Qx_Synchro* createSynchro(int) { return NULL; }
    virtual Qx_Group* createGroup(int) { return NULL; }

    // The parameters: the declared defaults, the code of the entity's behaviour, the values set
    // in the workstation, and the report of the current values (into ifc's nested set).
    virtual void setDefault() {}
    virtual void setUserCode() {}
    virtual void setUserData(UsrInterface*) {}
    virtual void update(char* = 0) {}
    using Qx_ParamReport::update;

    Qx_Entity* entity = nullptr;
    Qx_Base* bhv = nullptr;  // the entity's behaviour the logic runs for
};

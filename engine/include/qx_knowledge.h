#pragma once

// The runtime classes of knowledge bases, their contexts and the rule engine.

#include <vector>

#include "qx_scenarios.h"
#include "engine/qx_param.h"

class Qx_Knowledge;

// The states of a knowledge or context.
inline constexpr int KNW_Inactive = 0;
inline constexpr int KNW_Active = 1;

class Qx_Context : public Qx_Base, public brx_engine::InRunBlocks {
public:
    explicit Qx_Context(int id) : Qx_Base(0, id) {}

    void activate() { state = KNW_Active; }
    void deactivate(int) { state = KNW_Inactive; }
    // Re-arms every rule; the number of rules that had fired.
    virtual int restart() { return 0; }
    // Re-arms rule i (from 1); 0 for a rule it does not have.
    virtual int restart(int) { return 0; }
    virtual void freeze() {}
    void reset() { restart(); }
    // Asks for rule i (from 1, or ALL) to be re-armed after the delay in seconds.
    void restart(int rule, double seconds) { pending.push_back({rule, seconds}); }
    // Notes that rule i (from 1) fired (1) or was re-armed (-1).
    void traceRule(int rule, int how) { traces.push_back({rule, how}); }

    struct Restart {
        int rule;
        double seconds;
    };
    struct Trace {
        int rule;
        int how;
    };
    Qx_Knowledge* knowledge = nullptr;
    Qx_Entity* entity = nullptr;
    int state = KNW_Inactive;
    std::vector<Restart> pending;
    std::vector<Trace> traces;
};

class Qx_Knowledge : public Qx_Base, public Qx_ParamReport, public brx_engine::InRunBlocks {
public:
    explicit Qx_Knowledge(int id) : Qx_Base(0, id) {}

    // The tables and factories of the knowledge's points and contexts; a generated knowledge
    // has its own.
    virtual PointTbl* getPointTbl() { return NULL; }
    virtual ContextTbl* getContextTbl() { return NULL; }
    virtual Qx_Point* createPoint(int, int, int, int) { return NULL; }
    virtual Qx_Context* createContext(int) { return NULL; }

    virtual void setDefault() {}
    virtual void setUserCode() {}
    virtual void setUserData(UsrInterface*) {}
    virtual void update(char* = 0) {}
    using Qx_ParamReport::update;

    void deactivate(int) { state = KNW_Inactive; }
    // The event or fact being handled.
    Event* gEvent() const { return event; }

    Qx_Entity* entity = nullptr;
    Qx_Base* bhv = nullptr;  // the entity's behaviour the knowledge runs for
    Event* event = nullptr;
    int state = KNW_Inactive;
};

class Qx_SREngine {};

#pragma once

// The runtime classes of models, components and data models, and the cycle rate of a component.

#include "qx_graphs.h"
#include "qx_scenarios.h"

// How often a component's tic runs: a frequency in hertz, local or shared, cyclic or once.
class Qx_CycleRate {
public:
    void reset(double hertz, int shared, bool cyclic)
    {
        frequency = hertz;
        global = shared;
        cycle = cyclic;
        last_ = -1;
    }
    // Whether a cycle is due by the real-time clock: at once the first time, then each period
    // of the frequency (every call without one); once only when not cyclic.
    bool canCycle();
    double frequency = 1;
    int global = 0;
    bool cycle = true;

private:
    double last_ = -1;
};

// What a data model's react() is handed: its kind (EVENT or PACKET) and the data.
inline constexpr int EVENT = 1;
inline constexpr int PACKET = 2;

// A block of bytes one component sends another.
struct Packet {
    int kind;
    int size;
    void* data;
};

// A passive data holder of a model: it reacts to events and packets.
class Qx_DataModel : public Qx_Base, public Qx_ParamReport {
public:
    explicit Qx_DataModel(int id = 0) : Qx_Base(TT_DataModel, id) {}
    // A structured parameter's setter takes the other's values: the object stays the one it is.
    Qx_DataModel& operator=(const Qx_DataModel&) { return *this; }
    using Qx_Base::react;
    virtual int react(int, MData*) { return 0; }
    virtual void setDefault() {}
    virtual void setUserCode() {}
    virtual void setUserData(UsrInterface*) {}
    virtual void update(char* = 0) {}
    using Qx_ParamReport::update;

    Qx_Base* bhv = nullptr;  // the entity's behaviour the data model runs for

protected:
    Qx_DataModel(int type, int id) : Qx_Base(type, id) {}
};

// A part of a model with a cycle of its own.
class Qx_Component : public Qx_DataModel, public Qx_CycleRate {
public:
    explicit Qx_Component(int id) : Qx_DataModel(TT_Component, id) {}
};

// A model: the tables of its items and the factories that make them by id.
class Qx_Model : public Qx_Base {
public:
    explicit Qx_Model(int id) : Qx_Base(0, id) {}
    virtual Qx_Component* createComponent(int) { return NULL; }
    virtual Qx_DataModel* createDataModel(int) { return NULL; }
    virtual PointTbl* getPointTbl() { return NULL; }
    virtual ComponentTbl* getComponentTbl() { return NULL; }
    virtual DataModelTbl* getDataModelTbl() { return NULL; }
};

// What the generated sources define for the models.
extern ModelTbl model_tbl[];
Qx_Model* createModel(int id);
Qx_DataModel* createDataModel(int id);
Qx_Component* createComponent(int id);

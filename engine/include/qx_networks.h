#pragma once

// The runtime classes of the networks section: sockets, the federation items of the generated
// federate and their list.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qx_messages.h"
#include "qx_scenarios.h"
#include "qx_stanag.h"

class Qx_Socket : public Qx_Base {
public:
    explicit Qx_Socket(int id) : Qx_Base(0, id) {}
};

class Qx_FedItem;

// A row of the generated federate table: used flag, FedItem id and name.
struct FedTbl {
    int used;
    int id;
    const char* name;
};

// A federation item of the generated federate: the base of its generated class. It keeps the
// entities it publishes or discovered and the class handles it was started with.
class Qx_FedItem : public Qx_Base {
public:
    explicit Qx_FedItem(int id) : Qx_Base(TT_FedItem, id) {}

    void init(int, MData*) override {}
    virtual void start() {}
    int tic() override { return LEAVE; }
    void react(Event*) override {}
    // A value of the class entry reflected or received (null after the last), and the instance
    // or interaction the next values belong to.
    virtual void subscribe(int, void*) {}
    virtual void focusOn(int, void*) {}
    virtual void setUserData(UsrInterface*) {}

    int isName(const char* name) { return SAMESTR(getName(), name); }
    // The class handle the item publishes or subscribes, as the RTI's integer.
    void addHdl(unsigned long handle)
    {
        if (!hasHdl(handle))
            handles_.push_back(handle);
    }
    int hasHdl(unsigned long handle) const
    {
        return std::find(handles_.begin(), handles_.end(), handle) != handles_.end();
    }
    // The entities the item publishes or discovered.
    Array<Qx_Entity>& getUsedByList() { return usedBy_; }
    int has(Qx_Entity* entity) const { return usedBy_.has(entity); }
    void add(Qx_Entity* entity) { usedBy_.addElem(entity, UNIQ); }
    void del(Qx_Entity* entity) { usedBy_.remove(entity); }
    // The run's entities are gone: the item keeps none of them.
    void forgetEntities()
    {
        usedBy_.clean();
        ent_idx = 0;
    }
    // The release of an instance's handle, which the generated code calls by its full name.
    void remove(unsigned long) {}
    // The instance of the handle is gone from the federation: the generated class forgets it;
    // 1 when it held it. Named apart from the generated remove by handle, which would hide it.
    virtual int removeInstance(unsigned long) { return 0; }
    // The external entity of the name in the scenario, null when none.
    Qx_Entity* findExternal(const char* name);

    void setEvent(Event* event) override { event_ = event; }
    void clearEvent() override { event_ = nullptr; }
    Event* gEvent() const { return event_; }
    // A trace line of the item's kind into the simulation's log.
    void traceIt(int kind);

    int hdl_idx = 0;  // the instance the next tic updates
    int ent_idx = 0;  // the entity of the used-by list the next tic updates

private:
    std::vector<unsigned long> handles_;
    Array<Qx_Entity> usedBy_;
    Event* event_ = nullptr;
};

// The federation items of the federate, made from the generated table, and the instances
// published and discovered in the federation.
class Qx_FedItems {
public:
    Qx_FedItems() = default;
    Qx_FedItems(const Qx_FedItems&) = delete;
    Qx_FedItems& operator=(const Qx_FedItems&) = delete;
    ~Qx_FedItems() { clear(); }

    // Starts every item (the items are made first when there are none).
    void start();
    // One cycle of every item: publishers update and send what their conditions choose.
    void tic()
    {
        for (Qx_FedItem* item : items)
            item->tic();
    }
    Qx_FedItem* find(const char* name);
    Qx_FedItem* find(int id);
    // An instance of the class registered or discovered under the name.
    void publish(unsigned long objectClass, unsigned long instance, const char* name);
    void discover(unsigned long objectClass, unsigned long instance, const char* name);
    // The values of the item's class entry, and the instance they belong to.
    void subscribe(int item, int entry, void* data);
    void focusOn(int item, int entry, void* data);
    // The instance left the federation: forgotten here and by every item.
    void remove(unsigned long instance);
    // The name the instance was published or discovered under, null when unknown.
    const char* instanceName(unsigned long instance) const;
    int nbInstances() const { return static_cast<int>(instances_.size()); }
    // The run's entities are freed: no item keeps them.
    void forgetEntities()
    {
        for (Qx_FedItem* item : items)
            item->forgetEntities();
    }
    int count() const { return items.count(); }
    void clear()
    {
        items.clean(MDELETE);
        instances_.clear();
    }

    DArray<Qx_FedItem*> items;  // owned

private:
    struct Instance {
        unsigned long objectClass;
        unsigned long handle;
        std::string name;
        bool discovered;
    };
    void note(unsigned long objectClass, unsigned long instance, const char* name, bool discovered);
    std::vector<Instance> instances_;
};

// The base of the simulation's generated networks' object (`Net`), which the engine makes through
// the generated `Qx_RTC::createNetwork` and runs once a cycle.
class Qx_Network {
public:
    virtual ~Qx_Network() = default;
    virtual void init(int, MData*) {}
    virtual int tic() { return AGAIN; }
    // Defined by the generated federation glue.
    Qx_FedItem* createFederate(int id);
    FedTbl* getFederateTbl();
    // Makes the items of the generated table once; each is named after its row.
    void buildFederates()
    {
        if (feditems.count() > 0)
            return;
        for (FedTbl* row = getFederateTbl(); row && row->used; ++row)
            if (Qx_FedItem* item = createFederate(row->id)) {
                item->setName(row->name);
                feditems.items.addElem(item);
            }
    }
    // The network item of the kind and name; only federation items are known here.
    Qx_Base* find(int type, const char* name) { return type == TT_FedItem ? feditems.find(name) : nullptr; }

    Qx_FedItems feditems;
    // The networks section of the database, which the generated STANAG 4586 interface reads.
    Networks* db = nullptr;
};

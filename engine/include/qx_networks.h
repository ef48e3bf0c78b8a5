#pragma once

// The runtime classes of the networks section: sockets, the federation items of the generated
// federate and their list, the sockets' list, the DIS manager with its PDUs and the CIGI manager with its packets.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qx_messages.h"
#include "qx_scenarios.h"
#include "qx_sockets.h"
#include "qx_stanag.h"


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

// A row of the generated PDU and CIGI packet tables: used flag, id and name.
struct PduTbl {
    int used;
    int id;
    const char* name;
};
typedef PduTbl CigiPktTbl;

class Qx_DisMgr;
class Qx_Network;

// A PDU of the DIS manager: the base of its generated class, run once a cycle.
class Qx_Pdu : public Qx_Base {
public:
    explicit Qx_Pdu(int id) : Qx_Base(TT_Pdu, id) {}
    virtual void remove(Qx_Entity*) {}
    // The DIS manager of the simulation, null before the networks are made.
    Qx_DisMgr* dis();
    // The bytes as one datagram to the DIS address and port: the bytes sent, -1 when the
    // manager's socket is not open or the send failed.
    int send(const void* bytes, int length);
};

// The DIS manager: the base of the generated DisMgr. At INIT it runs its PDUs' INIT, in which
// the user code may change the settings, then opens the UDP socket of the settings; at CLEAN
// it deletes its PDUs and closes the socket.
class Qx_DisMgr {
public:
    Qx_DisMgr() = default;
    Qx_DisMgr(const Qx_DisMgr&) = delete;
    Qx_DisMgr& operator=(const Qx_DisMgr&) = delete;
    virtual ~Qx_DisMgr();

    virtual void init(int phase, MData* data);
    virtual int tic() { return AGAIN; }
    // Makes the PDUs of the network's generated table once, each named after its row.
    void build(Qx_Network& network);
    // One cycle of every PDU.
    void ticPdus();
    int send(const void* bytes, int length);
    bool isOpen() const { return socket_ >= 0; }
    int nb() const { return static_cast<int>(pdus.size()); }
    Qx_Pdu* get(int index) { return pdus[index]; }
    Qx_Pdu* find(int id);

    // The settings: the UDP port, the exercise, site and application ids, and the address the
    // PDUs go to (empty: the broadcast address 255.255.255.255).
    int port = 3000;
    int exercise = 1;
    int siteId = 85;
    int applicationId = 1;
    std::string address;
    std::vector<Qx_Pdu*> pdus;  // owned

private:
    bool open();
    void close();
    void clear();
    int socket_ = -1;
};

class Qx_CigiMgr;

// A CIGI packet of the CIGI manager: the base of its generated class.
class Qx_CigiPkt : public Qx_Base {
public:
    explicit Qx_CigiPkt(int id) : Qx_Base(TT_CigiPkt, id) {}
    ~Qx_CigiPkt() override { delete event_; }
    virtual void remove(Qx_Entity*) {}
    virtual void setManager(Qx_CigiMgr*) {}
    // The event of the packet received last, which the packet owns.
    void setEvent(Event* event)
    {
        delete event_;
        event_ = event;
    }
    Event* getEvent() const { return event_; }
    // A trace line of the packet into the simulation's log.
    void traceIt(int kind);

    void* db = nullptr;
    // The packet's tic returned DONE: it is not run again.
    bool done = false;

private:
    Event* event_ = nullptr;
};

// The CIGI manager: the base of the generated CigiMgr, which talks to the image generator. Each
// cycle runs its tic, then, when the generated manager prepares a buffer, its sending packets'
// tic and the buffer's send.
class Qx_CigiMgr {
public:
    Qx_CigiMgr() = default;
    Qx_CigiMgr(const Qx_CigiMgr&) = delete;
    Qx_CigiMgr& operator=(const Qx_CigiMgr&) = delete;
    virtual ~Qx_CigiMgr() { clear(); }

    // INIT runs the packets' INIT; CLEAN deletes them.
    virtual void init(int phase, MData* data);
    virtual int tic() { return AGAIN; }
    virtual int prepareBuffer() { return 0; }
    virtual int sendBuffer(int = false) { return 0; }
    virtual Qx_Point* createPoint(int, int, int, int) { return NULL; }
    // Makes the packets of the network's generated table once, each named after its row.
    void build(Qx_Network& network);
    // The cycle of the manager and its packets at the simulation's time.
    void cycle(double seconds);
    int nb() const { return static_cast<int>(packets.size()); }
    Qx_CigiPkt* get(int index) { return packets[index]; }
    Qx_CigiPkt* find(int id);

    int error = 0;
    int ig_frame = 0;
    double cstime = 0;  // the simulation's time, seconds
    std::vector<Qx_CigiPkt*> packets;  // owned

private:
    void clear();
};

// The base of the simulation's generated networks' object (`Net`), which the engine makes through
// the generated `Qx_RTC::createNetwork` and runs once a cycle. It owns the DIS and CIGI managers
// the factory gives it.
class Qx_Network {
public:
    Qx_Network() = default;
    Qx_Network(const Qx_Network&) = delete;
    Qx_Network& operator=(const Qx_Network&) = delete;
    virtual ~Qx_Network()
    {
        delete dis;
        delete cigi;
    }
    virtual void init(int, MData*) {}
    virtual int tic() { return AGAIN; }
    // The managers' phase, which the engine gives at the run's start and end: INIT connects the
    // sockets (unless the user's code does) and makes the managers' items first; CLEAN closes
    // and deletes the sockets.
    void initManagers(int phase, MData* data);
    // The managers' cycle at the simulation's time.
    void runManagers(double seconds);
    // Defined by the generated federation glue.
    Qx_FedItem* createFederate(int id);
    FedTbl* getFederateTbl();
    // Defined by the generated DIS and CIGI glue (without DIS, the engine's: no PDU).
    PduTbl* getPduTbl();
    Qx_Pdu* createPdu(int id);
    CigiPktTbl* getCigiPktTbl();
    Qx_CigiPkt* createCigiPkt(int id);
    // Defined by the generated LAN glue.
    SocketTbl* getSocketTbl();
    Qx_Socket* createSocket(int id);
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
    Qx_Sockets sockets;
    // The networks section of the database, which the generated LAN and STANAG 4586 code reads.
    Networks* db = nullptr;
    Qx_DisMgr* dis = nullptr;    // owned
    Qx_CigiMgr* cigi = nullptr;  // owned
};

// A federate of the RTI 1.3 interface around generated registration and synchronisation text.
// The test writes three files from its manager: RECORDS (the handle records and the FedItem
// class names), MEMBERS (the record members and the registration hooks, inside the ambassador)
// and GENERATED (the functions). What the ambassador's other pieces and the FedItem classes
// would give stands in here, and so does the engine's controller; the first argument names the
// scene main plays, which prints what the ambassador answered.

#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>

#include "hla13/PitchFederateAmbassador.h"
#include "qx_rtc.h"

typedef struct {
    RTI::ObjectHandle hdl;
    Qx_Entity* ent;
    void* ptr;
} ObjectHandleData;

// The instance table of a class: the registered instances and their entities.
class BaseSom {
public:
    RTI::ObjectHandle& pair(RTI::ObjectHandle handle, Qx_Entity* ent, void* ptr = NULL)
    {
        rows_.push_back({handle, ent, ptr});
        return rows_.back().hdl;
    }

private:
    std::deque<ObjectHandleData> rows_;
};

typedef struct {
    RTI::ObjectHandle objectHandle;
    RTI::ObjectClassHandle objectClass;
    char* objectName;
} ObjInstDesc;

// The FedItem classes: a discovered instance is printed.
class FedItemStandIn : public Qx_FedItem {
public:
    FedItemStandIn() : Qx_FedItem(0) {}
    Qx_Entity* discover(RTI::ObjectHandle handle, RTI::ObjectClassHandle, char* name)
    {
        std::printf("discover %s %lu\n", name, static_cast<unsigned long>(handle));
        return NULL;
    }
};

#include RECORDS

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    int synchronize();
    int requestUpdates();
    int registerObjects();
    int registerLateObjects();
    char* buildEntityName(Qx_Entity*);
    int registerObject(char*, char*, Qx_Entity*, void* = NULL);
    int registerObject(Qx_FedItem*, Qx_Entity*, void* ptr = NULL);
    void registerInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass, char* theObjectName);
    void registerLateInstances();
    int exportEntity(Qx_Entity*);
    void inform(char* msg);
    void _synchronizationPointRegistrationSucceeded(const char*) override;
    void _synchronizationPointRegistrationFailed(const char*) override;
    void _announceSynchronizationPoint(const char*, const char*) override;
    void _federationSynchronized(const char*) override;
    int callForSyncPoint(char*);
    int waitForSyncPoint(char*);
    int usrSynchronize() { return 1; }

    Array<ObjInstDesc> earlyDiscover;
    RTI::RTIambassador _rtiAmbassador;
    bool _joined = true;
    bool _discovering = false;
    int _numberOfFederates = 0;
    bool _hfed = true;
    int _syncPointOk = -1;
    int _synchronized = -1;
    FArray<char> _syncPoints;
    RTI::Region* _regions[5] = {};
    RTI::AttributeHandle _attrHandlesArray[1] = {};

#include MEMBERS
};

BrindlexAmbassador* qx_amb = NULL;

#include GENERATED

#include "EngineStandIns.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Qx_RTC rtc;
    qx_rtc = &rtc;
    Qx_Scenario scenario(1);
    rtc.scenario = &scenario;
    static Qx_Entity tank(TT_Entity, 14);
    tank.setName("Tank");
    scenario.entities.addElem(&tank);
    BrindlexAmbassador ambassador{};  // the handle records start at 0
    qx_amb = &ambassador;
    ambassador._rtiAmbassador.joinFederationExecution("probe", "scene", &ambassador);

    const std::string scene = argv[1];
    if (scene == "late") {
        std::printf("registerLateObjects %d\n", ambassador.registerLateObjects());
    } else if (scene == "synchronize" || scene == "stop" || scene == "uncounted") {
        ambassador._hfed = scene != "uncounted";
        ambassador._numberOfFederates = scene == "synchronize" ? 2 : 0;
        if (scene == "stop")
            simMode = RTC_Stopping;
        std::printf("synchronize %d\n", ambassador.synchronize());
    } else if (scene == "wait") {
        for (int announced = 0; announced < 3; ++announced)  // the script announces three points
            ambassador._rtiAmbassador.tick(0.1, 0.2);
        std::printf("waitForSyncPoint %d\n", ambassador.waitForSyncPoint(ambassador._syncPoints.getLast()));
        std::printf("points left %d\n", ambassador._syncPoints.count());
    } else if (scene == "instances") {
        auto* watch = new FedItemStandIn;
        watch->setName("Watch");
        rtc.networks->feditems.items.addElem(watch);
        const char* pooled[] = {"A~{1}", "B", "A"};
        for (int i = 0; i < 3; ++i)
            ambassador.earlyDiscover.addElem(new ObjInstDesc{static_cast<RTI::ObjectHandle>(i + 1), 0, const_cast<char*>(pooled[i])});
        ambassador.registerLateInstances();
        std::printf("pooled %d\n", ambassador.earlyDiscover.count());
    } else {
        return 2;
    }
    std::fflush(stdout);
    return 0;
}

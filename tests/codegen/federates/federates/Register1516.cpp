// The declarations that generated registration and synchronisation text of an IEEE 1516
// ambassador needs, around the files the test writes from its manager (RECORDS, MEMBERS and
// GENERATED, as for Register13.cpp), for a compile check. BASE_HEADER names the base federate
// ambassador of the RTI code; PITCH tells the Pitch RTI 1516, whose names are those of
// namespace RTI, HLA_EVOLVED the 1516-2010 interface of namespace rti1516e.

#include BASE_HEADER

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "qx_rtc.h"

using namespace std;
#ifdef PITCH
using namespace RTI;
#elif defined(HLA_EVOLVED)
using namespace rti1516e;
typedef VariableLengthData UserSuppliedTag;
typedef SynchronizationPointFailureReason SynchronizationFailureReason;
#else
using namespace rti1516;
typedef VariableLengthData UserSuppliedTag;
#endif

typedef struct {
    ObjectInstanceHandle hdl;
    Qx_Entity* ent;
    void* ptr;
} ObjectHandleData;

class BaseSom {
public:
    ObjectInstanceHandle& pair(ObjectInstanceHandle const&, Qx_Entity*, void* = NULL);
};

typedef struct {
    ObjectInstanceHandle objectHandle;
    ObjectClassHandle objectClass;
    std::wstring objectName;
} ObjInstDesc;

class FedItemStandIn : public Qx_FedItem {
public:
    FedItemStandIn() : Qx_FedItem(0) {}
    Qx_Entity* discover(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&);
};

#include RECORDS

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    int synchronize();
    int requestUpdates();
    int registerObjects();
    int registerLateObjects();
    char* buildEntityName(Qx_Entity*);
    int registerObject(std::wstring, std::wstring, Qx_Entity*, void* = NULL);
    int registerObject(Qx_FedItem*, Qx_Entity*, void* ptr = NULL);
    void registerInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass,
                          std::wstring const& theObjectInstanceName);
    void registerLateInstances();
    int exportEntity(Qx_Entity*);
    void inform(char* msg);
    void _objectInstanceNameReservationSucceeded(std::wstring const&) override;
    void _objectInstanceNameReservationFailed(std::wstring const&) override;
    void _synchronizationPointRegistrationSucceeded(std::wstring const&) override;
    void _synchronizationPointRegistrationFailed(std::wstring const&, SynchronizationFailureReason reason) override;
    void _announceSynchronizationPoint(std::wstring const&, UserSuppliedTag const&) override;
    void _federationSynchronized(std::wstring const&) override;
    int callForSyncPoint(char*);
    int waitForSyncPoint(char*);
    int usrSynchronize();

    Array<ObjInstDesc> earlyDiscover;
    std::unique_ptr<RTIambassador> _rtiAmbassador;
    bool _joined;
    bool _discovering;
    int _reserveOk;
    int _numberOfFederates;
    bool _hfed;
    int _syncPointOk;
    int _synchronized;
    FArray<char> _syncPoints;
    AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;

#include MEMBERS
};

BrindlexAmbassador* qx_amb = NULL;

#include GENERATED

#ifdef SCENES
// Built to run (on the recording fake of the 1516-2010 interface): the instance table, the
// FedItem classes and the engine stand in; the first argument names the scene main plays,
// which prints what the ambassador answered.

ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& handle, Qx_Entity*, void*)
{
    static ObjectInstanceHandle kept;
    kept = handle;
    return kept;
}

Qx_Entity* FedItemStandIn::discover(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&)
{
    return NULL;
}

#include "EngineStandIns.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Qx_RTC rtc;
    qx_rtc = &rtc;
    static Qx_Entity tank(TT_Entity, 14);
    tank.setName("Tank");
    BrindlexAmbassador ambassador{};
    qx_amb = &ambassador;
    ambassador._joined = true;
    ambassador._rtiAmbassador = RTIambassadorFactory().createRTIambassador();
    ambassador._rtiAmbassador->connect(ambassador, HLA_EVOKED, L"");
    if (std::string(argv[1]) != "names")
        return 2;
    std::printf("registerObject %d\n", ambassador.registerObject(L"A", L"Tank", &tank));
    std::fflush(stdout);
    return 0;
}
#endif

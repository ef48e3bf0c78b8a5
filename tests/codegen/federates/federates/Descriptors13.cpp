// A federate of the RTI 1.3 interface around the generated instance descriptors and callbacks:
// HEADER holds the generated declarations, GENERATED the instance table, the descriptors,
// registerInstance and the callbacks. What the ambassador's other pieces and the engine give
// stands in here; main plays the descriptors, the scope callbacks and the discoveries made
// while the engine is idle (the federate object class is 9), and prints what they answer.

#include HEADER

#include <cstdio>

BrindlexAmbassador* qx_amb = NULL;

#include GENERATED

// Stand-ins: the constructor of the entry points with the federate object class publishSubscribe
// would find, clean of the connection, the sync and time callbacks.
BrindlexAmbassador::BrindlexAmbassador() : _hfed(true), _CFed(9), _busy(false), _numberOfFederates(0) {}
void BrindlexAmbassador::clean() {}
void BrindlexAmbassador::_synchronizationPointRegistrationSucceeded(const char*) {}
void BrindlexAmbassador::_synchronizationPointRegistrationFailed(const char*) {}
void BrindlexAmbassador::_announceSynchronizationPoint(const char*, const char*) {}
void BrindlexAmbassador::_federationSynchronized(const char*) {}
void BrindlexAmbassador::_timeAdvanceGrant(const RTI::FedTime&) {}
void BrindlexAmbassador::_timeRegulationEnabled(const RTI::FedTime&) {}
void BrindlexAmbassador::_timeConstrainedEnabled(const RTI::FedTime&) {}

// The engine's controller, idle here.
Qx_RTC* qx_rtc = NULL;
FILE* fout = NULL;
Qx_RTC::Qx_RTC() : network_(new Qx_Network) { networks = network_.get(); }
Qx_RTC::~Qx_RTC() {}
int Qx_RTC::getSimMode() const { return RTC_Idle; }
Qx_FedItem* Qx_Network::createFederate(int) { return NULL; }
FedTbl* Qx_Network::getFederateTbl() { return NULL; }

namespace {

void show(const char* what, ObjInstDesc* desc)
{
    if (desc)
        std::printf("%s: h(%d) class %d %s\n", what, (int)desc->objectHandle, (int)desc->objectClass, desc->objectName);
    else
        std::printf("%s: NULL\n", what);
}

} // namespace

int main()
{
    Qx_RTC rtc;
    qx_rtc = &rtc;
    BrindlexAmbassador ambassador;
    qx_amb = &ambassador;
    ambassador.pair(5, 1, (char*)"Country1");
    ambassador.pair(5, 2, (char*)"Country2");
    show("by handle 5", ambassador.getDesc(5));
    show("by old name", ambassador.getDesc((char*)"Country1"));
    ambassador.pair(6, 3, (char*)"Country2");
    show("by shared name", ambassador.getDesc((char*)"Country2"));
    RTI::AttributeHandleSet* set = RTI::AttributeHandleSetFactory::create(1);
    ambassador.attributesInScope(6, *set);
    ambassador.attributesOutOfScope(42, *set);
    ambassador.del(5);
    show("by handle 5 after del", ambassador.getDesc(5));
    show("by shared name after del", ambassador.getDesc((char*)"Country2"));
    RTI::ObjectHandle seven = 7;
    ambassador._pOcountry.instances.pair(seven, NULL);
    std::printf("row of 7: %d\n", ambassador.retreiveData(7) ? (int)ambassador.retreiveData(7)->hdl : -1);
    std::printf("row of 99: %s\n", ambassador.retreiveData(99) ? "found" : "NULL");
    delete set;

    ambassador.discoverObjectInstance(3, 9, "Fed1");
    ambassador.discoverObjectInstance(3, 9, "Fed1");
    ambassador.discoverObjectInstance(4, 1, "Country1");
    ambassador.registerLateInstances();
    return 0;
}

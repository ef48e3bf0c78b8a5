// A 1.3 federate running the generated publishSubscribe, runtime and time members: the class
// declares what their text needs as the ambassador's declarations do, the engine's runtime is
// stood in for by a clock and a stop the run sets, and the text comes from the including
// folder ("records.inc" the handle records, "functions.inc" the functions). Its first argument
// names the run; it prints what the run leaves in the ambassador.

#include "hla13/PitchFederateAmbassador.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "qx_messages.h"

// The engine's runtime as the text calls it: the stop is asked for after stopAfter questions.
class Qx_RTC {
public:
    bool isStopping() const { return ++asked > stopAfter; }
    double getSimSpeedFactor() const { return 1; }
    float getCurrentRealTime() const { return realTime; }

    mutable int asked = 0;
    int stopAfter = 1000000;
    float realTime = 0;
};

class Qx_CycleRate {
public:
    bool canCycle() { return true; }
};

template <class T>
class FArray {
public:
    T* getLast() const { return nullptr; }
};

Qx_RTC* qx_rtc = nullptr;

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    int publishSubscribe();
    int runtime();
    void timeAdvanceRequest(RTI::FedTime&);
    void setTimeConstrained(int);
    void setTimeRegulation(int);
    void _timeAdvanceGrant(const RTI::FedTime&) override;
    void _timeRegulationEnabled(const RTI::FedTime& theTime) override;
    void _timeConstrainedEnabled(const RTI::FedTime& theTime) override;
    // Not built yet in the text: the synchronisation and the user hooks.
    int waitForSyncPoint(char*) { return 1; }
    int usrPublishSubscribe() { return 1; }
    int usrRuntime() { return 1; }

    int _tkcpt = 1;
    bool _hfed = false;
    RTI::ObjectClassHandle _CFed = 0;
    RTI::AttributeHandle _FedHost = 0;
    Qx_CycleRate _tick;
    RTI::RTIambassador _rtiAmbassador;
    RTIfedTime _lookahead = 0.333;
    RTIfedTime _rtiTime = 0.0;
    int _bIsTimeGranted = 1;
    bool _timeRegulating = false;
    bool _timeConstrained = false;
    int _synchronized = 0;
    FArray<char> _syncPoints;
    RTI::Region* _regions[5] = {};
#include "records.inc"
};

#include "functions.inc"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string run = argv[1];
    Qx_RTC rtc;
    qx_rtc = &rtc;
    BrindlexAmbassador ambassador;
    ambassador._rtiAmbassador.joinFederationExecution("probe", "run", &ambassador);
    if (run == "publishSubscribe") {
        std::printf("%d\n", ambassador.publishSubscribe());
    } else if (run == "constrained") {
        rtc.stopAfter = 3;
        ambassador.setTimeConstrained(1);
        std::printf("constrained %d\n", ambassador._timeConstrained);
    } else if (run == "grant") {
        rtc.realTime = 10;
        std::printf("%d\n", ambassador.runtime());
        std::printf("granted %d time %f\n", ambassador._bIsTimeGranted, ambassador._rtiTime.getTime());
    } else {
        return 2;
    }
    return 0;
}

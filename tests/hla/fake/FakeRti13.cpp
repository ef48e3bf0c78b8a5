// A recording, scriptable stand-in for the RTI 1.3 library, built over the interface's headers:
// the federation calls a federate makes are recorded, and each tick hands the joined federate
// the next scripted callback (a line "none" is a pump that hands out nothing). Only the calls
// the tests watch are there.

#include <RTI.hh>

#include "FakeRecord.h"

namespace {

RTI::FederateAmbassador* joined = nullptr;

// Hands the next scripted callback to the joined federate: true when there was one.
bool deliverNext()
{
    fake::Callback callback;
    if (!joined || !fake::script().next(callback))
        return false;
    if (callback.name == "none")
        return true;
    if (callback.name == "synchronizationPointRegistrationSucceeded")
        joined->synchronizationPointRegistrationSucceeded(callback.word(0).c_str());
    else if (callback.name == "synchronizationPointRegistrationFailed")
        joined->synchronizationPointRegistrationFailed(callback.word(0).c_str());
    else if (callback.name == "announceSynchronizationPoint")
        joined->announceSynchronizationPoint(callback.word(0).c_str(), callback.word(1).c_str());
    else if (callback.name == "federationSynchronized")
        joined->federationSynchronized(callback.word(0).c_str());
    else
        fake::record("unknown scripted callback " + callback.name);
    return true;
}

// One pump of the callbacks, recorded.
RTI::Boolean pump()
{
    fake::record("tick");
    return deliverNext() ? RTI::RTI_TRUE : RTI::RTI_FALSE;
}

} // namespace

RTI::Exception::Exception(const char* reason) : _serial(0), _reason(reason), _name("Exception") {}
RTI::Exception::Exception(ULong serial, const char* reason) : _serial(serial), _reason(reason), _name("Exception") {}
RTI::Exception::Exception(const Exception& toCopy) = default;
RTI::Exception::~Exception() = default;
RTI::Exception& RTI::Exception::operator=(const Exception&) = default;

RTI::RTIambassador::RTIambassador() : privateData(nullptr), privateRefs(nullptr) {}
RTI::RTIambassador::~RTIambassador() {}

void RTI::RTIambassador::createFederationExecution(const char* executionName, const char* fedFile)
{
    fake::record("createFederationExecution " + fake::text(executionName) + " " + fake::baseName(fake::text(fedFile)));
}

RTI::FederateHandle RTI::RTIambassador::joinFederationExecution(const char* federateType, const char* executionName,
                                                                 FederateAmbassadorPtr federate)
{
    fake::record("joinFederationExecution " + fake::text(federateType) + " " + fake::text(executionName));
    joined = federate;
    return 1;
}

void RTI::RTIambassador::resignFederationExecution(ResignAction action)
{
    fake::record("resignFederationExecution " + std::to_string(static_cast<int>(action)));
    joined = nullptr;
}

void RTI::RTIambassador::destroyFederationExecution(const char* executionName)
{
    fake::record("destroyFederationExecution " + fake::text(executionName));
}

void RTI::RTIambassador::registerFederationSynchronizationPoint(const char* label, const char* tag)
{
    fake::record("registerFederationSynchronizationPoint " + fake::text(label) + " " + fake::text(tag));
}

void RTI::RTIambassador::synchronizationPointAchieved(const char* label)
{
    fake::record("synchronizationPointAchieved " + fake::text(label));
}

// Instances get the handles 1, 2, 3 ... in the order of their registration.
RTI::ObjectHandle RTI::RTIambassador::registerObjectInstance(ObjectClassHandle objectClass, const char* name)
{
    static RTI::ObjectHandle last = 0;
    fake::record("registerObjectInstance " + std::to_string(objectClass) + " " + fake::text(name));
    return ++last;
}

RTI::Boolean RTI::RTIambassador::tick()
{
    return pump();
}

RTI::Boolean RTI::RTIambassador::tick(TickTime, TickTime)
{
    return pump();
}

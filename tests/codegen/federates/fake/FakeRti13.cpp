// A recording, scriptable stand-in for the RTI 1.3 library, built over the interface's headers:
// the federation calls a federate makes are recorded, and each tick hands the joined federate
// the next scripted callback ("idle" hands none); a scripted "refuseJoin" refuses the next join
// and says so on the standard error, as an RTI library logs; a scripted "refuseCreate" refuses
// the next creation (the federation already exists).
// Only the calls the tests watch are there: handles are numbered in the order they are asked
// for, the attribute sets of the set factory are recorded with the call they are handed to, and
// an interaction or an update with its handle and its number of values. The scripted discovery
// and reflection name their class and attribute: each stands for the handle last given for that
// name, the class of a discovered instance is its answer to getObjectClass, and each is
// recorded ("handed <callback> <instance>") once the federate took it. As a real RTI does, the
// fake refuses any call the federate makes while it hands a callback: the call is recorded, then
// "refused during a callback", and ConcurrentAccessAttempted is thrown.

#include <RTI.hh>
#include <fedtime.hh>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FakeRecord.h"

namespace {

RTI::FederateAmbassador* joined = nullptr;
RTI::ULong lastHandle = 0;
std::map<std::string, RTI::ULong> givenHandles;                     // "<call> <name>": the last handle
std::map<RTI::ObjectHandle, RTI::ObjectClassHandle> discoveredClasses;
bool handing = false;  // a callback is being handed to the federate

// Records a federation call, refused while a callback is handed.
void federationCall(const std::string& line)
{
    fake::record(line);
    if (handing) {
        fake::record("refused during a callback");
        throw RTI::ConcurrentAccessAttempted("Calling ambassador from callback!");
    }
}

// Marks the time a callback is being handed.
struct Handing {
    Handing() { handing = true; }
    ~Handing() { handing = false; }
    Handing(const Handing&) = delete;
    Handing& operator=(const Handing&) = delete;
};

// A handle lookup, recorded with its name.
RTI::ULong handleOf(const char* call, const char* name)
{
    const std::string lookup = std::string(call) + " " + fake::text(name);
    federationCall(lookup);
    return givenHandles[lookup] = ++lastHandle;
}

// The handle last given to the lookup of the name, 0 when none was.
RTI::ULong givenHandle(const char* call, const std::string& name)
{
    const auto found = givenHandles.find(std::string(call) + " " + name);
    return found == givenHandles.end() ? 0 : found->second;
}

// Counts the sets alive, so that the resignation tells what the federate left undeleted.
class HandleSet : public RTI::AttributeHandleSet {
public:
    HandleSet() { ++alive; }
    HandleSet(const HandleSet&) = delete;
    HandleSet& operator=(const HandleSet&) = delete;
    ~HandleSet() override { --alive; }
    static inline int alive = 0;

    RTI::ULong size() const override { return static_cast<RTI::ULong>(handles_.size()); }
    RTI::AttributeHandle getHandle(RTI::ULong at) const override { return handles_.at(at); }
    void add(RTI::AttributeHandle handle) override { handles_.push_back(handle); }
    void remove(RTI::AttributeHandle handle) override
    {
        handles_.erase(std::remove(handles_.begin(), handles_.end(), handle), handles_.end());
    }
    void empty() override { handles_.clear(); }
    RTI::Boolean isEmpty() const override { return handles_.empty() ? RTI::RTI_TRUE : RTI::RTI_FALSE; }
    RTI::Boolean isMember(RTI::AttributeHandle handle) const override
    {
        return std::find(handles_.begin(), handles_.end(), handle) != handles_.end() ? RTI::RTI_TRUE : RTI::RTI_FALSE;
    }

private:
    std::vector<RTI::AttributeHandle> handles_;
};

// The values of an attribute or parameter set: handles and value lengths, no transport details.
template <class Set>
class ValueSet : public Set {
public:
    RTI::ULong size() const override { return static_cast<RTI::ULong>(handles_.size()); }
    RTI::Handle getHandle(RTI::ULong at) const override { return handles_.at(at); }
    RTI::ULong getValueLength(RTI::ULong at) const override { return static_cast<RTI::ULong>(values_.at(at).size()); }
    void getValue(RTI::ULong at, char* buffer, RTI::ULong& length) const override
    {
        length = getValueLength(at);
        std::copy(values_.at(at).begin(), values_.at(at).end(), buffer);
    }
    char* getValuePointer(RTI::ULong at, RTI::ULong& length) const override
    {
        length = getValueLength(at);
        return const_cast<char*>(values_.at(at).data());
    }
    void add(RTI::Handle handle, const char* value, RTI::ULong length) override
    {
        handles_.push_back(handle);
        values_.emplace_back(value, length);
    }
    void remove(RTI::Handle) override {}
    void moveFrom(const Set&, RTI::ULong&) override {}
    void empty() override
    {
        handles_.clear();
        values_.clear();
    }
    RTI::ULong start() const override { return 0; }
    RTI::ULong valid(RTI::ULong at) const override { return at < size(); }
    RTI::ULong next(RTI::ULong at) const override { return at + 1; }

private:
    std::vector<RTI::Handle> handles_;
    std::vector<std::string> values_;
};

class ParameterValues : public ValueSet<RTI::ParameterHandleValuePairSet> {
public:
    RTI::TransportType getTransportType() const override { return 0; }
    RTI::OrderType getOrderType() const override { return 0; }
    RTI::Region* getRegion() const override { return nullptr; }
};

class AttributeValues : public ValueSet<RTI::AttributeHandleValuePairSet> {
public:
    RTI::TransportType getTransportType(RTI::ULong) const override { return 0; }
    RTI::OrderType getOrderType(RTI::ULong) const override { return 0; }
    RTI::Region* getRegion(RTI::ULong) const override { return nullptr; }
};

// "<call> <handle> <values>[ <time>][ region]".
template <class Set>
void recordValues(const char* call, RTI::Handle handle, const Set& values, const RTI::FedTime* time, bool region)
{
    std::string line = std::string(call) + " " + std::to_string(handle) + " " + std::to_string(values.size());
    if (time)
        line += " " + std::to_string(RTIfedTime(*time).getTime());
    federationCall(line + (region ? " region" : ""));
}

// "<call> <class> [<handle> ...]".
void recordWithSet(const char* call, RTI::ObjectClassHandle handle, const RTI::AttributeHandleSet& set)
{
    std::string line = std::string(call) + " " + std::to_string(handle) + " [";
    for (RTI::ULong at = 0; at < set.size(); ++at)
        line += (at ? " " : "") + std::to_string(set.getHandle(at));
    federationCall(line + "]");
}

// "discoverObjectInstance <instance> <class name> <instance name>".
void discover(const fake::Callback& callback)
{
    const RTI::ObjectHandle instance = std::stoul(callback.word(0));
    const RTI::ObjectClassHandle objectClass = givenHandle("getObjectClassHandle", callback.word(1));
    discoveredClasses[instance] = objectClass;
    joined->discoverObjectInstance(instance, objectClass, callback.word(2).c_str());
    fake::record("handed discoverObjectInstance " + callback.word(0));
}

// "reflectAttributeValues <instance> <attribute name> <value>": the value with its closing null,
// as the federates send their texts.
void reflect(const fake::Callback& callback)
{
    AttributeValues values;
    const std::string value = callback.word(2);
    values.add(givenHandle("getAttributeHandle", callback.word(1)), value.c_str(),
               static_cast<RTI::ULong>(value.size() + 1));
    joined->reflectAttributeValues(std::stoul(callback.word(0)), values, "");
    fake::record("handed reflectAttributeValues " + callback.word(0));
}

// Hands the next scripted callback to the joined federate: true when there was one.
bool deliverNext()
{
    fake::Callback callback;
    if (!joined || !fake::script().next(callback))
        return false;
    const Handing guard;
    if (callback.name == "synchronizationPointRegistrationSucceeded")
        joined->synchronizationPointRegistrationSucceeded(callback.word(0).c_str());
    else if (callback.name == "synchronizationPointRegistrationFailed")
        joined->synchronizationPointRegistrationFailed(callback.word(0).c_str());
    else if (callback.name == "announceSynchronizationPoint")
        joined->announceSynchronizationPoint(callback.word(0).c_str(), callback.word(1).c_str());
    else if (callback.name == "federationSynchronized")
        joined->federationSynchronized(callback.word(0).c_str());
    else if (callback.name == "timeAdvanceGrant")
        joined->timeAdvanceGrant(RTIfedTime(std::stod(callback.word(0))));
    else if (callback.name == "timeConstrainedEnabled")
        joined->timeConstrainedEnabled(RTIfedTime(std::stod(callback.word(0))));
    else if (callback.name == "timeRegulationEnabled")
        joined->timeRegulationEnabled(RTIfedTime(std::stod(callback.word(0))));
    else if (callback.name == "discoverObjectInstance")
        discover(callback);
    else if (callback.name == "reflectAttributeValues")
        reflect(callback);
    else if (callback.name != "idle")
        fake::record("unknown scripted callback " + callback.name);
    return true;
}

// One pump of the callbacks, recorded.
RTI::Boolean pump()
{
    federationCall("tick");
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
    federationCall("createFederationExecution " + fake::text(executionName) + " " + fake::baseName(fake::text(fedFile)));
    if (fake::script().take("refuseCreate"))
        throw RTI::FederationExecutionAlreadyExists("already exists");
}

RTI::FederateHandle RTI::RTIambassador::joinFederationExecution(const char* federateType, const char* executionName,
                                                                 FederateAmbassadorPtr federate)
{
    federationCall("joinFederationExecution " + fake::text(federateType) + " " + fake::text(executionName));
    if (fake::script().take("refuseJoin")) {
        std::fprintf(stderr, "RTI log: join refused\n");
        throw RTI::FederationExecutionDoesNotExist("join refused");
    }
    joined = federate;
    return 1;
}

void RTI::RTIambassador::resignFederationExecution(ResignAction action)
{
    federationCall("resignFederationExecution " + std::to_string(static_cast<int>(action)));
    fake::record("attributeSetsAlive " + std::to_string(HandleSet::alive));
    joined = nullptr;
}

void RTI::RTIambassador::destroyFederationExecution(const char* executionName)
{
    federationCall("destroyFederationExecution " + fake::text(executionName));
}

void RTI::RTIambassador::deleteObjectInstance(ObjectHandle theObject, const char* theTag)
{
    federationCall("deleteObjectInstance " + std::to_string(theObject) + " " + fake::text(theTag));
}

void RTI::RTIambassador::registerFederationSynchronizationPoint(const char* label, const char* tag)
{
    federationCall("registerFederationSynchronizationPoint " + fake::text(label) + " " + fake::text(tag));
}

void RTI::RTIambassador::synchronizationPointAchieved(const char* label)
{
    federationCall("synchronizationPointAchieved " + fake::text(label));
}

// Instances get the handles 1, 2, 3 ... in the order of their registration.
RTI::ObjectHandle RTI::RTIambassador::registerObjectInstance(ObjectClassHandle objectClass, const char* name)
{
    static RTI::ObjectHandle last = 0;
    federationCall("registerObjectInstance " + std::to_string(objectClass) + " " + fake::text(name));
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

RTI::AttributeHandleSet* RTI::AttributeHandleSetFactory::create(ULong)
{
    return new HandleSet();
}

RTI::ObjectClassHandle RTI::RTIambassador::getObjectClass(ObjectHandle theObject)
{
    federationCall("getObjectClass " + std::to_string(theObject));
    const auto found = discoveredClasses.find(theObject);
    return found == discoveredClasses.end() ? 0 : found->second;
}

RTI::ObjectClassHandle RTI::RTIambassador::getObjectClassHandle(const char* name)
{
    return handleOf("getObjectClassHandle", name);
}

RTI::AttributeHandle RTI::RTIambassador::getAttributeHandle(const char* name, ObjectClassHandle)
{
    return handleOf("getAttributeHandle", name);
}

RTI::InteractionClassHandle RTI::RTIambassador::getInteractionClassHandle(const char* name)
{
    return handleOf("getInteractionClassHandle", name);
}

RTI::ParameterHandle RTI::RTIambassador::getParameterHandle(const char* name, InteractionClassHandle)
{
    return handleOf("getParameterHandle", name);
}

void RTI::RTIambassador::subscribeObjectClassAttributes(ObjectClassHandle handle, const AttributeHandleSet& set, Boolean)
{
    recordWithSet("subscribeObjectClassAttributes", handle, set);
}

void RTI::RTIambassador::publishObjectClass(ObjectClassHandle handle, const AttributeHandleSet& set)
{
    recordWithSet("publishObjectClass", handle, set);
}

void RTI::RTIambassador::requestClassAttributeValueUpdate(ObjectClassHandle handle, const AttributeHandleSet& set)
{
    recordWithSet("requestClassAttributeValueUpdate", handle, set);
}

void RTI::RTIambassador::subscribeInteractionClass(InteractionClassHandle handle, Boolean)
{
    federationCall("subscribeInteractionClass " + std::to_string(handle));
}

void RTI::RTIambassador::publishInteractionClass(InteractionClassHandle handle)
{
    federationCall("publishInteractionClass " + std::to_string(handle));
}

void RTI::RTIambassador::enableAsynchronousDelivery()
{
    federationCall("enableAsynchronousDelivery");
}

void RTI::RTIambassador::enableTimeConstrained()
{
    federationCall("enableTimeConstrained");
}

void RTI::RTIambassador::disableTimeConstrained()
{
    federationCall("disableTimeConstrained");
}

void RTI::RTIambassador::enableTimeRegulation(const FedTime&, const FedTime& lookahead)
{
    federationCall("enableTimeRegulation " + std::to_string(RTIfedTime(lookahead).getTime()));
}

void RTI::RTIambassador::disableTimeRegulation()
{
    federationCall("disableTimeRegulation");
}

void RTI::RTIambassador::queryFederateTime(FedTime&)
{
    federationCall("queryFederateTime");
}

void RTI::RTIambassador::timeAdvanceRequest(const FedTime& time)
{
    federationCall("timeAdvanceRequest " + std::to_string(RTIfedTime(time).getTime()));
}

RTI::ParameterHandleValuePairSet* RTI::ParameterSetFactory::create(ULong)
{
    return new ParameterValues();
}

RTI::AttributeHandleValuePairSet* RTI::AttributeSetFactory::create(ULong)
{
    return new AttributeValues();
}

void RTI::RTIambassador::sendInteraction(InteractionClassHandle handle, const ParameterHandleValuePairSet& values,
                                         const char*)
{
    recordValues("sendInteraction", handle, values, nullptr, false);
}

RTI::EventRetractionHandle RTI::RTIambassador::sendInteraction(InteractionClassHandle handle,
                                                               const ParameterHandleValuePairSet& values,
                                                               const FedTime& time, const char*)
{
    recordValues("sendInteraction", handle, values, &time, false);
    return {};
}

void RTI::RTIambassador::sendInteractionWithRegion(InteractionClassHandle handle,
                                                   const ParameterHandleValuePairSet& values, const char*, const Region&)
{
    recordValues("sendInteraction", handle, values, nullptr, true);
}

RTI::EventRetractionHandle RTI::RTIambassador::sendInteractionWithRegion(InteractionClassHandle handle,
                                                                         const ParameterHandleValuePairSet& values,
                                                                         const FedTime& time, const char*, const Region&)
{
    recordValues("sendInteraction", handle, values, &time, true);
    return {};
}

void RTI::RTIambassador::updateAttributeValues(ObjectHandle object, const AttributeHandleValuePairSet& values, const char*)
{
    recordValues("updateAttributeValues", object, values, nullptr, false);
}

RTI::EventRetractionHandle RTI::RTIambassador::updateAttributeValues(ObjectHandle object,
                                                                     const AttributeHandleValuePairSet& values,
                                                                     const FedTime& time, const char*)
{
    recordValues("updateAttributeValues", object, values, &time, false);
    return {};
}


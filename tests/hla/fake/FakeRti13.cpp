// A recording, scriptable stand-in for the RTI 1.3 library, built over the interface's headers:
// the federation calls a federate makes are recorded, and each tick hands the joined federate
// the next scripted callback ("idle" hands none); a scripted "refuseJoin" refuses the next join.
// Only the calls the tests watch are there: handles are numbered in the order they are asked
// for, and the attribute sets of the set factory are recorded with the call they are handed to.

#include <RTI.hh>
#include <fedtime.hh>

#include <algorithm>

#include "FakeRecord.h"

namespace {

RTI::FederateAmbassador* joined = nullptr;
RTI::ULong lastHandle = 0;

// A handle lookup, recorded with its name.
RTI::ULong handleOf(const char* call, const char* name)
{
    fake::record(std::string(call) + " " + fake::text(name));
    return ++lastHandle;
}

class HandleSet : public RTI::AttributeHandleSet {
public:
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

// "<call> <class> [<handle> ...]".
void recordWithSet(const char* call, RTI::ObjectClassHandle handle, const RTI::AttributeHandleSet& set)
{
    std::string line = std::string(call) + " " + std::to_string(handle) + " [";
    for (RTI::ULong at = 0; at < set.size(); ++at)
        line += (at ? " " : "") + std::to_string(set.getHandle(at));
    fake::record(line + "]");
}

// Hands the next scripted callback to the joined federate: true when there was one.
bool deliverNext()
{
    fake::Callback callback;
    if (!joined || !fake::script().next(callback))
        return false;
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
    else if (callback.name != "idle")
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
    if (fake::script().take("refuseJoin"))
        throw RTI::FederationExecutionDoesNotExist("join refused");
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

void RTI::RTIambassador::deleteObjectInstance(ObjectHandle theObject, const char* theTag)
{
    fake::record("deleteObjectInstance " + std::to_string(theObject) + " " + fake::text(theTag));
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

RTI::AttributeHandleSet* RTI::AttributeHandleSetFactory::create(ULong)
{
    return new HandleSet();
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

void RTI::RTIambassador::subscribeInteractionClass(InteractionClassHandle handle, Boolean)
{
    fake::record("subscribeInteractionClass " + std::to_string(handle));
}

void RTI::RTIambassador::publishInteractionClass(InteractionClassHandle handle)
{
    fake::record("publishInteractionClass " + std::to_string(handle));
}

void RTI::RTIambassador::enableTimeConstrained()
{
    fake::record("enableTimeConstrained");
}

void RTI::RTIambassador::disableTimeConstrained()
{
    fake::record("disableTimeConstrained");
}

void RTI::RTIambassador::enableTimeRegulation(const FedTime&, const FedTime& lookahead)
{
    fake::record("enableTimeRegulation " + std::to_string(RTIfedTime(lookahead).getTime()));
}

void RTI::RTIambassador::disableTimeRegulation()
{
    fake::record("disableTimeRegulation");
}

void RTI::RTIambassador::queryFederateTime(FedTime&)
{
    fake::record("queryFederateTime");
}

void RTI::RTIambassador::timeAdvanceRequest(const FedTime& time)
{
    fake::record("timeAdvanceRequest " + std::to_string(RTIfedTime(time).getTime()));
}

// The exchange of values and the other calls of a running code-5 federate.
void RTI::RTIambassador::updateAttributeValues(ObjectHandle theObject, const AttributeHandleValuePairSet& values,
                                               const char* tag)
{
    fake::record("updateAttributeValues " + std::to_string(theObject) + " " + std::to_string(values.size()) + " " +
                 fake::text(tag));
}

RTI::EventRetractionHandle RTI::RTIambassador::updateAttributeValues(ObjectHandle theObject,
                                                                     const AttributeHandleValuePairSet& values,
                                                                     const FedTime&, const char* tag)
{
    updateAttributeValues(theObject, values, tag);
    return {};
}

void RTI::RTIambassador::sendInteraction(InteractionClassHandle handle, const ParameterHandleValuePairSet& values,
                                         const char* tag)
{
    fake::record("sendInteraction " + std::to_string(handle) + " " + std::to_string(values.size()) + " " +
                 fake::text(tag));
}

RTI::EventRetractionHandle RTI::RTIambassador::sendInteraction(InteractionClassHandle handle,
                                                               const ParameterHandleValuePairSet& values,
                                                               const FedTime&, const char* tag)
{
    sendInteraction(handle, values, tag);
    return {};
}

void RTI::RTIambassador::sendInteractionWithRegion(InteractionClassHandle handle,
                                                   const ParameterHandleValuePairSet& values, const char* tag,
                                                   const Region&)
{
    sendInteraction(handle, values, tag);
}

RTI::EventRetractionHandle RTI::RTIambassador::sendInteractionWithRegion(InteractionClassHandle handle,
                                                                         const ParameterHandleValuePairSet& values,
                                                                         const FedTime&, const char* tag,
                                                                         const Region&)
{
    sendInteraction(handle, values, tag);
    return {};
}

void RTI::RTIambassador::enableAsynchronousDelivery()
{
    fake::record("enableAsynchronousDelivery");
}

void RTI::RTIambassador::requestClassAttributeValueUpdate(ObjectClassHandle handle, const AttributeHandleSet&)
{
    fake::record("requestClassAttributeValueUpdate " + std::to_string(handle));
}

namespace {

// The handle-value pairs of an update or an interaction, values kept as bytes.
template <class Base>
class PairSet : public Base {
public:
    RTI::ULong size() const override { return static_cast<RTI::ULong>(pairs_.size()); }
    RTI::Handle getHandle(RTI::ULong at) const override { return pairs_.at(at).first; }
    RTI::ULong getValueLength(RTI::ULong at) const override { return static_cast<RTI::ULong>(pairs_.at(at).second.size()); }
    void getValue(RTI::ULong at, char* buffer, RTI::ULong& length) const override
    {
        const std::string& value = pairs_.at(at).second;
        std::copy(value.begin(), value.end(), buffer);
        length = static_cast<RTI::ULong>(value.size());
    }
    char* getValuePointer(RTI::ULong at, RTI::ULong& length) const override
    {
        length = getValueLength(at);
        return const_cast<char*>(pairs_.at(at).second.data());
    }
    void add(RTI::Handle handle, const char* value, RTI::ULong length) override
    {
        pairs_.emplace_back(handle, std::string(value, length));
    }
    void remove(RTI::Handle handle) override
    {
        pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const auto& pair) { return pair.first == handle; }),
                     pairs_.end());
    }
    void moveFrom(const Base&, RTI::ULong&) override {}
    void empty() override { pairs_.clear(); }
    RTI::ULong start() const override { return 0; }
    RTI::ULong valid(RTI::ULong at) const override { return at < size() ? 1 : 0; }
    RTI::ULong next(RTI::ULong at) const override { return at + 1; }

private:
    std::vector<std::pair<RTI::Handle, std::string>> pairs_;
};

class AttributePairs : public PairSet<RTI::AttributeHandleValuePairSet> {
public:
    RTI::TransportType getTransportType(RTI::ULong) const override { return 0; }
    RTI::OrderType getOrderType(RTI::ULong) const override { return 0; }
    RTI::Region* getRegion(RTI::ULong) const override { return nullptr; }
};

class ParameterPairs : public PairSet<RTI::ParameterHandleValuePairSet> {
public:
    RTI::TransportType getTransportType() const override { return 0; }
    RTI::OrderType getOrderType() const override { return 0; }
    RTI::Region* getRegion() const override { return nullptr; }
};

}  // namespace

RTI::AttributeHandleValuePairSet* RTI::AttributeSetFactory::create(ULong)
{
    return new AttributePairs();
}

RTI::ParameterHandleValuePairSet* RTI::ParameterSetFactory::create(ULong)
{
    return new ParameterPairs();
}

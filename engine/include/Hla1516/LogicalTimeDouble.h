#pragma once

// The 1516 interface of namespace RTI: the names of rti1516 the generated federates use, handles
// that give themselves as an integer, the RTI ambassador whose join takes the federate's time
// factories, the tag and value types, and the logical time in double precision with its
// factories.

#include <RTI/HLAfloat64Interval.h>
#include <RTI/HLAfloat64Time.h>
#include <RTI/HLAfloat64TimeFactory.h>
#include <RTI/RTI1516.h>

#include "HandleNumber.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HandleNumber.h"

namespace RTI {
using rti1516::AttributeHandleSet;
using rti1516::AttributeHandleSetRegionHandleSetPair;
using rti1516::AttributeHandleSetRegionHandleSetPairVector;
using rti1516::AttributeHandleValueMap;
using rti1516::DimensionHandleSet;
using rti1516::FederateAmbassador;
using rti1516::FederateHandleSet;
using ::HLAfloat64Interval;
using ::HLAfloat64Time;
using ::HLAfloat64TimeFactory;
using rti1516::LogicalTime;
using rti1516::LogicalTimeFactory;
using rti1516::LogicalTimeInterval;
using rti1516::NullFederateAmbassador;
using rti1516::ParameterHandleValueMap;
using rti1516::RegionHandleSet;
using rti1516::VariableLengthData;

using rti1516::OrderType;
using rti1516::RECEIVE;
using rti1516::TIMESTAMP;
using rti1516::TransportationType;
using rti1516::BEST_EFFORT;
using rti1516::RELIABLE;
using rti1516::ResignAction;
using rti1516::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS;
using rti1516::CANCEL_THEN_DELETE_THEN_DIVEST;
using rti1516::DELETE_OBJECTS;
using rti1516::DELETE_OBJECTS_THEN_DIVEST;
using rti1516::NO_ACTION;
using rti1516::UNCONDITIONALLY_DIVEST_ATTRIBUTES;
using rti1516::SynchronizationFailureReason;

typedef rti1516::Exception Exception;
typedef rti1516::Exception exception;
using rti1516::FederateInternalError;
using rti1516::FederatesCurrentlyJoined;
using rti1516::FederationExecutionAlreadyExists;
using rti1516::FederationExecutionDoesNotExist;
using rti1516::InvalidLogicalTime;
using rti1516::NameNotFound;
using rti1516::RTIinternalError;

typedef VariableLengthData UserSuppliedTag;
typedef VariableLengthData AttributeValue;
typedef VariableLengthData ParameterValue;

// A handle of the interface that also gives itself as an integer: 0 for an invalid handle, a
// number of its own from 1 on for each valid one.
template <class Handle>
class IntegerHandle : public Handle {
public:
    IntegerHandle() = default;
    // The invalid handle, as the federates write it: FederateHandle federateHandle(0).
    explicit IntegerHandle(std::nullptr_t) {}
    IntegerHandle(Handle const& handle) : Handle(handle) {}

    unsigned long getImplementation() const { return handleNumber<Handle>(*this); }
};

typedef IntegerHandle<rti1516::AttributeHandle> AttributeHandle;
typedef IntegerHandle<rti1516::DimensionHandle> DimensionHandle;
typedef IntegerHandle<rti1516::FederateHandle> FederateHandle;
typedef IntegerHandle<rti1516::InteractionClassHandle> InteractionClassHandle;
typedef IntegerHandle<rti1516::MessageRetractionHandle> MessageRetractionHandle;
typedef IntegerHandle<rti1516::ObjectClassHandle> ObjectClassHandle;
typedef IntegerHandle<rti1516::ObjectInstanceHandle> ObjectInstanceHandle;
typedef IntegerHandle<rti1516::ParameterHandle> ParameterHandle;
typedef IntegerHandle<rti1516::RegionHandle> RegionHandle;

typedef HLAfloat64Interval LogicalTimeIntervalDouble;
typedef HLAfloat64TimeFactory LogicalTimeDoubleFactory;

class LogicalTimeDouble : public HLAfloat64Time {
public:
    using HLAfloat64Time::HLAfloat64Time;
    using HLAfloat64Time::operator=;
    // A time in seconds, as the federate's Reset sets it.
    LogicalTimeDouble& operator=(double seconds)
    {
        *this = LogicalTimeDouble(seconds);
        return *this;
    }
    void setTo(LogicalTime const& value) { *this = value; }
    void increaseBy(LogicalTimeInterval const& addend) { *this += addend; }
    bool isGreaterThan(LogicalTime const& other) const { return *this > other; }
};

// Makes the intervals of the double time.
class LogicalTimeIntervalFactoryDouble {
public:
    std::unique_ptr<LogicalTimeInterval> makeZero() const { return std::make_unique<LogicalTimeIntervalDouble>(0.0); }
};

// Hands a call on to the interface's ambassador, with what it answers.
#define BRX_RTI_CALL(name)                                                                                             \
    template <class... Args>                                                                                           \
    decltype(auto) name(Args&&... args)                                                                                \
    {                                                                                                                  \
        return rti_->name(std::forward<Args>(args)...);                                                                \
    }

// The RTI ambassador of the federates, over the interface's: the calls they make, and the join
// that also takes the federate's time factories.
class RTIambassador {
public:
    explicit RTIambassador(std::unique_ptr<rti1516::RTIambassador> rti) : rti_(std::move(rti)) {}

    FederateHandle joinFederationExecution(std::wstring const& federateType, std::wstring const& federationName,
                                           FederateAmbassador& federate)
    {
        return rti_->joinFederationExecution(federateType, federationName, federate);
    }
    // The federation's time is the double time of its creation, which these factories make.
    FederateHandle joinFederationExecution(std::wstring const& federateType, std::wstring const& federationName,
                                           FederateAmbassador& federate, LogicalTimeDoubleFactory&,
                                           LogicalTimeIntervalFactoryDouble&)
    {
        return joinFederationExecution(federateType, federationName, federate);
    }

    BRX_RTI_CALL(createFederationExecution)
    BRX_RTI_CALL(destroyFederationExecution)
    BRX_RTI_CALL(resignFederationExecution)
    BRX_RTI_CALL(registerFederationSynchronizationPoint)
    BRX_RTI_CALL(synchronizationPointAchieved)
    BRX_RTI_CALL(getObjectClassHandle)
    BRX_RTI_CALL(getAttributeHandle)
    BRX_RTI_CALL(getInteractionClassHandle)
    BRX_RTI_CALL(getParameterHandle)
    BRX_RTI_CALL(getDimensionHandle)
    BRX_RTI_CALL(publishObjectClassAttributes)
    BRX_RTI_CALL(unpublishObjectClass)
    BRX_RTI_CALL(subscribeObjectClassAttributes)
    BRX_RTI_CALL(subscribeObjectClassAttributesWithRegions)
    BRX_RTI_CALL(unsubscribeObjectClass)
    BRX_RTI_CALL(publishInteractionClass)
    BRX_RTI_CALL(unpublishInteractionClass)
    BRX_RTI_CALL(subscribeInteractionClass)
    BRX_RTI_CALL(subscribeInteractionClassWithRegions)
    BRX_RTI_CALL(unsubscribeInteractionClass)
    BRX_RTI_CALL(reserveObjectInstanceName)
    BRX_RTI_CALL(registerObjectInstance)
    BRX_RTI_CALL(registerObjectInstanceWithRegions)
    BRX_RTI_CALL(updateAttributeValues)
    BRX_RTI_CALL(sendInteraction)
    BRX_RTI_CALL(sendInteractionWithRegions)
    BRX_RTI_CALL(deleteObjectInstance)
    BRX_RTI_CALL(requestAttributeValueUpdate)
    BRX_RTI_CALL(createRegion)
    BRX_RTI_CALL(commitRegionModifications)
    BRX_RTI_CALL(deleteRegion)
    BRX_RTI_CALL(enableTimeRegulation)
    BRX_RTI_CALL(disableTimeRegulation)
    BRX_RTI_CALL(enableTimeConstrained)
    BRX_RTI_CALL(disableTimeConstrained)
    BRX_RTI_CALL(enableAsynchronousDelivery)
    BRX_RTI_CALL(timeAdvanceRequest)
    BRX_RTI_CALL(queryLogicalTime)
    BRX_RTI_CALL(evokeCallback)
    BRX_RTI_CALL(evokeMultipleCallbacks)

private:
    std::unique_ptr<rti1516::RTIambassador> rti_;
};

#undef BRX_RTI_CALL

class RTIambassadorFactory {
public:
    std::auto_ptr<RTIambassador> createRTIambassador(std::vector<std::wstring>& args)
    {
        return std::auto_ptr<RTIambassador>(new RTIambassador(rti1516::RTIambassadorFactory().createRTIambassador(args)));
    }
};
} // namespace RTI

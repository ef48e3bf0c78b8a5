/*
 * Adapts the RTI's overloaded callbacks to a smaller set of empty virtual hooks, so that a
 * federate implements one hook per event whatever form the RTI delivers it in. Control enters
 * through a public override, which drops the arguments the hook has no parameter for and calls the
 * hook in the same thread before returning to the RTI. No state is kept between callbacks, so
 * anything a federate needs later must be stored by its own hook.
 */
#pragma once

// The federate ambassador a generated IEEE 1516-2010 federate derives from: each RTI callback
// it handles goes to the member of the same name with a leading underscore, every form of a
// callback to the same member; the others are left to the null ambassador.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

#include "../Hla1516/HandleNumber.h"

// The aliases let a derived class write the rti1516e types unqualified in its hook signatures.
// Deriving classes should override the underscore hooks: declaring one overload of, say,
// reflectAttributeValues in a derived class replaces the forwarding for that form alone and hides
// the other overloads from name lookup there.
class BaseFederateAmbassador : public rti1516e::NullFederateAmbassador {
public:
    using ObjectInstanceHandle = rti1516e::ObjectInstanceHandle;
    using ObjectClassHandle = rti1516e::ObjectClassHandle;
    using InteractionClassHandle = rti1516e::InteractionClassHandle;
    using AttributeHandleSet = rti1516e::AttributeHandleSet;
    using AttributeHandleValueMap = rti1516e::AttributeHandleValueMap;
    using ParameterHandleValueMap = rti1516e::ParameterHandleValueMap;
    using VariableLengthData = rti1516e::VariableLengthData;
    using LogicalTime = rti1516e::LogicalTime;
    using OrderType = rti1516e::OrderType;
    using TransportationType = rti1516e::TransportationType;
    using MessageRetractionHandle = rti1516e::MessageRetractionHandle;
    using FederateHandle = rti1516e::FederateHandle;
    using FederateHandleSet = rti1516e::FederateHandleSet;
    using SupplementalReflectInfo = rti1516e::SupplementalReflectInfo;
    using SupplementalReceiveInfo = rti1516e::SupplementalReceiveInfo;
    using SupplementalRemoveInfo = rti1516e::SupplementalRemoveInfo;
    using SynchronizationPointFailureReason = rti1516e::SynchronizationPointFailureReason;

    // Object management.
    void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                std::wstring const& theObjectInstanceName) override
    {
        _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
    }
    void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                std::wstring const& theObjectInstanceName, FederateHandle) override
    {
        // The producing federate's handle stops here, so a hook sees the same three arguments
        // whichever form announced the object.
        _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
    }
    // The tag, the orders and, in the longer forms, the time and retraction handle are dropped:
    // the hook learns which object went, not when or why.
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType,
                              SupplementalRemoveInfo) override
    {
        _removeObjectInstance(theObject);
    }
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType, LogicalTime const&,
                              OrderType, SupplementalRemoveInfo) override
    {
        _removeObjectInstance(theObject);
    }
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType, LogicalTime const&,
                              OrderType, MessageRetractionHandle, SupplementalRemoveInfo) override
    {
        // theObject is a by-value parameter of this method and the hook receives a reference to
        // it, so a hook that remembers the object has to copy the handle; a kept reference would
        // dangle once this call returns.
        _removeObjectInstance(theObject);
    }
    void attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesInScope(theObject, theAttributes);
    }
    void attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesOutOfScope(theObject, theAttributes);
    }
    // Untimed form. The value map and tag pass through by reference without a copy, so a hook must
    // decode or copy what it needs before it returns.
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                SupplementalReflectInfo) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType, SupplementalReflectInfo) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    // Timed form with a retraction handle. An update stamped with time 5 reaches the hook with its
    // values and tag but without the 5, exactly like an untimed one; a federate that needs the
    // stamp or wants to honour a retraction must override this form itself.
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType, MessageRetractionHandle, SupplementalReflectInfo) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            SupplementalReceiveInfo) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType, SupplementalReceiveInfo) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    // As with reflected attributes, time, orders and retraction handle end here, and the parameter
    // map is lent to the hook only for the length of the call.
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType, MessageRetractionHandle, SupplementalReceiveInfo) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }

    // Name reservation and federation management.
    void objectInstanceNameReservationSucceeded(std::wstring const& name) override
    {
        _objectInstanceNameReservationSucceeded(name);
    }
    void objectInstanceNameReservationFailed(std::wstring const& name) override
    {
        _objectInstanceNameReservationFailed(name);
    }
    void synchronizationPointRegistrationSucceeded(std::wstring const& label) override
    {
        _synchronizationPointRegistrationSucceeded(label);
    }
    void synchronizationPointRegistrationFailed(std::wstring const& label,
                                                SynchronizationPointFailureReason reason) override
    {
        // The reason is passed on, so the hook can tell a label already in use from other causes.
        _synchronizationPointRegistrationFailed(label, reason);
    }
    void announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) override
    {
        _announceSynchronizationPoint(label, tag);
    }
    // The set names the federates that failed to synchronize. It is not forwarded, so the hook
    // runs alike whether the set is empty or not.
    void federationSynchronized(std::wstring const& label, FederateHandleSet const&) override
    {
        _federationSynchronized(label);
    }

    // Time management.
    void timeAdvanceGrant(LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
    void timeRegulationEnabled(LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
    void timeConstrainedEnabled(LogicalTime const& theTime) override { _timeConstrainedEnabled(theTime); }

    // What the generated ambassador overrides.
    virtual void _discoverObjectInstance(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&) {}
    // The hooks have empty bodies instead of being pure, so a federate overrides just those it
    // needs and an event without an override is ignored.
    virtual void _removeObjectInstance(ObjectInstanceHandle const&) {}
    // This hook and the next take the handle by value, while the discover, remove and reflect
    // hooks take a const reference. An override must match that exactly; a differing signature
    // declares a new function that the forwarding never calls, which the override keyword turns
    // into a compile error.
    virtual void _attributesInScope(ObjectInstanceHandle, AttributeHandleSet const&) {}
    virtual void _attributesOutOfScope(ObjectInstanceHandle, AttributeHandleSet const&) {}
    virtual void _reflectAttributeValues(ObjectInstanceHandle const&, AttributeHandleValueMap const&,
                                         VariableLengthData const&)
    {
    }
    virtual void _receiveInteraction(InteractionClassHandle const&, ParameterHandleValueMap const&,
                                     VariableLengthData const&)
    {
    }
    virtual void _objectInstanceNameReservationSucceeded(std::wstring const&) {}
    virtual void _objectInstanceNameReservationFailed(std::wstring const&) {}
    virtual void _synchronizationPointRegistrationSucceeded(std::wstring const&) {}
    virtual void _synchronizationPointRegistrationFailed(std::wstring const&, SynchronizationPointFailureReason) {}
    virtual void _announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) {}
    virtual void _federationSynchronized(std::wstring const&) {}
    // LogicalTime is the abstract base, so the hook must convert it to the concrete time class of
    // its federation to read a number or keep a copy.
    virtual void _timeAdvanceGrant(const LogicalTime&) {}
    virtual void _timeRegulationEnabled(const LogicalTime&) {}
    virtual void _timeConstrainedEnabled(const LogicalTime&) {}
};

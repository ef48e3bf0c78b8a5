#pragma once

// The base of the federate ambassadors of the IEEE 1516 interfaces: each RTI callback it
// handles goes to the member of the same name with a leading underscore, every form of a
// callback to the same member; the others are left to the null ambassador.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>

class Base1516Ambassador : public rti1516::NullFederateAmbassador {
public:
    using ObjectInstanceHandle = rti1516::ObjectInstanceHandle;
    using ObjectClassHandle = rti1516::ObjectClassHandle;
    using InteractionClassHandle = rti1516::InteractionClassHandle;
    using AttributeHandleSet = rti1516::AttributeHandleSet;
    using AttributeHandleValueMap = rti1516::AttributeHandleValueMap;
    using ParameterHandleValueMap = rti1516::ParameterHandleValueMap;
    using VariableLengthData = rti1516::VariableLengthData;
    using LogicalTime = rti1516::LogicalTime;
    using OrderType = rti1516::OrderType;
    using TransportationType = rti1516::TransportationType;
    using RegionHandleSet = rti1516::RegionHandleSet;
    using MessageRetractionHandle = rti1516::MessageRetractionHandle;

    // Object management.
    void discoverObjectInstance(ObjectInstanceHandle theObject, ObjectClassHandle theObjectClass,
                                std::wstring const& theObjectInstanceName) override
    {
        _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
    }
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType) override
    {
        _removeObjectInstance(theObject);
    }
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType, LogicalTime const&,
                              OrderType) override
    {
        _removeObjectInstance(theObject);
    }
    void removeObjectInstance(ObjectInstanceHandle theObject, VariableLengthData const&, OrderType, LogicalTime const&,
                              OrderType, MessageRetractionHandle) override
    {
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
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                RegionHandleSet const&) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType, RegionHandleSet const&) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType, MessageRetractionHandle) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const& theAttributeValues,
                                VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                                LogicalTime const&, OrderType, MessageRetractionHandle, RegionHandleSet const&) override
    {
        _reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            RegionHandleSet const&) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType, RegionHandleSet const&) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType, MessageRetractionHandle) override
    {
        _receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag);
    }
    void receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const& theParameterValues,
                            VariableLengthData const& theUserSuppliedTag, OrderType, TransportationType,
                            LogicalTime const&, OrderType, MessageRetractionHandle, RegionHandleSet const&) override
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
                                                rti1516::SynchronizationFailureReason reason) override
    {
        _synchronizationPointRegistrationFailed(label, reason);
    }
    void announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) override
    {
        _announceSynchronizationPoint(label, tag);
    }
    void federationSynchronized(std::wstring const& label) override { _federationSynchronized(label); }

    // Time management.
    void timeAdvanceGrant(LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
    void timeRegulationEnabled(LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
    void timeConstrainedEnabled(LogicalTime const& theTime) override { _timeConstrainedEnabled(theTime); }

    // What the generated ambassador overrides.
    virtual void _discoverObjectInstance(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&) {}
    virtual void _removeObjectInstance(ObjectInstanceHandle const&) {}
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
    virtual void _synchronizationPointRegistrationFailed(std::wstring const&, rti1516::SynchronizationFailureReason) {}
    virtual void _announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) {}
    virtual void _federationSynchronized(std::wstring const&) {}
    virtual void _timeAdvanceGrant(const LogicalTime&) {}
    virtual void _timeRegulationEnabled(const LogicalTime&) {}
    virtual void _timeConstrainedEnabled(const LogicalTime&) {}
};

#pragma once

// The federate ambassador a generated HLA 1.3 federate derives from: each RTI callback it
// handles goes to the member of the same name with a leading underscore, the timed and untimed
// forms alike; the others are left to the null ambassador.

#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#include <fedtime.hh>

class BaseFederateAmbassador : public NullFederateAmbassador {
public:
    // Object management.
    void discoverObjectInstance(RTI::ObjectHandle theObject, RTI::ObjectClassHandle theObjectClass,
                                const char* theObjectName) override
    {
        _discoverObjectInstance(theObject, theObjectClass, theObjectName);
    }
    void removeObjectInstance(RTI::ObjectHandle theObject, const char*) override { _removeObjectInstance(theObject); }
    void removeObjectInstance(RTI::ObjectHandle theObject, const RTI::FedTime&, const char*,
                              RTI::EventRetractionHandle) override
    {
        _removeObjectInstance(theObject);
    }
    void attributesInScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes) override
    {
        _attributesInScope(theObject, theAttributes);
    }
    void attributesOutOfScope(RTI::ObjectHandle theObject, const RTI::AttributeHandleSet& theAttributes) override
    {
        _attributesOutOfScope(theObject, theAttributes);
    }
    void reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes,
                                const char* theTag) override
    {
        _reflectAttributeValues(theObject, theAttributes, theTag);
    }
    void reflectAttributeValues(RTI::ObjectHandle theObject, const RTI::AttributeHandleValuePairSet& theAttributes,
                                const RTI::FedTime&, const char* theTag, RTI::EventRetractionHandle) override
    {
        _reflectAttributeValues(theObject, theAttributes, theTag);
    }
    void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                            const RTI::ParameterHandleValuePairSet& theParameters, const char* theTag) override
    {
        _receiveInteraction(theInteraction, theParameters, theTag);
    }
    void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                            const RTI::ParameterHandleValuePairSet& theParameters, const RTI::FedTime&,
                            const char* theTag, RTI::EventRetractionHandle) override
    {
        _receiveInteraction(theInteraction, theParameters, theTag);
    }

    // Federation management.
    void synchronizationPointRegistrationSucceeded(const char* label) override
    {
        _synchronizationPointRegistrationSucceeded(label);
    }
    void synchronizationPointRegistrationFailed(const char* label) override
    {
        _synchronizationPointRegistrationFailed(label);
    }
    void announceSynchronizationPoint(const char* label, const char* tag) override
    {
        _announceSynchronizationPoint(label, tag);
    }
    void federationSynchronized(const char* label) override { _federationSynchronized(label); }

    // Time management.
    void timeAdvanceGrant(const RTI::FedTime& theTime) override { _timeAdvanceGrant(theTime); }
    void timeRegulationEnabled(const RTI::FedTime& theTime) override { _timeRegulationEnabled(theTime); }
    void timeConstrainedEnabled(const RTI::FedTime& theTime) override { _timeConstrainedEnabled(theTime); }

    // What the generated ambassador overrides.
    virtual void _discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, const char*) {}
    virtual void _removeObjectInstance(RTI::ObjectHandle const&) {}
    virtual void _attributesInScope(RTI::ObjectHandle, const RTI::AttributeHandleSet&) {}
    virtual void _attributesOutOfScope(RTI::ObjectHandle, const RTI::AttributeHandleSet&) {}
    virtual void _reflectAttributeValues(RTI::ObjectHandle, const RTI::AttributeHandleValuePairSet&, const char*) {}
    virtual void _receiveInteraction(RTI::InteractionClassHandle, const RTI::ParameterHandleValuePairSet&, const char*) {}
    virtual void _synchronizationPointRegistrationSucceeded(const char*) {}
    virtual void _synchronizationPointRegistrationFailed(const char*) {}
    virtual void _announceSynchronizationPoint(const char*, const char*) {}
    virtual void _federationSynchronized(const char*) {}
    virtual void _timeAdvanceGrant(const RTI::FedTime&) {}
    virtual void _timeRegulationEnabled(const RTI::FedTime&) {}
    virtual void _timeConstrainedEnabled(const RTI::FedTime&) {}
};

#pragma once

// The base federate ambassador of the Pitch RTI 1516, on the 1516 interface of namespace RTI:
// the callbacks name its handles, reflected values and received parameters come as a map of
// their own, the scope callbacks hand over their own attribute set.

#include <memory>

#include "Base1516Ambassador.h"
#include "LogicalTimeDouble.h"

class BaseFederateAmbassador : public Base1516Ambassador {
public:
    using ObjectInstanceHandle = RTI::ObjectInstanceHandle;
    using ObjectClassHandle = RTI::ObjectClassHandle;
    using InteractionClassHandle = RTI::InteractionClassHandle;

    using Base1516Ambassador::_attributesInScope;
    using Base1516Ambassador::_attributesOutOfScope;
    using Base1516Ambassador::_discoverObjectInstance;
    using Base1516Ambassador::_receiveInteraction;
    using Base1516Ambassador::_reflectAttributeValues;
    using Base1516Ambassador::_removeObjectInstance;

    void _discoverObjectInstance(rti1516::ObjectInstanceHandle const& theObject,
                                 rti1516::ObjectClassHandle const& theObjectClass,
                                 std::wstring const& theObjectInstanceName) override
    {
        _discoverObjectInstance(ObjectInstanceHandle(theObject), ObjectClassHandle(theObjectClass),
                                theObjectInstanceName);
    }
    void _removeObjectInstance(rti1516::ObjectInstanceHandle const& theObject) override
    {
        _removeObjectInstance(ObjectInstanceHandle(theObject));
    }
    void _attributesInScope(rti1516::ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesInScope(ObjectInstanceHandle(theObject),
                           std::auto_ptr<AttributeHandleSet>(new AttributeHandleSet(theAttributes)));
    }
    void _attributesOutOfScope(rti1516::ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesOutOfScope(ObjectInstanceHandle(theObject),
                              std::auto_ptr<AttributeHandleSet>(new AttributeHandleSet(theAttributes)));
    }
    void _reflectAttributeValues(rti1516::ObjectInstanceHandle const& theObject,
                                 AttributeHandleValueMap const& theAttributeValues,
                                 VariableLengthData const& theUserSuppliedTag) override
    {
        AttributeHandleValueMap values(theAttributeValues);
        _reflectAttributeValues(ObjectInstanceHandle(theObject), &values, theUserSuppliedTag);
    }
    void _receiveInteraction(rti1516::InteractionClassHandle const& theInteraction,
                             ParameterHandleValueMap const& theParameterValues,
                             VariableLengthData const& theUserSuppliedTag) override
    {
        ParameterHandleValueMap values(theParameterValues);
        _receiveInteraction(InteractionClassHandle(theInteraction), &values, theUserSuppliedTag);
    }

    // What the generated ambassador overrides.
    virtual void _discoverObjectInstance(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&) {}
    virtual void _removeObjectInstance(ObjectInstanceHandle const&) {}
    virtual void _attributesInScope(ObjectInstanceHandle const&, std::auto_ptr<AttributeHandleSet>) {}
    virtual void _attributesOutOfScope(ObjectInstanceHandle const&, std::auto_ptr<AttributeHandleSet>) {}
    virtual void _reflectAttributeValues(ObjectInstanceHandle const&, AttributeHandleValueMap*,
                                         RTI::UserSuppliedTag const&)
    {
    }
    virtual void _receiveInteraction(InteractionClassHandle const&, ParameterHandleValueMap*,
                                     RTI::UserSuppliedTag const&)
    {
    }
};

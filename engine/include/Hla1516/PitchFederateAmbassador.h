#pragma once

// The base federate ambassador of the Pitch RTI 1516, on the 1516 interface of namespace RTI:
// reflected values and received parameters come as a map of their own, the scope callbacks
// hand over their own attribute set.

#include <memory>

#include "Base1516Ambassador.h"
#include "LogicalTimeDouble.h"

class BaseFederateAmbassador : public Base1516Ambassador {
public:
    using Base1516Ambassador::_attributesInScope;
    using Base1516Ambassador::_attributesOutOfScope;
    using Base1516Ambassador::_receiveInteraction;
    using Base1516Ambassador::_reflectAttributeValues;

    void _attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesInScope(theObject, std::auto_ptr<AttributeHandleSet>(new AttributeHandleSet(theAttributes)));
    }
    void _attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes) override
    {
        _attributesOutOfScope(theObject, std::auto_ptr<AttributeHandleSet>(new AttributeHandleSet(theAttributes)));
    }
    void _reflectAttributeValues(ObjectInstanceHandle const& theObject, AttributeHandleValueMap const& theAttributeValues,
                                 VariableLengthData const& theUserSuppliedTag) override
    {
        AttributeHandleValueMap values(theAttributeValues);
        _reflectAttributeValues(theObject, &values, theUserSuppliedTag);
    }
    void _receiveInteraction(InteractionClassHandle const& theInteraction,
                             ParameterHandleValueMap const& theParameterValues,
                             VariableLengthData const& theUserSuppliedTag) override
    {
        ParameterHandleValueMap values(theParameterValues);
        _receiveInteraction(theInteraction, &values, theUserSuppliedTag);
    }

    // What the generated ambassador overrides.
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

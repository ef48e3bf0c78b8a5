// The types and calls of the IEEE 1516 (DLC) interface that generated federates use: the
// ambassador factory, class and member handles, value maps, the tag, float times, the
// callback pump, the reflect and receive callbacks and the exceptions.

#include <RTI/RTI1516.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/HLAfloat64Interval.h>
#include <RTI/HLAfloat64Time.h>

#include <memory>
#include <string>
#include <vector>

using namespace rti1516;

class Federate : public NullFederateAmbassador {
public:
    void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values,
                                VariableLengthData const&, OrderType, TransportationType) override
    {
        // Counts attributes, not bytes: the single Name value sent below would add 1.
        received += values.size();
    }
    size_t received = 0;
};

// The sign of the result tells the outcome: the length of the handles' text on success, the
// negated length of the message on an RTI exception, so a message of 12 characters gives -12.
int runFederate(std::wstring const& fom)
{
    // Declared before the ambassador, which is given a reference to it on joining, so it is
    // destroyed after it.
    Federate federate;
    try {
        std::vector<std::wstring> args;
        // The unique_ptr owns the ambassador, which is therefore destroyed on leaving the try
        // block, by return or by exception.
        std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador(args);
        rti->createFederationExecution(L"probe", fom);
        rti->joinFederationExecution(L"probe", L"probe", federate);
        ObjectClassHandle country = rti->getObjectClassHandle(L"Country");
        // An attribute is looked up within its class, so the class handle has to be fetched first.
        AttributeHandle name = rti->getAttributeHandle(country, L"Name");
        AttributeHandleSet attributes;
        attributes.insert(name);
        rti->publishObjectClassAttributes(country, attributes);
        ObjectInstanceHandle instance = rti->registerObjectInstance(country);
        AttributeHandleValueMap values;
        double value = 1.5;
        // The value is the raw memory of the double, in the byte order of the machine.
        values[name] = VariableLengthData(&value, sizeof value);
        rti->updateAttributeValues(instance, values, VariableLengthData("tag", 3));
        HLAfloat64Time time(1.0);
        HLAfloat64Interval lookahead(0.5);
        rti->enableTimeRegulation(lookahead);
        rti->timeAdvanceRequest(time);
        rti->evokeMultipleCallbacks(0.001, 0.01);
        std::wstring text = instance.toString() + country.toString();
        rti->resignFederationExecution(CANCEL_THEN_DELETE_THEN_DIVEST);
        return static_cast<int>(text.size());
    } catch (rti1516::Exception& e) {
        return -static_cast<int>(e.what().size());
    }
}

// The types and calls of the IEEE 1516-2010 interface that generated federates use: the
// ambassador factory and connection, class and member handles, value maps, the tag, float
// times, the callback pump, the reflect and receive callbacks and the exceptions.

#include <RTI/RTI1516.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <memory>
#include <string>
#include <vector>

using namespace rti1516e;

class Federate : public NullFederateAmbassador {
public:
    void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                                OrderType, TransportationType, SupplementalReflectInfo) override
    {
        // Adds the bytes of each value, so one attribute holding an 8-byte double adds 8.
        for (AttributeHandleValueMap::const_iterator it = values.begin(); it != values.end(); ++it)
            received += it->second.size();
    }
    void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                            OrderType, TransportationType, SupplementalReceiveInfo) override
    {
        // Here the number of parameters is added, not their bytes: the total in received mixes
        // both units once both kinds of callback have come.
        received += values.size();
    }
    size_t received = 0;
};

int runFederate(std::wstring const& url, std::wstring const& fom)
{
    Federate federate;
    try {
        std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
        // Connecting has to precede the other calls, and it is here, not at the join, that the
        // federate is handed over; it is declared outside the try block so that it outlives the
        // ambassador. With HLA_EVOKED, callbacks are delivered only while the program is inside an
        // evoke call.
        rti->connect(federate, HLA_EVOKED, url);
        rti->createFederationExecution(L"probe", fom);
        // The first argument is the federate's type and the second the federation, which must
        // match the name created above.
        rti->joinFederationExecution(L"probe", L"probe");
        ObjectClassHandle country = rti->getObjectClassHandle(L"Country");
        AttributeHandle name = rti->getAttributeHandle(country, L"Name");
        AttributeHandleSet attributes;
        attributes.insert(name);
        rti->publishObjectClassAttributes(country, attributes);
        ObjectInstanceHandle instance = rti->registerObjectInstance(country);
        AttributeHandleValueMap values;
        double value = 1.5;
        values[name] = VariableLengthData(&value, sizeof value);
        // The length 3 leaves out the terminating null of the literal, so the tag is exactly three
        // bytes.
        rti->updateAttributeValues(instance, values, VariableLengthData("tag", 3));
        InteractionClassHandle interaction = rti->getInteractionClassHandle(L"Communication");
        ParameterHandleValueMap parameters;
        parameters[rti->getParameterHandle(interaction, L"Message")] = VariableLengthData("hi", 2);
        HLAfloat64Time time(1.0);
        HLAfloat64Interval lookahead(0.5);
        rti->enableTimeRegulation(lookahead);
        rti->timeAdvanceRequest(time);
        // The two numbers are the minimum and maximum time in seconds to spend on callbacks.
        rti->evokeMultipleCallbacks(0.001, 0.01);
        std::wstring text = instance.toString() + country.toString();
        // Resigning comes before disconnecting, because the interface refuses to disconnect a
        // federate that is still joined.
        rti->resignFederationExecution(CANCEL_THEN_DELETE_THEN_DIVEST);
        rti->disconnect();
        return static_cast<int>(text.size());
    } catch (rti1516e::Exception& e) {
        // The minus sign keeps failures apart from the text length returned on success.
        return -static_cast<int>(e.what().size());
    }
}

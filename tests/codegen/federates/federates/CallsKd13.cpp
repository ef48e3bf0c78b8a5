#include "stdafx13.h"  
#include <RTI.h> 
#include "KdFederateAmbassador.h" 
#include "Hla13/KdFederateAmbassador.h" 

// The includes of a source generated for KD-RTI and of its header, then the types and calls
// of its text: the attribute values read through VariableLengthData, the federation time, the
// callback pump and the exceptions. Run, a reflected value reaches the generated ambassador's member.

class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    void _reflectAttributeValues(RTI::ObjectHandle theObject,
             const RTI::AttributeHandleValuePairSet& theAttributes,
             const char* theTag) override
    {
        for (RTI::ULong i = 0; i < theAttributes.size(); i++) {
            RTI::ULong length;
            VariableLengthData item(theAttributes.getValuePointer(i,length));
            item.setSize(length);
            received += std::string(item.data(), item.size());
        }
    }

    // Compiled only: the RTI's tick needs a joined federate.
    int pump()
    {
        try {
            _rtiAmbassador.tick(0.1, 0.2);
        } catch (RTI::FederationExecutionAlreadyExists&) {
        } catch (RTI::FederatesCurrentlyJoined&) {
        } catch (RTI::Exception& e) {
            return 0;
        }
        return 1;
    }

    RTI::RTIambassador _rtiAmbassador;
    RTIfedTime _rtiTime;
    RTIfedTime _lookahead;
    std::string received;
};

int main()
{
    BrindlexAmbassador ambassador;
    ambassador._lookahead = 0.5;
    ambassador._rtiTime += ambassador._lookahead;
    RTI::AttributeHandleValuePairSet* values = RTI::AttributeSetFactory::create(1);
    const char text[] = "Arcadia";
    values->add(1, text, std::strlen(text));
    RTI::FederateAmbassador& federate = ambassador;
    federate.reflectAttributeValues(7, *values, "tag");
    delete values;
    return ambassador.received == "Arcadia" && ambassador._rtiTime.getTime() == 0.5 ? 0 : 1;
}

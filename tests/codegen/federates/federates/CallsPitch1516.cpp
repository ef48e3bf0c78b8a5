// The types and calls of the 1516 interface of namespace RTI as the generated federates of the
// Pitch RTI 1516 write them: the ambassador made by a factory with the CRC arguments, the join
// with the time factories, handles as integers, value maps, the tag and parameter value types,
// the double time, the callback pump and the exceptions. Run, it creates the federation named by
// its first argument from the FOM of its second, joins it, checks the handles' integers,
// resigns and destroys it.

#include "Hla1516/PitchFederateAmbassador.h"

#include <cstdio>
#include <iostream>

using namespace std;
using namespace RTI;

// The methods run in a fixed order on one object: connect fills _rtiAmbassador and joins,
// publishAndSend and timeStep use that connection, and disconnect gives it up. The object is
// itself the callback receiver handed to the join, so it has to outlive the joined period.
class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    void _discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass,
                                 std::wstring const& theObjectName) override
    {
        // Each discovery overwrites the last sum: instance 12 of class 3 leaves 15.
        discovered = theObject.getImplementation() + theObjectClass.getImplementation();
    }

    int connect(const wstring& fom)
    {
        RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();
        vector<wstring> args;
        args.push_back(wstring(L"crcHost = ") + L"localhost");
        args.push_back(wstring(L"crcPort = ") + L"8989");
        try {
            _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador(args);
            // The ambassador is assigned before the create call, so when the federation already
            // exists the handler only reports it and the join below still has an ambassador to
            // use.
            _rtiAmbassador->createFederationExecution(federation, fom);
        } catch (RTI::FederationExecutionAlreadyExists) {
            std::wcerr << L"Federation Already Exists" << endl;
        } catch (RTI::exception& e) {
            std::wcerr << e.what() << endl;
            delete rtiAmbassadorFactory;
            return 0;
        }
        delete rtiAmbassadorFactory;
        wstring wlocal = L"probe-1";
        // Starts at 0 so that the same integer can tell afterwards whether the join assigned a
        // handle; the check below first proves that 0 reads back as 0.
        FederateHandle federateHandle(0);
        if (federateHandle.getImplementation())
            return 0;
        try {
            federateHandle = _rtiAmbassador->joinFederationExecution(wlocal, federation, *this, _myTimeFactory,
                                                                     _myIntervalFactory);
            _joined = true;
        } catch (RTI::exception& e) {
            std::wcerr << e.what() << endl;
        }
        // After a refused join the handle is still 0 and _joined false, so no callbacks are pumped
        // and the caller gets 0.
        if (federateHandle.getImplementation())
            _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);
        return _joined;
    }

    // Publishes Country with its Name, registers two instances and updates one, sends
    // Communication: true when every handle's integer is set, the two instances' differ and a
    // class asked for again gives the same.
    bool publishAndSend()
    {
        ObjectClassHandle country = _rtiAmbassador->getObjectClassHandle(L"Country");
        AttributeHandle name = _rtiAmbassador->getAttributeHandle(country, L"Name");
        AttributeHandleSet attributes;
        attributes.insert(name);
        _rtiAmbassador->publishObjectClassAttributes(country, attributes);
        ObjectInstanceHandle instance = _rtiAmbassador->registerObjectInstance(country);
        // A second instance of the same class exists only so that the final comparison has two
        // handles to tell apart.
        ObjectInstanceHandle other = _rtiAmbassador->registerObjectInstance(country);
        AttributeHandleValueMap values;
        // The size is given without the terminating null: "Arcadia" is 7 characters, and the loop
        // below expects 7 back.
        values[name] = ParameterValue("Arcadia", 7);
        _rtiAmbassador->updateAttributeValues(instance, values, UserSuppliedTag("tag", 3));
        for (AttributeHandleValueMap::iterator i = values.begin(); i != values.end(); ++i)
            if (i->first == name) {
                ParameterValue& value = *(ParameterValue*)&(i->second);
                if (value.size() != 7)
                    return false;
            }
        InteractionClassHandle communication = _rtiAmbassador->getInteractionClassHandle(L"Communication");
        ParameterHandle message = _rtiAmbassador->getParameterHandle(communication, L"Message");
        _rtiAmbassador->publishInteractionClass(communication);
        ParameterHandleValueMap parameters;
        parameters[message] = ParameterValue("hi", 2);
        _rtiAmbassador->sendInteraction(communication, parameters, UserSuppliedTag("tag", 3));
        // Only the first instance is deleted here; the other is left to the DELETE_OBJECTS resign,
        // as both are after an early return.
        _rtiAmbassador->deleteObjectInstance(instance, UserSuppliedTag("tag", 3));
        const ObjectClassHandle again = _rtiAmbassador->getObjectClassHandle(L"Country");
        // An integer of 0 counts as an unset handle.
        for (unsigned long integer : {country.getImplementation(), name.getImplementation(), instance.getImplementation(),
                                      other.getImplementation(), communication.getImplementation(),
                                      message.getImplementation()})
            if (!integer)
                return false;
        return instance.getImplementation() != other.getImplementation() &&
               again.getImplementation() == country.getImplementation();
    }

    void timeStep()
    {
        // Regulation is confirmed through a callback, so the pump comes before the time request.
        _rtiAmbassador->enableTimeRegulation(_lookahead);
        _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);
        // Works on a copy: the request is for _rtiTime plus the 0.5 lookahead, while _rtiTime
        // keeps its value.
        LogicalTimeDouble nextTime(_rtiTime);
        nextTime.increaseBy(_lookahead);
        try {
            _rtiAmbassador->timeAdvanceRequest(nextTime);
        } catch (RTI::InvalidLogicalTime) {
        }
        _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);
    }

    int disconnect()
    {
        // Resigning comes first because a federation with joined federates can't be destroyed. If
        // others remain, that is reported and still returns 1.
        _rtiAmbassador->resignFederationExecution(DELETE_OBJECTS);
        try {
            _rtiAmbassador->destroyFederationExecution(federation);
        } catch (RTI::FederatesCurrentlyJoined) {
            std::wcerr << L"Cannot Destroy Federation\n" << endl;
        } catch (RTI::exception& e) {
            std::wcerr << e.what() << endl;
        }
        _joined = 0;
        return 1;
    }

    wstring federation;
    bool _joined = false;
    unsigned long discovered = 0;
    // Owns the ambassador; null until connect assigns it, so no other method may run before.
    auto_ptr<RTIambassador>   _rtiAmbassador; 
    LogicalTimeDoubleFactory  _myTimeFactory; 
    LogicalTimeDouble         _rtiTime;  
    LogicalTimeIntervalDouble _lookahead = LogicalTimeIntervalDouble(0.5);  
    LogicalTimeIntervalFactoryDouble _myIntervalFactory; 
};

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const string federation = argv[1];
    const string fom = argv[2];
    BrindlexAmbassador ambassador;
    // Widens char by char, which suits plain ASCII names and paths only.
    ambassador.federation = wstring(federation.begin(), federation.end());
    if (!ambassador.connect(wstring(fom.begin(), fom.end())))
        return 1;
    int status = 0;
    try {
        // A failed check sets the status but doesn't skip the time step.
        if (!ambassador.publishAndSend()) {
            std::printf("a handle's integer is wrong\n");
            status = 1;
        }
        ambassador.timeStep();
    } catch (RTI::exception& e) {
        std::wcerr << e.what() << endl;
        status = 1;
    }
    // Reached after a caught exception too, so the federation is left either way.
    ambassador.disconnect();
    return status;
}

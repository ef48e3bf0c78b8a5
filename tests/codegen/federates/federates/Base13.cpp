// The callbacks of a generated 1.3 ambassador, in the signatures it declares, override those
// of the base federate ambassador, which hands the RTI's callback on; the include names the
// header of the interface's code.

#include BASE_HEADER

// Every callback is marked override, so a signature that differs from the base's virtual stops the
// build. Most bodies are empty because compiling them is already the check.
class BrindlexAmbassador : public BaseFederateAmbassador {
public:
    void _timeAdvanceGrant(const RTI::FedTime&) override { granted = true; }
    // The time arrives as the abstract RTI::FedTime and is assigned to an RTIfedTime member, so
    // this line also needs that assignment to compile.
    void _timeRegulationEnabled(const RTI::FedTime& theTime) override { time = theTime; }
    void _timeConstrainedEnabled(const RTI::FedTime& theTime) override { time = theTime; }
    void _synchronizationPointRegistrationSucceeded(const char*) override {}
    void _synchronizationPointRegistrationFailed(const char*) override {}
    void _announceSynchronizationPoint(const char*, const char*) override {}
    void _federationSynchronized(const char*) override {}
    void _discoverObjectInstance(RTI::ObjectHandle theObject,
                     RTI::ObjectClassHandle theObjectClass,
                     const char* theObjectName) override {}
    void _removeObjectInstance(RTI::ObjectHandle const& theObject) override {}
    void _attributesInScope(RTI::ObjectHandle theObject,
              const RTI::AttributeHandleSet& theAttributes) override {}
    void _attributesOutOfScope(RTI::ObjectHandle theObject,
              const RTI::AttributeHandleSet& theAttributes) override {}
    void _receiveInteraction(RTI::InteractionClassHandle theInteraction,
             const RTI::ParameterHandleValuePairSet& theParameters,
             const char* theTag) override {}
    void _reflectAttributeValues(RTI::ObjectHandle theObject,
             const RTI::AttributeHandleValuePairSet& theAttributes,
             const char* theTag) override {}

    RTI::RTIambassador _rtiAmbassador;
    RTIfedTime time;
    // Starts false and is set only by the grant callback, which lets main tell whether the call
    // got through.
    bool granted = false;
};

int main()
{
    BrindlexAmbassador ambassador;
    // The call goes through the RTI's own interface type and the name without underscore, so it
    // reaches the override above only if the base class hands it on.
    RTI::FederateAmbassador& federate = ambassador;
    federate.timeAdvanceGrant(RTIfedTime(1.0));
    // The exit code is the verdict: 0 when the grant arrived, 1 when it was lost on the way.
    return ambassador.granted ? 0 : 1;
}

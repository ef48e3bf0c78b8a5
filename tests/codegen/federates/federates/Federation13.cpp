// A federate of the RTI 1.3 interface: creates the federation named by its first argument from
// the FED file of its second, joins it, publishes Country with its Name and updates it once,
// then resigns and destroys the federation. Each call done is printed on its own line.

#include <RTI.hh>
#include <fedtime.hh>
#include <NullFederateAmbassador.hh>

#include <cstdio>
#include <cstring>

namespace {

void publishAndUpdate(RTI::RTIambassador& rti)
{
    const RTI::ObjectClassHandle country = rti.getObjectClassHandle("Country");
    const RTI::AttributeHandle name = rti.getAttributeHandle("Name", country);
    RTI::AttributeHandleSet* attributes = RTI::AttributeHandleSetFactory::create(1);
    attributes->add(name);
    rti.publishObjectClass(country, *attributes);
    rti.subscribeObjectClassAttributes(country, *attributes, RTI::RTI_TRUE);
    delete attributes;
    const RTI::ObjectHandle instance = rti.registerObjectInstance(country, "Probe-1");
    RTI::AttributeHandleValuePairSet* values = RTI::AttributeSetFactory::create(1);
    const char text[] = "Arcadia";
    values->add(name, text, sizeof text);
    rti.updateAttributeValues(instance, *values, "tag");
    delete values;
    RTIfedTime lookahead(1.0);
    (void)lookahead.getTime();
    rti.tick(0.01, 0.1);
    rti.deleteObjectInstance(instance, "tag");
    std::puts("update");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <federation> <fed file>\n", argv[0]);
        return 2;
    }
    try {
        RTI::RTIambassador rti;
        NullFederateAmbassador federate;
        rti.createFederationExecution(argv[1], argv[2]);
        std::puts("createFederationExecution");
        rti.joinFederationExecution("probe", argv[1], &federate);
        std::puts("joinFederationExecution");
        publishAndUpdate(rti);
        rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
        std::puts("resignFederationExecution");
        rti.destroyFederationExecution(argv[1]);
        return 0;
    } catch (RTI::Exception& e) {
        std::fprintf(stderr, "RTI exception: %s\n", e._reason ? e._reason : "");
        return 1;
    }
}

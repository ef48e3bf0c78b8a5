// A federate of the RTI 1.3 interface that only creates the federation named by its first
// argument from the FED file of its second, joins it, resigns and destroys it.

#include <RTI.hh>
#include <NullFederateAmbassador.hh>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        RTI::RTIambassador rti;
        NullFederateAmbassador federate;
        rti.createFederationExecution(argv[1], argv[2]);
        rti.joinFederationExecution("probe", argv[1], &federate);
        rti.resignFederationExecution(RTI::NO_ACTION);
        rti.destroyFederationExecution(argv[1]);
        return 0;
    } catch (RTI::Exception& e) {
        std::fprintf(stderr, "RTI exception: %s\n", e._reason ? e._reason : "");
        return 1;
    }
}

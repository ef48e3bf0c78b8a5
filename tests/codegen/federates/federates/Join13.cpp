// A federate of the RTI 1.3 interface that only creates the federation named by its first
// argument from the FED file of its second, joins it, ticks twice, resigns and destroys it.
// Each synchronization point announced to it is printed on its own line.

#include <RTI.hh>
#include <NullFederateAmbassador.hh>

#include <cstdio>

namespace {

class Federate : public NullFederateAmbassador {
public:
    void announceSynchronizationPoint(const char* label, const char* tag) override
    {
        std::printf("announceSynchronizationPoint %s %s\n", label, tag);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        RTI::RTIambassador rti;
        Federate federate;
        rti.createFederationExecution(argv[1], argv[2]);
        rti.joinFederationExecution("probe", argv[1], &federate);
        rti.tick(0.1, 0.2);
        rti.tick(0.1, 0.2);
        rti.resignFederationExecution(RTI::NO_ACTION);
        rti.destroyFederationExecution(argv[1]);
        return 0;
    } catch (RTI::Exception& e) {
        std::fprintf(stderr, "RTI exception: %s\n", e._reason ? e._reason : "");
        return 1;
    }
}

// A federate of the 1516-2010 interface that connects to the RTI named by its first argument,
// creates the federation probe from the FOM module of its second, joins it, asks for the class
// Country, pumps the callbacks three times, resigns, destroys the federation and disconnects.
// Each callback it gets is printed on its own line, and so is a refused request.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <RTI/time/HLAfloat64Time.h>

#include <iostream>
#include <memory>
#include <string>

using namespace rti1516e;

namespace {

std::string narrow(std::wstring const& text)
{
    return std::string(text.begin(), text.end());
}

class Federate : public NullFederateAmbassador {
public:
    void announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& tag) override
    {
        std::cout << "announceSynchronizationPoint " << narrow(label) << " "
                  << std::string(static_cast<const char*>(tag.data()), tag.size()) << "\n";
    }
    void federationSynchronized(std::wstring const& label, FederateHandleSet const&) override
    {
        std::cout << "federationSynchronized " << narrow(label) << "\n";
    }
    void timeAdvanceGrant(LogicalTime const& time) override
    {
        std::cout << "timeAdvanceGrant " << dynamic_cast<HLAfloat64Time const&>(time).getTime() << "\n";
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string url = argv[1];
    const std::string fom = argv[2];
    Federate federate;
    try {
        std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
        rti->connect(federate, HLA_EVOKED, std::wstring(url.begin(), url.end()));
        rti->createFederationExecution(L"probe", std::wstring(fom.begin(), fom.end()));
        rti->joinFederationExecution(L"probe", L"probe");
        try {
            rti->getObjectClassHandle(L"Country");
        } catch (RTIinternalError&) {
            std::cout << "getObjectClassHandle refused\n";
        }
        for (int pump = 0; pump < 3; ++pump)
            rti->evokeMultipleCallbacks(0.1, 0.2);
        rti->resignFederationExecution(NO_ACTION);
        rti->destroyFederationExecution(L"probe");
        rti->disconnect();
        return 0;
    } catch (Exception& e) {
        std::wcerr << L"RTI exception: " << e.what() << L"\n";
        return 1;
    }
}

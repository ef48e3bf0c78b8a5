// A recording stand-in for the RTI 1.3 library, built over the interface's headers: each
// federation call a federate makes is appended as one line (the call and its texts) to the
// file that BRX_FAKE_RTI_RECORD names. Only the calls the tests watch are there.

#include <RTI.hh>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void record(const std::string& line)
{
    const char* path = std::getenv("BRX_FAKE_RTI_RECORD");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string text(const char* value)
{
    return value ? value : "(null)";
}

// The file name of a path.
std::string baseName(const char* path)
{
    const std::string whole = text(path);
    return whole.substr(whole.find_last_of('/') + 1);
}

} // namespace

RTI::Exception::Exception(const char* reason) : _serial(0), _reason(reason), _name("Exception") {}
RTI::Exception::Exception(ULong serial, const char* reason) : _serial(serial), _reason(reason), _name("Exception") {}
RTI::Exception::Exception(const Exception& toCopy) = default;
RTI::Exception::~Exception() = default;
RTI::Exception& RTI::Exception::operator=(const Exception&) = default;

RTI::RTIambassador::RTIambassador() : privateData(nullptr), privateRefs(nullptr) {}
RTI::RTIambassador::~RTIambassador() {}

void RTI::RTIambassador::createFederationExecution(const char* executionName, const char* fedFile)
{
    record("createFederationExecution " + text(executionName) + " " + baseName(fedFile));
}

RTI::FederateHandle RTI::RTIambassador::joinFederationExecution(const char* federateType, const char* executionName,
                                                                 FederateAmbassadorPtr)
{
    record("joinFederationExecution " + text(federateType) + " " + text(executionName));
    return 1;
}

void RTI::RTIambassador::resignFederationExecution(ResignAction action)
{
    record("resignFederationExecution " + std::to_string(static_cast<int>(action)));
}

void RTI::RTIambassador::destroyFederationExecution(const char* executionName)
{
    record("destroyFederationExecution " + text(executionName));
}

// A federate that creates the federation named by its first argument from the FOM file of its
// second, joins it and looks up each name of the list file of its third through the RTI's
// handle services; built against the 1.3 interface (FED files) or, with PROBE_1516 or
// PROBE_1516E, the 1516 or the 1516-2010 one (their XML files). The list holds a line a name:
// "C class", "A class attribute", "I interaction" or "P interaction parameter", each class by its
// dotted path below the root. It prints every name the RTI does not know, then "resolved N of
// M"; an RTI refusal is printed as "RTI: <reason>" with status 1.

#if defined(PROBE_1516E) || defined(PROBE_1516)
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#else
#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#endif

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Name {
    char kind;
    std::string path;
    std::string member;
};

// The class's names the RTI may know it by: below either standard's root, then as it stands.
std::vector<std::string> spellings(const std::string& path, bool objects)
{
    const char* roots[] = {objects ? "HLAobjectRoot" : "HLAinteractionRoot",
                           objects ? "ObjectRoot" : "InteractionRoot"};
    std::vector<std::string> names;
    for (const char* root : roots)
        names.push_back(path.empty() ? root : std::string(root) + "." + path);
    if (!path.empty())
        names.push_back(path);
    return names;
}

#if defined(PROBE_1516E) || defined(PROBE_1516)
#ifdef PROBE_1516E
using namespace rti1516e;
#else
using namespace rti1516;
#endif

std::wstring wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

class Rti {
public:
#ifdef PROBE_1516E
    // The connection names the RTI: the federation is "probe".
    explicit Rti(const std::string& url) : rti_(RTIambassadorFactory().createRTIambassador()), federation_(L"probe")
    {
        rti_->connect(federate_, HLA_EVOKED, wide(url));
    }
    void join() { rti_->joinFederationExecution(L"probe", federation_); }
#else
    explicit Rti(const std::string& url) : rti_(ambassador()), federation_(wide(url)) {}
    void join() { rti_->joinFederationExecution(L"probe", federation_, federate_); }
#endif
    void create(const std::string& fom) { rti_->createFederationExecution(federation_, wide(fom)); }
    void end()
    {
        rti_->resignFederationExecution(NO_ACTION);
        rti_->destroyFederationExecution(federation_);
#ifdef PROBE_1516E
        rti_->disconnect();
#endif
    }
    bool resolves(const Name& name)
    {
        const bool objects = name.kind == 'C' || name.kind == 'A';
        for (const std::string& spelling : spellings(name.path, objects))
            try {
                if (objects) {
                    const ObjectClassHandle handle = rti_->getObjectClassHandle(wide(spelling));
                    if (name.kind == 'A')
                        rti_->getAttributeHandle(handle, wide(name.member));
                } else {
                    const InteractionClassHandle handle = rti_->getInteractionClassHandle(wide(spelling));
                    if (name.kind == 'P')
                        rti_->getParameterHandle(handle, wide(name.member));
                }
                return true;
            } catch (Exception&) {
            }
        return false;
    }

private:
#ifdef PROBE_1516
    static std::unique_ptr<RTIambassador> ambassador()
    {
        std::vector<std::wstring> args;
        return RTIambassadorFactory().createRTIambassador(args);
    }
#endif
    NullFederateAmbassador federate_;
    std::unique_ptr<RTIambassador> rti_;
    std::wstring federation_;
};

std::string reason(const Exception& e)
{
    const std::wstring text = e.what();
    return std::string(text.begin(), text.end());
}
using RtiError = Exception;
#else
class Rti {
public:
    explicit Rti(const std::string& url) : federation_(url) {}
    void create(const std::string& fom) { rti_.createFederationExecution(federation_.c_str(), fom.c_str()); }
    void join() { rti_.joinFederationExecution("probe", federation_.c_str(), &federate_); }
    void end()
    {
        rti_.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
        rti_.destroyFederationExecution(federation_.c_str());
    }
    bool resolves(const Name& name)
    {
        const bool objects = name.kind == 'C' || name.kind == 'A';
        for (const std::string& spelling : spellings(name.path, objects))
            try {
                if (objects) {
                    const RTI::ObjectClassHandle handle = rti_.getObjectClassHandle(spelling.c_str());
                    if (name.kind == 'A')
                        rti_.getAttributeHandle(name.member.c_str(), handle);
                } else {
                    const RTI::InteractionClassHandle handle = rti_.getInteractionClassHandle(spelling.c_str());
                    if (name.kind == 'P')
                        rti_.getParameterHandle(name.member.c_str(), handle);
                }
                return true;
            } catch (RTI::Exception&) {
            }
        return false;
    }

private:
    NullFederateAmbassador federate_;
    RTI::RTIambassador rti_;
    std::string federation_;
};

std::string reason(const RTI::Exception& e)
{
    return e._reason ? e._reason : "";
}
using RtiError = RTI::Exception;
#endif

std::vector<Name> readNames(const char* path)
{
    std::vector<Name> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Name name{};
        words >> name.kind >> name.path >> name.member;
        if (name.path == ".")
            name.path.clear();
        names.push_back(name);
    }
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " <federation url> <fom file> <name list>\n";
        return 2;
    }
    const std::string url = argv[1];
    const std::vector<Name> names = readNames(argv[3]);
    try {
        Rti rti(url);
        rti.create(argv[2]);
        rti.join();
        size_t resolved = 0;
        for (const Name& name : names) {
            if (rti.resolves(name))
                ++resolved;
            else
                std::cout << "unknown " << name.kind << " " << name.path << " " << name.member << "\n";
        }
        rti.end();
        std::cout << "resolved " << resolved << " of " << names.size() << "\n";
        return 0;
    } catch (RtiError& e) {
        std::cout << "RTI: " << reason(e) << "\n";
        return 1;
    }
}

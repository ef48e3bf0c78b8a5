// The FOM files: the FED 1.3 reader, the reader that tells the FOM formats apart and the reader of
// the 1516-2010 form; the OMT 1.3 text of an object model.

#include "FuzzSupport.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"

namespace {

using namespace fuzz;

// A file of the home that each input is written over, kept open from input to input. It is cut
// to the input after the write, not emptied first: on ext4 a file emptied and written again is
// flushed to the disk when it is next closed, and the next input waits for the disk.
class InputFile {
public:
    InputFile(const char* target, const char* name);
    ~InputFile() { close(fd_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The path of the file, which then holds the input alone.
    const std::string& write(std::string_view input);

private:
    const char* target_;
    std::string path_;
    int fd_;
};

// In the target's own folder of the home.
InputFile::InputFile(const char* target, const char* name) : target_(target)
{
    const std::string folder = fuzzHome() + "/" + target;
    std::filesystem::create_directories(folder);
    path_ = folder + "/" + name;
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0)
        fuzzFault(target, "cannot make the input file " + path_ + ": " + std::strerror(errno));
}

const std::string& InputFile::write(std::string_view input)
{
    size_t done = 0;
    while (done < input.size()) {
        const ssize_t put = pwrite(fd_, input.data() + done, input.size() - done, static_cast<off_t>(done));
        if (put > 0)
            done += static_cast<size_t>(put);
        else if (put == 0 || errno != EINTR)
            break;
    }
    if (done < input.size() || ftruncate(fd_, static_cast<off_t>(input.size())) != 0)
        fuzzFault(target_, "cannot write the input file " + path_ + ": " + std::strerror(errno));
    return path_;
}

// The path of the target's input file, named name, which then holds the input.
const std::string& inputFile(const char* target, const char* name, std::string_view input)
{
    static std::map<std::string, InputFile, std::less<>> files;
    auto at = files.find(target);
    if (at == files.end())
        at = files.try_emplace(target, target, name).first;
    return at->second.write(input);
}

// Every record sits in the list of its kind.
void checkKinds(const char* target, const HlaDef& def)
{
    for (const FomItem* item : def.objects)
        if (item->kind != 0 && item->kind != 1)
            fuzzFault(target, "an object record of kind " + std::to_string(item->kind));
    for (const FomItem* item : def.interactions)
        if (item->kind != 2 && item->kind != 3)
            fuzzFault(target, "an interaction record of kind " + std::to_string(item->kind));
}

FuzzRead checkFom(const char* target, int (HlaDef::*reader)(), std::string_view input)
{
    // The readers write nothing beside the file: it is only written over.
    const std::string& path = inputFile(target, "test.fom", input);
    HlaDef def;
    def.setFomFile(path.c_str());
    const int result = (def.*reader)();
    checkKinds(target, def);
    return {result == 1, std::nullopt};
}

std::string fedSeed()
{
    return fileBytes(BRX_FIXTURES "/hla/portico_testfom.fed");
}

std::string fomSeed()
{
    return fileBytes(BRX_FIXTURES "/hla/portico_testfom_1516.xml");
}

std::string fomEvolvedSeed()
{
    return fileBytes(BRX_FIXTURES "/hla/portico_datatypes_valid.xml");
}

FuzzRead checkOmt(std::string_view input)
{
    // The import writes nothing beside the file either.
    const std::string& path = inputFile("omt", "model.omt", input);
    OmtDef model;
    return {model.importFile(path.c_str()) == 1, std::nullopt};
}

std::string omtSeed()
{
    return "(ObjectModel (Name \"M\")\n"
           "(EnumeratedDataType (Name \"Color\")(Enumeration (Enumerator \"Red\")(Representation 1)))\n"
           "(ComplexDataType (Name \"Rec\")(ComplexComponent (FieldName \"c\")(DataType \"Color\")))\n"
           "(Class (ID 1)(Name \"Car\")(PSCapabilities PS)\n"
           "  (Attribute (Name \"speed\")(DataType \"float\")(TransferAccept TA)(UpdateReflect UR)))\n"
           "(Interaction (ID 1)(Name \"Hit\")(ISRType IR)(Parameter (Name \"p\")(DataType \"Rec\"))))\n";
}

}  // namespace

BRX_FUZZ_TARGET(fed, fedSeed) { return checkFom("fed", &HlaDef::readFed, input); }
BRX_FUZZ_TARGET(fom, fomSeed) { return checkFom("fom", &HlaDef::readFom, input); }
BRX_FUZZ_TARGET(fomevolved, fomEvolvedSeed) { return checkFom("fomevolved", &HlaDef::readFomEvolved, input); }
BRX_FUZZ_TARGET(omt, omtSeed) { return checkOmt(input); }

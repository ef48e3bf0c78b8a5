// The FOM files: the FED 1.3 reader, the reader that tells the FOM formats apart and the reader of
// the 1516-2010 form; the OMT 1.3 text of an object model.

#include "FuzzSupport.h"

#include <filesystem>
#include <string>

#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"

namespace {

using namespace fuzz;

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
    const std::string folder = fuzzHome() + "/" + target;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/test.fom";
    writeBytes(path, input);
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
    const std::string path = freshFolder("omt") + "/model.omt";
    writeBytes(path, input);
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

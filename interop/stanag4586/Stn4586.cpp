/*
 * Saves and loads the settings of the STANAG 4586 link as text. Both directions take the rate,
 * then one line of numbers, then the texts in the order texts() gives them, so a change to the
 * record must be made in both. The disabled flag belongs to the caller and only passes through.
 */
#include "interop/stanag4586/Stn4586.h"

#include <cstring>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "hla/som/RecordRead.h"
#include "interop/stanag4586/StnRecord.h"

namespace {

// Same order as texts(), since load pairs the two by index.
constexpr const char* kTextNames[] = {"address", "input folder",  "message names file", "vehicle names file",
                                      "country names file", "output folder", "message names header",
                                      "vehicle names header", "country names header", "message builder header"};

}  // namespace

Stn4586::Stn4586()
{
    std::strcpy(address, kDefaultAddress);
}

std::array<std::span<char>, 10> Stn4586::texts()
{
    return {address, inpDir, inpMsg, inpVeh, inpCty, outDir, outMsg, outVeh, outCty, outBld};
}

void Stn4586::save(FILE* file, int32_t disabled)
{
    rate.save(file);
    saveNumbers(file, edition, disabled, port);
    for (std::span<char> text : texts())
        saveString(file, text.data());
}

int Stn4586::load(FILE* file, int version, int32_t& disabled)
{
    if (!rate.load(file, version))
        return readFailure(file, "the rate of the STANAG 4586 link");
    const bool addressed = version >= kVersionStanagAddress;
    if (addressed ? !loadLine(file, "the edition, disabled and port", edition, disabled, port)
                  : !loadLine(file, "the edition and disabled", edition, disabled))
        return 0;
    const std::array<std::span<char>, 10> fields = texts();
    // Index 0 is the address, which older files lack; it keeps its present value.
    for (size_t i = addressed ? 0 : 1; i < fields.size(); ++i)
        if (!loadBounded(file, fields[i], kTextNames[i]))
            return 0;
    return 1;
}

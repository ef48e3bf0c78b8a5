#include "interop/stanag4586/StnRecord.h"

#include <cstring>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "hla/RecordRead.h"

void copyBounded(std::span<char> field, const char* text, const std::string& place, const char* what)
{
    const size_t length = std::strlen(text);
    const size_t kept = std::min(length, field.size() - 1);
    std::memcpy(field.data(), text, kept);
    field[kept] = '\0';
    if (kept < length)
        guiLogPrintf("%s: %s cut to %zu characters\n", place.c_str(), what, kept);
}

bool loadBounded(FILE* file, std::span<char> field, const char* what)
{
    const std::string place = streamPlace(file);
    const char* text = nextToken(file, what);
    if (text)
        copyBounded(field, text, place, what);
    return text != nullptr;
}

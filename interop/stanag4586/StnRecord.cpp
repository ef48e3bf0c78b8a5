/*
 * Copies texts into fixed fields, always terminated, and logs each cut. Both copyBounded overloads
 * share copyCut and differ in how they get the place.
 */
#include "interop/stanag4586/StnRecord.h"

#include <cstring>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "hla/som/RecordRead.h"

namespace {

// Copies text into the field, cut to it; true when it was cut.
bool copyCut(std::span<char> field, const char* text)
{
    const size_t length = std::strlen(text);
    // One character is kept for the terminator, so the field must not be empty: a field of 4 keeps
    // "abc" of "abcd" and reports a cut.
    const size_t kept = std::min(length, field.size() - 1);
    std::memcpy(field.data(), text, kept);
    field[kept] = '\0';
    return kept < length;
}

void logCut(std::span<char> field, const std::string& place, const char* what)
{
    guiLogPrintf("%s: %s cut to %zu characters\n", place.c_str(), what, field.size() - 1);
}

} // namespace

void copyBounded(std::span<char> field, const char* text, const std::string& place, const char* what)
{
    if (copyCut(field, text))
        logCut(field, place, what);
}

void copyBounded(std::span<char> field, const char* text, FILE* file, long at, const char* what)
{
    if (copyCut(field, text))
        logCut(field, streamPlace(file, at), what);
}

bool loadBounded(FILE* file, std::span<char> field, const char* what)
{
    // Taken before the read, which moves the stream past the token.
    const long at = std::ftell(file);
    const char* text = nextToken(file, what);
    if (text)
        copyBounded(field, text, file, at, what);
    return text != nullptr;
}

#include "database/ObjectRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/CharClass.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TextStream.h"
#include "database/Root.h"

namespace {

constexpr int kNameLength = Root::kNameSize - 1;

}  // namespace

void cutName(char* name, const char* text)
{
    size_t length = std::strlen(text);
    if (length > kNameLength) {
        length = kNameLength;
        std::memmove(name, text, length);
        name[length] = 0;
        guiLogPrintf("Warning: name <%s> cut to %d characters !!\n", name, kNameLength);
        return;
    }
    std::memmove(name, text, length + 1);
}

int loadWord(FILE* file, char* word, int size)
{
    text_stream::skipSpace(file);
    const size_t length = text_stream::readWord(file, word, static_cast<size_t>(size - 1));
    text_stream::skipSpace(file);
    word[length] = 0;
    return length > 0;
}

int loadName(FILE* file, char* name)
{
    char word[Root::kNameSize + 1];  // one more than a name holds, to see a cut
    if (!loadWord(file, word, sizeof word))
        return 0;
    if (!word[0])
        return readFailure(file, "a name: the line starts with a NUL byte");
    cutName(name, word);
    return 1;
}

int recordBroken(const char* name, const char* expected)
{
    guiLogPrintf("Cannot read <%s>: expected %s\n", name, expected);
    return 0;
}

int nameOtherThanNone(const char* name)
{
    return isNoneName(name) ? recordBroken(name, "a name other than \"NULL\"") : 1;
}

int storedNameOtherThanNone(const char* name)
{
    const std::string stored = storedObjectName(name);
    return stored.empty() ? recordBroken(name, "a name of characters a name keeps") : nameOtherThanNone(stored.c_str());
}

bool ownFileKeeps(const char* name)
{
    return *name && !isNoneName(name) && std::none_of(name, name + std::strlen(name), isAsciiSpace);
}

int ownFileName(FILE* file, const char* name, const char* kind)
{
    const std::string what = std::string("the name of a ") + kind;
    if (!*name)
        return readFailure(file, what.c_str());
    if (!nameOtherThanNone(name))
        return 0;
    // The name as stored too, which a save writes back when the own file is missing.
    return ownFileKeeps(name) && ownFileKeeps(storedObjectName(name).c_str())
               ? 1
               : readFailure(file, (what + ": one word other than \"NULL\"").c_str());
}

int nameAsRenamed(FILE* file, long start, const char* name)
{
    if (!isNoneName(name) && storedObjectName(name) == name)
        return 1;
    guiLogPrintf("%s: the name <%s> is not one a rename gives\n", streamPlace(file, start).c_str(), name);
    return 0;
}

int recordRefused(const char* kind)
{
    guiLogPrintf("Cannot read a %s record: this build does not read them yet\n", kind);
    return 0;
}

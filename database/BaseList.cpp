#include "database/BaseList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/CharClass.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/Root.h"
#include "database/GfxObjList.h"
#include "database/OwnFile.h"
#include "core/FormatVersion.h"

namespace {

constexpr int kNameBuffer = 80;
constexpr long long kLargestCounter = std::numeric_limits<int32_t>::max();

int digitCount(long long counter)
{
    return static_cast<int>(std::to_string(counter).size());
}

// The names "<stem><counter>" of new members, the stem cut so that the number fits in a name.
class NumberedNames {
public:
    explicit NumberedNames(const char* stem) : stem_(stem) {}

    // The stem cut for the counter, then the counter (pool text).
    const char* name(long long counter) const
    {
        char* text = strGetNew(kNameBuffer);
        std::snprintf(text, kNameBuffer, "%.*s%lld", stemLength(digitCount(counter)), stem_.c_str(), counter);
        return text;
    }
    // The counter of a name made by name(), else 0: the stem as cut for the counter's digits,
    // then those digits, a stem that ends in digits (as "0" does) too.
    long long counterOf(const char* text) const
    {
        const size_t length = std::strlen(text);
        for (int digits = 1; digits <= 10; ++digits) {
            const auto kept = static_cast<size_t>(stemLength(digits));
            if (length != kept + static_cast<size_t>(digits) || stem_.compare(0, kept, text, kept) != 0)
                continue;
            const char* number = text + kept;
            if (*number != '0' && std::all_of(number, text + length, [](char c) { return isAsciiDigit(c); }))
                return std::strtoll(number, nullptr, 10);
        }
        return 0;
    }

private:
    int stemLength(int digits) const
    {
        return std::min(static_cast<int>(stem_.size()), kNameBuffer - 1 - digits);
    }

    std::string stem_;
};

}  // namespace

BaseList::~BaseList()
{
    std::free(path);
}

void BaseList::save(FILE* file)
{
    saveNumbers(file, locked);
}

int BaseList::load(FILE* file, int version)
{
    aux = 0;
    fileTime = 0;
    std::free(path);
    path = nullptr;
    if (version >= kVersionListLock && loadNumbers(file, locked) != 1) {
        guiLogPrintf("Cannot read the list: expected the lock line\n");
        return 0;
    }
    return 1;
}

FILE* BaseList::openFile(const char* mode, const char* dir, const char* fileName)
{
    bool isLocked = locked;
    FILE* file = openOwnFile(mode, dir, fileName, path, isLocked, fileTime);
    locked = isLocked ? 1 : 0;
    return file;
}

void BaseList::toggleLock()
{
    if (path)
        locked = lockFile(locked ? 1 : 0, path);
}

void BaseList::idName(char* out, const char* name, int id)
{
    char suffix[16];
    int length = std::snprintf(suffix, sizeof suffix, "_%d", id);
    std::snprintf(out, Root::kNameSize, "%.*s%s", Root::kNameSize - 1 - length, name, suffix);
}

std::string BaseList::clashFreeName(const char* prefix, const char* fallback, int id)
{
    const char* numbered = newName(prefix, nullptr);
    if (numbered && *numbered && !find(numbered, nullptr))
        return numbered;
    char withId[Root::kNameSize];
    idName(withId, prefix, id);
    if (find(withId, nullptr))
        idName(withId, fallback, id);
    return withId;
}

std::string BaseList::importedName(const BaseObj& member, const char* word)
{
    auto freeName = [&](const char* name) {
        for (BaseObj* other : *getList())
            if (other != &member && std::strcmp(other->name, name) == 0)
                return false;
        return true;
    };
    if (member.name[0] && freeName(member.name))
        return member.name;
    const char* numbered = newName(member.name, nullptr);
    if (numbered && *numbered && freeName(numbered))
        return numbered;
    char withId[Root::kNameSize];
    idName(withId, word, member.id);
    if (freeName(withId))
        return withId;
    idName(withId, member.name, member.id);
    return withId;
}

const char* BaseList::newName(const char* proposal, const char* folder)
{
    if (!proposal || !*proposal)
        return proposal;
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(proposal, &base, &number);
    const NumberedNames names(base);
    const long long start = number ? std::min(std::strtoll(number, nullptr, 10), kLargestCounter) : 0;
    const long long attempts = getList()->nbElem() + 1;
    const bool inFolder = folder && *folder;
    // One pass over the members finds the counters their names carry; find only confirms.
    std::unordered_set<long long> carried;
    for (BaseObj* member : *getList()) {
        long long counter = names.counterOf(member->name);
        if (counter > start && counter <= start + attempts && member->inFolder(folder))
            carried.insert(counter);
    }
    for (long long counter = start + 1; counter <= std::min(start + attempts, kLargestCounter); ++counter) {
        if (carried.count(counter))
            continue;
        const char* candidate = names.name(counter);
        if ((inFolder && !find(candidate, folder)) || !find(candidate, nullptr))
            return candidate;
    }
    return strGetCopy(proposal);
}

int BaseList::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    return getList()->findText(search, replacement, replace, byName, result);
}

int BaseList::renameMember(const char* oldName, const char* newName)
{
    BaseObj* member = find(oldName, nullptr);
    const std::string stored = storedObjectName(newName);
    if (member && stored == member->name)
        return 1;
    if (isNoneName(stored.c_str()) || find(stored.c_str(), nullptr))
        return 0;
    return member ? member->rename(newName, 0) : 1;
}

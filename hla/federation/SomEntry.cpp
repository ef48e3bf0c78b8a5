/*
 * Copies, writes and reads one object-model element with its six code sections, and answers
 * questions about its names and state. loadRecord follows the order saveRecord writes (id line,
 * texts, code, flags) and supplies defaults for what an older version lacks. The class path it
 * reads decides how isClass matches: by component when there is one, by name when it is empty.
 * refreshActive derives the active flag from the sections, so it notices an edit only when called
 * after it.
 */
#include "hla/federation/SomEntry.h"

#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "hla/federation/FedRep.h"
#include "hla/som/RecordRead.h"

SomEntry::SomEntry(FedRep* owner) : owner(owner)
{
    type = kType;
}

// The target keeps its own owner and ownerName. It takes over the id too, so a lookup by id cannot
// tell copy and source apart while both are in one list.
void SomEntry::copyFields(SomEntry* target) const
{
    std::memcpy(target->name, name, sizeof name);
    target->id = id;
    std::memcpy(target->classPath, classPath, sizeof classPath);
    std::memcpy(target->parent, parent, sizeof parent);
    std::memcpy(target->dataType, dataType, sizeof dataType);
    target->published = published;
    target->subscribed = subscribed;
    target->fixed = fixed;
    target->automatic = automatic;
    target->active = active;
    target->spy = spy;
    target->kind = kind;
    for (int i = 0; i < kSections; ++i)
        code[i].copyTo(&target->code[i]);
}

int SomEntry::saveRecord(FILE* file)
{
    bool failed = saveNumbers(file, id, kind, published, subscribed) < 0;
    // saveString stands before the ||, so the remaining texts are still written after an earlier
    // failure.
    for (const char* text : {static_cast<const char*>(name), static_cast<const char*>(classPath),
                             static_cast<const char*>(parent), static_cast<const char*>(dataType)})
        failed = saveString(file, text) < 0 || failed;
    for (CodeItem& section : code)
        section.save(file);
    failed = saveNumbers(file, automatic, active, spy) < 0 || failed;
    // The results of the section saves are not collected above; a write error among them shows
    // here through the stream's error flag.
    return failed || std::ferror(file) ? -1 : 0;
}

int SomEntry::loadRecord(FILE* file, int version, bool publisher)
{
    const long start = std::ftell(file);
    if (!loadLine(file, "the SOM entry's id line", id, kind, published, subscribed))
        return 0;
    // Keeps the low two bits of a large kind: 13 becomes 1, an attribute. Values from 4 to 10 pass
    // unchanged and are logged below, but loading goes on with them.
    if (kind > 10)
        kind &= 3;
    const char* text = nextToken(file, "the SOM entry's name");
    if (!text)
        return 0;
    setName(text);
    if (kind < kObjectClass || kind > kParameter)
        guiLogPrintf("%s: SOM entry %s of kind %d\n", streamPlace(file, start).c_str(), name, static_cast<int>(kind));
    classPath[0] = '\0';
    if (version >= kVersionSomClassPath && !loadField(file, classPath, name, "class path"))
        return 0;
    if (!loadField(file, parent, name, "parent") || !loadField(file, dataType, name, "data type"))
        return 0;
    // The first version that stores each section, in the order of Section; 0 means every version.
    // A section too new for the record is still cleared, so an entry that is loaded again keeps no
    // earlier code.
    static constexpr int kSince[kSections] = {0, kVersionSomDiscover, 0, kVersionSomRemove,
                                              kVersionSomCall, kVersionSomGui};
    for (int i = 0; i < kSections; ++i) {
        code[i].clear();
        if (version >= kSince[i] && !code[i].load(file, version))
            return readFailure(file, strAdd("the code of SOM entry ", name));
    }
    CodeItem& runtime = code[kCode];
    // The search skips comments, so a "(string)" found in a comment alone changes nothing. The new
    // text is built before clear(), because it is made from runtime.text.
    if (version < kVersionSomCharPtr && runtime.text && std::strstr(strNoComment(runtime.text, false), "(string)")) {
        char* replaced = strAlloc(strReplace("(string)", "(char*)", runtime.text));
        runtime.clear();
        runtime.text = replaced;
    }
    fixed = 1;
    automatic = 1;
    active = 0;
    spy = 0;
    // Without a flags line the defaults above stand. The oldest flags line holds automatic alone
    // and implies active and spy; the next adds active and leaves spy at 0.
    if (version >= kVersionSomFlagsLine) {
        bool read = false;
        if (version < kVersionSomActiveFlag) {
            read = loadLine(file, "the SOM entry's flags", automatic);
            active = 1;
            spy = 1;
        } else if (version < kVersionSomSpyFlag) {
            read = loadLine(file, "the SOM entry's flags", automatic, active);
        } else {
            read = loadLine(file, "the SOM entry's flags", automatic, active, spy);
        }
        if (!read)
            return 0;
    }
    if (publisher)
        spy = 0;
    return 1;
}

namespace {

// The text with every '.' read as '_'.
std::string dotsAsUnderscores(const char* text)
{
    std::string copy = text ? text : "";
    for (char& c : copy)
        if (c == '.')
            c = '_';
    return copy;
}

} // namespace

bool SomEntry::hasParent(const char* text) const
{
    // "Base.Car" and "Base_Car" are equal here. A null text counts as empty and so matches an
    // entry without parent.
    return dotsAsUnderscores(parent) == dotsAsUnderscores(text);
}

bool SomEntry::pathHas(const char* text) const
{
    if (!classPath[0] || !text)
        return false;
    const size_t length = std::strlen(text);
    for (const char* part = classPath;; ++part) {
        const char* end = std::strchr(part, '.');
        const size_t partLength = end ? static_cast<size_t>(end - part) : std::strlen(part);
        // Lengths are compared first, so in "Base.Car.Wheel" the text "Car" matches but "Ca" does
        // not.
        if (partLength == length && std::strncmp(part, text, length) == 0)
            return true;
        if (!end)
            return false;
        part = end;
    }
}

bool SomEntry::isClass(const char* text) const
{
    if (!classPath[0])
        return text && std::strcmp(text, name) == 0;
    return pathHas(text);
}

// A class is activated here but never deactivated. For a member, spy alone prevents deactivation
// but does not cause activation.
void SomEntry::refreshActive()
{
    const bool hasCode = !code[kCode].isEmpty();
    if (isMemberKind()) {
        const bool hasGui = !code[kGui].isEmpty();
        if (!active && (hasCode || hasGui))
            active = 1;
        else if (active && !spy && !hasCode && !hasGui)
            active = 0;
    } else if (isClassKind() && !active) {
        if (hasCode || !code[kDiscover].isEmpty() || !code[kCall].isEmpty())
            active = 1;
    }
}

char hlaPubSubLetter(const SomEntry* entry)
{
    return entry->published ? 'p' : 's';
}

bool isCodeName(const char* text, bool dotted)
{
    // Explicit ASCII ranges keep the answer independent of the locale. An empty text fails at the
    // first character.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!text || !letter(text[0]))
        return false;
    for (const char* c = text + 1; *c; ++c)
        if (!letter(*c) && !(*c >= '0' && *c <= '9') && !(dotted && *c == '.'))
            return false;
    return true;
}

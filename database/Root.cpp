/*
 * Gives every database object its id, type and name, and moves these three through the record's
 * text lines. A name takes one of two ways in: setName() and rename() convert it to an identifier
 * first, while the FixedName constructor and copyName() without convert store the text as given;
 * both end in cutName(), which keeps it within the field. What depends on the kind, such as the
 * default name or the generated class, is looked up by type in the type manifest at each call.
 */
#include "database/Root.h"

#include <algorithm>
#include <cstring>

#include "core/CharClass.h"
#include "core/CodeText.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"

namespace {

constexpr int kDefNameSize = 100;

// Letters, digits and '_' alone: the text is its own object name.
bool isIdentifierText(const char* text)
{
    // Empty text passes, so copyName() stores it without a conversion.
    for (; *text; ++text)
        if (!isAsciiLetter(*text) && !isAsciiDigit(*text) && *text != '_')
            return false;
    return true;
}

}  // namespace

Root::Root(int type, const char* text) : type(type)
{
    // setName() compares with the current name, still empty here, so given text is always stored.
    if (text && *text)
        setName(text);
    else
        copyName(defaultPrefix(), 0);
}

Root::Root(int type, FixedName fixed) : type(type)
{
    // The name starts empty.
    if (*fixed.text)
        cutName(name, fixed.text);
}

Root::~Root()
{
    destroying = 1;
}

int Root::newId()
{
    id = newUniqueId();
    return id;
}

void Root::clear()
{
    closeWin();
}

void Root::copyTo(Root* other)
{
    other->destroying = destroying;
    other->mark = mark;
    other->type = type;
    std::memcpy(other->name, name, kNameSize);
    other->user = user;
    copyWinTo(other);
    // Two objects must not share an id: the copy needs newId() before it is saved.
    other->id = -1;
}

void Root::copy(Root* other)
{
    copyTo(other);
}

void Root::save(FILE* file)
{
    // A negative id is only reported; the record is still written with it.
    if (id < 0)
        guiLogPrintf("Warning: <%s> has id == %d !!\n", name, id);
    saveLine(file, name);
    saveNumbers(file, id, type);
}

int Root::load(FILE* file, int)
{
    // The name is read first, so a fault in the numbers can be logged under the object's own name.
    if (!loadName(file, name))
        return recordBroken(name, "a name");
    if (loadNumbers(file, id, type) != 2)
        return recordBroken(name, "the id and the type after the name");
    return 1;
}

int Root::rename(const char* text, int)
{
    setName(text);
    return 1;
}

char* Root::copyName(const char* text, int convert)
{
    if (!text)
        text = "";
    if (convert && !isIdentifierText(text))
        text = toObjectName(text);
    cutName(name, text);
    return name;
}

void Root::setName(const char* text)
{
    if (!text || std::strcmp(text, name) == 0)
        return;
    copyName(text, 1);
}

int Root::isPlainName() const
{
    return name[0] && !std::strpbrk(name, "?*()^&");
}

const char* Root::defaultPrefix() const
{
    const TypeManifest* row = typeManifest(type);
    return row && row->prefix ? row->prefix : "???";
}

char* Root::defName(const char* scope, const char* base) const
{
    const TypeManifest* row = typeManifest(type);
    if (!row || !row->classPattern)
        return strGetNew(0);
    if (!base)
        base = "";
    const bool scoped = type == 5 || type == 7;  // tasks and groups: one class per object
    // Stays empty for unscoped kinds, because its length is added to the buffer size either way.
    const char* item = scoped ? strScopedName(scope, name) : "";
    // Large enough for any name: a generated class name is never cut.
    size_t size = std::strlen(row->classPattern) + std::strlen(base) + std::strlen(item) + 1;
    size = std::max<size_t>(size, kDefNameSize);
    char* text = strGetNew(static_cast<int>(size));
    // The pattern's "%s" are the base, then the item (the generators ask for many of these).
    const char* const fills[] = {base, item};
    // A "%s" beyond this count is copied literally: an unscoped pattern "C%s%s" with base "Ab"
    // gives "CAb%s".
    const int fillCount = scoped ? 2 : 1;
    int fill = 0;
    char* at = text;
    for (const char* from = row->classPattern; *from; ++from) {
        if (from[0] == '%' && from[1] == 's' && fill < fillCount) {
            // stpcpy returns the position of the terminator, so the next write continues there;
            // the extra step of from skips the 's'.
            at = stpcpy(at, fills[fill++]);
            ++from;
        } else {
            *at++ = *from;
        }
    }
    *at = 0;
    return text;
}

int Root::hasDefClass() const
{
    const TypeManifest* row = typeManifest(type);
    return row && row->ownClass ? 1 : 0;
}

int compareByName(const Root* a, const Root* b)
{
    int r = std::strcmp(a->name, b->name);  // compares the bytes as unsigned char
    // strcmp promises only a sign, so the result is reduced to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

bool isNoneName(const char* text)
{
    return text && std::strcmp(text, kNoneName) == 0;
}

char* toObjectName(const char* text)
{
    return strToIdentChars(text, "\\");
}

std::string storedObjectName(const char* text)
{
    const char* converted = toObjectName(text ? text : "");
    return std::string(converted ? converted : "").substr(0, Root::kNameSize - 1);
}

const char* nameLengthRefusal(const char* text)
{
    // The length counts after conversion, as that is the text to be stored: 79 characters fit, 80
    // are refused.
    const char* converted = toObjectName(text ? text : "");
    if (!converted || std::strlen(converted) < size_t(Root::kNameSize))
        return nullptr;
    // The message spells out 79, so a change of kNameSize stops the build until the text is
    // adapted.
    static_assert(Root::kNameSize == 80, "the refusal names the field's length");
    return "The name is too long: a name has at most 79 characters!";
}

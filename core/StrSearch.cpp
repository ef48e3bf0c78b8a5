// Searching, testing and counting.

#include "core/Str.h"

#include "core/CharClass.h"
#include "core/StrDetail.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <arpa/inet.h>

using strdetail::view;

namespace strdetail {

std::size_t find(std::string_view text, std::string_view sub, bool exact, std::size_t from)
{
    std::size_t at = text.find(sub, from);
    if (at != text.npos || exact || from > text.size() || sub.size() > text.size() - from)
        return at;
    auto sameLetter = [](char a, char b) { return asciiLower(a) == asciiLower(b); };
    // Only the places of sub's first letter, in either case, are compared.
    const char lower = asciiLower(sub[0]);
    const char upper = asciiUpper(sub[0]);
    const std::size_t last = text.size() - sub.size();
    for (at = from; at <= last; ++at) {
        const char* start = text.data() + at;
        const std::size_t span = last - at + 1;
        const auto* first = static_cast<const char*>(std::memchr(start, lower, span));
        if (upper != lower)
            if (const auto* other = std::memchr(start, upper, first ? static_cast<std::size_t>(first - start) : span))
                first = static_cast<const char*>(other);
        if (!first)
            return text.npos;
        at = static_cast<std::size_t>(first - text.data());
        if (std::equal(sub.begin() + 1, sub.end(), first + 1, sameLetter))
            return at;
    }
    return text.npos;
}

} // namespace strdetail

namespace {

const char* findIn(const char* sub, const char* text, bool exact, std::size_t from = 0)
{
    if (!sub || !text)
        return nullptr;
    std::size_t at = strdetail::find(text, sub, exact, from);
    return at == std::string_view::npos ? nullptr : text + at;
}

} // namespace

const char* strFind(const char* sub, const char* text, bool exact)
{
    return findIn(sub, text, exact);
}

const char* strFindOnLine(const char* sub, const char* text, bool exact)
{
    const char* found = strFind(sub, text, exact);
    if (!found)
        return nullptr;
    const char* lineFeed = std::strchr(text, '\n');
    return lineFeed && found > lineFeed ? nullptr : found;
}

const char* strFindWord(const char* word, const char* text, bool exact)
{
    if (!word || !*word || !text)
        return nullptr;
    std::size_t length = std::strlen(word);
    for (const char* found = findIn(word, text, exact); found;
         found = findIn(word, text, exact, static_cast<std::size_t>(found - text) + 1)) {
        bool before = found == text || isDelimiter(found[-1]);
        bool after = !found[length] || isDelimiter(found[length]);
        if (before && after)
            return found;
    }
    return nullptr;
}

const char* strChr(char c, const char* text)
{
    return text ? std::strchr(text, c) : nullptr;
}

bool strSame(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    for (; *a && asciiLower(*a) == asciiLower(*b); ++a, ++b) {
    }
    return asciiLower(*a) == asciiLower(*b);
}

bool strStartsWith(const char* text, const char* prefix)
{
    if (!text)
        return false;
    return !prefix || view(text).starts_with(prefix);
}

bool strEndsWith(const char* suffix, const char* text, bool exact)
{
    if (!suffix || !text)
        return false;
    std::size_t s = std::strlen(suffix), t = std::strlen(text);
    if (s > t)
        return false;
    return exact ? std::strcmp(text + t - s, suffix) == 0 : strSame(text + t - s, suffix);
}

bool strIsLeading(const char* sub, const char* text, bool exact)
{
    if (!sub || !*sub)
        return false;
    const char* found = strFind(sub, text, exact);
    return found && std::all_of(text, found, isBlank);
}

bool strIsComment(const char* line)
{
    if (!line)
        return false;
    line += std::strspn(line, " \t");
    return line[0] == '/' && (line[1] == '/' || line[1] == '*');
}

bool strMatchAt(const char* text, int offset, const char* word)
{
    if (!text || !word || offset < 0 || strnlen(text, static_cast<std::size_t>(offset)) < static_cast<std::size_t>(offset))
        return false;
    return view(text + offset).starts_with(word);
}

bool strHasWord(const char* list, const char* word)
{
    if (!list || !word)
        return false;
    std::string_view rest = list, wanted = word;
    if (rest == wanted)
        return true;
    for (;;) {
        std::size_t space = rest.find(' ');
        std::string_view each = rest.substr(0, space);
        if (!each.empty() && each == wanted)
            return true;
        if (space == rest.npos)
            return false;
        rest.remove_prefix(space + 1);
    }
}

bool isNumber(const char* text)
{
    if (!text || !*text || isAsciiSpace(*text))
        return false;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    strtod_l(text, &end, cLocale);
    return end != text && *end == 0;
}

bool isIpAddress(const char* text)
{
    if (!text)
        return false;
    in_addr address{};
    return strSame(text, "localhost") || inet_pton(AF_INET, text, &address) == 1;
}

bool isDelimiter(char c)
{
    return c && std::strchr("\n\r\t /-+=*><&|][:;,()", c);
}

char strLastChar(const char* text)
{
    return text && *text ? text[std::strlen(text) - 1] : 0;
}

const char* strLineEnd(const char* text)
{
    return text ? text + std::strcspn(text, "\r\n") : nullptr;
}

const char* lineStartOf(const char* text, const char* position)
{
    if (!text || !position)
        return nullptr;
    while (position > text && position[-1] != '\n')
        --position;
    return position;
}

int strCount(const char* text, const char* sub)
{
    if (!text || !sub || !*sub)
        return 0;
    int count = 0;
    std::size_t length = std::strlen(sub);
    for (const char* at = std::strstr(text, sub); at; at = std::strstr(at + length, sub))
        ++count;
    return count;
}

int strCountMatches(const char* sub, const char* text, bool exact)
{
    if (!sub || !*sub || !text)
        return 0;
    int count = 0;
    for (const char* at = findIn(sub, text, exact); at;
         at = findIn(sub, text, exact, static_cast<std::size_t>(at - text) + 1))
        ++count;
    return count;
}

int strCountChar(char c, const char* text)
{
    if (!text || !c)
        return 0;
    return static_cast<int>(std::count(text, text + std::strlen(text), c));
}

int strCharCount(const char* text, char c)
{
    return strCountChar(c, text);
}

int strCountLines(const char* text)
{
    return strCountChar('\n', text) + strCountChar('\r', text);
}

int strCountLetters(const char* text)
{
    std::string_view all = view(text);
    return static_cast<int>(std::count_if(all.begin(), all.end(), isAsciiLetter));
}

int strCountDigits(const char* text)
{
    std::string_view all = view(text);
    return static_cast<int>(std::count_if(all.begin(), all.end(), isAsciiDigit));
}

int strMaxLine(const char* text)
{
    std::size_t longest = 0;
    for (const char* line = text; line && *line;) {
        std::size_t length = std::strcspn(line, "\r\n");
        longest = std::max(longest, length);
        line += length;
        if (*line)
            ++line;
    }
    return static_cast<int>(longest);
}

int strCheckSum(const char* text)
{
    int sum = 0;
    for (char c : view(text))
        sum += static_cast<signed char>(c);
    return sum;
}

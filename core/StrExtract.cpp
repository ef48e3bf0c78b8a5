// Extracting parts of texts, and splitting texts into lists.

#include "core/Str.h"

#include "core/CharClass.h"
#include "core/StrBlock.h"
#include "core/StrDetail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using strdetail::poolCopy;
using strdetail::view;

namespace {

char* poolRange(const char* from, const char* to)
{
    // Needs from <= to within the same text; a negative difference would turn into a huge size.
    return poolCopy(std::string_view(from, static_cast<std::size_t>(to - from)));
}

// Finds the next token at or after text: [*start, *end). False when there is none.
bool nextToken(const char* text, const char** start, const char** end)
{
    while (isDelimiter(*text))
        ++text;
    // A character that cannot start a token ends the search instead of being skipped, and start
    // and end are then left unset.
    if (!isAsciiAlnum(*text) && *text != '-' && *text != '#')
        return false;
    *start = text;
    while (*text && !isDelimiter(*text))
        ++text;
    *end = text;
    return true;
}

// Finds the next number at or after text: [*start, *end), empty at the end of the text.
void nextNumber(const char* text, const char** start, const char** end)
{
    // A dot does not start a number but may follow one: ".5" gives "5", "-.5" gives "-.5" and
    // "1.2.3" is a single number. A sign with no digits behind it still makes a range that is not
    // empty.
    while (*text && !isAsciiDigit(*text) && *text != '-' && *text != '+')
        ++text;
    *start = text;
    if (*text == '-' || *text == '+')
        ++text;
    while (isAsciiDigit(*text) || *text == '.')
        ++text;
    *end = text;
}

// Calls field(start, end) for every field of the text as strExplodeTo splits it: fields
// end at sep or tab and start after any run of separators, spaces and line feeds. The
// field's line feeds are still in [start, end).
template <class Field>
void forEachField(const char* text, char sep, Field field)
{
    // A sep of 0 leaves the tab as the only separator, and keeps the terminator from being taken
    // for one.
    auto separates = [sep](char c) { return c == '\t' || (sep && c == sep); };
    for (const char* p = text; *p;) {
        while (separates(*p) || *p == ' ' || *p == '\n')
            ++p;
        const char* start = p;
        while (*p && !separates(*p))
            ++p;
        // Separators at the end of the text leave p on start, and no field is reported. Empty
        // fields therefore never appear: "a,,b" has two fields.
        if (p > start)
            field(start, p);
    }
}

} // namespace

char* strGetField(const char* text, int n, char sep)
{
    if (!text)
        return nullptr;
    std::string_view rest = text;
    // Fields count from 1, and a smaller n reads the first. Unlike the splitting above, empty
    // fields count: field 2 of "a,,c" is "", and so is a field past the last.
    for (int field = 1; field < n; ++field) {
        std::size_t at = sep ? rest.find(sep) : rest.npos;
        if (at == rest.npos)
            return poolCopy("");
        rest.remove_prefix(at + 1);
    }
    return poolCopy(rest.substr(0, sep ? rest.find(sep) : rest.npos));
}

char* strGetBetween(const char* text, char open, char close, bool keep)
{
    if (!text)
        return nullptr;
    const char* start = open ? std::strchr(text, open) : nullptr;
    if (!start)
        return poolCopy("");
    const char* end = start + 1;
    // A line feed ends the part as well, so "(a\nb)" gives "a" even though the ')' stands on the
    // next line.
    while (*end && *end != close && *end != '\n')
        ++end;
    // The closing character is included only when the scan really stopped on it. The test of *end
    // keeps a close of 0 from taking in the terminator.
    if (keep)
        return poolRange(start, *end == close && *end ? end + 1 : end);
    return poolRange(start + 1, end);
}

char* strGetInside(const char* text, char open, char close)
{
    if (!text)
        return nullptr;
    const char* start = open ? std::strchr(text, open) : nullptr;
    if (start) {
        const char* end = close ? std::strchr(start + 1, close) : nullptr;
        // Without a close behind the open, the rest of the text is taken.
        return end ? poolRange(start + 1, end) : poolCopy(start + 1);
    }
    // Without an open, the part starts with the text: "b;c" with '=' and ';' gives "b". With
    // neither found the result is "".
    const char* end = close ? std::strchr(text, close) : nullptr;
    return end ? poolRange(text, end) : poolCopy("");
}

char* strGetAfterKey(const char* text, const char* startKey, const char* endKey)
{
    const char* start = text && startKey ? std::strstr(text, startKey) : nullptr;
    // A missing start key gives null, while a missing end key gives all that follows the start
    // key.
    if (!start)
        return nullptr;
    start += std::strlen(startKey);
    const char* end = endKey && *endKey ? std::strstr(start, endKey) : nullptr;
    return end ? poolRange(start, end) : poolCopy(start);
}

char* strGetAfter(const char* text, const char* key)
{
    return strGetAfterKey(text, key, nullptr);
}

char* strGetBefore(const char* text, char c)
{
    const char* at = strChr(c, text);
    return at ? poolRange(text, at) : nullptr;
}

char* strGetBeforeChar(const char* text, char c)
{
    if (!text)
        return nullptr;
    char* before = strGetBefore(text, c);
    // Turns the null that strGetBefore returns for a missing c into "", so that null here means
    // only a null text.
    return before ? before : poolCopy("");
}

char* strGetAfterChar(const char* text, char c)
{
    if (!text)
        return nullptr;
    const char* after = strAfterChar(text, c);
    return poolCopy(after ? after : "");
}

const char* strAfterChar(const char* text, char c)
{
    // The terminator is ruled out as a match, since the character after it lies outside the text.
    const char* at = c ? strChr(c, text) : nullptr;
    return at ? at + 1 : nullptr;
}

const char* strAfterLast(const char* text, char c)
{
    const char* at = text && c ? std::strrchr(text, c) : nullptr;
    // Without a match the whole text is returned, the same pointer that came in.
    return at ? at + 1 : text;
}

char* strGetLine(const char* text, const char* position)
{
    const char* start = lineStartOf(text, position);
    if (!start)
        return nullptr;
    // The end is sought from position onwards and the line feed is left out; a carriage return
    // before it stays.
    return poolRange(start, position + std::strcspn(position, "\n"));
}

namespace {

// The ')' that closes the block whose key starts at start, before limit; null when it does not
// close.
const char* closingOf(const char* key, const char* start, const char* limit)
{
    int depth = 0;
    bool quoted = false;
    // A null limit never equals end, so the scan then runs to the terminator. With a limit that
    // test must come before *end, because a view need not have a terminator behind it.
    for (const char* end = start; end != limit && *end; ++end) {
        // The scan starts on the key itself, so quotes and parentheses in the key count too. In (a
        // (b ")") c) depth goes 1, 2, skips the quoted ')', then 1 and 0 at the last one.
        if (*end == '"')
            quoted = !quoted;
        else if (!quoted && *end == '(')
            ++depth;
        else if (!quoted && *end == ')' && --depth <= 0)
            return end;
    }
    std::printf("strGetBlock(%s... is not closed!\n", key);
    return nullptr;
}

} // namespace

std::string_view strBlockAt(const char* key, const char** cursor)
{
    const char* start = key && *key && cursor && *cursor ? std::strstr(*cursor, key) : nullptr;
    const char* end = start ? closingOf(key, start, nullptr) : nullptr;
    // Returning before the cursor is written is what leaves it in place when nothing was found or
    // the block stays open.
    if (!end)
        return {};
    *cursor = end[1] ? end + 2 : end + 1;
    return {start, static_cast<std::size_t>(end + 1 - start)};
}

std::string_view strBlockIn(const char* key, std::string_view text, std::size_t& at)
{
    // The view must not be searched with an offset at or past its end, which counts as no key
    // found.
    const std::size_t found = key && *key && at < text.size() ? text.find(key, at) : std::string_view::npos;
    if (found == std::string_view::npos)
        return {};
    const char* limit = text.data() + text.size();
    const char* end = closingOf(key, text.data() + found, limit);
    if (!end)
        return {};
    const std::size_t past = static_cast<std::size_t>(end + 1 - text.data());
    // For "(a) (b)" and the key "(a" the ')' is at 2, so past is 3 and at becomes 4, behind the
    // space. At the end of the text there is no further character to step over.
    at = past < text.size() ? past + 1 : past;
    return text.substr(found, past - found);
}

char* strGetBlock(const char* key, const char** cursor)
{
    // The view is copied in both cases, so a missing block gives an empty view to poolCopy, and
    // the cursor follows the rules of strBlockAt.
    return poolCopy(strBlockAt(key, cursor));
}

char* strGetQuoted(const char* key, const char* text)
{
    const char* found = strFind(key, text, false);
    if (!found)
        return poolCopy("");
    const char* start = found + std::strlen(key);
    const char* end = start;
    // The value ends at the second quote or at the first ')', whichever comes first, so unquoted
    // values work too: both "12" in quotes and a bare 12 before ')' give 12.
    for (int quotes = 0; *end && *end != ')'; ++end)
        if (*end == '"' && ++quotes == 2)
            break;
    // Reaching the end of the text without either stop means an unfinished value, which reads as
    // "".
    if (!*end)
        return poolCopy("");
    // Only blanks are skipped, and end stands on a quote or ')', so start cannot pass it.
    start += std::strspn(start, " \t");
    std::string value(start, end);
    std::erase(value, '"');
    return poolCopy(value);
}

char* strGetTagName(const char* text)
{
    const char* start = strChr('(', text);
    if (!start)
        return text ? poolCopy("") : nullptr;
    // The '(' is part of the result: "(door 1)" gives "(door".
    return poolRange(start, start + 1 + std::strcspn(start + 1, " )"));
}

char* strGetToken(const char* text, const char** next)
{
    const char *start, *end;
    if (!text || !nextToken(text, &start, &end))
        return nullptr;
    // next is left on the end of the token, so it can be passed back as text to read the following
    // one. Without a token it is not written.
    if (next)
        *next = end;
    return poolRange(start, end);
}

char* strGetNthToken(int n, const char* text)
{
    if (!text || n < 1)
        return nullptr;
    const char *start = nullptr, *end = text;
    // Each round goes on where the last token ended; end is passed by value as the text before it
    // is overwritten.
    for (int token = 0; token < n; ++token)
        if (!nextToken(end, &start, &end))
            return nullptr;
    return poolRange(start, end);
}

char* strGetIdent(const char* text)
{
    if (!text)
        return nullptr;
    // Texts starting with a digit or '-' are refused here, although strGetToken would accept them.
    if (isAsciiLetter(text[0]) || (text[0] == '#' && isAsciiLetter(text[1])))
        return strGetToken(text, nullptr);
    return nullptr;
}

char* strGetNumber(const char* text, const char** next)
{
    if (!text)
        return nullptr;
    const char *start, *end;
    nextNumber(text, &start, &end);
    if (next)
        *next = end;
    // With no number left this is "" and not null, and next stands at the end of the text.
    return poolRange(start, end);
}

char* strGetNthNumber(int n, const char* text)
{
    if (!text || n < 1)
        return nullptr;
    const char *start = nullptr, *end = text;
    for (int number = 0; number < n; ++number) {
        nextNumber(end, &start, &end);
        // An empty range means the text ran out before the nth number, which gives null here,
        // unlike in strGetNumber.
        if (start == end)
            return nullptr;
    }
    return poolRange(start, end);
}

void strSplitNumber(const char* name, char** base, char** number)
{
    // The results point into these static buffers, so the next call overwrites them; a caller that
    // keeps them must copy. Longer parts are cut to 79 and 19 characters.
    static char baseText[80];
    static char numberText[20];
    auto keep = [](char* buffer, std::size_t size, std::string_view part) {
        std::size_t length = std::min(part.size(), size - 1);
        std::copy_n(part.begin(), length, buffer);
        buffer[length] = 0;
        return buffer;
    };
    char* baseResult = nullptr;
    char* numberResult = nullptr;
    if (name && *name) {
        std::string_view all = name;
        std::size_t split = all.size();
        // Dots count with the digits at the end: "lamp2.5" splits into "lamp" and "2.5".
        while (split > 0 && (isAsciiDigit(all[split - 1]) || all[split - 1] == '.'))
            --split;
        // A name made only of digits and dots is all base, with a null number. A name without
        // digits at its end gets "" as its number instead.
        if (split == 0) {
            baseResult = keep(baseText, sizeof baseText, all);
        } else {
            baseResult = keep(baseText, sizeof baseText, all.substr(0, split));
            numberResult = keep(numberText, sizeof numberText, all.substr(split));
        }
    }
    if (base)
        *base = baseResult;
    if (number)
        *number = numberResult;
}

void strSplitRate(const char* text, char** number, char** unit)
{
    constexpr int kMax = 15;
    char* digits = nullptr;
    char* letters = nullptr;
    if (text) {
        digits = strGetNew(kMax);
        letters = strGetNew(kMax);
        int nDigits = 0, nLetters = 0;
        for (const char* p = text; *p; ++p) {
            if (isAsciiDigit(*p) || *p == '.') {
                // Characters beyond the 15th are dropped, which keeps index kMax free for the
                // terminator.
                if (nDigits < kMax)
                    digits[nDigits++] = *p;
            } else if (isAsciiLetter(*p)) {
                if (nLetters < kMax)
                    letters[nLetters++] = *p;
            } else if (isBlank(*p) && nDigits && nLetters) {
                // A blank ends the scan only once both parts have something: "10 kg 5" gives "10"
                // and "kg". Characters that are neither digit, dot, letter nor blank are passed
                // over, so "m/s" reads as "ms".
                break;
            }
        }
        digits[nDigits] = 0;
        letters[nLetters] = 0;
    }
    if (number)
        *number = digits;
    if (unit)
        *unit = letters;
}

int strWordCount(const char* text)
{
    if (!text)
        return 0;
    int count = 0;
    forEachField(text, ' ', [&count](const char*, const char*) { ++count; });
    return count;
}

void strExplodeTo(const char* text, char sep, Array<char>& list)
{
    // Runs before the null test, so the list is cleaned for a null text as well.
    list.clean(-1);
    if (!text)
        return;
    forEachField(text, sep, [&list](const char* start, const char* end) {
        // The line feeds are taken off the size because the copy below leaves them out: "a\nb"
        // needs 3 - 1 = 2 characters and the terminator.
        auto size = static_cast<std::size_t>(end - start - std::count(start, end, '\n'));
        auto field = static_cast<char*>(strdetail::checkedMalloc(size + 1));
        *std::remove_copy(start, end, field, '\n') = 0;
        list.addElem(field, MULTIPLE);
    });
}

FArray<char>* strExplode(const char* text, char sep)
{
    // The list is made with new and nothing here deletes it, so that falls to the caller.
    auto list = new FArray<char>("strExplode");
    strExplodeTo(text, sep, *list);
    return list;
}

void strSplitLines(const char* text, Array<char>& list)
{
    if (!text)
        return;
    // The list is not cleaned first; lines are added to what it holds. Empty lines become "", but
    // a line feed at the very end adds no further line: "a\n\nb\n" gives "a", "" and "b".
    for (const char* line = text; *line;) {
        std::size_t length = std::strcspn(line, "\n");
        auto copy = static_cast<char*>(strdetail::checkedMalloc(length + 1));
        std::memcpy(copy, line, length);
        copy[length] = 0;
        list.addElem(copy, MULTIPLE);
        line += length;
        // Steps over the line feed only, never over the terminator.
        if (*line)
            ++line;
    }
}

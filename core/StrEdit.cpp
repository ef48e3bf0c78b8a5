// Replacing, inserting, removing, in-place editing and case.

#include "core/Str.h"

#include "core/CharClass.h"
#include "core/StrDetail.h"

#include <algorithm>
#include <cstring>
#include <string>

using strdetail::poolCopy;
using strdetail::poolJoin;
using strdetail::view;
using strdetail::wordGuarded;

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Pool text of every occurrence of oldText replaced, left to right, as far as keep allows
// and at most limit times.
template <class Keep>
char* replaceEach(std::string_view oldText, std::string_view newText, std::string_view text,
                  std::size_t limit, Keep keep)
{
    // The first pass only counts, so the buffer can be made at its exact size. Kept occurrences do
    // not use up limit. The search resumes behind each match, so "aa" in "aaa" is found once; an
    // empty oldText would never advance, and the callers rule it out.
    std::size_t count = 0;
    for (std::size_t at = text.find(oldText); at != npos && count < limit; at = text.find(oldText, at + oldText.size()))
        if (!keep(at))
            ++count;
    // With a text of 10, two matches of 3 and a newText of 5 this asks for 10 - 6 + 10 = 14.
    // Matches do not overlap, so the subtraction cannot go below zero. The length leaves out the
    // terminator, which is written just behind it.
    char* buffer = strGetNew(static_cast<int>(text.size() - count * oldText.size() + count * newText.size()));
    char* out = buffer;
    std::size_t copied = 0, replaced = 0;
    // This pass must meet the same matches as the counting pass, so keep has to give the same
    // answer for the same position both times; otherwise the output would not fit the buffer.
    for (std::size_t at = text.find(oldText); at != npos && replaced < count; at = text.find(oldText, at + oldText.size())) {
        // A kept occurrence leaves copied where it is, so its text goes out with the stretch
        // before the next replacement.
        if (keep(at))
            continue;
        out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(copied), text.begin() + static_cast<std::ptrdiff_t>(at), out);
        out = std::copy(newText.begin(), newText.end(), out);
        copied = at + oldText.size();
        ++replaced;
    }
    out = std::copy(text.begin() + static_cast<std::ptrdiff_t>(copied), text.end(), out);
    *out = 0;
    return buffer;
}

char* replace(const char* oldText, const char* newText, const char* text, std::size_t limit)
{
    if (!text)
        return nullptr;
    // An empty key matches everywhere without moving the search on, so it yields a plain copy and
    // never reaches replaceEach.
    if (!oldText || !*oldText)
        return poolCopy(text);
    return replaceEach(oldText, view(newText), text, limit, [](std::size_t) { return false; });
}

// Pool text of text with [from, to) replaced by insert.
char* splice(std::string_view text, std::size_t from, std::size_t to, std::string_view insert)
{
    // Needs from <= to <= text.size(), as substr throws beyond the end. With from == to nothing is
    // cut and insert is only put in.
    return poolJoin({text.substr(0, from), insert, text.substr(to)});
}

// Pool copy of text without the characters for which drop is true.
template <class Drop>
char* copyWithout(const char* text, Drop drop)
{
    if (!text)
        return nullptr;
    // Sized for the whole text, the most that can remain when drop matches nothing.
    char* buffer = strGetNew(static_cast<int>(std::strlen(text)));
    *std::remove_copy_if(text, text + std::strlen(text), buffer, drop) = 0;
    return buffer;
}

// Pool copy of text with every character mapped.
template <class Map>
char* copyMapped(const char* text, Map map)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    char* buffer = strGetNew(static_cast<int>(length));
    *std::transform(text, text + length, buffer, map) = 0;
    return buffer;
}

// Pool copy of text with its first character mapped.
char* mapFirst(const char* text, char (*map)(char))
{
    char* copy = strGetCopy(text);
    // A null copy and an empty text are both left alone, so map never gets the terminator.
    if (copy && *copy)
        copy[0] = map(copy[0]);
    return copy;
}

std::string_view trimBlanks(std::string_view text)
{
    // Only spaces and tabs count, so line breaks at the ends stay. The result points into text and
    // is good only as long as that text lives.
    std::size_t first = text.find_first_not_of(" \t");
    if (first == npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Removes every character of [from, to) of an in-place text that equals c; returns the
// new end of that range.
char* deleteCharIn(char* from, char* to, char c)
{
    char* kept = std::remove(from, to, c);
    // The tail moves down together with its terminator. Deleting '-' in the range "a-b-" of
    // "a-b-c" leaves "ab", then pulls "c" up to give "abc". The stretches may overlap, hence
    // memmove.
    std::memmove(kept, to, std::strlen(to) + 1);
    return kept;
}

// The comment stripper: block comments always, line comments when asked.
char* stripComments(const char* code, bool stopAtCode, bool lineComments)
{
    if (!code)
        return nullptr;
    std::string out;
    // blankLine stays true until code other than blanks is seen on the current line outside
    // comments; it decides whether a line comment takes its line break with it.
    bool inLine = false, blankLine = true;
    int depth = 0;
    for (const char* p = code; *p;) {
        // The test of depth keeps a "//" inside a block comment from hiding the block's end, and
        // inLine in the next branches keeps block marks inside a line comment from counting.
        if (!inLine && lineComments && depth == 0 && p[0] == '/' && p[1] == '/') {
            inLine = true;
            p += 2;
        } else if (!inLine && p[0] == '/' && p[1] == '*') {
            // Block comments nest: after two openings it takes two closings to get back to code.
            ++depth;
            p += 2;
        } else if (!inLine && p[0] == '*' && p[1] == '/') {
            // A closing mark without an opening is dropped, and depth is held at 0 so that the
            // next opening still counts as the first.
            depth = std::max(depth - 1, 0);
            p += 2;
        } else if (*p == '\n') {
            // Breaks inside block comments go, and so does the break of a line holding nothing but
            // a line comment: "// x\nb" gives "b", while "a // x\nb" gives "a \nb". Empty lines
            // outside comments keep theirs.
            if ((!inLine || !blankLine) && depth == 0)
                out += '\n';
            inLine = false;
            blankLine = true;
            ++p;
        } else {
            // A run up to the next character that may start or end a comment or a line, or
            // that lone character.
            const char* end = p + std::max<std::size_t>(std::strcspn(p, "/*\n"), 1);
            if (!inLine && depth == 0) {
                for (const char* at = p; at < end; ++at) {
                    if (isBlank(*at))
                        continue;
                    // From the first code character the source is returned as it stands, later
                    // comments included, and what out has gathered is discarded. A carriage return
                    // does not count as code here.
                    if (stopAtCode && *at != '\r')
                        return poolCopy(lineComments ? trimBlanks(at) : std::string_view(at));
                    blankLine = false;
                }
                out.append(p, end);
            }
            p = end;
        }
    }
    return poolCopy(lineComments ? trimBlanks(out) : std::string_view(out));
}

} // namespace

char* strReplace(const char* oldText, const char* newText, const char* text)
{
    return replace(oldText, newText, text, npos);
}

char* strReplaceFirst(const char* oldText, const char* newText, const char* text)
{
    return replace(oldText, newText, text, 1);
}

bool strdetail::wordGuarded(std::string_view text, std::size_t at)
{
    // At the start of the text there is no character before to look at, so this occurrence is open
    // to replacement whatever follows it.
    if (at == 0)
        return false;
    char before = text[at - 1];
    if (isAsciiAlnum(before) || before == '"')
        return true;
    // The character looked at is two past the start of the occurrence, whatever the length of the
    // word: in " c:/x" the one at 1 has '/' at 3 and is left alone. The size test comes first to
    // stay inside the view.
    return at + 2 < text.size() && std::strchr(":/\\", text[at + 2]);
}

char* strReplaceWord(const char* oldText, const char* newText, const char* text, bool guarded)
{
    // Null and empty arguments go to replace as well, which settles them before any search.
    if (!guarded || !text || !oldText || !*oldText)
        return replace(oldText, newText, text, npos);
    std::string_view all = text;
    // Positions refer to the unchanged source text, so an earlier replacement never affects
    // whether a later occurrence is guarded.
    return replaceEach(oldText, view(newText), all, npos, [all](std::size_t at) { return wordGuarded(all, at); });
}

char* strReplaceRange(const char* startKey, const char* endKey, const char* newText, const char* text)
{
    if (!text)
        return nullptr;
    std::string_view all = text, start = view(startKey), end = view(endKey);
    std::size_t from = start.empty() ? npos : all.find(start);
    // The end key's first occurrence is sought from the start of the text, not behind the start
    // key. If it lies before the end of the start key, the text comes back unchanged.
    std::size_t to = end.empty() ? npos : all.find(end);
    if (from == npos || to == npos || to < from + start.size())
        return poolCopy(all);
    // Both keys go with what lies between them: "x<y>z" with "<", ">" and "-" has from 1 and to 3,
    // so [1, 4) is replaced and "x-z" results.
    return splice(all, from, to + end.size(), view(newText));
}

namespace {

char* insertAt(const char* insert, const char* text, const char* key, bool atLineEnd, bool last)
{
    if (!text)
        return nullptr;
    std::string_view all = text, k = view(key);
    std::size_t at = k.empty() ? npos : last ? all.rfind(k) : all.find(k);
    // A key that is null, empty or not found puts the insert at the end of the text.
    if (at == npos)
        return poolJoin({all, view(insert)});
    at += k.size();
    // Stops before a carriage return or line feed, so the insert stays on the key's line. On a
    // last line without a break, npos is brought down to the text's size.
    if (atLineEnd)
        at = std::min(all.find_first_of("\r\n", at), all.size());
    return splice(all, at, at, view(insert));
}

} // namespace

char* strInsertAfter(const char* insert, const char* text, const char* key, bool atLineEnd)
{
    return insertAt(insert, text, key, atLineEnd, false);
}

char* strInsertAfterLast(const char* insert, const char* text, const char* key, bool atLineEnd)
{
    return insertAt(insert, text, key, atLineEnd, true);
}

char* strRemoveMarked(const char* key, const char* text)
{
    if (!text)
        return nullptr;
    constexpr std::string_view kOpen = "//>>", kClose = "//<<";
    std::string all = text;
    std::string_view k = view(key);
    // Each removal shifts the text, so the search starts again from the front and ends with a pass
    // that removes nothing. A removal always takes at least the opening mark, so the loop ends.
    for (bool removed = true; removed;) {
        removed = false;
        for (std::size_t mark = all.find(kOpen); mark != npos && !removed; mark = all.find(kOpen, mark + 1)) {
            std::size_t at = all.find(k, mark);
            // The key must start at most 10 characters from the start of the opening mark, 4 of
            // which are the mark itself; otherwise this mark is passed over and the next one
            // tried.
            if (at == npos || at - mark >= 11)
                continue;
            std::size_t close = all.find(kClose, at + k.size());
            // The whole line of the closing mark goes, but its line break stays. Without a closing
            // mark everything to the end of the text goes.
            std::size_t end = close == npos ? all.size() : std::min(all.find_first_of("\r\n", close), all.size());
            all.erase(mark, end - mark);
            removed = true;
        }
    }
    return poolCopy(all);
}

char* strRemove(const char* text, const char* sub)
{
    // Only the first occurrence is taken out.
    return strReplaceFirst(sub, "", text);
}

char* strRemoveChar(const char* text, char c)
{
    return copyWithout(text, [c](char each) { return each == c; });
}

char* strRemoveNewlines(const char* text)
{
    return copyWithout(text, isLineBreak);
}

char* strRemoveFromKey(const char* text, const char* key)
{
    if (!text)
        return nullptr;
    std::string all = text;
    std::string_view k = view(key);
    // An empty key would match at every position and eat the text line by line, so it removes
    // nothing.
    if (!k.empty())
        for (std::size_t at = all.find(k); at != npos; at = all.find(k, at)) {
            std::size_t lineFeed = all.find('\n', at);
            // The line feed goes too, which joins the next line on: "ab#x\ncd" with "#" becomes
            // "abcd". The search then resumes at the same position, where the next line now
            // begins.
            all.erase(at, lineFeed == npos ? npos : lineFeed + 1 - at);
        }
    return poolCopy(trimBlanks(all));
}

char* strNoComment(const char* code, bool stopAtCode)
{
    return stripComments(code, stopAtCode, true);
}

char* strNoBlockComment(const char* code, bool stopAtCode)
{
    return stripComments(code, stopAtCode, false);
}

char* strCutBetween(const char* text, char open, char close, bool dropDelims)
{
    if (!text)
        return nullptr;
    std::string out;
    for (const char* p = text; *p; ++p) {
        // The search for close starts one character on, so open and close may be the same
        // character. An opening without a closing is copied as ordinary text.
        const char* end = *p == open ? std::strchr(p + 1, close) : nullptr;
        // For a close of 0, strchr finds the terminator, and stepping on from there would run past
        // the text; this test prevents it.
        if (!end || !close) {
            out += *p;
            continue;
        }
        if (!dropDelims)
            out.append({open, close});
        // The first close ends the cut, with no nesting: "a(b(c)d)e" becomes "a()d)e" with the
        // delimiters kept.
        p = end;
    }
    return poolCopy(out);
}

char* strCutLast(const char* text, char c)
{
    if (!text)
        return nullptr;
    const char* last = c ? std::strrchr(text, c) : nullptr;
    if (!last)
        return poolCopy(text);
    // A run of c right before the last one goes as well: "a/b//c" cut at '/' gives "a/b".
    while (last > text && last[-1] == c)
        --last;
    return poolCopy(std::string_view(text, static_cast<std::size_t>(last - text)));
}

char* strSpaceTo(char c, const char* text)
{
    return copyMapped(text, [c](char each) { return each == ' ' ? c : each; });
}

char* strShorten(const char* text, int n)
{
    if (!text)
        return nullptr;
    // At least 3, so that limit - 3 below cannot wrap around.
    std::size_t limit = static_cast<std::size_t>(std::max(n, 3));
    std::string_view all = text;
    // A text of exactly limit characters is already shortened: with n = 5 "abcd" stays, while
    // "abcde" becomes "ab...".
    if (all.size() < limit)
        return poolCopy(all);
    return poolJoin({all.substr(0, limit - 3), "..."});
}

char* strTrimLeft(char* text, char c)
{
    if (!text)
        return nullptr;
    char* first = text;
    // The test for the terminator comes first, so a c of 0 trims spaces only and does not run off
    // the end.
    while (*first && (*first == ' ' || *first == c))
        ++first;
    std::memmove(text, first, std::strlen(first) + 1);
    return text;
}

char* strTrimRight(char* text, char c)
{
    if (!text)
        return nullptr;
    for (std::size_t length = std::strlen(text); length && (text[length - 1] == ' ' || text[length - 1] == c); --length)
        text[length - 1] = 0;
    return text;
}

char* strTrimStart(char* text, char c)
{
    // With c = 0 the loop below would take the terminator for a match and read on past the text.
    if (!text || !c)
        return text;
    char* first = text;
    while (*first == c)
        ++first;
    std::memmove(text, first, std::strlen(first) + 1);
    return text;
}

char* strTrimEnd(char* text, char c)
{
    if (!text || !c)
        return text;
    for (std::size_t length = std::strlen(text); length && text[length - 1] == c; --length)
        text[length - 1] = 0;
    return text;
}

char* strStripChar(char* text, char c)
{
    return strDelChar(c, text);
}

char* strCutAt(char* text, char c)
{
    if (char* at = strChr(c, text))
        *at = 0;
    return text;
}

char* strReplaceChar(char from, char to, char* text)
{
    if (text && from)
        std::replace(text, text + std::strlen(text), from, to);
    return text;
}

char* strDelChar(char c, char* text)
{
    if (text && c)
        deleteCharIn(text, text + std::strlen(text), c);
    return text;
}

char* strDelCharIn(char c, char* text, const char* startKey, const char* endKey)
{
    if (!text || !startKey || !endKey || !c)
        return text;
    std::size_t startLength = std::strlen(startKey), endLength = std::strlen(endKey);
    // An empty start key stands for the start of the text and an empty end key for its end. Such a
    // range is handled once, since repeating it need not move on.
    bool oneRange = !startLength || !endLength;
    for (char* from = text;;) {
        char* start = startLength ? std::strstr(from, startKey) : from;
        if (!start)
            return text;
        start += startLength;
        char* end = endLength ? std::strstr(start, endKey) : start + std::strlen(start);
        if (!end)
            return text;
        // Deleting pulls the end key to the left, so its new position is needed to continue: "(a
        // b)(c d)" without spaces becomes "(ab)(cd)", the second search starting behind the first
        // ')'.
        end = deleteCharIn(start, end, c);
        if (oneRange)
            return text;
        from = end + endLength;
    }
}

char* strOneSpace(char* text)
{
    if (!text)
        return nullptr;
    // Tabs turn into spaces first so that mixed runs shrink as well: "a \t b" becomes "a b". Line
    // breaks are not touched.
    std::replace(text, text + std::strlen(text), '\t', ' ');
    char* end = std::unique(text, text + std::strlen(text), [](char a, char b) { return a == ' ' && b == ' '; });
    *end = 0;
    return text;
}

char* strBlankBreaks(char* text, char c)
{
    if (!text)
        return nullptr;
    std::replace_if(text, text + std::strlen(text), [c](char each) { return isLineBreak(each) || (c && each == c); }, ' ');
    return text;
}

char* strUnspaceAfter(const char* key, char* text)
{
    if (!text || !key || !*key)
        return text;
    std::size_t length = std::strlen(key);
    for (char* at = std::strstr(text, key); at; at = std::strstr(at, key)) {
        at += length;
        at += std::strcspn(at, " \r\n/\"");
        // Meeting a line break, '/', '"' or the end before a space ends the whole pass, not just
        // this occurrence of the key.
        if (*at != ' ')
            return text;
        // strlen(at) still counts the space itself, which makes it the rest plus the terminator.
        // One space goes per key: "a=b c=d e" with "=" becomes "a=bc=de".
        std::memmove(at, at + 1, std::strlen(at));
    }
    return text;
}

char* strLower(const char* text)
{
    return copyMapped(text, [](char c) { return asciiLower(c); });
}

char* strUpper(const char* text)
{
    return copyMapped(text, [](char c) { return asciiUpper(c); });
}

char* strUpFirst(const char* text)
{
    return mapFirst(text, asciiUpper);
}

char* strLowFirst(const char* text)
{
    return mapFirst(text, asciiLower);
}

char* strToggleFirst(const char* text)
{
    if (text && isAsciiLower(*text))
        return strUpFirst(text);
    if (text && isAsciiUpper(*text))
        return strLowFirst(text);
    return strGetCopy(text);
}

char* strCapital(const char* text)
{
    // strLower already makes a fresh copy, so its first character can be raised in place.
    char* copy = strLower(text);
    if (copy && *copy)
        copy[0] = asciiUpper(copy[0]);
    return copy;
}

char* strTitle(const char* text)
{
    char* copy = strGetCopy(text);
    for (char* p = copy; p && *p; ++p)
        if (p == copy || p[-1] == ' ')
            *p = asciiUpper(*p);
    return copy;
}

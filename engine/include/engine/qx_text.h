#pragma once

// Text helpers of the generated code.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <type_traits>

#define SAMESTR(a, b) ((a) && (b) && std::strcmp((a), (b)) == 0)
#define GOTSTR(a) ((a) && *(a))
#define ISEMPTY(a) (!(a) || !*(a))

// A new zero-filled text of size characters plus the terminator; the caller frees it.
char* strGetNew(int size);
// A heap copy of the text (null gives ""); the caller frees it.
char* strAlloc(const char* text);
// A new text of the parts joined; a null part counts as empty. The caller frees it.
char* strAdd(const char* first, const char* second);
char* strAdd(const char* first, const char* second, const char* third);
// A copy of the text (null gives "") that the string pool keeps until kPooledTexts later
// copies of the thread were made: the caller does not free it.
inline constexpr int kPooledTexts = 32;
char* strDup(const char* text);
// The folder part of a file path (up to its last '/'), as a new text.
char* getPathName(const char* path);

// Splits a name into its identifier and its trailing number ("Tank12": "Tank" and "12"), both
// new texts the caller frees; number is null without digits, ident null for an empty name.
inline void strExtractNameNumber(const char* name, char** ident, char** number)
{
    *ident = *number = NULL;
    if (!name || !*name)
        return;
    size_t end = std::strlen(name);
    size_t digits = end;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    *ident = strGetNew(static_cast<int>(digits));
    std::memcpy(*ident, name, digits);
    if (digits < end) {
        *number = strGetNew(static_cast<int>(end - digits));
        std::memcpy(*number, name + digits, end - digits);
    }
}
// Wide and narrow texts of one-byte characters; the narrow text is new and the caller frees it.
inline char* wstring2char(const std::wstring& text)
{
    char* narrow = strGetNew(static_cast<int>(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i]);
    return narrow;
}
inline std::wstring char2wstring(const char* text)
{
    std::wstring wide;
    for (const char* at = text; at && *at; ++at)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*at));
    return wide;
}
// The wide form of a narrow text, as the 1516 calls take it.
inline std::wstring char2wchar(const char* text)
{
    return char2wstring(text);
}

inline std::wstring string2wstring(const std::string& text)
{
    return char2wstring(text.c_str());
}
inline void string2wstring(std::wstring& wide, const std::string& text)
{
    wide = string2wstring(text);
}

// The first place of sub in text, null when none; not exact, a text of other case matches too.
inline char* strFind(const char* sub, const char* text, int exact = 1)
{
    if (!sub || !text)
        return NULL;
    if (const char* at = std::strstr(text, sub))
        return const_cast<char*>(at);
    if (exact)
        return NULL;
    const size_t length = std::strlen(sub);
    for (const char* at = text; *at; ++at)
        if (strncasecmp(at, sub, length) == 0)
            return const_cast<char*>(at);
    return NULL;
}
// The text up to the first mark (all of it without one), as a new text the caller frees.
char* strEndAt(const char* text, char mark);
// The part-th field (from 1) of the text cut at each separator, as a new text the caller frees;
// "" when the text holds fewer fields.
char* strExtract(const char* text, int part, char separator);
// The name that follows the name, as a new text the caller frees: its trailing number plus one
// ("Tank12" gives "Tank13"), a name without one counting as 1 ("Tank" gives "Tank2").
char* incNameId(const char* name);
// The same of a wide name, as the 1516 interfaces name instances. A template, so that the
// generated interface source's own wide incNameId is the one its calls find.
template <typename = void>
std::wstring incNameId(const std::wstring& name)
{
    char* narrow = wstring2char(name);
    char* next = incNameId(narrow);
    std::wstring wide = char2wstring(next);
    std::free(narrow);
    std::free(next);
    return wide;
}

// Copies src into the array dst, cut to the array and always terminated; a null source copies
// nothing.
template <size_t N>
inline char* qx_strcpy(char (&dst)[N], const char* src)
{
    if (src) {
        size_t n = strnlen(src, N - 1);
        std::memcpy(dst, src, n);
        dst[n] = '\0';
    }
    return dst;
}

// A pointer destination is copied as strcpy does: the caller owns its size. A template, so that
// an array argument still takes the bounded overload above.
template <class P>
inline std::enable_if_t<std::is_same_v<P, char*>, char*> qx_strcpy(P dst, const char* src)
{
    if (src && dst)
        std::strcpy(dst, src);
    return dst;
}

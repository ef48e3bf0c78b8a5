#pragma once

// Text helpers of the generated code.

#include <cstddef>
#include <cstring>
#include <type_traits>

#define SAMESTR(a, b) ((a) && (b) && std::strcmp((a), (b)) == 0)
#define GOTSTR(a) ((a) && *(a))

// A new zero-filled text of size characters plus the terminator; the caller frees it.
char* strGetNew(int size);
// A new text of the parts joined; a null part counts as empty. The caller frees it.
char* strAdd(const char* first, const char* second);
char* strAdd(const char* first, const char* second, const char* third);
// The folder part of a file path (up to its last '/'), as a new text.
char* getPathName(const char* path);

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

// The text helpers of the generated code: new texts the caller frees, and the short-lived
// copies of the string pool.

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/qx_text.h"

// The block is zeroed, so the text starts out empty and already has its terminator; a size of 0 or
// less still gives one byte.
char* strGetNew(int size)
{
    return static_cast<char*>(std::calloc(static_cast<size_t>(size > 0 ? size : 0) + 1, 1));
}

char* strAlloc(const char* text)
{
    const char* from = text ? text : "";
    char* copy = strGetNew(static_cast<int>(std::strlen(from)));
    std::strcpy(copy, from);
    return copy;
}

char* strAdd(const char* first, const char* second)
{
    return strAdd(first, second, nullptr);
}

char* strAdd(const char* first, const char* second, const char* third)
{
    const char* parts[] = {first ? first : "", second ? second : "", third ? third : ""};
    size_t length = std::strlen(parts[0]) + std::strlen(parts[1]) + std::strlen(parts[2]);
    char* joined = strGetNew(static_cast<int>(length));
    // strcat() relies on the zeroed block to start from an empty text.
    for (const char* part : parts)
        std::strcat(joined, part);
    return joined;
}

// Keeps what stands before the last slash: "/data/Demo" gives "/data". A null path or one without
// a slash gives an empty text, which the caller frees too.
char* getPathName(const char* path)
{
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    size_t length = slash ? static_cast<size_t>(slash - path) : 0;
    char* folder = strGetNew(static_cast<int>(length));
    if (length)
        std::memcpy(folder, path, length);
    return folder;
}

// Must not be freed: the text lies in this thread's pool, and its slot is reused kPooledTexts
// calls later.
char* strDup(const char* text)
{
    static thread_local std::string pool[kPooledTexts];
    static thread_local int next = 0;
    std::string& slot = pool[next];
    next = (next + 1) % kPooledTexts;
    slot = text ? text : "";
    return slot.data();
}

#include "core/Paths.h"

#include "core/Str.h"

#include <cstring>
#include <strings.h>
#include <string>
#include <string_view>

namespace {

std::string nameBuffer;         // the module buffer of baseName and relativeName

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

const char* orEmpty(const char* path)
{
    return path ? path : "";
}

// Pool copy of a view into a zero-terminated text.
char* poolCopy(std::string_view text)
{
    return strGetNCopy(text.data(), static_cast<int>(text.size()));
}

// Offset of the extension's '.' in path, or npos.
size_t extensionAt(const char* path)
{
    const char* name = fileOfPath(path);
    const char* dot = std::strrchr(name, '.');
    if (!dot || dot == name)
        return std::string_view::npos;
    return static_cast<size_t>(dot - path);
}

std::string_view withoutExtension(std::string_view path, size_t at)
{
    return at == std::string_view::npos ? path : path.substr(0, at);
}

} // namespace

const char* fileOfPath(const char* path)
{
    if (!path)
        return "";
    for (size_t i = std::strlen(path); i > 1; --i) {
        if (isSeparator(path[i - 1]))
            return path + i;
    }
    return path;
}

char* dirOfPath(const char* path)
{
    std::string_view p = orEmpty(path);
    size_t at = p.find_last_of("/\\");
    return poolCopy(at == std::string_view::npos ? p : p.substr(0, at + 1));
}

char* lastDirOfPath(const char* path)
{
    std::string_view p = orEmpty(path);
    size_t end = p.find_last_not_of("/\\");
    if (end == std::string_view::npos)
        return poolCopy("");
    p = p.substr(0, end + 1);
    size_t at = p.find_last_of("/\\");
    return poolCopy(at == std::string_view::npos ? p : p.substr(at + 1));
}

const char* baseName(const char* path)
{
    const char* name = fileOfPath(path);
    nameBuffer = withoutExtension(name, extensionAt(name));
    return nameBuffer.c_str();
}

const char* relativeName(const char* base, const char* path)
{
    path = orEmpty(path);
    const char* found = base ? strFind(base, path, false) : nullptr;
    if (!found) {
        nameBuffer = path;
        return nameBuffer.c_str();
    }
    const char* rest = found + std::strlen(base);
    while (isSeparator(*rest))
        ++rest;
    nameBuffer = withoutExtension(rest, extensionAt(rest));
    return nameBuffer.c_str();
}

char* pathUp(int n, const char* path)
{
    std::string_view p = orEmpty(path);
    size_t end = p.size();
    for (int k = 0; k < n && end > 0; ++k) {
        while (end > 0 && isSeparator(p[end - 1]))
            --end;
        while (end > 0 && !isSeparator(p[end - 1]))
            --end;
        while (end > 0 && isSeparator(p[end - 1]))
            --end;
    }
    return strAlloc(std::string(p.substr(0, end)).c_str());
}

char* extOfPath(const char* path)
{
    path = orEmpty(path);
    size_t at = extensionAt(path);
    return poolCopy(at == std::string_view::npos ? "" : path + at);
}

bool hasExtension(const char* path)
{
    return extensionAt(orEmpty(path)) != std::string_view::npos;
}

bool isExtension(const char* path, const char* ext)
{
    if (!ext)
        return false;
    const char* own = extOfPath(path);
    return strSame(*own ? own + 1 : own, *ext == '.' ? ext + 1 : ext);
}

char* setExtension(const char* path, const char* ext)
{
    std::string_view p = orEmpty(path);
    if (!ext)
        return poolCopy(p);
    std::string result(withoutExtension(p, extensionAt(orEmpty(path))));
    if (*ext != '.')
        result += '.';
    result += ext;
    return poolCopy(result);
}

bool hasDir(const char* path)
{
    return path && fileOfPath(path) != path;
}

bool hasDrive(const char* path)
{
    return path && path[0] && path[1] == ':';
}

bool isRelativePath(const char* path)
{
    return path && *path && !hasDrive(path) && !isSeparator(path[0]);
}

char* driveOfPath(const char* path)
{
    if (hasDrive(path) && path[2])
        return poolCopy(std::string_view(path, 2));
    return poolCopy("");
}

const char* pathBelow(const char* path, const char* folder, bool ignoreCase)
{
    path = orEmpty(path);
    size_t length = std::strlen(orEmpty(folder));
    while (length > 0 && isSeparator(folder[length - 1]))
        --length;
    const bool same = ignoreCase ? strncasecmp(path, folder, length) == 0 : std::strncmp(path, folder, length) == 0;
    if (length == 0 || !same || (path[length] && !isSeparator(path[length])))
        return nullptr;
    const char* after = path + length;
    while (isSeparator(*after))
        ++after;
    return after;
}

char* makeAbsolutePath(const char* base, const char* path)
{
    std::string p = orEmpty(path);
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    if (p.size() < 2 || !isRelativePath(p.c_str()) || !base || !*base)
        return poolCopy(p);
    // Every leading "./" goes, and the slashes doubling one, so that the path made relative again
    // reads back the same.
    while (p.starts_with("./"))
        p.erase(0, p.find_first_not_of('/', 1));
    std::string result = std::string(base) + '/' + p;
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    return poolCopy(result);
}

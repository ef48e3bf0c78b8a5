#include "core/FilePlace.h"

#include <unistd.h>

#include "core/GuiLog.h"

namespace {

std::string streamPath(FILE* file)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(file));
    char target[4096];
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0 || target[0] != '/')
        return "<stream>";
    std::string path(target, static_cast<size_t>(n));
    // A temporary file has no name left.
    if (path.ends_with(" (deleted)"))
        return "<stream>";
    return path;
}

int lineAt(FILE* file)
{
    long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return 0;
    int line = 1;
    for (long i = 0; i < at; ++i) {
        int c = std::fgetc(file);
        if (c == EOF)
            break;
        if (c == '\n')
            ++line;
    }
    std::fseek(file, at, SEEK_SET);
    return line;
}

} // namespace

std::string filePlace(FILE* file)
{
    return streamPath(file) + ":" + std::to_string(lineAt(file));
}

int readFailure(FILE* file, const char* what)
{
    guiLogPrintf("%s: cannot read %s\n", filePlace(file).c_str(), what);
    return 0;
}

#include "core/FileLimits.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/GuiLog.h"
#include "core/TextStream.h"
#include "core/TokenFile.h"

namespace {

std::string linkedPath(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0 || path[0] != '/')
        return "<stream>";
    std::string name(path, static_cast<size_t>(length));
    // A temporary file has no name left.
    if (name.ends_with(" (deleted)"))
        return "<stream>";
    return name;
}

std::string pathOf(FILE* file)
{
    const int fd = fileno(file);
    if (fd < 0)
        return "<stream>";
    // A failed read is reported at each level of its record: the path found last is taken while
    // it still names the same file, which two stats tell faster than the link.
    thread_local std::string last;
    struct stat opened;
    struct stat named;
    if (!last.empty() && fstat(fd, &opened) == 0 && stat(last.c_str(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino)
        return last;
    std::string path = linkedPath(fd);
    last = path == "<stream>" ? std::string() : path;
    return path;
}

// The line of the offset, counted from 1; 0 when the stream cannot be sought.
long lineAt(FILE* file, long at)
{
    long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return 0;
    long line = 1;
    char block[4096];
    for (long left = at; left > 0;) {
        const size_t got = std::fread(block, 1, static_cast<size_t>(std::min<long>(left, sizeof block)), file);
        for (const char* c = block; (c = static_cast<const char*>(std::memchr(c, '\n', block + got - c))); ++c)
            ++line;
        if (got == 0)
            break;
        left -= static_cast<long>(got);
    }
    std::fseek(file, position, SEEK_SET);
    return line;
}

}  // namespace

std::string streamPlace(FILE* file, long at)
{
    std::string place = pathOf(file);
    if (at < 0)
        at = std::ftell(file);
    if (long line = lineAt(file, at))
        place += ":" + std::to_string(line);
    return place;
}

int readFailure(FILE* file, const char* what, long at)
{
    guiLogPrintf("%s: cannot read %s\n", streamPlace(file, at).c_str(), what);
    return 0;
}

long bytesLeft(FILE* file)
{
    // The size from fstat: seeking to the end would drop the stream's buffer.
    struct stat st;
    long at = std::ftell(file);
    if (at < 0 || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < at)
        return -1;
    return static_cast<long>(st.st_size) - at;
}

bool onlySpaceLeft(FILE* file)
{
    int c;
    while ((c = std::fgetc(file)) != EOF && std::isspace(c)) {
    }
    if (c == EOF)
        return true;
    std::ungetc(c, file);
    return false;
}

bool endsInLineEnd(FILE* file)
{
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, -1, SEEK_END) != 0)
        return false;
    const bool lineEnd = std::fgetc(file) == '\n';
    return std::fseek(file, at, SEEK_SET) == 0 && lineEnd;
}

int readToEnd(FILE* file)
{
    return onlySpaceLeft(file) ? 1 : readFailure(file, "the end of the file: more follows its record");
}

int loadCount(FILE* file, const char* what, int32_t& count)
{
    long at = std::ftell(file);
    if (loadNumbers(file, count) != 1) {
        guiLogPrintf("%s: expected the number of %s\n", streamPlace(file, at).c_str(), what);
        return 0;
    }
    return countReadFits(file, what, count, at);
}

int countReadFits(FILE* file, const char* what, int32_t count, long at)
{
    if (count < 0) {
        guiLogPrintf("%s: the number of %s is negative (%d)\n", streamPlace(file, at).c_str(), what, count);
        return 0;
    }
    // Every record takes at least one byte.
    long left = count > text_stream::bufferedBytes(file) ? bytesLeft(file) : -1;
    if (left >= 0 && count > left) {
        guiLogPrintf("%s: %d %s cannot fit in the %ld bytes left in the file\n",
                     streamPlace(file, at).c_str(), count, what, left);
        return 0;
    }
    return 1;
}

int readWholeLine(FILE* file, std::string& line)
{
    // The stream's own line reader, NUL bytes and all, into a buffer each thread keeps.
    struct Buffer {
        char* bytes = nullptr;
        size_t size = 0;
        ~Buffer() { std::free(bytes); }
    };
    thread_local Buffer buffer;
    const ssize_t got = getline(&buffer.bytes, &buffer.size, file);
    if (got <= 0) {
        line.clear();
        return 0;
    }
    size_t length = static_cast<size_t>(got);
    if (buffer.bytes[length - 1] == '\n')
        --length;
    if (length > 0 && buffer.bytes[length - 1] == '\r')
        --length;
    line.assign(buffer.bytes, length);
    return 1;
}

bool readBoundedLine(FILE* file, char* line, size_t size, bool* cut)
{
    if (cut)
        *cut = false;
    if (!std::fgets(line, static_cast<int>(size), file))
        return false;
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') {
        line[--length] = '\0';
    } else {
        for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file))
            if (cut)
                *cut = true;
    }
    if (length > 0 && line[length - 1] == '\r')
        line[length - 1] = '\0';
    return true;
}

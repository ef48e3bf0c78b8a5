/*
 * Reads and writes the token records of terrain layers and scenario side files, the record itself
 * being supplied by the caller as a function. Saving a side file writes a version line, then the
 * record, and commits only when both succeeded; loading hands the version it read to the record's
 * reader. Exchange files go through a checked header instead. A side file that is absent counts as
 * loaded.
 */
#include "terrain/TerrainFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"

bool loadPathToken(FILE* file, std::string& path)
{
    // An empty token is a valid name, as a layer without a file saves one; it means failure only
    // when the file has ended too.
    path = loadString(file);
    if (path.empty() && std::feof(file))
        return false;
    std::replace(path.begin(), path.end(), '\\', '/');
    return true;
}

bool loadMarker(FILE* file, int type)
{
    int marker = 0;
    return loadNumbers(file, marker) == 1 && marker == type;
}

bool loadCount(FILE* file, int& count, long bytesEach)
{
    // Dividing the bytes left keeps a huge count from overflowing a product, and the floor of 1
    // prevents a division by zero. With 100 bytes left and 8 each, 12 passes and 13 is refused; a
    // count of 0 passes without the division.
    return loadNumbers(file, count) == 1 && count >= 0 &&
           (count == 0 || count <= bytesLeft(file) / std::max(bytesEach, 1L));
}

std::string sideFilePath(const char* scenario, const char* dir, const char* name, const char* ext)
{
    const std::string_view parts[] = {dir, "/", name, "/", scenario, ".", ext};
    size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    std::string path;
    path.reserve(size);
    for (std::string_view part : parts)
        path.append(part);
    return path;
}

bool sideFileListed(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return folderMayHold(".", path);
    return folderMayHold(path.substr(0, slash), path.substr(slash + 1));
}

bool saveSideFile(const std::string& path, const RecordWriter& write)
{
    SaveFile out(path);
    if (out.open()) {
        bool written = saveNumbers(out.file(), kFormatVersion) > 0;
        written = write(out.file()) && written;
        if (written && out.commit())
            return true;
    }
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + path).c_str() : out.errorText().c_str());
    return false;
}

bool saveSideFileUnlessEmpty(const std::string& path, bool empty, const RecordWriter& write)
{
    return (empty && !fileExists(path.c_str())) || saveSideFile(path, write);
}

namespace {

// The side file open for reading; null, with nothing to read, when it is missing, a folder or
// empty. Opened before it is examined, so that a file that is there costs no stat of its path,
// nor one that the open finds missing; without blocking, so that a FIFO of the name cannot hang
// the open.
FILE* openSideFile(const std::string& path, bool& nothing)
{
    nothing = false;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is tested before fileHoldsBytes can change it. A file that has bytes but will not
        // open leaves nothing false, so loadSideFile reports it.
        nothing = errno == ENOENT || errno == ENOTDIR || !fileHoldsBytes(path.c_str());
        return nullptr;
    }
    struct stat st;
    nothing = fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || st.st_size == 0;
    FILE* in = nothing ? nullptr : fdopen(fd, "r");
    if (!in)
        close(fd);
    return in;
}

} // namespace

int loadSideFile(const std::string& path, const RecordReader& read)
{
    bool nothing = false;
    FILE* in = openSideFile(path, nothing);
    if (nothing)
        return 1;
    if (!in) {
        guiLogPrintf("Cannot open <%s>\n", path.c_str());
        return 0;
    }
    // A buffer of its own spares the stream the fstat of its first read.
    char buffer[BUFSIZ];
    // setvbuf must come before the first read, and buffer must outlive the stream, so fclose comes
    // before the return.
    std::setvbuf(in, buffer, _IOFBF, sizeof buffer);
    int version = 0;
    int loaded = 0;
    if (loadNumbers(in, version) != 1)
        readFailure(in, "the version line");
    else if (version > kFormatVersion)
        guiLogPrintf("%s: version %d is newer than this program\n", path.c_str(), version);
    else
        loaded = read(in, version);
    std::fclose(in);
    return loaded;
}

int readExchangeFile(const char* path, const char* ext, int type, const RecordReader& read)
{
    const std::string source = importPath(path, ext);
    FILE* in = std::fopen(source.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    // Evaluated left to right: the header fills version before read receives it, and a refusal
    // skips the later steps. The result is 0 or 1.
    int whole = readFileHeader(in, source.c_str(), type, &version) && read(in, version) && readToEnd(in);
    std::fclose(in);
    return whole;
}

bool appendRuntimeCopy(const char* dir, const char* name, const RecordWriter& write)
{
    std::string path = std::string(dir) + "/" + name + ".rt";
    FILE* out = std::fopen(path.c_str(), "a");
    bool written = out && write(out);
    // Buffered bytes may reach the file only in fclose, so its failure counts as a failed write.
    if (out && std::fclose(out) != 0)
        written = false;
    if (!written)
        guiLogPrintf("Cannot append to the run-time copy <%s>\n", path.c_str());
    return written;
}

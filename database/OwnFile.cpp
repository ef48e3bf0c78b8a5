#include "database/OwnFile.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <utility>

#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/FolderPath.h"

OwnFile::OwnFile(std::string path) : path_(std::move(path)), out_(path_) {}

OwnFile::~OwnFile()
{
    relock();
}

bool OwnFile::open()
{
    locked_ = isReadOnly(path_.c_str());
    if (locked_)
        clearReadOnly(path_.c_str());
    if (out_.open())
        return true;
    relock();
    return false;
}

bool OwnFile::commit()
{
    bool written = out_.commit();
    relock();
    time_ = fileAge(written ? out_.pendingPath().c_str() : path_.c_str());
    return written;
}

bool OwnFile::write(int kind, const std::function<void(FILE*)>& body)
{
    bool written = false;
    if (open()) {
        saveNumbers(file(), kind, kFormatVersion);
        body(file());
        written = commit();
    }
    if (!written)
        guiLogPrintf("%s\n", errorText().c_str());
    return written;
}

void OwnFile::relock()
{
    if (!locked_)
        return;
    setReadOnly(path_.c_str());
    // A temporary file that a save journal renames later takes the lock with it.
    if (!out_.pendingPath().empty() && out_.pendingPath() != path_)
        setReadOnly(out_.pendingPath().c_str());
}

FILE* openForReading(const char* path, const char* mode)
{
    FILE* file = std::fopen(path, mode);
    // A stream just opened for reading stands at 0: told so, it costs no seek, nor the stat
    // of a buffer allocated for the seek.
    if (file && mode[0] == 'r')
        file->_offset = 0;
    else if (file)
        std::fseek(file, 0, SEEK_SET);
    return file;
}

void lendReadBuffer(FILE* file, char* buffer, size_t size)
{
    // setvbuf makes the stream forget its offset, which is still 0.
    std::setvbuf(file, buffer, _IOFBF, size);
    file->_offset = 0;
}

FILE* openLentForReading(const char* path, char* buffer, size_t size)
{
    FILE* file = std::fopen(path, "r");
    struct stat st;
    if (file && fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode))
        lendReadBuffer(file, buffer, size);
    return file;
}

bool statOpened(FILE* file, const char* path, struct stat& st)
{
    if (file)
        return fstat(fileno(file), &st) == 0;
    return errno != ENOENT && errno != ENOTDIR && stat(path, &st) == 0;
}

FILE* openOwnFile(const char* mode, const char* folder, const char* name, char*& path, bool& locked,
                  time_t& time, bool regularOnly, unsigned* found)
{
    std::free(path);
    path = nullptr;
    if (!folder || !*folder)
        return nullptr;
    std::string target = pathInside(folder, name);
    if (target.empty())
        return nullptr;
    path = strAlloc(target.c_str());
    // One stat, of the file opened for reading or of the path, for the lock and the time; a
    // missing file is unlocked and has no time. A write unlocks before it opens.
    const bool writing = mode[0] == 'w';
    FILE* file = writing ? nullptr : openForReading(path, mode);
    struct stat st;
    const bool there = writing ? stat(path, &st) == 0 : statOpened(file, path, st);
    locked = there && !(st.st_mode & S_IWUSR);
    time = there ? st.st_mtime : -1;
    if (found)
        *found = there ? st.st_mode & S_IFMT : 0;
    if (file && regularOnly && !(there && S_ISREG(st.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    if (!writing)
        return file;
    if (locked)
        clearReadOnly(path);
    return std::fopen(path, mode);
}

bool saveObjectFile(BaseObj* object, const char* folder, const char* ext)
{
    const std::string target = pathInside(folder, strAdd3(object->name, ".", ext));
    if (target.empty())
        return false;
    OwnFile out(target);
    const bool written = out.write(object->type, [object](FILE* own) { object->save(own); });
    std::free(object->filePath);
    object->filePath = strAlloc(target.c_str());
    object->locked = out.locked() ? 1 : 0;
    object->fileTime = out.time();
    return written;
}

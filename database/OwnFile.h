#pragma once

// The own file of a database object or list, written the safe way: into a temporary file of the
// same folder that replaces the file only when every write succeeded (SaveFile). A file the
// user locked (owner write bit clear) is unlocked for the write and locked again afterwards,
// also when the write fails, so that the lock outlives every save.

#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "core/SaveFile.h"

class OwnFile {
public:
    explicit OwnFile(std::string path);
    ~OwnFile();
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    // Unlocks a locked file and starts the write; false when the file cannot be written.
    bool open();
    FILE* file() const { return out_.file(); }
    // Replaces the file and locks it again when it was locked; false, with the old file whole,
    // when a write failed or the file could not be replaced.
    bool commit();
    // open, the header line "%d\t%d\n" of the kind and the format version, the body and commit;
    // what went wrong goes to the GUI log. False when the file was not replaced.
    bool write(int kind, const std::function<void(FILE*)>& body);

    const std::string& path() const { return path_; }
    // Whether the file was locked before the write (and is locked again after it).
    bool locked() const { return locked_; }
    // The file's time after a commit.
    time_t time() const { return time_; }
    // What went wrong, for the GUI log; empty while nothing failed.
    const std::string& errorText() const { return out_.errorText(); }

private:
    void relock();

    std::string path_;
    SaveFile out_;
    bool locked_ = false;
    time_t time_ = 0;
};

class BaseObj;

// Writes the object's record, under the header of its type, into "<folder>/<name>.<ext>" the
// safe way, noting the file's path, lock and time in the object. False when the name is no file
// of the folder or the file could not be written (the old file stays whole).
bool saveObjectFile(BaseObj* object, const char* folder, const char* ext);

// Opens the file for reading, the stream told that it starts at offset 0: it keeps its offset
// then, so that the ftell of each place a reader may report costs no system call. Null when it
// cannot be opened.
FILE* openForReading(const char* path, const char* mode = "r");
// Lends a stream that openForReading opened, before anything is read from it, the buffer (which
// must outlive the stream), so that its first read costs no stat; the stream still knows its
// offset.
void lendReadBuffer(FILE* file, char* buffer, size_t size);
// Opens the file for reading; a regular file is lent the buffer (which must outlive the stream)
// as lendReadBuffer does, while a pipe or a device reads as a plain stream, whose offset costs a
// seek and fails where it cannot be had. Null when it cannot be opened.
FILE* openLentForReading(const char* path, char* buffer, size_t size);

// What path names, into st, just after an open of it for reading gave file (null when it failed,
// errno telling why): one stat, of the open file or of the path, or none when the open found no
// such path. False when it names nothing.
bool statOpened(FILE* file, const char* path, struct stat& st);

// Opens the file of the name in the folder (pathInside), noting its path (heap, replacing the
// old one), its lock and its time; a mode starting with 'w' unlocks a locked file for the write.
// Null, with no path and the rest untouched, without folder or for a name outside it. With
// regularOnly, a file that is no regular file (a folder, a device) is closed: null, its path noted.
// With found, the kind of what the path names as its mode's file-type bits (S_IFMT), 0 when it
// names nothing: a read that finds nothing is the one lookup of the path.
FILE* openOwnFile(const char* mode, const char* folder, const char* name, char*& path, bool& locked,
                  time_t& time, bool regularOnly = false, unsigned* found = nullptr);

#pragma once

// Writes a file the safe way: into a temporary file in the same folder, which replaces the file
// only when every write succeeded and the data is on disk, so that a failed save (a full disk, a
// lost folder) leaves the old file whole. The new file keeps the old one's mode. A file whose
// owner write bit is clear is locked and is never replaced. While a SaveJournal of the file's
// folder is open, commit hands the written temporary file to the journal, which replaces the
// file when the whole save is done. The temporary file's name carries the host and process id.

#include <cstdio>
#include <memory>
#include <string>

class SaveFile {
public:
    enum Backup { NoBackup, WithBackup };

    // WithBackup keeps the old file as its next numbered backup (keepBackup) before replacing it.
    explicit SaveFile(std::string path, Backup backup = NoBackup);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Creates the temporary file; false when the file is locked or the folder is not writable.
    bool open();
    FILE* file() const { return file_; }
    // Replaces the file with what was written; false, with the file untouched, when any write
    // failed or the file could not be replaced.
    bool commit();
    // The file that holds what was committed: the path, or the temporary file a journal renames.
    const std::string& pendingPath() const { return pendingPath_; }
    // What went wrong, as "<path>: <reason>"; empty while nothing failed.
    const std::string& errorText() const { return errorText_; }

private:
    bool fail(const std::string& reason);
    void discard();

    std::string path_;
    std::string tempPath_;
    std::string pendingPath_;
    Backup backup_;
    std::unique_ptr<char[]> buffer_;  // the file's stdio buffer while the file is open
    FILE* file_ = nullptr;
    std::string errorText_;
};

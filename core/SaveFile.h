#pragma once

// Writes a file the safe way: into a temporary file in the same folder, which replaces the file
// only when every write succeeded and the data is on disk, so that a failed save (a full disk, a
// lost folder) leaves the old file whole. The new file keeps the old one's mode. A file whose
// owner write bit is clear is locked and is never replaced. A file saved with LeaveSame that holds
// the bytes written already is left as it is: no temporary file, no backup, no rename. While a
// SaveJournal of the file's folder is open, commit hands the written temporary file to the
// journal, which replaces the file when the whole save is done. The temporary file's name carries
// the host and process id.

#include <cstdio>
#include <memory>
#include <string>
#include <sys/types.h>

class SaveFile {
public:
    enum Backup { NoBackup, WithBackup };
    enum Same { ReplaceSame, LeaveSame };

    // WithBackup keeps the old file as its next numbered backup (keepBackup) before replacing it.
    // LeaveSame writes into memory first and leaves a file that holds those bytes.
    explicit SaveFile(std::string path, Backup backup = NoBackup, Same same = ReplaceSame);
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
    // Whether the last commit left the file, which held its bytes already.
    bool leftSame() const { return leftSame_; }
    // What went wrong, as "<path>: <reason>"; empty while nothing failed.
    const std::string& errorText() const { return errorText_; }

private:
    bool fail(const std::string& reason);
    void discard();
    // Creates the temporary file and opens it as file_.
    bool startTemporary();
    // The bytes written into memory: left when the file holds them, else put into the temporary
    // file.
    bool takeFromMemory();

    std::string path_;
    std::string tempPath_;
    std::string pendingPath_;
    Backup backup_;
    Same same_;
    bool exists_ = false;  // the file was there at open, with mode_ and size_
    mode_t mode_ = 0;
    off_t size_ = 0;
    std::unique_ptr<char[]> buffer_;  // the file's stdio buffer while the file is open
    std::string memory_;              // the bytes written while they go into memory
    bool leftSame_ = false;
    FILE* file_ = nullptr;
    std::string errorText_;
};

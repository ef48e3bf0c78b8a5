/*
 * Replaces a group of files in one folder through a journal file, so that a save cut off midway
 * can be finished or discarded later. begin locks and settles the journal it finds, then publishes
 * itself in openJournal, where collecting looks it up; take queues renames, and commit syncs,
 * journals and runs them. begin and recover share lockJournal and settle, which replays a journal
 * that has its end line and otherwise deletes the temporaries it lists. The lock lives on fd_
 * until commit succeeds or abandon closes it, and complete_ decides whether abandon may delete the
 * journal.
 */
#include "core/SaveJournal.h"

#include "core/Files.h"
#include "core/GuiLog.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

void (*SaveJournal::stepHook)(const char* step) = nullptr;

namespace {

// One pointer for the whole process, so a single journal collects at a time; commit and abandon
// clear it only while it still points to their own object.
SaveJournal* openJournal = nullptr;

constexpr const char* kEndLine = "end";
constexpr const char* kTemporaryMark = ".tmp.";

void step(const char* name)
{
    if (SaveJournal::stepHook)
        SaveJournal::stepHook(name);
}

// Gives "." for "a.db", "/" for "/a.db" and "d" for "d/a.db", so that folder + "/" + name is a
// usable path in each case.
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const std::string& hostName()
{
    static const std::string host = [] {
        char text[256] = "";
        if (gethostname(text, sizeof text - 1) != 0 || !text[0])
            return std::string("localhost");
        std::string name = text;
        // The name becomes part of file names and journal lines: a slash would split the path, a
        // tab or line feed would break the line.
        for (char& c : name)
            if (c == '/' || c == '\t' || c == '\n')
                c = '_';
        return name;
    }();
    return host;
}

bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string errorReason()
{
    return std::strerror(errno);
}

// The folder opened for a sync; -1 when it cannot be opened.
class Folder {
public:
    explicit Folder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool sync() const { return fd_ >= 0 && fsync(fd_) == 0; }
    bool syncFileSystem() const { return fd_ >= 0 && syncfs(fd_) == 0; }

private:
    int fd_;
};

enum class Lock { Taken, Held, Failed };

// Opens (creating it) and locks the journal file; a file that was replaced between the open and
// the lock is opened again.
Lock lockJournal(const std::string& path, int& fd, std::string& error)
{
    for (;;) {
        fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = path + ": " + errorReason();
            return Lock::Failed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            bool held = errno == EWOULDBLOCK;
            error = path + ": " + (held ? std::string("another program is saving this database") : errorReason());
            close(fd);
            fd = -1;
            return held ? Lock::Held : Lock::Failed;
        }
        // A finishing writer unlinks the journal while it holds the lock, so the lock just won may
        // be on a file that no longer has this name. Device and inode must match what the path
        // names now, else two writers could each hold a lock on a different file.
        struct stat locked;
        struct stat named;
        if (fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev
            && locked.st_ino == named.st_ino)
            return Lock::Taken;
        close(fd);
    }
}

struct LeftJournal {
    bool complete = false;
    std::vector<std::pair<std::string, std::string>> renames;
};

LeftJournal readJournal(int fd)
{
    std::string text;
    char buffer[8192];
    ssize_t n;
    off_t at = 0;
    while ((n = pread(fd, buffer, sizeof buffer, at)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    LeftJournal left;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last piece without its line feed was cut off while being written and is dropped.
        if (end == std::string::npos)
            break;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line == kEndLine) {
            // The end line counts only as the very last line: "a.tmp.h.1.x\ta\nend\n" is complete,
            // but the same text with bytes after it is not.
            left.complete = start == text.size();
            break;
        }
        size_t tab = line.find('\t');
        if (tab != std::string::npos)
            left.renames.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        else
            left.renames.emplace_back(line, "");
    }
    return left;
}

// Ties both names to the folder and to each other before a journal line is acted on:
// "a.db.tmp.box.42.x7" passes for "a.db" but not for "b.db", and a name with a slash never passes.
bool isTemporaryOf(const std::string& temporary, const std::string& target)
{
    return isPlainName(temporary) && isPlainName(target) && temporary.rfind(target + kTemporaryMark, 0) == 0;
}

// Runs the renames of a complete journal; false, with the reason, when one cannot be run.
bool rollForward(const std::string& folder, const LeftJournal& left, std::string& error)
{
    for (const auto& [temporary, target] : left.renames) {
        if (!isTemporaryOf(temporary, target)) {
            error = "the journal names <" + temporary + "> for <" + target + ">";
            return false;
        }
        std::string from = folder + "/" + temporary;
        struct stat st;
        // A missing temporary was renamed before the cut, so replaying the same journal again does
        // no harm.
        if (lstat(from.c_str(), &st) != 0)
            continue;
        if (std::rename(from.c_str(), (folder + "/" + target).c_str()) != 0) {
            error = folder + "/" + target + ": " + errorReason();
            return false;
        }
    }
    // The renames must be on disk before the caller empties or unlinks the journal, the only
    // record of them.
    if (!Folder(folder).sync()) {
        error = folder + ": " + errorReason();
        return false;
    }
    return true;
}

void discardTemporaries(const std::string& folder, const LeftJournal& left)
{
    for (const auto& [temporary, target] : left.renames)
        if (isTemporaryOf(temporary, target))
            unlink((folder + "/" + temporary).c_str());
}

// Whether a temporary file's name says that a live process of this host may still write it.
bool writerMayLive(const std::string& name)
{
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos)
        return true;
    // Split from the right, because the host may hold dots itself: "box.lan.42.x7" gives host
    // "box.lan" and pid 42. A name that does not parse counts as live and is kept.
    std::string rest = name.substr(mark + std::strlen(kTemporaryMark));
    size_t randomDot = rest.find_last_of('.');
    if (randomDot == std::string::npos)
        return true;
    size_t pidDot = rest.find_last_of('.', randomDot - 1);
    if (pidDot == std::string::npos || randomDot == 0)
        return true;
    std::string host = rest.substr(0, pidDot);
    std::string pidText = rest.substr(pidDot + 1, randomDot - pidDot - 1);
    // At most nine digits, so that the number fits a 32-bit pid and stol cannot overflow.
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9)
        return true;
    if (host != hostName())
        return false;
    pid_t pid = static_cast<pid_t>(std::stol(pidText));
    if (pid == getpid())
        return false;
    // Signal 0 only asks whether the process exists; EPERM means that it does, under another user.
    return kill(pid, 0) == 0 || errno == EPERM;
}

// A name of the form "<target>.tmp.<host>.<pid>.<random>".
bool isStampedTemporary(const std::string& name)
{
    size_t mark = name.rfind(kTemporaryMark);
    // The 5 is the length of ".tmp."; at least two dots must follow, as in "box.42.x7", and the
    // target before the mark must not be empty.
    return mark != std::string::npos && mark > 0 && std::count(name.begin() + static_cast<long>(mark) + 5, name.end(), '.') >= 2;
}

void removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    // Names are gathered first, so that the folder does not change while readdir walks it.
    std::vector<std::string> stale;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (isStampedTemporary(name) && !writerMayLive(name))
            stale.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : stale)
        unlink((folder + "/" + name).c_str());
}

// Finishes or discards the journal locked on fd; false, with the reason, when a complete
// journal cannot be finished.
bool settle(const std::string& path, int fd, std::string& error)
{
    LeftJournal left = readJournal(fd);
    std::string folder = folderOf(path);
    if (left.complete) {
        if (!rollForward(folder, left, error))
            return false;
        guiLogPrintf("Finished the save that was cut off in <%s>\n", folder.c_str());
    } else {
        discardTemporaries(folder, left);
    }
    return true;
}

} // namespace

SaveJournal::SaveJournal(std::string path) : path_(std::move(path)), folder_(folderOf(path_)) {}

SaveJournal::~SaveJournal()
{
    abandon();
}

std::string SaveJournal::temporaryStem(const std::string& target)
{
    return target + kTemporaryMark + hostName() + "." + std::to_string(getpid()) + ".";
}

SaveJournal* SaveJournal::collecting(const std::string& path)
{
    if (!openJournal || openJournal->complete_)
        return nullptr;
    // The folders are compared as text: "d/a" and "d//a" count as different folders.
    return folderOf(path) == openJournal->folder_ ? openJournal : nullptr;
}

void SaveJournal::take(const std::string& temporary, const std::string& target, bool backup)
{
    renames_.push_back({temporary, target, backup});
}

bool SaveJournal::fail(const std::string& reason)
{
    errorText_ = reason;
    return false;
}

bool SaveJournal::begin()
{
    abandon();
    errorText_.clear();
    if (lockJournal(path_, fd_, errorText_) != Lock::Taken)
        return false;
    // Emptying the file after settling keeps old lines from trailing the new ones, which commit
    // writes from offset 0.
    if (!settle(path_, fd_, errorText_) || ftruncate(fd_, 0) != 0) {
        if (errorText_.empty())
            errorText_ = path_ + ": " + errorReason();
        close(fd_);
        fd_ = -1;
        return false;
    }
    removeStaleTemporaries(folder_);
    openJournal = this;
    return true;
}

bool SaveJournal::commit()
{
    if (fd_ < 0)
        return fail(path_ + ": the save was not started");
    if (openJournal == this)
        openJournal = nullptr;
    Folder folder(folder_);
    // One syncfs makes the contents of all temporaries durable before the journal can promise
    // them.
    if (!folder.syncFileSystem())
        return fail(folder_ + ": " + errorReason());
    step("written");

    std::string lines;
    for (const Rename& rename : renames_)
        lines += nameOf(rename.temporary) + "\t" + nameOf(rename.target) + "\n";
    if (pwrite(fd_, lines.data(), lines.size(), 0) != static_cast<ssize_t>(lines.size()))
        return fail(path_ + ": " + errorReason());
    step("journal");
    // The end line is written after the renames, so a journal cut off between the two writes reads
    // as incomplete and is discarded.
    std::string end = std::string(kEndLine) + "\n";
    if (pwrite(fd_, end.data(), end.size(), static_cast<off_t>(lines.size())) != static_cast<ssize_t>(end.size())
        || fdatasync(fd_) != 0 || !folder.sync())
        return fail(path_ + ": " + errorReason());
    // From here on a failure must not delete the temporaries or the journal, since the next begin
    // or recover completes the save from them.
    complete_ = true;
    step("journaled");

    for (size_t i = 0; i < renames_.size(); ++i) {
        const Rename& rename = renames_[i];
        // Fires once, before the middle rename: with three files at index 1, with one file at
        // index 0.
        if (i == renames_.size() / 2)
            step("renaming");
        if (rename.backup) {
            if (!keepBackup(rename.target.c_str()))
                return fail(rename.target + ": the backup cannot be made");
            step("backup");
        }
        if (std::rename(rename.temporary.c_str(), rename.target.c_str()) != 0)
            return fail(rename.target + ": " + errorReason());
    }
    if (!folder.sync())
        return fail(folder_ + ": " + errorReason());
    step("renamed");
    // Unlinked only after the folder sync and before the lock is released, so that whoever locks
    // this file next sees the inode mismatch and opens a new one.
    unlink(path_.c_str());
    renames_.clear();
    close(fd_);
    fd_ = -1;
    return true;
}

void SaveJournal::abandon()
{
    if (openJournal == this)
        openJournal = nullptr;
    // Nothing is held before begin or after a successful commit, so this makes the calls from
    // begin and the destructor harmless.
    if (fd_ < 0)
        return;
    // A complete journal stays for the next save or open to finish.
    if (!complete_) {
        for (const Rename& rename : renames_)
            unlink(rename.temporary.c_str());
        unlink(path_.c_str());
    }
    renames_.clear();
    complete_ = false;
    close(fd_);
    fd_ = -1;
}

bool SaveJournal::recover(const std::string& path, std::string& error)
{
    int fd = -1;
    struct stat st;
    // Checked first because lockJournal would create a journal where none exists.
    if (lstat(path.c_str(), &st) != 0)
        return true;
    Lock lock = lockJournal(path, fd, error);
    // A live writer is no error for a reader: the message is cleared and the journal left to its
    // owner.
    if (lock == Lock::Held) {
        error.clear();
        return true;
    }
    if (lock == Lock::Failed)
        return false;
    bool settled = settle(path, fd, error);
    // A journal that could not be finished stays for another try.
    if (settled)
        unlink(path.c_str());
    close(fd);
    return settled;
}

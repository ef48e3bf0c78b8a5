#include "FuzzSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <filesystem>
#include <memory>

#include <dirent.h>
#include <stdio_ext.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/scenario/ScnCalendar.h"
#include "model/scenario/ScnRep.h"

namespace fs = std::filesystem;

std::vector<FuzzTarget>& fuzzTargets()
{
    static std::vector<FuzzTarget> targets;
    return targets;
}

namespace fuzz {

bool untracedCompares = false;

namespace {

constexpr int kFirstId = 1000;
int idCounter = kFirstId;

// The private folder; its maker removes it at exit (a forked child leaves it), and a watcher
// when the maker ends otherwise.
struct Home {
    Home()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brx-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("brx fuzz: no temporary folder");
            std::abort();
        }
        folder = pattern;
        maker = getpid();
        removeWhenGone(folder);
        fs::create_directories(folder + "/.config");
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        const std::string data = folder + "/Data";
        fs::create_directories(data + "/Resource");
        fs::create_directories(data + "/shared");
        copyFolder(BRX_SOURCE_DIR "/resources/Data/Template", data + "/Template");
        setenv("BRINDLEX_DATA", data.c_str(), 1);
        setenv("BRINDLEX_TILE_HOST", "127.0.0.1:1", 1);
        freeGlobalStrings();
    }
    ~Home()
    {
        std::error_code ignored;
        if (getpid() == maker)
            fs::remove_all(folder, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    std::string folder;
    pid_t maker = 0;
};

}  // namespace

void removeWhenGone(const std::string& folder)
{
    // The write end stays open in this process and its forked children only: the watcher's read
    // returns when the last of them is gone. It is then removed with the folder by rm.
    int ends[2];
    const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (quiet < 0 || pipe2(ends, O_CLOEXEC) != 0) {
        std::perror("brx fuzz: no watcher for the temporary folder");
        std::abort();
    }
    const char* const argv[] = {"rm", "-rf", "--", folder.c_str(), nullptr};
    const pid_t watcher = fork();
    if (watcher == 0) {
        // Only async-signal-safe calls up to the exec: the parent may have threads.
        signal(SIGINT, SIG_IGN);
        signal(SIGTERM, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
        setpgid(0, 0);
        dup2(ends[0], 0);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // No other end of this process's pipes stays open in the watcher.
        close_range(3, ~0U, 0);
        char byte;
        while (read(0, &byte, 1) != 0) {
        }
        execv("/bin/rm", const_cast<char* const*>(argv));
        _exit(127);
    }
    close(ends[0]);
    close(quiet);
    if (watcher < 0) {
        std::perror("brx fuzz: no watcher for the temporary folder");
        std::abort();
    }
}

void fuzzFault(const char* target, const std::string& what)
{
    // Written whole: a text read from an input may hold a NUL.
    std::fprintf(stderr, "\n%s: ", target);
    std::fwrite(what.data(), 1, what.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

const std::string& fuzzHome()
{
    static const Home home;
    return home.folder;
}

const std::string& installFolder()
{
    static const std::string folder = [] {
        const std::string install = fuzzHome() + "/Install";
        fs::create_directories(install);
        setenv("BRINDLEX_DIR", install.c_str(), 1);
        freeGlobalStrings();
        return install;
    }();
    return folder;
}

void forEachEntry(int dir, const std::function<void(const char* name, unsigned char kind)>& visit)
{
    alignas(dirent64) char block[8192];
    ssize_t got;
    while ((got = getdents64(dir, block, sizeof block)) > 0 || (got < 0 && errno == EINTR)) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(block + at);
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                visit(entry->d_name, entry->d_type);
        }
    }
}

namespace {

// Removes what the open folder holds, folders with their contents, and closes it.
void removeEntries(int dir)
{
    forEachEntry(dir, [dir](const char* name, unsigned char) {
        if (unlinkat(dir, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
            return;
        const int inner = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0)
            removeEntries(inner);
        unlinkat(dir, name, AT_REMOVEDIR);
    });
    close(dir);
}

// The folder at path, not a link to one; -1 when there is none.
int openFolder(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

void removeFolder(const std::string& folder)
{
    const int dir = openFolder(folder);
    if (dir < 0) {
        unlink(folder.c_str());
        return;
    }
    removeEntries(dir);
    rmdir(folder.c_str());
}

std::string freshFolder(const char* name)
{
    const std::string folder = fuzzHome() + "/" + name;
    // A folder is emptied where it is; anything else is replaced by one.
    if (const int dir = openFolder(folder); dir >= 0) {
        removeEntries(dir);
        return folder;
    }
    removeFolder(folder);
    fs::create_directories(folder);
    return folder;
}

void copyFolder(const std::string& from, const std::string& to)
{
    for (;;) {
        std::error_code error;
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        if (!error)
            return;
        if (error != std::errc::interrupted)
            throw fs::filesystem_error("cannot copy the folder", from, to, error);
    }
}

namespace {

// The bytes of the open file, which is then closed; none when it is not open.
std::string bytesOf(int file)
{
    std::string bytes;
    if (file < 0)
        return bytes;
    char block[65536];
    for (;;) {
        const ssize_t got = read(file, block, sizeof block);
        if (got > 0)
            bytes.append(block, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(file);
    return bytes;
}

// What walkFiles calls with each file: the descriptor of its folder, its name, its path relative
// to the folder walked and its kind, DT_REG or DT_LNK.
using FileVisit = std::function<void(int folder, const char* name, const std::string& path, unsigned char kind)>;

// Visits the regular files and symbolic links under the open folder dir, which is then closed,
// by path relative to the folder walked after path, which ends with '/' unless empty and is
// given back as it came; the kind of an entry the folder does not tell is asked. Every entry
// goes into entries when given.
void walkOpenFolder(int dir, std::string& path, const FileVisit& visit, std::set<std::string>* entries)
{
    const size_t start = path.size();
    forEachEntry(dir, [&](const char* name, unsigned char kind) {
        struct stat st;
        if (kind == DT_UNKNOWN && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            kind = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        path.append(name);
        if (entries)
            entries->insert(path);
        if (kind == DT_DIR) {
            const int inner = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                path.push_back('/');
                walkOpenFolder(inner, path, visit, entries);
            }
        } else if (kind == DT_REG || kind == DT_LNK) {
            visit(dir, name, path, kind);
        }
        path.resize(start);
    });
    close(dir);
}

// Visits the regular files and symbolic links under folder, by path relative to it.
void walkFiles(const std::string& folder, const FileVisit& visit, std::set<std::string>* entries = nullptr)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    std::string path;
    walkOpenFolder(dir, path, visit, entries);
}

}  // namespace

std::string fileBytes(const std::string& path)
{
    return bytesOf(open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

namespace {

// Writes the bytes into the open file, which is then closed; whether they all went.
bool writeOpen(int file, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(file, bytes.data() + done, bytes.size() - done);
        if (put > 0)
            done += static_cast<size_t>(put);
        else if (put == 0 || errno != EINTR)
            break;
    }
    close(file);
    return done == bytes.size();
}

}  // namespace

void writeBytes(const std::string& path, std::string_view bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file >= 0)
        writeOpen(file, bytes);
}

std::map<std::string, std::string> folderBytes(const std::string& folder, std::set<std::string>* entries)
{
    std::map<std::string, std::string> files;
    walkFiles(
        folder,
        [&files](int dir, const char* name, const std::string& path, unsigned char kind) {
            // A link counts when it leads to a regular file.
            struct stat st;
            if (kind == DT_REG || (fstatat(dir, name, &st, 0) == 0 && S_ISREG(st.st_mode)))
                files[path] = bytesOf(openat(dir, name, O_RDONLY | O_CLOEXEC));
        },
        entries);
    return files;
}

FolderImage::FolderImage(const std::string& folder, const char* target) : target_(target)
{
    std::set<std::string> entries;
    std::map<std::string, std::string> files = folderBytes(folder, &entries);
    // By path, a folder comes before what it holds.
    for (const std::string& path : entries) {
        struct stat st;
        if (lstat((folder + "/" + path).c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
            fuzzFault(target, "the folder " + folder + " holds " + path + ", neither a folder nor a file");
        Entry entry{path, st.st_mode & 07777, std::nullopt};
        if (S_ISREG(st.st_mode))
            entry.bytes = std::move(files.at(path));
        entries_.push_back(std::move(entry));
    }
}

void FolderImage::writeInto(const std::string& folder) const
{
    for (const Entry& entry : entries_) {
        const std::string path = folder + "/" + entry.path;
        if (!entry.bytes) {
            if (mkdir(path.c_str(), entry.mode) != 0)
                fuzzFault(target_, "cannot make the folder " + path + ": " + std::strerror(errno));
            continue;
        }
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, entry.mode);
        if (file < 0 || !writeOpen(file, *entry.bytes))
            fuzzFault(target_, "cannot write the file " + path + ": " + std::strerror(errno));
    }
}

void writeFolder(const std::string& folder, const std::map<std::string, std::string>& files)
{
    for (const auto& [path, bytes] : files) {
        const fs::path file = fs::path(folder) / path;
        fs::create_directories(file.parent_path());
        writeBytes(file.string(), bytes);
    }
}

std::map<std::string, std::string> takeFolder(const std::string& folder)
{
    std::map<std::string, std::string> files = folderBytes(folder);
    removeFolder(folder);
    return files;
}

namespace {

FileStamp stampOf(const struct stat& st)
{
    return {st.st_size, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Visits the regular files under folder, not the links, by path relative to it, with their stamps.
void walkStamps(const std::string& folder, const std::function<void(const std::string& path, const FileStamp& stamp)>& visit)
{
    walkFiles(folder, [&visit](int dir, const char* name, const std::string& path, unsigned char kind) {
        struct stat st;
        if (kind == DT_REG && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            visit(path, stampOf(st));
    });
}

}  // namespace

std::map<std::string, FileStamp> folderStamps(const std::string& folder)
{
    std::map<std::string, FileStamp> stamps;
    walkStamps(folder, [&stamps](const std::string& path, const FileStamp& stamp) { stamps.emplace(path, stamp); });
    return stamps;
}

std::optional<FileStamp> fileStamp(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

namespace {

// Calls visit with the path, relative to folder, of each folder under the one at path (folder
// itself when empty), each before those it holds.
void forEachFolder(const std::string& folder, const std::function<void(const std::string& path)>& visit,
                   const std::string& path = "")
{
    const int dir = openFolder(path.empty() ? folder : folder + "/" + path);
    if (dir < 0)
        return;
    std::vector<std::string> folders;
    forEachEntry(dir, [&](const char* name, unsigned char kind) {
        struct stat st;
        if (kind == DT_UNKNOWN && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            kind = DT_DIR;
        if (kind == DT_DIR)
            folders.push_back(path.empty() ? name : path + "/" + name);
    });
    close(dir);
    for (const std::string& inner : folders) {
        visit(inner);
        forEachFolder(folder, visit, inner);
    }
}

}  // namespace

void KnownHome::watchHome()
{
    if (!watch_)
        watch_.emplace();
    watch_->watch(fuzzHome(), "");
    forEachFolder(fuzzHome(), [this](const std::string& path) { watch_->watch(fuzzHome() + "/" + path, path + "/"); });
}

void KnownHome::look()
{
    std::string lost;
    bool folders = false;
    touched_.merge(watch_->touched(lost, &folders));
    walk_ = walk_ || folders || !lost.empty();
}

void KnownHome::stampAgain(const std::string& path)
{
    stamps_.erase(path);
    if (const std::optional<FileStamp> stamp = fileStamp(fuzzHome() + "/" + path))
        stamps_.emplace(path, *stamp);
}

void KnownHome::restampTouched()
{
    for (const std::string& path : touched_)
        stampAgain(path);
    touched_.clear();
}

const std::map<std::string, FileStamp>& KnownHome::stamps()
{
    const bool settling = settling_;
    settling_ = false;
    if (known_) {
        look();
        // A file no touch names holds the stamp it had; a folder touched may hold files unwatched.
        if (settling && !walk_)
            restampTouched();
        if (!settling || !walk_)
            return stamps_;
    }
    // Watched before the walk, so that the walk's stamps are the home's until the next touch.
    watchHome();
    look();
    touched_.clear();
    walk_ = false;
    stamps_ = folderStamps(fuzzHome());
    known_ = true;
    return stamps_;
}

void KnownHome::restamp(const std::string& path)
{
    if (known_) {
        look();
        touched_.erase(path);
    }
    stampAgain(path);
}

bool KnownHome::unchanged()
{
    const std::map<std::string, FileStamp>& known = stamps();
    bool same = true;
    if (!walk_) {
        // Only the files touched may differ.
        for (const std::string& path : touched_) {
            const auto at = known.find(path);
            const std::optional<FileStamp> stamp = fileStamp(fuzzHome() + "/" + path);
            same = same && (at == known.end() ? !stamp : stamp == at->second);
        }
    } else {
        // Compared in the walk: every file walked is stamped alike, and no stamped file is missing.
        size_t walked = 0;
        walkStamps(fuzzHome(), [&](const std::string& path, const FileStamp& stamp) {
            const auto at = same ? known.find(path) : known.end();
            same = at != known.end() && at->second == stamp;
            ++walked;
        });
        same = same && walked == known.size();
        // Folders made since are watched too.
        if (same)
            watchHome();
    }
    known_ = same;
    if (known_)
        look();
    touched_.clear();
    walk_ = false;
    return known_;
}

namespace {

constexpr uint32_t kTouches = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                              | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::FolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0) {
        std::perror("brx fuzz: no folder watch");
        std::abort();
    }
}

FolderWatch::~FolderWatch()
{
    close(fd_);
}

void FolderWatch::watch(const std::string& folder, const std::string& prefix)
{
    const int watch = inotify_add_watch(fd_, folder.c_str(), kTouches | IN_ONLYDIR);
    if (watch < 0)
        fuzzFault("fuzz", "cannot watch the folder " + folder + ": " + std::strerror(errno));
    prefixes_[watch] = prefix;
}

std::set<std::string> FolderWatch::touched(const char* target)
{
    std::string lost;
    std::set<std::string> names = touched(lost);
    if (!lost.empty())
        fuzzFault(target, lost);
    return names;
}

std::set<std::string> FolderWatch::touched(std::string& lost, bool* folders)
{
    std::set<std::string> names;
    alignas(inotify_event) char block[4096];
    for (;;) {
        const ssize_t got = read(fd_, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(block + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW)
                lost = "too many changes to the watched folders to follow";
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                lost = "a watched folder went: " + prefixes_[event->wd];
            if (event->mask & IN_IGNORED)
                prefixes_.erase(event->wd);
            else if (event->len > 0)
                names.insert(prefixes_[event->wd] + event->name);
            if (folders && (event->mask & IN_ISDIR))
                *folders = true;
        }
        // The kernel fills the block while the next event fits: room left for the largest one
        // means that none was left.
        if (sizeof block - static_cast<size_t>(got) >= sizeof(inotify_event) + NAME_MAX + 1)
            break;
    }
    return names;
}

MemoryStream::MemoryStream() : file_(open_memstream(&bytes_, &size_))
{
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
}

MemoryStream::~MemoryStream()
{
    std::fclose(file_);
    std::free(bytes_);
}

std::string written(const std::function<void(FILE*)>& write)
{
    // A stream for each call under way: a write may call written() again.
    static std::vector<std::unique_ptr<MemoryStream>> streams;
    static size_t depth = 0;
    if (depth == streams.size())
        streams.push_back(std::make_unique<MemoryStream>());
    struct Level {
        Level() { ++depth; }
        ~Level() { --depth; }
    } level;
    return std::string(streams[depth - 1]->written(write));
}

MemoryReader::MemoryReader()
    : file_(fopencookie(this, "r", cookie_io_functions_t{readCookie, nullptr, seekCookie, nullptr}))
{
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
}

MemoryReader::~MemoryReader()
{
    std::fclose(file_);
}

FILE* MemoryReader::over(std::string_view bytes)
{
    // The flush drops what the stream read ahead of the last bytes: the rewind then reads these.
    std::fflush(file_);
    bytes_ = bytes;
    at_ = 0;
    std::rewind(file_);
    return file_;
}

ssize_t MemoryReader::readCookie(void* cookie, char* buffer, size_t size)
{
    auto& reader = *static_cast<MemoryReader*>(cookie);
    const size_t count = std::min(size, reader.bytes_.size() - reader.at_);
    std::memcpy(buffer, reader.bytes_.data() + reader.at_, count);
    reader.at_ += count;
    return static_cast<ssize_t>(count);
}

int MemoryReader::seekCookie(void* cookie, off64_t* offset, int whence)
{
    auto& reader = *static_cast<MemoryReader*>(cookie);
    const off64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader.at_ : reader.bytes_.size();
    const off64_t to = from + *offset;
    // As fmemopen's stream: no position before the start or past the end.
    if (to < 0 || static_cast<size_t>(to) > reader.bytes_.size()) {
        errno = EINVAL;
        return -1;
    }
    reader.at_ = static_cast<size_t>(to);
    *offset = to;
    return 0;
}

bool sameSaves(std::string_view first, std::string_view second)
{
    constexpr char kBlockCR = '\xBD';
    const auto plain = [](char c) { return c == kBlockCR ? ' ' : c; };
    return first == second
           || std::equal(first.begin(), first.end(), second.begin(), second.end(),
                         [&plain](char a, char b) { return plain(a) == plain(b); });
}

void restartIds()
{
    idCounter = kFirstId;
}

namespace {

void setUpOnce()
{
    fuzzHome();
    static bool once = [] {
        startingUp = 0;
        unattended = 0;
        // BRX_FUZZ_LOG shows the GUI log, where the readers say why they refuse.
        guiLog = std::getenv("BRX_FUZZ_LOG") ? stderr : nullptr;
        installMessageSink(nullptr);
        programPreferences().autoBackup = 0;
        // A scenario that follows the computer's clock reads the same time read after read.
        setWallClock([] { return std::time_t{1700000000}; });
        return true;
    }();
    (void)once;
}

// The exchange reader whose fill of a cleared database the database holds as the fill left it;
// no reader once anything else may have changed it. A process runs one target, and each other
// use of the database starts with a reset or an open's preparation. The record of the fill is
// taken at its first and again after a refused read found it changed: a fill makes the same
// database but for what a database's clear keeps, as a value a read keeps for the whole program.
// Once more refused reads changed the database than left it, the next ones are taken to change
// it too (a reader that empties its list first, say) and are not compared.
struct Filled {
    const ExchangeReader* reader = nullptr;
    const ExchangeReader* recorded = nullptr;
    std::string record;
    // The reader's object as the fill left it, taken at the first read into the fill.
    std::optional<std::string> state;
    long kept = 0;      // refused reads that left the fill as it was
    long changed = 0;   // and those that changed it
};
Filled filled;

// What an open's preparation sets, but for the fill it forgets.
void prepareFields()
{
    setUpOnce();
    Database& db = database();
    db.name[0] = '\0';
    db.binder.clear();
    db.singleCatalog = 0;
    db.locked = 0;
    // A save sets up the id file of its folder and hands out ids from it from then on.
    clearIdFile();
    setIdCounter(&idCounter);
    setIdMode(1);
    restartIds();
}

}  // namespace

void resetDatabase()
{
    setUpOnce();
    database().clear();
    prepareOpen();
}

void prepareOpen()
{
    filled.reader = nullptr;
    prepareFields();
}

namespace {

// A failed read: the object as it was, and no file of the home written, replaced or removed.
void checkRefusal(const ExchangeReader& reader, const std::string& before, KnownHome& home)
{
    const UntracedCompares untraced;
    if (reader.state() != before)
        fuzzFault(reader.target, "a failed read changed its object");
    if (!home.unchanged())
        fuzzFault(reader.target, "a failed read changed the files of the home");
}

// The object, written to a fresh file of the folder; its bytes.
std::string writtenFile(const ExchangeReader& reader, const std::string& folder, const char* base)
{
    const std::string path = folder + "/" + base;
    if (reader.write(path) != 1)
        fuzzFault(reader.target, "an object read whole cannot be written");
    return fileBytes(path + reader.extension);
}

// Where two texts part: the line of each there.
std::string firstDifference(const std::string& first, const std::string& second)
{
    const size_t at = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin();
    const size_t start = at == 0 ? 0 : first.rfind('\n', at - 1) + 1;
    const auto lineOf = [start](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "at byte " + std::to_string(at) + ": <" + lineOf(first) + "> and then <" + lineOf(second) + ">";
}

std::string objectFields(const ExchangeReader& reader)
{
    return reader.fields ? reader.fields() : reader.state();
}

}  // namespace

std::string exchangeSeed(const ExchangeReader& reader)
{
    resetDatabase();
    reader.fill();
    const std::string filled = reader.fields ? reader.fields() : "";
    const std::string made = writtenFile(reader, freshFolder("exchange"), "made");
    resetDatabase();
    reader.fill();
    restartIds();
    if (reader.read(fuzzHome() + "/exchange/made" + reader.extension) != 1)
        fuzzFault(reader.target, "the file the filled object writes is refused:\n" + made);
    if (reader.fields && reader.fields() != filled)
        fuzzFault(reader.target, "the file the filled object writes reads back otherwise:\n" + filled + "\n----\n"
                                     + reader.fields());
    resetDatabase();
    exchangeHomeChanged();
    return wholeSeed(reader.target, checkExchange(reader, made));
}

std::string wholeSeed(const char* target, const FuzzRead& read)
{
    if (!read.whole || !read.written)
        fuzzFault(target, "the file the filled objects write is not read whole");
    resetDatabase();
    return *read.written;
}

namespace {

// The home's stamps between two exchange reads.
KnownHome exchangeHome;

}  // namespace

void exchangeHomeChanged()
{
    exchangeHome.forget();
}

void exchangeHomeWrote(const std::string& path)
{
    exchangeHome.restamp(path);
}

namespace {

// The reader's objects filled afresh, into a cleared database for those in the database.
void refillFor(const ExchangeReader& reader)
{
    const UntracedCompares untraced;
    if (reader.inDatabase)
        resetDatabase();
    reader.fill();
}

// The database as a save into one file writes it, with the side files of its scenarios, the ids
// counted from their start.
std::string databaseRecord()
{
    const UntracedCompares untraced;
    restartIds();
    return written([](FILE* f) {
        Database& db = database();
        db.writeContents(f, nullptr);
        for (ScnRep* scenario : db.scenarios) {
            scenario->meshes.save(f);
            scenario->winds.save(f);
            scenario->roads.save(f);
        }
    });
}

// The reader's objects filled into a cleared database, unless the database holds them as their
// fill left it.
void fillFor(const ExchangeReader& reader)
{
    const UntracedCompares untraced;
    if (!reader.inDatabase) {
        reader.fill();
        return;
    }
    if (filled.reader == &reader) {
        prepareFields();
        return;
    }
    resetDatabase();
    reader.fill();
    filled.state.reset();
    if (filled.recorded != &reader) {
        filled.record = databaseRecord();
        filled.recorded = &reader;
    }
    filled.reader = &reader;
}

// After a refused read: whether the database still holds the reader's fill as it was, compared
// while the refused reads that changed it do not outnumber those that left it.
void checkFillKept()
{
    const bool compared = filled.changed <= filled.kept;
    if (compared && databaseRecord() == filled.record) {
        ++filled.kept;
        return;
    }
    filled.reader = nullptr;
    if (compared) {
        filled.recorded = nullptr;
        ++filled.changed;
    }
}

// The reader's object before a read: for one in the database, as the fill it holds left it.
std::string objectBefore(const ExchangeReader& reader)
{
    const UntracedCompares untraced;
    if (!reader.inDatabase)
        return reader.state();
    if (!filled.state)
        filled.state = reader.state();
    return *filled.state;
}

// The input read as the reader's file, checked as checkExchange tells.
FuzzRead readExchange(const ExchangeReader& reader, std::string_view input)
{
    const std::string folder = freshFolder("exchange");
    const std::string path = folder + "/input" + reader.extension;
    fillFor(reader);
    writeBytes(path, input);
    const std::string before = objectBefore(reader);
    // The folder and the input are new; the rest of the home is as the last refused read left
    // it, unless the target said otherwise. Stamps not known are taken here, before the read.
    KnownHome& home = exchangeHome;
    home.restamp(std::string("exchange/input") + reader.extension);
    home.stamps();
    restartIds();
    const int result = reader.read(path);
    if (result == 0) {
        checkRefusal(reader, before, home);
        if (reader.inDatabase)
            checkFillKept();
        return {};
    }
    filled.reader = nullptr;
    home.settle();
    if (result != 1)
        fuzzFault(reader.target, "a read answered " + std::to_string(result));
    const std::string fields = objectFields(reader);
    const std::string first = writtenFile(reader, folder, "first");
    refillFor(reader);
    restartIds();
    if (reader.read(folder + "/first" + reader.extension) != 1)
        fuzzFault(reader.target, "the file written after a read is refused:\n" + first);
    const std::string back = objectFields(reader);
    if (!sameSaves(back, fields))
        fuzzFault(reader.target, "the file written after a read reads back into another object, "
                                     + firstDifference(fields, back) + ":\n" + first);
    const std::string second = writtenFile(reader, folder, "second");
    if (!sameSaves(first, second))
        fuzzFault(reader.target, "the file written twice differs:\n" + first + "\n----\n" + second);
    return {true, first};
}

}  // namespace

FuzzRead checkExchange(const ExchangeReader& reader, std::string_view input)
{
    const FuzzRead read = readExchange(reader, input);
    // Each input leaves the database filled as the next one reads into it, so that it frees as
    // many blocks as it allocates: the leak check libFuzzer makes after an input that allocates
    // more runs only for a real leak.
    if (reader.inDatabase && filled.reader != &reader)
        fillFor(reader);
    return read;
}

}  // namespace fuzz

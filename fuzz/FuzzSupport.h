#pragma once

// What every fuzz target shares: a registry of the targets (one per program under libFuzzer,
// all of them in the seed test), a private home, the global database set up as the tests set
// it, and the round-trip oracle of the readers that import a file into an object.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// What a target made of one input: whether its reader took the input whole and, for a reader
// with a writer, what the object read writes.
struct FuzzRead {
    bool whole = false;
    std::optional<std::string> written;
};

using FuzzRun = FuzzRead (*)(std::string_view input);
using FuzzSeed = std::string (*)();

struct FuzzTarget {
    const char* name;
    FuzzRun run;
    // A good file of the target's kind, as the program writes it.
    FuzzSeed seed;
};

std::vector<FuzzTarget>& fuzzTargets();

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzRun run, FuzzSeed seed) { fuzzTargets().push_back({name, run, seed}); }
};

// Defines the body of the target name, called with each input; seed gives its good file.
#define BRX_FUZZ_TARGET(name, seed)                                                               \
    static FuzzRead name##Run(std::string_view input);                                            \
    static const FuzzRegistration name##Registration(#name, name##Run, seed);                     \
    static FuzzRead name##Run(std::string_view input)

namespace fuzz {

// Set while the harness checks what a read left, or makes what the next read starts from: under
// libFuzzer the compares of the code it runs then go untraced (UntracedCompares.cpp), as they are
// the same input after input and no input's values.
extern bool untracedCompares;
// Leaves the compares untraced while it lives.
class UntracedCompares {
public:
    UntracedCompares() : was_(untracedCompares) { untracedCompares = true; }
    ~UntracedCompares() { untracedCompares = was_; }
    UntracedCompares(const UntracedCompares&) = delete;
    UntracedCompares& operator=(const UntracedCompares&) = delete;

private:
    bool was_;
};

// A broken oracle: the reason on standard error, then abort, which both libFuzzer and a test
// take for a crash.
[[noreturn]] void fuzzFault(const char* target, const std::string& what);

// Removes folder once this process and its forked children are gone, however they end: a
// watcher process waits for that and removes it.
void removeWhenGone(const std::string& folder);

// The process's private folder, made at the first call: HOME, XDG_CONFIG_HOME and the data
// folder (BRINDLEX_DATA, holding the shipped templates) lie inside it. Removed when the process
// ends, however it ends.
const std::string& fuzzHome();
// The installation folder (BRINDLEX_DIR) of the home, made at the first call.
const std::string& installFolder();
// Calls visit with the name and kind (DT_UNKNOWN when the folder does not tell) of each entry of
// the open folder dir but "." and "..", read in blocks on the stack.
void forEachEntry(int dir, const std::function<void(const char* name, unsigned char kind)>& visit);
// Removes the folder and what it holds; a file of that name goes too.
void removeFolder(const std::string& folder);
// A folder of the home, emptied.
std::string freshFolder(const char* name);
// Copies the folder from into to, over what to holds. A signal whose handler does not restart
// calls (libFuzzer's timer) interrupts a copy: the copy then starts again.
void copyFolder(const std::string& from, const std::string& to);

std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);
// The regular files under folder, by path relative to it, with their bytes; with entries, every
// entry walked too (folders, files, links and any other), by path, in the same walk.
std::map<std::string, std::string> folderBytes(const std::string& folder, std::set<std::string>* entries = nullptr);
// The folders and regular files under a folder, by path relative to it, with their bytes and
// modes, taken once: written into an empty folder, they make it hold the same. Anything else
// under the folder is a fault of the target.
class FolderImage {
public:
    FolderImage(const std::string& folder, const char* target);
    void writeInto(const std::string& folder) const;

private:
    struct Entry {
        std::string path;
        unsigned mode;
        std::optional<std::string> bytes;   // none for a folder
    };
    std::vector<Entry> entries_;   // each folder before what it holds
    const char* target_;
};
// What tells a file written or replaced apart: its size, inode and time of change.
struct FileStamp {
    long long size;
    unsigned long long inode;
    long long seconds;
    long nanoseconds;
    bool operator==(const FileStamp&) const = default;
};
// The regular files under folder, by path relative to it, each with its stamp.
std::map<std::string, FileStamp> folderStamps(const std::string& folder);
// The stamp of the regular file at path; none when there is none.
std::optional<FileStamp> fileStamp(const std::string& path);
// The entries of folders that anything made, wrote, replaced, removed or changed the attributes
// of, as the kernel tells it while it happens: a file of a watched folder that is not touched
// holds the bytes it held. Not seen: writes through another link or a mapping, and what lies in
// folders under the watched ones (a folder made there is touched itself).
class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the folder; its entries are named "<prefix><name>".
    void watch(const std::string& folder, const std::string& prefix);
    // The entries touched since the last call, each once. A fault of the target when the
    // kernel lost count or a watched folder went.
    std::set<std::string> touched(const char* target);
    // As touched, but what went wrong goes into lost, empty when nothing did; folders, when
    // given, is set when a touched entry is a folder.
    std::set<std::string> touched(std::string& lost, bool* folders = nullptr);

private:
    int fd_;
    std::map<int, std::string> prefixes_;   // by watch
};
// The stamps of the home's files as they stand between two inputs, kept while a target knows
// what changed them: its own writes, each stamped again, and a read that changed nothing. A watch
// of the home's folders tells the files touched: only they are stamped again to compare.
class KnownHome {
public:
    // The stamps of the home, taken again unless known.
    const std::map<std::string, FileStamp>& stamps();
    // The file at path, relative to the home, was written, replaced or removed.
    void restamp(const std::string& path);
    // Whether the home's files are as stamped; they are known from then on when they are.
    bool unchanged();
    // The files may have changed otherwise.
    void forget() { known_ = false; }
    // The target's own writes may have changed files of the watched folders: the next stamps
    // take those the watch saw touched as they then are.
    void settle() { settling_ = known_; }

private:
    // Takes in what the watch saw touched since the last look.
    void look();
    // The stamp of the file at path, relative to the home, taken again.
    void stampAgain(const std::string& path);
    // Stamps again the files touched since the stamps were last taken or compared.
    void restampTouched();
    // Watches every folder of the home.
    void watchHome();

    bool known_ = false;
    bool settling_ = false;
    // The entries touched since the stamps were last taken or compared, but for those stamped again.
    std::set<std::string> touched_;
    // A folder was touched or the watch lost count: the whole home is walked, and watched again.
    bool walk_ = false;
    std::map<std::string, FileStamp> stamps_;
    std::optional<FolderWatch> watch_;
};
// Writes the files, by path relative to folder, making the folders they lie in.
void writeFolder(const std::string& folder, const std::map<std::string, std::string>& files);
// The files of the folder, which is then removed.
std::map<std::string, std::string> takeFolder(const std::string& folder);
// A stream into memory kept open from write to write: no stream and buffer made for each.
class MemoryStream {
public:
    MemoryStream();
    ~MemoryStream();
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // What write puts into the stream from its start, valid to the next call.
    template <typename Write>
    std::string_view written(Write write)
    {
        std::rewind(file_);
        write(file_);
        std::fflush(file_);
        return {bytes_, size_};
    }

private:
    char* bytes_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
};
// What write puts into a stream.
std::string written(const std::function<void(FILE*)>& write);
// A stream reading bytes from memory, kept open from bytes to bytes: it reads as a stream of
// fmemopen does, with a buffer of the same size, but none is made for each.
class MemoryReader {
public:
    MemoryReader();
    ~MemoryReader();
    MemoryReader(const MemoryReader&) = delete;
    MemoryReader& operator=(const MemoryReader&) = delete;

    // The stream at the start of bytes, which stay in place while it reads them; to the next call.
    FILE* over(std::string_view bytes);

private:
    static ssize_t readCookie(void* cookie, char* buffer, size_t size);
    static int seekCookie(void* cookie, off64_t* offset, int whence);

    std::string_view bytes_;
    size_t at_ = 0;
    FILE* file_;
};

// Whether two saves of one object wrote the same: byte for byte, but for the mark of a CR in a
// text block outside string literals, which the next read gives back as the blank it then writes.
bool sameSaves(std::string_view first, std::string_view second);

// Clears the global database and sets it up as a test's: ids from a counter that starts at the
// same value on every call (so two reads of one file hand out the same ids), no backups, no
// start-up mode, no message window, no GUI log unless BRX_FUZZ_LOG is set.
void resetDatabase();
// As resetDatabase, but for emptying the database, which its open does first.
void prepareOpen();
// Sets the id counter back to its start.
void restartIds();

// A reader of an exchange file into an object of the database that fill makes afresh.
struct ExchangeReader {
    const char* target;
    const char* extension;   // of the file read and written, as ".lgk"
    std::function<void()> fill;
    std::function<int(const std::string& path)> read;
    // Writes the object to "<folder>/<base><extension>" of the path "<folder>/<base>".
    std::function<int(const std::string& base)> write;
    // The record of the object a failed read must leave as it was.
    std::function<std::string()> state;
    // The fields of the object read, told apart from the file's writer; none when state tells
    // them. An object read back from the file it wrote has the fields it was written from.
    std::function<std::string()> fields = nullptr;
    // Whether the object lies in the database, which each read finds as the fill of a cleared
    // database makes it: filled again unless the last read was refused and left it as it was.
    bool inDatabase = true;
};

// Reads input as the reader's file. A read that fails leaves the object as it was and writes,
// replaces or removes no file of the home; one that succeeds writes a file that reads again into the same object and
// writes the same bytes.
FuzzRead checkExchange(const ExchangeReader& reader, std::string_view input);
// A target's own work changed the home's files since its last exchange read: the next read
// stamps the whole home again.
void exchangeHomeChanged();
// A target's own work wrote, replaced or removed the file at path, relative to the home, and no
// other file of the home, since its last exchange read: the next read stamps that file again.
void exchangeHomeWrote(const std::string& path);
// The file the reader's object, filled afresh, writes, as the object read from it writes it (ids
// handed out by the read); the filled object's file reads back into the fields it was written
// from.
std::string exchangeSeed(const ExchangeReader& reader);
// The file a target wrote after reading the file of its filled objects whole.
std::string wholeSeed(const char* target, const FuzzRead& read);

}  // namespace fuzz

#include "core/SaveFile.h"

#include "core/Files.h"
#include "core/SaveJournal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr size_t kBufferSize = 1 << 20;

// The buffers of the files closed last, kept to the end of the process for the next files: a
// save writes many files in a row, most while its index file is open, and a block of this size
// is a fresh mapping of its own each time.
constinit std::atomic<char*> spareBuffers[2] = {nullptr, nullptr};

std::unique_ptr<char[]> takeBuffer()
{
    for (std::atomic<char*>& spare : spareBuffers)
        if (char* buffer = spare.exchange(nullptr))
            return std::unique_ptr<char[]>(buffer);
    return std::make_unique_for_overwrite<char[]>(kBufferSize);
}

void giveBackBuffer(std::unique_ptr<char[]> buffer)
{
    char* kept = buffer.release();
    if (!kept)
        return;
    for (std::atomic<char*>& spare : spareBuffers) {
        kept = spare.exchange(kept);
        if (!kept)
            return;
    }
    delete[] kept;
}

unsigned long long randomStart()
{
    unsigned long long start = 0;
    if (getrandom(&start, sizeof start, GRND_NONBLOCK) != sizeof start)
        start = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return start;
}

// Creates "<stem><six letters or digits>" for writing, only when no file has that name; its name
// into name. The letters come from a counter that starts at a random place, so that names a
// killed process left are rarely met, and passed over when they are. -1, with errno, when it
// cannot be made.
int createTemporary(const std::string& stem, mode_t mode, std::string& name)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr unsigned long long kBase = sizeof kLetters - 1;
    static std::atomic<unsigned long long> next{randomStart()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = stem;
        for (unsigned long long n = next++, i = 0; i < 6; ++i, n /= kBase)
            name.push_back(kLetters[n % kBase]);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Whether the file at path holds exactly these bytes.
bool holdsBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char block[65536];
    size_t at = 0;
    bool same = true;
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            same = got == 0 && at == bytes.size();
            break;
        }
        const auto count = static_cast<size_t>(got);
        if (count > bytes.size() - at || std::memcmp(block, bytes.data() + at, count) != 0) {
            same = false;
            break;
        }
        at += count;
    }
    close(fd);
    return same;
}

ssize_t appendToString(void* text, const char* bytes, size_t size)
{
    static_cast<std::string*>(text)->append(bytes, size);
    return static_cast<ssize_t>(size);
}

// The stream's stdio buffer, taken from the spare ones. Large generated and database files go out
// in few writes (stdio takes the size only with a buffer of ours). Only the SaveFile writes the
// stream, so stdio need not lock it per call.
std::unique_ptr<char[]> bufferStream(FILE* file)
{
    std::unique_ptr<char[]> buffer = takeBuffer();
    std::setvbuf(file, buffer.get(), _IOFBF, kBufferSize);
    __fsetlocking(file, FSETLOCKING_BYCALLER);
    return buffer;
}

} // namespace

SaveFile::SaveFile(std::string path, Backup backup, Same same) : path_(std::move(path)), backup_(backup), same_(same)
{
}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::fail(const std::string& reason)
{
    errorText_ = path_ + ": " + reason;
    discard();
    return false;
}

void SaveFile::discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
        giveBackBuffer(std::move(buffer_));
    }
    memory_.clear();
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

bool SaveFile::open()
{
    discard();
    errorText_.clear();
    pendingPath_.clear();
    leftSame_ = false;
    if (path_.empty())
        return fail("no file name");

    struct stat old;
    exists_ = stat(path_.c_str(), &old) == 0;
    mode_ = exists_ ? old.st_mode : 0;
    size_ = exists_ ? old.st_size : 0;
    if (exists_ && S_ISDIR(old.st_mode))
        return fail("a folder has the file's name");
    if (exists_ && !(old.st_mode & S_IWUSR))
        return fail("the file is read-only");
    if (same_ == ReplaceSame)
        return startTemporary();
    // Into memory through stdio's own small buffer: appends to memory gain nothing from a large one.
    file_ = fopencookie(&memory_, "w", cookie_io_functions_t{nullptr, appendToString, nullptr, nullptr});
    if (!file_)
        return fail(std::strerror(errno));
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
    return true;
}

bool SaveFile::startTemporary()
{
    // A new file gets the usual mode from the kernel's umask; the temporary of an old one is never
    // more open than the old file while it is written.
    std::string temporary;
    int fd = createTemporary(SaveJournal::temporaryStem(path_), exists_ ? 0600 : 0666, temporary);
    if (fd < 0)
        return fail(std::strerror(errno));
    tempPath_ = temporary;
    if (exists_ && fchmod(fd, mode_ & 07777) != 0) {
        close(fd);
        return fail(std::strerror(errno));
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
        close(fd);
        return fail(std::strerror(errno));
    }
    buffer_ = bufferStream(file_);
    return true;
}

bool SaveFile::takeFromMemory()
{
    const bool written = std::fclose(std::exchange(file_, nullptr)) == 0;
    if (!written)
        return fail("write error");
    leftSame_ = exists_ && static_cast<size_t>(size_) == memory_.size() && holdsBytes(path_, memory_);
    if (leftSame_)
        return true;
    if (!startTemporary())
        return false;
    std::fwrite(memory_.data(), 1, memory_.size(), file_);
    return true;
}

bool SaveFile::commit()
{
    if (!file_)
        return false;
    if (same_ == LeaveSame) {
        if (!takeFromMemory())
            return false;
        if (leftSame_) {
            pendingPath_ = path_;
            return true;
        }
    }
    SaveJournal* journal = SaveJournal::collecting(path_);
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    int error = errno;
    if (written && !journal && fdatasync(fileno(file_)) != 0) {
        written = false;
        error = errno;
    }
    if (std::fclose(file_) != 0 && written) {
        written = false;
        error = errno;
    }
    file_ = nullptr;
    giveBackBuffer(std::move(buffer_));
    if (!written)
        return fail(error ? std::strerror(error) : "write error");

    if (journal) {
        journal->take(tempPath_, path_, backup_ == WithBackup);
        pendingPath_ = std::exchange(tempPath_, std::string());
        return true;
    }
    if (backup_ == WithBackup && !keepBackup(path_.c_str()))
        return fail("the backup cannot be made");
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0)
        return fail(std::strerror(errno));
    tempPath_.clear();
    pendingPath_ = path_;
    return true;
}

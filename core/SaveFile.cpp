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

} // namespace

SaveFile::SaveFile(std::string path, Backup backup) : path_(std::move(path)), backup_(backup)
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
    if (path_.empty())
        return fail("no file name");

    struct stat old;
    bool exists = stat(path_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail("a folder has the file's name");
    if (exists && !(old.st_mode & S_IWUSR))
        return fail("the file is read-only");

    // A new file gets the usual mode from the kernel's umask; the temporary of an old one is never
    // more open than the old file while it is written.
    std::string temporary;
    int fd = createTemporary(SaveJournal::temporaryStem(path_), exists ? 0600 : 0666, temporary);
    if (fd < 0)
        return fail(std::strerror(errno));
    tempPath_ = temporary;
    if (exists && fchmod(fd, old.st_mode & 07777) != 0) {
        close(fd);
        return fail(std::strerror(errno));
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
        close(fd);
        return fail(std::strerror(errno));
    }
    // Large generated and database files go out in few writes (stdio takes the size only with a
    // buffer of ours). Only this object writes the file, so stdio need not lock it per call.
    buffer_ = takeBuffer();
    std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
    return true;
}

bool SaveFile::commit()
{
    if (!file_)
        return false;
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

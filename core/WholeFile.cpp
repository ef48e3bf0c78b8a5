#include "core/WholeFile.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool readAll(int fd, std::string& bytes)
{
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
        if (got > 0)
            bytes.append(block, static_cast<size_t>(got));
    }
}

} // namespace

WholeFileRead readWholeFile(const char* path, std::string& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK the open of a pipe would wait for its writer.
    Descriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? WholeFileRead::Missing : WholeFileRead::Failed;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return WholeFileRead::Failed;
    if (!S_ISREG(status.st_mode))
        return WholeFileRead::NotAFile;
    try {
        bytes.reserve(static_cast<size_t>(status.st_size));
        if (readAll(file.get(), bytes))
            return WholeFileRead::Read;
    } catch (const std::bad_alloc&) {
        // A file larger than memory is a read that failed.
    } catch (const std::length_error&) {
    }
    std::string().swap(bytes);
    return WholeFileRead::Failed;
}

const char* wholeFileProblem(WholeFileRead result)
{
    switch (result) {
    case WholeFileRead::Read:
        return "";
    case WholeFileRead::Missing:
        return "no such file";
    case WholeFileRead::NotAFile:
        return "not a regular file";
    case WholeFileRead::Failed:
        break;
    }
    return "cannot read the file";
}

/*
 * Forks a child, puts the write fault in force there, runs the body and sends the outcome back
 * through a pipe as length-prefixed texts. The parent closes its write end, reads until the
 * child's end closes, then reaps the child and decodes the bytes. The mount, the size limit and
 * the ignored signal thus end with the child. The body's changes to memory are lost with it too:
 * just its returned text and the folder's files come back.
 */
#include "WriteFaults.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiller = ".filler";
constexpr int kTimeoutMs = 60000;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of the folder as it was before the tmpfs hid it.
struct KeptFile {
    std::string bytes;
    fs::perms perms;
};

std::map<std::string, KeptFile> keepTree(const std::string& folder)
{
    std::map<std::string, KeptFile> kept;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            kept[fs::relative(entry.path(), folder).string()] = {readAll(entry.path()), entry.status().permissions()};
    return kept;
}

bool fill(const std::string& folder)
{
    // Blocks of 4096 bytes take nearly all the space, then single bytes take what a block no
    // longer fits in. The errno of the last failed write tells a full disk from another error.
    int fd = open((folder + "/" + kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    bool full = errno == ENOSPC;
    close(fd);
    return full;
}

// The folder, as it was, on a full tmpfs seen by this process only; "" or why not.
std::string mountFullCopy(const std::string& folder)
{
    if (geteuid() != 0)
        return "a full disk needs root to mount a tmpfs";
    // The files are read before the mount, which hides them. Making "/" private first keeps the
    // tmpfs from spreading to the parent's mount namespace.
    std::map<std::string, KeptFile> kept = keepTree(folder);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16m") != 0)
        return std::string("no private tmpfs: ") + std::strerror(errno);
    for (const auto& [name, file] : kept) {
        fs::path path = fs::path(folder) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << file.bytes;
        // A newly created file takes its mode from the umask, so the kept permissions are set
        // explicitly.
        fs::permissions(path, file.perms);
    }
    return fill(folder) ? "" : "the tmpfs did not fill";
}

FaultedRun runInChild(WriteFault fault, const std::string& folder, const std::function<std::string()>& body)
{
    FaultedRun run;
    if (fault == WriteFault::NoSpace) {
        run.report = mountFullCopy(folder);
        if (!run.report.empty())
            return run;
        run.made = true;
        run.report = body();
        unlink((folder + "/" + kFiller).c_str());
    } else {
        // By default SIGXFSZ would kill the child at the first write past the limit; ignored, it
        // lets write return EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit before;
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        // Lowering just the soft limit lets the child raise it again after the body without
        // privileges.
        limit.rlim_cur = 1;
        run.made = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!run.made)
            return {false, std::string("no file size limit: ") + std::strerror(errno), {}};
        run.report = body();
        setrlimit(RLIMIT_FSIZE, &before);
    }
    run.files = treeBytes(folder);
    return run;
}

// Eight bytes of length in the machine's own order, then the text: "ab" takes 10 bytes. Both ends
// are the same program, so the order agrees.
void putText(std::string& out, const std::string& text)
{
    uint64_t size = text.size();
    out.append(reinterpret_cast<const char*>(&size), sizeof size).append(text);
}

bool takeText(const std::string& in, size_t& at, std::string& text)
{
    uint64_t size = 0;
    if (in.size() - at < sizeof size)
        return false;
    std::memcpy(&size, in.data() + at, sizeof size);
    at += sizeof size;
    // The length is compared with what remains, not added to at, so a huge value cannot overflow.
    // As at never passes the end, the subtraction cannot wrap.
    if (in.size() - at < size)
        return false;
    text = in.substr(at, size);
    at += size;
    return true;
}

std::string encode(const FaultedRun& run)
{
    std::string out;
    putText(out, run.made ? "1" : "0");
    putText(out, run.report);
    for (const auto& [name, bytes] : run.files) {
        putText(out, name);
        putText(out, bytes);
    }
    return out;
}

FaultedRun decode(const std::string& in)
{
    FaultedRun run;
    size_t at = 0;
    std::string made;
    if (!takeText(in, at, made) || !takeText(in, at, run.report))
        return {false, "the child answered nothing", {}};
    run.made = made == "1";
    std::string name, bytes;
    // Name and bytes come in pairs until the input runs out; a pair cut short is dropped.
    while (takeText(in, at, name) && takeText(in, at, bytes))
        run.files[name] = bytes;
    return run;
}

void writeWhole(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// What the child wrote until it closed the pipe; false at the time-out.
bool readUntilClosed(int fd, std::string& bytes)
{
    char chunk[65536];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The time-out holds for each wait, not for the whole answer: every chunk that arrives
        // starts a new one.
        int n = poll(&ready, 1, kTimeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return true;
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

} // namespace

const char* writeFaultName(WriteFault fault)
{
    return fault == WriteFault::NoSpace ? "no space" : "too large";
}

std::map<std::string, std::string> treeBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    // The filler is left out by its path under the folder, so a file of that name in a subfolder
    // stays.
    for (const auto& [name, file] : keepTree(folder))
        if (name != kFiller)
            files[name] = file.bytes;
    return files;
}

FaultedRun runUnderWriteFault(WriteFault fault, const std::string& folder, const std::function<std::string()>& body)
{
    int pipeEnds[2];
    // Close-on-exec keeps a program the body starts from holding the write end open, which would
    // delay the end of input here.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {false, std::string("no pipe: ") + std::strerror(errno), {}};
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {false, std::string("no child: ") + std::strerror(errno), {}};
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        writeWhole(pipeEnds[1], encode(runInChild(fault, folder, body)));
        // No exit handlers nor leak check: they belong to the test's process.
        _exit(0);
    }
    // With the parent's own write end open the read would never see the end. Reading comes before
    // waitpid because a child with more to say than the pipe holds blocks until someone reads.
    close(pipeEnds[1]);
    std::string bytes;
    bool closed = readUntilClosed(pipeEnds[0], bytes);
    close(pipeEnds[0]);
    if (!closed)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!closed)
        return {false, "the child did not answer in time", {}};
    // The message gives the raw wait status: exit code 1 shows as 256 on Linux, death by signal 9
    // as 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "the child ended with status " + std::to_string(status), {}};
    return decode(bytes);
}

#include "launch/SharedMem.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

uint32_t shmKey(const char* variable, uint32_t fallback)
{
    const char* value = std::getenv(variable);
    if (!value)
        return fallback;
    return static_cast<uint32_t>(std::strtoul(value, nullptr, 16));
}

uint32_t rtcKey()
{
    return shmKey("BRX_RTC_SHMKEY", 0x10110000);
}

uint32_t updKey()
{
    return shmKey("BRX_UPD_SHMKEY", 0x10130000);
}

uint32_t eventPoolKey(const char* ring)
{
    uint32_t key = shmKey("BRX_IFC_SHMKEY", 0x10150000);
    return ring && std::strcmp(ring, "gui") == 0 ? key + 50 : key;
}

uint32_t entityKey()
{
    return shmKey("BRX_ENT_SHMKEY", 0x10120000);
}

long shmInstance()
{
    if (const char* value = std::getenv(kShmInstanceVariable)) {
        const char* end = value + std::strlen(value);
        long instance = 0;
        auto [stop, error] = std::from_chars(value, end, instance);
        if (error == std::errc() && stop == end && instance > 0)
            return instance;
    }
    return static_cast<long>(getpid());
}

void claimShmInstance()
{
    setenv(kShmInstanceVariable, std::to_string(getpid()).c_str(), 1);
}

std::string shmName(uint32_t key, long instance)
{
    char name[64];
    std::snprintf(name, sizeof name, "/brx_%u_%ld_%x", static_cast<unsigned>(geteuid()), instance, key);
    return name;
}

namespace {

// The instance a segment's name holds after the user's prefix ("4242_10110000"), or 0.
long instanceOf(std::string_view rest)
{
    const size_t cut = rest.find('_');
    if (cut == std::string_view::npos || cut + 1 == rest.size()
        || rest.find_first_not_of("0123456789abcdef", cut + 1) != std::string_view::npos)
        return 0;
    long instance = 0;
    auto [stop, error] = std::from_chars(rest.data(), rest.data() + cut, instance);
    return error == std::errc() && stop == rest.data() + cut && instance > 0 ? instance : 0;
}

bool processGone(long pid)
{
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

int removeDeadInstances(const char* folder)
{
    const std::string prefix = "brx_" + std::to_string(geteuid()) + "_";
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        struct stat status;
        if (name.compare(0, prefix.size(), prefix) != 0 || lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != geteuid())
            continue;
        const long instance = instanceOf(std::string_view(name).substr(prefix.size()));
        if (instance && processGone(instance) && unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

RtSharedMem::~RtSharedMem()
{
    for (int i = count_ - 1; i >= 0; --i)
        if (slots_[i].data)
            release(slots_[i].data);
}

std::string RtSharedMem::nameOf(uint32_t key) const
{
    return shmName(key, instance_ ? instance_ : shmInstance());
}

unsigned char* RtSharedMem::create(int dataSize, int mode, uint32_t key)
{
    if (dataSize < 0 || (mode & ~(kShmCreate | kShmRead | kShmWrite)) || !mode || freeSlot() < 0)
        return nullptr;
    if (key == 0)
        return createPrivate(dataSize);
    if (mode & (kShmRead | kShmWrite)) {
        if (unsigned char* data = openShared(mode, key))
            return data;
    }
    if (!(mode & kShmCreate))
        return nullptr;
    return createShared(dataSize, key);
}

unsigned char* RtSharedMem::get(uint32_t key, int dataSize, int* how)
{
    // A second open covers the other process creating the name between our two calls.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (unsigned char* data = create(dataSize, kShmWrite, key)) {
            if (how)
                *how = kShmWrite;
            return data;
        }
        if (unsigned char* data = create(dataSize, kShmCreate, key)) {
            if (how)
                *how = kShmCreate;
            return data;
        }
    }
    return nullptr;
}

unsigned char* RtSharedMem::createPrivate(int dataSize)
{
    size_t mapped = static_cast<size_t>(dataSize) + seg::kHeader;
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    LinkBytes header{static_cast<unsigned char*>(base), seg::kHeader};
    header.setInt32(seg::kMagic, seg::kMagicNumber);
    header.setInt32(seg::kHandle, 0);
    header.setInt32(seg::kDataSize, dataSize);
    return enter(header.data, mapped, -1, {});
}

unsigned char* RtSharedMem::createShared(int dataSize, uint32_t key)
{
    std::string name = nameOf(key);
    int descriptor = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (descriptor < 0)
        return nullptr;
    size_t mapped = static_cast<size_t>(dataSize) + seg::kHeader;
    void* base = MAP_FAILED;
    if (ftruncate(descriptor, static_cast<off_t>(mapped)) == 0)
        base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (base == MAP_FAILED) {
        shm_unlink(name.c_str());
        close(descriptor);
        return nullptr;
    }
    // ftruncate gives zero bytes.
    LinkBytes header{static_cast<unsigned char*>(base), seg::kHeader};
    header.setInt32(seg::kHandle, descriptor);
    header.setInt32(seg::kDataSize, dataSize);
    header.storeRelease(seg::kMagic, seg::kMagicNumber);
    return enter(header.data, mapped, descriptor, std::move(name));
}

unsigned char* RtSharedMem::openShared(int mode, uint32_t key)
{
    bool readOnly = mode & kShmRead;
    std::string name = nameOf(key);
    int descriptor = shm_open(name.c_str(), readOnly ? O_RDONLY : O_RDWR, 0);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    void* base = MAP_FAILED;
    // Only a segment of the user's own: another user may have made the name first.
    if (fstat(descriptor, &status) == 0 && status.st_uid == geteuid()
        && status.st_size >= static_cast<off_t>(seg::kHeader)) {
        int protection = readOnly ? PROT_READ : PROT_READ | PROT_WRITE;
        base = mmap(nullptr, static_cast<size_t>(status.st_size), protection, MAP_SHARED, descriptor, 0);
    }
    if (base == MAP_FAILED) {
        close(descriptor);
        return nullptr;
    }
    size_t mapped = static_cast<size_t>(status.st_size);
    LinkBytes header{static_cast<unsigned char*>(base), mapped};
    if (header.loadAcquire(seg::kMagic) != seg::kMagicNumber) {
        munmap(base, mapped);
        close(descriptor);
        return nullptr;
    }
    return enter(header.data, mapped, descriptor, std::move(name));
}

unsigned char* RtSharedMem::enter(unsigned char* base, size_t mapped, int descriptor, std::string name)
{
    int i = freeSlot();
    slots_[i] = {base + seg::kHeader, mapped, descriptor, std::move(name)};
    if (i == count_)
        ++count_;
    return slots_[i].data;
}

int RtSharedMem::release(unsigned char* data)
{
    if (!data)
        return 0;
    int i = find(data);
    if (i < 0)
        return -1;
    Slot* slot = &slots_[i];
    if (munmap(data - seg::kHeader, slot->mapped) != 0)
        return -1;
    if (slot->descriptor >= 0 && close(slot->descriptor) != 0)
        return -1;
    *slot = {};
    while (count_ > 0 && !slots_[count_ - 1].data)
        --count_;
    return 0;
}

void RtSharedMem::unlinkName(const unsigned char* data) const
{
    int i = find(data);
    if (i >= 0 && slots_[i].descriptor >= 0)
        shm_unlink(slots_[i].name.c_str());
}

void RtSharedMem::unlinkAll() const
{
    for (int i = 0; i < count_; ++i)
        unlinkName(slots_[i].data);
}

size_t RtSharedMem::dataLength(const unsigned char* data) const
{
    int i = find(data);
    return i >= 0 ? slots_[i].mapped - seg::kHeader : 0;
}

int RtSharedMem::find(const unsigned char* data) const
{
    for (int i = 0; data && i < count_; ++i)
        if (slots_[i].data == data)
            return i;
    return -1;
}

int RtSharedMem::freeSlot() const
{
    for (int i = 0; i < count_; ++i)
        if (!slots_[i].data)
            return i;
    return count_ < kSlots ? count_ : -1;
}

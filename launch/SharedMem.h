#pragma once

// The segments the process shares with the simulation: POSIX shared-memory objects of mode
// 0600 named after the user, the workstation instance and the key, each with a 12-byte header
// {652344, the creator's descriptor, data size} in front of the data. Key 0 is private memory
// of the process with the same header (descriptor 0).

#include <cstdint>
#include <string>

inline constexpr int kShmCreate = 1;
inline constexpr int kShmRead = 2;
inline constexpr int kShmWrite = 4;

// The key of a segment: the variable's value in base 16 ("0x" allowed, read up to the first
// character that is no hexadecimal digit), or fallback when the variable is not set.
uint32_t shmKey(const char* variable, uint32_t fallback);
// The keys of the link's segments, from BRX_RTC_SHMKEY, BRX_UPD_SHMKEY, BRX_IFC_SHMKEY (the
// event pools, +50 for the "gui" ring) and BRX_ENT_SHMKEY.
uint32_t rtcKey();
uint32_t updKey();
uint32_t eventPoolKey(const char* ring);
uint32_t entityKey();

inline constexpr const char* kShmInstanceVariable = "BRX_SHM_INSTANCE";

// The workstation instance whose segments the process shares: the process id that
// BRX_SHM_INSTANCE holds in decimal, else (unset, or no positive number) the process's own.
long shmInstance();
// The workstation's own instance, for itself and the processes it starts.
void claimShmInstance();
// The name of the shared object of a key of an instance, with the user id:
// "/brx_1000_4242_10110000".
std::string shmName(uint32_t key, long instance = shmInstance());

// Removes the names of the user's segments in folder whose instance is a process that no
// longer exists (a workstation that was killed); another user's, and a live process's, stay.
// The number of names removed.
int removeDeadInstances(const char* folder = "/dev/shm");

class RtSharedMem {
public:
    static constexpr int kSlots = 10;

    // The segments of the process's instance (shmInstance()).
    RtSharedMem() = default;
    // The segments of the workstation of that instance.
    explicit RtSharedMem(long instance) : instance_(instance) {}
    // Releases every segment still held, the last one first.
    ~RtSharedMem();
    RtSharedMem(const RtSharedMem&) = delete;
    RtSharedMem& operator=(const RtSharedMem&) = delete;

    // The data of a segment of dataSize bytes: mode 1 makes a new one (zero-filled, with its
    // header), 2 and 4 map an existing one read-only or read/write at its real length. Null on
    // failure, for an existing name with mode 1, for a missing one with modes 2 and 4, for a
    // segment of another user or without the magic number, and when the table is full.
    unsigned char* create(int dataSize, int mode, uint32_t key);
    // Opens the segment of the key read/write, or creates it; how (when given) becomes 4 or 1.
    unsigned char* get(uint32_t key, int dataSize, int* how = nullptr);
    // 0 when released (null: nothing to do), -1 when the data is not held or a call failed.
    int release(unsigned char* data);
    // Removes the name of a held segment, so that it ends when no process maps it any more.
    void unlinkName(const unsigned char* data) const;
    // Removes the names of every held segment.
    void unlinkAll() const;

    // The bytes a held segment maps after its header (from the header's data size, bounded by
    // the mapping); 0 when the data is not held.
    size_t dataLength(const unsigned char* data) const;
    int count() const { return count_; }

private:
    struct Slot {
        unsigned char* data = nullptr;
        size_t mapped = 0;  // the whole mapping, header included
        int descriptor = -1;
        std::string name;
    };

    std::string nameOf(uint32_t key) const;
    unsigned char* enter(unsigned char* base, size_t mapped, int descriptor, std::string name);
    unsigned char* createPrivate(int dataSize);
    unsigned char* createShared(int dataSize, uint32_t key);
    unsigned char* openShared(int mode, uint32_t key);
    // The slot holding the data, or -1.
    int find(const unsigned char* data) const;
    int freeSlot() const;

    long instance_ = 0;  // 0: the process's instance
    Slot slots_[kSlots];
    int count_ = 0;
};

#include "launch/SharedMem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "LinkTestSupport.h"
#include "TestFiles.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

namespace {

LinkBytes headerOf(unsigned char* data)
{
    return {data - seg::kHeader, seg::kHeader};
}

class SharedMemTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (uint32_t key : keys_)
            for (long instance : {shmInstance(), other_.pid()})
                shm_unlink(shmName(key, instance).c_str());
    }
    uint32_t key()
    {
        keys_.push_back(freshKey());
        return keys_.back();
    }

    long otherInstance() const { return other_.pid(); }

private:
    std::vector<uint32_t> keys_;
    OtherInstance other_;
};

TEST(SharedMemNames, HoldTheUserTheInstanceAndTheKey)
{
    const std::string user = std::to_string(geteuid());
    EXPECT_EQ(shmName(0x10110000u, 4242), "/brx_" + user + "_4242_10110000");
    EXPECT_EQ(shmName(0xFFFFFFFFu, 1), "/brx_" + user + "_1_ffffffff");

    const long own = getpid();
    const struct {
        const char* value;
        long instance;
    } cases[] = {{nullptr, own}, {"4242", 4242}, {"", own}, {"0", own}, {"-7", own}, {"12x", own},
                 {"../4242", own}, {"99999999999999999999999", own}};
    for (const auto& c : cases) {
        EnvironmentValue variable(kShmInstanceVariable, c.value);
        EXPECT_EQ(shmInstance(), c.instance) << (c.value ? c.value : "unset");
        EXPECT_EQ(shmName(7), shmName(7, c.instance)) << (c.value ? c.value : "unset");
    }

    EnvironmentValue variable(kShmInstanceVariable, "4242");
    claimShmInstance();
    EXPECT_EQ(shmInstance(), own);
    EXPECT_STREQ(std::getenv(kShmInstanceVariable), std::to_string(own).c_str());
}

// A folder of segment names: only the user's names whose instance is a process that is gone
// are removed.
TEST(DeadInstances, OnlyTheUsersNamesOfProcessesThatAreGoneAreRemoved)
{
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string user = std::to_string(geteuid());
    const std::string gone = std::to_string(dead), live = std::to_string(getpid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"brx_" + user + "_" + gone + "_10110000", true},
        {"brx_" + user + "_" + gone + "_40000150", true},
        {"brx_" + user + "_" + live + "_10110000", false},
        {"brx_" + std::to_string(geteuid() + 1) + "_" + gone + "_10110000", false},
        {"brx_" + user + "_" + gone + "_1011zz", false},
        {"brx_" + user + "_" + gone, false},
        {"brx_" + user + "__10110000", false},
        {"brx-fuzz-run-" + gone, false},
    };
    TempDir folder;
    for (const auto& c : cases)
        writeBytes(folder.file(c.name), "");
    std::filesystem::create_directory(folder.file("brx_" + user + "_" + gone + "_10120000"));
    EXPECT_EQ(removeDeadInstances(folder.path().c_str()), 2);
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(folder.file("brx_" + user + "_" + gone + "_10120000")));
    EXPECT_EQ(removeDeadInstances(folder.file("missing").c_str()), 0);
}

TEST_F(SharedMemTest, EachInstanceHasItsOwnSegmentsAndRemovesOnlyThem)
{
    const uint32_t k = key();
    ASSERT_GT(otherInstance(), 0);
    RtSharedMem own, other(otherInstance()), follower(otherInstance());
    unsigned char* mine = own.create(8, kShmCreate, k);
    unsigned char* theirs = other.create(8, kShmCreate, k);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    mine[0] = 1;
    theirs[0] = 2;
    unsigned char* followed = follower.get(k, 8);
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(followed[0], 2);

    own.unlinkAll();
    EXPECT_FALSE(shmExists(k));
    struct stat status;
    EXPECT_EQ(stat(("/dev/shm" + shmName(k, otherInstance())).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SharedMemTest, ASegmentOfAnotherUserIsNotOpened)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root gives a segment to another user";
    const uint32_t k = key();
    RtSharedMem maker;
    unsigned char* data = maker.create(16, kShmCreate, k);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(chown(("/dev/shm" + shmName(k)).c_str(), 65534, 65534), 0);
    RtSharedMem segments;
    for (int mode : {kShmRead, kShmWrite})
        EXPECT_EQ(segments.create(16, mode, k), nullptr) << mode;
    EXPECT_EQ(segments.get(k, 16), nullptr);
    EXPECT_EQ(segments.count(), 0);
}

TEST_F(SharedMemTest, CreateGivesZeroBytesAfterTheHeaderOnlyToTheOwner)
{
    RtSharedMem segments;
    uint32_t k = key();
    unsigned char* data = segments.create(100, kShmCreate, k);
    ASSERT_NE(data, nullptr);
    LinkBytes header = headerOf(data);
    EXPECT_EQ(header.int32(seg::kMagic), 652344);
    EXPECT_GT(header.int32(seg::kHandle), 0);
    EXPECT_EQ(header.int32(seg::kDataSize), 100);
    EXPECT_EQ(std::vector<unsigned char>(data, data + 100), std::vector<unsigned char>(100, 0));
    EXPECT_EQ(shmMode(k), 0600);
    EXPECT_EQ(segments.dataLength(data), 100u);
}

TEST_F(SharedMemTest, CreateOnAnExistingNameFailsAndLeavesIt)
{
    RtSharedMem first, second;
    uint32_t k = key();
    unsigned char* data = first.create(16, kShmCreate, k);
    ASSERT_NE(data, nullptr);
    data[3] = 7;
    EXPECT_EQ(second.create(16, kShmCreate, k), nullptr);
    unsigned char* again = second.create(16, kShmRead, k);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[3], 7);
    EXPECT_EQ(headerOf(again).int32(seg::kDataSize), 16);
}

TEST_F(SharedMemTest, OpenModesOnAMissingNameFailAndLeaveNoObject)
{
    RtSharedMem segments;
    for (int mode : {kShmRead, kShmWrite}) {
        uint32_t k = key();
        EXPECT_EQ(segments.create(16, mode, k), nullptr) << mode;
        EXPECT_FALSE(shmExists(k)) << mode;
    }
    EXPECT_EQ(segments.create(16, 8, key()), nullptr);
    EXPECT_EQ(segments.create(16, 0, key()), nullptr);
    EXPECT_EQ(segments.count(), 0);
}

TEST_F(SharedMemTest, GetOpensAnExistingSegmentAtItsRealSize)
{
    RtSharedMem owner, other;
    uint32_t k = key();
    int how = 0;
    unsigned char* data = owner.get(k, 32, &how);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(how, kShmCreate);
    data[31] = 9;

    unsigned char* opened = other.get(k, 4096, &how);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(how, kShmWrite);
    EXPECT_EQ(other.dataLength(opened), 32u);
    EXPECT_EQ(opened[31], 9);
    EXPECT_EQ(headerOf(opened).int32(seg::kDataSize), 32);
    EXPECT_EQ(headerOf(opened).int32(seg::kHandle), headerOf(data).int32(seg::kHandle));
}

TEST_F(SharedMemTest, AnObjectWithoutTheHeaderIsNotOpened)
{
    uint32_t k = key();
    for (off_t size : {off_t(4), off_t(64)}) {
        int fd = shm_open(shmName(k).c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, size), 0);
        close(fd);
        RtSharedMem segments;
        EXPECT_EQ(segments.create(16, kShmWrite, k), nullptr) << size;
        EXPECT_EQ(segments.count(), 0);
        shm_unlink(shmName(k).c_str());
    }
}

TEST_F(SharedMemTest, KeyZeroIsPrivateWithHandleZero)
{
    RtSharedMem segments;
    unsigned char* a = segments.get(0, 8);
    unsigned char* b = segments.get(0, 8);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(headerOf(a).int32(seg::kMagic), 652344);
    EXPECT_EQ(headerOf(a).int32(seg::kHandle), 0);
    EXPECT_EQ(headerOf(a).int32(seg::kDataSize), 8);
    EXPECT_FALSE(shmExists(0));
}

TEST_F(SharedMemTest, TheTableHoldsTenAndReleasesOnlyWhatItHolds)
{
    RtSharedMem segments;
    std::vector<unsigned char*> held;
    for (int i = 0; i < RtSharedMem::kSlots; ++i)
        held.push_back(segments.get(0, 4));
    EXPECT_EQ(segments.get(0, 4), nullptr);
    EXPECT_EQ(segments.create(4, kShmCreate, key()), nullptr);

    EXPECT_EQ(segments.release(nullptr), 0);
    unsigned char stranger[16];
    EXPECT_EQ(segments.release(stranger + 12), -1);
    EXPECT_EQ(segments.release(held[3]), 0);
    EXPECT_EQ(segments.release(held[3]), -1);
    EXPECT_EQ(segments.count(), RtSharedMem::kSlots);
    EXPECT_NE(segments.get(0, 4), nullptr);
    for (int i = RtSharedMem::kSlots - 1; i >= 0; --i)
        EXPECT_EQ(segments.release(i == 3 ? nullptr : held[i]), 0);
    // The new segment in the fourth slot is the last one in use.
    EXPECT_EQ(segments.count(), 4);
}

TEST_F(SharedMemTest, ReleaseLetsTheObjectLiveUntilItsNameIsRemoved)
{
    uint32_t k = key();
    {
        RtSharedMem segments;
        ASSERT_NE(segments.get(k, 8), nullptr);
    }
    EXPECT_TRUE(shmExists(k));
    RtSharedMem segments;
    unsigned char* data = segments.get(k, 8);
    segments.unlinkName(data);
    EXPECT_FALSE(shmExists(k));
    EXPECT_EQ(segments.release(data), 0);
    EXPECT_EQ(segments.count(), 0);
}

} // namespace

#include "launch/SharedMem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "LinkTestSupport.h"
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
            shm_unlink(shmName(key).c_str());
    }
    uint32_t key()
    {
        keys_.push_back(freshKey());
        return keys_.back();
    }

private:
    std::vector<uint32_t> keys_;
};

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

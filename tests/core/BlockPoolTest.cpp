#include "core/BlockPool.h"
#include "core/RecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "CaseName.h"

namespace {

constexpr std::size_t kBlock = 200;

// Blocks given back come out again in the order they were given, once the held-back count of
// others waits behind them; until then, and when the pool is empty, the heap serves.
TEST(BlockPool, KeptBlocksComeBackInTheOrderGivenPastTheHeldBack)
{
    constexpr std::size_t held = BlockPool::kHeldBack;
    BlockPool pool{kBlock, held + 8};
    std::vector<void*> given;
    for (std::size_t i = 0; i < held + 4; ++i) {
        given.push_back(pool.take(kBlock));
        std::memset(given.back(), 0xAB, kBlock);
    }
    for (void* block : given)
        pool.give(block, kBlock);
    EXPECT_EQ(pool.kept(), held + 4);
    std::vector<void*> again;
    for (int i = 0; i < 4; ++i) {
        again.push_back(pool.take(kBlock));
        EXPECT_EQ(again.back(), given[i]);
        std::memset(again.back(), 0xCD, kBlock);
    }
    EXPECT_EQ(pool.kept(), held);
    void* fresh = pool.take(kBlock);
    for (void* block : given)
        EXPECT_NE(fresh, block);
    again.push_back(fresh);
    for (void* block : again)
        ::operator delete(block);
    pool.release();
    EXPECT_EQ(pool.kept(), 0u);
}

struct Giving {
    const char* name;
    std::size_t limit;
    std::size_t size;   // of every block taken and given back
    int blocks;
    std::size_t kept;
};

// Only blocks of the pool's size are kept, and no more than the limit; the rest go back to the
// heap (the leak checker of the sanitized build sees any that would not).
const Giving kGivings[] = {
    {"under the limit", 8, kBlock, 5, 5},
    {"at the limit", 8, kBlock, 8, 8},
    {"over the limit", 8, kBlock, 12, 8},
    {"no room", 0, kBlock, 3, 0},
    {"another size", 8, kBlock + 8, 5, 0},
    {"smaller than a link", 8, 1, 5, 0},
};

class BlockPoolGivingTest : public ::testing::TestWithParam<Giving> {};

TEST_P(BlockPoolGivingTest, KeepsOnlyItsSizeUpToTheLimit)
{
    const Giving& giving = GetParam();
    BlockPool pool{giving.size == 1 ? 1 : kBlock, giving.limit};
    std::vector<void*> taken;
    for (int i = 0; i < giving.blocks; ++i) {
        taken.push_back(pool.take(giving.size));
        std::memset(taken.back(), i, giving.size);
    }
    for (void* block : taken)
        pool.give(block, giving.size);
    EXPECT_EQ(pool.kept(), giving.kept);
    pool.release();
    pool.give(nullptr, giving.size);
    EXPECT_EQ(pool.kept(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Givings, BlockPoolGivingTest, ::testing::ValuesIn(kGivings), CaseName{});

// Blocks still kept when the program ends are no leaks: the leak checker of the sanitized build
// follows the links from the pool to the last of them.
constinit BlockPool keptAtTheEnd{kBlock, 8};

TEST(BlockPool, BlocksKeptAtTheEndStayReachable)
{
    for (int i = 0; i < 3; ++i)
        keptAtTheEnd.give(::operator new(kBlock), kBlock);
    EXPECT_GE(keptAtTheEnd.kept(), 3u);
}

// A record type whose blocks come from its thread's pool.
struct Pooled : PooledRecord<Pooled> {
    unsigned char bytes[kBlock];
};

// The pool hands a record's block to the next record of its type once enough others were
// deleted after it, and gives every block back to the heap when its thread ends (the leak
// checker of the sanitized build sees any it would not).
TEST(RecordPool, ReusesABlockPastTheHeldBackAndReleasesAllAtTheThreadsEnd)
{
    std::thread([] {
        std::vector<Pooled*> records;
        for (std::size_t i = 0; i < BlockPool::kHeldBack + 2; ++i)
            records.push_back(new Pooled{});
        for (Pooled* record : records)
            delete record;
        auto* reused = new Pooled{};
        EXPECT_EQ(static_cast<void*>(reused), static_cast<void*>(records.front()));
        delete reused;
    }).join();
}

#if defined(__SANITIZE_ADDRESS__)
// A kept block is poisoned past its link, so a use after delete is still caught until it is
// taken again, and the held-back count of blocks given after it keeps it so; taken again, it
// is usable.
TEST(BlockPoolDeathTest, AKeptBlockCannotBeRead)
{
    BlockPool pool{kBlock, SIZE_MAX};
    auto* first = static_cast<volatile unsigned char*>(pool.take(kBlock));
    auto* second = static_cast<volatile unsigned char*>(pool.take(kBlock));
    pool.give(const_cast<unsigned char*>(first), kBlock);
    pool.give(const_cast<unsigned char*>(second), kBlock);
    for (std::size_t i = 0; i + 2 < BlockPool::kHeldBack; ++i)
        pool.give(::operator new(kBlock), kBlock);
    EXPECT_DEATH(first[kBlock / 2] = second[kBlock - 1], "use-after-poison");
    EXPECT_DEATH(second[kBlock - 1] = first[sizeof(void*)], "use-after-poison");
    ::operator delete(pool.take(kBlock));
    EXPECT_DEATH(first[kBlock / 2] = 1, "use-after-poison");
    pool.give(::operator new(kBlock), kBlock);
    auto* again = static_cast<unsigned char*>(pool.take(kBlock));
    EXPECT_EQ(again, first);
    again[kBlock - 1] = 1;
    ::operator delete(again);
    pool.release();
}
#endif

} // namespace

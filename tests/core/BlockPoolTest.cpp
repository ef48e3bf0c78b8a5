#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CaseName.h"

namespace {

constexpr std::size_t kBlock = 200;

// Blocks given back come out again in the order they were given, then the heap serves.
TEST(BlockPool, KeptBlocksComeBackInTheOrderGiven)
{
    BlockPool pool{kBlock, 8};
    std::vector<void*> taken;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool.take(kBlock));
        std::memset(taken.back(), 0xAB, kBlock);
    }
    for (void* block : taken)
        pool.give(block, kBlock);
    EXPECT_EQ(pool.kept(), 4u);
    for (void* block : taken) {
        void* again = pool.take(kBlock);
        EXPECT_EQ(again, block);
        std::memset(again, 0xCD, kBlock);
    }
    EXPECT_EQ(pool.kept(), 0u);
    void* fresh = pool.take(kBlock);
    for (void* block : taken)
        EXPECT_NE(fresh, block);
    pool.give(fresh, kBlock);
    for (void* block : taken)
        pool.give(block, kBlock);
    EXPECT_EQ(pool.kept(), 5u);
    for (int i = 0; i < 5; ++i)
        ::operator delete(pool.take(kBlock));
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
    while (pool.kept() > 0)
        ::operator delete(pool.take(giving.size));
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

#if defined(__SANITIZE_ADDRESS__)
// A kept block is poisoned past its link, so a use after delete is still caught; taken again,
// it is usable.
TEST(BlockPoolDeathTest, AKeptBlockCannotBeRead)
{
    BlockPool pool{kBlock, 8};
    auto* first = static_cast<volatile unsigned char*>(pool.take(kBlock));
    auto* second = static_cast<volatile unsigned char*>(pool.take(kBlock));
    pool.give(const_cast<unsigned char*>(first), kBlock);
    pool.give(const_cast<unsigned char*>(second), kBlock);
    EXPECT_DEATH(first[kBlock / 2] = second[kBlock - 1], "use-after-poison");
    EXPECT_DEATH(second[kBlock - 1] = first[sizeof(void*)], "use-after-poison");
    auto* again = static_cast<unsigned char*>(pool.take(kBlock));
    again[kBlock - 1] = 1;
    ::operator delete(again);
    ::operator delete(pool.take(kBlock));
}
#endif

} // namespace

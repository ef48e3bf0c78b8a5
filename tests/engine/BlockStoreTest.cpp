// The engine's store of entity blocks: side by side from cache lines, a block given back taken
// again first, the bytes of the blocks around it untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BlockStore.h"

namespace {

using brx_engine::BlockStore;

std::uintptr_t address(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

// Each block filled with a byte of its own, checked once all are taken.
void fill(const std::vector<void*>& blocks, std::size_t size)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], static_cast<int>(i % 251 + 1), size);
}

bool keepsItsBytes(const void* block, std::size_t size, std::size_t i)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    return std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == i % 251 + 1; });
}

TEST(BlockStore, BlocksTakenOneAfterAnotherLieSideBySideFromALine)
{
    struct Case {
        std::size_t size;
        std::size_t stride;
    };
    const Case cases[] = {{1, 64}, {64, 64}, {100, 128}, {464, 512}, {512, 512}, {520, 576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        BlockStore store;
        // More than the first chunk holds, so later chunks are cut too.
        std::vector<void*> blocks;
        for (int i = 0; i < 100; ++i)
            blocks.push_back(store.take(c.size));
        EXPECT_EQ(store.taken(), blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(address(blocks[i]) % BlockStore::kLine, 0u) << i;
        for (std::size_t i = 1; i < 16; ++i)
            EXPECT_EQ(address(blocks[i]) - address(blocks[i - 1]), c.stride) << i;
        fill(blocks, c.size);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            EXPECT_TRUE(keepsItsBytes(blocks[i], c.size, i)) << i;
        for (void* block : blocks)
            store.give(block, c.size);
        EXPECT_EQ(store.taken(), 0u);
    }
}

TEST(BlockStore, ABlockGivenBackIsTakenAgainFirstAndItsNeighboursKeepTheirBytes)
{
    constexpr std::size_t kSize = 464;
    BlockStore store;
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(store.take(kSize));
    fill(blocks, kSize);
    store.give(blocks[1], kSize);
    store.give(blocks[3], kSize);
    EXPECT_EQ(store.taken(), 3u);

    EXPECT_EQ(store.take(kSize), blocks[3]);
    EXPECT_EQ(store.take(kSize), blocks[1]);
    void* fresh = store.take(kSize);
    EXPECT_EQ(address(fresh), address(blocks[4]) + 512);
    for (std::size_t i : {0u, 2u, 4u})
        EXPECT_TRUE(keepsItsBytes(blocks[i], kSize, i)) << i;
}

TEST(BlockStore, OnlySizesOfTheSameBlockShareIt)
{
    BlockStore store;
    void* keep = store.take(100);
    void* given = store.take(100);
    store.give(given, 100);
    // 200 bytes take a block of 256: not the one of 128 given back.
    void* larger = store.take(200);
    EXPECT_NE(larger, given);
    EXPECT_EQ(store.take(120), given);
    EXPECT_EQ(store.taken(), 3u);
    store.give(larger, 200);
    store.give(given, 120);
    store.give(keep, 100);
    EXPECT_EQ(store.taken(), 0u);
}

// Thousands of blocks, past the growing chunks into those of huge pages, of a size that divides
// such a chunk and of one that leaves a part of a block at its end: none overlaps another, each
// keeps its bytes, and the chunks go back as they were taken.
TEST(BlockStore, ThousandsOfBlocksLieWholeInTheirChunks)
{
    constexpr int kBlocks = 9000;
    for (std::size_t size : {512u, 576u}) {
        SCOPED_TRACE(size);
        BlockStore store;
        std::vector<void*> blocks;
        for (int i = 0; i < kBlocks; ++i)
            blocks.push_back(store.take(size));
        fill(blocks, size);
        std::vector<void*> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(address(sorted[i]) - address(sorted[i - 1]), size) << i;
        std::size_t sideBySide = 0;
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            EXPECT_EQ(address(blocks[i]) % BlockStore::kLine, 0u) << i;
            sideBySide += address(blocks[i]) - address(blocks[i - 1]) == size;
            EXPECT_TRUE(keepsItsBytes(blocks[i], size, i)) << i;
        }
        // Only where a chunk ends does the next block lie elsewhere.
        EXPECT_GE(sideBySide, blocks.size() - 12);
        for (void* block : blocks)
            store.give(block, size);
        EXPECT_EQ(store.taken(), 0u);
    }
}

// Blocks still taken when the store ends go with it: the leak checker would name them.
TEST(BlockStore, BlocksStillTakenGoWithTheStore)
{
    BlockStore store;
    for (std::size_t size : {64u, 300u, 300u, 1000u})
        std::memset(store.take(size), 1, size);
    EXPECT_EQ(store.taken(), 4u);
}

#if defined(__SANITIZE_ADDRESS__)
// A block given back is poisoned; once every block of its size is given back its chunk is freed.
TEST(BlockStoreDeathTest, ABlockGivenBackCannotBeRead)
{
    BlockStore store;
    auto* kept = static_cast<volatile unsigned char*>(store.take(464));
    auto* given = static_cast<volatile unsigned char*>(store.take(464));
    store.give(const_cast<unsigned char*>(given), 464);
    kept[0] = 1;
    EXPECT_DEATH(kept[0] = given[100], "use-after-poison");
    store.give(const_cast<unsigned char*>(kept), 464);
    EXPECT_DEATH(given[0] = kept[0], "heap-use-after-free");
}
#endif

} // namespace

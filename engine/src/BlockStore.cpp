#include "BlockStore.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace brx_engine {

namespace {

// The first chunk of a size holds 16 blocks, each further one twice as many, up to 1,024.
// From the eighth on, a chunk is of whole huge pages, from one: a step over many entities
// then crosses no small page, so it neither misses the TLB nor stops the hardware prefetch.
constexpr std::size_t kGrowingChunks = 7;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t chunkBytes(std::size_t index, std::size_t blockSize)
{
    const std::size_t bytes = (std::size_t{16} << std::min(index, kGrowingChunks - 1)) * blockSize;
    return index < kGrowingChunks ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

std::align_val_t chunkAlignment(std::size_t index)
{
    return std::align_val_t{index < kGrowingChunks ? BlockStore::kLine : kHugePage};
}

// Under the address sanitizer a block not taken is poisoned, so a use after delete is caught.
void poison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(at, size);
#endif
}

void unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(at, size);
#endif
}

} // namespace

BlockStore::~BlockStore()
{
    for (Shelf& shelf : shelves_)
        release(shelf);
}

void* BlockStore::take(std::size_t size)
{
    Shelf& shelf = shelfFor(size);
    void* block = shelf.given;
    if (block) {
        unpoison(block, sizeof(void*));
        std::memcpy(&shelf.given, block, sizeof(void*));
    } else {
        // A chunk of huge pages may end in a part of a block.
        if (static_cast<std::size_t>(shelf.end - shelf.next) < shelf.blockSize)
            addChunk(shelf);
        block = shelf.next;
        shelf.next += shelf.blockSize;
    }
    ++shelf.taken;
    unpoison(block, size);
    return block;
}

void BlockStore::give(void* block, std::size_t size)
{
    if (!block)
        return;
    Shelf& shelf = shelfFor(size);
    poison(block, shelf.blockSize);
    if (--shelf.taken == 0) {
        release(shelf);
        return;
    }
    unpoison(block, sizeof(void*));
    std::memcpy(block, &shelf.given, sizeof(void*));
    poison(block, sizeof(void*));
    shelf.given = block;
}

std::size_t BlockStore::taken() const
{
    std::size_t count = 0;
    for (const Shelf& shelf : shelves_)
        count += shelf.taken;
    return count;
}

BlockStore::Shelf& BlockStore::shelfFor(std::size_t size)
{
    const std::size_t blockSize = (std::max(size, sizeof(void*)) + kLine - 1) / kLine * kLine;
    for (Shelf& shelf : shelves_)
        if (shelf.blockSize == blockSize)
            return shelf;
    shelves_.emplace_back().blockSize = blockSize;
    return shelves_.back();
}

void BlockStore::addChunk(Shelf& shelf)
{
    const std::size_t index = shelf.chunks.size();
    const std::size_t bytes = chunkBytes(index, shelf.blockSize);
    shelf.chunks.reserve(index + 1);
    auto* chunk = static_cast<unsigned char*>(::operator new(bytes, chunkAlignment(index)));
    // Only a wish: without huge pages the chunk is as good as any other.
    if (index >= kGrowingChunks)
        madvise(chunk, bytes, MADV_HUGEPAGE);
    shelf.chunks.push_back(chunk);
    poison(chunk, bytes);
    shelf.next = chunk;
    shelf.end = chunk + bytes;
}

void BlockStore::release(Shelf& shelf)
{
    for (std::size_t i = 0; i < shelf.chunks.size(); ++i) {
        unpoison(shelf.chunks[i], chunkBytes(i, shelf.blockSize));
        ::operator delete(shelf.chunks[i], chunkAlignment(i));
    }
    shelf.chunks.clear();
    shelf.next = shelf.end = nullptr;
    shelf.given = nullptr;
    shelf.taken = 0;
}

} // namespace brx_engine

#include "BlockStore.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace brx_engine {

namespace {

// The first chunk of a size holds 16 blocks, each further one twice as many, up to 1,024.
std::size_t blocksInChunk(std::size_t index)
{
    return std::size_t{16} << std::min<std::size_t>(index, 6);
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
        if (shelf.next == shelf.end)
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
    const std::size_t bytes = blocksInChunk(shelf.chunks.size()) * shelf.blockSize;
    shelf.chunks.reserve(shelf.chunks.size() + 1);
    auto* chunk = static_cast<unsigned char*>(::operator new(bytes, std::align_val_t{kLine}));
    shelf.chunks.push_back(chunk);
    poison(chunk, bytes);
    shelf.next = chunk;
    shelf.end = chunk + bytes;
}

void BlockStore::release(Shelf& shelf)
{
    for (std::size_t i = 0; i < shelf.chunks.size(); ++i) {
        unpoison(shelf.chunks[i], blocksInChunk(i) * shelf.blockSize);
        ::operator delete(shelf.chunks[i], std::align_val_t{kLine});
    }
    shelf.chunks.clear();
    shelf.next = shelf.end = nullptr;
    shelf.given = nullptr;
    shelf.taken = 0;
}

} // namespace brx_engine

#pragma once

// Blocks of a few sizes cut from chunks one after the other, each starting a cache line: what
// is made one after the other lies side by side, and a block given back is the next one taken.

#include <cstddef>
#include <vector>

namespace brx_engine {

class BlockStore {
public:
    static constexpr std::size_t kLine = 64;

    BlockStore() = default;
    ~BlockStore();
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;

    // A block of at least size bytes: the last one given back of its size, else the next one
    // of the newest chunk.
    void* take(std::size_t size);
    // Gives back a block taken for size. Once none of its size is taken, their chunks are freed.
    void give(void* block, std::size_t size);
    // The blocks taken and not given back.
    std::size_t taken() const;

private:
    struct Shelf {
        std::size_t blockSize = 0;
        std::vector<unsigned char*> chunks;
        unsigned char* next = nullptr;  // the newest chunk's first block never taken
        unsigned char* end = nullptr;
        void* given = nullptr;          // the last block given back; each holds the one before
        std::size_t taken = 0;
    };

    Shelf& shelfFor(std::size_t size);
    static void addChunk(Shelf& shelf);
    static void release(Shelf& shelf);

    std::vector<Shelf> shelves_;
};

// The blocks of what a run makes (InRunBlocks), and of the parts of its logic runs.
BlockStore& runBlocks();

} // namespace brx_engine

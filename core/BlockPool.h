#pragma once

#include <cstddef>

// Blocks of one size kept when they are given back, so that objects made and deleted by the
// thousand reuse them instead of the heap: a class's operator new takes from the pool, its
// operator delete gives back. At most the limit is kept; what is over it, and every block of
// another size, goes to and from the heap. Kept blocks are handed out again in the order they
// were given back. One thread; nothing to destroy, so that objects deleted while the program
// ends still find the pool.
class BlockPool {
public:
    constexpr BlockPool(std::size_t blockSize, std::size_t limit) : blockSize_(blockSize), limit_(limit) {}

    void* take(std::size_t size);
    void give(void* block, std::size_t size);

    std::size_t kept() const { return kept_; }

private:
    struct Kept {
        Kept* next;
    };
    std::size_t blockSize_;
    std::size_t limit_;
    Kept* first_ = nullptr;
    Kept* last_ = nullptr;
    std::size_t kept_ = 0;
};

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
    // Under the address sanitizer a block given back waits behind this many others before it is
    // handed out again, so that a use after its delete still reads freed memory, as the heap's
    // own quarantine makes it.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kHeldBack = 1024;
#else
    static constexpr std::size_t kHeldBack = 0;
#endif

    constexpr BlockPool(std::size_t blockSize, std::size_t limit) : blockSize_(blockSize), limit_(limit) {}

    void* take(std::size_t size);
    void give(void* block, std::size_t size);
    // Gives every kept block back to the heap.
    void release();

    std::size_t kept() const { return kept_; }

private:
    struct Kept {
        Kept* next;
    };
    Kept* takeFirst();

    std::size_t blockSize_;
    std::size_t limit_;
    Kept* first_ = nullptr;
    Kept* last_ = nullptr;
    std::size_t kept_ = 0;
};

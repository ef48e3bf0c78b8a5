#include "core/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Under the address sanitizer a kept block is poisoned past its link, so that a use after delete
// is still caught. The link stays readable: the leak checker follows no pointer in poisoned
// memory, and would take the blocks behind it for leaks.
void poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

} // namespace

BlockPool::Kept* BlockPool::takeFirst()
{
    Kept* block = first_;
    unpoison(block, blockSize_);
    first_ = block->next;
    if (!first_)
        last_ = nullptr;
    --kept_;
    return block;
}

void* BlockPool::take(std::size_t size)
{
    if (size != blockSize_ || kept_ <= kHeldBack)
        return ::operator new(size);
    return takeFirst();
}

void BlockPool::give(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size != blockSize_ || size < sizeof(Kept) || kept_ >= limit_) {
        ::operator delete(block);
        return;
    }
    auto* kept = new (block) Kept{nullptr};
    poison(kept + 1, size - sizeof(Kept));
    if (last_)
        last_->next = kept;
    else
        first_ = kept;
    last_ = kept;
    ++kept_;
}

void BlockPool::release()
{
    while (first_)
        ::operator delete(takeFirst());
}

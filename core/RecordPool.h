#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/BlockPool.h"

// The freed blocks of one record type kept for the next records of the thread, so that a model
// read again after its reset does not go back to the heap for each of its many records. A kept
// block reads as freed to the address sanitizer, and waits there behind others before it is
// handed out again. The thread's end gives them back; a record of a derived type of another size
// goes to the heap.
template <class Record>
class RecordPool {
public:
    static void* take(std::size_t size) { return kept.blocks.take(size); }

    static void give(void* block, std::size_t size)
    {
        if (kept.closed) {
            ::operator delete(block);
            return;
        }
        // The thread's ender is made on the first block given, so that its end runs when the
        // thread ends.
        [[maybe_unused]] thread_local Ender ender;
        kept.blocks.give(block, size);
    }

private:
    // Plain data, so that it can still be read once the thread's objects are gone, as records
    // of longer-lived objects are deleted then.
    struct Kept {
        BlockPool blocks{sizeof(Record), SIZE_MAX};
        bool closed = false;
    };

    // Gives the kept blocks back when the thread ends; the records deleted after it go to the
    // heap.
    struct Ender {
        Ender() = default;
        Ender(const Ender&) = delete;
        Ender& operator=(const Ender&) = delete;
        ~Ender()
        {
            kept.closed = true;
            kept.blocks.release();
        }
    };

    static inline thread_local constinit Kept kept{};
};

// A record type that derives from it takes its blocks from its pool.
template <class Record>
struct PooledRecord {
    static void* operator new(std::size_t size) { return RecordPool<Record>::take(size); }
    static void operator delete(void* block, std::size_t size) { RecordPool<Record>::give(block, size); }
};

// Writes the text with its NUL at the start of the field and leaves the bytes behind it as they
// are: a record's constructor sets its long texts so, as nothing reads past a text's NUL and
// filling its fields whole would write most of the record's bytes for nothing.
template <std::size_t N, std::size_t M>
void presetText(char (&field)[N], const char (&text)[M])
{
    static_assert(M <= N, "the default text fits its field");
    std::memcpy(field, text, M);
}

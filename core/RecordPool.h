#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// The freed blocks of one record type kept for the next records of the thread, so that a model
// read again after its reset does not go back to the heap for each of its many records. A kept
// block reads as freed to the address sanitizer. The thread's end gives them back; a record of
// a derived type of another size goes to the heap.
template <class Record>
class RecordPool {
public:
    static void* take(std::size_t size)
    {
        Free*& head = kept.head;
        if (size != sizeof(Record) || !head)
            return ::operator new(size);
        Free* block = head;
        open(block);
        head = block->next;
        return block;
    }

    static void give(void* block, std::size_t size)
    {
        if (!block)
            return;
        if (size != sizeof(Record) || kept.closed) {
            ::operator delete(block);
            return;
        }
        // Naming the thread's ender makes it, so that its end runs when the thread ends.
        ender.touch();
        kept.head = new (block) Free{kept.head};
        close(kept.head);
    }

private:
    struct Free {
        Free* next;
    };
    static_assert(sizeof(Record) >= sizeof(Free));

    // Plain data, so that it can still be read once the thread's objects are gone, as records
    // of longer-lived objects are deleted then.
    struct Kept {
        Free* head;
        bool closed;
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
            while (kept.head) {
                open(kept.head);
                ::operator delete(std::exchange(kept.head, kept.head->next));
            }
        }
        void touch() {}
    };

    static void close([[maybe_unused]] void* block)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_POISON_MEMORY_REGION(block, sizeof(Record));
#endif
    }

    static void open([[maybe_unused]] void* block)
    {
#if defined(__SANITIZE_ADDRESS__)
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(Record));
#endif
    }

    static inline thread_local Kept kept{};
    static inline thread_local Ender ender;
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

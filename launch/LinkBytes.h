#pragma once

// Bytes shared with the simulation process, read and written field by field at named offsets.
// Every access is checked against the real length of the bytes: a field outside them reads as
// zero (or an empty text) and is not written. Integers are little-endian, as both sides are.
// The words that order the two processes use the compiler's atomic built-ins, so that the
// simulation side builds this header as C++17 too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// A field whose type is part of the layout: it is read and written only as that type.
template <typename T>
struct TypedField {
    size_t offset;
};

struct LinkBytes {
    unsigned char* data = nullptr;
    size_t length = 0;

    bool holds(size_t offset, size_t width) const
    {
        return data && offset <= length && width <= length - offset;
    }
    // The bytes from offset on, or none when they are not all inside.
    LinkBytes part(size_t offset, size_t width) const
    {
        if (!holds(offset, width))
            return {};
        return {data + offset, width};
    }
    explicit operator bool() const { return data != nullptr; }

    template <typename T>
    T get(size_t offset) const
    {
        T value{};
        if (holds(offset, sizeof value))
            std::memcpy(&value, data + offset, sizeof value);
        return value;
    }
    template <typename T>
    void set(size_t offset, T value) const
    {
        if (holds(offset, sizeof value))
            std::memcpy(data + offset, &value, sizeof value);
    }

    template <typename T>
    T get(TypedField<T> field) const
    {
        return get<T>(field.offset);
    }
    template <typename T, typename Value>
    void set(TypedField<T> field, Value value) const
    {
        static_assert(std::is_same_v<T, Value>, "the field's own type");
        set(field.offset, value);
    }

    int32_t int32(size_t offset) const { return get<int32_t>(offset); }
    void setInt32(size_t offset, int32_t value) const { set(offset, value); }

    // The words that order the two processes' accesses: ring indices and counts.
    int32_t loadAcquire(size_t offset) const
    {
        if (!aligned(offset))
            return int32(offset);
        return __atomic_load_n(&word(offset), __ATOMIC_ACQUIRE);
    }
    void storeRelease(size_t offset, int32_t value) const
    {
        if (!aligned(offset))
            return setInt32(offset, value);
        __atomic_store_n(&word(offset), value, __ATOMIC_RELEASE);
    }
    void addAtomic(size_t offset, int32_t delta) const
    {
        if (aligned(offset))
            __atomic_fetch_add(&word(offset), delta, __ATOMIC_ACQ_REL);
    }
    // Replaces the word by change(word), from the value the other side left when it wrote the
    // word in between.
    template <typename Change>
    void updateAtomic(size_t offset, Change change) const
    {
        if (!aligned(offset))
            return setInt32(offset, change(int32(offset)));
        int32_t seen = __atomic_load_n(&word(offset), __ATOMIC_ACQUIRE);
        while (!__atomic_compare_exchange_n(&word(offset), &seen, change(seen), false, __ATOMIC_ACQ_REL,
                                            __ATOMIC_ACQUIRE)) {
        }
    }

    // The text of a field of size bytes into out (outSize bytes), cut at the field and at out,
    // always terminated.
    void text(size_t offset, size_t size, char* out, size_t outSize) const
    {
        if (!outSize)
            return;
        size_t n = 0;
        if (holds(offset, size)) {
            const char* field = reinterpret_cast<const char*>(data + offset);
            n = strnlen(field, size);
            if (n >= outSize)
                n = outSize - 1;
            std::memcpy(out, field, n);
        }
        out[n] = '\0';
    }
    // Writes text (null: empty) into a field of size bytes, cut to size - 1 characters and
    // terminated.
    void setText(size_t offset, size_t size, const char* text) const
    {
        if (!size || !holds(offset, size))
            return;
        size_t n = text ? strnlen(text, size - 1) : 0;
        if (n)
            std::memcpy(data + offset, text, n);
        std::memset(data + offset + n, 0, size - n);
    }

private:
    bool aligned(size_t offset) const
    {
        return holds(offset, 4) && reinterpret_cast<uintptr_t>(data + offset) % alignof(int32_t) == 0;
    }
    int32_t& word(size_t offset) const { return *reinterpret_cast<int32_t*>(data + offset); }
};

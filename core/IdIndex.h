#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Objects found by their integer id, held in one open-addressed block: adding costs no
// allocation of its own, and emptying keeps the block for the next fill. The first object
// added under an id stays; a null object is never held. The objects are not owned.
//
// The block has a prime number of slots and an id's slot is the id modulo that number, so
// that neighbouring ids, the common case, lie in neighbouring slots, and ids of any stride
// still spread.
template <class T>
class IdIndex {
public:
    T* find(int id) const
    {
        if (slots_.empty())
            return nullptr;
        for (size_t at = slotOf(id);; at = next(at)) {
            const Slot& slot = slots_[at];
            if (!slot.object || slot.id == id)
                return slot.object;
        }
    }

    // Adds the object unless the id is held already.
    void insert(int id, T* object)
    {
        if (!object)
            return;
        if ((count_ + 1) * 2 > slots_.size())
            grow(slots_.size() * 2);
        if (place(id, object))
            ++count_;
    }

    // Room for count objects without growing.
    void reserve(size_t count)
    {
        if (count * 2 > slots_.size())
            grow(count * 2);
    }

    void clear()
    {
        if (count_ == 0)
            return;
        for (Slot& slot : slots_)
            slot.object = nullptr;
        count_ = 0;
    }

    size_t size() const { return count_; }

private:
    struct Slot {
        int id = 0;
        T* object = nullptr;  // null: free
    };

    size_t slotOf(int id) const { return static_cast<uint32_t>(id) % slots_.size(); }
    size_t next(size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

    static bool isPrime(size_t n)
    {
        if (n < 2)
            return false;
        for (size_t d = 2; d * d <= n; ++d)
            if (n % d == 0)
                return false;
        return true;
    }

    bool place(int id, T* object)
    {
        for (size_t at = slotOf(id);; at = next(at)) {
            Slot& slot = slots_[at];
            if (!slot.object) {
                slot = {id, object};
                return true;
            }
            if (slot.id == id)
                return false;
        }
    }

    // A block of the first prime number of slots from `wanted` on, the objects placed anew.
    void grow(size_t wanted)
    {
        size_t size = wanted < 17 ? 17 : wanted;
        while (!isPrime(size))
            ++size;
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.object)
                place(slot.id, slot.object);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

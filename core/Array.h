#pragma once

// Growable arrays of pointers with an ownership mode.
//
// An array holds pointers to items of one type and decides by its mode what happens to an
// item it lets go of: MKEEP leaves it alone, MDELETE deletes it, MFREE frees it. A mode
// argument of -1 means "the array's own mode". Items are held, found and compared by address
// only. An owning array holds each item once; should a pointer sit in two slots anyway, it is
// still released only once.
//
// Arrays are not copyable: a copy would share the item block and free it twice. Owners that
// copy themselves start their arrays with init() and fill them anew.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

enum ArrayMode : int { MKEEP = 0, MDELETE = 1, MFREE = 2 };
enum ArrayDuplicates : int { MULTIPLE = 0, UNIQ = 1 };

template <class T>
class Array {
public:
    static constexpr int kDefaultCapacity = 20;
    static constexpr int kDefaultGrowth = 100;
    static constexpr int kMaximum = 999999999;

    explicit Array(int mode, const char* label = nullptr) : mode_(mode) { init(label, 0, 0); }
    explicit Array(const char* label = nullptr) : Array(MKEEP, label) {}
    ~Array() { reset(-1); }

    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    Array(Array&& other) noexcept { take(other); }
    Array& operator=(Array&& other) noexcept
    {
        if (this != &other) {
            reset(-1);
            take(other);
        }
        return *this;
    }

    int nbElem() const { return count_; }
    T* operator[](int i) const { return items_[i]; }
    T* const* begin() const { return items_; }
    T* const* end() const { return items_ + count_; }

    int capacity() const { return capacity_; }
    int growth() const { return growth_; }
    int changeCount() const { return changeCount_; }
    int mode() const { return mode_; }
    int maximum() const { return maximum_; }
    bool hasBlock() const { return items_ != nullptr; }

    // Starts an empty header without releasing anything: for a header whose block is not its own.
    // A growth of 0 or less takes the default: a block must never shrink when it grows.
    void init(const char* label, int capacity, int growth)
    {
        count_ = 0;
        changeCount_ = 0;
        capacity_ = capacity ? capacity : kDefaultCapacity;
        growth_ = growth > 0 ? growth : kDefaultGrowth;
        items_ = nullptr;
        setLabel(label);
        maximum_ = kMaximum;
    }

    // The label names the array's owner; it is not stored.
    void setLabel(const char*) { reserved_ = 0; }

    void reset(int mode)
    {
        if (items_) {
            clean(mode);
            std::free(items_);
        }
        items_ = nullptr;
        count_ = 0;
        changeCount_ = 0;
        capacity_ = kDefaultCapacity;
        growth_ = kDefaultGrowth;
        maximum_ = kMaximum;
        firstGap_ = kMaximum;
    }

    void clean(int mode)
    {
        changeCount_ = count_;
        firstGap_ = kMaximum;
        if (releases(mode))
            releaseAllOnce(mode);
        if (items_)
            std::memset(static_cast<void*>(items_), 0, sizeof(T*) * static_cast<size_t>(count_));
        count_ = 0;
    }

    int addElem(T* item, int duplicates)
    {
        if (!item || (duplicates && hasElem(item)))
            return 0;
        if (!makeRoom())
            return 0;
        if (count_ >= maximum_)
            return 0;
        items_[count_++] = item;
        ++changeCount_;
        return 1;
    }

    int hasElem(const T* item) const { return indexOf(item) >= 0; }

    int countElem(const T* item) const
    {
        return static_cast<int>(std::count(begin(), end(), item));
    }

    int alloc(int n)
    {
        if (items_)
            reset(-1);
        if (n <= 0)
            return 0;
        capacity_ = std::min(n, maximum_);
        items_ = static_cast<T**>(std::calloc(static_cast<size_t>(capacity_), sizeof(T*)));
        return items_ ? 1 : 0;
    }

    int grow()
    {
        if (maximum_ <= capacity_)
            return 1;
        return growTo(static_cast<int>(std::min<long long>(maximum_, static_cast<long long>(capacity_) + growth_)));
    }

    // Room for n members in one block, so that adding them does not grow the block step by
    // step; the members and the counts stay.
    int reserve(int n)
    {
        n = std::min(n, maximum_);
        if (n <= capacity_)
            return 1;
        if (!items_) {
            capacity_ = n;
            return 1;
        }
        return growTo(n);
    }

    int insElem(int index, T* item, int duplicates)
    {
        if (index >= count_ || index < 0 || count_ == 0)
            return addElem(item, duplicates);
        if (duplicates && hasElem(item))
            return 0;
        if (!makeRoom())
            return 0;
        if (count_ < maximum_) {
            std::copy_backward(items_ + index, items_ + count_, items_ + count_ + 1);
            items_[index] = item;
            ++count_;
        } else {
            T* dropped = items_[count_ - 1];
            std::copy_backward(items_ + index, items_ + count_ - 1, items_ + count_);
            items_[index] = item;
            if (dropped != item)
                releaseUnlessHeld(dropped, -1);
        }
        ++changeCount_;
        return 1;
    }

    int insAfter(const T* existing, T* item, int duplicates)
    {
        int i = indexOf(existing);
        return i < 0 ? addElem(item, duplicates) : insElem(i + 1, item, duplicates);
    }

    void addArray(Array& other, int duplicates)
    {
        if (&other == this)
            return;
        if (mode_ != MKEEP && other.mode_ != MKEEP)
            other.mode_ = MKEEP;
        for (T* item : other)
            addElem(item, duplicates);
    }

    void delElem(int index, int mode)
    {
        if (index < 0 || index >= count_)
            return;
        T* item = items_[index];
        items_[index] = nullptr;
        releaseUnlessHeld(item, mode);
        noteGap(index);
        pack();
        ++changeCount_;
    }

    int delItem(const T* item, int mode, int single)
    {
        if (!item)
            return 0;
        int removed = 0;
        bool matched = false;
        for (int i = count_ - 1; i >= 0; --i) {
            if (items_[i] != item)
                continue;
            items_[i] = nullptr;
            removed = i;
            matched = true;
            if (single)
                break;
        }
        if (matched) {
            releaseUnlessHeld(const_cast<T*>(item), mode);
            noteGap(removed);
        }
        pack();
        ++changeCount_;
        return removed;
    }

    // The old item is released by the mode argument itself (-1 releases nothing here).
    T* setElem(int index, T* item, int mode)
    {
        if (index < 0 || index >= count_)
            return item;
        T* old = items_[index];
        items_[index] = item;
        if (!item)
            noteGap(index);
        if (old != item && mode != -1)
            releaseUnlessHeld(old, mode);
        ++changeCount_;
        return item;
    }

    // Closes the gaps of null slots, scanning from the lowest slot that may be null.
    void pack()
    {
        if (firstGap_ < count_) {
            T** last = std::remove(items_ + firstGap_, items_ + count_, nullptr);
            count_ = static_cast<int>(last - items_);
        }
        firstGap_ = kMaximum;
    }

    int swap(int i, int j)
    {
        if (i == j || i < 0 || j < 0 || i >= count_ || j >= count_)
            return 0;
        std::swap(items_[i], items_[j]);
        if (!items_[i] || !items_[j])
            noteGap(std::min(i, j));
        return 1;
    }

    // Stable sort; equal items keep their order. Direction 0 ascending, 1 descending, any other
    // changes nothing. Returns the number of exchanges of neighbours that sorting by exchanges
    // would make (the pairs out of order), -1 without a comparison function.
    int sort(int (*compare)(T*, T*), int direction)
    {
        if (!compare)
            return -1;
        if ((direction != 0 && direction != 1) || count_ < 2)
            return 0;
        auto before = [compare, direction](T* a, T* b) {
            int r = compare(a, b);
            return direction == 0 ? r > 0 : r < 0;
        };
        // The left half of a merge goes there; none is asked for while the halves are in order.
        Slots spare(count_ / 2);
        long long exchanges = mergeSort(items_, spare, count_, before);
        if (firstGap_ < count_)
            firstGap_ = 0;
        return static_cast<int>(std::min<long long>(exchanges, kMaximum));
    }

    // Takes an item out without releasing it; the caller owns it.
    T* extract(int index)
    {
        if (index < 0 || index >= count_ || !items_[index])
            return nullptr;
        T* item = items_[index];
        std::copy(items_ + index + 1, items_ + count_, items_ + index);
        items_[--count_] = nullptr;
        ++changeCount_;
        return item;
    }

protected:
    // Bounds the array below the default maximum.
    void limitTo(int maximum) { maximum_ = std::min(maximum, kMaximum); }

private:
    void noteGap(int index) { firstGap_ = std::min(firstGap_, index); }

    // Room for a number of item pointers: a few on the stack, more in a heap block taken when
    // first asked for.
    class Slots {
    public:
        explicit Slots(int count) : size_(count) {}
        T** get()
        {
            if (size_ <= kInline)
                return inline_;
            if (heap_.empty())
                heap_.resize(static_cast<size_t>(size_));
            return heap_.data();
        }

    private:
        static constexpr int kInline = 16;
        int size_;
        T* inline_[kInline];
        std::vector<T*> heap_;
    };

    // Sorts n items by merging halves (outOfOrder(a, b): b must come first), counting the
    // pairs out of order.
    template <class OutOfOrder>
    static long long mergeSort(T** items, Slots& room, int n, const OutOfOrder& outOfOrder)
    {
        if (n < 2)
            return 0;
        int half = n / 2;
        long long pairs = mergeSort(items, room, half, outOfOrder) + mergeSort(items + half, room, n - half, outOfOrder);
        if (!outOfOrder(items[half - 1], items[half]))
            return pairs;
        T** spare = room.get();
        std::copy(items, items + half, spare);
        int left = 0;
        int right = half;
        int out = 0;
        while (left < half && right < n) {
            if (outOfOrder(spare[left], items[right])) {
                pairs += half - left;
                items[out++] = items[right++];
            } else {
                items[out++] = spare[left++];
            }
        }
        while (left < half)
            items[out++] = spare[left++];
        return pairs;
    }

    int indexOf(const T* item) const
    {
        auto it = std::find(begin(), end(), item);
        return it == end() ? -1 : static_cast<int>(it - begin());
    }

    int growTo(int capacity)
    {
        auto block = static_cast<T**>(std::calloc(static_cast<size_t>(capacity), sizeof(T*)));
        if (!block)
            return 0;
        if (items_) {
            std::copy(items_, items_ + count_, block);
            std::free(items_);
        }
        items_ = block;
        capacity_ = capacity;
        return 1;
    }

    bool makeRoom()
    {
        if (!items_ && !alloc(capacity_))
            return false;
        return count_ < capacity_ || grow();
    }

    int effectiveMode(int mode) const { return mode == -1 ? mode_ : mode; }
    bool releases(int mode) const
    {
        int m = effectiveMode(mode);
        return m == MDELETE || m == MFREE;
    }

    // Out of line: inlined into callers that hold stack items in a keeping array, g++ warns
    // about the delete and free branches that the mode never takes.
    [[gnu::noinline]] void release(T* item, int mode) const
    {
        if (!item)
            return;
        switch (effectiveMode(mode)) {
        case MDELETE:
            if constexpr (std::is_void_v<T>)
                std::free(item);
            else
                delete item;
            break;
        case MFREE:
            std::free(const_cast<std::remove_const_t<T>*>(item));
            break;
        default:
            break;
        }
    }

    // An item still held by another slot stays alive.
    void releaseUnlessHeld(T* item, int mode) const
    {
        if (releases(mode) && !hasElem(item))
            release(item, mode);
    }

    void releaseAllOnce(int mode)
    {
        Slots room(count_);
        T** owned = room.get();
        std::copy(begin(), end(), owned);
        std::sort(owned, owned + count_);
        T** last = std::unique(owned, owned + count_);
        for (T** item = owned; item != last; ++item)
            release(*item, mode);
    }

    void take(Array& other)
    {
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, kDefaultCapacity);
        growth_ = std::exchange(other.growth_, kDefaultGrowth);
        changeCount_ = std::exchange(other.changeCount_, 0);
        items_ = std::exchange(other.items_, nullptr);
        mode_ = other.mode_;
        maximum_ = std::exchange(other.maximum_, kMaximum);
        firstGap_ = std::exchange(other.firstGap_, kMaximum);
        reserved_ = 0;
    }

    int count_ = 0;
    int capacity_ = kDefaultCapacity;
    int growth_ = kDefaultGrowth;
    int changeCount_ = 0;
    T** items_ = nullptr;
    int mode_ = MKEEP;
    int maximum_ = kMaximum;
    int firstGap_ = kMaximum;   // the lowest slot that may be null
    unsigned reserved_ = 0;
};

// Deletes its items.
template <class T>
class DArray : public Array<T> {
public:
    explicit DArray(const char* label = nullptr) : Array<T>(MDELETE, label) {}
};

// Keeps its items: they belong to someone else.
template <class T>
class KArray : public Array<T> {
public:
    explicit KArray(const char* label = nullptr) : Array<T>(MKEEP, label) {}
};

// Frees its items: blocks from malloc or calloc.
template <class T>
class FArray : public Array<T> {
public:
    explicit FArray(const char* label = nullptr) : Array<T>(MFREE, label) {}
};

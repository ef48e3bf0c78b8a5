#pragma once

// A list of stored items; a text (kind 4) or data (kind 5) item may own its heap buffer.

#include <cstdint>

#include "core/Array.h"

struct StorageItem {
    static constexpr int16_t kText = 4;
    static constexpr int16_t kData = 5;

    int16_t kind = 0;
    int16_t owned = 0;  // 1 when the buffer is the item's, taken with malloc
    void* buffer = nullptr;
};

class Storage {
public:
    Storage() = default;
    ~Storage() { clear(); }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Appends the item; an owned buffer is the storage's from now on.
    void add(int16_t kind, void* buffer, bool owned);
    // Frees the owned buffers of the text and data items, then empties the list.
    void clear();
    int count() const { return items.nbElem(); }
    const StorageItem* operator[](int i) const { return items[i]; }

private:
    DArray<StorageItem> items;
};

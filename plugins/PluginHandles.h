#pragma once

// Blocks of memory handed between this program and its plug-ins inside 32-bit record fields: a
// record holds the block's handle, an index into this table, never its address. A handle names
// the block's kind and size too, so a number read back as another kind finds nothing and a
// reader knows how many bytes it may read. Plug-ins reach the table through brx_stk.h.

#include <cstdint>
#include <vector>

class PluginHandles {
public:
    // The block's handle (made on first use, the size then kept), never 0.
    uint32_t handleOf(void* object, int32_t kind, uint32_t size = 0);
    // The block the handle stands for when it is of the kind, else null; its size into *size.
    void* find(uint32_t handle, int32_t kind, uint32_t* size = nullptr) const;
    // The handle finds nothing any more.
    void remove(uint32_t handle);

private:
    struct Entry {
        void* object;
        int32_t kind;
        uint32_t size;
    };
    std::vector<Entry> entries_;
};

// The program's one table.
PluginHandles& pluginHandles();

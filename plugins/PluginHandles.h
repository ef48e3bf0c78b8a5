#pragma once

// Objects of this program handed to plug-ins inside 32-bit record fields: a record holds the
// object's handle, an index into this table, never its address. A handle names its kind too,
// so a plug-in's number read back as another kind finds nothing.

#include <cstdint>
#include <vector>

class PluginHandles {
public:
    // The object's handle (made on first use), never 0.
    uint32_t handleOf(void* object, int32_t kind);
    // The object the handle stands for when it is of the kind, else null.
    void* find(uint32_t handle, int32_t kind) const;
    // The handle finds nothing any more.
    void remove(uint32_t handle);

private:
    struct Entry {
        void* object;
        int32_t kind;
    };
    std::vector<Entry> entries_;
};

// The program's one table.
PluginHandles& pluginHandles();

/*
 * Stands one-based slot numbers in for memory blocks, in one table that the program and its
 * plug-ins share through the exported functions. Lookups compare the kind before giving the block
 * out. A removed slot is given to a later block, so a handle must not be used after its removal.
 */
#include "plugins/PluginHandles.h"

#include "plugins/sdk/brx_stk.h"

uint32_t PluginHandles::handleOf(void* object, int32_t kind, uint32_t size)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object == object && entries_[i].kind == kind)
            return static_cast<uint32_t>(i + 1);
    // Freed slots go first: with handles 1 to 3 made and 2 removed, the next new block gets 2.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].object) {
            entries_[i] = {object, kind, size};
            return static_cast<uint32_t>(i + 1);
        }
    entries_.push_back({object, kind, size});
    return static_cast<uint32_t>(entries_.size());
}

void* PluginHandles::find(uint32_t handle, int32_t kind, uint32_t* size) const
{
    if (handle == 0 || handle > entries_.size() || entries_[handle - 1].kind != kind)
        return nullptr;
    const Entry& entry = entries_[handle - 1];
    if (size)
        *size = entry.size;
    return entry.object;
}

void PluginHandles::remove(uint32_t handle)
{
    if (handle > 0 && handle <= entries_.size())
        entries_[handle - 1] = {nullptr, 0, 0};
}

PluginHandles& pluginHandles()
{
    static PluginHandles table;
    return table;
}

BRX_PLUGIN_EXPORT uint32_t brx_handle_add(void* block, int32_t kind, uint32_t size)
{
    // A null object marks a free slot, so a null block is not entered and gets 0.
    return block ? pluginHandles().handleOf(block, kind, size) : 0;
}

BRX_PLUGIN_EXPORT void* brx_handle_find(uint32_t handle, int32_t kind, uint32_t* size)
{
    return pluginHandles().find(handle, kind, size);
}

BRX_PLUGIN_EXPORT void brx_handle_remove(uint32_t handle)
{
    pluginHandles().remove(handle);
}

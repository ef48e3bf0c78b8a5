#include "plugins/PluginHandles.h"

uint32_t PluginHandles::handleOf(void* object, int32_t kind)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].object == object && entries_[i].kind == kind)
            return static_cast<uint32_t>(i + 1);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].object) {
            entries_[i] = {object, kind};
            return static_cast<uint32_t>(i + 1);
        }
    entries_.push_back({object, kind});
    return static_cast<uint32_t>(entries_.size());
}

void* PluginHandles::find(uint32_t handle, int32_t kind) const
{
    if (handle == 0 || handle > entries_.size())
        return nullptr;
    const Entry& entry = entries_[handle - 1];
    return entry.kind == kind ? entry.object : nullptr;
}

void PluginHandles::remove(uint32_t handle)
{
    if (handle > 0 && handle <= entries_.size())
        entries_[handle - 1] = {nullptr, 0};
}

PluginHandles& pluginHandles()
{
    static PluginHandles table;
    return table;
}

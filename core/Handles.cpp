#include "core/Handles.h"

#include <vector>

namespace {

// Place 0 stays empty, so that no object gets the handle 0.
std::vector<void*>& table()
{
    static std::vector<void*> objects(1, nullptr);
    return objects;
}

} // namespace

std::uint32_t makeHandle(void* object)
{
    if (!object)
        return 0;
    std::vector<void*>& objects = table();
    for (std::uint32_t i = 1; i < objects.size(); ++i) {
        if (!objects[i]) {
            objects[i] = object;
            return i;
        }
    }
    objects.push_back(object);
    return static_cast<std::uint32_t>(objects.size() - 1);
}

void* handleTarget(std::uint32_t handle)
{
    std::vector<void*>& objects = table();
    return handle < objects.size() ? objects[handle] : nullptr;
}

void releaseHandle(std::uint32_t handle)
{
    std::vector<void*>& objects = table();
    if (handle != 0 && handle < objects.size())
        objects[handle] = nullptr;
}

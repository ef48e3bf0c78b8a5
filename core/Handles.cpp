#include "core/Handles.h"

#include <vector>

namespace {

// Place 0 stays empty, so that no object gets the handle 0. The free places are kept apart, so
// that a new handle takes one without a scan.
struct HandleTable {
    std::vector<void*> objects{nullptr};
    std::vector<std::uint32_t> freePlaces;
};

// Never destroyed: objects that release their handles in their destructors may outlive any
// other static object (the program's database is one).
HandleTable& table()
{
    static HandleTable* handles = new HandleTable;
    return *handles;
}

} // namespace

std::uint32_t makeHandle(void* object)
{
    if (!object)
        return 0;
    HandleTable& handles = table();
    if (!handles.freePlaces.empty()) {
        std::uint32_t place = handles.freePlaces.back();
        handles.freePlaces.pop_back();
        handles.objects[place] = object;
        return place;
    }
    handles.objects.push_back(object);
    return static_cast<std::uint32_t>(handles.objects.size() - 1);
}

void* handleTarget(std::uint32_t handle)
{
    const std::vector<void*>& objects = table().objects;
    return handle < objects.size() ? objects[handle] : nullptr;
}

void releaseHandle(std::uint32_t handle)
{
    HandleTable& handles = table();
    if (handle == 0 || handle >= handles.objects.size() || !handles.objects[handle])
        return;
    handles.objects[handle] = nullptr;
    handles.freePlaces.push_back(handle);
}

std::uint32_t handleCount()
{
    return static_cast<std::uint32_t>(table().objects.size());
}

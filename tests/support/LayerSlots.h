#pragma once

// A recording stand-in for the layer-draw library: each layer slot's calls with their view,
// layer and code, and a hit test (code 1) that answers inside the slot's pane rectangle.

#include <array>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "map/Draw.h"
#include "plugins/Plugin.h"
#include "workspace/InteractionState.h"

struct LayerCall {
    int slot;
    Draw* draw;
    void* layer;
    int code;
    bool operator==(const LayerCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LayerCall& c)
{
    return out << "{" << c.slot << ", " << c.draw << ", " << c.layer << ", " << c.code << "}";
}

namespace layer_slots {

// The slots of the terrain's layers.
inline constexpr int kLayerSlots[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

// The calls made, in order.
inline std::vector<LayerCall>& calls()
{
    static std::vector<LayerCall> made;
    return made;
}

// The pane rectangle (x0, y0, x1, y1) in which each slot's hit test answers 1.
inline std::array<std::array<float, 4>, 10>& hitAreas()
{
    static std::array<std::array<float, 4>, 10> areas{};
    return areas;
}

template <int Slot>
int record(Draw* draw, void* layer, int code)
{
    calls().push_back({Slot, draw, layer, code});
    if (code != 1 || !draw || !draw->mouseRecord)
        return 0;
    const auto* mouse = static_cast<const MouseRecord*>(draw->mouseRecord);
    const auto& area = hitAreas()[Slot];
    return area[0] <= mouse->pos[0] && mouse->pos[0] <= area[2] && area[1] <= mouse->pos[1] && mouse->pos[1] <= area[3];
}

template <size_t... Slot>
constexpr std::array<Plugin::Call, sizeof...(Slot)> recorders(std::index_sequence<Slot...>)
{
    return {record<Slot>...};
}

// Empties the record and the hit areas, and binds the recorder into the slots.
inline void bind(Plugin& plugins, std::initializer_list<int> bound = {0, 1, 2, 3, 4, 5, 6, 8, 9})
{
    static constexpr auto kRecorders = recorders(std::make_index_sequence<10>());
    calls().clear();
    hitAreas() = {};
    for (int slot : bound)
        plugins.calls[slot].bindFunction(kRecorders[slot]);
}

// Unbinds every layer slot.
inline void unbind(Plugin& plugins)
{
    for (int slot : kLayerSlots)
        plugins.calls[slot].bindFunction(nullptr);
}

}  // namespace layer_slots

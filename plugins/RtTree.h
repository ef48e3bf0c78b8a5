#pragma once

// The runtime tree list that the EntList plug-in builds for a scenario and the main window
// shows. An entry and the list share the layout; pointers are handles of the plug-in.

#include <cstddef>
#include <cstdint>

struct RtTreeEntry {
    char name[80];
    int32_t image;
    uint32_t player;
    int32_t changed;  // raised when the entries below must be rebuilt; the main window clears it
    int32_t count;
    uint32_t reserved;
    uint32_t entries;
};
static_assert(offsetof(RtTreeEntry, changed) == 88 && offsetof(RtTreeEntry, count) == 92);
static_assert(offsetof(RtTreeEntry, entries) == 100 && sizeof(RtTreeEntry) == 104);

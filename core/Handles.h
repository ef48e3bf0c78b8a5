#pragma once

#include <cstdint>

// 32-bit handles standing for pointers in records that keep a 32-bit field for them (records read
// in place by plug-ins). A handle indexes the program's table; 0 stands for null. Main thread only.

// A new handle for the object; 0 for null.
std::uint32_t makeHandle(void* object);
// The object of a handle; null for 0, a released handle or one never made.
void* handleTarget(std::uint32_t handle);
// Frees the handle's place; 0 is ignored.
void releaseHandle(std::uint32_t handle);
// How many handles the table can hold now: no valid handle is as large.
std::uint32_t handleCount();

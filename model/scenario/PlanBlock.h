#pragma once

// The data block of "_PlanInsert" and "_PlanUpdate": the plan point as the simulation reads it,
// little-endian, at the start of the event's data area (the rest stays zero).

#include <cstddef>
#include <cstdint>

#include "launch/LinkLayout.h"

namespace plan_block {

inline constexpr size_t kId = 0;        // int32
inline constexpr size_t kOnMap = 4;     // int32
inline constexpr size_t kConnect = 8;   // int32
inline constexpr size_t kRoutine = 12;  // int32, -1 without routine
inline constexpr size_t kX = 16;        // float32
inline constexpr size_t kY = 20;        // float32
inline constexpr size_t kZ = 24;        // float32
inline constexpr size_t kSize = 28;

static_assert(kOnMap == kId + sizeof(int32_t));
static_assert(kConnect == kOnMap + sizeof(int32_t));
static_assert(kRoutine == kConnect + sizeof(int32_t));
static_assert(kX == kRoutine + sizeof(int32_t));
static_assert(kY == kX + sizeof(float));
static_assert(kZ == kY + sizeof(float));
static_assert(kSize == kZ + sizeof(float));
static_assert(kSize <= evt::kDataSize);

} // namespace plan_block

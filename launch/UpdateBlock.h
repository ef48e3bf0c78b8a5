#pragma once

// The update block shared with the simulation process. The runtime link sets it up at start-up;
// until then it is null. Its fields are written at fixed offsets, byte by byte, little-endian.

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

inline constexpr int kUpdBlockSize = upd::kSize;
inline constexpr int kUpdMonitorRing = upd::kMonitor;
inline constexpr int kUpdMovingEntities = upd::kMovingEntities;

extern unsigned char* updBlock;
// The block's fields; none while there is no block.
LinkBytes updateBlock();
// The monitor ring of the update block while tracing is on; null otherwise.
extern unsigned char* monitorRing;

// Copies the "Moving Entities" option into the update block.
void setMovingEntities(int on);
// Tracing on: the link's monitor ring end reads the update block's monitor ring, its head
// cleared, and monitorRing is that ring. Off (or without an update block): the ring is off.
void setMonitoring(int on);

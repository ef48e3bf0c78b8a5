#pragma once

#include <cstdint>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

// The run-time control block shared with the simulation, as far as the model reads it: its
// first 32-bit word is the run state. Null until the runtime link sets the block up; then at
// least the block's layout long.
extern unsigned char* rtcBlock;
// The block's fields; none while there is no block.
LinkBytes controlBlock();

inline constexpr int32_t kRunRunning = rtc::kRunning;
inline constexpr int32_t kRunPaused = rtc::kPaused;

// The run state word of the block; 0 while there is none.
int32_t rtcRunState();
// Whether the simulation runs or is paused.
bool simulationActive();

// The logger's mode word (byte 4): 125 recording, 126 replaying; 0 while there is no block.
inline constexpr int32_t kLoggerReplaying = rtc::kReplayRun;
int32_t rtcLoggerMode();
// Nothing while there is no block.
void setRtcLoggerMode(int32_t mode);
// The run time in seconds (float at byte 140); 0 while there is no block.
float rtcRunTime();

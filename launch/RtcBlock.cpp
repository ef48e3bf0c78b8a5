#include "launch/RtcBlock.h"

#include <cstring>

unsigned char* rtcBlock = nullptr;

int32_t rtcRunState()
{
    if (!rtcBlock)
        return 0;
    int32_t state;
    std::memcpy(&state, rtcBlock, sizeof state);
    return state;
}

int32_t rtcLoggerMode()
{
    if (!rtcBlock)
        return 0;
    int32_t mode;
    std::memcpy(&mode, rtcBlock + 4, sizeof mode);
    return mode;
}

float rtcRunTime()
{
    if (!rtcBlock)
        return 0.0f;
    float time;
    std::memcpy(&time, rtcBlock + 140, sizeof time);
    return time;
}

bool simulationActive()
{
    int32_t state = rtcRunState();
    return state == kRunRunning || state == kRunPaused;
}

#include "launch/RtcBlock.h"

#include <cstring>

unsigned char* rtcBlock = nullptr;

namespace {

// The value at offset of the block; 0 while there is none.
template <class T>
T rtcValue(int offset)
{
    T value{};
    if (rtcBlock)
        std::memcpy(&value, rtcBlock + offset, sizeof value);
    return value;
}

} // namespace

int32_t rtcRunState()
{
    return rtcValue<int32_t>(0);
}

int32_t rtcLoggerMode()
{
    return rtcValue<int32_t>(4);
}

float rtcRunTime()
{
    return rtcValue<float>(140);
}

bool simulationActive()
{
    int32_t state = rtcRunState();
    return state == kRunRunning || state == kRunPaused;
}

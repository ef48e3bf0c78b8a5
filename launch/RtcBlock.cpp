#include "launch/RtcBlock.h"

#include "launch/LinkBytes.h"

unsigned char* rtcBlock = nullptr;

int32_t rtcRunState()
{
    return LinkBytes{rtcBlock, rtcBlock ? rtc::kSize : 0}.int32(rtc::kState);
}

bool simulationActive()
{
    int32_t state = rtcRunState();
    return state == kRunRunning || state == kRunPaused;
}

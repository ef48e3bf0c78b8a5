/*
 * Gives access to the run-time control block through a view built at each call, so a change of
 * rtcBlock counts at once and a null block gives an empty view.
 */
#include "launch/RtcBlock.h"

#include "launch/LinkBytes.h"

unsigned char* rtcBlock = nullptr;

LinkBytes controlBlock()
{
    return LinkBytes{rtcBlock, rtcBlock ? rtc::kSize : 0};
}

int32_t rtcRunState()
{
    return controlBlock().int32(rtc::kState);
}

int32_t rtcLoggerMode()
{
    return controlBlock().int32(rtc::kLoggerMode);
}

void setRtcLoggerMode(int32_t mode)
{
    controlBlock().setInt32(rtc::kLoggerMode, mode);
}

float rtcRunTime()
{
    return controlBlock().get<float>(rtc::kSimTime);
}

bool simulationActive()
{
    int32_t state = rtcRunState();
    return state == kRunRunning || state == kRunPaused;
}

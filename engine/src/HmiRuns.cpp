/*
 * Passes the engine's HMI calls to the one installed runtime. Polling or starting opens it when
 * needed, cycles reach it between start and stop, and closing stops its sprites first. The flags
 * below hold that state, so a repeated stop or close does nothing.
 */
#include "HmiRuns.h"

#include "qx_rtc.h"

namespace brx_engine {

namespace {

HmiRuntime* installed = nullptr;
bool opened = false;
bool started = false;
double nextShow = 0;

HmiRuntime* openedRuntime(Qx_RTC& rtc)
{
    if (installed && !opened) {
        opened = true;
        installed->openHmi(rtc);
    }
    return installed;
}

} // namespace

void installHmi(HmiRuntime* runtime)
{
    installed = runtime;
    opened = started = false;
}

void hmiPoll(Qx_RTC& rtc, double now, int clockHz)
{
    HmiRuntime* runtime = openedRuntime(rtc);
    if (!runtime || now < nextShow)
        return;
    // At 50 Hz the next show is 0.02 s away; a clock of 0 or less counts as 1 Hz.
    nextShow = now + 1.0 / (clockHz > 0 ? clockHz : 1);
    runtime->showHmi();
}

void hmiStart(Qx_RTC& rtc)
{
    if (HmiRuntime* runtime = openedRuntime(rtc)) {
        runtime->startSprites();
        started = true;
    }
}

void hmiStop()
{
    if (installed && started) {
        installed->stopSprites();
        started = false;
    }
}

void hmiCycle(float time)
{
    if (installed && started)
        installed->updateSprites(time);
}

void hmiClose(Qx_RTC& rtc)
{
    hmiStop();
    if (installed && opened)
        installed->closeHmi(rtc);
    opened = false;
}

} // namespace brx_engine

// The program of an EXE build: only such a link pulls this file in.

#include <cstdio>

#include "Hooks.h"
#include "Loop.h"

Qx_RTC* qx_rtc = NULL;

int main()
{
    watchStopSignals();
    qx_rtc = new Qx_RTC;
    if (!qx_rtc->attached()) {
        std::fprintf(stderr, "Cannot attach the runtime link!\n");
        return 1;
    }
    if (!qx_rtc->hasDatabase()) {
        delete qx_rtc;
        return 1;
    }
    std::fflush(stdout);
    runtimeSetup();
    globalInit(INIT, NULL);
    autorun();
    if (autostart())
        qx_rtc->start();
    return runLoop();
}

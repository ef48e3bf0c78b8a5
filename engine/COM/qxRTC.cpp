// The simulation engine of the COM library.

#include <qx_rtc.h>

#include "qxRTC.h"

// What the generated sources define for the start and the end of a run.
void runtimeSetup();
void globalInit(int phase, MData* data);
int autostart();

Qx_RTC* qx_rtc = NULL;

int qxRtcCreate()
{
    if (qx_rtc)
        return 0;
    qx_rtc = new Qx_RTC;
    if (!qx_rtc->attached() || !qx_rtc->hasDatabase()) {
        delete qx_rtc;
        qx_rtc = NULL;
        return 0;
    }
    runtimeSetup();
    globalInit(INIT, NULL);
    autorun();
    if (autostart())
        qx_rtc->start();
    return 1;
}

int qxRtcExists()
{
    return qx_rtc != NULL;
}

int qxRtcStart()
{
    return qx_rtc ? qx_rtc->start() : 0;
}

int qxRtcStop()
{
    return qx_rtc ? qx_rtc->stop() : 0;
}

int qxRtcTic()
{
    return qx_rtc ? qx_rtc->tic() : 0;
}

int qxRtcPoll()
{
    if (!qx_rtc)
        return 0;
    if (qx_rtc->poll())
        return 1;
    qxRtcRelease();
    return 0;
}

int qxRtcRelease()
{
    if (!qx_rtc)
        return 0;
    globalInit(EXIT, NULL);
    delete qx_rtc;
    qx_rtc = NULL;
    return 1;
}

// The in-process server of a COM build: the entry points a host finds in libqxCOM.so, the same
// as those of a simulation built as a shared object.

#include <qx_rtc.h>

#include "qxRTC.h"

DLL_EXPORT initRtc(void*)
{
    return qxRtcCreate();
}

DLL_EXPORT startRtc(void*)
{
    return qxRtcStart();
}

DLL_EXPORT stopRtc(void*)
{
    return qxRtcStop();
}

DLL_EXPORT getRtc(void*)
{
    return qxRtcExists();
}

DLL_EXPORT ticRtc(void*)
{
    return qxRtcTic();
}

// 0 once the engine quits; the host then stops calling.
DLL_EXPORT pollRtc(void*)
{
    return qxRtcPoll();
}

DLL_EXPORT cleanRtc(void*)
{
    qxRtcRelease();
    return 1;
}

#pragma once

// The example feature plug-in TestPoints in the generated simulation: its manager reads the
// count of points the workstation's TestPoints wrote into a scenario's runtime part.

#include "qx_rtc.h"

class PointsMgr : public FeatureMgr {
public:
    PointsMgr(const char* name, void* database, void* events);
    // "points <count>", as the workstation's TestPoints wrote it; tells the count read.
    bool readRuntime(FILE* in) override;

    int count = 0;
};

#pragma once

// Not built yet: the properties of a group of attached behaviours. Opening one only logs.

#include "core/GuiLog.h"

class BaseObj;

class TBehavGrpProp {
public:
    static void open(BaseObj*) { guiLogPrintf("TBehavGrpProp: not built yet\n"); }
};

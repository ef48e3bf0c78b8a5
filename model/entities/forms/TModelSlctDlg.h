#pragma once

// Not built yet: the selector of a model item (component, Simulink or GL Studio component, data
// model) of the model library. It chooses nothing.

#include "core/GuiLog.h"

class BaseObj;

class TModelSlctDlg {
public:
    // The item chosen; none.
    static BaseObj* execute()
    {
        guiLogPrintf("TModelSlctDlg: not built yet\n");
        return nullptr;
    }
};

// An example map-drawing plug-in: GridDraw records each call and answers the code plus one;
// code 99 throws.

#include <stdexcept>

#include "PluginRecord.h"
#include "plugins/sdk/brx_plugin.h"

BRX_PLUGIN_DECLARE()

BRX_SLOT_CALL(GridDraw)
{
    recordLine("GridDraw %p %p %d", static_cast<void*>(draw), data, mode);
    if (mode == 99)
        throw std::runtime_error("the grid is out of range");
    return mode + 1;
}

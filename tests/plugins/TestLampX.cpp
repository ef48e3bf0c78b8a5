// The drawing library of the example sprite plug-in TestLamp; BRX_LAMP_NO_DRAW builds it
// without draw.

#include "PluginRecord.h"
#include "plugins/sdk/brx_addon.h"

BRX_PLUGIN_DECLARE()

#ifndef BRX_LAMP_NO_DRAW
BRX_PLUGIN_EXPORT int draw(void* item, Draw* drawing, int mode)
{
    recordLine("draw %p %p %d", item, static_cast<void*>(drawing), mode);
    return 0;
}
#endif

__attribute__((destructor)) static void released()
{
    recordLine("released drawing library");
}

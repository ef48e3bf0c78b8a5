#pragma once

// The window entries of an example add-on plug-in, each call recorded: no window of its own.

#include "PluginRecord.h"
#include "plugins/sdk/brx_addon.h"

namespace {

int guiContext = 0;

} // namespace

BRX_PLUGIN_EXPORT void* guiFactory(Draw* draw, void* translator)
{
    recordLine("guiFactory %p %p", static_cast<void*>(draw), translator);
    return &guiContext;
}

BRX_PLUGIN_EXPORT int guiOpen(void* context, void* manager)
{
    recordLine("guiOpen %p %p", context, manager);
    return 0;
}

BRX_PLUGIN_EXPORT void guiClose(void) {}

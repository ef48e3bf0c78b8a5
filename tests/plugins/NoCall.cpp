// A plug-in of the right ABI number without any call.

#include "plugins/sdk/brx_plugin.h"

BRX_PLUGIN_DECLARE()

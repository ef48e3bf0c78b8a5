/*
 * Reloads each plug-in slot named in the layer-draw table with its default library.
 */
#include "plugins/LayerDrawLib.h"

#include "plugins/Plugin.h"

void loadLayerDrawSlots(Plugin& plugins)
{
    // Slots 17, 18, 20 and 21 have no entry and are not touched.
    for (const LayerDrawEntry& entry : kLayerDrawEntries) {
        PlugFunc& slot = plugins.calls[entry.slot];
        slot.unload();
        slot.setCallName(entry.name);
        slot.load(entry.dll);
    }
}

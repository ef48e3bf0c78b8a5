/*
 * Loads a layer's picture into a texture on first use and remembers a failed try too, so the file
 * is not tried or logged again before release.
 */
#include "terrain/LayerTexture.h"

#include "core/GuiLog.h"
#include "map/OpenGlLib.h"

unsigned LayerTexture::get(OpenGlLib& view, const std::string& file)
{
    if (name || tried)
        return name;
    tried = true;
    int w = 0;
    int h = 0;
    name = view.loadTexture(file.c_str(), &w, &h);
    if (!name)
        guiLogPrintf("Cannot find texture: %s\n", file.c_str());
    return name;
}

void LayerTexture::release(OpenGlLib& view)
{
    if (name)
        view.gl().deleteTexture(name);
    name = 0;
    tried = false;
}

// The tiles' textures, apart from the rest of the raster map, so that code which reads and edits
// tile sets links without the picture decoders.

#include "core/GuiLog.h"
#include "map/OpenGlLib.h"
#include "terrain/RasterDb.h"

unsigned RasterMap::getTexture(OpenGlLib& view)
{
    if (texture || textureTried)
        return texture;
    textureTried = true;
    int w = 0;
    int h = 0;
    texture = view.loadTexture(file.c_str(), &w, &h);
    if (!texture)
        guiLogPrintf("Cannot find texture: %s\n", file.c_str());
    return texture;
}

// A layer-draw library built for another ABI version: the loader refuses it before any entry.

#include "plugins/LayerDrawLib.h"

extern "C" std::intptr_t LayerDrawAbi()
{
    return kLayerDrawAbi + 1;
}

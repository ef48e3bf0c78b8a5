// The picture decoders of a simulation: the map drawing its run-time copy reader takes from the
// workstation's model meets these, so it links neither libjpeg nor libpng. A simulation reads no
// texture through them: each decode fails and each load gives no texture.

#include "map/TextureLoaders.h"

__attribute__((weak)) bool JPGLoader::decode(const unsigned char*, size_t)
{
    return false;
}

__attribute__((weak)) GLuint JPGLoader::load(const char*, int, GlBackend&)
{
    return 0;
}

__attribute__((weak)) bool PNGLoader::decode(const unsigned char*, size_t)
{
    return false;
}

__attribute__((weak)) GLuint PNGLoader::load(const char*, int, GlBackend&)
{
    return 0;
}

// The textures of a view: the loader is chosen by the first extension text that the path holds
// anywhere, without regard to case.

#include <cstdlib>

#include "core/Files.h"
#include "core/Str.h"
#include "map/OpenGlLib.h"
#include "map/TextureLoaders.h"

namespace {

bool holds(const char* path, const char* extension)
{
    return strFind(extension, path, false) != nullptr;
}

template <class Loader>
void measure(Loader& loader, const char* path, int* width, int* height)
{
    loader.readSize(path);
    *width = loader.width;
    *height = loader.height;
}

} // namespace

GLuint OpenGlLib::loadTexture(const char* path, int* width, int* height)
{
    GLuint texture = 0;
    return loadImage(path, &texture, width, height) ? texture : 0;
}

int OpenGlLib::loadImage(const char* path, GLuint* texture, int* width, int* height)
{
    *texture = 0;
    if (!path || !*path || !fileExists(path))
        return 0;
    if (holds(path, ".tga")) {
        tgaLoader->load(path, texture, 0, gl());
        *width = tgaLoader->width;
        *height = tgaLoader->height;
    } else if (holds(path, ".jpg") || holds(path, ".jpeg")) {
        measure(*jpgLoader, path, width, height);
    } else if (holds(path, ".png")) {
        measure(*pngLoader, path, width, height);
    } else if (holds(path, ".gif")) {
        measure(*gifLoader, path, width, height);
    } else if (holds(path, ".bmp")) {
        measure(*bmpLoader, path, width, height);
    } else {
        return 0;
    }
    return 1;
}

void OpenGlLib::freeImage(PictureRecord* record)
{
    if (!record)
        return;
    std::free(record->pixels);
    std::free(record);
}

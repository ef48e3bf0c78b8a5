// The textures of a view: the loader is chosen by the extension text that the path holds
// anywhere (pictureKindOf).

#include <cstdlib>

#include "core/Files.h"
#include "map/OpenGlLib.h"
#include "map/TextureLoaders.h"

namespace {

// Fills in the size only, so for these kinds *texture stays 0 although loadImage returns 1.
template <class Loader>
void measure(Loader& loader, const char* path, int* width, int* height)
{
    loader.readHeader(path);
    *width = loader.width;
    *height = loader.height;
}

// Decoded pictures keep no pixels once their texture is made.
template <class Loader>
void decodeInto(Loader& loader, const char* path, GLuint* texture, int* width, int* height, GlBackend& gl)
{
    *texture = loader.load(path, 0, gl);
    *width = loader.width;
    *height = loader.height;
    loader.pixels = {};
}

} // namespace

void OpenGlLib::releaseTexture(GLuint texture)
{
    gl().deleteTexture(texture);
}

// The result is 0 also for a picture that was only measured, so a caller that wants its size must
// look at width and height.
GLuint OpenGlLib::loadTexture(const char* path, int* width, int* height)
{
    GLuint texture = 0;
    return loadImage(path, &texture, width, height) ? texture : 0;
}

int OpenGlLib::loadImage(const char* path, GLuint* texture, int* width, int* height)
{
    *texture = 0;
    // On a return of 0, here or for an unknown kind, *width and *height are not written; the
    // caller has to set them beforehand.
    if (!path || !*path || !fileExists(path))
        return 0;
    switch (pictureKindOf(path)) {
    case PictureKind::kTga:
        tgaLoader->load(path, texture, 0, gl());
        *width = tgaLoader->width;
        *height = tgaLoader->height;
        break;
    case PictureKind::kJpeg:
        decodeInto(*jpgLoader, path, texture, width, height, gl());
        break;
    case PictureKind::kPng:
        decodeInto(*pngLoader, path, texture, width, height, gl());
        break;
    case PictureKind::kGif:
        measure(*gifLoader, path, width, height);
        break;
    case PictureKind::kBmp:
        measure(*bmpLoader, path, width, height);
        break;
    case PictureKind::kNone:
        return 0;
    }
    // 1 says that the file exists and its kind is known, not that a texture was made; *texture
    // tells that.
    return 1;
}

void OpenGlLib::freeImage(PictureRecord* record)
{
    if (!record)
        return;
    // The pixels go first, since their pointer is read from the record. Both blocks must come from
    // malloc.
    std::free(record->pixels);
    std::free(record);
}

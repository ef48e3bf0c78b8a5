#pragma once

// The picture loaders of a view: TGA pictures are decoded and become textures; JPEG, PNG, GIF and
// BMP pictures are only measured.

#include <cstddef>

#include "map/GlBackend.h"

class TGALoader {
public:
    enum Status { kLoaded = 0, kCannotOpen = 1, kUnsupported = 2, kNoMemory = 3 };

    TGALoader() = default;
    ~TGALoader() { clear(); }
    TGALoader(const TGALoader&) = delete;
    TGALoader& operator=(const TGALoader&) = delete;

    // Reads and decodes the file; on success the texture is made through gl and its name stored
    // in *texture (when given). A file shorter than its header says, or a run-length packet past
    // the last pixel, is refused as unsupported, before the pixels are made room for.
    int load(const char* path, GLuint* texture, int filter, GlBackend& gl);
    int decode(const unsigned char* data, size_t size);
    GLuint makeTexture(int filter, GlBackend& gl);
    void upload(GLuint name, int filter, GlBackend& gl);
    void clear();

    int loaded = 0;
    unsigned char* pixels = nullptr;  // rows bottom-up, R, G, B[, A]
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
};

// The size of the last picture whose header was read; 0 x 0 when it could not be read.
struct PictureSize {
    int width = 0;
    int height = 0;
};

class JPGLoader : public PictureSize {
public:
    int readSize(const char* path);
};

class PNGLoader : public PictureSize {
public:
    int readSize(const char* path);
};

class GIFLoader : public PictureSize {
public:
    int readSize(const char* path);
};

class BMPLoader : public PictureSize {
public:
    int readSize(const char* path);
};

#pragma once

// The picture loaders of a view: TGA, JPEG and PNG pictures are decoded and become textures; GIF
// and BMP pictures are only measured.

#include <cstddef>
#include <vector>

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

// The most pixels a picture may have to be decoded: its header is refused before anything else.
inline constexpr size_t kMaxPicturePixels = size_t{64} << 20;

// A picture decoded by a library: rows bottom-up, R, G, B[, A].
struct DecodedPicture : PictureSize {
    std::vector<unsigned char> pixels;
    int bytesPerPixel = 0;
};

// The decoders (PictureDecoders.cpp, the only code that calls libjpeg and libpng) answer, for
// decode, the size and then the pixels, false with no pixels when the size is over
// kMaxPicturePixels or the data is broken or ends early; for load, the texture made through gl
// of the file decoded, 0 when it gives none, the size the header's whenever it was read.
class JPGLoader : public DecodedPicture {
public:
    int readHeader(const char* path);
    int readHeader(const unsigned char* data, size_t size);
    bool decode(const unsigned char* data, size_t size);
    GLuint load(const char* path, int filter, GlBackend& gl);
};

// RGBA when the picture has an alpha channel or a transparent colour, else RGB.
class PNGLoader : public DecodedPicture {
public:
    int readHeader(const char* path);
    int readHeader(const unsigned char* data, size_t size);
    bool decode(const unsigned char* data, size_t size);
    GLuint load(const char* path, int filter, GlBackend& gl);
};

// What the loaders share: the whole file (false when it cannot be opened or read), and the
// upload of rows into a texture name with a filter (0 nearest, 1 linear, 2 and 3 mipmapped).
bool readPictureFile(const char* path, std::vector<unsigned char>& bytes);
void uploadPixels(GLuint name, int filter, GlBackend& gl, int bytesPerPixel, int width, int height,
                  const unsigned char* pixels);

class GIFLoader : public PictureSize {
public:
    int readHeader(const char* path);
};

class BMPLoader : public PictureSize {
public:
    int readHeader(const char* path);
};

// The picture kinds a view knows, by the first of the extension texts ".tga", ".jpg" or ".jpeg",
// ".png", ".gif" and ".bmp" that the path holds anywhere, without regard to case.
enum class PictureKind { kNone, kTga, kJpeg, kPng, kGif, kBmp };
PictureKind pictureKindOf(const char* path);

// The picture's size as its loader reads it; 0 x 0 when it cannot be read.
PictureSize measurePicture(const char* path);

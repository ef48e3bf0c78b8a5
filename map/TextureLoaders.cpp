/*
 * Reads picture files whole into memory and takes from them a size or, for TGA, the pixels as
 * well. pictureKindOf picks the format from the path and measurePicture sends the path to the
 * matching loader; each loader leaves its answer in its width and height fields. The JPEG and PNG
 * readers here look at header bytes only and do not decode. TGALoader owns a malloc block from a
 * successful decode until clear, and makeTexture and upload work on that block, so decode has to
 * come first. Texture upload goes through uploadPixels and the GlBackend passed in.
 */
#include "map/TextureLoaders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/GifSize.h"
#include "core/Str.h"
#include "database/Binder.h"

namespace {

constexpr size_t kTgaHeader = 18;
constexpr int kTrueColour = 2;
constexpr int kRunLength = 10;
// Bit of the descriptor byte (offset 17) that is set when the first stored row is the top one.
constexpr int kTopFirst = 0x20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::vector<unsigned char>> readBytes(const char* path)
{
    std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "rb") : nullptr);
    // The size is found by seeking to the end, so the path must name something seekable. An empty
    // file is not a failure: it gives an empty vector, which the decoders turn down by their size
    // checks.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(file.get());
    if (size < 0)
        return std::nullopt;
    std::rewind(file.get());
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return std::nullopt;
    return bytes;
}

int bigEndian16(const unsigned char* p)
{
    return p[0] << 8 | p[1];
}

long bigEndian32(const unsigned char* p)
{
    // The top byte is widened before the shift, since 0x89 << 24 would not fit an int.
    return static_cast<long>(static_cast<unsigned long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
}

bool isStartOfFrame(int marker)
{
    // 0xC0 to 0xCF are the JPEG frame headers except three: 0xC4 (Huffman tables), 0xC8 (reserved)
    // and 0xCC (arithmetic coding conditions), which hold no picture size.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// B, G, R[, A] as stored to R, G, B[, A].
void copyPixel(unsigned char* to, const unsigned char* from, int bytes)
{
    to[0] = from[2];
    to[1] = from[1];
    to[2] = from[0];
    if (bytes == 4)
        to[3] = from[3];
}



} // namespace

// On failure bytes keeps its old content; it is replaced only after a complete read.
bool readPictureFile(const char* path, std::vector<unsigned char>& bytes)
{
    std::optional<std::vector<unsigned char>> read = readBytes(path);
    if (!read)
        return false;
    bytes = std::move(*read);
    return true;
}

void uploadPixels(GLuint name, int filter, GlBackend& gl, int bytesPerPixel, int width, int height,
                  const unsigned char* pixels)
{
    gl.bindTexture(name);
    gl.texImage2D(bytesPerPixel, width, height, bytesPerPixel == 3 ? GL_RGB : GL_RGBA, pixels);
    static const GLint filters[4][2] = {{GL_NEAREST, GL_NEAREST},
                                        {GL_LINEAR, GL_LINEAR},
                                        {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
                                        {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
    // A filter outside 0 to 3 leaves the texture's own parameters as they are.
    if (filter >= 0 && filter < 4) {
        gl.texParameteri(GL_TEXTURE_MAG_FILTER, filters[filter][0]);
        gl.texParameteri(GL_TEXTURE_MIN_FILTER, filters[filter][1]);
    }
    gl.hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

int TGALoader::load(const char* path, GLuint* texture, int filter, GlBackend& gl)
{
    const std::optional<std::vector<unsigned char>> bytes = readBytes(path);
    if (!bytes)
        return kCannotOpen;
    const int status = decode(bytes->data(), bytes->size());
    if (status == kLoaded && texture)
        *texture = makeTexture(filter, gl);
    return status;
}

int TGALoader::decode(const unsigned char* data, size_t size)
{
    // The previous picture is dropped first, so a refused file leaves the loader empty with a size
    // of 0 x 0.
    clear();
    if (size < kTgaHeader)
        return kUnsupported;
    const int type = data[2];
    const int w = data[12] | data[13] << 8;
    const int h = data[14] | data[15] << 8;
    // Bits per pixel to bytes: 24 gives 3 and 32 gives 4; 16 gives 2 and is refused below.
    const int bytes = data[16] / 8;
    const bool topFirst = (data[17] & kTopFirst) != 0;
    if ((type != kTrueColour && type != kRunLength) || (bytes != 3 && bytes != 4))
        return kUnsupported;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    const size_t blockSize = count * static_cast<size_t>(bytes);
    // data[0] is the length of the identification text between the header and what follows, so it
    // is skipped.
    size_t at = kTgaHeader + data[0];
    // The file must hold the pixels before they are made room for: a run-length byte stands for
    // at most 128 of them.
    const size_t left = at <= size ? size - at : 0;
    // For example, 10 bytes left can stand for at most 1280 run-length pixels, so a 40 x 40
    // picture (1600) is refused here without an allocation.
    if (at > size || (type == kTrueColour ? blockSize > left : count > left * 128))
        return kUnsupported;
    // malloc(0) may return null, which would look like lack of memory; a picture of no pixels
    // therefore gets one byte.
    auto* block = static_cast<unsigned char*>(std::malloc(blockSize ? blockSize : 1));
    if (!block)
        return kNoMemory;
    // at is compared first because size - at is unsigned and would wrap to a huge number.
    auto available = [&](size_t n) { return at <= size && n <= size - at; };
    bool whole = true;
    if (type == kTrueColour) {
        whole = available(blockSize);
        for (size_t i = 0; whole && i < count; ++i, at += bytes)
            copyPixel(block + i * bytes, data + at, bytes);
    } else {
        size_t filled = 0;
        while (whole && filled < count) {
            whole = available(1);
            if (!whole)
                break;
            const int head = data[at++];
            // The low seven bits hold the count less one: head 0x83 means one stored pixel
            // repeated 4 times, head 0x03 means 4 pixels stored one after another.
            const size_t n = static_cast<size_t>(head & 0x7F) + 1;
            const bool repeated = (head & 0x80) != 0;
            // Both limits are tested before any pixel is copied: the packet must fit the rest of
            // the block and its bytes must be in the file.
            whole = n <= count - filled && available((repeated ? 1 : n) * bytes);
            for (size_t i = 0; whole && i < n; ++i) {
                copyPixel(block + (filled + i) * bytes, data + at, bytes);
                if (!repeated)
                    at += bytes;
            }
            // A repeated pixel is stepped over once, after all its copies are made.
            if (whole && repeated)
                at += bytes;
            filled += n;
        }
    }
    if (!whole) {
        // loaded is still 0 here, so clear would not free this block.
        std::free(block);
        return kUnsupported;
    }
    const size_t row = static_cast<size_t>(w) * bytes;
    // Rows are kept bottom-up, so a top-first picture is turned over in place. With h = 5, rows 0
    // and 1 change places with 4 and 3, and row 2 stays.
    if (topFirst) {
        for (int r = 0; r < h / 2; ++r)
            std::swap_ranges(block + r * row, block + (r + 1) * row, block + (h - 1 - r) * row);
    }
    pixels = block;
    width = w;
    height = h;
    bytesPerPixel = bytes;
    loaded = 1;
    return kLoaded;
}

GLuint TGALoader::makeTexture(int filter, GlBackend& gl)
{
    if (!loaded)
        return 0;
    const GLuint name = gl.genTexture();
    upload(name, filter, gl);
    return name;
}

// Needs a decoded picture: unlike makeTexture, it does not test loaded.
void TGALoader::upload(GLuint name, int filter, GlBackend& gl)
{
    uploadPixels(name, filter, gl, bytesPerPixel, width, height, pixels);
}


void TGALoader::clear()
{
    if (loaded)
        std::free(pixels);
    pixels = nullptr;
    loaded = width = height = bytesPerPixel = 0;
}

int JPGLoader::readHeader(const char* path)
{
    width = height = 0;
    const std::optional<std::vector<unsigned char>> bytes = readBytes(path);
    return bytes ? readHeader(bytes->data(), bytes->size()) : 0;
}

int JPGLoader::readHeader(const unsigned char* b, size_t size)
{
    width = height = 0;
    if (size < 2 || b[0] != 0xFF || b[1] != 0xD8)
        return 0;
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xFF)
            return 0;
        const int marker = b[at + 1];
        // 0xFF may be repeated as filler before a marker, so one byte is stepped over and the test
        // is repeated.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // Scan data or the end of the image came before any frame header, so there is no size to
        // find.
        if (marker == 0xDA || marker == 0xD9)
            return 0;
        const size_t length = static_cast<size_t>(bigEndian16(&b[at + 2]));
        if (isStartOfFrame(marker)) {
            // The length must cover itself (2), the precision (1), the height (2) and the width
            // (2), which makes 7.
            if (length < 7 || at + 9 > size)
                return 0;
            height = bigEndian16(&b[at + 5]);
            width = bigEndian16(&b[at + 7]);
            return 1;
        }
        if (length < 2)
            return 0;
        // The length counts its own two bytes but not the marker's. A segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return 0;
}

int PNGLoader::readHeader(const char* path)
{
    width = height = 0;
    const std::optional<std::vector<unsigned char>> bytes = readBytes(path);
    return bytes ? readHeader(bytes->data(), bytes->size()) : 0;
}

int PNGLoader::readHeader(const unsigned char* data, size_t size)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    width = height = 0;
    // 24 bytes reach just past the height: signature 8, chunk length 4, "IHDR" 4, width 4, height
    // 4. The size test must stay first, as it guards both comparisons.
    if (size < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return 0;
    const long w = bigEndian32(data + 16);
    const long h = bigEndian32(data + 20);
    // The negative test matters where long has 32 bits, the upper limit where it has 64; either
    // way the values fit an int.
    if (w < 0 || h < 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return 0;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return 1;
}

int GIFLoader::readHeader(const char* path)
{
    int holder[2] = {0, 0};
    unsigned char* picture = nullptr;
    gifImageInfo(holder, path, &picture);
    width = holder[0];
    height = holder[1];
    return width > 0 || height > 0;
}

int BMPLoader::readHeader(const char* path)
{
    int size[2] = {0, 0};
    int flag = 0;
    const int found = bitmapSize(path, size, &flag) == 0;
    width = size[0];
    height = size[1];
    return found;
}

PictureKind pictureKindOf(const char* path)
{
    // The order of the tests decides when a path holds several extensions: "maps.gif/a.bmp" is
    // taken as GIF. A null path matches none.
    auto holds = [path](const char* extension) { return path && strFind(extension, path, false) != nullptr; };
    if (holds(".tga"))
        return PictureKind::kTga;
    if (holds(".jpg") || holds(".jpeg"))
        return PictureKind::kJpeg;
    if (holds(".png"))
        return PictureKind::kPng;
    if (holds(".gif"))
        return PictureKind::kGif;
    if (holds(".bmp"))
        return PictureKind::kBmp;
    return PictureKind::kNone;
}

namespace {

template <class Loader>
PictureSize sizeBy(const char* path)
{
    Loader loader;
    loader.readHeader(path);
    return {loader.width, loader.height};
}

} // namespace

PictureSize measurePicture(const char* path)
{
    switch (pictureKindOf(path)) {
    case PictureKind::kTga: {
        TGALoader tga;
        // TGALoader has no header-only reader, so the whole picture is decoded for its size; the
        // pixels go with the local loader.
        const std::optional<std::vector<unsigned char>> bytes = readBytes(path);
        if (bytes && tga.decode(bytes->data(), bytes->size()) == TGALoader::kLoaded)
            return {tga.width, tga.height};
        return {};
    }
    case PictureKind::kJpeg:
        return sizeBy<JPGLoader>(path);
    case PictureKind::kPng:
        return sizeBy<PNGLoader>(path);
    case PictureKind::kGif:
        return sizeBy<GIFLoader>(path);
    case PictureKind::kBmp:
        return sizeBy<BMPLoader>(path);
    case PictureKind::kNone:
        break;
    }
    return {};
}

// The JPEG and PNG decoders, apart from the loaders' size readers, so that code which only
// measures pictures links without libjpeg and libpng.

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "map/TextureLoaders.h"

namespace {

// libjpeg's errors end the decoding through a jump back into the decoder.
struct JpegFailure {
    // Must stay the first member: libjpeg hands back only the manager's address, which
    // jpegErrorExit casts to a JpegFailure to reach the jump buffer.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    // libjpeg's own handler would end the whole program. The value 1 makes setjmp in jpegPixels
    // return non-zero, which tells a failure from the first pass.
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

[[noreturn]] void jpegFail(jpeg_decompress_struct& info)
{
    jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
}

// A picture whose data ends early, before its end marker, is refused; other warnings are passed
// over.
void jpegMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings, the others trace messages; nothing is printed in either case.
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        jpegErrorExit(info);
}

bool jpegPixels(JPGLoader& picture, const unsigned char* data, size_t size)
{
    JpegFailure failure;
    jpeg_decompress_struct info;
    // jpeg_std_error fills in every handler, so the two replacements have to come after it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegErrorExit;
    failure.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&info);
    // An error in any later step comes back here. The jump runs no destructors, so keep locals
    // that own memory out of this function; the pixel buffer belongs to the picture and decodeWith
    // empties it.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The buffer is sized from the loader's own header reading, while the loop below runs on
    // libjpeg's height; were the two to differ, rows would land outside the buffer.
    if (static_cast<int>(info.image_width) != picture.width || static_cast<int>(info.image_height) != picture.height)
        jpegFail(info);
    // Has to stand between jpeg_read_header, which sets the default, and jpeg_start_decompress,
    // which acts on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
        jpegFail(info);
    const size_t row = static_cast<size_t>(picture.width) * 3;
    picture.pixels.resize(row * static_cast<size_t>(picture.height));
    while (info.output_scanline < info.output_height) {
        // Rows are stored bottom first, as OpenGL expects them: with a height of 4, scanline 0
        // goes to row 3 and scanline 3 to row 0. jpeg_read_scanlines advances output_scanline,
        // which ends the loop.
        JSAMPROW at = picture.pixels.data() + (info.output_height - 1 - info.output_scanline) * row;
        jpeg_read_scanlines(&info, &at, 1);
    }
    // This may still read data and so jump back; success is recorded only after it.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    picture.bytesPerPixel = 3;
    return true;
}

bool pngPixels(PNGLoader& picture, const unsigned char* data, size_t size)
{
    // The simplified interface catches libpng's errors inside each call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (static_cast<int>(image.width) != picture.width || static_cast<int>(image.height) != picture.height) {
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Set before the size and stride macros, which derive from it. libpng converts palette, grey
    // and 16-bit pictures to these 8-bit layouts.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // A negative stride stores the bottom row first.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), -stride, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // After a successful read libpng has already freed its own state, so only the failing paths
    // call png_image_free.
    picture.bytesPerPixel = alpha ? 4 : 3;
    return true;
}

// The size from the header, within kMaxPicturePixels, then the pixels.
template <class Loader>
bool decodeWith(Loader& picture, const unsigned char* data, size_t size,
                bool (*pixelsOf)(Loader&, const unsigned char*, size_t))
{
    picture.pixels.clear();
    picture.bytesPerPixel = 0;
    // The signs are tested before the casts: a size of -1 by -1 would wrap round to a product of 1
    // and pass the limit.
    const bool allowed = picture.readHeader(data, size) && picture.width > 0 && picture.height > 0
                         && static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) <= kMaxPicturePixels;
    if (allowed && pixelsOf(picture, data, size))
        return true;
    // Rows decoded before a failure are dropped, but width and height keep what the header gave.
    picture.pixels = {};
    picture.bytesPerPixel = 0;
    return false;
}

template <class Loader>
GLuint loadWith(Loader& picture, const char* path, int filter, GlBackend& gl)
{
    picture.width = picture.height = 0;
    std::vector<unsigned char> bytes;
    if (!readPictureFile(path, bytes) || !picture.decode(bytes.data(), bytes.size()))
        return 0;
    // The texture name is made only after decoding succeeded, so a refused file leaves no texture
    // behind and 0 can mean failure.
    const GLuint name = gl.genTexture();
    uploadPixels(name, filter, gl, picture.bytesPerPixel, picture.width, picture.height, picture.pixels.data());
    return name;
}

} // namespace

bool JPGLoader::decode(const unsigned char* data, size_t size)
{
    return decodeWith(*this, data, size, jpegPixels);
}

GLuint JPGLoader::load(const char* path, int filter, GlBackend& gl)
{
    return loadWith(*this, path, filter, gl);
}

bool PNGLoader::decode(const unsigned char* data, size_t size)
{
    return decodeWith(*this, data, size, pngPixels);
}

GLuint PNGLoader::load(const char* path, int filter, GlBackend& gl)
{
    return loadWith(*this, path, filter, gl);
}

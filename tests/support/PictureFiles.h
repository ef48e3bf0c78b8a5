#pragma once

// JPEG and PNG pictures written by the tests with libjpeg and libpng: the top half of the rows in
// one colour, the bottom half in another.

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <array>
#include <string>
#include <vector>

using Rgba = std::array<unsigned char, 4>;

// Rows top-down, bytes of each pixel taken from the colour.
inline std::vector<unsigned char> twoColourRows(int w, int h, int bytes, Rgba top, Rgba bottom)
{
    std::vector<unsigned char> rows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rows.insert(rows.end(), (y < h / 2 ? top : bottom).begin(), (y < h / 2 ? top : bottom).begin() + bytes);
    return rows;
}

// RGBA when alpha, else RGB.
inline bool writePng(const std::string& path, int w, int h, bool alpha, Rgba top, Rgba bottom)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const std::vector<unsigned char> rows = twoColourRows(w, h, alpha ? 4 : 3, top, bottom);
    return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), 0, nullptr) != 0;
}

// Baseline, after the library's APP0 segment, unless progressive.
inline bool writeJpeg(const std::string& path, int w, int h, Rgba top, Rgba bottom, bool progressive = false)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> rows = twoColourRows(w, h, 3, top, bottom);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rows.data() + static_cast<size_t>(info.next_scanline) * w * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

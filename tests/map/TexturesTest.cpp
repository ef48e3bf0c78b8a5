/*
 * Feeds small, damaged and oversized pictures to the TGA, JPEG and PNG decoders and to the code
 * that measures pictures, then checks the pixels, the sizes and the texture calls noted by a
 * recorder. The TGA bytes are built in memory by the helpers, while the other formats come from
 * fixtures or are written to a temporary folder and then altered in one place. Texture numbers
 * count up from 1 within a recorder, so an expected number depends on how many textures the same
 * test made before. Refused pictures must leave no pixels and ask for no texture.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "map/Draw.h"
#include "map/TextureLoaders.h"
#include "PictureFiles.h"
#include "RecordedDraw.h"
#include "TestFiles.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A TGA header of an image type, size, depth and descriptor.
Bytes tgaHeader(int type, int w, int h, int bits, int descriptor)
{
    // The header is 18 bytes, and the ones left at zero mean no image ID and no colour map. Width
    // and height are stored low byte first: 257 becomes 1, 1.
    Bytes b(18, 0);
    b[2] = static_cast<unsigned char>(type);
    b[12] = static_cast<unsigned char>(w);
    b[13] = static_cast<unsigned char>(w >> 8);
    b[14] = static_cast<unsigned char>(h);
    b[15] = static_cast<unsigned char>(h >> 8);
    b[16] = static_cast<unsigned char>(bits);
    b[17] = static_cast<unsigned char>(descriptor);
    return b;
}

// A 2 x 2 true-colour picture: rows as stored, pixels B, G, R.
Bytes twoByTwo(int descriptor)
{
    // Image type 2 is uncompressed true colour. The whole picture is 18 + 2 * 2 * 3 = 30 bytes.
    Bytes b = tgaHeader(2, 2, 2, 24, descriptor);
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Turns the bytes into the string that writeBytes is given for a file's contents.
std::string text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// Use it after a decode that returned kLoaded, because it reads width * height * bytesPerPixel
// bytes from the loader's buffer.
Bytes pixelsOf(const TGALoader& tga)
{
    return Bytes(tga.pixels, tga.pixels + tga.width * tga.height * tga.bytesPerPixel);
}

TEST(TexturesTest, TrueColourComesOutRgbAndIsFlippedOnlyWhenTopFirst)
{
    TGALoader tga;
    // Data and size come from two separate temporaries with equal contents. Both live until the
    // whole expression ends, so the pointer stays good during decode.
    ASSERT_EQ(tga.decode(twoByTwo(0).data(), twoByTwo(0).size()), TGALoader::kLoaded);
    // With descriptor 0 the rows stay in place and each pixel has its first and third byte
    // swapped: 1, 2, 3 becomes 3, 2, 1.
    EXPECT_EQ(pixelsOf(tga), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    // Descriptor bit 0x20 marks the top row as stored first, so the two rows change places. The
    // loader is used a second time, so its earlier pixels have to be replaced.
    ASSERT_EQ(tga.decode(twoByTwo(0x20).data(), twoByTwo(0x20).size()), TGALoader::kLoaded);
    EXPECT_EQ(pixelsOf(tga), (Bytes{9, 8, 7, 12, 11, 10, 3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(tga.bytesPerPixel, 3);
    EXPECT_EQ(tga.loaded, 1);
}

TEST(TexturesTest, RunLengthPacketsRepeatOrCopyPixels)
{
    Bytes b = tgaHeader(10, 3, 1, 32, 0);
    // A set high bit means a run and the low seven bits hold the count less one: 0x81 repeats one
    // pixel twice, and 0x00 copies one pixel. That makes the 3 pixels of the row, and the fourth
    // byte of each keeps its place.
    const Bytes packets = {0x81, 1, 2, 3, 4, 0x00, 5, 6, 7, 8};
    b.insert(b.end(), packets.begin(), packets.end());
    TGALoader tga;
    ASSERT_EQ(tga.decode(b.data(), b.size()), TGALoader::kLoaded);
    EXPECT_EQ(pixelsOf(tga), (Bytes{3, 2, 1, 4, 3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST(TexturesTest, UnsupportedShortAndOverlongPicturesAreRefused)
{
    Bytes shortFile = twoByTwo(0);
    shortFile.pop_back();

    Bytes pastTheEnd = tgaHeader(10, 2, 1, 24, 0);
    // 0x82 asks for 3 pixels in a picture that has room for 2, so writing it out would run past
    // the buffer.
    pastTheEnd.insert(pastTheEnd.end(), {0x82, 1, 2, 3});
    Bytes cutPacket = tgaHeader(10, 2, 1, 24, 0);
    // 0x01 announces 2 copied pixels, which need 6 bytes, but 3 follow.
    cutPacket.insert(cutPacket.end(), {0x01, 1, 2, 3});
    const Bytes whole = twoByTwo(0);
    Bytes idPastTheEnd = whole;
    // The first header byte is the length of the image ID. 200 bytes would put the pixels far
    // beyond the 30 bytes of this file.
    idPastTheEnd[0] = 200;
    // The largest headers claim 65535 * 65535 * 4 = 17179344900 bytes, more than 32 bits can
    // count, with no data behind them. The size therefore has to be judged against the bytes at
    // hand.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"16-bit", tgaHeader(2, 2, 2, 16, 0)},
        {"colour-mapped", tgaHeader(1, 2, 2, 24, 0)},
        {"header only", Bytes(whole.begin(), whole.begin() + 10)},
        {"a pixel short", shortFile},
        {"a packet past the last pixel", pastTheEnd},
        {"a packet cut short", cutPacket},
        {"an image ID past the end", idPastTheEnd},
        {"a header alone of the largest true-colour picture", tgaHeader(2, 65535, 65535, 32, 0)},
        {"a header alone of the largest run-length picture", tgaHeader(10, 65535, 65535, 32, 0)},
        {"more run-length pixels than 128 per byte left", [] {
             // The two bytes after the header can stand for at most 2 * 128 = 256 pixels, one
             // fewer than the 257 claimed.
             Bytes b = tgaHeader(10, 257, 1, 24, 0);
             b.insert(b.end(), {0xFF, 1});
             return b;
         }()},
    };
    for (const auto& [what, bytes] : cases) {
        // A loader made anew for each case makes sure that the checks see what this refusal left
        // behind.
        TGALoader tga;
        EXPECT_EQ(tga.decode(bytes.data(), bytes.size()), TGALoader::kUnsupported) << what;
        EXPECT_EQ(tga.loaded, 0) << what;
        EXPECT_EQ(tga.pixels, nullptr) << what;
    }
    TGALoader tga;
    GlRecorder gl;
    // A file that cannot be opened has a result of its own, apart from one whose contents are
    // refused.
    EXPECT_EQ(tga.load("/nonexistent/picture.tga", nullptr, 0, gl), TGALoader::kCannotOpen);
}

TEST(TexturesTest, TheLoaderIsChosenByTheFirstExtensionInThePath)
{
    TempDir dir;
    // A folder whose name holds an extension, to show that the search covers the whole path and
    // not just the file name.
    std::filesystem::create_directories(dir.file("d.tga"));
    const std::string tga = text(twoByTwo(0));
    // The TGA bytes go under misleading names, so a texture from a.tga.png or d.tga/y.bmp proves
    // that the TGA loader ran. X.JPG holds a real JPEG and shows that capitals match too. The
    // comparison is made through std::string because two char pointers would compare by address.
    for (const char* name : {"a.tga.png", "d.tga/y.bmp", "X.JPG", "img.webp"})
        writeBytes(dir.file(name), name == std::string("X.JPG") ? fileBytes(fixturePath("/map/picture_3x2.jpg")) : tga);
    struct Case {
        std::string path;
        int result;
        GLuint texture;
        int width, height;
    };
    const Case cases[] = {
        {dir.file("a.tga.png"), 1, 1, 2, 2},
        {dir.file("d.tga/y.bmp"), 1, 2, 2, 2},
        {dir.file("X.JPG"), 1, 3, 3, 2},
        {dir.file("img.webp"), 0, 0, -1, -1},
        {"", 0, 0, -1, -1},
        {dir.file("missing.tga"), 0, 0, -1, -1},
    };
    RecordedDraw view;
    for (const Case& c : cases) {
        // The starting values show what a failed load writes: the texture is set to 0, while width
        // and height keep their -1.
        GLuint texture = 99;
        int w = -1;
        int h = -1;
        EXPECT_EQ(view.draw.loadImage(c.path.c_str(), &texture, &w, &h), c.result) << c.path;
        EXPECT_EQ(texture, c.texture) << c.path;
        EXPECT_EQ(w, c.width) << c.path;
        EXPECT_EQ(h, c.height) << c.path;
    }
    GLuint texture = 9;
    int w = 0;
    int h = 0;
    // A null path is handled like an empty one, and the texture is still cleared from 9 to 0.
    EXPECT_EQ(view.draw.loadImage(nullptr, &texture, &w, &h), 0);
    EXPECT_EQ(texture, 0u);
}

TEST(TexturesTest, JpegAndPngBecomeTexturesGifAndBmpAreMeasuredOnly)
{
    struct Case {
        const char* file;
        int width, height;
        GLuint texture;
    };
    RecordedDraw view;
    // The GIF and the BMP report success and a size, yet their texture is 0 and they take no
    // number.
    for (Case c : {Case{"map/picture_3x2.jpg", 3, 2, 1}, Case{"map/picture_5x4.png", 5, 4, 2},
                   Case{"map/picture_6x3.gif", 6, 3, 0}, Case{"database/bitmaps/bottom_up_7x5.bmp", 7, 5, 0}}) {
        const std::string path = std::string(fixturePath("/")) + c.file;
        int w = 0;
        int h = 0;
        GLuint texture = 99;
        EXPECT_EQ(view.draw.loadImage(path.c_str(), &texture, &w, &h), 1) << c.file;
        EXPECT_EQ(texture, c.texture) << c.file;
        EXPECT_EQ(w, c.width) << c.file;
        EXPECT_EQ(h, c.height) << c.file;
    }
    // After the call's name come the bytes per pixel, the width and the height. Two entries for
    // four pictures confirm that the measured ones were never uploaded.
    EXPECT_EQ(view.gl.callsOf("texImage2D"), (std::vector<std::string>{"texImage2D 3 3 2 0x1907", "texImage2D 3 5 4 0x1907"}));
    EXPECT_EQ(view.gl.callsOf("texParameteri").size(), 4u);
    view.gl.reset();
    int w = 0;
    int h = 0;
    for (const char* file : {"map/picture_6x3.gif", "database/bitmaps/bottom_up_7x5.bmp"})
        EXPECT_EQ(view.draw.loadTexture((std::string(fixturePath("/")) + file).c_str(), &w, &h), 0u) << file;
    // A texture name generated for a picture that is only measured would never be used or
    // released.
    EXPECT_TRUE(view.gl.callsOf("genTexture").empty());
}

// A picture's header is judged before its data: too many pixels, or data that ends early or
// breaks, leave no pixels and make no texture.
TEST(TexturesTest, DecodersRefuseHugeBrokenAndShortPictures)
{
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("p.png"), 32, 32, false, {9, 9, 9, 255}, {1, 1, 1, 255}));
    ASSERT_TRUE(writeJpeg(dir.file("p.jpg"), 32, 32, {9, 9, 9, 255}, {1, 1, 1, 255}));
    const std::string png = fileBytes(dir.file("p.png"));
    const std::string jpeg = fileBytes(dir.file("p.jpg"));
    // The PNG's header chunk with another size and its checksum made again.
    auto pngSized = [&](unsigned w, unsigned h) {
        std::string bytes = png;
        for (int i = 0; i < 4; ++i) {
            // PNG stores sizes high byte first, width at offset 16 and height at 20: 60000 is
            // 0xEA60 and becomes 00 00 EA 60.
            bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
            bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
        }
        // The checksum covers the chunk's 4 type bytes and 13 data bytes, 17 from offset 12, and
        // is stored at 29. Left as it was, the picture could be refused for its checksum and the
        // size limit would go untested.
        const auto crc = static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
        for (int i = 0; i < 4; ++i)
            bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        return bytes;
    };
    // The JPEG's frame header: its height and width follow the marker, length and precision.
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    auto jpegSized = [&](int w, int h) {
        std::string bytes = jpeg;
        bytes[frame + 5] = static_cast<char>(h >> 8);
        bytes[frame + 6] = static_cast<char>(h);
        bytes[frame + 7] = static_cast<char>(w >> 8);
        bytes[frame + 8] = static_cast<char>(w);
        return bytes;
    };
    std::string flipped = png;
    // Exclusive or with a value other than zero is sure to change the byte, while the length of
    // the file stays the same.
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x55);
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
    };
    // 8193 x 8192 has 8192 pixels more than 8192 x 8192, so it tests the cap from just above. The
    // cut and altered files keep a good header, so their fault shows up only while the data is
    // decoded.
    const Case cases[] = {
        {"a 60000 x 60000 PNG", "c.png", pngSized(60000, 60000)},
        {"a PNG one pixel row over the cap", "c.png", pngSized(8193, 8192)},
        {"a PNG cut in its data", "c.png", png.substr(0, png.size() / 2)},
        {"a PNG with a broken byte", "c.png", flipped},
        {"a 60000 x 60000 JPEG", "c.jpg", jpegSized(60000, 60000)},
        {"a JPEG cut in its data", "c.jpg", jpeg.substr(0, jpeg.size() - 40)},
        {"a JPEG of no width", "c.jpg", jpegSized(0, 32)},
        {"a JPEG without its end marker", "c.jpg", jpeg.substr(0, jpeg.size() - 2)},
    };
    RecordedDraw view;
    for (const Case& c : cases) {
        writeBytes(dir.file(c.file), c.bytes);
        int w = 0;
        int h = 0;
        EXPECT_EQ(view.draw.loadTexture(dir.file(c.file).c_str(), &w, &h), 0u) << c.name;
        // The two loaders are local to the loop, and the name png hides the string of the same
        // name until the loop body ends.
        JPGLoader jpg;
        PNGLoader png;
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        // Both decoders get every case, so each also has to refuse the other's format. The second
        // call runs only when the first has returned false.
        EXPECT_FALSE(jpg.decode(data, c.bytes.size()) || png.decode(data, c.bytes.size())) << c.name;
        EXPECT_TRUE(jpg.pixels.empty() && png.pixels.empty()) << c.name;
    }
    // Reading the header of the 60000 x 60000 picture succeeds, so the limit belongs to decoding
    // and does not keep a picture from being measured.
    EXPECT_EQ(PNGLoader().readHeader(reinterpret_cast<const unsigned char*>(cases[0].bytes.data()), cases[0].bytes.size()), 1);
    EXPECT_TRUE(view.gl.callsOf("genTexture").empty());

    // The unaltered files must decode, which shows that the refusals above come from the changes
    // made to them.
    PNGLoader whole;
    ASSERT_TRUE(whole.decode(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    EXPECT_EQ(whole.pixels.size(), 32u * 32u * 3u);
    // The first decoded byte has the second colour given to writePng and the last byte has the
    // first one. The fourth component is gone, leaving 3 bytes per pixel.
    EXPECT_EQ(whole.pixels[0], 1);
    EXPECT_EQ(whole.pixels.back(), 9);
    JPGLoader photo;
    ASSERT_TRUE(photo.decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size()));
    EXPECT_EQ(photo.pixels.size(), 32u * 32u * 3u);
    EXPECT_EQ(photo.bytesPerPixel, 3);
}

TEST(TexturesTest, HeadersGiveTheSizeOfWrittenPicturesAndZeroForBrokenOnes)
{
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("w.png"), 300, 200, false, {9, 9, 9, 255}, {1, 1, 1, 255}));
    ASSERT_TRUE(writeJpeg(dir.file("b.jpg"), 640, 480, {9, 9, 9, 255}, {1, 1, 1, 255}));
    ASSERT_TRUE(writeJpeg(dir.file("p.jpg"), 640, 480, {9, 9, 9, 255}, {1, 1, 1, 255}, true));
    const std::string png = fileBytes(dir.file("w.png"));
    const std::string baseline = fileBytes(dir.file("b.jpg"));
    const std::string progressive = fileBytes(dir.file("p.jpg"));
    // The cases below rely on these three facts: a segment directly after the two opening bytes, a
    // progressive frame marker in one file and none in the other.
    ASSERT_EQ(baseline.substr(2, 2), "\xFF\xE0");
    ASSERT_NE(progressive.find("\xFF\xC2"), std::string::npos);
    ASSERT_EQ(baseline.find("\xFF\xC2"), std::string::npos);
    // Overwrites bytes without moving the ones behind them. The lambda's return type is a plain
    // std::string, so the result is a copy and not a reference to its parameter.
    auto replaced = [](std::string bytes, size_t at, const std::string& with) { return bytes.replace(at, with.size(), with); };
    struct Case {
        const char* name;
        std::string bytes;
        int read;
        int width;
        int height;
    };
    // Width and height of a PNG end at byte 24, so 23 bytes are one too few. In scan.jpg the scan
    // starts before a frame header has given a size, and its length of 6 is passed explicitly
    // because the literal contains a zero byte.
    const std::vector<Case> cases = {
        {"w.png", png, 1, 300, 200},
        {"b.jpg", baseline, 1, 640, 480},
        {"p.jpg", progressive, 1, 640, 480},
        {"short.png", png.substr(0, 23), 0, 0, 0},
        {"signature.png", replaced(png, 1, "Q"), 0, 0, 0},
        {"chunk.png", replaced(png, 12, "IDAT"), 0, 0, 0},
        {"stray.jpg", baseline.substr(0, 2) + '\x00' + baseline.substr(2), 0, 0, 0},
        {"scan.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + baseline.substr(2), 0, 0, 0},
        {"cut.jpg", baseline.substr(0, 10), 0, 0, 0},
    };
    // The same two loaders serve all the cases, so a failed read has to reset the size: short.png
    // follows a 300 x 200 picture and must still give 0 x 0.
    PNGLoader pngLoader;
    JPGLoader jpgLoader;
    for (const Case& c : cases) {
        writeBytes(dir.file(c.name), c.bytes);
        const bool isPng = pictureKindOf(c.name) == PictureKind::kPng;
        // The cast gives both branches of the conditional the shared base type, which holds the
        // width and height.
        DecodedPicture& size = isPng ? static_cast<DecodedPicture&>(pngLoader) : jpgLoader;
        const int read = isPng ? pngLoader.readHeader(dir.file(c.name).c_str()) : jpgLoader.readHeader(dir.file(c.name).c_str());
        EXPECT_EQ(read, c.read) << c.name;
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, c.height) << c.name;
        // Measuring by path has to agree with the loader's own header reading, for good and broken
        // files alike.
        const PictureSize measured = measurePicture(dir.file(c.name).c_str());
        EXPECT_EQ(measured.width, c.width) << c.name;
        EXPECT_EQ(measured.height, c.height) << c.name;
    }
}

TEST(TexturesTest, BrokenMeasuredPicturesAreZeroBySizeAndStayInsideTheFile)
{
    TempDir dir;
    const std::string jpeg = fileBytes(fixturePath("/map/picture_3x2.jpg"));
    const std::string png = fileBytes(fixturePath("/map/picture_5x4.png"));
    // In long.jpg a segment claims 65535 bytes in a file of 6, so following its length would leave
    // the data. The two empty files have no header bytes to read at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut.jpg", jpeg.substr(0, 30)},
        {"nosig.jpg", "\xFF\xD9" + jpeg.substr(2)},
        {"long.jpg", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6)},
        {"scan.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6)},
        {"cut.png", png.substr(0, 20)},
        {"text.png", std::string(40, 'x')},
        {"empty.gif", ""},
        {"empty.bmp", ""},
    };
    RecordedDraw view;
    for (const auto& [name, bytes] : cases) {
        writeBytes(dir.file(name), bytes);
        int w = -1;
        int h = -1;
        GLuint texture = 99;
        // The result is 1 even for a broken file of a known kind, so a caller has to look at the
        // size or the texture to notice the failure.
        EXPECT_EQ(view.draw.loadImage(dir.file(name).c_str(), &texture, &w, &h), 1) << name;
        // Width and height started at -1, so a zero proves that they were written.
        EXPECT_EQ(w, 0) << name;
        EXPECT_EQ(h, 0) << name;
        EXPECT_EQ(texture, 0u) << name;
    }
}

TEST(TexturesTest, ATgaBecomesATextureWithItsFilter)
{
    TempDir dir;
    writeBytes(dir.file("p.tga"), text(twoByTwo(0)));
    RecordedDraw view;
    int w = 0;
    int h = 0;
    EXPECT_EQ(view.draw.loadTexture(dir.file("p.tga").c_str(), &w, &h), 1u);
    EXPECT_EQ(view.gl.callsOf("texImage2D"), std::vector<std::string>{"texImage2D 3 2 2 0x1907"});
    // loadTexture sets the same value for both parameters; the upload further down, with 3 as its
    // second argument, sets two different ones.
    EXPECT_EQ(view.gl.callsOf("texParameteri"),
              (std::vector<std::string>{"texParameteri 0x2800 0x2600", "texParameteri 0x2801 0x2600"}));
    // The uploaded bytes are the decoded ones, already in RGB order.
    EXPECT_EQ(view.gl.texturePixels, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));

    TGALoader tga;
    view.gl.reset();
    tga.decode(twoByTwo(0).data(), twoByTwo(0).size());
    tga.upload(7, 3, view.gl);
    EXPECT_EQ(view.gl.callsOf("texParameteri"),
              (std::vector<std::string>{"texParameteri 0x2800 0x2601", "texParameteri 0x2801 0x2703"}));
    tga.clear();
    // Once cleared, the loader has no pixels, and makeTexture answers 0.
    EXPECT_EQ(tga.makeTexture(0, view.gl), 0u);
    OpenGlLib::freeImage(nullptr);
    // The record and its pixels are two separate malloc blocks handed over to freeImage, so the
    // test does not free them itself. The call before it shows that null is accepted.
    auto* record = static_cast<PictureRecord*>(std::malloc(sizeof(PictureRecord)));
    record->pixels = static_cast<unsigned char*>(std::malloc(4));
    OpenGlLib::freeImage(record);
}

} // namespace

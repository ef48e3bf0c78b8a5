/*
 * Checks how the size of a BMP picture is read from its headers, and how pictures of the data
 * folder are loaded once and then shared by name. The headers are built in memory and written into
 * temporary folders, with no pixel data that matters. The second test depends on the order of its
 * steps: a picture that was not found stays missing until lookForMissingBitmaps starts a new
 * round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/GuiLog.h"
#include "database/SharedBitmap.h"
#include "tests/database/DataFolder.h"

namespace {

// Stores the low size bytes of value with the lowest first, so -24 in four bytes becomes E8 FF FF
// FF. The string must already reach at + size, as nothing here grows it.
void put(std::string& bytes, size_t at, int64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// The headers of a BMP file: the file header, then an info header of infoSize bytes.
std::string bmpHeader(int infoSize, int width, int height)
{
    std::string bytes(14 + std::max(infoSize, 12), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 10, 14 + infoSize, 4);
    put(bytes, 14, infoSize, 4);
    // The 12-byte header has 16-bit sizes at 18 and 20, the longer ones 32-bit sizes at 18 and 22.
    int field = infoSize == 12 ? 2 : 4;
    put(bytes, 18, width, field);
    put(bytes, 18 + field, height, field);
    return bytes + std::string(64, '\0');
}

TEST(SharedBitmapTest, SizeOfTheBmpForms)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
        int width, height;
    } cases[] = {
        {"bottom-up", bmpHeader(40, 32, 24), true, 32, 24},
        {"top-down", bmpHeader(40, 32, -24), true, 32, 24},
        {"version 5 header", bmpHeader(124, 7, 9), true, 7, 9},
        {"core header", bmpHeader(12, 16, 8), true, 16, 8},
        {"not a bmp", "GIF89a" + bmpHeader(40, 32, 24), false, -1, -1},
        {"truncated", bmpHeader(40, 32, 24).substr(0, 20), false, -1, -1},
        {"zero width", bmpHeader(40, 0, 24), false, -1, -1},
        {"empty", "", false, -1, -1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("picture.bmp");
        writeBytes(path, c.bytes);
        // A refused file must leave both values alone, which is why the failing cases expect -1.
        int width = -1, height = -1;
        EXPECT_EQ(readBmpSize(path.c_str(), &width, &height), c.read);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    int width = -1, height = -1;
    EXPECT_FALSE(readBmpSize(dir.file("missing.bmp").c_str(), &width, &height));
    EXPECT_FALSE(readBmpSize(nullptr, &width, &height));
}

TEST(SharedBitmapTest, PictureIsLoadedOnceAndOutlivesItsUsers)
{
    DataFolder data({});
    lookForMissingBitmaps();
    FILE* log = std::tmpfile();
    guiLog = log;
    // The file is written after the first failed lookup, so the second and third pass show that
    // the miss is remembered although the picture now exists.
    for (int use = 0; use < 3; ++use) {
        const SharedBitmap& missing = resourceBitmap("icon.bmp");
        EXPECT_FALSE(missing.loaded);
        EXPECT_EQ(missing.width, 0);
        writeBytes(data.resource("icon.bmp"), bmpHeader(40, 20, 10));
    }
    guiLog = nullptr;
    EXPECT_EQ(streamBytes(log), "Cannot read the picture <" + data.resource("icon.bmp") + ">\n")
        << "looked for and logged once in a round";
    std::fclose(log);

    lookForMissingBitmaps();
    const SharedBitmap& icon = resourceBitmap("icon.bmp");
    EXPECT_TRUE(icon.loaded) << "a picture that appeared is loaded in the next round";
    EXPECT_EQ(icon.path, data.resource("icon.bmp"));
    EXPECT_EQ(icon.width, 20);
    EXPECT_EQ(icon.height, 10);

    writeBytes(data.resource("icon.bmp"), bmpHeader(40, 64, 64));
    const SharedBitmap& again = resourceBitmap("icon.bmp");
    EXPECT_EQ(&again, &icon);
    EXPECT_EQ(again.width, 20) << "a loaded picture is not read again";
}

} // namespace

/*
 * Keeps one entry per picture path and fills in its size from the BMP header; the pixels are not
 * read here. resourceBitmap() tries a file at most once per lookup round until it succeeds, and
 * lookForMissingBitmaps() opens a new round by raising the shared counter.
 */
#include "database/SharedBitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/Environment.h"
#include "core/GuiLog.h"

namespace {

// Starts above the -1 of a new entry's triedIn, so the first request always tries the file.
int lookupRound = 0;

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;  // 16-bit width and height
constexpr int kInfoHeaderSize = 40;  // and every later header: 32-bit width and height

int32_t littleEndian(const unsigned char* bytes, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    // Sign-extends 16-bit values: the bytes F0 FF give -16, not 65520.
    if (size == 2)
        return static_cast<int16_t>(value);
    return static_cast<int32_t>(value);
}

} // namespace

bool readBmpSize(const char* path, int* width, int* height)
{
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    unsigned char header[kFileHeaderSize + kInfoHeaderSize] = {};
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // 26 bytes are enough for the short header; the longer ones need all 54, checked below.
    if (got < kFileHeaderSize + kCoreHeaderSize || header[0] != 'B' || header[1] != 'M')
        return false;
    const unsigned char* info = header + kFileHeaderSize;
    int32_t infoSize = littleEndian(info, 4);
    int32_t w, h;
    if (infoSize == kCoreHeaderSize) {
        w = littleEndian(info + 4, 2);
        h = littleEndian(info + 6, 2);
    } else if (infoSize >= kInfoHeaderSize && got == sizeof header) {
        w = littleEndian(info + 4, 4);
        h = littleEndian(info + 8, 4);
    } else {
        return false;
    }
    // A negative height marks a top-down picture, so -40 becomes 40. INT32_MIN is refused because
    // its absolute value does not fit an int.
    if (w <= 0 || h == 0 || h == INT32_MIN)
        return false;
    *width = w;
    *height = std::abs(h);
    return true;
}

const SharedBitmap& resourceBitmap(const char* fileName)
{
    static std::map<std::string, SharedBitmap> pictures;
    std::string path = std::string(getDataDir()) + "/Resource/" + (fileName ? fileName : "");
    // Map entries stay in place when others are added, so the returned reference remains valid.
    SharedBitmap& picture = pictures[path];
    if (!picture.loaded && picture.triedIn != lookupRound) {
        picture.path = path;
        picture.triedIn = lookupRound;
        picture.loaded = readBmpSize(path.c_str(), &picture.width, &picture.height);
        if (!picture.loaded)
            guiLogPrintf("Cannot read the picture <%s>\n", path.c_str());
    }
    return picture;
}

void lookForMissingBitmaps()
{
    ++lookupRound;
}

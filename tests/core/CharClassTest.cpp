#include "core/CharClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <vector>

namespace {

// Every byte value against the classic locale's classes, which hold no byte of 0x80 or above.
TEST(CharClass, EachClassHoldsTheBytesOfTheClassicLocale)
{
    const std::locale& classic = std::locale::classic();
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const char byte = static_cast<char>(c);
        const bool ascii = c < 0x80;
        EXPECT_EQ(isAsciiSpace(byte), ascii && std::isspace(byte, classic));
        EXPECT_EQ(isAsciiLetter(byte), ascii && std::isalpha(byte, classic));
        EXPECT_EQ(isAsciiUpper(byte), ascii && std::isupper(byte, classic));
        EXPECT_EQ(isAsciiLower(byte), ascii && std::islower(byte, classic));
        EXPECT_EQ(isAsciiDigit(byte), ascii && std::isdigit(byte, classic));
        EXPECT_EQ(isAsciiAlnum(byte), ascii && std::isalnum(byte, classic));
    }
}

// A word of the bytes, the first lowest.
uint64_t wordOf(const std::vector<unsigned char>& bytes)
{
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = word << 8 | bytes[static_cast<size_t>(i)];
    return word;
}

// Bytes at the edges of the classes and of the arithmetic on them.
const std::vector<unsigned char> kEdgeBytes = {0x00, 0x01, 0x08, 0x09, 0x0D, 0x0E, 0x1F, 0x20, 0x21, 0x22, 0x3F,
                                               0x40, 0x41, 0x7F, 0x80, 0x81, 0xA0, 0xA1, 0xA3, 0xAC, 0xBC, 0xBD,
                                               0xDF, 0xFE, 0xFF};

// Every byte up to ' ' is marked, and the lowest mark is the first of them; a word without one
// has no mark. Each byte value at each place among each kind of filler, and each pair of edge
// bytes at each two places.
TEST(CharClass, TheLowestMarkOfAWordIsItsFirstByteUpToBlankAndNoneIsMissed)
{
    auto marksRight = [](const std::vector<unsigned char>& bytes) {
        const uint64_t marks = lowByteMarks(wordOf(bytes));
        int first = -1;
        for (int i = 7; i >= 0; --i) {
            if (bytes[static_cast<size_t>(i)] <= ' ') {
                first = i;
                if (!(marks >> (8 * i + 7) & 1))
                    return false;
            }
        }
        return first < 0 ? marks == 0 : markedByte(marks) == first;
    };
    for (unsigned char filler : kEdgeBytes)
        for (int value = 0; value < 256; ++value)
            for (size_t at = 0; at < 8; ++at) {
                std::vector<unsigned char> bytes(8, filler);
                bytes[at] = static_cast<unsigned char>(value);
                ASSERT_TRUE(marksRight(bytes)) << "filler " << int(filler) << " byte " << value << " at " << at;
            }
    for (unsigned char first : kEdgeBytes)
        for (unsigned char second : kEdgeBytes)
            for (size_t at = 0; at < 8; ++at)
                for (size_t other = 0; other < 8; ++other) {
                    std::vector<unsigned char> bytes(8, 'x');
                    bytes[at] = first;
                    bytes[other] = second;
                    ASSERT_TRUE(marksRight(bytes)) << int(first) << " at " << at << ", " << int(second) << " at " << other;
                }
}

} // namespace

#pragma once

// Character classes and case of the "C" locale, whatever the process locale: bytes
// 0x80-0xFF are neither letters nor digits and keep their case.

#include <bit>
#include <cstdint>
#include <cstring>

constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
// A letter of either case: its lower case, the bit 0x20 set, in 'a' to 'z'.
constexpr bool isAsciiLetter(char c)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(c | 0x20) - 'a') < 26;
}
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiAlnum(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
// Blank, tab, LF, VT, FF and CR: bits of a mask over the bytes up to ' ', one compare and one
// bit test a byte.
inline constexpr uint64_t kAsciiSpaceBits =
    uint64_t{1} << ' ' | uint64_t{1} << '\t' | uint64_t{1} << '\n' | uint64_t{1} << '\v' | uint64_t{1} << '\f'
    | uint64_t{1} << '\r';
constexpr bool isAsciiSpace(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((kAsciiSpaceBits >> byte) & 1) != 0;
}

// The loops over runs of bytes take them eight at a time as a word, the first byte lowest.
static_assert(std::endian::native == std::endian::little);
inline constexpr uint64_t kEachByte = 0x0101010101010101;

// The bytes of the word that are ' ' or below, each marked by its high bit. The marks are exact
// up to the lowest one; above it a byte may be marked that is not.
constexpr uint64_t lowByteMarks(uint64_t word)
{
    return (word - kEachByte * (' ' + 1)) & ~word & kEachByte * 0x80;
}

// The place of the byte of the lowest mark.
constexpr int markedByte(uint64_t marks)
{
    return std::countr_zero(marks) / 8;
}

// The eight bytes at p as a word.
inline uint64_t wordAt(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

constexpr char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

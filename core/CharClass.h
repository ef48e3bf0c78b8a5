#pragma once

// Character classes and case of the "C" locale, whatever the process locale: bytes
// 0x80-0xFF are neither letters nor digits and keep their case.

#include <array>

constexpr bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool isAsciiLetter(char c) { return isAsciiUpper(c) || isAsciiLower(c); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isAsciiAlnum(char c) { return isAsciiLetter(c) || isAsciiDigit(c); }
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool isLineBreak(char c) { return c == '\n' || c == '\r'; }
// Blank, tab, LF, VT, FF and CR, looked up by byte: the loops over runs of bytes take one load
// a byte.
inline constexpr std::array<bool, 256> kAsciiSpaceBytes = [] {
    std::array<bool, 256> space{};
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        space[static_cast<unsigned char>(c)] = true;
    return space;
}();
constexpr bool isAsciiSpace(char c) { return kAsciiSpaceBytes[static_cast<unsigned char>(c)]; }
constexpr char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

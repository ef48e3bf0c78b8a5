#pragma once

// Numbers as short texts in the "C" locale, whatever the user's: what "%.Nf" and "%.Ng" print.

#include <charconv>
#include <string>

inline std::string numberText(double value, std::chars_format format, int precision)
{
    char digits[400];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, format, precision).ptr;
    return std::string(digits, static_cast<std::size_t>(end - digits));
}

// "%.<decimals>f"
inline std::string fixedText(double value, int decimals)
{
    return numberText(value, std::chars_format::fixed, decimals);
}

// "%.<digits>g"
inline std::string generalText(double value, int digits)
{
    return numberText(value, std::chars_format::general, digits);
}

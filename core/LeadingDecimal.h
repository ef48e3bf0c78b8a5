#pragma once

// The decimal and real fields of the dialogs and the counters of monitor records, read leniently.

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

// The number a text starts with: leading blanks, an optional sign, then the leading digits; 0
// without digits (or a null text). A number beyond int saturates.
inline int leadingDecimal(const char* text)
{
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The floating-point number a text starts with, read in the "C" locale whatever the user's:
// leading blanks, an optional sign, then the longest number; 0 without one (or a null text).
inline double leadingReal(const char* text)
{
    if (!text)
        return 0.0;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+')
        ++text;
    double value = 0.0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

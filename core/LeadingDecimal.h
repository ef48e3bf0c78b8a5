#pragma once

// The decimal fields of the dialogs and the counters of monitor records, read leniently.

#include <algorithm>
#include <climits>
#include <cstdlib>

// The number a text starts with: leading blanks, an optional sign, then the leading digits; 0
// without digits (or a null text). A number beyond int saturates.
inline int leadingDecimal(const char* text)
{
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

/*
 * Turns the leading part of a text into a signed 32-bit id, clamping values that are too large;
 * the text must not be null.
 */
#include "interop/dis/DisId.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

int32_t disIdOf(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    const char* end = text + std::strlen(text);
    uint32_t magnitude = 0;
    const auto [stop, error] = std::from_chars(text, end, magnitude);
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    if (stop == text)
        return 0;
    // On overflow magnitude stays 0, so one past the highest value stands in: "4294967296" gives
    // 2147483647, and "-4294967296" gives -2147483648.
    const int64_t value = error == std::errc::result_out_of_range ? kHighest + 1 : int64_t{magnitude};
    return static_cast<int32_t>(negative ? std::max(-value, kLowest) : std::min(value, kHighest));
}

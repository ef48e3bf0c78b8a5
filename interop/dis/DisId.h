#pragma once

#include <cstdint>

// The DIS site or application id a text gives: blanks skipped, an optional sign, then the decimal
// digits up to the first other character; 0 without digits. Digits beyond the 32-bit range give
// its nearest bound.
int32_t disIdOf(const char* text);

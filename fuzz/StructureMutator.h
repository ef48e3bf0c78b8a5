#pragma once

// Changes of a database file's structure rather than its bytes: its lines duplicated, swapped
// and renamed, blocks nested inside themselves and marker words where names stand.

#include <random>
#include <string>
#include <string_view>

// The result stays within maxSize bytes where a change can choose its size (the nesting depth).
std::string mutateStructure(std::string_view file, std::minstd_rand& pick, size_t maxSize);

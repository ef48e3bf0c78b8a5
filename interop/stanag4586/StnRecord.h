#pragma once

// The readers of the STANAG 4586 records: texts bounded by their fields, each cut logged with
// the place of the file it was read from.

#include <cstdio>
#include <span>
#include <string>

// Copies text into the field, cut to it; a cut is logged as "<place>: <what> cut to <n>
// characters".
void copyBounded(std::span<char> field, const char* text, const std::string& place, const char* what);
// As copyBounded, the place being the line of the file at the offset the text was read from,
// found only for a cut.
void copyBounded(std::span<char> field, const char* text, FILE* file, long at, const char* what);

// The next string token into the field, cut as copyBounded cuts; false, logged with the place,
// when the file ends before it.
bool loadBounded(FILE* file, std::span<char> field, const char* what);

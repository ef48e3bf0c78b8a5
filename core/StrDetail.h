#pragma once

// Helpers shared by the string library's sources; not part of its interface.

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace strdetail {

// A view of a text that may be null (null reads as "").
inline std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Pool copy of the bytes of a view.
char* poolCopy(std::string_view text);
// Pool text of the parts joined.
char* poolJoin(std::initializer_list<std::string_view> parts);
// malloc that ends the program with std::bad_alloc when memory is exhausted.
void* checkedMalloc(std::size_t size);

// Position of the first occurrence of sub in text at or after from, exactly or ignoring
// case; npos when none. An empty sub matches at from.
std::size_t find(std::string_view text, std::string_view sub, bool exact, std::size_t from = 0);

// Whether the guard of strReplaceWord leaves the occurrence that starts at `at` alone.
bool wordGuarded(std::string_view text, std::size_t at);

} // namespace strdetail

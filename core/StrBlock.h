#pragma once

// Parenthesised blocks as views into the text that holds them, for readers that cut many nested
// blocks; strGetBlock gives the same block as a pool copy.

#include <cstddef>
#include <string_view>

// The block of the key at the cursor's first occurrence of it: from the key to the ')' that
// closes its '(' (parentheses between quotes not counted), in the NUL-terminated text. The cursor
// then stands past the ')' and the character after it. Empty, the cursor left alone and
// "strGetBlock(%s... is not closed!\n" printed, when the block does not close; empty without the
// key.
std::string_view strBlockAt(const char* key, const char** cursor);
// As strBlockAt within text from the offset at, which moves as the cursor does; the end of text
// stands for the end of the text.
std::string_view strBlockIn(const char* key, std::string_view text, std::size_t& at);

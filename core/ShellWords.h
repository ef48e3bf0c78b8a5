#pragma once

// Texts written into sh scripts and make recipes as words that run nothing.

#include <string>
#include <string_view>
#include <vector>

// The text single-quoted for sh, a quote written as '\''; line breaks are dropped.
std::string shellQuoted(std::string_view text);

// The words of a text split at blanks and tabs; line breaks count as blanks.
std::vector<std::string> blankWords(std::string_view text);

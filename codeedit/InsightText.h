#pragma once

// The text rules of the code-insight engine: its tokens, the words before a mark, the
// normalised form of an expression and the bounded fields of its records.

#include <string>
#include <string_view>

#include "codeedit/CodeInsight.h"

// The bases of a class can name the class again: walks through them stop this deep.
inline constexpr int kMaxBaseDepth = 32;

// Line feed, tab, '/', '-', '+', blank, ',', ':', ';', '(' and ')'.
bool isTokenSeparator(char c);
// A letter, '_', '~', '*' or '&'.
bool startsToken(char c);
bool equalsNoCase(std::string_view a, std::string_view b);
// Whether the text begins with the word after its leading blanks and tabs, case-sensitive.
bool beginsWith(std::string_view text, std::string_view word);
std::string_view withoutLeadingBlanks(std::string_view text);
// The token that ends just before at, blanks and tabs before at skipped, walking back to a
// separator (also to '>' when asked) or the start; empty for npos.
std::string wordEndingAt(std::string_view text, size_t at, bool stopAtGreater);
// Without a leading '*' or '&'; "->" and ':' as '.'; no trailing '.'; cut before '('.
std::string normalisedName(std::string_view name);
// Cuts a return type at CodeInsight::kMaxTypeLength characters.
void cutType(std::string& type);
// The hint texts of a method, a variable and an argument list.
std::string methodHint(const ciMethod& method);
std::string variableHint(const ciVariable& variable);
std::string argumentsHint(const ciMethod& method);

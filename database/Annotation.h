#pragma once

// The grammar of parameter annotations: a member declaration followed on its line by "//&&"
// (or a "[!#" tag) and keywords with values in square brackets, such as
//     double max_speed; //&& DEF[10] MMX[0,50] UNIT[m/s]

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

inline constexpr const char* kAnnotationMarker = "//&&";
inline constexpr const char* kTagMarker = "[!#";

// Copies text into a fixed field, cut to the field.
template <std::size_t N>
void setField(char (&field)[N], std::string_view text)
{
    const std::size_t length = std::min(text.size(), N - 1);
    if (length > 0)
        std::memmove(field, text.data(), length);
    field[length] = '\0';
}

// The same for a C text (null as "").
template <std::size_t N>
void setField(char (&field)[N], const char* text)
{
    setField(field, text ? std::string_view(text, strnlen(text, N - 1)) : std::string_view());
}

// Where the annotation text of a line starts: its first "//&&", else its first "[!#"; null
// when it has neither. Only the line up to its line feed is searched.
const char* annotationStart(const char* line);

// Pool: the text after keyword (which ends with '[', as "DEF[") up to the next ']' or the end
// of the line; "" when the keyword does not occur. exact clear: the keyword in any case.
char* annotationValue(const char* annotation, const char* keyword, bool exact = true);

// The variable a line declares, found in the line's text before its marker without comments:
// the name stands before the first ';' or '[' (blanks skipped) and runs back to a blank, '*'
// or '&'; the type name is what precedes it, trimmed, with "*" added for an array. Both are
// empty when the line declares nothing.
struct Declaration {
    char name[80] = "";
    char typeName[80] = "";
    const char* annotation = nullptr;  // the line's annotationStart
};
Declaration declarationOf(const char* line);
// The same for a line whose annotationStart is known.
Declaration declarationOf(const char* line, const char* annotation);

// The kind code of a TYPE[ word, matched ignoring case: 0 for an empty word, -1 for a word
// outside the table.
int annotationKind(const char* word);

// Writes the prefix and then the name trimmed, '_' as blanks, each word capitalised, into the
// field of that size, cut to it; blanks dropped unless kept.
void writePrettyWords(char* field, std::size_t size, std::string_view prefix, const char* name, bool keepBlanks);

// The pretty name: "max_speed" gives "Max Speed".
template <std::size_t N>
void setPrettyName(char (&field)[N], const char* name)
{
    writePrettyWords(field, N, {}, name, true);
}

// The prefix and the pretty name without blanks: "set" and "max_speed" give "setMaxSpeed".
template <std::size_t N>
void setCamelName(char (&field)[N], std::string_view prefix, const char* name)
{
    writePrettyWords(field, N, prefix, name, false);
}

// Pool: the text printf would write, of any length.
char* poolPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Pool: text with the tabs at both ends removed.
char* trimTabs(const char* text);
// Pool: text with the blanks and tabs at both ends removed.
char* trimBlanks(const char* text);

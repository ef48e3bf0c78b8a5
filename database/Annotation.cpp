/*
 * Takes apart source lines that declare a parameter and carry an annotation. The marker found by
 * annotationStart splits a line in two: declarationOf reads the name and type before it, while
 * annotationValue picks bracketed values out of the text after it. Further helpers map kind words
 * to codes, form display names and build pool texts.
 */
#include "database/Annotation.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "core/CharClass.h"
#include "core/Str.h"

namespace {

struct KindWord {
    const char* word;
    int kind;
};

// Several spellings may share one code, such as "fplan" and "flight-plan". annotationKind takes
// the first row that matches.
constexpr KindWord kKinds[] = {
    {"color", 1},          {"curve", 2},          {"curves", 2},
    {"ent-x", 3},          {"ent_x", 3},          {"ent-y", 4},
    {"ent_y", 4},          {"ent-z", 5},          {"ent_z", 5},
    {"ent-speed", 6},      {"ent_speed", 6},      {"ent-heading", 7},
    {"ent_heading", 7},    {"trajectory", 8},     {"path", 9},
    {"point", 10},         {"route", 11},         {"zone", 12},
    {"entity", 13},        {"ent-logics", 14},    {"ent_logics", 14},
    {"ent-knowledge", 15}, {"ent_knowledge", 15}, {"ent-components", 16},
    {"ent_components", 16}, {"string", 17},       {"formation", 18},
    {"null", 19},          {"chart", 20},         {"ent-datamodels", 21},
    {"ent_datamodels", 21}, {"flight-plan", 22},  {"fplan", 22},
    {"search-pattern", 23}, {"orbit", 24},
};

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '*' || c == '&';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

const char* annotationStart(const char* line)
{
    // The "//&&" marker wins even when a "[!#" tag stands earlier on the line.
    const char* at = strFindOnLine(kAnnotationMarker, line, true);
    return at ? at : strFindOnLine(kTagMarker, line, true);
}

char* annotationValue(const char* annotation, const char* keyword, bool exact)
{
    const char* at = strFind(keyword, annotation, exact);
    if (!at)
        return strGetNew(0);
    // Skips the keyword with its '[', so "DEF[10]" searched for "DEF[" yields "10". Without a
    // closing bracket the value runs to the end of the line.
    at += std::strlen(keyword);
    const char* end = at;
    while (*end && *end != ']' && !isLineBreak(*end))
        ++end;
    return strGetNCopy(at, static_cast<int>(end - at));
}

Declaration declarationOf(const char* line)
{
    return declarationOf(line, annotationStart(line));
}

Declaration declarationOf(const char* line, const char* annotation)
{
    Declaration declared;
    // Set before the early returns, so the caller gets the annotation even from a line that
    // declares nothing.
    declared.annotation = annotation;
    // The code ends at the marker; otherwise the '[' of an annotation keyword could be taken for
    // an array's bracket.
    const char* end = annotation ? annotation : strLineEnd(line);
    // Every comment starts with '/', and the blanks its stripping trims change nothing below.
    std::string_view code(line, static_cast<std::size_t>(end - line));
    if (code.find('/') != std::string_view::npos)
        code = strNoComment(strGetNCopy(line, static_cast<int>(end - line)), false);
    const auto stopAt = std::find_if(code.begin(), code.end(), [](char c) { return c == ';' || c == '['; });
    if (stopAt == code.end())
        return declared;
    const std::size_t stop = static_cast<std::size_t>(stopAt - code.begin());
    std::size_t nameEnd = stop;
    while (nameEnd > 0 && isBlank(code[nameEnd - 1]))
        --nameEnd;
    // Walks back from the end of the name to a blank, '*' or '&'. In "char *title;" it stops
    // behind the '*', giving the name "title" and the type "char *".
    std::size_t nameStart = nameEnd;
    while (nameStart > 0 && !endsName(code[nameStart - 1]))
        --nameStart;
    if (nameStart == nameEnd)
        return declared;
    std::string_view name = code.substr(nameStart, nameEnd - nameStart);
    std::string type(trimmed(code.substr(0, nameStart)));
    // An array is described like a pointer to its elements: "int ids[4];" gives the name "ids" and
    // the type "int*".
    if (code[stop] == '[')
        type += '*';
    // A name longer than 79 characters is cut so that the terminator fits.
    const size_t kept = std::min(name.size(), sizeof declared.name - 1);
    std::memcpy(declared.name, name.data(), kept);
    declared.name[kept] = '\0';
    setField(declared.typeName, type.c_str());
    return declared;
}

int annotationKind(const char* word)
{
    // An absent word gives 0 and an unknown one -1, so callers can tell the two apart.
    if (!word || !*word)
        return 0;
    for (const KindWord& row : kKinds)
        if (strSame(row.word, word))
            return row.kind;
    return -1;
}

void writePrettyWords(char* field, std::size_t size, std::string_view prefix, const char* name, bool keepBlanks)
{
    std::string_view text = name ? name : "";
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // The size must be at least 1: one byte is reserved for the terminator, and a size of 0 would
    // wrap round.
    const std::size_t room = size - 1;
    std::size_t length = std::min(prefix.size(), room);
    std::copy_n(prefix.begin(), length, field);
    bool wordStart = true;
    for (std::size_t at = 0; at < text.size() && length < room; ++at) {
        char c = text[at] == '_' ? ' ' : text[at];
        const bool blank = c == ' ';
        if (wordStart)
            c = asciiUpper(c);
        // Remembered even when the blank itself is dropped, so "max_speed" without blanks still
        // becomes "MaxSpeed". The first letter after a prefix is capitalised in the same way.
        wordStart = blank;
        if (!blank || keepBlanks)
            field[length++] = c;
    }
    field[length] = '\0';
}

char* trimTabs(const char* text)
{
    return strTrimEnd(strTrimStart(strGetCopy(text ? text : ""), '\t'), '\t');
}

char* trimBlanks(const char* text)
{
    return strTrimRight(strTrimLeft(strGetCopy(text ? text : ""), '\t'), '\t');
}

char* poolPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call below uses up args, so the writing call needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // vsnprintf returns the length without the terminator, or a negative number when formatting
    // fails; a failure gives an empty text.
    char* text = strGetNew(length < 0 ? 0 : length);
    if (length > 0)
        std::vsnprintf(text, static_cast<size_t>(length) + 1, format, again);
    va_end(again);
    return text;
}

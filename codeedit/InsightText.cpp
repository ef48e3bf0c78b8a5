#include "codeedit/InsightText.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string cutHint(std::string text)
{
    if (text.size() > CodeInsight::kMaxHintLength)
        text.resize(CodeInsight::kMaxHintLength);
    return text;
}

std::string joinedArguments(const ciMethod& method)
{
    std::string joined;
    for (const std::string& argument : method.arguments) {
        if (!joined.empty())
            joined += ", ";
        joined += argument;
    }
    return joined;
}

} // namespace

bool isTokenSeparator(char c)
{
    switch (c) {
    case '\n': case '\t': case '/': case '-': case '+': case ' ': case ',': case ':': case ';': case '(': case ')':
        return true;
    default:
        return false;
    }
}

bool startsToken(char c)
{
    return isLetter(c) || c == '_' || c == '~' || c == '*' || c == '&';
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view withoutLeadingBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool beginsWith(std::string_view text, std::string_view word)
{
    return withoutLeadingBlanks(text).starts_with(word);
}

std::string wordEndingAt(std::string_view text, size_t at, bool stopAtGreater)
{
    if (at == std::string_view::npos)
        return {};
    size_t end = at;
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && !isTokenSeparator(text[start - 1]) && !(stopAtGreater && text[start - 1] == '>'))
        --start;
    return std::string(text.substr(start, end - start));
}

std::string normalisedName(std::string_view name)
{
    if (!name.empty() && (name[0] == '*' || name[0] == '&'))
        name.remove_prefix(1);
    std::string normal;
    normal.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '-' && i + 1 < name.size() && name[i + 1] == '>') {
            normal += '.';
            ++i;
        } else {
            normal += name[i] == ':' ? '.' : name[i];
        }
    }
    while (!normal.empty() && normal.back() == '.')
        normal.pop_back();
    normal.resize(std::min(normal.find('('), normal.size()));
    return normal;
}

void cutType(std::string& type)
{
    if (type.size() > CodeInsight::kMaxTypeLength)
        type.resize(CodeInsight::kMaxTypeLength);
}

std::string methodHint(const ciMethod& method)
{
    std::string text = "method   " + method.name + "(" + joinedArguments(method) + ")";
    if (!method.type.empty() && !equalsNoCase(method.type, "void"))
        text += "  [" + method.type + "]";
    return cutHint(std::move(text));
}

std::string variableHint(const ciVariable& variable)
{
    return cutHint("variable   " + variable.name + "  [" + variable.type + "]");
}

std::string argumentsHint(const ciMethod& method)
{
    return cutHint(joinedArguments(method));
}

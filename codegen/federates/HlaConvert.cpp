#include "codegen/federates/HlaConvert.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "core/CodeText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "hla/federation/SomEntry.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr const char* kSizeTrace = "printf(\"memcpy error: size differs!\\n\");";

std::set<std::string> shownWarnings;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text)
{
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// The end of the statement that starts at from: its ';', else the end of the line.
size_t statementEnd(std::string_view line, size_t from)
{
    const size_t semi = line.find(';', from);
    return semi == std::string_view::npos ? line.size() : semi;
}

// ---------------------------------------------------------------------------------------
// Receiving

bool isStdStringType(std::string_view type)
{
    for (std::string_view name : {"HLAASCIIstring", "HLAunicodeString", "HLAstring", "String", "std::string"})
        if (type == name)
            return true;
    return false;
}

bool isNumericType(std::string_view type)
{
    for (std::string_view name : {"bool", "short", "int", "long", "float", "double"})
        if (type == name)
            return true;
    return false;
}

// The target of a "<-(char*)" statement: without line breaks, '*', '/', '=', '~' and blanks.
std::string arrayName(std::string_view target)
{
    std::string name;
    for (char c : target)
        if (std::string_view("\n\r*/= \t~").find(c) == std::string_view::npos)
            name += c;
    return name;
}

// Whether the statement of that type takes the memcpy form, which ends in a line comment.
bool takesMemcpyForm(std::string_view type, int rti)
{
    return !isStdStringType(type) && type != "string" && type != "char*" && (isHla13Rti(rti) || !isNumericType(type));
}

// What the statement target <- (type) becomes; target is the text before the operator.
std::string receiveForm(std::string_view target, std::string_view type, size_t statementLength, int rti)
{
    const std::string name(trimmed(target));
    if (isStdStringType(type))
        return name + " = std::string((const char*)value.data(), strnlen((const char*)value.data(), value.size()));";
    if (type == "string")
        return name + " = strGetNew((int)value.size()); memcpy(" + name + ", value.data(), value.size());";
    if (type == "char*") {
        const std::string array = arrayName(target);
        return "{ size_t _n = value.size() < sizeof(" + array + ") ? value.size() : sizeof(" + array +
               ") - 1; strncpy(" + array + ", (char*)value.data(), _n); " + array + "[_n]='\\0'; }";
    }
    const std::string shortValue = "if (value.size() < sizeof(";
    if (!takesMemcpyForm(type, rti)) {
        const std::string cast(type);
        return shortValue + cast + ")) " + kSizeTrace + " else { " + cast + " _v; memcpy(&_v, value.data(), sizeof(" +
               cast + ")); " + name + " = _v; }";
    }
    const std::string raw(target);
    return "if (sizeof(" + raw + ")<value.size()) " + kSizeTrace + "\n" + shortValue + raw + ")) " + kSizeTrace +
           " else memcpy(&" + raw + ",value.data(), sizeof(" + raw + ")); // " + std::string(statementLength, ' ');
}

// ---------------------------------------------------------------------------------------
// Sending

struct SendWords {
    const char* map;        // "attributes" or "parameters"
    char kindLetter;        // 'O' or 'I'
    const char* value1516;  // the value type of code 1
    bool takesEquals;       // "=" works as the operator too
};

constexpr SendWords kAttributeWords = {"attributes", 'O', "AttributeValue", false};
constexpr SendWords kParameterWords = {"parameters", 'I', "ParameterValue", true};

std::string sendHead(const SendWords& words, const SomEntry* entry, std::string_view name, int rti)
{
    const char letter = entry ? hlaPubSubLetter(entry) : 's';
    const std::string handle = std::string("qx_amb->_") + letter + words.kindLetter +
                               strLower(strToIdent(entry ? entry->name : "", ".")) + "." +
                               strCapital(std::string(name).c_str());
    if (isHla13Rti(rti))
        return std::string(words.map) + "->add(" + handle + "Id, ";
    return std::string(words.map) + "[" + handle + "Id] = " + (rti == 1 ? words.value1516 : "VariableLengthData") + "(";
}

// The type as written, blanks trimmed, collapsed, and none around a '*'.
std::string normalisedType(std::string_view text)
{
    std::string type;
    for (char c : trimmed(text)) {
        if (isBlank(c)) {
            if (!type.empty() && type.back() != ' ' && type.back() != '*')
                type += ' ';
            continue;
        }
        if (c == '*' && !type.empty() && type.back() == ' ')
            type.pop_back();
        type += c;
    }
    return type;
}

std::string typedTail(const std::string& type, std::string_view expression, int rti)
{
    const std::string low = strLower(type.c_str());
    const std::string value(expression);
    const std::string cast = isHla13Rti(rti) ? "(char*)" : "";
    if (strSame(type.c_str(), "HLAASCIIstring") || (low.size() >= 5 && low.compare(low.size() - 5, 5, "char*") == 0))
        return cast + value + ", strlen(" + value + ")+1);";
    if (low.find("string") != std::string::npos)
        return cast + value + ".c_str(), " + value + ".size()+1);";
    const std::string address = value.empty() || value[0] != '&' ? "&" : "";
    return cast + address + value + ", sizeof(" + type + "));";
}

// The pointer and size after the '(' at open: blanks and stray characters dropped up to the
// first significant one, then the rest of the line as written.
std::string pointerTail(std::string_view line, size_t open, int rti)
{
    const bool quoteCounts = line.find("strlen", open) != std::string_view::npos;
    for (size_t at = open + 1; at < line.size(); ++at) {
        const char c = line[at];
        const bool significant = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '_' || c == '&' || (c == '"' && quoteCounts);
        if (significant)
            return std::string(c == '&' && isHla13Rti(rti) ? "(char*)" : "") + std::string(line.substr(at));
    }
    return {};
}

// Whether the pointer after the '(' at open is a string literal, whose opening quote the
// pointer-and-size form drops.
bool dropsQuote(std::string_view line, size_t open)
{
    const size_t first = line.find_first_not_of(kBlanks, open + 1);
    return first != std::string_view::npos && line[first] == '"' && line.find("strlen", open) == std::string_view::npos;
}

// "<SomItem: owner> entry" of the warnings.
const char* entryLabel(const SomEntry* entry)
{
    return poolPrintf("<SomItem: %s> %s", entry && entry->ownerName ? entry->ownerName : "", entry ? entry->name : "");
}

// The operator at or after from: "<-", or also a lone "=".
size_t findOperator(std::string_view line, size_t from, const SendWords& words, size_t& length)
{
    for (size_t at = from; at < line.size(); ++at) {
        if (line.compare(at, 2, "<-") == 0) {
            length = 2;
            return at;
        }
        if (words.takesEquals && line[at] == '=' && (at + 1 == line.size() || line[at + 1] != '=')) {
            length = 1;
            return at;
        }
    }
    return std::string_view::npos;
}

char* convertSendLine(const SendWords& words, const char* text, const SomEntry* entry, int rti)
{
    const std::string_view line = text ? text : "";
    std::string out;
    size_t copied = 0;
    size_t length = 0;
    size_t from = 0;
    for (size_t op; (op = findOperator(line, from, words, length)) != std::string_view::npos;) {
        from = op + length;
        size_t close = op;
        while (close > copied && isBlank(line[close - 1]))
            --close;
        if (close == copied || line[close - 1] != '"')
            continue;
        const size_t open = close - 1 > copied ? line.rfind('"', close - 2) : std::string_view::npos;
        if (open == std::string_view::npos || open < copied)
            continue;
        const std::string_view name = line.substr(open + 1, close - 1 - open - 1);
        const size_t end = statementEnd(line, op);
        const size_t paren = line.find('(', op);
        if (paren == std::string_view::npos || paren > end) {
            warnOncePerGeneration("Code Processor",
                                  poolPrintf("Don't know how to process code from:\n%s", entryLabel(entry)));
            return strGetCopy(text ? text : "");
        }
        out.append(line.substr(copied, open - copied));
        out += sendHead(words, entry, name, rti);
        const size_t comma = line.find(',', paren);
        if (comma != std::string_view::npos && comma < end) {
            if (dropsQuote(line, paren))
                warnOncePerGeneration("Code Processor",
                                      poolPrintf("A string cannot be sent as (pointer, size), its quote is lost:\n%s\n"
                                                 "Write it as (char*) \"text\" instead.",
                                                 entryLabel(entry)));
            out += pointerTail(line, paren, rti);
            return strGetCopy(out.c_str());
        }
        size_t shut = line.find(')', paren);
        if (shut == std::string_view::npos || shut > end)
            shut = end;
        const std::string type = normalisedType(line.substr(paren + 1, shut - paren - 1));
        const std::string_view expression = trimmed(line.substr(std::min(shut + 1, end), end - std::min(shut + 1, end)));
        out += typedTail(type, expression, rti);
        copied = end;
        from = std::min(end + 1, line.size());
    }
    out.append(line.substr(std::min(copied, line.size())));
    return strGetCopy(out.c_str());
}

// The section's lines without comments and indentation, the converted ones through convert.
char* convertSection(const char* text, const SomEntry* entry, int rti,
                     char* (*convert)(const char*, const SomEntry*, int))
{
    std::string out;
    const std::string code = strNoComment(text ? text : "", false);
    size_t start = 0;
    while (start < code.size()) {
        size_t stop = code.find('\n', start);
        if (stop == std::string::npos)
            stop = code.size();
        std::string line = code.substr(start, stop - start);
        start = stop + 1;
        line.erase(0, line.find_first_not_of(kBlanks));
        while (!line.empty() && (line.back() == '\r' || isBlank(line.back())))
            line.pop_back();
        if (line.empty() || line.compare(0, 2, "//") == 0)
            continue;
        out += line[0] == '"' || line.find("<-") != std::string::npos ? convert(line.c_str(), entry, rti) : line;
        out += '\n';
    }
    return strGetCopy(out.c_str());
}

} // namespace

bool isHla13Rti(int rti)
{
    return rti == 2 || rti == 5 || rti == 7;
}

char* convertReceiveLine(const char* text, const SomEntry*, int rti)
{
    const std::string_view line = text ? text : "";
    std::string out;
    size_t copied = 0;
    for (size_t op = line.find("<-"); op != std::string_view::npos; op = line.find("<-", copied)) {
        const size_t end = statementEnd(line, op);
        const size_t open = line.find_first_not_of(kBlanks, op + 2);
        const size_t shut = open == std::string_view::npos ? open : line.find(')', open);
        if (open == std::string_view::npos || line[open] != '(' || shut == std::string_view::npos || shut > end) {
            // No type to read: the statement stays as written.
            out.append(line.substr(copied, end - copied));
            copied = end;
            continue;
        }
        const size_t first = std::min(line.find_first_not_of(kBlanks, copied), op);
        out.append(line.substr(copied, first - copied));
        const std::string type = normalisedType(line.substr(open + 1, shut - open - 1));
        const size_t stop = std::min(end + 1, line.size());
        out += receiveForm(line.substr(first, op - first), type, stop - first, rti);
        copied = stop;
        if (copied < line.size() && takesMemcpyForm(type, rti)) {
            out += '\n';  // the rest of the line is no part of the comment
            copied = std::min(line.find_first_not_of(kBlanks, copied), line.size());
        }
    }
    out.append(line.substr(std::min(copied, line.size())));
    return strGetCopy(out.c_str());
}

char* convertParamLine(const char* line, const SomEntry* entry, int rti)
{
    return convertSendLine(kParameterWords, line, entry, rti);
}

char* convertAttrLine(const char* line, const SomEntry* entry, int rti)
{
    return convertSendLine(kAttributeWords, line, entry, rti);
}

char* convertReceiveCode(const char* text, const SomEntry* entry, int rti)
{
    return convertSection(text, entry, rti, convertReceiveLine);
}

char* convertParamCode(const char* text, const SomEntry* entry, int rti)
{
    return convertSection(text, entry, rti, convertParamLine);
}

char* convertAttrCode(const char* text, const SomEntry* entry, int rti)
{
    return convertSection(text, entry, rti, convertAttrLine);
}

void warnOncePerGeneration(const char* title, const char* text)
{
    if (shownWarnings.insert(std::string(title) + '\n' + text).second)
        TWarningDlg::ShowWarning(title, text, 0);
}

void resetGenerationWarnings()
{
    shownWarnings.clear();
}

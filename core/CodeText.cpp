#include "core/CodeText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "core/CharClass.h"
#include "core/CurrentOptions.h"
#include "core/Str.h"
#include "core/StrDetail.h"

namespace {

struct Shortcut {
    std::string_view shortForm;
    std::string_view longForm;
};

// In the order they are applied.
constexpr Shortcut kShortcuts[] = {
    {"P:", "ply()->"},
    {"E:", "ent()->"},
    {"C:", "ctx()->"},
    {"S:", "scen()->"},
    {"L:", "logk()->"},
    {"K:", "know()->"},
    {"G:", "group()->"},
    {"R:", "qx_rtc->"},
    {"A:", "qx_amb->"},
    {"T:", "scen()->terrain.db->"},
    {"M:", "scen()->meshes.db->"},
    {"W:", "scen()->winds.db->"},
    {"V:", "scen()->roads.db->"},
    {"N:", "qx_rtc->networks->"},
    {"D:", "qx_rtc->getDatabase()->"},
    {"NET:", "qx_rtc->networks->"},
    {"CGI:", "((CigiMgr*)qx_rtc->networks->cigi)->"},
};

struct Scope {
    const char* name;
    int code;
};

constexpr Scope kScopes[] = {
    {"Context", 1},   {"Group", 2},   {"Logic", 3},       {"Knowledge", 4},   {"Model", 5},
    {"Entity", 6},    {"Scenario", 7}, {"Network", 8},    {"Socket", 9},      {"FedItem", 10},
    {"Player", 11},   {"Component", 12}, {"Unit", 13},    {"Master", 13},     {"Members", 14},
    {"Batch", 15},    {"DisPdu", 16}, {"Formation", 18}, {"FlightPlan", 19}, {"HMI", 20},
    {"Packet", 24},
};

struct TypeMapping {
    const char* from;
    const char* to;
    bool byPart = false;  // the name contains from, in any case; else it equals it, in any case
};

// In the order they are tried.
constexpr TypeMapping kCppToHla[] = {
    {"bool", "HLAboolean"},
    {"octet", "HLAoctet"},
    {"char", "HLAoctet"},
    {"string", "HLAstring", true},
    {"short", "HLAshort"},
    {"int", "HLAinteger"},
    {"long", "HLAlong"},
    {"float", "HLAfloat"},
    {"double", "HLAdouble"},
    {"unsigned short", "UnsignedShort"},
    {"unsigned int", "UnsignedInteger"},
    {"unsigned long", "UnsignedLong"},
};

constexpr TypeMapping kHlaToCpp[] = {
    {"boolean", "bool"},
    {"HLAboolean", "bool"},
    {"HLAoctet", "char"},
    {"HLAstring", "std::string"},
    {"HLAshort", "short"},
    {"HLAinteger", "int"},
    {"HLAlong", "long"},
    {"HLAfloat", "float"},
    {"HLAdouble", "double"},
    {"HLAoctetPairBE", "short"},
    {"HLAoctetPairLE", "short"},
    {"HLAfloat32BE", "float"},
    {"HLAfloat64BE", "double"},
    {"HLAinteger16BE", "short"},
    {"HLAinteger32BE", "int"},
    {"HLAinteger64BE", "long"},
    {"Unsignedinteger16BE", "short"},
    {"Unsignedinteger32BE", "int"},
    {"Unsignedinteger64BE", "long"},
    {"OMT13any", "char"},
    {"HLAinteger16LE", "short"},
    {"HLAinteger32LE", "int"},
    {"HLAinteger64LE", "long"},
    {"HLAinteger64Time", "long"},
    {"HLAfloat32LE", "float"},
    {"HLAfloat64LE", "double"},
    {"HLAfloat64Time", "double"},
    {"UnsignedShort", "unsigned short"},
    {"UnsignedInteger", "unsigned int"},
    {"UnsignedLong", "unsigned long"},
    {"RPRunsignedInteger8BE", "unsigned char"},
    {"RPRunsignedInteger16BE", "unsigned short"},
    {"RPRunsignedInteger32BE", "unsigned int"},
    {"RPRunsignedInteger64BE", "unsigned long"},
    {"string", "std::string", true},  // HLAunicodeString, HLAASCIIstring, MyString ...
};

// The small-case first letters of a table's rows that take an equal name, as bits.
template <size_t N>
constexpr std::array<std::uint64_t, 2> equalRowLetters(const TypeMapping (&table)[N])
{
    std::array<std::uint64_t, 2> bits{};
    for (const TypeMapping& type : table) {
        const unsigned letter = static_cast<unsigned char>(asciiLower(*type.from)) & 127u;
        if (!type.byPart)
            bits[letter >> 6] |= std::uint64_t{1} << (letter & 63u);
    }
    return bits;
}

template <size_t N>
constexpr size_t partRowCount(const TypeMapping (&table)[N])
{
    return static_cast<size_t>(std::count_if(std::begin(table), std::end(table), [](const TypeMapping& type) { return type.byPart; }));
}

// A table's rows that take a part of the name, in their order.
template <const auto& table>
constexpr std::array<const TypeMapping*, partRowCount(table)> partRows()
{
    std::array<const TypeMapping*, partRowCount(table)> rows{};
    size_t count = 0;
    for (const TypeMapping& type : table)
        if (type.byPart)
            rows[count++] = &type;
    return rows;
}

bool takesPart(const TypeMapping& type, std::string_view name)
{
    const std::string_view from = type.from;
    return name.size() >= from.size() && strdetail::find(name, from, false) != std::string_view::npos;
}

bool takesEqual(const TypeMapping& type, std::string_view name)
{
    const std::string_view from = type.from;
    auto sameLetter = [](char a, char b) { return asciiLower(a) == asciiLower(b); };
    return name.size() == from.size() && std::equal(name.begin(), name.end(), from.begin(), sameLetter);
}

// The mapping of the first row that takes the name; the name itself when none does. A name whose
// first letter starts no row that takes an equal name is only tried with the rows that take a
// part, and the others are compared from their first letter on.
template <const auto& table>
const char* mappedType(const char* name)
{
    static constexpr std::array<std::uint64_t, 2> kLetters = equalRowLetters(table);
    static constexpr auto kPartRows = partRows<table>();
    if (!name)
        return name;
    const std::string_view text = name;
    const char first = asciiLower(*name);
    const unsigned letter = static_cast<unsigned char>(first) & 127u;
    if (!((kLetters[letter >> 6] >> (letter & 63u)) & 1u)) {
        for (const TypeMapping* type : kPartRows)
            if (takesPart(*type, text))
                return type->to;
        return name;
    }
    for (const TypeMapping& type : table) {
        if (type.byPart ? takesPart(type, text) : asciiLower(*type.from) == first && takesEqual(type, text))
            return type.to;
    }
    return name;
}

constexpr const char* kBasicCTypeWords[] = {"unsigned", "signed", "bool", "char", "short",
                                            "int",      "long",   "float", "double"};

bool isBasicCTypeWord(const char* word)
{
    for (const char* basic : kBasicCTypeWords)
        if (strSame(word, basic))
            return true;
    return false;
}

// Sorted, for the binary search.
constexpr std::string_view kCppKeywords[] = {
    "alignas",   "alignof",      "and",        "and_eq",      "asm",          "auto",          "bitand",
    "bitor",     "bool",         "break",      "case",        "catch",        "char",          "char16_t",
    "char32_t",  "char8_t",      "class",      "co_await",    "co_return",    "co_yield",      "compl",
    "concept",   "const",        "const_cast", "consteval",   "constexpr",    "constinit",     "continue",
    "decltype",  "default",      "delete",     "do",          "double",       "dynamic_cast",  "else",
    "enum",      "explicit",     "export",     "extern",      "false",        "float",         "for",
    "friend",    "goto",         "if",         "inline",      "int",          "long",          "mutable",
    "namespace", "new",          "noexcept",   "not",         "not_eq",       "nullptr",       "operator",
    "or",        "or_eq",        "private",    "protected",   "public",       "register",      "reinterpret_cast",
    "requires",  "return",       "short",      "signed",      "sizeof",       "static",        "static_assert",
    "static_cast", "struct",     "switch",     "template",    "this",         "thread_local",  "throw",
    "true",      "try",          "typedef",    "typeid",      "typename",     "union",         "unsigned",
    "using",     "virtual",      "void",       "volatile",    "wchar_t",      "while",         "xor",
    "xor_eq",
};

// Every keyword starts with a lower-case letter, which spares most names the search.
bool isCppKeyword(std::string_view name)
{
    return !name.empty() && name[0] >= 'a' && name[0] <= 'z'
           && std::binary_search(std::begin(kCppKeywords), std::end(kCppKeywords), name);
}

// ASCII letters, digits and '_': a Latin-1 letter is no character of a C++ identifier.
constexpr std::array<bool, 256> kIdentChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[static_cast<size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return chars;
}();

bool isIdentChar(char c)
{
    return kIdentChars[static_cast<unsigned char>(c)];
}

std::string identChars(const char* name, const char* extra)
{
    // Each character meets the replacements, then the removals, then extra.
    std::string ident;
    ident.reserve(std::strlen(name));
    for (const char* at = name; *at; ++at) {
        char c = *at;
        if (c == '&')
            c = 'n';
        else if (c == '<' || c == '>' || c == '#' || c == '\r' || c == '\n')
            continue;
        else if (!isIdentChar(c))
            c = '_';
        if (extra && std::strchr(extra, c))
            c = '_';
        ident += c;
    }
    return ident;
}

// The text with every shortcut replaced by its long form, in one scan, as replacing each
// shortcut in turn with strReplaceWord's guard does. Every short form ends in a capital and its
// only ':', so forms meet only at their colon, where the first one in order that its guard lets
// through is replaced. A replacement changes nothing another form's guard looks at: the
// character before it (':' becomes '>') and the one after a colon (a capital becomes a small
// letter or '('), and a long form holds no ':' to make a new match.
std::string expandShortForms(std::string_view text)
{
    std::string expanded;
    size_t copied = 0;
    for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
        if (colon == 0 || !isAsciiUpper(text[colon - 1]))
            continue;
        for (const Shortcut& shortcut : kShortcuts) {
            const std::string_view shortForm = shortcut.shortForm;
            if (colon + 1 < shortForm.size() || text[colon - 1] != shortForm[shortForm.size() - 2])
                continue;
            const size_t start = colon + 1 - shortForm.size();
            if (text.substr(start, shortForm.size()) != shortForm || strdetail::wordGuarded(text, start))
                continue;
            expanded.append(text.substr(copied, start - copied)).append(shortcut.longForm);
            copied = colon + 1;
            break;
        }
    }
    return expanded.append(text.substr(copied));
}

// The expansions made lately, by code text: a generation expands the same few default texts
// for thousands of items. Each text has one place, by its hash, that the last text met there
// holds, so that the texts of single items pass without pushing the shared ones out for long.
class Expansions {
public:
    const std::string& of(std::string_view code)
    {
        Entry& entry = entries_[placeOf(code)];
        if (!entry.filled || entry.code != code) {
            entry.code.assign(code);
            entry.expanded = expand(entry.code.c_str());
            entry.filled = true;
        }
        return entry.expanded;
    }

private:
    // By the length and both ends only: the default texts are long, and the place needs no
    // more than to spread them.
    size_t placeOf(std::string_view code) const
    {
        constexpr size_t kEnd = 32;
        const std::hash<std::string_view> hash;
        const size_t ends = code.size() <= 2 * kEnd
                                ? hash(code)
                                : hash(code.substr(0, kEnd)) ^ (hash(code.substr(code.size() - kEnd)) * 31);
        return (ends ^ code.size()) % entries_.size();
    }

    static std::string expand(const char* code)
    {
        std::string expanded = expandShortForms(expandCastShortcut(expandCastShortcut(code, "P(", "ply"), "E(", "ent"));
        if (!expanded.empty() && expanded.back() != '\n')
            expanded += '\n';
        return expanded;
    }

    struct Entry {
        bool filled = false;
        std::string code;
        std::string expanded;
    };
    std::array<Entry, 512> entries_;
};

} // namespace

char* strToIdentChars(const char* name, const char* extra)
{
    return name ? strGetCopy(identChars(name, extra).c_str()) : nullptr;
}

namespace {

// Whether the name is its own stem: identifier characters only, the first no digit.
bool isOwnStem(std::string_view name)
{
    // A lambda, not the function's address: the table is read in line, not through a call for
    // each character.
    return !(!name.empty() && name[0] >= '0' && name[0] <= '9')
           && std::all_of(name.begin(), name.end(), [](char c) { return isIdentChar(c); });
}

// The same for a C string, walked to the first other character: the NUL is none, and no length
// is counted first.
bool isOwnStem(const char* name)
{
    if (*name >= '0' && *name <= '9')
        return false;
    while (kIdentChars[static_cast<unsigned char>(*name)])
        ++name;
    return !*name;
}

// The identifier characters of the name, a '_' before a leading digit.
std::string identStem(const char* name, const char* extra)
{
    std::string ident = identChars(name, extra);
    if (!ident.empty() && ident[0] >= '0' && ident[0] <= '9')
        ident.insert(ident.begin(), '_');
    return ident;
}

} // namespace

char* strToIdentStem(const char* name)
{
    if (!name)
        return nullptr;
    return isOwnStem(name) ? strGetCopy(name) : strdetail::poolCopy(identStem(name, nullptr));
}

char* strToIdent(const char* name, const char* extra)
{
    if (!name)
        return nullptr;
    // Most names are identifiers already, which extra characters that are no identifier's leave
    // as they are.
    const bool extraKeepsIdents = !extra || std::none_of(extra, extra + std::strlen(extra), isIdentChar);
    if (extraKeepsIdents && isOwnStem(name) && !isCppKeyword(name))
        return strGetCopy(name);
    std::string ident = identStem(name, extra);
    if (isCppKeyword(ident))
        ident += '_';
    return strdetail::poolCopy(ident);
}

bool isCppIdentifier(const char* name)
{
    return name && isCppIdentifier(std::string_view(name));
}

bool isCppIdentifier(std::string_view name)
{
    return !name.empty() && isOwnStem(name) && !isCppKeyword(name);
}

const char* identName(const char* name)
{
    // Every keyword starts with a small letter.
    return name && isOwnStem(name) && !(isAsciiLower(*name) && isCppKeyword(name)) ? name : strToIdent(name);
}

const char* identStemName(const char* name)
{
    return name && isOwnStem(name) ? name : strToIdentStem(name);
}

namespace {

// Whether the code may hold a shortcut: each ends in a ':' after a capital ("P:") or after the
// ')' of a cast ("P(Pilot):"), which the "::" of qualified names are not.
bool mayHoldShortcut(const char* code)
{
    for (const char* colon = std::strchr(code, ':'); colon; colon = std::strchr(colon + 1, ':'))
        if (colon > code && (isAsciiUpper(colon[-1]) || colon[-1] == ')'))
            return true;
    return false;
}

} // namespace

ExpandedCode expandedCode(const char* code)
{
    if (!code)
        return {};
    if (!preprocessUserCode())
        return {code, ""};
    if (!mayHoldShortcut(code))
        return {code, *code && strLastChar(code) != '\n' ? "\n" : ""};
    static Expansions expansions;
    return {expansions.of(code), ""};
}

const char* expandCodeShortcuts(const char* code)
{
    const ExpandedCode expanded = expandedCode(code);
    if (expanded.text.data() == code && expanded.lineEnd.empty())
        return code;
    return strdetail::poolJoin({expanded.text, expanded.lineEnd});
}

char* expandCastShortcut(const char* code, const char* prefix, const char* accessor)
{
    char* expanded = strGetCopy(code);
    if (!expanded || !prefix || !*prefix)
        return expanded;
    const size_t prefixLength = strlen(prefix);
    while (const char* start = strstr(expanded, prefix)) {
        const char* typeName = start + prefixLength;
        const char* close = typeName + strcspn(typeName, ")\r\n");
        if (*close != ')' || close[1] != ':')
            break;
        const int typeLength = static_cast<int>(close - typeName);
        char* type = strGetNCopy(typeName, typeLength);
        char* shortcut = strAdd3(prefix, type, "):");
        char* cast = strAdd(strAdd3("((", type, "*)"), strAdd(accessor, "())->"));
        expanded = strReplace(shortcut, cast, expanded);
    }
    return expanded;
}

const char* cppTypeToHla(const char* name)
{
    return mappedType<kCppToHla>(name);
}

const char* hlaTypeToCpp(const char* name)
{
    return mappedType<kHlaToCpp>(name);
}

int isBasicCType(const char* text)
{
    char* words = strGetCopy(text);
    if (!words)
        return 0;
    strOneSpace(words);
    strTrimRight(strTrimLeft(words, ' '), ' ');
    if (!*words)
        return 0;
    const int count = strWordCount(words);
    for (int n = 1; n <= count; ++n)
        if (!isBasicCTypeWord(strGetField(words, n, ' ')))
            return 0;
    return 1;
}

int scopeCode(const char* name)
{
    for (const Scope& scope : kScopes)
        if (name && strcmp(name, scope.name) == 0)
            return scope.code;
    return 0;
}

const char* scopeName(int code)
{
    // From the end, so that 13 names "Master" rather than "Unit".
    for (auto scope = std::rbegin(kScopes); scope != std::rend(kScopes); ++scope)
        if (scope->code == code)
            return scope->name;
    return "???";
}

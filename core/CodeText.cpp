#include "core/CodeText.h"

#include <cstring>
#include <iterator>

#include "core/CurrentOptions.h"
#include "core/Str.h"

namespace {

struct Shortcut {
    const char* shortForm;
    const char* longForm;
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
    const char* cpp;
    const char* hla;
    bool byPart = false;  // the name contains cpp, in any case; else it equals it, in any case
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

constexpr const char* kBasicCTypeWords[] = {"unsigned", "signed", "bool", "char", "short",
                                            "int",      "long",   "float", "double"};

bool isBasicCTypeWord(const char* word)
{
    for (const char* basic : kBasicCTypeWords)
        if (strSame(word, basic))
            return true;
    return false;
}

} // namespace

char* strToIdent(const char* name, const char* extra)
{
    char* ident = strGetCopy(name);
    if (!ident)
        return nullptr;
    // One pass: each character meets the replacements, then the removals, then extra.
    char* kept = ident;
    for (const char* at = ident; *at; ++at) {
        char c = *at;
        if (std::strchr(" -/.,;\t", c))
            c = '_';
        else if (c == '&')
            c = 'n';
        if (std::strchr("<>#\r\n", c))
            continue;
        if (extra && std::strchr(extra, c))
            c = '_';
        *kept++ = c;
    }
    *kept = 0;
    return ident;
}

const char* expandCodeShortcuts(const char* code)
{
    if (!code || !preprocessUserCode())
        return code;
    const char* expanded = expandCastShortcut(expandCastShortcut(code, "P(", "ply"), "E(", "ent");
    for (const Shortcut& shortcut : kShortcuts)
        if (strstr(expanded, shortcut.shortForm))
            expanded = strReplaceWord(shortcut.shortForm, shortcut.longForm, expanded, true);
    if (*expanded && strLastChar(expanded) != '\n')
        expanded = strAdd(expanded, "\n");
    return expanded;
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
    for (const TypeMapping& type : kCppToHla)
        if (type.byPart ? strFind(type.cpp, name, false) != nullptr : strSame(name, type.cpp))
            return type.hla;
    return name;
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

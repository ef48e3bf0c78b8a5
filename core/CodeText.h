#pragma once

#include <string_view>

// Text operations on user code and names shared by the generators and dialogs. Texts they build
// are pool texts (core/Str.h); the mappings return fixed texts or their own argument.

// A C++ identifier made from a name: '&' becomes 'n', '<', '>', '#', CR and LF are removed,
// every other byte that is no ASCII letter, digit or '_' becomes '_' (blanks, '-', '/', '.',
// quotes, Latin-1 letters...), and every character of extra becomes '_'; a leading digit gets
// a '_' before it and a C++ keyword one after it. Null gives null.
char* strToIdent(const char* name, const char* extra = nullptr);
// Whether the name is a C++ identifier as it stands: not empty and unchanged by strToIdent.
bool isCppIdentifier(const char* name);
bool isCppIdentifier(std::string_view name);
// strToIdent without its two word rules: the characters of object names, so that numbered
// names ("4") and "default" keep their text.
char* strToIdentChars(const char* name, const char* extra = nullptr);
// strToIdent without its keyword rule: a name that starts a longer identifier of the generated
// code ("<name>_Lgk"), where a keyword is one no more but a leading digit still is.
char* strToIdentStem(const char* name);
// The same identifiers without a copy of a name that is one already: the name itself then, else
// the pool text. For names that outlive their use, such as an object's.
const char* identName(const char* name);
const char* identStemName(const char* name);

// The user code with its shortcuts expanded ("P:" becomes "ply()->", "P(Pilot):" becomes
// "((Pilot*)ply())->" ...) and ended with a line feed; the code itself when the database's
// "Preprocess User-Code" option is off.
const char* expandCodeShortcuts(const char* code);
// The same text in two pieces to write in turn, without a pool copy: the code or its kept
// expansion (valid until further codes are expanded), then "\n" or "". Null gives two empty
// pieces.
struct ExpandedCode {
    std::string_view text;
    std::string_view lineEnd;
};
ExpandedCode expandedCode(const char* code);

// Expands every cast shortcut prefix + type + "):" of the code into "((type*)accessor())->",
// from the first shortcut on, until one that is not closed by "):" on its line.
char* expandCastShortcut(const char* code, const char* prefix, const char* accessor);

// The HLA basic type of a C++ type name; the name itself when it has none.
const char* cppTypeToHla(const char* name);
// The C++ type of an HLA or OMT basic type name ("HLAinteger64BE" gives "long", a name holding
// "string" "std::string"); the name itself when it has none.
const char* hlaTypeToCpp(const char* name);

// 1 when every blank-separated word of the text is a basic C type word ("unsigned", "int" ...).
int isBasicCType(const char* text);

// The code of a reaction scope name ("Context" 1 ... "Packet" 24); 0 for any other name.
int scopeCode(const char* name);
// The scope name of a code; "???" for any other code.
const char* scopeName(int code);

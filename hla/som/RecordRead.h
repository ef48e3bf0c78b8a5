#pragma once

// The line readers of the HLA records: each logs where the record broke off.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/HeapText.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "model/entities/DModRep.h"

// The next string token; null, logged with the place, when the file ends before it.
inline const char* nextToken(FILE* file, const char* what)
{
    if (onlySpaceLeft(file)) {
        readFailure(file, strAdd("the ", what));
        return nullptr;
    }
    return loadString(file);
}

// Reads a line of numbers; false, logged with the line's place, when one is missing.
template <typename... T>
bool loadLine(FILE* file, const char* what, T&... values)
{
    const long at = std::ftell(file);
    if (loadNumbers(file, values...) == static_cast<int>(sizeof...(T)))
        return true;
    readFailure(file, what, at);
    return false;
}

// A string token into a fixed field of owner, cut to it with a log line.
template <size_t N>
bool loadField(FILE* file, char (&field)[N], const char* owner, const char* what)
{
    const char* text = nextToken(file, what);
    if (text)
        setItemField(field, text, owner, what);
    return text != nullptr;
}

// Writes the description as one line of single spaces, keeping that form; only a text with a
// tab or two blanks in a row changes.
inline void saveSemantics(FILE* file, HeapText& semantics)
{
    const char* held = semantics.get();
    if (held && (std::strchr(held, '\t') || std::strstr(held, "  "))) {
        std::string text = held;
        strOneSpace(text.data());
        semantics.set(text.c_str());
    }
    saveString(file, semantics.get());
}

inline bool loadSemantics(FILE* file, HeapText& semantics, const char* what)
{
    const char* text = nextToken(file, what);
    if (text)
        semantics.set(text);
    return text != nullptr;
}

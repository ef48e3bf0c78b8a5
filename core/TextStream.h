#pragma once

// Character reading as the files' readers expect it, the same in every locale: white space is
// blank, tab, CR, LF, VT and FF, and a CR LF pair reads as one LF (files made on Windows).

#include "core/CharClass.h"

#include <cstdio>

namespace text_stream {

inline bool isSpace(int c)
{
    return c != EOF && isAsciiSpace(static_cast<char>(c));
}

// Reads past a run of white space (also none); the first other character, EOF at the end.
inline int nextNonSpace(FILE* file)
{
    int c;
    while ((c = getc_unlocked(file)) != EOF && isSpace(c)) {
    }
    return c;
}

// Skips a run of white space (also none).
inline void skipSpace(FILE* file)
{
    int c = nextNonSpace(file);
    if (c != EOF)
        ungetc(c, file);
}

// The next character, a CR LF pair read as '\n'; EOF at the end.
inline int getChar(FILE* file)
{
    int c = getc_unlocked(file);
    if (c == '\r') {
        int next = getc_unlocked(file);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            ungetc(next, file);
    }
    return c;
}

} // namespace text_stream

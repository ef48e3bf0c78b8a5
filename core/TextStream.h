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

// Puts back the character just read, as ungetc does: within the stdio buffer by stepping back
// over it, without the call and its lock.
inline void unread(int c, FILE* file)
{
    if (file->_IO_read_ptr > file->_IO_read_base
        && static_cast<unsigned char>(file->_IO_read_ptr[-1]) == static_cast<unsigned char>(c)) {
        --file->_IO_read_ptr;
        file->_flags &= ~_IO_EOF_SEEN;
    } else {
        std::ungetc(c, file);
    }
}

// The bytes read ahead into the stream's buffer and not taken yet: all of them follow the
// position in the file, so a count of records of a byte or more each that is no larger fits.
inline long bufferedBytes(const FILE* file)
{
    return file->_IO_read_end - file->_IO_read_ptr;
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
        unread(c, file);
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
            unread(next, file);
    }
    return c;
}

} // namespace text_stream

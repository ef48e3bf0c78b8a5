#pragma once

// Character reading as the files' readers expect it, the same in every locale: white space is
// blank, tab, CR, LF, VT and FF, and a CR LF pair reads as one LF (files made on Windows).

#include "core/CharClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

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

// Steps over the white space at the start of the bytes read ahead; whether another byte ends
// the run there, which the stream's position is then at.
inline bool skipBufferedSpace(FILE* file)
{
    char* at = file->_IO_read_ptr;
    char* end = file->_IO_read_end;
    while (at < end && isAsciiSpace(*at))
        ++at;
    file->_IO_read_ptr = at;
    return at < end;
}

// Reads past a run of white space (also none); the first other character, EOF at the end.
inline int nextNonSpace(FILE* file)
{
    int c;
    do {
        if (skipBufferedSpace(file))
            return static_cast<unsigned char>(*file->_IO_read_ptr++);
        // The bytes read ahead are used up: this read fills the buffer again.
        c = getc_unlocked(file);
    } while (isSpace(c));
    return c;
}

// Skips a run of white space (also none).
inline void skipSpace(FILE* file)
{
    if (skipBufferedSpace(file))
        return;
    int c = nextNonSpace(file);
    if (c != EOF)
        unread(c, file);
}

// The first byte of white space from at on before end, else end. The bytes are taken a word at a
// time while a word is left: a word without a byte up to ' ' holds none.
inline char* spaceOrEnd(char* at, char* end)
{
    while (end - at >= 8) {
        const uint64_t marks = lowByteMarks(wordAt(at));
        if (marks == 0) {
            at += 8;
            continue;
        }
        at += markedByte(marks);
        if (isAsciiSpace(*at))
            return at;
        ++at;
    }
    while (at < end && !isAsciiSpace(*at))
        ++at;
    return at;
}

// Reads a word, the bytes up to white space or the end of the file, keeping the first keep of
// them in word; answers the count kept. The bytes read ahead are taken in runs.
inline size_t readWord(FILE* file, char* word, size_t keep)
{
    size_t n = 0;
    for (;;) {
        char* at = file->_IO_read_ptr;
        char* end = file->_IO_read_end;
        char* stop = spaceOrEnd(at, end);
        const size_t take = std::min(static_cast<size_t>(stop - at), keep - n);
        std::memcpy(word + n, at, take);
        n += take;
        file->_IO_read_ptr = stop;
        if (stop < end)
            return n;
        // The bytes read ahead are used up: this read fills the buffer again.
        const int c = getc_unlocked(file);
        if (c == EOF)
            return n;
        if (isSpace(c)) {
            unread(c, file);
            return n;
        }
        if (n < keep)
            word[n++] = static_cast<char>(c);
    }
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

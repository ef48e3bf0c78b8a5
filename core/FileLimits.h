#pragma once

// What a reader needs to refuse a record that claims more than its file holds, and to say
// where it stopped.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

// "<path>:<line>" of the offset at (-1: where the reader stands); "<stream>" for a stream
// without a path. The reader's position is kept.
std::string streamPlace(FILE* file, long at = -1);

// Writes "<path>:<line>: cannot read <what>" to the GUI log, the line of the offset at (-1: where
// the reader stands); returns 0 for the reader to answer.
int readFailure(FILE* file, const char* what, long at = -1);

// The bytes from the position to the end of the file; -1 when the stream cannot tell.
long bytesLeft(FILE* file);

// Reads the "%d\n" number of the records of a list (what names them, "events"). 0, logged
// with the place, when there is no number, when it is negative or when the rest of the file
// could not hold that many records.
int loadCount(FILE* file, const char* what, int32_t& count);
// The checks of loadCount for a count already read from the offset at.
int countReadFits(FILE* file, const char* what, int32_t count, long at);

// Whether nothing but white space is left; the white space is read.
bool onlySpaceLeft(FILE* file);

// Whether the last byte of the file is a line end, as every writer leaves it; the position is
// kept.
bool endsInLineEnd(FILE* file);

// 1 when nothing but white space follows the record of a file; else 0, logged with the place.
int readToEnd(FILE* file);

// One line without its end ("\n" or "\r\n"), read whatever its length; 0 at the end of the
// file.
int readWholeLine(FILE* file, std::string& line);
// The next line without its end, at most size - 1 characters of it: the rest of a longer line is
// dropped and cut (when given) set. False at the end of the file or on a read error.
bool readBoundedLine(FILE* file, char* line, size_t size, bool* cut = nullptr);

// Nesting deeper than this is a broken record, not a tree: the bound of the recursive readers.
inline constexpr int kMaxRecordDepth = 200;

// The largest magnitude of a diagram coordinate or size a reader takes: sums, halves and zooms
// of such values stay within the int range. A diagram of a good file lies far within it.
inline constexpr long long kMaxDiagramValue = 1 << 24;

// Whether every value read for a diagram lies within kMaxDiagramValue of the origin.
template <typename... T>
bool onDiagram(T... values)
{
    return ((values >= -kMaxDiagramValue && values <= kMaxDiagramValue) && ...);
}

// The largest magnitude of a point a diagram derives from its values, as an arrow's end on its
// node's far anchor (a place and a size or two, each within kMaxDiagramValue).
inline constexpr long long kMaxDiagramReach = 4 * kMaxDiagramValue;

// Whether every derived point read lies within kMaxDiagramReach of the origin.
template <typename... T>
bool inDiagramReach(T... values)
{
    return ((values >= -kMaxDiagramReach && values <= kMaxDiagramReach) && ...);
}

// Whether every floating-point value read is a number, neither NaN nor infinite.
template <typename... T>
bool allFinite(T... values)
{
    return (std::isfinite(values) && ...);
}

#pragma once

// The string library: pooled temporary texts and the C-string functions shared by the
// file readers, the code generators and the dialogs.
//
// THE POOL RULE. Every function documented as returning a "pool" text hands out a buffer
// from a ring of 1024 pooled strings. That text stays valid until 1024 further pool
// requests have been made (its slot is then reused and overwritten) or until strFreeAll()
// runs, whichever comes first. Never free() a pool text. To keep a text, copy it at once
// (strAlloc gives a heap copy that the caller releases with free()). strLock() keeps one
// buffer out of the ring until strUnlock().
//
// Conventions of this header:
// - Texts are 8-bit (Latin-1) and zero-terminated. Letters, digits and case are those of
//   the "C" locale (ASCII), whatever the user's locale: bytes 0x80-0xFF are never letters
//   and keep their case.
// - A null text argument gives a null result (or 0, or "" where a function says so) and
//   touches no memory.
// - Functions that return a text return a pool copy even where the result equals the
//   argument, so that a result never aliases the caller's text.
// - "heap" results are malloc'ed: the caller releases them with free().
// - "in place" functions change their text argument and return it.
// - "pointer" results point into the text argument (overloads keep the constness of the
//   argument, as the C library's strchr does in C++).
// - Flags named exact compare case-sensitively when set and ignoring case when clear.

#include "core/Array.h"

#include <concepts>

// ---------------------------------------------------------------------------------------
// Pool and copies

// Pool buffer of n+1 bytes holding "". Reuses the slot's buffer when it is large enough.
// When every slot is locked, prints "strGetNew() too many strings locked!\n" on standard
// output and returns a heap buffer that the next strFreeAll() releases. n < 0 counts as 0.
char* strGetNew(int n);
// Raises the lock count of the slot holding this buffer; a locked slot is never handed
// out. Null or a buffer that is not a pool buffer does nothing.
void strLock(const char* buffer);
// Sets the lock count of the slot holding this buffer back to 0 (not a decrement).
void strUnlock(const char* buffer);
// Frees every pool buffer, locked or not, and the overflow buffers. No pool text may be
// held across it.
void strFreeAll();
// Exit clean-up: strFreeAll(), then every release function registered with
// onFreeGlobalStrings(), in the order of registration.
void freeGlobalStrings();
// Registers a function that freeGlobalStrings() calls (cached texts of other modules).
// Registering the same function again does nothing.
void onFreeGlobalStrings(void (*release)());

// Heap copy; null gives null.
char* strAlloc(const char* text);
// Heap block of n bytes holding ""; n < 1 gives null.
char* strAllocN(int n);
// Pool copy; null gives null.
char* strGetCopy(const char* text);
// Pool working copy (used by the case and trim functions); null gives null.
char* strGetDup(const char* text);
// Pool copy of the first n characters (the whole text when shorter); null gives null.
char* strGetNCopy(const char* text, int n);
// Pool buffer of n+1 bytes (strGetNew) holding the first n characters of text; null gives "".
char* strGetNewCopy(const char* text, int n);

// ---------------------------------------------------------------------------------------
// Joining and building (pool results; a null text counts as "")

// a + b.
char* strAdd(const char* a, const char* b);
// a + b + c.
char* strAdd3(const char* a, const char* b, const char* c);
// a + " " + b when both are non-empty, else a + b.
char* strAddSpaced(const char* a, const char* b);
// text followed by the character c.
char* strAddChar(const char* text, char c);
// n copies of c. n = 0 (or less) gives a constant "" that is not a pool buffer.
char* strFill(int n, char c);
// n spaces, n limited to 0..256.
char* strSpaces(int n);
// For every occurrence of key, the rest of its line after the key (up to CR, LF or the
// end), all concatenated without separators. "" when there is none, or for a null text or
// an empty key.
char* strCollectAfter(const char* text, const char* key);
// Non-empty scope: the scope with every "::" replaced by "_", then "_", then the name
// ("A::B", "n" gives "A_B_n"); empty or null scope: the name. At most 255 characters.
char* strScopedName(const char* scope, const char* name);

// ---------------------------------------------------------------------------------------
// Replacing and inserting (pool results; a null replacement counts as "")

// Every non-overlapping exact occurrence of oldText, left to right, replaced by newText.
// A null text gives null; an empty or null oldText gives a copy of the text.
char* strReplace(const char* oldText, const char* newText, const char* text);
// As strReplace, first occurrence only.
char* strReplaceFirst(const char* oldText, const char* newText, const char* text);
// As strReplace. With guarded set, an occurrence that does not start the text is left
// alone when the character before it is a letter, a digit or a double quote, or when the
// character two places after its start is ':', '/' or '\\'.
char* strReplaceWord(const char* oldText, const char* newText, const char* text, bool guarded);
// The part from the first startKey through the end of the first endKey replaced by
// newText; the text unchanged when a key is missing or the end key does not lie after the
// start key.
char* strReplaceRange(const char* startKey, const char* endKey, const char* newText,
                      const char* text);
// insert placed after the first occurrence of key, or with atLineEnd before the line break
// (CR or LF) that ends the key's line. An empty or absent key, or with atLineEnd a key on
// a last line without a line break, appends insert at the end.
char* strInsertAfter(const char* insert, const char* text, const char* key, bool atLineEnd);
// As strInsertAfter at the last occurrence of key.
char* strInsertAfterLast(const char* insert, const char* text, const char* key, bool atLineEnd);
// Removes every generated block marked for key: a block starts at a "//>>" marker whose
// next occurrence of key starts less than 11 characters after the marker's start, and
// ends with the line of the next "//<<" after that key (its line break stays; the text
// before the marker on its line stays). Without a "//<<" everything from the marker on is
// removed. Repeats until no such block is left.
char* strRemoveMarked(const char* key, const char* text);

// ---------------------------------------------------------------------------------------
// Searching and testing

// First occurrence of sub in text (exact first; when not found and exact is clear, ignoring
// case). Null when not found or either is null.
const char* strFind(const char* sub, const char* text, bool exact);
// strFind, but null when the match lies after the first line feed.
const char* strFindOnLine(const char* sub, const char* text, bool exact);
// strFind of an occurrence whose preceding character (if any) and following character are
// delimiters (isDelimiter) or the end of the text.
const char* strFindWord(const char* word, const char* text, bool exact);
// First c in text; null for a null text.
const char* strChr(char c, const char* text);
// Equal ignoring case; either null gives false.
bool strSame(const char* a, const char* b);
// Exact prefix test; a null text gives false, a null prefix true.
bool strStartsWith(const char* text, const char* prefix);
// text ends with suffix; false when the suffix is longer or either is null.
bool strEndsWith(const char* suffix, const char* text, bool exact);
// sub occurs (strFind) and only spaces and tabs precede it; an empty sub gives false.
bool strIsLeading(const char* sub, const char* text, bool exact);
// The first characters other than space and tab, before any line feed, are "//" or "/*".
bool strIsComment(const char* line);
// word occurs exactly at text + offset (false when offset lies outside the text).
bool strMatchAt(const char* text, int offset, const char* word);
// list equals word, or one of its space-separated words equals word exactly.
bool strHasWord(const char* list, const char* word);
// Non-empty, not starting with white space, and wholly consumed by strtod in the "C" locale.
bool isNumber(const char* text);
// "localhost" ignoring case, or a dotted IPv4 address: four decimal numbers 0 to 255.
bool isIpAddress(const char* text);
// c is a line feed, carriage return, tab, space or one of / - + = * > < & | ] [ : ; , ( ).
bool isDelimiter(char c);
// Last character; 0 for null or "".
char strLastChar(const char* text);
// First LF, CR or the terminating zero; null for a null text.
const char* strLineEnd(const char* text);
// Start of the line holding position (after the previous LF, or text); null when either
// is null. position must lie inside text.
const char* lineStartOf(const char* text, const char* position);

// ---------------------------------------------------------------------------------------
// Counting (a null text counts 0)

// Non-overlapping exact occurrences of sub; 0 for a null or empty sub.
int strCount(const char* text, const char* sub);
// Occurrences found by repeated strFind, each search starting one character after the
// previous match (overlaps count).
int strCountMatches(const char* sub, const char* text, bool exact);
int strCountChar(char c, const char* text);
int strCharCount(const char* text, char c);
// CR and LF characters.
int strCountLines(const char* text);
// ASCII letters.
int strCountLetters(const char* text);
// '0' to '9'.
int strCountDigits(const char* text);
// Fields of strExplode(text, ' ').
int strWordCount(const char* text);
// Length of the longest line (CR and LF both end a line).
int strMaxLine(const char* text);
// Sum of the characters taken as signed 8-bit values.
int strCheckSum(const char* text);

// ---------------------------------------------------------------------------------------
// Removing (pool results)

// The first exact occurrence of sub removed.
char* strRemove(const char* text, const char* sub);
// Every c removed.
char* strRemoveChar(const char* text, char c);
// Every LF and CR removed.
char* strRemoveNewlines(const char* text);
// Every part from an occurrence of key through the end of its line (line feed included)
// removed, then spaces and tabs trimmed at both ends.
char* strRemoveFromKey(const char* text, const char* key);
// Line comments and block comments removed (a line that held only blanks and a line
// comment disappears with its line feed), then spaces and tabs trimmed at both ends. With
// stopAtCode, only the comments and blanks before the first code character are dropped.
char* strNoComment(const char* code, bool stopAtCode);
// As strNoComment for block comments only, without the final trimming.
char* strNoBlockComment(const char* code, bool stopAtCode);
// Everything between an open character and the next close character removed; the two
// delimiters stay unless dropDelims is set. An open without a close is kept as it is.
char* strCutBetween(const char* text, char open, char close, bool dropDelims);
// The last c, the run of c directly before it and everything after it removed
// ("a/b//c" with '/' gives "a/b"); the text when c does not occur.
char* strCutLast(const char* text, char c);
// Every space replaced by c.
char* strSpaceTo(char c, const char* text);
// A text of n or more characters becomes its first n-3 characters and "..."; n < 3 counts
// as 3.
char* strShorten(const char* text, int n);

// ---------------------------------------------------------------------------------------
// In-place editors (each returns its text argument; null is returned unchanged)

// Removes leading spaces and c characters.
char* strTrimLeft(char* text, char c);
// Removes trailing spaces and c characters.
char* strTrimRight(char* text, char c);
// Removes leading c characters.
char* strTrimStart(char* text, char c);
// Removes trailing c characters (strips '/' and '\\' from folder names).
char* strTrimEnd(char* text, char c);
// Removes every c.
char* strStripChar(char* text, char c);
// Ends the text at the first c.
char* strCutAt(char* text, char c);
// Every from becomes to.
char* strReplaceChar(char from, char to, char* text);
// Removes every c.
char* strDelChar(char c, char* text);
// Removes every c between the end of an occurrence of startKey and the next endKey, for
// every such pair in turn. An empty startKey means the start of the text and an empty
// endKey its end; then only that one range is treated. Unchanged when a key is null or
// not found.
char* strDelCharIn(char c, char* text, const char* startKey, const char* endKey);
// Tabs become spaces, then runs of spaces shrink to one.
char* strOneSpace(char* text);
// Every LF, CR and c becomes a space.
char* strBlankBreaks(char* text, char c);
// From each occurrence of key, deletes the first space that follows on the same line;
// stops at the first line break, '/', double quote or end of text met before a space.
char* strUnspaceAfter(const char* key, char* text);

// ---------------------------------------------------------------------------------------
// Extracting

// Pool: the n-th field (from 1; n < 1 counts as 1) of the text split at every sep (empty
// fields count); "" when there is no such field.
char* strGetField(const char* text, int n, char sep);
// Pool: from the first open character to the next close character or line feed; keep
// includes the delimiters. "" when open does not occur.
char* strGetBetween(const char* text, char open, char close, bool keep);
// Pool: the text between the first open and the next close; with no open the text before
// the first close; with open but no close everything after open; "" otherwise.
char* strGetInside(const char* text, char open, char close);
// Pool: the text after the first startKey up to the next endKey, or to the end when endKey
// is null or absent; null when startKey does not occur.
char* strGetAfterKey(const char* text, const char* startKey, const char* endKey);
// strGetAfterKey without end key.
char* strGetAfter(const char* text, const char* key);
// Pool: the part before the first c; null when c does not occur.
char* strGetBefore(const char* text, char c);
// Pool: the part before the first c; "" when c does not occur.
char* strGetBeforeChar(const char* text, char c);
// Pool: the part after the first c; "" when c does not occur.
char* strGetAfterChar(const char* text, char c);
// Pointer just after the first c; null when none.
const char* strAfterChar(const char* text, char c);
// Pointer just after the last c; the text itself when none.
const char* strAfterLast(const char* text, char c);
// Pool: the whole line holding position (which lies inside text), without its line feed.
char* strGetLine(const char* text, const char* position);
// Pool: the parenthesised block that starts at the first occurrence of key (which begins
// with '(', as "(Class") at *cursor, through its matching ')'; parentheses inside double
// quotes do not count. *cursor moves past the ')' and the character after it (never past
// the end). When the key is absent: "" and *cursor stays. When the block is not closed:
// "strGetBlock(<key>... is not closed!\n" on standard output, "" and *cursor stays.
char* strGetBlock(const char* key, const char** cursor);
// Pool: after the first occurrence of key (ignoring case), the text up to the first ')' or
// the second double quote, leading spaces and tabs trimmed and every double quote removed;
// "" when the key is absent or the value is not closed.
char* strGetQuoted(const char* key, const char* text);
// Pool: from the first '(' (included) to the next space or ')' (excluded), as "(Class";
// "" when there is none.
char* strGetTagName(const char* text);
// Pool: skips delimiters; a token starts with a letter, a digit, '-' or '#' (null
// otherwise) and runs to the next delimiter. When a token is returned and next is not
// null, *next receives the position after it.
char* strGetToken(const char* text, const char** next);
// The n-th token (from 1) by repeated strGetToken; null when there is none.
char* strGetNthToken(int n, const char* text);
// Pool: a token when the text starts with a letter, "#" + token when it starts with '#'
// and a letter; null otherwise.
char* strGetIdent(const char* text);
// Pool: skips to the first digit, '-' or '+'; takes one leading sign, then digits and '.'.
// When next is not null, *next receives the position after it.
char* strGetNumber(const char* text, const char** next);
// The n-th number (from 1) by repeated strGetNumber; null when there is none.
char* strGetNthNumber(int n, const char* text);
// Splits a trailing run of digits and '.' off a name ("Tank12" gives "Tank" and "12") into
// two static buffers, overwritten by the next call: base holds up to 79 characters, number
// up to 19 (longer parts are cut). No such run: the whole name and "". All digits: the
// whole name and a null number. Null or empty name: null for both. Either output may be
// null.
void strSplitNumber(const char* name, char** base, char** number);
// Collects the digits and '.' of the text into one pool text and its letters into another
// (at most 15 characters each), stopping at a space or tab once both have begun ("30 hz"
// gives "30" and "hz"). Null gives null for both. Either output may be null.
void strSplitRate(const char* text, char** number, char** unit);

// ---------------------------------------------------------------------------------------
// Case (pool results; null gives null)

char* strLower(const char* text);
char* strUpper(const char* text);
// First character in upper case.
char* strUpFirst(const char* text);
// First character in lower case.
char* strLowFirst(const char* text);
// First character a lower-case letter: strUpFirst; an upper-case letter: strLowFirst; else
// a copy of the text.
char* strToggleFirst(const char* text);
// Lower case with the first character in upper case.
char* strCapital(const char* text);
// The first character and every character after a space in upper case, the others kept.
char* strTitle(const char* text);

// ---------------------------------------------------------------------------------------
// Lists (items are strAlloc copies; the list should release them with free())

// Cleans the list with its own mode, then appends (duplicates allowed) each field of the
// text: fields end at sep or tab, a run of separators counts as one, leading spaces and
// tabs of a field are skipped, line feeds are dropped, empty fields are not added. A null
// text leaves the list empty.
void strExplodeTo(const char* text, char sep, Array<char>& list);
// A new list labelled "strExplode" filled by strExplodeTo; the caller deletes it.
FArray<char>* strExplode(const char* text, char sep);
// Appends every line (split at LF; a CR stays in its line; empty lines are added as "");
// a last part without LF is added when not empty.
void strSplitLines(const char* text, Array<char>& list);

// ---------------------------------------------------------------------------------------
// Number texts (pool results, "C" locale)

// "%d".
char* intToStr(int value);
// The character as a text of one.
char* charToStr(char c);
// "%f" when decimals < 0, else that many decimals; a text that ends in ".0" loses it
// (10.0 with 1 decimal gives "10"). At most 20 characters: fewer decimals are written when
// the text would be longer, and exponent form when even the integer part does not fit.
char* doubleToStr(double value, int decimals);

// ---------------------------------------------------------------------------------------
// Mutable overloads of the pointer results, chosen for a char* text (a const or null text
// takes the functions above).

template <class C>
concept MutableChar = std::same_as<C, char>;

template <MutableChar C>
C* strFind(const char* sub, C* text, bool exact)
{
    return const_cast<C*>(strFind(sub, static_cast<const C*>(text), exact));
}
template <MutableChar C>
C* strFindOnLine(const char* sub, C* text, bool exact)
{
    return const_cast<C*>(strFindOnLine(sub, static_cast<const C*>(text), exact));
}
template <MutableChar C>
C* strFindWord(const char* word, C* text, bool exact)
{
    return const_cast<C*>(strFindWord(word, static_cast<const C*>(text), exact));
}
template <MutableChar C>
C* strChr(char c, C* text)
{
    return const_cast<C*>(strChr(c, static_cast<const C*>(text)));
}
template <MutableChar C>
C* strLineEnd(C* text)
{
    return const_cast<C*>(strLineEnd(static_cast<const C*>(text)));
}
template <MutableChar C>
C* lineStartOf(C* text, const char* position)
{
    return const_cast<C*>(lineStartOf(static_cast<const C*>(text), position));
}
template <MutableChar C>
C* strAfterChar(C* text, char c)
{
    return const_cast<C*>(strAfterChar(static_cast<const C*>(text), c));
}
template <MutableChar C>
C* strAfterLast(C* text, char c)
{
    return const_cast<C*>(strAfterLast(static_cast<const C*>(text), c));
}

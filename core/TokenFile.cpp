#include "core/TokenFile.h"

#include "core/CharClass.h"
#include "core/TextStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <sys/stat.h>

namespace {

constexpr unsigned char kTokenCR = 0xA3;      // CR in a string token, blank in a character token
constexpr unsigned char kTokenLF = 0xAC;      // LF in a string token
constexpr unsigned char kBlockCR = 0xBD;      // CR or leading blank in a text block
constexpr unsigned char kBlockLF = 0xBC;      // LF in a text block

char tokenBuffer[kMaxTokenLength + 1];
// A token as saveString writes it, with its line end.
char savedToken[kMaxTokenLength + 1];

// Walks a text with the string flag of the block form: a double quote toggles it unless
// exactly one backslash precedes it; a line break ends a string.
class StringState {
public:
    // Feeds text[i]; true while it lies inside a string literal.
    bool step(const char* text, size_t i)
    {
        char c = text[i];
        if (isLineBreak(c))
            inString = false;
        else if (c == '"' && !escaped(text, i))
            inString = !inString;
        return inString;
    }
    bool inside() const { return inString; }

private:
    static bool escaped(const char* text, size_t i)
    {
        return i >= 1 && text[i - 1] == '\\' && !(i >= 2 && text[i - 2] == '\\');
    }
    bool inString = false;
};

// The bytes that change the string flag or that the block form turns into others.
constexpr std::array<bool, 256> kBlockStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {static_cast<unsigned char>('\n'), static_cast<unsigned char>('\r'),
                            static_cast<unsigned char>('"'), kBlockCR, kBlockLF})
        stops[c] = true;
    return stops;
}();

// The index of the first byte of text from i on that is one of kBlockStops, or length.
size_t nextStop(const char* text, size_t i, size_t length)
{
    while (i < length && !kBlockStops[static_cast<unsigned char>(text[i])])
        ++i;
    return i;
}

// Block encoding in place; returns the new length. A line break that falls inside a string
// literal (a line whose double quotes do not pair) is kept as a raw LF: it ends the string for
// the reader as well, so the reader's string flag always matches the writer's.
size_t encodeBlock(char* text)
{
    size_t length = std::strlen(text);
    const char* firstCR = std::strchr(text, '\r');
    size_t out = firstCR ? static_cast<size_t>(firstCR - text) : length;
    for (size_t i = out; i < length; ++i) {
        if (!(text[i] == '\r' && text[i + 1] == '\n'))
            text[out++] = text[i];
    }
    text[out] = 0;
    // Leading blanks, a lone CR among them, all read back as blanks: each is written as one.
    for (size_t i = 0; i < out && std::strchr(" \t\v\f\r", text[i]); ++i)
        text[i] = '\r';

    StringState state;
    for (size_t i = nextStop(text, 0, out); i < out; i = nextStop(text, i + 1, out)) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isLineBreak(text[i])) {
            bool wasInString = state.inside();
            state.step(text, i);
            if (wasInString)
                text[i] = '\n';
            else
                text[i] = static_cast<char>(c == '\r' ? kBlockCR : kBlockLF);
        } else if (!state.step(text, i) && (c == kBlockCR || c == kBlockLF)) {
            text[i] = ' ';
        }
    }
    return out;
}

void decodeBlock(char* text, size_t length)
{
    StringState state;
    // Any other byte leaves the string flag as it is and stays.
    for (size_t i = nextStop(text, 0, length); i < length; i = nextStop(text, i + 1, length)) {
        if (state.step(text, i))
            continue;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == kBlockCR)
            text[i] = ' ';
        else if (c == kBlockLF)
            text[i] = '\n';
    }
}

} // namespace

namespace token_detail {

int writeNumberText(FILE* file, const char* text, int length, char after)
{
    // The number and its trailing character under one lock of the stream.
    flockfile(file);
    const bool put = fwrite_unlocked(text, 1, length, file) == static_cast<size_t>(length)
                     && putc_unlocked(after, file) != EOF;
    funlockfile(file);
    return put ? length + 1 : -1;
}

int writeLine(FILE* file, const char* head, size_t length, const char* text)
{
    const size_t textLength = std::strlen(text);
    flockfile(file);
    const bool put = fwrite_unlocked(head, 1, length, file) == length
                     && fwrite_unlocked(text, 1, textLength, file) == textLength && putc_unlocked('\n', file) != EOF;
    funlockfile(file);
    return put ? static_cast<int>(length + textLength + 1) : -1;
}

void skipSpace(FILE* file)
{
    text_stream::skipSpace(file);
}

int readNumberText(FILE* file, bool floating, char* text, int capacity)
{
    int n = 0;
    // A text longer than the buffer is read past and is no number: cut, it would read as another.
    bool cut = false;
    auto put = [&](int c) {
        if (n < capacity - 1)
            text[n++] = static_cast<char>(c);
        else
            cut = true;
    };
    auto isDigit = [](int c) { return c != EOF && isAsciiDigit(static_cast<char>(c)); };
    auto isLetter = [](int c) { return c != EOF && isAsciiLetter(static_cast<char>(c)); };

    int c = text_stream::nextNonSpace(file);
    if (c == '-')
        put(c);
    if (c == '-' || c == '+')
        c = getc_unlocked(file);
    int digits = 0;
    if (floating && isLetter(c)) {              // "inf", "nan"
        for (; isLetter(c); c = getc_unlocked(file), ++digits)
            put(c);
    } else {
        for (; isDigit(c); c = getc_unlocked(file), ++digits)
            put(c);
        if (floating && c == '.') {
            put(c);
            for (c = getc_unlocked(file); isDigit(c); c = getc_unlocked(file), ++digits)
                put(c);
        }
        if (floating && digits > 0 && (c == 'e' || c == 'E')) {
            put(c);
            c = getc_unlocked(file);
            if (c == '-' || c == '+') {
                put(c == '-' ? '-' : '+');
                c = getc_unlocked(file);
            }
            for (; isDigit(c); c = getc_unlocked(file))
                put(c);
        }
    }
    if (c != EOF)
        text_stream::unread(c, file);
    text[n] = 0;
    return digits > 0 && !cut ? n : 0;
}

namespace {

// The end of the number text that starts at p, as readNumberText reads it, when it ends before
// end; null when it reaches end, starts with '+' (which the copy drops) or would not fit in
// capacity. digits counts its digits.
const char* numberEnd(const char* p, const char* end, bool floating, int capacity, int& digits)
{
    const char* start = p;
    auto isDigit = [&](const char* at) { return at < end && isAsciiDigit(*at); };
    auto digitsFrom = [&](const char* at) {
        for (; isDigit(at); ++at)
            ++digits;
        return at;
    };
    digits = 0;
    if (p < end && *p == '-')
        ++p;
    else if (p < end && *p == '+')
        return nullptr;
    if (floating && p < end && isAsciiLetter(*p)) {     // "inf", "nan"
        for (; p < end && isAsciiLetter(*p); ++p)
            ++digits;
    } else {
        p = digitsFrom(p);
        if (floating && p < end && *p == '.')
            p = digitsFrom(p + 1);
        if (floating && digits > 0 && p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p < end && (*p == '-' || *p == '+'))
                ++p;
            for (; isDigit(p); ++p) {
            }
        }
    }
    return p < end && p - start < capacity ? p : nullptr;
}

} // namespace

namespace {

// The powers of ten that a double holds exactly; a float holds the first eleven.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <typename F>
bool exactDecimalOf(const char* p, int length, F& value)
{
    // A mantissa and a power of ten that F holds exactly: their quotient is rounded once.
    constexpr uint64_t kMaxMantissa = uint64_t{1} << std::numeric_limits<F>::digits;
    constexpr int kMaxPower = std::is_same_v<F, float> ? 10 : 22;
    const char* end = p + length;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* point = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(end - p)));
    if (end - p == (point ? 1 : 0))
        return false;
    // The zeros that end a fraction add nothing to the value.
    if (point) {
        while (end > point + 1 && end[-1] == '0')
            --end;
    }
    if ((end - p) - (point ? 1 : 0) > kSummedDigits)
        return false;
    uint64_t mantissa = 0;
    // Each byte's value above '0' plus 246: 256 or more for a byte that is no digit.
    unsigned notDigits = 0;
    for (const char* at = p; at < end; ++at) {
        if (at == point)
            continue;
        const unsigned digit = static_cast<unsigned char>(*at - '0');
        notDigits |= digit + (256 - 10);
        mantissa = mantissa * 10 + digit;
    }
    if (notDigits > 255)
        return false;
    const long power = point ? end - point - 1 : 0;
    if (mantissa > kMaxMantissa || power > kMaxPower)
        return false;
    const F quotient = static_cast<F>(mantissa) / static_cast<F>(kExactPowers[power]);
    value = negative ? -quotient : quotient;
    return true;
}

} // namespace

bool exactDecimal(const char* text, int length, double& value)
{
    return exactDecimalOf(text, length, value);
}

bool exactDecimal(const char* text, int length, float& value)
{
    return exactDecimalOf(text, length, value);
}

int numberText(FILE* file, bool floating, char* text, int capacity, const char*& begin)
{
    text_stream::skipBufferedSpace(file);
    const char* start = file->_IO_read_ptr;
    const char* bufferEnd = file->_IO_read_end;
    int digits = 0;
    const char* end = numberEnd(start, bufferEnd, floating, capacity, digits);
    if (!end) {
        begin = text;
        return readNumberText(file, floating, text, capacity);
    }
    file->_IO_read_ptr = const_cast<char*>(end);
    begin = start;
    return digits > 0 ? static_cast<int>(end - start) : 0;
}

} // namespace token_detail

namespace {

// The byte a string token writes for a character of its text.
constexpr char tokenByte(char c)
{
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
        return '@';
    if (c == '\r')
        return static_cast<char>(kTokenCR);
    if (c == '\n')
        return static_cast<char>(kTokenLF);
    return c;
}

// The character a string token reads for a byte of the file.
constexpr char textByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == '@')
        return ' ';
    if (u == kTokenCR)
        return '\r';
    if (u == kTokenLF)
        return '\n';
    return c;
}

// The two as tables, for the loops over a token's bytes.
template <char (*map)(char)>
constexpr std::array<char, 256> kByteMap = [] {
    std::array<char, 256> bytes{};
    for (int c = 0; c < 256; ++c)
        bytes[static_cast<size_t>(c)] = map(static_cast<char>(c));
    return bytes;
}();

char mapped(const std::array<char, 256>& bytes, char c)
{
    return bytes[static_cast<unsigned char>(c)];
}

// Whether the token read into the buffer is the empty token, "***" and its NUL: the first four
// bytes, one load. A shorter token's NUL comes before the third '*'.
bool isEmptyToken(const char* buffer)
{
    constexpr uint32_t kEmptyTokenHead = [] {
        uint32_t head = 0;
        for (int i = 3; i >= 0; --i)
            head = head << 8 | static_cast<unsigned char>(kEmptyToken[i]);
        return head;
    }();
    uint32_t head;
    std::memcpy(&head, buffer, sizeof head);
    return head == kEmptyTokenHead;
}

}  // namespace

bool keptByStringToken(const char* text)
{
    if (!text)
        return true;
    if (std::strcmp(text, kEmptyToken) == 0)
        return false;
    for (const char* c = text; *c; ++c)
        if (textByte(tokenByte(*c)) != *c)
            return false;
    return true;
}

double savedNumber(double value)
{
    char text[token_detail::kNumberTextSize<double>];
    const char* end = token_detail::putNumber(text, value);
    double read = value;
    std::from_chars(text, end, read);
    return read;
}

int saveString(FILE* file, const char* text)
{
    if (!text || !*text)
        text = kEmptyToken;
    size_t n = strnlen(text, kMaxTokenLength);
    for (size_t i = 0; i < n; ++i)
        savedToken[i] = mapped(kByteMap<tokenByte>, text[i]);
    savedToken[n++] = '\n';
    return std::fwrite(savedToken, 1, n, file) == n ? static_cast<int>(n) : -1;
}

bool sameStringToken(const char* first, const char* second)
{
    // The empty text writes the empty token itself.
    const auto asWritten = [](const char* text) { return text && std::strcmp(text, kEmptyToken) != 0 ? text : ""; };
    first = asWritten(first);
    second = asWritten(second);
    for (int n = 0; n < kMaxTokenLength && (first[n] || second[n]); ++n)
        if (!first[n] || !second[n] || tokenByte(first[n]) != tokenByte(second[n]))
            return false;
    return true;
}

char* loadString(FILE* file)
{
    text_stream::skipSpace(file);
    const size_t n = text_stream::readWord(file, tokenBuffer, kMaxTokenLength);
    tokenBuffer[n] = 0;
    text_stream::skipSpace(file);
    if (isEmptyToken(tokenBuffer)) {
        tokenBuffer[0] = 0;
        return tokenBuffer;
    }
    for (char* p = tokenBuffer; *p; ++p)
        *p = mapped(kByteMap<textByte>, *p);
    return tokenBuffer;
}

int saveLine(FILE* file, const char* text)
{
    return token_detail::writeLine(file, "", 0, text);
}

int saveChar(FILE* file, char c)
{
    const char token[] = {c == ' ' ? static_cast<char>(kTokenCR) : c, '\n'};
    return std::fwrite(token, 1, sizeof token, file) == sizeof token ? static_cast<int>(sizeof token) : -1;
}

char loadChar(FILE* file)
{
    int c = text_stream::getChar(file);
    if (c == EOF)
        return 0;
    text_stream::skipSpace(file);
    return c == kTokenCR ? ' ' : static_cast<char>(c);
}

void saveText(FILE* file, char* text)
{
    size_t length = text ? encodeBlock(text) : 0;
    saveNumbers(file, length);
    if (length > 0)
        std::fwrite(text, 1, length, file);
    if (text)
        decodeBlock(text, length);
}

namespace {

// Turns each CR LF pair of the bytes [from, to) of block into LF, as text_stream::getChar reads
// them, looking past a CR at the end into the file; returns the new end.
size_t foldLineEnds(FILE* file, char* block, size_t from, size_t to)
{
    // The bytes before the first CR stay where they are.
    const void* firstCr = std::memchr(block + from, '\r', to - from);
    if (!firstCr)
        return to;
    size_t kept = static_cast<size_t>(static_cast<const char*>(firstCr) - block);
    for (size_t i = kept; i < to; ++i) {
        char c = block[i];
        if (c == '\r') {
            if (i + 1 < to) {
                if (block[i + 1] == '\n') {
                    c = '\n';
                    ++i;
                }
            } else {
                int next = getc_unlocked(file);
                if (next == '\n')
                    c = '\n';
                else if (next != EOF)
                    ungetc(next, file);
            }
        }
        block[kept++] = c;
    }
    return kept;
}

} // namespace

bool loadText(FILE* file, char*& text)
{
    text = nullptr;
    long count = 0;
    if (loadNumbers(file, count) != 1 || count < 0)
        return false;
    if (count == 0)
        return true;
    // The buffer grows with the bytes actually read, so that a wrong count in a broken file
    // never asks for more memory than the file holds.
    const size_t wanted = static_cast<size_t>(count);
    size_t capacity = std::min(wanted, size_t{65536});
    char* block = static_cast<char*>(std::malloc(capacity + 1));
    size_t n = 0;
    while (n < wanted) {
        if (n == capacity) {
            capacity = std::min(2 * capacity, wanted);
            block = static_cast<char*>(std::realloc(block, capacity + 1));
        }
        const size_t got = std::fread(block + n, 1, capacity - n, file);
        if (got == 0)
            break;
        n = foldLineEnds(file, block, n, n + got);
    }
    if (n < wanted) {
        std::free(block);
        return false;
    }
    block[n] = 0;
    decodeBlock(block, n);
    // A block whose text ends at its first byte (a NUL) holds no text: it reads as the empty
    // block it writes back as.
    if (block[0] == 0) {
        std::free(block);
        return true;
    }
    text = block;
    return true;
}

char* loadText(FILE* file)
{
    char* text = nullptr;
    loadText(file, text);
    return text;
}

void normalizeCodeText(char* text)
{
    if (text)
        decodeBlock(text, encodeBlock(text));
}

bool blockLosesBytes(const char* text)
{
    StringState state;
    for (size_t i = 0; text && text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!state.step(text, i) && (c == kBlockCR || c == kBlockLF))
            return true;
    }
    return false;
}

size_t encodeCodeText(char* text)
{
    return text ? encodeBlock(text) : 0;
}

void decodeCodeText(char* text, size_t length)
{
    if (text)
        decodeBlock(text, length);
}

bool countFits(FILE* file, long long count)
{
    if (count < 0)
        return false;
    // A count within the bytes read ahead into the stream's buffer fits: no system call needed.
    if (count <= text_stream::bufferedBytes(file))
        return true;
    struct stat st;
    long at = std::ftell(file);
    if (at < 0 || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    return count <= static_cast<long long>(st.st_size) - at;
}

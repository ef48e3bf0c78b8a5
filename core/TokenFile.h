#pragma once

// The text format of every database file: lines of numbers separated by tabs, texts as string
// tokens ("%s\n", blanks as '@', CR as 0xA3, LF as 0xAC, empty as "***"), single characters as
// character tokens and multi-line texts as blocks (a byte-count line, then the bytes).
//
// Files are written with '\n'; readers also take "\r\n". Numbers are read and written in the "C"
// form whatever the process locale. A reader reads values in the order they were written; every
// read skips the white space before its value and after it (blanks, tabs, CR, LF, VT, FF).

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

// The string token of the empty text.
inline constexpr const char* kEmptyToken = "***";

// Longest text a string token holds; longer texts are cut on write and on read.
inline constexpr int kMaxTokenLength = 2047;

// Writes the string token of text; null and "" write "***". Tabs, vertical tabs and form feeds,
// which would split the token, are written as blanks. Returns the count written, < 0 on error.
int saveString(FILE* file, const char* text);
// Whether the two texts write the same string token, as a text and the one read back from its
// token ("a@b" and "a b", a CR and its mark).
bool sameStringToken(const char* first, const char* second);
// Reads a string token into a module buffer valid until the next loadString; "" at the end of
// the file. A longer token is cut at kMaxTokenLength and the rest of it skipped.
char* loadString(FILE* file);

// Writes text as it is, without a string token's mapping, and '\n': the line "%s\n" writes, at
// once. Returns the count written, < 0 on error.
int saveLine(FILE* file, const char* text);

// Writes the character token ("%c\n", a blank as 0xA3). Returns the count written.
int saveChar(FILE* file, char c);
// Reads exactly one character (white space included) and the white space after it; 0 at the end.
char loadChar(FILE* file);

// Writes a text block and leaves text in the form loadText will give back (CR LF becomes LF, a
// lone CR a blank, 0xBC and 0xBD outside string literals blanks). Null writes an empty block.
void saveText(FILE* file, char* text);
// Reads a text block into text: a heap text the caller releases with free(), null for an empty
// block or one whose first byte is a NUL. False, with text null, when the count is missing or the file ends inside the block.
bool loadText(FILE* file, char*& text);
// As above; null also for a block that could not be read whole.
char* loadText(FILE* file);
// Gives text, in place, the form a save and load would give it.
void normalizeCodeText(char* text);
// Whether a text block would turn a byte of the text into a blank: 0xBC or 0xBD outside a
// string literal.
bool blockLosesBytes(const char* text);
// Whether the rest of the file can hold count elements, each of at least one line: a count
// that is negative or larger than the bytes left is a broken record. True for a stream whose
// size is unknown and a non-negative count.
bool countFits(FILE* file, long long count);

// Whether the string token of text reads back as text: not for "***", nor for a text holding
// '@', a tab, vertical tab or form feed, or the bytes that stand for CR and LF.
bool keptByStringToken(const char* text);

// The encoding of a text block, in place, for records that write the bytes apart from their
// count: answers the encoded length. decodeCodeText undoes it on the first length bytes.
size_t encodeCodeText(char* text);
void decodeCodeText(char* text, size_t length);

namespace token_detail {

template <typename T>
concept Number = (std::integral<T> || std::floating_point<T>) && !std::same_as<T, bool>
                 && !std::same_as<T, char>;

int writeNumberText(FILE* file, const char* text, int length, char after);
// Writes the length bytes of head, then text and '\n', under one lock of the stream; answers the
// count written, < 0 on error.
int writeLine(FILE* file, const char* head, size_t length, const char* text);
// Reads the text of one number after skipping white space; its length, 0 when none starts there
// or when it is longer than capacity - 1 (the text is read past either way).
int readNumberText(FILE* file, bool floating, char* text, int capacity);
// As readNumberText, but a number that ends inside the stdio buffer is read in place: begin is
// set to its text, in the buffer or in text.
int numberText(FILE* file, bool floating, char* text, int capacity, const char*& begin);
void skipSpace(FILE* file);
// The value of a plain decimal text ("-12.500000": no exponent) whose digits and scale the type
// holds exactly, from one correctly rounded division: the value from_chars gives. False for any
// other text.
bool exactDecimal(const char* text, int length, double& value);
bool exactDecimal(const char* text, int length, float& value);

// The longest text saveNumber writes for a value of the type: sign, digits and six decimals.
template <Number T>
inline constexpr int kNumberTextSize = std::floating_point<T> ? std::numeric_limits<T>::max_exponent10 + 9
                                                               : std::numeric_limits<T>::digits10 + 2;

// Writes the text of value, integers in decimal and floating-point values fixed with six
// decimals, into the kNumberTextSize<T> bytes from at; answers its end.
template <Number T>
char* putNumber(char* at, T value)
{
    if constexpr (std::floating_point<T>)
        return std::to_chars(at, at + kNumberTextSize<T>, static_cast<double>(value), std::chars_format::fixed, 6)
            .ptr;
    else
        return std::to_chars(at, at + kNumberTextSize<T>, value).ptr;
}

template <Number T>
int saveNumber(FILE* file, T value, char after)
{
    char text[kNumberTextSize<T>];
    return writeNumberText(file, text, static_cast<int>(putNumber(text, value) - text), after);
}

enum class NumberRead { Stored, DoesNotFit, NoNumber };

// The most digits whose decimal value 64 bits hold whatever they are.
inline constexpr int kSummedDigits = std::numeric_limits<uint64_t>::digits10;

// The value of count digits (no more than kSummedDigits) after a sign, as from_chars reads the
// text into value: a negative text fits no unsigned type and is no number for it.
template <std::integral T>
NumberRead integerValue(const char* digits, int count, bool negative, T& value)
{
    uint64_t magnitude = 0;
    for (const char* at = digits; at < digits + count; ++at)
        magnitude = magnitude * 10 + static_cast<uint64_t>(*at - '0');
    if constexpr (std::is_unsigned_v<T>) {
        if (negative)
            return NumberRead::NoNumber;
    }
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (magnitude > kLargest + (negative ? 1 : 0))
        return NumberRead::DoesNotFit;
    // The two's complement of the magnitude, which the conversion to T takes modulo its size.
    value = static_cast<T>(negative ? ~magnitude + 1 : magnitude);
    return NumberRead::Stored;
}

template <Number T>
NumberRead loadNumber(FILE* file, T& value)
{
    char text[400];
    const char* begin = text;
    int length = numberText(file, std::floating_point<T>, text, sizeof text, begin);
    if (length == 0)
        return NumberRead::NoNumber;
    // An integer's text is an optional '-' and digits: added up here unless there are many.
    if constexpr (std::integral<T>) {
        const bool negative = *begin == '-';
        if (length - negative <= kSummedDigits)
            return integerValue(begin + negative, length - negative, negative, value);
    }
    T parsed{};
    if constexpr (std::same_as<T, double> || std::same_as<T, float>) {
        if (exactDecimal(begin, length, parsed)) {
            value = parsed;
            return NumberRead::Stored;
        }
    }
    auto [ptr, ec] = std::from_chars(begin, begin + length, parsed);
    if (ec == std::errc::result_out_of_range)
        return NumberRead::DoesNotFit;
    if (ec != std::errc() || ptr == begin)
        return NumberRead::NoNumber;
    value = parsed;
    return NumberRead::Stored;
}

} // namespace token_detail

// Writes one numeric line: the values separated by tabs, then '\n'; integers in decimal,
// floating-point values as "%lf" writes them in the "C" locale (fixed, six decimals).
// Returns the count written, < 0 on error.
template <token_detail::Number... T>
int saveNumbers(FILE* file, T... values)
{
    static_assert(sizeof...(T) > 0);
    // The line is made whole, each value followed by its separator, and written at once.
    char line[((token_detail::kNumberTextSize<T> + 1) + ...)];
    char* at = line;
    ((at = token_detail::putNumber(at, values), *at++ = '\t'), ...);
    at[-1] = '\n';
    const size_t length = static_cast<size_t>(at - line);
    return std::fwrite(line, 1, length, file) == length ? static_cast<int>(length) : -1;
}

// Writes a number and a text on one line, as "%d\t%s\n" writes them: the value as saveNumbers
// writes it, a tab, the text as it is. Returns the count written, < 0 on error.
template <token_detail::Number T>
int saveLine(FILE* file, T value, const char* text)
{
    char head[token_detail::kNumberTextSize<T> + 1];
    char* end = token_detail::putNumber(head, value);
    *end++ = '\t';
    return token_detail::writeLine(file, head, static_cast<size_t>(end - head), text);
}

// The value a numeric line gives back once value is written into it: its six decimals read again.
double savedNumber(double value);

// Reads a numeric line written by saveNumbers (or by "%d\t%hd\n"-style formats): each value
// after any white space, then the white space after the last one. A number that does not fit
// its value is read past and leaves the value unchanged, and the values after it are still read,
// as scanf reads them; a text that is no number stops the reading, leaving it and the rest
// unchanged. Returns the count of values stored, less than their number when one failed.
template <token_detail::Number... T>
int loadNumbers(FILE* file, T&... values)
{
    static_assert(sizeof...(T) > 0);
    using token_detail::NumberRead;
    int stored = 0;
    bool numbers = true;
    auto read = [&](auto& value) {
        NumberRead result = token_detail::loadNumber(file, value);
        stored += result == NumberRead::Stored ? 1 : 0;
        return result != NumberRead::NoNumber;
    };
    ((numbers = numbers && read(values)), ...);
    if (numbers)
        token_detail::skipSpace(file);
    return stored;
}

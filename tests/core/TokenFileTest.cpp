#include "TestPaths.h"
#include "core/TextStream.h"
#include "core/TokenFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File tempStream()
{
    return File(std::tmpfile());
}

File streamWith(const std::string& bytes)
{
    return File(streamOf(bytes));
}

struct FreeText {
    void operator()(char* p) const { std::free(p); }
};
using Text = std::unique_ptr<char, FreeText>;

std::string textOr(const Text& text, const char* none)
{
    return text ? std::string(text.get()) : std::string(none);
}

// Runs check on a stream of the bytes after 0 to 7 blanks, read through a stdio buffer of each
// size: the buffer ends at every place of a short text. check also gets the stream's bytes.
void forEachBufferEnd(const std::string& bytes, std::initializer_list<size_t> bufferSizes,
                      const std::function<void(FILE*, const std::string&)>& check)
{
    for (size_t bufferSize : bufferSizes) {
        for (int pad = 0; pad < 8; ++pad) {
            SCOPED_TRACE(bytes.substr(0, 10) + " buffer " + std::to_string(bufferSize) + " pad " + std::to_string(pad));
            std::vector<char> buffer(bufferSize);
            File f = tempStream();
            std::setvbuf(f.get(), buffer.data(), _IOFBF, buffer.size());
            const std::string padded = std::string(pad, ' ') + bytes;
            std::fwrite(padded.data(), 1, padded.size(), f.get());
            std::rewind(f.get());
            check(f.get(), padded);
        }
    }
}

void forEachBufferEnd(const std::string& bytes, std::initializer_list<size_t> bufferSizes,
                      const std::function<void(FILE*)>& check)
{
    forEachBufferEnd(bytes, bufferSizes, [&](FILE* f, const std::string&) { check(f); });
}

// ---- string tokens

struct StringCase {
    const char* text;
    std::string written;
    std::string readBack;
};

TEST(StringToken, WritesTheMappedTextAndReadsItBack)
{
    const StringCase cases[] = {
        {"a b", "a@b\n", "a b"},
        {nullptr, "***\n", ""},
        {"", "***\n", ""},
        {"x\ny", "x\xACy\n", "x\ny"},
        {"x\ry", "x\xA3y\n", "x\ry"},
        {" lead  trail ", "@lead@@trail@\n", " lead  trail "},
        {"a@b", "a@b\n", "a b"},
        {"***", "***\n", ""},
        {"C:\\Db\\x.ent", "C:\\Db\\x.ent\n", "C:\\Db\\x.ent"},
        {"tab\there\vv\ff", "tab@here@v@f\n", "tab here v f"},
        {"caf\xE9", "caf\xE9\n", "caf\xE9"},
        {"x\xACy\xA3", "x\xACy\xA3\n", "x\ny\r"},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        File f = tempStream();
        EXPECT_EQ(saveString(f.get(), c.text), static_cast<int>(c.written.size()));
        EXPECT_EQ(streamBytes(f.get()), c.written);
        std::rewind(f.get());
        EXPECT_EQ(std::string(loadString(f.get())), c.readBack);
        EXPECT_EQ(keptByStringToken(c.text), !c.text || c.readBack == c.text);
        EXPECT_TRUE(sameStringToken(c.text, c.readBack.c_str()));
        EXPECT_FALSE(sameStringToken(c.text, (c.readBack + "z").c_str()));
    }
}

TEST(StringToken, TokensFollowEachOtherWhateverTheWhiteSpace)
{
    File f = streamWith("first \t\r\n\r\n  second\nthird");
    EXPECT_STREQ(loadString(f.get()), "first");
    EXPECT_STREQ(loadString(f.get()), "second");
    EXPECT_STREQ(loadString(f.get()), "third");
    EXPECT_STREQ(loadString(f.get()), "");
    EXPECT_TRUE(std::feof(f.get()));
}

TEST(StringToken, AnOverLongTokenIsCutAndTheNextValueStillReads)
{
    File f = streamWith(std::string(3000, 'x') + "\nnext\n42\n");
    EXPECT_EQ(std::string(loadString(f.get())), std::string(kMaxTokenLength, 'x'));
    EXPECT_STREQ(loadString(f.get()), "next");
    int n = 0;
    EXPECT_EQ(loadNumbers(f.get(), n), 1);
    EXPECT_EQ(n, 42);

    File w = tempStream();
    saveString(w.get(), std::string(3000, 'y').c_str());
    EXPECT_EQ(streamBytes(w.get()), std::string(kMaxTokenLength, 'y') + "\n");
}

TEST(StringToken, TokensReadTheSameWhereverTheStreamBufferEnds)
{
    const std::string longToken(3000, 'y');
    const struct {
        std::string bytes;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a@b c\r\n", {"a b", "c"}},
        {"***\tx", {"", "x"}},
        {"abcdefghij\n\n\vk", {"abcdefghij", "k"}},
        {"\xAC\xA3tail\f@", {"\n\rtail", " "}},
        {longToken + " z\n", {longToken.substr(0, kMaxTokenLength), "z"}},
        {longToken, {longToken.substr(0, kMaxTokenLength)}},
    };
    for (const auto& c : cases) {
        forEachBufferEnd(c.bytes, {1, 4, 4096}, [&](FILE* f) {
            for (const std::string& token : c.tokens)
                EXPECT_EQ(loadString(f), token);
            EXPECT_EQ(std::string(loadString(f)), "");
            EXPECT_EQ(std::fgetc(f), EOF);
        });
    }
}

// ---- white space

// The rest of the stream, read byte by byte.
std::string restOf(FILE* f)
{
    std::string rest;
    for (int c = std::getc(f); c != EOF; c = std::getc(f))
        rest += static_cast<char>(c);
    return rest;
}

TEST(WhiteSpace, ARunIsSkippedTheSameWhereverTheStreamBufferEnds)
{
    const struct {
        std::string bytes;
        int first;  // the character after the run, EOF for none
        std::string rest;
    } cases[] = {
        {"x", 'x', ""},
        {" \t\r\n\v\fy z ", 'y', " z "},
        {std::string(5000, ' ') + "\r\nq\n", 'q', "\n"},
        {"\r\n\r\n\t", EOF, ""},
        {"", EOF, ""},
        // Bytes that some locales take as white space, and control bytes, end the run.
        {"\xA0" "a", 0xA0, "a"},
        {"\n\x85", 0x85, ""},
        {"\x1C\x1F ", 0x1C, "\x1F "},
        {std::string("\t\0 ", 3), 0, " "},
    };
    for (const auto& c : cases) {
        forEachBufferEnd(c.bytes, {1, 4, 4096}, [&](FILE* f) {
            EXPECT_EQ(text_stream::nextNonSpace(f), c.first);
            EXPECT_EQ(restOf(f), c.rest);
        });
        forEachBufferEnd(c.bytes, {1, 4, 4096}, [&](FILE* f) {
            text_stream::skipSpace(f);
            EXPECT_EQ(std::feof(f) != 0, c.first == EOF && c.rest.empty());
            EXPECT_EQ(restOf(f), c.first == EOF ? "" : static_cast<char>(c.first) + c.rest);
        });
    }
}

TEST(WhiteSpace, ACharacterPutBackIsSkippedOrTakenLikeTheOthers)
{
    const struct {
        int putBack;
        int first;
        std::string rest;
    } cases[] = {{' ', 'b', " c"}, {'\n', 'b', " c"}, {'z', 'z', "b c"}, {'a', 'a', "b c"}};
    for (const auto& c : cases) {
        for (bool skip : {false, true}) {
            forEachBufferEnd("ab c", {1, 4096}, [&](FILE* f) {
                ASSERT_EQ(text_stream::nextNonSpace(f), 'a');
                std::ungetc(c.putBack, f);
                if (skip)
                    text_stream::skipSpace(f);
                else
                    EXPECT_EQ(text_stream::nextNonSpace(f), c.first);
                EXPECT_EQ(restOf(f), skip ? static_cast<char>(c.first) + c.rest : c.rest);
            });
        }
    }
}

// ---- runs of bytes, against reading them one by one

bool isCSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A word read a byte at a time: the first keep bytes kept, white space put back.
size_t wordByBytes(FILE* f, char* word, size_t keep)
{
    size_t n = 0;
    for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
        if (isCSpace(c)) {
            std::ungetc(c, f);
            break;
        }
        if (n < keep)
            word[n++] = static_cast<char>(c);
    }
    return n;
}

// Words of every byte value at each place, white space among them, some cut by the count kept:
// each word, and the byte after it, as reading byte by byte gives them.
TEST(Words, AWordReadsAsItsBytesReadOneByOneWhereverTheBufferEnds)
{
    for (size_t at : {0, 1, 6, 7, 8, 9, 15, 16, 19}) {
        std::string bytes;
        for (int value = 0; value < 256; ++value) {
            std::string word = "abcdefghijklmnopqrst";
            word[at] = static_cast<char>(value);
            bytes += word + (value % 3 == 0 ? "\n" : value % 3 == 1 ? " " : "\r\n\t");
        }
        for (size_t keep : {size_t{5}, size_t{64}}) {
            forEachBufferEnd(bytes, {1, 4, 4096}, [&](FILE* f, const std::string& padded) {
                SCOPED_TRACE("byte at " + std::to_string(at) + " keep " + std::to_string(keep));
                File byBytes = streamWith(padded);
                for (;;) {
                    char word[64];
                    char expected[64];
                    const size_t n = text_stream::readWord(f, word, keep);
                    ASSERT_EQ(n, wordByBytes(byBytes.get(), expected, keep));
                    ASSERT_EQ(std::string(word, n), std::string(expected, n));
                    const int next = std::getc(f);
                    ASSERT_EQ(next, std::getc(byBytes.get()));
                    if (next == EOF)
                        break;
                }
                EXPECT_TRUE(std::feof(f));
            });
        }
    }
}

// The text a string token's bytes read as, a byte at a time.
std::string textOfToken(const std::string& bytes)
{
    std::string text = bytes.substr(0, std::min(bytes.find('\0'), size_t{kMaxTokenLength}));
    if (text == kEmptyToken)
        return "";
    for (char& c : text) {
        if (c == '@')
            c = ' ';
        else if (c == '\xA3')
            c = '\r';
        else if (c == '\xAC')
            c = '\n';
    }
    return text;
}

// Texts of every byte value at each place, and of runs of the mapped bytes, of lengths about a
// word's and the longest token's.
std::vector<std::string> textsOfEveryByte()
{
    std::vector<std::string> texts;
    for (size_t length : {1, 7, 8, 9, 16, 17, 23})
        for (size_t at = 0; at < length; ++at)
            for (int value = 0; value < 256; ++value) {
                std::string text = std::string("abcdefghijklmnopqrstuvw").substr(0, length);
                text[at] = static_cast<char>(value);
                texts.push_back(text);
            }
    const std::string mapped = " \t\v\f\r\n@\xA3\xAC";
    for (size_t length = 1; length < 40; ++length) {
        std::string run;
        for (size_t i = 0; i < length; ++i)
            run += mapped[(i * 5 + length) % mapped.size()];
        texts.push_back(run);
    }
    texts.push_back(std::string(kMaxTokenLength - 1, '@') + "\n\xAC ");
    return texts;
}

TEST(StringToken, EveryByteAtEveryPlaceIsReadAsItsByteAloneWhereverTheBufferEnds)
{
    std::vector<std::string> tokens = {"***", "***x", "**", "*", std::string("***\0x", 5), std::string("**\0*", 4),
                                       "****", "@**", "\xA3\xAC@", std::string(5000, '\xAC')};
    for (const std::string& text : textsOfEveryByte())
        if (std::none_of(text.begin(), text.end(), isCSpace))
            tokens.push_back(text);
    for (size_t length = 1; length < 20; ++length) {
        std::string run;
        for (size_t i = 0; i < length; ++i)
            run += "@\xA3\xAC*"[(i * 3 + length) % 4];
        tokens.push_back(run);
    }
    std::string bytes;
    for (size_t i = 0; i < tokens.size(); ++i)
        bytes += tokens[i] + (i % 2 ? "\n" : "\t \r\n");
    forEachBufferEnd(bytes, {1, 4, 4096}, [&](FILE* f) {
        for (const std::string& token : tokens)
            ASSERT_EQ(loadString(f), textOfToken(token)) << token.substr(0, 30);
        EXPECT_STREQ(loadString(f), "");
        EXPECT_TRUE(std::feof(f));
    });
}

// ---- text lines

TEST(TextLine, WritesTheTextAsItIsAsTheCFormatPrintsIt)
{
    const std::string longText(3000, 'n');
    const char* texts[] = {"name", "", "NULL", "a b\tc", "\xA3\xAC@***", longText.c_str()};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string(text).substr(0, 10));
        const struct {
            const char* format;
            std::function<int(FILE*)> save;
            std::function<int(char*, size_t)> print;
        } lines[] = {
            {"%s\n", [&](FILE* f) { return saveLine(f, text); },
             [&](char* out, size_t size) { return std::snprintf(out, size, "%s\n", text); }},
            {"%d\t%s\n INT_MIN", [&](FILE* f) { return saveLine(f, INT_MIN, text); },
             [&](char* out, size_t size) { return std::snprintf(out, size, "%d\t%s\n", INT_MIN, text); }},
            {"%d\t%s\n INT_MAX", [&](FILE* f) { return saveLine(f, INT_MAX, text); },
             [&](char* out, size_t size) { return std::snprintf(out, size, "%d\t%s\n", INT_MAX, text); }},
            {"%lld\t%s\n", [&](FILE* f) { return saveLine(f, LLONG_MIN, text); },
             [&](char* out, size_t size) { return std::snprintf(out, size, "%lld\t%s\n", LLONG_MIN, text); }},
            {"%zu\t%s\n", [&](FILE* f) { return saveLine(f, SIZE_MAX, text); },
             [&](char* out, size_t size) { return std::snprintf(out, size, "%zu\t%s\n", SIZE_MAX, text); }},
        };
        for (const auto& line : lines) {
            SCOPED_TRACE(line.format);
            char printed[4096];
            const int length = line.print(printed, sizeof printed);
            ASSERT_LT(length, static_cast<int>(sizeof printed));
            File f = tempStream();
            EXPECT_EQ(line.save(f.get()), length);
            EXPECT_EQ(streamBytes(f.get()), std::string(printed, static_cast<size_t>(length)));
        }
    }
}

// ---- character tokens

TEST(CharToken, BlankTravelsAs0xA3)
{
    const struct {
        char c;
        std::string written;
    } cases[] = {{' ', "\xA3\n"}, {'a', "a\n"}, {'\t', "\t\n"}};
    for (const auto& c : cases) {
        File f = tempStream();
        EXPECT_EQ(saveChar(f.get(), c.c), 2);
        EXPECT_EQ(streamBytes(f.get()), c.written);
        std::rewind(f.get());
        EXPECT_EQ(loadChar(f.get()), c.c);
    }
}

TEST(CharToken, ReadsExactlyOneCharacterThenTheWhiteSpace)
{
    File f = streamWith("\n\r\nab\n");
    EXPECT_EQ(loadChar(f.get()), '\n');
    EXPECT_EQ(loadChar(f.get()), 'a');
    EXPECT_EQ(loadChar(f.get()), 'b');
    EXPECT_EQ(loadChar(f.get()), 0);
}

// ---- text blocks

struct BlockCase {
    const char* name;
    std::string text;
    std::string written;
    std::string normalised;
};

TEST(TextBlock, WritesTheBlockFormAndLeavesTheTextAsItReadsBack)
{
    const BlockCase cases[] = {
        {"leading blanks", "     ab", "7\n\xBD\xBD\xBD\xBD\xBD" "ab", "     ab"},
        {"two lines", "int a;\nint b;", "13\nint a;\xBCint b;", "int a;\nint b;"},
        {"CR LF pairs", "a\r\nb\r\n", "4\na\xBC" "b\xBC", "a\nb\n"},
        {"lone CR", "a\rb", "3\na\xBD" "b", "a b"},
        {"markers outside strings", "x\xBCy\xBDz", "5\nx y z", "x y z"},
        {"markers inside a string", "s=\"\xBC\xBD\";\nx", "9\ns=\"\xBC\xBD\";\xBCx", "s=\"\xBC\xBD\";\nx"},
        {"escaped quote", "\"a\\\"b\"\nc", "8\n\"a\\\"b\"\xBC" "c", "\"a\\\"b\"\nc"},
        {"quote after two backslashes", "\"a\\\\\"\nc", "7\n\"a\\\\\"\xBC" "c", "\"a\\\\\"\nc"},
        {"leading tab", "\tint x;", "7\n\xBDint x;", " int x;"},
        {"unpaired quote", "c = '\"';\ns = \"\xBC\";\n", "18\nc = '\"';\ns = \"\xBC\";\xBC",
         "c = '\"';\ns = \"\xBC\";\n"},
        {"string open at a CR", "\"a\rb", "4\n\"a\nb", "\"a\nb"},
        {"leading CR before a blank", "\r\v20", "4\n\xBD\xBD" "20", "  20"},
        {"leading blank before CR LF", " \r\nx", "3\n\xBD\xBCx", " \nx"},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        File f = tempStream();
        saveText(f.get(), text.data());
        EXPECT_EQ(streamBytes(f.get()), c.written);
        EXPECT_EQ(std::string(text.c_str()), c.normalised);

        std::rewind(f.get());
        Text read(loadText(f.get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(std::string(read.get()), c.normalised);

        std::string inMemory = c.text;
        normalizeCodeText(inMemory.data());
        EXPECT_EQ(std::string(inMemory.c_str()), c.normalised);

        File again = tempStream();
        saveText(again.get(), text.data());
        std::rewind(again.get());
        Text reread(loadText(again.get()));
        ASSERT_TRUE(reread);
        EXPECT_EQ(std::string(reread.get()), c.normalised) << "the text as read writes a block that reads the same";
    }
}

TEST(TextBlock, EmptyAndNullWriteACountOfZeroAndReadAsNull)
{
    File f = tempStream();
    saveText(f.get(), nullptr);
    char empty[] = "";
    saveText(f.get(), empty);
    EXPECT_EQ(streamBytes(f.get()), "0\n0\n");
    std::rewind(f.get());
    EXPECT_EQ(loadText(f.get()), nullptr);
    EXPECT_EQ(loadText(f.get()), nullptr);
    EXPECT_EQ(loadText(f.get()), nullptr);
}

TEST(TextBlock, BlocksAndTokensInARowReadBackInARow)
{
    std::string first = "   a();\nb();";
    std::string second = "// c\n";
    File f = tempStream();
    saveText(f.get(), first.data());
    saveText(f.get(), second.data());
    saveString(f.get(), "after blocks");
    saveNumbers(f.get(), 7);
    std::rewind(f.get());

    EXPECT_EQ(textOr(Text(loadText(f.get())), "null"), "   a();\nb();");
    EXPECT_EQ(textOr(Text(loadText(f.get())), "null"), "// c\n");
    EXPECT_STREQ(loadString(f.get()), "after blocks");
    int n = 0;
    EXPECT_EQ(loadNumbers(f.get(), n), 1);
    EXPECT_EQ(n, 7);
}

TEST(TextBlock, ABlockCutShortOrWithoutItsCountIsAFailedReadAndOneOfNoTextReadsAsNull)
{
    const struct {
        std::string bytes;
        bool read;
        const char* expected;
    } cases[] = {
        {"3\nabc", true, "abc"},
        {"0\n", true, "null"},
        {std::string("3\n\0\0\0", 5), true, "null"},
        {std::string("4\n\0abc", 6), true, "null"},
        {std::string("4\nab\0c", 6), true, "ab"},
        {"10\nabc", false, "null"},
        {"2000000000\nxy", false, "null"},
        {"-4\nabcd", false, "null"},
        {"", false, "null"},
        {"junk", false, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        File f = streamWith(c.bytes);
        char* text = reinterpret_cast<char*>(1);
        EXPECT_EQ(loadText(f.get(), text), c.read);
        EXPECT_EQ(textOr(Text(text), "null"), c.expected);
        File again = streamWith(c.bytes);
        EXPECT_EQ(textOr(Text(loadText(again.get())), "null"), c.expected);
    }
}

TEST(TextBlock, CrLfPairsInTheBlockCountAsOneCharacter)
{
    const std::string longStart(65535, 'x');
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
        int next;
    } cases[] = {
        {"a pair inside", "3\na\r\nbZ", "a\nb", 'Z'},
        {"a pair at the end", "2\na\r\nZ", "a\n", 'Z'},
        {"a lone CR at the end", "2\na\rZ", "a\r", 'Z'},
        {"a CR at the end of the file", "2\na\r", "a\r", EOF},
        {"two CRs before LF", "3\na\r\r\nZ", "a\r\n", 'Z'},
        {"a pair across the first read", "65537\n" + longStart + "\r\nyZ", longStart + "\ny", 'Z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        File f = streamWith(c.bytes);
        EXPECT_EQ(textOr(Text(loadText(f.get())), "null"), c.expected);
        EXPECT_EQ(std::fgetc(f.get()), c.next);
    }
}

// ---- numbers

TEST(Numbers, WriteTheFormsOfTheCFormats)
{
    File f = tempStream();
    EXPECT_EQ(saveNumbers(f.get(), 1, -2, static_cast<short>(3)), 7);
    saveNumbers(f.get(), 1.5, -0.25f, 0.0);
    saveNumbers(f.get(), 490);
    EXPECT_EQ(streamBytes(f.get()), "1\t-2\t3\n1.500000\t-0.250000\t0.000000\n490\n");
}

TEST(Numbers, AStreamThatTakesNoWritesAnswersBelowZero)
{
    File f(std::fopen("/dev/null", "r"));
    ASSERT_TRUE(f);
    EXPECT_LT(saveNumbers(f.get(), 7), 0);
    EXPECT_LT(saveNumbers(f.get(), 1, -2.5), 0);
    EXPECT_LT(saveNumbers(f.get(), 0.0f), 0);
}

TEST(Numbers, DoublesAreWrittenAsPrintfWritesThemInTheCLocale)
{
    for (double v : {0.1, -0.0, 123456.789, 1e-7, 2.5e-6, 1e300, -987654321.123456789}) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%lf\n", v);
        File f = tempStream();
        saveNumbers(f.get(), v);
        EXPECT_EQ(streamBytes(f.get()), expected);
    }
}

namespace {

// A numeric line saved, its answer and the line the C format prints for the same values.
struct LineCase {
    const char* name;
    std::function<int(FILE*)> save;
    std::string printed;
};

template <typename... T>
LineCase lineCase(const char* name, const char* format, T... values)
{
    char printed[4096];
    const int length = std::snprintf(printed, sizeof printed, format, values...);
    EXPECT_LT(length, static_cast<int>(sizeof printed)) << name;
    return {name, [=](FILE* f) { return saveNumbers(f, values...); }, printed};
}

}  // namespace

TEST(Numbers, ALineOfValuesAtTheirLimitsIsWrittenAsTheCFormatPrintsIt)
{
    using L = std::numeric_limits<long long>;
    using U = std::numeric_limits<unsigned long long>;
    using D = std::numeric_limits<double>;
    using F = std::numeric_limits<float>;
    const double nan = D::quiet_NaN();
    const LineCase cases[] = {
        lineCase("ints", "%d\t%d\t%d\n", INT_MIN, INT_MAX, 0),
        lineCase("shorts", "%hd\t%hd\t%hd\n", static_cast<short>(SHRT_MIN), static_cast<short>(SHRT_MAX),
                 static_cast<short>(-1)),
        lineCase("wide ints", "%lld\t%lld\t%llu\t%u\n", L::min(), L::max(), U::max(), UINT_MAX),
        lineCase("huge doubles", "%lf\t%lf\t%lf\n", D::max(), -D::max(), D::lowest()),
        lineCase("huge floats", "%lf\t%lf\n", F::max(), F::lowest()),
        lineCase("no numbers", "%lf\t%lf\t%lf\t%lf\n", nan, -nan, D::infinity(), -D::infinity()),
        lineCase("float no numbers", "%lf\t%lf\t%lf\n", F::quiet_NaN(), -F::infinity(), F::infinity()),
        lineCase("zeros and tiny", "%lf\t%lf\t%lf\t%lf\t%lf\n", -0.0, 0.0, D::denorm_min(), -D::min(),
                 -0.0000004),
        lineCase("rounding", "%lf\t%lf\t%lf\t%lf\n", 0.0000005, 0.0000015, 2.5e-6, -999999.9999995),
        lineCase("mixed", "%d\t%lf\t%hd\t%lf\t%lld\t%lf\n", INT_MIN, -D::max(), static_cast<short>(SHRT_MIN),
                 static_cast<double>(-F::max()), L::min(), -nan),
        lineCase("widest values", "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf\n", -D::max(), -D::max(),
                 -D::max(), -D::max(), -D::max(), -D::max(), -D::max(), -D::max()),
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        File f = tempStream();
        EXPECT_EQ(c.save(f.get()), static_cast<int>(c.printed.size()));
        EXPECT_EQ(streamBytes(f.get()), c.printed);
    }
}

TEST(Numbers, ALineOrTokenThatTheDeviceRefusesAnswersBelowZero)
{
    File f(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(f);
    // Unbuffered, each write reaches the full device at once.
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    EXPECT_LT(saveNumbers(f.get(), 7), 0);
    EXPECT_LT(saveNumbers(f.get(), INT_MIN, -std::numeric_limits<double>::max(), static_cast<short>(1)), 0);
    EXPECT_LT(saveString(f.get(), "name"), 0);
    EXPECT_LT(saveString(f.get(), std::string(3000, 'y').c_str()), 0);
    EXPECT_LT(saveString(f.get(), ""), 0);
    EXPECT_LT(saveLine(f.get(), "name"), 0);
    EXPECT_LT(saveLine(f.get(), -1, "name"), 0);
    EXPECT_LT(saveChar(f.get(), ' '), 0);
}

TEST(Numbers, ReadAsScanfFormatsWithWhiteSpaceDirectives)
{
    File f = streamWith("  12\t-7\r\n+5\n\n3.25\t-1e3\t.5\n-0.000000\n");
    int a = 0, b = 0;
    short s = 0;
    double x = 0, y = 0, z = 0, w = 1;
    EXPECT_EQ(loadNumbers(f.get(), a, b, s), 3);
    EXPECT_EQ(loadNumbers(f.get(), x, y, z), 3);
    EXPECT_EQ(loadNumbers(f.get(), w), 1);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(s, 5);
    EXPECT_DOUBLE_EQ(x, 3.25);
    EXPECT_DOUBLE_EQ(y, -1000.0);
    EXPECT_DOUBLE_EQ(z, 0.5);
    EXPECT_EQ(w, 0.0);
    EXPECT_TRUE(std::feof(f.get()));
}

// As scanf: a number that does not fit its value is read past, and the values after it are still
// read; a text that is no number stops the reading. The value read next shows where it stopped.
TEST(Numbers, ANumberThatDoesNotFitIsReadPastAndATextThatIsNoNumberStops)
{
    const struct {
        std::string bytes;
        int count;
        int first;
        short second;
        int next;
    } cases[] = {
        {"5 abc", 1, 5, -1, -1},
        {"5\t70000\n9", 1, 5, -1, 9},
        {"99999999999\t1\n9", 1, -1, 1, 9},
        {"99999999999\t40000\t9", 0, -1, -1, 9},
        {"x 5", 0, -1, -1, -1},
        {"", 0, -1, -1, -1},
        {"- 5", 0, -1, -1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        File f = streamWith(c.bytes);
        int first = -1;
        short second = -1;
        EXPECT_EQ(loadNumbers(f.get(), first, second), c.count);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        int next = -1;
        loadNumbers(f.get(), next);
        EXPECT_EQ(next, c.next);
    }
}

// Reads one T from the stream, which answers count and leaves value (-1 when nothing is stored),
// then the 9 that follows it.
template <typename T>
void expectNumberThenNine(FILE* f, int count, T value)
{
    T read = T(-1);
    EXPECT_EQ(loadNumbers(f, read), count);
    EXPECT_EQ(read, value);
    int next = -1;
    EXPECT_EQ(loadNumbers(f, next), 1);
    EXPECT_EQ(next, 9);
}

// A number is read in place when it ends inside the stream's buffer and through a copy when it
// reaches the buffer's end: the same value either way, wherever the buffer ends.
TEST(Numbers, ANumberReadsTheSameWhereverTheStreamBufferEnds)
{
    const struct {
        std::string text;
        int count;
        double value;
    } cases[] = {
        {"12", 1, 12.0},
        {"-7", 1, -7.0},
        {"+5", 1, 5.0},
        {"3.25", 1, 3.25},
        {"-1e3", 1, -1000.0},
        {"2.5E+2", 1, 250.0},
        {".5", 1, 0.5},
        {"1e", 1, 1.0},
        {"inf", 1, std::numeric_limits<double>::infinity()},
        {"1" + std::string(450, '0'), 0, -1.0},
    };
    for (const auto& c : cases)
        forEachBufferEnd(c.text + "\t9\n", {4, 4096}, [&](FILE* f) { expectNumberThenNine(f, c.count, c.value); });
}

// A number's text longer than the reader's buffer (399 bytes, far beyond what a writer writes) is
// no number, whatever its leading zeros: read in part it would be another. It is read past.
TEST(Numbers, ANumberLongerThanTheBufferIsNoNumberAndIsReadPast)
{
    const struct {
        std::string text;
        int count;
        int value;
    } cases[] = {
        {std::string(396, '0') + "490", 1, 490},
        {std::string(397, '0') + "490", 0, -1},
        {std::string(450, '0') + "5", 0, -1},
        {"-" + std::string(450, '0') + "5", 0, -1},
        {"+" + std::string(397, '0') + "490", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        forEachBufferEnd(c.text + "\t9\n", {1, 4, 4096}, [&](FILE* f) { expectNumberThenNine(f, c.count, c.value); });
        // Each text with ".25" is past the buffer, the first by three bytes.
        forEachBufferEnd(c.text + ".25\t9\n", {4, 4096}, [&](FILE* f) { expectNumberThenNine(f, 0, -1.0); });
    }
}

// The decimal text of a value of up to 128 bits.
std::string decimalOf(__int128 value)
{
    const bool negative = value < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return negative ? "-" + digits : digits;
}

// Each text is read as from_chars reads it into T: stored when it fits, else read past and the
// value left as it was; the number after it reads either way.
template <typename T>
void expectIntegersReadAsFromChars()
{
    using Limits = std::numeric_limits<T>;
    const __int128 least = Limits::min();
    const __int128 most = Limits::max();
    std::vector<std::string> texts = {decimalOf(least), decimalOf(most), decimalOf(least - 1), decimalOf(most + 1),
                                      decimalOf(least + 1), decimalOf(most - 1), "0", "-0", "1", "-1", "000042",
                                      "-" + std::string(30, '0') + "7", std::string(25, '0') + "9",
                                      "9999999999999999999", "99999999999999999999", "-9999999999999999999",
                                      "18446744073709551615", "18446744073709551616", "-9223372036854775808",
                                      "-9223372036854775809", "1000000000000000000", "-1000000000000000000",
                                      "10000000000000000000", "1" + std::string(40, '0')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        T expected{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const bool fits = error == std::errc() && end == text.data() + text.size();
        const T untouched = static_cast<T>(Limits::max() / 3);
        forEachBufferEnd(text + "\t7\n", {1, 4, 4096}, [&](FILE* f) {
            T value = untouched;
            EXPECT_EQ(loadNumbers(f, value), fits ? 1 : 0);
            EXPECT_EQ(value, fits ? expected : untouched);
            int next = -1;
            EXPECT_EQ(loadNumbers(f, next), 1);
            EXPECT_EQ(next, 7);
        });
    }
}

TEST(Numbers, AnIntegerAtTheLimitsOfItsTypeReadsAsFromCharsReadsIt)
{
    expectIntegersReadAsFromChars<signed char>();
    expectIntegersReadAsFromChars<unsigned char>();
    expectIntegersReadAsFromChars<short>();
    expectIntegersReadAsFromChars<unsigned short>();
    expectIntegersReadAsFromChars<int>();
    expectIntegersReadAsFromChars<unsigned>();
    expectIntegersReadAsFromChars<long>();
    expectIntegersReadAsFromChars<unsigned long>();
    expectIntegersReadAsFromChars<long long>();
    expectIntegersReadAsFromChars<unsigned long long>();
}

// Every decimal text reads as from_chars reads it, to the bit, as a double and as a float: the
// "%lf" texts of the writer over many magnitudes, and texts of more digits than the types hold.
TEST(Numbers, ADecimalTextReadsAsFromCharsReadsIt)
{
    std::vector<std::string> texts = {"0",        "-0.000000", "0.1",       ".5",         "-.25",
                                      "1.",       "16777217",  "16777216.5", "0.30000000000000004",
                                      "9007199254740993",      "123456789012345678901234", "1e3",
                                      "0.0000000000000000000000001",       "340282346638528859811704183484516925440"};
    std::mt19937_64 random(124);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(random() % 20) - 8.0);
        const double value = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000000.0 * magnitude;
        char text[400];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        texts.emplace_back(text, written.ptr);
    }
    std::string bytes;
    for (const std::string& text : texts)
        bytes += text + "\n";
    File asDoubles = streamWith(bytes);
    File asFloats = streamWith(bytes);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double wantedDouble = 0.0;
        float wantedFloat = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), wantedDouble);
        std::from_chars(text.data(), text.data() + text.size(), wantedFloat);
        double readDouble = -1.0;
        float readFloat = -1.0f;
        ASSERT_EQ(loadNumbers(asDoubles.get(), readDouble), 1);
        ASSERT_EQ(loadNumbers(asFloats.get(), readFloat), 1);
        EXPECT_EQ(std::bit_cast<uint64_t>(readDouble), std::bit_cast<uint64_t>(wantedDouble));
        EXPECT_EQ(std::bit_cast<uint32_t>(readFloat), std::bit_cast<uint32_t>(wantedFloat));
    }
}

TEST(Numbers, ARecordMadeUnderAGermanLocaleIsTheSameAsInC)
{
    auto write = [] {
        File f = tempStream();
        saveNumbers(f.get(), 1.5, -2.75, 1e6);
        saveString(f.get(), "Stra\xDF" "e 1");
        std::string code = "x = 0.5;\ny = 1,5;";
        saveText(f.get(), code.data());
        return streamBytes(f.get());
    };
    std::string inC = write();

    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    std::string inGerman = write();
    File f = streamWith(inGerman);
    double a = 0, b = 0, c = 0;
    int count = loadNumbers(f.get(), a, b, c);
    std::string token = loadString(f.get());
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(inGerman, inC);
    EXPECT_EQ(count, 3);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_DOUBLE_EQ(b, -2.75);
    EXPECT_DOUBLE_EQ(c, 1e6);
    EXPECT_EQ(token, "Stra\xDF" "e 1");
}

// ---- line ends

// Writes one record of every kind; the fixture holds the same record written on Windows.
void writeRecord(FILE* f)
{
    saveNumbers(f, 490);
    saveString(f, "Red Team");
    saveNumbers(f, 3, -4, 5);
    saveNumbers(f, 1.25, -0.5);
    saveChar(f, ' ');
    saveChar(f, 'Q');
    std::string code = "int x;\n  if (x) { s = \"a b\"; }";
    saveText(f, code.data());
    saveString(f, nullptr);
    saveText(f, nullptr);
    saveString(f, "C:\\Db\\last");
}

struct Record {
    int version = 0;
    std::string name;
    int a = 0, b = 0, c = 0;
    double x = 0, y = 0;
    char blank = 0, letter = 0;
    std::string code;
    std::string empty;
    bool noText = false;
    std::string last;
};

Record readRecord(FILE* f)
{
    Record r;
    loadNumbers(f, r.version);
    r.name = loadString(f);
    loadNumbers(f, r.a, r.b, r.c);
    loadNumbers(f, r.x, r.y);
    r.blank = loadChar(f);
    r.letter = loadChar(f);
    r.code = textOr(Text(loadText(f)), "null");
    r.empty = loadString(f);
    r.noText = Text(loadText(f)) == nullptr;
    r.last = loadString(f);
    return r;
}

TEST(LineEnds, AWindowsMadeFileReadsAsTheSameValues)
{
    std::string windows = fileBytes(fixturePath("/core/windows_record.txt"));
    ASSERT_FALSE(windows.empty());
    ASSERT_NE(windows.find("\r\n"), std::string::npos);

    File ours = tempStream();
    writeRecord(ours.get());
    std::string bytes = streamBytes(ours.get());
    std::string crlf;
    for (char c : bytes)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(crlf, windows) << "the fixture is the record written in text mode on Windows";

    std::rewind(ours.get());
    Record fromLinux = readRecord(ours.get());
    File fixture = streamWith(windows);
    Record fromWindows = readRecord(fixture.get());

    EXPECT_EQ(fromLinux.version, 490);
    EXPECT_EQ(fromLinux.name, "Red Team");
    EXPECT_EQ(fromLinux.code, "int x;\n  if (x) { s = \"a b\"; }");
    EXPECT_EQ(fromLinux.blank, ' ');
    EXPECT_EQ(fromLinux.letter, 'Q');
    EXPECT_EQ(fromLinux.last, "C:\\Db\\last");
    EXPECT_TRUE(fromLinux.noText);

    EXPECT_EQ(fromWindows.version, fromLinux.version);
    EXPECT_EQ(fromWindows.name, fromLinux.name);
    EXPECT_EQ(fromWindows.a, fromLinux.a);
    EXPECT_EQ(fromWindows.b, fromLinux.b);
    EXPECT_EQ(fromWindows.c, fromLinux.c);
    EXPECT_EQ(fromWindows.x, fromLinux.x);
    EXPECT_EQ(fromWindows.y, fromLinux.y);
    EXPECT_EQ(fromWindows.blank, fromLinux.blank);
    EXPECT_EQ(fromWindows.letter, fromLinux.letter);
    EXPECT_EQ(fromWindows.code, fromLinux.code);
    EXPECT_EQ(fromWindows.empty, fromLinux.empty);
    EXPECT_EQ(fromWindows.noText, fromLinux.noText);
    EXPECT_EQ(fromWindows.last, fromLinux.last);
}

} // namespace

namespace {

TEST(CountFits, ACountIsCheckedAgainstTheBytesLeftAfterIt)
{
    struct Case {
        std::string bytes;
        long long count;
        bool fits;
    };
    const Case cases[] = {
        {"3\na\nb\nc\n", 3, true},   {"3\na\nb\nc\n", 7, false},  {"0\n", 0, true},
        {"1\n", 1, false},           {"-1\n", -1, false},         {"100000\nShop\n", 100000, false},
    };
    for (const Case& c : cases) {
        File file = streamWith(c.bytes);
        int count = 0;
        ASSERT_EQ(loadNumbers(file.get(), count), 1) << c.bytes;
        EXPECT_EQ(countFits(file.get(), c.count), c.fits) << c.bytes << " " << c.count;
    }
}

} // namespace

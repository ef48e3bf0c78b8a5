// Joining, replacing, trimming, removing, case, searching and counting.

#include "core/Str.h"

#include "StrCases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kLong(300, 's');

TEST(StrTest, Joining)
{
    const char* longScope = kLong.c_str();
    expectTexts({
        TEXT(strAdd("ab", "cd"), "abcd"),
        TEXT(strAdd(nullptr, "x"), "x"),
        TEXT(strAdd("x", nullptr), "x"),
        TEXT(strAdd(nullptr, nullptr), ""),
        TEXT(strAdd3("a", nullptr, "c"), "ac"),
        TEXT(strAdd3("a", "b", "c"), "abc"),
        TEXT(strAddSpaced("unsigned", "int"), "unsigned int"),
        TEXT(strAddSpaced("", "int"), "int"),
        TEXT(strAddSpaced("a", nullptr), "a"),
        TEXT(strAddChar("ab", 'c'), "abc"),
        TEXT(strAddChar(nullptr, 'x'), "x"),
        TEXT(strFill(3, 'x'), "xxx"),
        TEXT(strFill(0, 'x'), ""),
        TEXT(strSpaces(3), "   "),
        TEXT(strSpaces(-5), ""),
        TEXT(strSpaces(300), std::string(256, ' ').c_str()),
        TEXT(strCollectAfter("a=1\nb=2\r\na=3", "a="), "13"),
        TEXT(strCollectAfter("x", "a="), ""),
        TEXT(strCollectAfter(nullptr, "a="), ""),
        TEXT(strCollectAfter("aaa", ""), ""),
        TEXT(strScopedName("A::B", "n"), "A_B_n"),
        TEXT(strScopedName("A", "n"), "A_n"),
        TEXT(strScopedName("", "n"), "n"),
        TEXT(strScopedName(nullptr, "n"), "n"),
        TEXT(strScopedName(longScope, "n"), std::string(255, 's').c_str()),
    });
}

TEST(StrTest, Replacing)
{
    expectTexts({
        TEXT(strReplace("a", "xy", "banana"), "bxynxynxy"),
        TEXT(strReplace("aa", "b", "aaaa"), "bb"),
        TEXT(strReplace("aa", "b", "aaa"), "ba"),
        TEXT(strReplace("a", nullptr, "banana"), "bnn"),
        TEXT(strReplace("", "x", "abc"), "abc"),
        TEXT(strReplace(nullptr, "x", "abc"), "abc"),
        TEXT(strReplace("a", "x", nullptr), nullptr),
        TEXT(strReplace("z", "x", "abc"), "abc"),
        TEXT(strReplace("\\", "/", "a\\b\\c"), "a/b/c"),
        TEXT(strReplaceFirst("a", "o", "banana"), "bonana"),
        TEXT(strReplaceWord("pos", "p", "pos = apos + \"pos\" + pos", true), "p = apos + \"pos\" + p"),
        TEXT(strReplaceWord("pos", "p", "pos = apos + \"pos\" + pos", false), "p = ap + \"p\" + p"),
        TEXT(strReplaceWord("C", "D", "C:/x C:\\y C x", true), "D:/x C:\\y D x"),
        TEXT(strReplaceWord("C", "D", "C:/x C:\\y C x", false), "D:/x D:\\y D x"),
        TEXT(strReplaceWord("a", "b", "x a", true), "x b"),
        TEXT(strReplaceWord("z", "b", "abc", true), "abc"),
        TEXT(strReplaceRange("/*", "*/", "", "a/*b*/c"), "ac"),
        TEXT(strReplaceRange("<", ">", "[]", "x<y>z<w>"), "x[]z<w>"),
        TEXT(strReplaceRange("<", ">", "[]", "a>b<c"), "a>b<c"),
        TEXT(strReplaceRange("<", ">", "[]", "a<b"), "a<b"),
        TEXT(strReplaceRange("/*", "*/", "", "a/*/b"), "a/*/b"),
    });
}

TEST(StrTest, Inserting)
{
    expectTexts({
        TEXT(strInsertAfter("X", "ab\ncd", "a", false), "aXb\ncd"),
        TEXT(strInsertAfter("X", "ab\ncd", "a", true), "abX\ncd"),
        TEXT(strInsertAfter("X", "ab\r\ncd", "a", true), "abX\r\ncd"),
        TEXT(strInsertAfter("X", "ab\ncd", "c", true), "ab\ncdX"),
        TEXT(strInsertAfter("X", "ab", "z", false), "abX"),
        TEXT(strInsertAfter("X", "ab", "", false), "abX"),
        TEXT(strInsertAfter("X", "ab", nullptr, true), "abX"),
        TEXT(strInsertAfter(nullptr, "ab", "a", false), "ab"),
        TEXT(strInsertAfter("X", nullptr, "a", false), nullptr),
        TEXT(strInsertAfterLast("X", "a1a2", "a", false), "a1aX2"),
        TEXT(strInsertAfterLast("X", "a1\na2\nb", "a", true), "a1\na2X\nb"),
        TEXT(strInsertAfterLast("X", "a1", "z", false), "a1X"),
    });
}

TEST(StrTest, RemovingMarkedBlocks)
{
    expectTexts({
        TEXT(strRemoveMarked("Foo", "keep\n//>> Foo\ngen\n//<< Foo\nafter"), "keep\n\nafter"),
        TEXT(strRemoveMarked("Foo", "int a; //>> Foo\ngen\n//<<\r\nb"), "int a; \r\nb"),
        TEXT(strRemoveMarked("Foo", "a//>>Foo\n1\n//<<\nb//>>Foo\n2\n//<<\nc"), "a\nb\nc"),
        TEXT(strRemoveMarked("Foo", "a\n//>>Foo\nrest"), "a\n"),
        TEXT(strRemoveMarked("Bar", "keep\n//>> Foo\ngen\n//<< Foo\nafter"), "keep\n//>> Foo\ngen\n//<< Foo\nafter"),
        TEXT(strRemoveMarked("Foo", "//>>      Foo\nx\n//<<\ny"), "\ny"),
        TEXT(strRemoveMarked("Foo", "//>>       Foo\nx\n//<<\ny"), "//>>       Foo\nx\n//<<\ny"),
        TEXT(strRemoveMarked("Foo", "//>> Bar\n//>> Foo\nx\n//<<\ny"), "//>> Bar\n\ny"),
        TEXT(strRemoveMarked("Foo", nullptr), nullptr),
    });
}

TEST(StrTest, InPlaceEditors)
{
    expectTexts({
        TEXT(strTrimLeft(strGetCopy("  xx ab "), 'x'), "ab "),
        TEXT(strTrimLeft(strGetCopy("   "), 'x'), ""),
        TEXT(strTrimRight(strGetCopy(" ab x x"), 'x'), " ab"),
        TEXT(strTrimStart(strGetCopy("//a/"), '/'), "a/"),
        TEXT(strTrimStart(strGetCopy(" /a"), '/'), " /a"),
        TEXT(strTrimEnd(strGetCopy("dir//"), '/'), "dir"),
        TEXT(strTrimEnd(strGetCopy("dir\\"), '\\'), "dir"),
        TEXT(strTrimEnd(strGetCopy("dir/ "), '/'), "dir/ "),
        TEXT(strStripChar(strGetCopy("a-b-c"), '-'), "abc"),
        TEXT(strCutAt(strGetCopy("a.b.c"), '.'), "a"),
        TEXT(strCutAt(strGetCopy("abc"), '.'), "abc"),
        TEXT(strReplaceChar('\\', '/', strGetCopy("a\\b\\c")), "a/b/c"),
        TEXT(strDelChar(' ', strGetCopy(" a b ")), "ab"),
        TEXT(strDelCharIn(' ', strGetCopy("f( a b ) g( c )"), "(", ")"), "f(ab) g(c)"),
        TEXT(strDelCharIn(' ', strGetCopy("a b [c d"), "[", "]"), "a b [c d"),
        TEXT(strDelCharIn(' ', strGetCopy("a b c"), "", ""), "abc"),
        TEXT(strDelCharIn(' ', strGetCopy("a b=c d=e f"), "=", ""), "a b=cd=ef"),
        TEXT(strDelCharIn(' ', strGetCopy("a b=c d"), "", "="), "ab=c d"),
        TEXT(strDelCharIn(' ', strGetCopy("a b"), nullptr, ")"), "a b"),
        TEXT(strOneSpace(strGetCopy("a\t\t b   c")), "a b c"),
        TEXT(strBlankBreaks(strGetCopy("a\r\nb;c"), ';'), "a  b c"),
        TEXT(strBlankBreaks(strGetCopy("a\nb"), 0), "a b"),
        TEXT(strUnspaceAfter("operator", strGetCopy("operator ()\noperator +")), "operator()\noperator+"),
        TEXT(strUnspaceAfter("#include", strGetCopy("#include\n <x>")), "#include\n <x>"),
        TEXT(strUnspaceAfter("k", strGetCopy("k\"a b\" k c")), "k\"a b\" k c"),
        TEXT(strUnspaceAfter("k", strGetCopy("k a k/ b k c")), "ka k/ b k c"),
        TEXT(strTrimLeft(nullptr, 'x'), nullptr),
        TEXT(strDelChar('x', nullptr), nullptr),
    });
}

TEST(StrTest, Removing)
{
    expectTexts({
        TEXT(strRemove("a-b-c", "-"), "ab-c"),
        TEXT(strRemove("abc", ""), "abc"),
        TEXT(strRemove(nullptr, "a"), nullptr),
        TEXT(strRemoveChar("a-b-c", '-'), "abc"),
        TEXT(strRemoveChar(nullptr, '-'), nullptr),
        TEXT(strRemoveNewlines("a\r\nb\nc\r"), "abc"),
        TEXT(strRemoveFromKey("a % c1\nb % c2\nc", "%"), "a b c"),
        TEXT(strRemoveFromKey(" \tx % y", "%"), "x"),
        TEXT(strRemoveFromKey(" x ", "%"), "x"),
        TEXT(strCutBetween("a(b)c(d)e", '(', ')', false), "a()c()e"),
        TEXT(strCutBetween("a(b)c(d)e", '(', ')', true), "ace"),
        TEXT(strCutBetween("a(b", '(', ')', true), "a(b"),
        TEXT(strCutLast("dir//file", '/'), "dir"),
        TEXT(strCutLast("a/b//c", '/'), "a/b"),
        TEXT(strCutLast("abc", '/'), "abc"),
        TEXT(strSpaceTo('_', "a b c"), "a_b_c"),
        TEXT(strShorten("abcdef", 6), "abc..."),
        TEXT(strShorten("abcdef", 7), "abcdef"),
        TEXT(strShorten("abcdef", 1), "..."),
    });
}

TEST(StrTest, CommentStripping)
{
    expectTexts({
        TEXT(strNoComment("a /* b */ c", false), "a  c"),
        TEXT(strNoComment("// x\ny", false), "y"),
        TEXT(strNoComment("  /* c */ x = 1; // y", true), "x = 1; // y"),
        TEXT(strNoComment("a; // c\nb;", false), "a; \nb;"),
        TEXT(strNoComment("a;\n  // only\nb;", false), "a;\n  b;"),
        TEXT(strNoComment("/* a /* b */ c */d", false), "d"),
        TEXT(strNoComment("a /* x\ny */ b", false), "a  b"),
        TEXT(strNoComment("a */ b", false), "a  b"),
        TEXT(strNoComment("/* see http://host */ y", false), "y"),
        TEXT(strNoComment("// see /* here\ncode", false), "code"),
        TEXT(strNoComment("// only\n", true), ""),
        TEXT(strNoComment("\t\n/* c */\r\n  code // x\n", true), "code // x\n"),
        TEXT(strNoComment(nullptr, false), nullptr),
        TEXT(strNoBlockComment("a // b /* c */\n  ", false), "a // b \n  "),
        TEXT(strNoBlockComment(" /* c */ x /* d */", true), "x /* d */"),
    });
}

TEST(StrTest, Case)
{
    expectTexts({
        TEXT(strLower("AbC"), "abc"),
        TEXT(strLower(nullptr), nullptr),
        TEXT(strUpper("abc1"), "ABC1"),
        TEXT(strUpFirst("abc"), "Abc"),
        TEXT(strUpFirst(""), ""),
        TEXT(strUpFirst(nullptr), nullptr),
        TEXT(strLowFirst("ABC"), "aBC"),
        TEXT(strToggleFirst("abc"), "Abc"),
        TEXT(strToggleFirst("Abc"), "abc"),
        TEXT(strToggleFirst("1bc"), "1bc"),
        TEXT(strCapital("hELLO wORLD"), "Hello world"),
        TEXT(strTitle("hello big wORLD"), "Hello Big WORLD"),
    });
}

TEST(StrTest, Searching)
{
    const char* hello = "Hello";
    const char* twoLines = "xa\nb";
    const char* words = "print(int) int";
    const char* lines = "ab\r\ncd\nef";
    const char* mixed = "AB ab";
    const char* integer = "integer";
    const char* assign = "x=int;";
    const char* bothCases = "xLlo";
    const char* elements = "a (clas (Class x";
    const char* lastLetter = "xxA";
    const char* twoInts = "Intx iNt";
    expectNums({
        NUM(at(hello, strFind("lo", hello, true)), 3),
        NUM(at(hello, strFind("LO", hello, true)), -1),
        NUM(at(hello, strFind("LO", hello, false)), 3),
        NUM(at(mixed, strFind("ab", mixed, false)), 3),
        NUM(at(bothCases, strFind("lO", bothCases, false)), 2),
        NUM(at(elements, strFind("(CLASS", elements, false)), 8),
        NUM(at(lastLetter, strFind("ab", lastLetter, false)), -1),
        NUM(at(twoInts, strFindWord("INT", twoInts, false)), 5),
        NUM(at(hello, strFind(nullptr, hello, true)), -1),
        NUM(at(hello, strFind("lo", nullptr, true)), -1),
        NUM(at(twoLines, strFindOnLine("a", twoLines, true)), 1),
        NUM(at(twoLines, strFindOnLine("b", twoLines, true)), -1),
        NUM(at(words, strFindWord("int", words, true)), 6),
        NUM(at(words, strFindWord("INT", words, false)), 6),
        NUM(at(integer, strFindWord("int", integer, true)), -1),
        NUM(at(assign, strFindWord("int", assign, true)), 2),
        NUM(at(words, strFindWord("int", words + 7, true)), 11),
        NUM(at(hello, strChr('l', hello)), 2),
        NUM(at(hello, strChr('l', nullptr)), -1),
        NUM(at(lines, strLineEnd(lines)), 2),
        NUM(at(lines, strLineEnd(lines + 4)), 6),
        NUM(at(lines, lineStartOf(lines, lines + 5)), 4),
        NUM(at(lines, lineStartOf(lines, lines + 6)), 4),
        NUM(at(lines, lineStartOf(lines, lines + 1)), 0),
        NUM(at(lines, lineStartOf(nullptr, lines)), -1),
    });
}

TEST(StrTest, Testing)
{
    expectNums({
        NUM(strSame("abc", "ABC"), 1),
        NUM(strSame("abc", "abd"), 0),
        NUM(strSame("abc", "ab"), 0),
        NUM(strSame(nullptr, nullptr), 0),
        NUM(strSame("", ""), 1),
        NUM(strStartsWith("abc", "ab"), 1),
        NUM(strStartsWith("abc", "AB"), 0),
        NUM(strStartsWith(nullptr, "a"), 0),
        NUM(strStartsWith("abc", nullptr), 1),
        NUM(strEndsWith(".ENT", "a.ent", false), 1),
        NUM(strEndsWith(".ENT", "a.ent", true), 0),
        NUM(strEndsWith("long", "ng", true), 0),
        NUM(strEndsWith(nullptr, "ng", true), 0),
        NUM(strIsLeading("int", "  \tint x", true), 1),
        NUM(strIsLeading("INT", " int x", false), 1),
        NUM(strIsLeading("int", "a int", true), 0),
        NUM(strIsLeading("", "x", true), 0),
        NUM(strIsComment("  // x"), 1),
        NUM(strIsComment("\t/* x"), 1),
        NUM(strIsComment("x // y"), 0),
        NUM(strIsComment("\n//"), 0),
        NUM(strMatchAt("hello", 2, "ll"), 1),
        NUM(strMatchAt("hello", 2, "lx"), 0),
        NUM(strMatchAt("hello", 5, ""), 1),
        NUM(strMatchAt("hello", 10, "x"), 0),
        NUM(strMatchAt("hello", -1, "h"), 0),
        NUM(strHasWord("int long char", "long"), 1),
        NUM(strHasWord("int longer", "long"), 0),
        NUM(strHasWord("long", "long"), 1),
        NUM(strHasWord("int  long", "LONG"), 0),
        NUM(isNumber("1.5"), 1),
        NUM(isNumber("-2e3"), 1),
        NUM(isNumber(" 1"), 0),
        NUM(isNumber("1 "), 0),
        NUM(isNumber("1x"), 0),
        NUM(isNumber(""), 0),
        NUM(isNumber("1,5"), 0),
        NUM(isIpAddress("127.0.0.1"), 1),
        NUM(isIpAddress("LocalHost"), 1),
        NUM(isIpAddress("1.2.3"), 0),
        NUM(isIpAddress("1234.5678.9012.3"), 0),
        NUM(isIpAddress("a.b.c.d"), 0),
        NUM(isIpAddress("10.0.0.256"), 0),
        NUM(isIpAddress(" 10.0.0.1"), 0),
        NUM(isIpAddress("255.255.255.255"), 1),
        NUM(isIpAddress(""), 0),
        NUM(isDelimiter('a'), 0),
        NUM(isDelimiter('.'), 0),
        NUM(isDelimiter('\0'), 0),
        NUM(strLastChar("abc"), 'c'),
        NUM(strLastChar(""), 0),
        NUM(strLastChar(nullptr), 0),
    });
    for (char c : std::string("\n\r\t /-+=*><&|][:;,()"))
        EXPECT_TRUE(isDelimiter(c)) << int(c);
}

TEST(StrTest, Counting)
{
    expectNums({
        NUM(strCount("aaaa", "aa"), 2),
        NUM(strCount("aaaa", ""), 0),
        NUM(strCount(nullptr, "a"), 0),
        NUM(strCountMatches("aa", "aaaa", true), 3),
        NUM(strCountMatches("AA", "aaaa", false), 3),
        NUM(strCountMatches("AA", "aaaa", true), 0),
        NUM(strCountChar('a', "banana"), 3),
        NUM(strCountChar('a', nullptr), 0),
        NUM(strCharCount("banana", 'n'), 2),
        NUM(strCountLines("a\r\nb\nc"), 3),
        NUM(strCountLetters("a1B2_"), 2),
        NUM(strCountDigits("a1b2"), 2),
        NUM(strWordCount("a  b c"), 3),
        NUM(strWordCount(""), 0),
        NUM(strWordCount(nullptr), 0),
        NUM(strMaxLine("ab\r\nabcd\nx"), 4),
        NUM(strMaxLine(""), 0),
        NUM(strCheckSum("AB"), 131),
        NUM(strCheckSum("\x80"), -128),
        NUM(strCheckSum("\xff\x01"), 0),
        NUM(strCheckSum(nullptr), 0),
    });
}

TEST(StrTest, NumberTexts)
{
    expectTexts({
        TEXT(intToStr(-42), "-42"),
        TEXT(intToStr(-2147483647 - 1), "-2147483648"),
        TEXT(charToStr('a'), "a"),
        TEXT(doubleToStr(10.0, 1), "10"),
        TEXT(doubleToStr(10.0, 2), "10.00"),
        TEXT(doubleToStr(10.25, -1), "10.250000"),
        TEXT(doubleToStr(10.0, 0), "10"),
        TEXT(doubleToStr(-0.5, 1), "-0.5"),
        TEXT(doubleToStr(1.05, 1), "1.1"),
        TEXT(doubleToStr(1e13, -1), "10000000000000.00000"),
        TEXT(doubleToStr(-1e19, 2), "-1e+19"),
        TEXT(doubleToStr(-1e18, 2), "-1000000000000000000"),
        TEXT(doubleToStr(1e300, -1), "1e+300"),
    });
    EXPECT_STREQ(doubleToStr(0.5, 1000), "0.500000000000000000") << "as many decimals as fit in 20";
    EXPECT_LE(std::strlen(doubleToStr(-1.0 / 3, 2000000000)), 20u);
}

} // namespace

// Extractors, splitting into lists, Latin-1 texts and the locale.

#include "core/Str.h"
#include "core/StrBlock.h"

#include "StrCases.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> items(const Array<char>& list)
{
    std::vector<std::string> out;
    for (const char* item : list)
        out.emplace_back(item);
    return out;
}

using Items = std::vector<std::string>;

TEST(StrExtractTest, FieldsAndDelimitedParts)
{
    expectTexts({
        TEXT(strGetField("a;;b", 3, ';'), "b"),
        TEXT(strGetField("a;;b", 2, ';'), ""),
        TEXT(strGetField("a;;b", 1, ';'), "a"),
        TEXT(strGetField("a;;b", 0, ';'), "a"),
        TEXT(strGetField("a;;b", 4, ';'), ""),
        TEXT(strGetField("abc", 1, ';'), "abc"),
        TEXT(strGetField(nullptr, 1, ';'), nullptr),
        TEXT(strGetBetween("f(a)b", '(', ')', false), "a"),
        TEXT(strGetBetween("f(a)b", '(', ')', true), "(a)"),
        TEXT(strGetBetween("f(a\nb)", '(', ')', false), "a"),
        TEXT(strGetBetween("\"q\" x", '"', '"', false), "q"),
        TEXT(strGetBetween("abc", '(', ')', false), ""),
        TEXT(strGetBetween(nullptr, '(', ')', false), nullptr),
        TEXT(strGetInside("a[b]c", '[', ']'), "b"),
        TEXT(strGetInside("b]c", '[', ']'), "b"),
        TEXT(strGetInside("a[bc", '[', ']'), "bc"),
        TEXT(strGetInside("abc", '[', ']'), ""),
        TEXT(strGetAfterKey("key=val;x", "=", ";"), "val"),
        TEXT(strGetAfterKey("k=v", "=", nullptr), "v"),
        TEXT(strGetAfterKey("k=v", "=", ";"), "v"),
        TEXT(strGetAfterKey("kv", "=", ";"), nullptr),
        TEXT(strGetAfter("path/file", "/"), "file"),
        TEXT(strGetBefore("a.b", '.'), "a"),
        TEXT(strGetBefore("ab", '.'), nullptr),
        TEXT(strGetBeforeChar("ab", '.'), ""),
        TEXT(strGetBeforeChar("a.b", '.'), "a"),
        TEXT(strGetAfterChar("a.b.c", '.'), "b.c"),
        TEXT(strGetAfterChar("ab", '.'), ""),
        TEXT(strGetTagName("  (Class Foo)"), "(Class"),
        TEXT(strGetTagName("(Tag)"), "(Tag"),
        TEXT(strGetTagName("none"), ""),
    });
    const char* path = "a/b/c";
    const char* threeLines = "l1\nl2\nl3";
    expectNums({
        NUM(at(path, strAfterChar(path, '/')), 2),
        NUM(at(path, strAfterChar(path, '.')), -1),
        NUM(at(path, strAfterLast(path, '/')), 4),
        NUM(at(path, strAfterLast(path, '.')), 0),
    });
    expectTexts({
        TEXT(strGetLine(threeLines, threeLines + 4), "l2"),
        TEXT(strGetLine(threeLines, threeLines + 5), "l2"),
        TEXT(strGetLine(threeLines, threeLines + 7), "l3"),
        TEXT(strGetLine(threeLines, nullptr), nullptr),
    });
}

TEST(StrExtractTest, TokensAndNumbers)
{
    expectTexts({
        TEXT(strGetNthToken(1, "int a = b;"), "int"),
        TEXT(strGetNthToken(2, "int a = b;"), "a"),
        TEXT(strGetNthToken(3, "int a = b;"), "b"),
        TEXT(strGetNthToken(4, "int a = b;"), nullptr),
        TEXT(strGetNthToken(0, "int a"), nullptr),
        TEXT(strGetNthToken(2, "x-5"), "5"),
        TEXT(strGetNthToken(1, "(#define X)"), "#define"),
        TEXT(strGetNthToken(2, "a ?b"), nullptr),
        TEXT(strGetNthToken(1, nullptr), nullptr),
        TEXT(strGetIdent("abc def"), "abc"),
        TEXT(strGetIdent("#include <x>"), "#include"),
        TEXT(strGetIdent("#1"), nullptr),
        TEXT(strGetIdent("1a"), nullptr),
        TEXT(strGetIdent(" a"), nullptr),
        TEXT(strGetNthNumber(1, "x = -12.5;"), "-12.5"),
        TEXT(strGetNthNumber(2, "a1 b22 c+3"), "22"),
        TEXT(strGetNthNumber(3, "a1 b22 c+3"), "+3"),
        TEXT(strGetNthNumber(4, "a1 b22 c+3"), nullptr),
        TEXT(strGetNthNumber(1, "abc"), nullptr),
    });

    const char* text = "  foo bar";
    const char* next = nullptr;
    EXPECT_STREQ(strGetToken(text, &next), "foo");
    EXPECT_EQ(next, text + 5);
    EXPECT_STREQ(strGetToken(next, &next), "bar");
    EXPECT_EQ(next, text + 9);
    EXPECT_EQ(strGetToken(next, &next), nullptr);

    const char* numbers = "v=-3;w=4.5";
    EXPECT_STREQ(strGetNumber(numbers, &next), "-3");
    EXPECT_EQ(next, numbers + 4);
    EXPECT_STREQ(strGetNumber(next, &next), "4.5");
    EXPECT_STREQ(strGetNumber(next, &next), "");
    EXPECT_EQ(next, numbers + std::strlen(numbers));
}

TEST(StrExtractTest, QuotedValues)
{
    expectTexts({
        TEXT(strGetQuoted("(name", "(Name \"My Fed\")"), "My Fed"),
        TEXT(strGetQuoted("(Version", "(Version 1.3)"), "1.3"),
        TEXT(strGetQuoted("(Version", "(Version\t 1.3 )"), "1.3 "),
        TEXT(strGetQuoted("(Name", "(Other x)"), ""),
        TEXT(strGetQuoted("(Name", "(Name \"abc"), ""),
        TEXT(strGetQuoted("(Name", "(Name \"a)b\")"), "a"),
        TEXT(strGetQuoted("(Name", nullptr), ""),
    });
}

TEST(StrExtractTest, Blocks)
{
    struct Case {
        const char* text;
        const char* key;
        const char* block;
        int cursorAfter; // offset in text
    };
    for (Case c : {
             Case{"(Class (Name \"A)B\") (Attr x)) rest", "(Class", "(Class (Name \"A)B\") (Attr x))", 30},
             Case{"x (A) (B)", "(B", "(B)", 9},
             Case{"(A)", "(A", "(A)", 3},
             Case{"(A)\n(A (b))", "(A", "(A)", 4},
             Case{"(A)", "(B", "", 0},
             Case{"(A)", "", "", 0},
         }) {
        const char* cursor = c.text;
        EXPECT_STREQ(strGetBlock(c.key, &cursor), c.block) << c.text;
        EXPECT_EQ(cursor - c.text, c.cursorAfter) << c.text;
    }

    const char* text = "(Class (A) (B)) (Class (C))";
    const char* cursor = text;
    EXPECT_STREQ(strGetBlock("(Class", &cursor), "(Class (A) (B))");
    EXPECT_STREQ(strGetBlock("(Class", &cursor), "(Class (C))");
    EXPECT_STREQ(strGetBlock("(Class", &cursor), "");
}

TEST(StrExtractTest, UnclosedBlockPrintsAndLeavesCursor)
{
    const char* text = "(Class (Name x)";
    const char* cursor = text;
    testing::internal::CaptureStdout();
    char* block = strGetBlock("(Class", &cursor);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(block, "");
    EXPECT_EQ(cursor, text);
    EXPECT_EQ(printed, "strGetBlock((Class... is not closed!\n");

    const char* quoted = "(Class \"(\")";
    cursor = quoted;
    testing::internal::CaptureStdout();
    EXPECT_STREQ(strGetBlock("(Class", &cursor), "(Class \"(\")");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(StrExtractTest, ABlockWithinAViewEndsWhereTheViewEnds)
{
    // The view holds the first class of the text; what follows it is not searched.
    const char* text = "(Class (Attribute a) (Attribute \"(\")) (Class (Attribute c))";
    const std::string_view first(text, std::strlen("(Class (Attribute a) (Attribute \"(\"))"));
    size_t at = 0;
    EXPECT_EQ(strBlockIn("(Attribute", first, at), "(Attribute a)");
    EXPECT_EQ(at, 21u);
    EXPECT_EQ(strBlockIn("(Attribute", first, at), "(Attribute \"(\")");
    EXPECT_EQ(at, first.size()) << "past the view's last ')'";
    EXPECT_EQ(strBlockIn("(Attribute", first, at), "");

    // A block that closes only after the view is not closed.
    const std::string_view cut(text, 19);
    at = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(strBlockIn("(Class", cut, at), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "strGetBlock((Class... is not closed!\n");
    EXPECT_EQ(at, 0u);

    const char* cursor = text;
    EXPECT_EQ(strBlockAt("(Class", &cursor), first);
    EXPECT_EQ(cursor, text + first.size() + 1);
}

TEST(StrExtractTest, SplitNumberAndRate)
{
    struct Case {
        const char* name;
        const char* base;
        const char* number;
    };
    const std::string longBase = std::string(100, 'A') + "12";
    const std::string longNumber = "A" + std::string(30, '7');
    const std::string cutBase(79, 'A'), cutNumber(19, '7');
    for (Case c : {Case{"Tank12", "Tank", "12"}, Case{"Tank", "Tank", ""}, Case{"v1.2", "v", "1.2"},
                   Case{"123", "123", nullptr}, Case{"", nullptr, nullptr}, Case{nullptr, nullptr, nullptr},
                   Case{longBase.c_str(), cutBase.c_str(), "12"},
                   Case{longNumber.c_str(), "A", cutNumber.c_str()}}) {
        char* base = strAlloc("unset");
        char* number = base;
        char* owned = base;
        strSplitNumber(c.name, &base, &number);
        const char* name = c.name ? c.name : "(null)";
        if (c.base) {
            EXPECT_STREQ(base, c.base) << name;
        } else {
            EXPECT_EQ(base, nullptr) << name;
        }
        if (c.number) {
            EXPECT_STREQ(number, c.number) << name;
        } else {
            EXPECT_EQ(number, nullptr) << name;
        }
        std::free(owned);
    }

    struct Rate {
        const char* text;
        const char* number;
        const char* unit;
    };
    for (Rate r : {Rate{"30 hz", "30", "hz"}, Rate{"2.5Hz x", "2.5", "Hz"}, Rate{"  30\t hz", "30", "hz"},
                   Rate{"On Event", "", "OnEvent"}, Rate{"12345678901234567890 hz", "123456789012345", "hz"}}) {
        char* number = nullptr;
        char* unit = nullptr;
        strSplitRate(r.text, &number, &unit);
        EXPECT_STREQ(number, r.number) << r.text;
        EXPECT_STREQ(unit, r.unit) << r.text;
    }
    char* number = strGetNew(0);
    char* unit = number;
    strSplitRate(nullptr, &number, &unit);
    EXPECT_EQ(number, nullptr);
    EXPECT_EQ(unit, nullptr);
}

TEST(StrExtractTest, Explode)
{
    const std::string longField(600, 'f');
    const std::string longText = "a," + longField + ",b";
    struct Case {
        const char* text;
        char sep;
        Items fields;
    };
    for (const Case& c : {
             Case{"  a,,b ,\tc\n", ',', {"a", "b ", "c"}},
             Case{"a\tb", ',', {"a", "b"}},
             Case{" \n x", ',', {"x"}},
             Case{"a\r\nb", ',', {"a\rb"}},
             Case{"one  two three", ' ', {"one", "two", "three"}},
             Case{"", ',', {}},
             Case{",,,", ',', {}},
             Case{longText.c_str(), ',', {"a", longField, "b"}},
         }) {
        std::unique_ptr<FArray<char>> list(strExplode(c.text, c.sep));
        EXPECT_EQ(items(*list), c.fields) << c.text;
    }
    std::unique_ptr<FArray<char>> none(strExplode(nullptr, ','));
    EXPECT_EQ(none->nbElem(), 0);
}

TEST(StrExtractTest, ExplodeToCleansTheListFirst)
{
    FArray<char> list;
    list.addElem(strAlloc("old"), MULTIPLE);
    strExplodeTo("x.y", '.', list);
    EXPECT_EQ(items(list), (Items{"x", "y"}));
    strExplodeTo("x.x", '.', list);
    EXPECT_EQ(items(list), (Items{"x", "x"})) << "duplicates are kept";
}

TEST(StrExtractTest, SplitLines)
{
    struct Case {
        const char* text;
        Items lines;
    };
    for (const Case& c : {
             Case{"a\n\nb\r\nc", {"a", "", "b\r", "c"}},
             Case{"a\n", {"a"}},
             Case{"\n", {""}},
             Case{"", {}},
         }) {
        FArray<char> list;
        strSplitLines(c.text, list);
        EXPECT_EQ(items(list), c.lines) << c.text;
    }
    const std::string big = std::string(5000, 'x') + "\ny";
    FArray<char> list;
    list.addElem(strAlloc("kept"), MULTIPLE);
    strSplitLines(big.c_str(), list);
    EXPECT_EQ(items(list), (Items{"kept", std::string(5000, 'x'), "y"})) << "appends, any line length";
}

TEST(StrExtractTest, Latin1Bytes)
{
    // 0xC9 is upper-case E acute and 0xE9 lower-case, 0xA3 and 0xAC the token escapes.
    expectTexts({
        TEXT(strUpper("caf\xe9"), "CAF\xe9"),
        TEXT(strLower("CAF\xc9"), "caf\xc9"),
        TEXT(strUpFirst("\xe9t\xe9"), "\xe9t\xe9"),
        TEXT(strReplace("\xa3", "\r", "a\xa3" "b\xa3"), "a\rb\r"),
        TEXT(strReplaceChar('\xac', '\n', strGetCopy("a\xac" "b")), "a\nb"),
        TEXT(strGetField("\xe9;\xff;x", 2, ';'), "\xff"),
        TEXT(strGetNthToken(1, "\xe9t\xe9"), nullptr),
        TEXT(strGetNthToken(1, "a\xe9 b"), "a\xe9"),
        TEXT(strTrimLeft(strGetCopy("\xa0x"), 'x'), "\xa0x"),
    });
    expectNums({
        NUM(strSame("CAF\xc9", "caf\xc9"), 1),
        NUM(strSame("caf\xe9", "CAF\xc9"), 0),
        NUM(at("x\xc9", strFind("\xe9", "x\xc9", false)), -1),
        NUM(strCountLetters("\xe9\xc9z"), 1),
        NUM(strCheckSum("\xe9"), -23),
        NUM(isDelimiter('\xa3'), 0),
        NUM(strCount("\xe9\xe9\xe9", "\xe9"), 3),
    });
    std::unique_ptr<FArray<char>> list(strExplode("\xe9\xa3,\xff", ','));
    EXPECT_EQ(items(*list), (Items{"\xe9\xa3", "\xff"}));
}

// The user's locale must not change case mapping or numbers.
TEST(StrExtractTest, UserLocaleChangesNothing)
{
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    expectNums({
        NUM(isNumber("1.5"), 1),
        NUM(isNumber("1,5"), 0),
        NUM(strSame("\xe9", "\xc9"), 0),
    });
    expectTexts({
        TEXT(doubleToStr(1.5, 1), "1.5"),
        TEXT(doubleToStr(1.25, -1), "1.250000"),
        TEXT(strUpper("\xe9i"), "\xe9I"),
    });
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace

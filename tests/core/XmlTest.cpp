/*
 * Checks a writer that prints indented tags to a stdio stream and a reader that takes such text
 * apart again. The writer tests compare the exact bytes printed. Readers that work on one line get
 * string literals, and readers that work on a stream get a file filled beforehand, so the order of
 * their calls decides what each one finds. The tag parser leaves its records in a list reached
 * through xmlTagList() and xmlTagValue(), which the tests read before they parse the next line.
 * One table of lines and expected records serves both the full parser and its first-record
 * variant.
 */
#include "core/Xml.h"

#include "core/Str.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// POSIX leaves the declaration of environ to the program. The xmllint test passes it on so that
// the child runs with this process's environment.
extern char** environ;

namespace {

// Puts a carriage return before each line feed. The insertion moves the line feed to at + 1, so
// the step of 2 passes both characters; a smaller step would find the same line feed again without
// end. In "a\nb" the find gives 1, the text becomes "a\r\nb" and the search goes on at 3, the 'b'.
std::string withCrLf(std::string text)
{
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, "\r");
    return text;
}

// The writer functions get nothing but the stream, so the indentation level lives outside it and
// would carry over from a test that leaves elements open. Resetting before and after each test
// keeps the tests independent of their order.
class XmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override { xmlReset(); }
    void TearDown() override { xmlReset(); }
    // tmpfile() gives an unnamed file that disappears when fclose, set here as the deleter, closes
    // it.
    File file{tmpfile(), fclose};
};

TEST_F(XmlWriterTest, NestedElementsAreIndentedByFiveAndClosedAtTheChildrensDepth)
{
    xmlOpen(file.get(), "FlightPlan");
    xmlWriteInt(file.get(), "Count", 3);
    xmlOpen(file.get(), "Point");
    xmlWriteDouble(file.get(), "Lat", 1.5);
    xmlWriteString(file.get(), "Name", "Alpha");
    // A null string is written as an empty element, not left out.
    xmlWriteString(file.get(), "Note", nullptr);
    // The closing tag is written before the level drops, so it stands at the depth of the
    // children: 10 blanks for Point, while Total after it is back at 5.
    xmlClose(file.get(), "Point");
    xmlWriteInt(file.get(), "Total", -12);
    xmlClose(file.get(), "FlightPlan");

    EXPECT_EQ(streamBytes(file.get()),
              "<FlightPlan>\n"
              "     <Count>3</Count>\n"
              "     <Point>\n"
              "          <Lat>1.500000</Lat>\n"
              "          <Name>Alpha</Name>\n"
              "          <Note></Note>\n"
              "          </Point>\n"
              "     <Total>-12</Total>\n"
              "     </FlightPlan>\n");
}

// The level must stop at zero. If the two stray closes took it below, the Count line would show
// it; it has to come out without indentation.
TEST_F(XmlWriterTest, CloseAtLevelZeroWritesTheGivenTagUnindented)
{
    xmlClose(file.get(), "Stray");
    xmlClose(file.get(), "Again");
    xmlWriteInt(file.get(), "Count", 1);
    EXPECT_EQ(streamBytes(file.get()), "</Stray>\n</Again>\n<Count>1</Count>\n");
}

// Two elements are still open here, which would put c behind 10 blanks. The reset drops the level
// to zero without writing closing tags.
TEST_F(XmlWriterTest, ResetStartsTheNextDocumentUnindented)
{
    xmlOpen(file.get(), "a");
    xmlOpen(file.get(), "b");
    xmlReset();
    xmlWriteInt(file.get(), "c", 0);
    EXPECT_EQ(streamBytes(file.get()), "<a>\n     <b>\n<c>0</c>\n");
}

TEST_F(XmlWriterTest, DoublesAreWrittenWithAPointInAGermanLocale)
{
    // The string returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so the early return needs nothing restored.
    // With the German locale active, printf-style output would use a comma for the decimal sign.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    xmlWriteDouble(file.get(), "Lat", -48.25);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(streamBytes(file.get()), "<Lat>-48.250000</Lat>\n");
}

// Checks the escaping twice: the project's own reader must give back the same text, and xmllint,
// an independent parser, must accept the file.
TEST_F(XmlWriterTest, StringsAreEscapedSoTheDocumentIsWellFormed)
{
    const char* name = "Fish & \"Chips\" <hot> 'n' cold";
    // The process id in the name keeps test processes running at the same time from writing to one
    // file.
    auto path = std::filesystem::temp_directory_path() / ("brx_xml_" + std::to_string(getpid()) + ".xml");
    File out(fopen(path.c_str(), "w"), fclose);
    ASSERT_TRUE(out);
    xmlOpen(out.get(), "Plan");
    xmlWriteString(out.get(), "Name", name);
    xmlClose(out.get(), "Plan");
    // Closing flushes the buffered text; before that, the reader and the child process could find
    // an incomplete file.
    out.reset();

    File in(fopen(path.c_str(), "r"), fclose);
    ASSERT_TRUE(xmlSeekTag(in.get(), "Name"));
    EXPECT_STREQ(xmlReadValue(in.get(), "Name"), name);
    in.reset();

    // The list must end in a null pointer. The cast further down is needed because posix_spawnp
    // takes pointers to non-const characters.
    const char* argv[] = {"xmllint", "--noout", path.c_str(), nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit status has a meaning only when the child ended normally, so WIFEXITED is asked
    // first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xmllint rejected " << path;
    std::filesystem::remove(path);
}

// A name starts after the '<' and ends at a blank, a '>' or the line end. The slash of a closing
// tag stays part of the name, which is how callers tell "/Point" from "Point".
TEST(XmlReaderTest, TagNames)
{
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"     <Name>Alpha</Name>", "Name"},
        {"<Point lat=\"1\">", "Point"},
        {"</Point>", "/Point"},
        {"<Name\r\n", "Name"},
        {"no tag here", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(xmlTagNameAt(c.text), c.name) << c.text;
}

// Letter case is ignored, the tag may be given with or without its '<', and it may stand anywhere
// on the line. The whole name has to match, so "<Names>" does not count as "Name", nor does the
// closing tag.
TEST(XmlReaderTest, LineHasTag)
{
    struct Case {
        const char* line;
        const char* tag;
        int has;
    } cases[] = {
        {"     <Name>Alpha</Name>", "Name", 1},
        {"<name>", "<NAME", 1},
        {"<Point lat=\"1\">", "point", 1},
        {"<Plan><Name>x</Name>", "Name", 1},
        {"<Names>", "Name", 0},
        {"</Name>", "Name", 0},
        {"Name", "Name", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xmlLineHasTag(c.line, c.tag), c.has) << c.line << " / " << c.tag;
}

// A null tag takes the first tag on the line. Blanks and line ends around the value are dropped,
// and a tag that is not there gives an empty string. Entities are decoded in one pass: "&amp;lt;"
// becomes "&lt;" and not "<", and an unknown "&x;" stays as it is.
TEST(XmlReaderTest, ValueOfALine)
{
    struct Case {
        const char* line;
        const char* tag;
        const char* value;
    } cases[] = {
        {"     <Name>  Alpha One \t</Name>", "name", "Alpha One"},
        {"     <Name>  Alpha One \t</Name>", "Count", ""},
        {"<Name>Alpha</Name>", nullptr, "Alpha"},
        {"<Name> Alpha\r\n", "Name", "Alpha"},
        {"<Name>", "Name", ""},
        {"no tag", nullptr, ""},
        {"<T>a &amp; b &lt;c&gt; &quot;q&quot; &apos;s&apos;</T>", "T", "a & b <c> \"q\" 's'"},
        {"<T>&amp;lt; &x; & y</T>", "T", "&lt; &x; & y"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(xmlValueOf(c.line, c.tag), c.value) << c.line;
}

TEST(XmlReaderTest, Attributes)
{
    const char* line = "<Plan name=\"Alpha &amp; Co\" id=\"7\" empty=\"\">";
    EXPECT_STREQ(xmlGetAttr(line, "name"), "Alpha & Co");
    EXPECT_STREQ(xmlGetAttr(line, "id"), "7");
    EXPECT_STREQ(xmlGetAttr(line, "empty"), "");
    // An absent attribute gives null while an empty one gives "", so a caller can tell them apart
    // but has to check for null before using the text.
    EXPECT_EQ(xmlGetAttr(line, "size"), nullptr);
    EXPECT_STREQ(xmlGetAttr("<a v=\"unclosed>", "v"), "");
}

// A tag without attributes yields one record that carries the tag's own name and the decoded inner
// text. An index outside the list gives an empty string on either side.
TEST(XmlReaderTest, ParseTagWithoutAttributesGivesItsInnerText)
{
    EXPECT_STREQ(xmlParseTag("     <Name>Fish &amp; Chips</Name>"), "Name");
    ASSERT_EQ(xmlTagList().nbElem(), 1);
    EXPECT_STREQ(xmlTagList()[0]->name, "Name");
    EXPECT_STREQ(xmlTagValue(0), "Fish & Chips");
    EXPECT_STREQ(xmlTagValue(1), "");
    EXPECT_STREQ(xmlTagValue(-1), "");
}

// As soon as there are attributes, the records are the attributes in the order of the line, and
// the inner text is dropped.
TEST(XmlReaderTest, ParseTagWithAttributesGivesOneRecordEach)
{
    EXPECT_STREQ(xmlParseTag("<Point lat=\"1.5\" name=\"A &lt;B&gt;\" lon=\"-2\">inner</Point>"), "Point");
    ASSERT_EQ(xmlTagList().nbElem(), 3);
    const char* names[] = {"lat", "name", "lon"};
    const char* values[] = {"1.5", "A <B>", "-2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(xmlTagList()[i]->name, names[i]);
        EXPECT_STREQ(xmlTagValue(i), values[i]);
    }
}

// A tag that is never closed by '>' still gives its name but no record, whereas a complete tag
// with nothing inside gives one record with an empty value.
TEST(XmlReaderTest, ParseTagEdgeCases)
{
    struct Case {
        const char* line;
        const char* name;
        int records;
    } cases[] = {
        {"no tag", "", 0},
        {"<Open", "Open", 0},
        {"<Open\r\n", "Open", 0},
        {"<Empty></Empty>", "Empty", 1},
        {"<One a=\"1\"/>", "One", 1},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(xmlParseTag(c.line), c.name) << c.line;
        EXPECT_EQ(xmlTagList().nbElem(), c.records) << c.line;
    }
}

// One line for the tag parser with what it must deliver; an empty list of records means that the
// parser finds none.
struct TagCase {
    std::string line;
    std::string name;
    std::vector<std::pair<std::string, std::string>> records;
};

// Each line with its tag's name and records as the tag parser splits them, quirks included: a
// tab belongs to the name, a blank before a name belongs to it, the value is the first quoted
// text after the blank wherever it lies, and what follows the third mark ('=' or '"') decides
// whether another attribute comes.
std::vector<TagCase> tagCases()
{
    // Longer than the 511 characters kept of a name. The cut must not disturb the rest: the value
    // or attribute behind the name is still found.
    const std::string longName(600, 'n');
    // The characters around the value, <T a=" and ">, number 6 + 2 = 8, so the whole line is
    // exactly 1023 characters long and the value of 1015 must come back uncut.
    const std::string longValue(1023 - 8, 'v');
    // In <a b=1 c="2"> the first record is named b, and the first quoted text after the blank is
    // 2. The marks passed are '=', '=' and '"'; the third is followed by '2' and not by a blank,
    // so the parser stops and c gets no record.
    return {
        {"no tag", "", {}},
        {"", "", {}},
        {"<", "", {}},
        {"<>", "", {{"", ""}}},
        {"text <T>v</T>", "T", {{"T", "v"}}},
        {"<T>Fish &amp; Chips &lt;&gt;&quot;&apos;</T>", "T", {{"T", "Fish & Chips <>\"'"}}},
        {"<T>&amp;lt; &x; & y&amp</T>", "T", {{"T", "&lt; &x; & y&amp"}}},
        {"<T>v\r\n", "T", {{"T", "v"}}},
        {"<T>v\nw</T>", "T", {{"T", "v"}}},
        {"<Open", "Open", {}},
        {"<Open\r\n", "Open", {}},
        {"<Open a=\"1\"", "Open", {{"a", "1"}}},
        {"<br/>", "br/", {{"br/", ""}}},
        {"<One a=\"1\"/>", "One", {{"a", "1"}}},
        {"<P a=\"1 &lt; 2\" b=\"&quot;q&quot;\" c=\"x&amp;y\">in</P>", "P",
         {{"a", "1 < 2"}, {"b", "\"q\""}, {"c", "x&y"}}},
        {"<E a=\"\" b=\"\">x</E>", "E", {{"a", ""}, {"b", ""}}},
        {"<a v=\"unclosed>", "a", {{"v", ""}}},
        {"<a v=\"unclosed w=\"2\">", "a", {{"v", "unclosed w="}}},
        {"<a b=1 c=\"2\">", "a", {{"b", "2"}}},
        {"<a b='x' c=\"y\">", "a", {{"b", "y"}}},
        {"<a  b=\"1\">", "a", {{" b", "1"}}},
        {"<a b c=\"1\" d=\"2\">", "a", {{"b c", "1"}, {"d", "2"}}},
        {"<a b\n=\"1\">", "a", {{"b", "1"}}},
        {"<a b=\"x>y\" c=\"z\">w", "a", {{"b", "x>y"}, {"c", "z"}}},
        {"<a b=\"1\"  c=\"2\">", "a", {{"b", "1"}, {" c", "2"}}},
        {"<a b=\"1\"c=\"2\" d=\"3\">", "a", {{"b", "1"}}},
        {"<a b=\"1\" >", "a", {{"b", "1"}, {">", ""}}},
        {"<a\tb=\"1\">t", "a\tb=\"1\"", {{"a\tb=\"1\"", "t"}}},
        {"<a\rb=\"1\">", "a", {}},
        {"<" + longName + ">v", std::string(511, 'n'), {{std::string(511, 'n'), "v"}}},
        {"<" + longName + " a=\"1\">", std::string(511, 'n'), {{"a", "1"}}},
        {"<T a=\"" + longValue + "\">", "T", {{"a", longValue}}},
    };
}

TEST(XmlReaderTest, ParseTagSplitsEachTagIntoItsRecords)
{
    for (const TagCase& c : tagCases()) {
        EXPECT_EQ(xmlParseTag(c.line.c_str()), c.name) << c.line;
        const DArray<XmlTag>& records = xmlTagList();
        // An assertion that ends the test, because the loop below indexes the expected records by
        // the number of records actually parsed.
        ASSERT_EQ(records.nbElem(), static_cast<int>(c.records.size())) << c.line;
        for (int i = 0; i < records.nbElem(); ++i) {
            EXPECT_EQ(records[i]->name, c.records[i].first) << c.line << " record " << i;
            EXPECT_EQ(records[i]->value, c.records[i].second) << c.line << " record " << i;
        }
    }
}

TEST(XmlReaderTest, FirstRecordGivesTheNameAndTheFirstValueOfTheTagParser)
{
    // Both strings start filled and are reused from line to line, so a line without a tag or
    // record passes only if the function clears them.
    std::string name = "left over";
    std::string value = "left over";
    for (const TagCase& c : tagCases()) {
        xmlFirstRecord(c.line.c_str(), name, value);
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(value, c.records.empty() ? "" : c.records[0].second) << c.line;
    }
}

// Each call goes on where the last one stopped and skips text up to the next '<'. An element also
// ends at a line end: from "<a\nb><c>" the first call gives "<a", and the second passes over "b>"
// to "<c>". At the end of the file the result is an empty string.
TEST(XmlReaderTest, ReadElement)
{
    struct Case {
        const char* text;
        int keepBrackets;
        const char* first;
        const char* second;
    } cases[] = {
        {"  <a b>", 1, "<a b>", ""},
        {"  <a b>", 0, "a b", ""},
        {"<a><b>", 1, "<a>", "<b>"},
        {"text\n<a>\r\n<b>\n", 1, "<a>", "<b>"},
        {"<a\nb><c>", 1, "<a", "<c>"},
        {"", 1, "", ""},
    };
    for (const Case& c : cases) {
        File file = fileWith(c.text);
        EXPECT_STREQ(xmlReadElement(file.get(), c.keepBrackets, 0), c.first) << c.text;
        EXPECT_STREQ(xmlReadElement(file.get(), c.keepBrackets, 0), c.second) << c.text;
    }
}

// With the last argument set, the caller owns the text and releases it with free(). All 3002
// characters must arrive, and the end of the file is reported as null, not as the empty string of
// the other mode.
TEST(XmlReaderTest, ReadElementOnTheHeap)
{
    std::string big = "<" + std::string(3000, 'x') + ">";
    File file = fileWith(big);
    char* text = xmlReadElement(file.get(), 1, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text, big);
    free(text);
    EXPECT_EQ(xmlReadElement(file.get(), 1, 1), nullptr);  // end of the file
}

const char* const kPlan =
    "<FlightPlan>\n"
    "     <Name>  Alpha  </Name>\n"
    "     <Count>3</Count>\n"
    "     <Point lat=\"1.5\" lon=\"2.25\">\n"
    "          </Point>\n"
    "     </FlightPlan>\n";

// Runs each test on the same plan with plain line feeds and with CR LF. The expected texts are the
// same for both, so no carriage return may reach a result.
class XmlFileReaderTest : public ::testing::TestWithParam<bool> {
protected:
    File file = fileWith(GetParam() ? withCrLf(kPlan) : kPlan);
};

TEST_P(XmlFileReaderTest, PeekLeavesAMatchingLineToBeReadAgain)
{
    EXPECT_EQ(xmlPeekTag(file.get(), "Name"), 0);  // <FlightPlan> consumed
    EXPECT_EQ(xmlPeekTag(file.get(), "name"), 1);
    EXPECT_EQ(xmlPeekTag(file.get(), "Name"), 1);
    EXPECT_STREQ(xmlReadValue(file.get(), "Name"), "Alpha");
    // Unlike xmlPeekTag, this takes the matching line with it: the next name read is already that
    // of Point.
    EXPECT_TRUE(xmlIsNextTag(file.get(), "count"));
    EXPECT_STREQ(xmlReadTagName(file.get()), "Point lat=\"1.5\" lon=\"2.25\"");
}

TEST_P(XmlFileReaderTest, SeekStopsAtTheLineOfTheTag)
{
    // The search stops before the line it found, so the read that follows still gets the Point
    // line.
    ASSERT_EQ(xmlSeekTag(file.get(), "Point"), 1);
    const char* line = xmlReadTagName(file.get());
    EXPECT_STREQ(xmlGetAttr(line, "lon"), "2.25");
    EXPECT_STREQ(xmlReadTagName(file.get()), "/Point");
    EXPECT_EQ(xmlSeekTag(file.get(), "Count"), 0);  // only behind us
    // Nothing is left to read from here on, and each function reports that in its own way: 0 for
    // the peek, an empty string for the two reads.
    EXPECT_EQ(xmlPeekTag(file.get(), "Count"), 0);
    EXPECT_STREQ(xmlReadTagName(file.get()), "");
    EXPECT_STREQ(xmlReadValue(file.get(), nullptr), "");
}

TEST_P(XmlFileReaderTest, SeekAndReadValues)
{
    ASSERT_EQ(xmlSeekTag(file.get(), "<Count"), 1);
    EXPECT_STREQ(xmlReadValue(file.get(), "Count"), "3");
    // Line readers and the element reader share the position in the stream, so after the Count
    // line the next element is Point.
    EXPECT_STREQ(xmlReadElement(file.get(), 0, 0), "Point lat=\"1.5\" lon=\"2.25\"");
    EXPECT_STREQ(xmlReadElement(file.get(), 1, 0), "</Point>");
    EXPECT_STREQ(xmlReadElement(file.get(), 1, 0), "</FlightPlan>");
}

// Gives the two runs readable names in the test output in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(LineEnds, XmlFileReaderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

}  // namespace

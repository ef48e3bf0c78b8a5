#include "TestPaths.h"
#include "core/Wording.h"

#include "core/GuiLog.h"
#include "core/Str.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const kTable =
    "3\n"
    "<Hint early>\n"  // outside any section: dropped
    "early\n"
    "Early\n"
    "1\n"
    "1\n"
    "<Class X>\n"
    "2\n"
    "<Label lb_name>\n"
    "Name\n"
    "Nom\n"
    "1\n"
    "3\n"
    "<Hint bt_ok>\n"
    "OK source\n"
    "Valider\n"
    "1\n"
    "3\n"
    "<Label lb_empty>\n"
    "Empty\n"
    "???\n"
    "1\n"
    "3\n"
    "<Caption lb_other>\n"  // neither Label nor Hint: dropped
    "Other\n"
    "Autre\n"
    "1\n"
    "3\n"
    "</Class>\n"
    "<Class Open>\n"  // never closed
    "4\n"
    "<LABEL lb_last>\n"
    "Last\n"
    "Dernier\n"
    "2\n"
    "5\n";

const char* const kOldTable =
    "<Class X>\n"
    "1\n"
    "<lb_name>\n"
    "Name\n"
    "Nom\n"
    "7\n"
    "<Hint bt_ok>\n"
    "OK\n"
    "Valider\n"
    "7\n"
    "</Class>\n";

std::string withCrLf(std::string text)
{
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.insert(at, "\r");
    return text;
}

class WordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("brx_wording_" + std::to_string(getpid()));
        fs::create_directories(dir);
        guiLog = tmpfile();
    }
    void TearDown() override
    {
        fclose(guiLog);
        guiLog = nullptr;
        fs::remove_all(dir);
    }

    std::string tableFile(const std::string& text, const char* name = "table.xml")
    {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string logged()
    {
        std::string text;
        rewind(guiLog);
        for (int c; (c = fgetc(guiLog)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

    fs::path dir;
    Wording table;
};

struct Lookup {
    int kind;
    const char* section;
    const char* key;
    const char* text;
};

void expectLookups(const Wording& table, std::initializer_list<Lookup> lookups)
{
    for (const Lookup& l : lookups)
        EXPECT_STREQ(table.getText(l.kind, l.section, l.key), l.text)
            << l.kind << " " << l.section << " " << l.key;
}

class WordingLineEndsTest : public WordingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WordingLineEndsTest, AnswersByKeyThenBySourceText)
{
    std::string text = GetParam() ? withCrLf(kTable) : kTable;
    ASSERT_EQ(table.load(tableFile(text).c_str()), 1);
    expectLookups(table, {
        {kLabelWord, "X", "lb_name", "Nom"},
        {kLabelWord, "X", "Name", "Nom"},
        {kHintWord, "X", "bt_ok", "Valider"},
        {kHintWord, "X", "OK source", "Valider"},
        {kLabelWord, "X", "lb_empty", ""},
        {kLabelWord, "Open", "lb_last", "Dernier"},
        {kLabelWord, "X", "bt_ok", "bt_ok"},      // a hint is no label
        {kHintWord, "X", "lb_name", "lb_name"},
        {3, "X", "lb_name", "lb_name"},
        {kLabelWord, "x", "lb_name", "lb_name"},  // sections match exactly
        {kLabelWord, "Nope", "lb_name", "lb_name"},
        {kLabelWord, "X", "lb_other", "lb_other"},
        {kHintWord, "X", "early", "early"},
    });
}

TEST_P(WordingLineEndsTest, SectionsAndEntriesAreSortedWithTheirNumbers)
{
    std::string text = GetParam() ? withCrLf(kTable) : kTable;
    ASSERT_EQ(table.load(tableFile(text).c_str()), 1);
    ASSERT_EQ(table.classes.nbElem(), 2);

    const ClassObject* open = table.classes[0];
    EXPECT_EQ(open->name, "Open");
    EXPECT_EQ(open->version, 490);  // still open at the end of the file
    ASSERT_EQ(open->labels.nbElem(), 1);
    EXPECT_EQ(open->labels[0]->number, 2);
    EXPECT_EQ(open->labels[0]->version, 490);

    const ClassObject* x = table.findClass("X");
    ASSERT_EQ(x, table.classes[1]);
    EXPECT_EQ(x->version, 2);
    ASSERT_EQ(x->labels.nbElem(), 2);
    EXPECT_EQ(x->labels[0]->key, "lb_empty");
    EXPECT_EQ(x->labels[1]->key, "lb_name");
    EXPECT_EQ(x->labels[1]->source, "Name");
    EXPECT_EQ(x->labels[1]->version, 3);
    ASSERT_EQ(x->hints.nbElem(), 1);
    EXPECT_EQ(x->hints[0]->kind, kHintWord);
    EXPECT_EQ(table.findClass("x"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, WordingLineEndsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

TEST_F(WordingTest, MissesAreLoggedWithTheKindTheKeyAndTheSection)
{
    ASSERT_EQ(table.load(tableFile(kTable).c_str()), 1);
    table.getText(kLabelWord, "X", "lb_name");
    table.getText(kLabelWord, "X", "lb_none");
    table.getText(kHintWord, "Nope", "bt_x");
    table.getText(3, "X", "lb_name");
    EXPECT_EQ(logged(),
              "Translator: Cannot find Label lb_none in X\n"
              "Translator: Cannot find Hint bt_x in Nope\n"
              "Translator: Cannot find Unknown lb_name in X\n");
}

TEST_F(WordingTest, AMissingFileLeavesTheTableAsItWas)
{
    EXPECT_EQ(table.load((dir / "none.xml").c_str()), 0);
    expectLookups(table, {{kLabelWord, "X", "lb_name", "lb_name"}, {kHintWord, "X", "bt_ok", "bt_ok"}});
    EXPECT_EQ(logged(), "");  // an empty table logs no miss

    ASSERT_EQ(table.load(tableFile(kTable).c_str()), 1);
    EXPECT_EQ(table.load((dir / "none.xml").c_str()), 0);
    expectLookups(table, {{kLabelWord, "X", "lb_name", "Nom"}});
}

TEST_F(WordingTest, ClearEmptiesTheTable)
{
    ASSERT_EQ(table.load(tableFile(kTable).c_str()), 1);
    table.clear();
    EXPECT_EQ(table.classes.nbElem(), 0);
    expectLookups(table, {{kLabelWord, "X", "lb_name", "lb_name"}});
    EXPECT_EQ(logged(), "");
}

TEST_F(WordingTest, TheOldFormatHoldsLabelsKeyedByTheWholeTag)
{
    ASSERT_EQ(table.load(tableFile(kOldTable).c_str()), 1);
    expectLookups(table, {
        {kLabelWord, "X", "lb_name", "Nom"},
        {kLabelWord, "X", "Hint bt_ok", "Valider"},
        {kHintWord, "X", "bt_ok", "bt_ok"},
    });
    const ClassObject* x = table.findClass("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->labels.nbElem(), 2);
    EXPECT_EQ(x->hints.nbElem(), 0);
    EXPECT_EQ(x->labels[1]->number, 1);
    EXPECT_EQ(x->labels[1]->version, 7);
}

TEST_F(WordingTest, ALanguageNameNamesATableOfTheDataFolder)
{
    setenv("BRINDLEX_DATA", dir.c_str(), 1);
    freeGlobalStrings();  // forget the cached folders
    fs::create_directories(dir / "Resource");
    tableFile(kTable, "Resource/french.xml");

    EXPECT_EQ(table.load("french"), 1);
    EXPECT_EQ(table.load("german"), 0);
    unsetenv("BRINDLEX_DATA");
    freeGlobalStrings();
    expectLookups(table, {{kLabelWord, "X", "lb_name", "Nom"}});
}

TEST_F(WordingTest, TheShippedEnglishTableHoldsTheNamedTexts)
{
    ASSERT_EQ(table.load(stagedPath("/Data/Resource/english.xml").c_str()), 1);
    const ClassObject* lexical = table.findClass("LexicalList");
    ASSERT_NE(lexical, nullptr);
    EXPECT_EQ(lexical->labels.nbElem(), 436);
    expectLookups(table, {
        {kLabelWord, "LexicalList", "lb_cannotConnect", "Cannot Connect from the Property Window!"},
        {kLabelWord, "LexicalList", "lb_ready", "Ready"},
        {kLabelWord, "LexicalList", "lb_thenRaiseEvent", "Then Raise Event"},
        {kLabelWord, "LexicalList", "Label13", "TextFields"},
    });
    EXPECT_EQ(logged(), "");
}

TEST(WordKindTest, NamesAndWords)
{
    struct Case {
        const char* word;
        int kind;
    } words[] = {{"Label", 1}, {"hint", 2}, {"LABEL", 1}, {"Caption", 0}, {"", 0}};
    for (const Case& c : words)
        EXPECT_EQ(kindOfWord(c.word), c.kind) << c.word;
    EXPECT_STREQ(kindName(1), "Label");
    EXPECT_STREQ(kindName(2), "Hint");
    EXPECT_STREQ(kindName(0), "Unknown");
    EXPECT_STREQ(kindName(7), "Unknown");
}

}  // namespace

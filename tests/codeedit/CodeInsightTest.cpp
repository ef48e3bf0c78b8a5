#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "codeedit/CodeInsight.h"
#include "core/Preferences.h"
#include "core/Str.h"

namespace {

using Words = std::vector<std::string>;

// An installation folder of the test's own, holding the resource files it is given.
class CodeInsightTest : public ::testing::Test {
protected:
    CodeInsightTest() : install("BRINDLEX_DIR", dir.path().c_str())
    {
        std::filesystem::create_directories(dir.file("Data/Resource"));
        freeGlobalStrings();
    }
    ~CodeInsightTest() override { freeGlobalStrings(); }

    void resource(const char* name, const std::string& bytes) { writeBytes(dir.file(std::string("Data/Resource/") + name), bytes); }

    TempDir dir;
    EnvironmentValue install;
    Preferences preferences;
};

TEST_F(CodeInsightTest, LoadReadsTheDefinitionsAndTheKeywordsButCommentsAndEmptyLines)
{
    resource("cinside.def", "2\nQx_Entity\nQx_Logic\n");
    resource("keywords.txt", "// the words\n#include\r\n\nint\n  \n");
    CodeInsight insight(&preferences);
    EXPECT_EQ(insight.load(), 1);
    EXPECT_EQ(insight.definitions, (Words{"Qx_Entity", "Qx_Logic"}));
    EXPECT_EQ(insight.keywords, (Words{"#include", "int", "  "}));
    EXPECT_TRUE(insight.isKeyword("int"));
    EXPECT_FALSE(insight.isKeyword("Int"));

    EXPECT_EQ(insight.load(), 1);
    EXPECT_EQ(insight.keywords.size(), 3u);
}

TEST_F(CodeInsightTest, TheDefinitionsFileAndThePreferencesGateTheLoad)
{
    resource("keywords.txt", "int\n");
    CodeInsight insight(&preferences);
    EXPECT_EQ(insight.load(), 0);
    EXPECT_TRUE(insight.keywords.empty());

    resource("cinside.def", "0\n");
    preferences.codeInsight = 0;
    EXPECT_EQ(insight.load(), 0);
    EXPECT_TRUE(insight.keywords.empty());

    preferences.codeInsight = 1;
    preferences.codeColor = 0;
    EXPECT_EQ(insight.load(), 1);
    EXPECT_TRUE(insight.keywords.empty());

    std::filesystem::remove(dir.file("Data/Resource/keywords.txt"));
    preferences.codeColor = 1;
    EXPECT_EQ(insight.load(), 1);
    EXPECT_TRUE(insight.keywords.empty());
}

TEST(CodeInsightResources, TheStagedFilesLoadTheKeywordsOfCpp)
{
    EnvironmentValue install("BRINDLEX_DIR", BRX_STAGED_INSTALL);
    freeGlobalStrings();
    CodeInsight insight;
    EXPECT_EQ(insight.load(), 1);
    for (const char* word : {"#include", "int", "class", "return", "nullptr"})
        EXPECT_TRUE(insight.isKeyword(word)) << word;
    EXPECT_FALSE(insight.isKeyword("Qx_Entity"));
    EXPECT_FALSE(insight.definitions.empty());
    freeGlobalStrings();
}

} // namespace

/*
 * Checks what CodeInsight::load reads from an installation folder: the definitions, the keywords
 * and the runtime classes. Most of the tests write their own small resource files and point
 * BRINDLEX_DIR at them, while the last two load the staged files. The definitions file and the
 * preferences decide what is read, and a repeated load replaces what the one before it kept. The
 * walk over base classes is tested on records built by hand, without a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "GuiTest.h"
#include "TestFiles.h"
#include "codeedit/CodeInsight.h"
#include "core/Preferences.h"
#include "core/Str.h"

namespace {

using Words = std::vector<std::string>;

// An installation folder of the test's own, holding the resource files it is given.
class CodeInsightTest : public ::testing::Test {
protected:
    // install takes its value from dir, so dir has to stay declared before it. Members go in
    // reverse order, so install is destroyed while the folder still exists.
    CodeInsightTest() : install("BRINDLEX_DIR", dir.path().c_str())
    {
        std::filesystem::create_directories(dir.file("Data/Resource"));
        freeGlobalStrings();
    }
    // Runs before the members are destroyed, thus while install is still in force.
    ~CodeInsightTest() override { freeGlobalStrings(); }

    void resource(const char* name, const std::string& bytes) { writeBytes(dir.file(std::string("Data/Resource/") + name), bytes); }

    TempDir dir;
    EnvironmentValue install;
    Preferences preferences;
};

TEST_F(CodeInsightTest, LoadReadsTheDefinitionsAndTheKeywordsButCommentsAndEmptyLines)
{
    resource("cinside.def", "2\nQx_Entity\nQx_Logic\n");
    // The comment line and the empty line are dropped and the carriage return is cut from
    // "#include". A line of two blanks is not empty and stays as a keyword, which makes three in
    // all.
    resource("keywords.txt", "// the words\n#include\r\n\nint\n  \n");
    CodeInsight insight(&preferences);
    EXPECT_EQ(insight.load(), 1);
    EXPECT_EQ(insight.definitions, (Words{"Qx_Entity", "Qx_Logic"}));
    EXPECT_EQ(insight.keywords, (Words{"#include", "int", "  "}));
    EXPECT_TRUE(insight.isKeyword("int"));
    EXPECT_FALSE(insight.isKeyword("Int"));

    EXPECT_EQ(insight.load(), 1);
    // Still three, not six: loading again does not append.
    EXPECT_EQ(insight.keywords.size(), 3u);
}

TEST_F(CodeInsightTest, TheDefinitionsFileAndThePreferencesGateTheLoad)
{
    resource("keywords.txt", "int\n");
    CodeInsight insight(&preferences);
    // keywords.txt is there, but without cinside.def the load gives up before reading it.
    EXPECT_EQ(insight.load(), 0);
    EXPECT_TRUE(insight.keywords.empty());

    resource("cinside.def", "0\n");
    // The engine keeps a pointer to preferences, so a change made after its construction counts at
    // the next load.
    preferences.codeInsight = 0;
    EXPECT_EQ(insight.load(), 0);
    EXPECT_TRUE(insight.keywords.empty());

    preferences.codeInsight = 1;
    // codeColor governs the keywords alone; the load itself still succeeds.
    preferences.codeColor = 0;
    EXPECT_EQ(insight.load(), 1);
    EXPECT_TRUE(insight.keywords.empty());

    std::filesystem::remove(dir.file("Data/Resource/keywords.txt"));
    preferences.codeColor = 1;
    // A missing keywords file is no failure, unlike a missing definitions file.
    EXPECT_EQ(insight.load(), 1);
    EXPECT_TRUE(insight.keywords.empty());
}

// Two classes, B deriving from A, their members written out of order; version 2 adds two
// global functions.
std::string runtimeClasses(int version)
{
    // The text starts with the version and the class count. A class is its name, header and base
    // list (*** for none), then a count of methods, each with name, type and counted arguments,
    // then a count of variables, each with name and type. An @ stands for a blank within an
    // argument, so "int@x" is read as "int x". The functions are written for either version, and a
    // load of version 1 leaves them out.
    std::string text = std::to_string(version) + "\n2\n";
    text += "A\nqx_a.h\n***\n2\nzeta\nvoid\n0\nalpha\ndouble\n2\nint@x\nint@y\n1\nsize\nint\n";
    text += "B\nqx_b.h\nA,\n1\ngetOwner\nA*\n0\n2\nname\nchar*\nid\nint\n";
    text += "2\nqx_strlen\nint\n1\nconst@char*@s\nqx_now\ndouble\n0\n";
    return text;
}

std::vector<std::string> names(const CodeInsight& insight)
{
    std::vector<std::string> found;
    for (const auto& cls : insight.classes)
        found.push_back(cls->name);
    return found;
}

TEST_F(CodeInsightTest, TheRuntimeClassesComeWithTheirOwnedSortedMembersAndFromVersion2TheFunctions)
{
    resource("cinside.def", "0\n");
    CodeInsight insight(&preferences);
    resource("cinside.db", runtimeClasses(1));
    ASSERT_EQ(insight.load(), 1);
    // The text ends with two functions here as well, so their absence below comes from the version
    // number alone.
    EXPECT_EQ(names(insight), (Words{"A", "B"}));
    EXPECT_TRUE(insight.functions.empty());

    resource("cinside.db", runtimeClasses(2));
    ASSERT_EQ(insight.load(), 1);
    ASSERT_EQ(names(insight), (Words{"A", "B"}));
    const ciClass& a = *insight.classes[0];
    const ciClass& b = *insight.classes[1];
    EXPECT_EQ(a.file, "qx_a.h");
    EXPECT_EQ(a.baseList, "");
    ASSERT_EQ(a.methods.size(), 2u);
    // The file lists zeta before alpha and name before id; both lists come back sorted by name.
    EXPECT_EQ(a.methods[0]->name, "alpha");
    EXPECT_EQ(a.methods[0]->arguments, (Words{"int x", "int y"}));
    EXPECT_EQ(a.methods[1]->name, "zeta");
    EXPECT_EQ(b.variables[0]->name, "id");
    EXPECT_EQ(b.variables[1]->type, "char*");
    // The base list "A," is resolved to the very record of A held by this engine, not to a copy.
    EXPECT_EQ(b.bases, (std::vector<ciClass*>{insight.classes[0].get()}));
    for (const auto& cls : insight.classes) {
        for (const auto& method : cls->methods)
            EXPECT_EQ(method->owner, cls.get()) << method->name;
        for (const auto& variable : cls->variables)
            EXPECT_EQ(variable->owner, cls.get()) << variable->name;
    }
    ASSERT_EQ(insight.functions.size(), 2u);
    EXPECT_EQ(insight.functions[0]->name, "qx_strlen");
    EXPECT_EQ(insight.functions[0]->arguments, (Words{"const char* s"}));
    // A global function belongs to no class, so its owner is null.
    EXPECT_EQ(insight.functions[1]->owner, nullptr);

    // Each load replaces the classes of the last.
    ASSERT_EQ(insight.load(), 1);
    // a and b refer to records of the load before, which are gone by now, so nothing from here on
    // may read them.
    EXPECT_EQ(insight.classes.size(), 2u);
}

TEST_F(CodeInsightTest, CodeInsightOffReadsNoRuntimeClasses)
{
    resource("cinside.def", "0\n");
    resource("keywords.txt", "int\n");
    resource("cinside.db", runtimeClasses(2));
    preferences.codeInsight = 0;
    CodeInsight insight(&preferences);
    EXPECT_EQ(insight.load(), 0);
    EXPECT_TRUE(insight.keywords.empty());
    EXPECT_TRUE(insight.classes.empty());
    EXPECT_TRUE(insight.functions.empty());
}

TEST_F(CodeInsightTest, ARuntimeFileThatEndsShortIsLoggedWithItsPlaceAndKeepsNothing)
{
    const std::string whole = runtimeClasses(2);
    struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"a class count beyond the file", "2\n900\nA\nqx_a.h\n", "cinside.db:2: 900 classes cannot fit"},
        {"a text beyond the file", whole.substr(0, whole.find("B\nqx_b.h") + 2), "cinside.db:19: cannot read the file of a class"},
        {"an argument beyond the file", "2\n1\nA\nqx_a.h\n***\n1\nf\nint\n2\nint@x\n", "cinside.db:11: cannot read an argument"},
        {"a function count beyond the file", whole.substr(0, whole.find("2\nqx_strlen")) + "7\n", "cinside.db:30: 7 functions cannot fit"},
    };
    resource("cinside.def", "0\n");
    for (const auto& c : cases) {
        // A log and an engine of its own for each case, so neither a message nor a class of an
        // earlier case can satisfy the checks.
        TemporaryGuiLog log;
        resource("cinside.db", c.text);
        CodeInsight insight(&preferences);
        // A broken class file does not fail the load. What was read before the break is dropped as
        // well: in the second case class A was complete, and it still cannot be found.
        EXPECT_EQ(insight.load(), 1) << c.what;
        EXPECT_TRUE(insight.classes.empty()) << c.what;
        EXPECT_TRUE(insight.functions.empty()) << c.what;
        EXPECT_EQ(insight.findClass("A"), nullptr) << c.what;
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.what << ": " << log.text();
    }
}

// Classes that name themselves and each the next twice: each class of the bases is walked once,
// down to the deepest base level taken, so a member is offered once and the walk ends.
TEST(CodeInsightBases, EachClassOfTheBasesIsWalkedOnce)
{
    Preferences preferences;
    CodeInsight insight(&preferences);
    std::vector<ciClass*> chain;
    for (int i = 0; i < 40; ++i) {
        auto cls = std::make_unique<ciClass>();
        cls->name = "C" + std::to_string(i);
        cls->variables.push_back(std::make_unique<ciVariable>());
        cls->variables.back()->name = "v" + std::to_string(i);
        // The plain pointer has to be taken before the move, which leaves cls empty.
        chain.push_back(cls.get());
        insight.classes.push_back(std::move(cls));
    }
    // The last class keeps no bases. Naming the next class twice would double the paths at each
    // level, to 2^32 at level 32, if classes were not marked as visited.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->bases = {chain[i + 1], chain[i], chain[i + 1]};
    // C0 and 32 levels of bases below it give 33 classes with one variable each. v33 to v39 lie
    // deeper and are not offered.
    EXPECT_EQ(insight.membersOf(chain[0], "").size(), 33u);
    EXPECT_EQ(insight.membersOf(chain[0], "v3").size(), 4u);  // v3 and v30 to v32
    EXPECT_NE(CodeInsight::findVariable(chain[0], "v32"), nullptr);
    EXPECT_EQ(CodeInsight::findVariable(chain[0], "v33"), nullptr);
}

TEST(CodeInsightResources, TheShippedRuntimeClassesHoldTheEngineEntity)
{
    EnvironmentValue install("BRINDLEX_DIR", stagedPath());
    freeGlobalStrings();
    // Built without preferences, the engine loads all the same, so neither setting holds it back.
    CodeInsight insight;
    ASSERT_EQ(insight.load(), 1);
    const ciClass* entity = insight.findClass("Qx_Entity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->file, "qx_scenarios.h");
    ASSERT_FALSE(entity->bases.empty());
    EXPECT_EQ(entity->bases[0], insight.findClass("Qx_Base"));
    EXPECT_NE(CodeInsight::findMethod(entity, "getSpeed"), nullptr);
    EXPECT_NE(CodeInsight::findMethod(entity, "getName"), nullptr);
    EXPECT_NE(CodeInsight::findVariable(entity, "pos"), nullptr);
    EXPECT_NE(insight.findClass("Qx_Logic"), nullptr);
    EXPECT_NE(insight.findClass("Qx_Scenario"), nullptr);
    // The road network's cost function section offers the network's members.
    const ciClass* roads = insight.findClass("Qx_Roads");
    // Stops the test here, as the lookups after it are meant for a class that was found.
    ASSERT_NE(roads, nullptr);
    EXPECT_NE(CodeInsight::findMethod(roads, "stepCost"), nullptr);
    EXPECT_NE(CodeInsight::findVariable(roads, "costFunc"), nullptr);
    freeGlobalStrings();
}

TEST(CodeInsightResources, TheStagedFilesLoadTheKeywordsOfCpp)
{
    EnvironmentValue install("BRINDLEX_DIR", stagedPath());
    freeGlobalStrings();
    CodeInsight insight;
    EXPECT_EQ(insight.load(), 1);
    for (const char* word : {"#include", "int", "class", "return", "nullptr"})
        EXPECT_TRUE(insight.isKeyword(word)) << word;
    // A class name of the engine does not count as a keyword.
    EXPECT_FALSE(insight.isKeyword("Qx_Entity"));
    EXPECT_FALSE(insight.definitions.empty());
    freeGlobalStrings();
}

} // namespace

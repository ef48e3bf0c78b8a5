/*
 * Exercises the lookups CodeInsight makes on parsed classes: finding classes and members, keeping
 * a table of typed names per window, and turning both into hint texts. The fixture writes one
 * small header to a temporary folder and parses it, so the tests start from the same class
 * records. setContextClass picks a window and fills its table; declare, resolveChain and the add
 * calls then extend that current table, and findContext reads it. Table entries point to class
 * records, which is why clear has to drop the tables along with the classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "codeedit/CodeInsight.h"
#include "core/Preferences.h"
#include "core/Str.h"

namespace {

using Texts = std::vector<std::string>;

// Exact lists and counts below depend on these declarations. Patrol_Lgk reaches Qx_Base through
// Qx_Logic, moveTo and qx_print are overloaded, and laps has a type that is no class. One more
// public member in Qx_Entity or Qx_Base would, for example, break the count of nine members
// expected for target.
constexpr const char* kHeader = R"(class Qx_Base
{
public:
  char* getName();
  int id;
};
class Qx_Entity : public Qx_Base
{
public:
  double getSpeed();
  void stop();
  Qx_Entity* getOwner();
  void moveTo(double x, double y);
  void moveTo(WCoord& at);
  Qx_Entity* target;
  int count;
};
class Qx_Scenario
{
public:
  int size();
};
class DArray
{
public:
  int nbElem();
};
class Qx_Logic : public Qx_Base
{
public:
  Qx_Entity* getOwner();
  void stop();
};
class Patrol_Lgk : public Qx_Logic
{
public:
  Qx_Entity* target;
  Qx_Scenario scene;
  int laps;
  double getSpeed();
};
extern int qx_print(const char* format);
extern int qx_print(const char* format, int value);
extern double qx_now();
)";

class CodeContextTest : public ::testing::Test {
protected:
    CodeContextTest()
    {
        const std::string path = dir.file("sim.h");
        writeBytes(path, kHeader);
        // An ASSERT cannot stand in a constructor because it returns from the function, so a
        // failed parse is reported here and the test body still runs.
        EXPECT_EQ(insight.parseHeader(path.c_str()), 1);
    }

    ciClass* cls(const char* name) { return insight.findClass(name); }
    // The current table, one entry text per entry.
    Texts table() const
    {
        Texts entries;
        for (const auto& c : insight.currentWindow()->contexts)
            entries.push_back(entry(c.get()));
        return entries;
    }
    static Texts texts(const std::vector<ciDef>& hints)
    {
        Texts shown;
        for (const ciDef& hint : hints)
            shown.push_back(hint.text);
        return shown;
    }
    // "name kind class pointer", or "none".
    static std::string entry(const ciContext* c)
    {
        // Kind is 2 for a variable, 1 for a method and 0 for the other entries met here. A class
        // of "-" means the entry has no class record, as for a call returning double.
        return c ? c->name + " " + std::to_string(c->kind) + " " + (c->cls ? c->cls->name : "-") + " "
                       + std::to_string(c->pointer)
                 : "none";
    }

    TempDir dir;
    Preferences preferences;
    // Holds the address of preferences, which therefore has to be declared before it and outlive
    // it.
    CodeInsight insight{&preferences};
    // Only the addresses of these two are used, as keys that tell one window's table from
    // another's, so their equal values do not matter.
    const int dialog = 0;
    const int other = 0;
};

TEST_F(CodeContextTest, ClassesAreFoundByTheirNameCutAtTheIndirectionAndByThePlayerAlias)
{
    // The second name is tried when the first finds nothing, and the alias works there too. Class
    // names must match whole and in case: "Patrol" does not reach Patrol_Lgk and falls back to
    // Qx_Logic, and "qx_entity" finds nothing. The alias Qx_Player is matched in any of the three
    // spellings listed.
    struct {
        const char* name;
        const char* second;
        const char* found;
    } cases[] = {
        {"Qx_Entity", "", "Qx_Entity"},   {"Qx_Entity*", "", "Qx_Entity"}, {"Qx_Entity&", "", "Qx_Entity"},
        {"Qx_Player", "", "Qx_Entity"},   {"QX_PLAYER*", "", "Qx_Entity"},         {"qx_player", "", "Qx_Entity"},
        {"qx_entity", "", "-"},           {"Patrol", "Qx_Logic", "Qx_Logic"}, {"Patrol_Lgk", "Qx_Logic", "Patrol_Lgk"},
        {"", "Qx_Player", "Qx_Entity"},   {"Nothing", "", "-"},
    };
    for (const auto& c : cases) {
        const ciClass* found = insight.findClass(c.name, c.second);
        EXPECT_EQ(found ? found->name : "-", c.found) << c.name << " " << c.second;
    }
}

TEST_F(CodeContextTest, MembersAreFoundInTheClassThenInItsBasesDepthFirst)
{
    EXPECT_EQ(CodeInsight::findMethod(cls("Patrol_Lgk"), "getSpeed")->owner, cls("Patrol_Lgk"));
    // The name is cut at the opening bracket before the lookup, so the arguments need not fit:
    // getOwner is declared with none. A variable name is not cut, which is why "id()" finds
    // nothing further down.
    EXPECT_EQ(CodeInsight::findMethod(cls("Patrol_Lgk"), "getOwner(1, 2)")->owner, cls("Qx_Logic"));
    EXPECT_EQ(CodeInsight::findMethod(cls("Patrol_Lgk"), "getName()")->owner, cls("Qx_Base"));
    EXPECT_EQ(CodeInsight::findMethod(cls("Patrol_Lgk"), "target"), nullptr);
    EXPECT_EQ(CodeInsight::findMethod(nullptr, "getName"), nullptr);
    EXPECT_EQ(CodeInsight::findVariable(cls("Patrol_Lgk"), "id")->owner, cls("Qx_Base"));
    EXPECT_EQ(CodeInsight::findVariable(cls("Patrol_Lgk"), "target")->owner, cls("Patrol_Lgk"));
    EXPECT_EQ(CodeInsight::findVariable(cls("Patrol_Lgk"), "id()"), nullptr);

    // Two bases: the first one's base comes before the second base; a class that is its own
    // base ends the walk.
    TempDir install;
    // The variable has to name the new folder before load runs, since load takes its files from
    // Data/Resource below it.
    EnvironmentValue folder("BRINDLEX_DIR", install.path().c_str());
    freeGlobalStrings();
    std::filesystem::create_directories(install.file("Data/Resource"));
    writeBytes(install.file("Data/Resource/cinside.def"), "0\n");
    // Each class is a name, a header, a base list or ***, then counted methods and counted
    // variables. Here Deep and Right both have a method m, told apart by its type; Left derives
    // from Deep, Both from Left and Right, and Loop from itself.
    writeBytes(install.file("Data/Resource/cinside.db"),
               "1\n5\nDeep\nd.h\n***\n1\nm\ndeep\n0\n0\nLeft\nd.h\nDeep,\n0\n0\nRight\nd.h\n***\n1\nm\nright\n0\n0\n"
               "Both\nd.h\nLeft,Right,\n0\n0\nLoop\nd.h\nLoop,\n0\n0\n");
    CodeInsight loaded;
    ASSERT_EQ(loaded.load(), 1);
    // The walk goes Both, Left, Deep and stops at the first m, so Right is not reached. Going
    // level by level would give "right" instead.
    EXPECT_EQ(CodeInsight::findMethod(loaded.findClass("Both"), "m")->type, "deep");
    EXPECT_EQ(CodeInsight::findMethod(loaded.findClass("Loop"), "m"), nullptr);
    EXPECT_TRUE(loaded.membersOf(loaded.findClass("Loop"), "").empty());
    freeGlobalStrings();
}

TEST_F(CodeContextTest, TokensAndTheWordsBeforeAMark)
{
    // Tokens count from 1 and punctuation is passed over: the third in "int f(int a);" is the
    // second int, after int and f.
    EXPECT_EQ(CodeInsight::nthToken("int f(int a);", 3), "int");
    EXPECT_EQ(CodeInsight::nthToken("  class A : public B", 4), "B");
    EXPECT_EQ(CodeInsight::nthToken("int 1b c", 3), "");
    EXPECT_EQ(CodeInsight::nthToken("int", 2), "");
    // wordBefore looks at the first mark and wordBeforeLast at the last, so "x = f  (a, g(b" gives
    // f and g, with the blanks before the mark skipped. They also end a word differently: for
    // "p>b(" the first keeps the whole "p>b" while the second stops at the arrow head and gives
    // "b". A leading star stays in both.
    struct {
        const char* text;
        const char* mark;
        const char* before;
        const char* beforeLast;
    } cases[] = {
        {"extern char *strdup2(const char *s)", "(", "*strdup2", "*strdup2"},
        {"x = f  (a, g(b", "(", "f", "g"},
        {"a->b(", "(", ">b", "b"},
        {"p>b(", "(", "p>b", "b"},
        {"(x)", "(", "", ""},
        {"   (x)", "(", "", ""},
        {"no mark", "(", "", ""},
        {"double getSpeed();", "getSpeed(", "double", "double"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeInsight::wordBefore(c.text, c.mark), c.before) << c.text;
        EXPECT_EQ(CodeInsight::wordBeforeLast(c.text, c.mark), c.beforeLast) << c.text;
    }
}

TEST_F(CodeContextTest, TheClassOfADialogGivesItsMembersThisAndTheDefaultIdentifiers)
{
    insight.setContextClass("Patrol_Lgk", "Qx_Logic", &dialog);
    insight.setDefaultContext();
    // The class's own variables come first, then its methods, then the members of its bases, then
    // this and the defaults. Variables need a known class to get an entry, so laps and id are
    // absent, while getSpeed is listed without one. getName has no class either, yet counts as a
    // pointer because it returns char*.
    EXPECT_EQ(table(), (Texts{"scene 2 Qx_Scenario 0", "target 2 Qx_Entity 1", "getSpeed 1 - 0",
                              "getOwner 1 Qx_Entity 1", "stop 1 - 0", "getName 1 - 1", "this 0 Patrol_Lgk 1",
                              "E 0 Qx_Entity 0", "P 0 Qx_Entity 0", "S 0 Qx_Scenario 0", "qx_rtc 0 - 1",
                              "L 0 Patrol_Lgk 0", "K 0 Patrol_Lgk 0", "G 0 Patrol_Lgk 0", "T 0 - 0", "M 0 - 0",
                              "V 0 - 0", "N 0 - 0", "R 0 - 0"}));

    // Another dialog's table; an unknown class gives the defaults alone.
    insight.setContextClass("Missing", nullptr, &other);
    insight.setDefaultContext();
    // With no class for the dialog this entry falls back to Qx_Logic, while the next one stays
    // without a class.
    EXPECT_EQ(table().at(4), "L 0 Qx_Logic 0");
    EXPECT_EQ(table().at(5), "K 0 - 0");
    EXPECT_EQ(table().size(), 12u);
    // Going back to the first window finds its 19 entries untouched by the second: 7 from the
    // class and 12 defaults.
    EXPECT_EQ(insight.selectWindow(&dialog)->contexts.size(), 19u);

    insight.dropWindow(&dialog);
    EXPECT_EQ(insight.currentWindow(), nullptr);
    // Selecting a dropped window makes a new, empty table under the same key.
    EXPECT_TRUE(insight.selectWindow(&dialog)->contexts.empty());
    EXPECT_EQ(insight.selectWindow(nullptr), nullptr);
    EXPECT_EQ(insight.addContext("x", 0, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(insight.findContext("E", 0), nullptr);
}

TEST_F(CodeContextTest, DeclarationsAndTheAccessOfAnEntry)
{
    insight.setContextClass("Patrol_Lgk", "Qx_Logic", &dialog);
    insight.setDefaultContext();
    // The star counts when it belongs to the declared type, also inside template brackets: items
    // is a pointer entry, but counts is not, as its star comes after the equals sign. Declaring
    // target again changes the class and pointer flag of the member's entry and leaves its kind at
    // 2.
    struct {
        const char* line;
        const char* entry;
    } declarations[] = {
        {"Qx_Entity* other;", "other 0 Qx_Entity 1"},
        {"   Qx_Entity *leader = nullptr;", "leader 0 Qx_Entity 1"},
        {"Qx_Scenario here;", "here 0 Qx_Scenario 0"},
        {"Qx_Player* player;", "player 0 Qx_Entity 1"},
        {"DArray<Qx_Entity*> items;", "items 0 DArray 1"},
        {"DArray<int> counts = DArray<int*>();", "counts 0 DArray 0"},
        {"Qx_Scenario target;", "target 2 Qx_Scenario 0"},
        {"int laps;", "none"},
        {"// Qx_Entity* old;", "none"},
        {"  /* Qx_Entity* old; */", "none"},
        {"Qx_Entity", "none"},
        {"", "none"},
    };
    for (const auto& d : declarations)
        EXPECT_EQ(entry(insight.declare(d.line)), d.entry) << d.line;
    EXPECT_EQ(entry(insight.findContext("old", 0)), "none");
    // Puts the pointer type back, after the table above turned target into a Qx_Scenario.
    insight.declare("Qx_Entity* target;");

    // An access of '>' needs a pointer entry, '.' and ':' need one that is not, and 0 takes
    // either. A mark at the end of the expression has its say too: "other" is found with '>', but
    // "other." is not.
    struct {
        const char* expression;
        char access;
        bool found;
    } accesses[] = {
        {"other", '>', true},   {"other", '.', false}, {"other", ':', false}, {"other", 0, true},
        {"other->", 0, true},   {"other.", '>', false}, {"*other", '>', true}, {"&other", 0, true},
        {"here", '.', true},    {"here", ':', true},   {"here", '>', false},  {"here->", '.', false},
        {"this", '>', true},    {"E", '.', true},      {"qx_rtc", '>', true}, {"nobody", 0, false},
    };
    for (const auto& a : accesses)
        EXPECT_EQ(insight.findContext(a.expression, a.access) != nullptr, a.found)
            << a.expression << " " << (a.access ? a.access : '0');
}

TEST_F(CodeContextTest, AChainAddsAnEntryForEachCallAndVariableItReaches)
{
    insight.setContextClass("Patrol_Lgk", "Qx_Logic", &dialog);
    // The return value is the entry the chain starts from; the results of the calls along the way
    // are left in the table, under names joined by dots and without brackets.
    EXPECT_EQ(entry(insight.resolveChain("this->getOwner()->")), "this 0 Patrol_Lgk 1");
    EXPECT_EQ(entry(insight.findContext("this->getOwner()->", 0)), "this.getOwner 1 Qx_Entity 1");

    insight.resolveChain("  this->getOwner()->target->getSpeed()");
    EXPECT_EQ(entry(insight.findContext("this.getOwner.target", '>')), "this.getOwner.target 2 Qx_Entity 1");
    // getSpeed returns double, which has no class, so the chain adds nothing for it.
    EXPECT_EQ(insight.findContext("this.getOwner.target.getSpeed", 0), nullptr);
    EXPECT_EQ(insight.resolveChain("nobody->x"), nullptr);

    // A call result already known is left as it is.
    ciMethod* stop = CodeInsight::findMethod(cls("Qx_Entity"), "stop");
    EXPECT_EQ(insight.addMethodContext("this->getOwner()", CodeInsight::findMethod(cls("Qx_Entity"), "getOwner")),
              nullptr);
    // stop returns void, so there is no class to make an entry from.
    EXPECT_EQ(insight.addMethodContext("x.stop()", stop), nullptr);
    EXPECT_EQ(entry(insight.addVariableContext("E.target", CodeInsight::findVariable(cls("Qx_Entity"), "target"))),
              "E.target 2 Qx_Entity 1");
}

TEST_F(CodeContextTest, HintTextsOfMembersAndArgumentLists)
{
    EXPECT_EQ(texts(insight.membersOf(cls("Qx_Entity"), "")),
              (Texts{"method   getOwner()  [Qx_Entity*]", "method   getSpeed()  [double]",
                     "method   moveTo(double x, double y)", "method   moveTo(WCoord& at)", "method   stop()",
                     "variable   count  [int]", "variable   target  [Qx_Entity*]", "method   getName()  [char*]",
                     "variable   id  [int]"}));
    EXPECT_EQ(texts(insight.membersOf(cls("Qx_Entity"), "get")),
              (Texts{"method   getOwner()  [Qx_Entity*]", "method   getSpeed()  [double]", "method   getName()  [char*]"}));
    // The prefix is compared with case, so "Get" does not match getOwner.
    EXPECT_TRUE(insight.membersOf(cls("Qx_Entity"), "Get").empty());
    EXPECT_TRUE(insight.membersOf(nullptr, "").empty());

    const ciMethod* moveTo = CodeInsight::findMethod(cls("Qx_Entity"), "moveTo");
    // findMethod gave the first moveTo, yet the signatures cover both overloads, in declaration
    // order.
    EXPECT_EQ(texts(insight.methodSignatures(moveTo)), (Texts{"double x, double y", "WCoord& at"}));
    // hints() gives the list of the latest query, so this check has to come before the next one.
    EXPECT_EQ(insight.hints().at(1).kind, 5);
    EXPECT_TRUE(insight.methodSignatures(CodeInsight::findMethod(cls("Qx_Entity"), "stop")).empty());
    EXPECT_EQ(texts(insight.functionSignatures("qx_print(\"%d\"")), (Texts{"const char* format", "const char* format, int value"}));
    // A function without arguments still gives one hint, with empty text, unlike the method stop
    // above, which gives none.
    EXPECT_EQ(texts(insight.functionSignatures(" \tqx_now")), (Texts{""}));
    EXPECT_TRUE(insight.functionSignatures("qx_other").empty());

    // The entry decides whose members follow it.
    insight.setContextClass("Patrol_Lgk", "Qx_Logic", &dialog);
    EXPECT_EQ(insight.membersFor(insight.findContext("this", 0), "l").size(), 1u);
    EXPECT_EQ(insight.membersFor(insight.findContext("target", 0), "").size(), 9u);
    // The prefix is applied to the members of Qx_Entity, the class getOwner returns, not to those
    // of the class that declares it.
    EXPECT_EQ(texts(insight.membersFor(insight.findContext("getOwner", 0), "st")), (Texts{"method   stop()"}));
    EXPECT_TRUE(insight.membersFor(insight.findContext("getSpeed", 0), "").empty());
    EXPECT_TRUE(insight.membersFor(nullptr, "").empty());
}

TEST_F(CodeContextTest, ClearFreesTheTablesAndTellsItsWatchers)
{
    int told = 0;
    insight.watchClear(&other, [&] { ++told; });
    insight.setContextClass("Patrol_Lgk", "Qx_Logic", &dialog);
    insight.membersOf(cls("Qx_Entity"), "");
    insight.clear();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(insight.currentWindow(), nullptr);
    EXPECT_TRUE(insight.hints().empty());
    EXPECT_EQ(insight.findClass("Qx_Entity"), nullptr);
    EXPECT_TRUE(insight.selectWindow(&dialog)->contexts.empty());
    // The watcher refers to told, a local that ends before the fixture's insight does, so it is
    // taken off here; the second clear then leaves the count at 1.
    insight.unwatchClear(&other);
    insight.clear();
    EXPECT_EQ(told, 1);
}

} // namespace

/*
 * Checks what CodeInsight::parseHeader records from C++ headers. Most cases write a short header
 * to a temporary folder, parse it and compare the records, which describe turns into text, with
 * the expected lines. Others cover repeated parses, refused input and length limits. The last two
 * run over whole folders of real headers, looking for statements mistaken for members and, under
 * an alarm, for a parse that does not end.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "TestFiles.h"
#include "codeedit/CodeInsight.h"
#include "core/Preferences.h"

namespace {

// The records of the engine, one line each: a class with its base list and resolved bases,
// its methods and variables indented below it, then the global functions.
std::string describe(const CodeInsight& insight)
{
    // Joins the arguments with a bar, since an argument may itself hold blanks; a method without
    // arguments gives "()".
    auto arguments = [](const ciMethod& method) {
        std::string text;
        for (const std::string& argument : method.arguments)
            text += (text.empty() ? "" : "|") + argument;
        return "(" + text + ")";
    };
    std::string text;
    for (const auto& cls : insight.classes) {
        text += "class " + cls->name;
        // The list holds the names as parsed, each followed by a comma, and the arrows show which
        // of them were resolved to records. "class A B," without an arrow is thus a base that was
        // not known.
        if (!cls->baseList.empty())
            text += " " + cls->baseList;
        for (const ciClass* base : cls->bases)
            text += " -> " + base->name;
        text += "\n";
        // A constructor has an empty type, which leaves two blanks after the word method.
        for (const auto& method : cls->methods)
            text += "  method " + method->type + " " + method->name + arguments(*method) + "\n";
        for (const auto& variable : cls->variables)
            text += "  variable " + variable->type + " " + variable->name + "\n";
    }
    for (const auto& function : insight.functions)
        text += "function " + function->type + " " + function->name + arguments(*function) + "\n";
    return text;
}

class HeaderParseTest : public ::testing::Test {
protected:
    std::string header(const std::string& text)
    {
        // The file name is the same at each call, so a new header overwrites the one before.
        const std::string path = dir.file("sim.h");
        writeBytes(path, text);
        return path;
    }

    TempDir dir;
    Preferences preferences;
    CodeInsight insight{&preferences};
};

// Members are recorded from public sections only, and a class starts out private, so a line ahead
// of the first "public:" gives nothing. Only public bases enter the list: B, D, C and E, of which
// B and C are public, give "B,C,". Sorting is by character code, which puts Zed before aa.
TEST_F(HeaderParseTest, TheHeaderGivesItsPublicMembersAndGlobalFunctions)
{
    // Bodies are skipped by their braces: the "if" and "for" lines inside set give no record, and
    // "publicCount(1);" in a private body does not open a public section. Specifiers such as
    // virtual, explicit and static are taken off before the type is read. A line with the word
    // alias is left out, even where the word stands in a comment.
    struct {
        const char* what;
        const char* header;
        // Classes come in the order parsed, and within a class the methods stand before the
        // variables. An empty text means the header parses, returning 1, but leaves no record.
        const char* records;
    } cases[] = {
        {"a base known before", "class B\n{\npublic:\n};\nclass A : public B\n{\npublic:\nint size;\n};\n",
         "class B\nclass A B, -> B\n  variable int size\n"},
        {"a base not known", "class A : public B\n{\npublic:\nint size;\n};\n", "class A B,\n  variable int size\n"},
        {"public bases, virtual ones too, in their order",
         "class B\n{\npublic:\n};\nclass C\n{\npublic:\n};\n"
         "class A : public B, private D, public virtual C, protected E\n{\npublic:\nint size;\n};\n",
         "class B\nclass C\nclass A B,C, -> B -> C\n  variable int size\n"},
        {"a base in a namespace", "class A : public n::B, virtual public C\n{\npublic:\n};\n", "class A n::B,C,\n"},
        {"a final class", "class A final : public B\n{\npublic:\n};\n", "class A B,\n"},
        {"a forward declaration", "class C;\n", ""},
        {"an extern function", "extern char *strdup2(const char *s);\n", "function char* strdup2(const char *s)\n"},
        {"void arguments", "extern int qx_now(void);\nextern  double  qx_clock ( );\n",
         "function int qx_now()\nfunction double qx_clock()\n"},
        {"an operator", "inline bool operator==(const A& a, const A& b) { return true; }\n",
         "function bool operator==(const A& a|const A& b)\n"},
        {"a qualified definition", "inline int A::size(int x) { return x; }\n", ""},
        {"constructor and destructor", "class A\n{\npublic:\n  virtual ~A();\n  A(int x, int y);\n};\n",
         "class A\n  method  A(int x|int y)\n  method  ~A()\n"},
        {"private, protected and lines before the brace",
         "class A\nint early;\n{\nint opening;\npublic:\nint a;\nprivate:\nint hidden;\nprotected:\nint shielded;\n"
         "public:\nint b;\n};\n",
         "class A\n  variable int a\n  variable int b\n"},
        {"arguments over three lines", "class A\n{\npublic:\n\tvoid f(int a,\n\t\tint b, // the second\n\t\tint c);\n};\n",
         "class A\n  method void f(int a|int b|int c)\n"},
        {"members sorted by name", "class A\n{\npublic:\nint zeta;\nint alpha;\nvoid zz();\nvoid Zed();\nvoid aa();\n};\n",
         "class A\n  method void Zed()\n  method void aa()\n  method void zz()\n  variable int alpha\n  variable int zeta\n"},
        {"alias lines", "extern int f(int a); // alias of g\nclass A\n{\npublic:\nint b; // an alias\nint c; // kept\n};\n",
         "class A\n  variable int c\n"},
        {"a block comment", "/* class A\n{\n*/\nclass B\n{\npublic:\n/* int x;\n*/\nint y;\n};\n",
         "class B\n  variable int y\n"},
        {"an unclosed block comment", "/* open\nclass A\n{\npublic:\nint a;\n};\n", ""},
        {"an unclosed class", "class A\n{\npublic:\nint a;\nclass B\n{\npublic:\nint b;\n",
         "class A\n  variable class B\n  variable int a\n  variable int b\n"},
        {"an unclosed argument list", "extern int f(int a,\nint b\n", ""},
        {"a body opened on the declaration line", "class E : public Base {\npublic:\n    int x;\n};\n", "class E Base,\n  variable int x\n"},
        {"pointers against the name", "class A\n{\npublic:\nQx_Entity *target;\nchar* getName();\nconst char *text();\n};\n",
         "class A\n  method const char()\n  method char* getName()\n  variable Qx_Entity *target\n"},
        {"quoted text", "class A\n{\npublic:\nconst char* name = \"a(b\";\n};\n", "class A\n  variable const char*\n"},
        {"nested structs and pragmas", "class A\n{\npublic:\n#pragma pack(1)\nstruct Inner {\nint hidden;\n};\nint after;\n};\n",
         "class A\n  variable int after\n"},
        {"virtual and inline methods", "class A\n{\npublic:\nvirtual inline double getSpeed();\ninline virtual\n};\n",
         "class A\n  method double getSpeed()\n"},
        {"explicit, constexpr and static members",
         "class A\n{\npublic:\nexplicit A(int v);\nconstexpr static int kSize = 4;\nstatic int count();\n"
         "static constexpr double kRate = 0.5;\n};\n",
         "class A\n  method  A(int v)\n  method int count()\n  variable double kRate\n  variable int kSize\n"},
        {"using declarations", "class A : public B\n{\npublic:\nusing B::f;\nusing Handler = void (*)(int);\nusing Id = int;\nint x;\n};\n",
         "class A B,\n  variable int x\n"},
        {"inline bodies over lines",
         "class A\n{\npublic:\nvoid set(int v)\n{\nif (v)\nx = v;\nfor (;;) {\nbreak;\n}\n}\nint get() {\nreturn x;\n}\n"
         "int size() { return x; }\nint x;\n};\n",
         "class A\n  method int get()\n  method void set(int v)\n  method int size()\n  variable int x\n"},
        {"a constructor's initializers", "class A\n{\npublic:\nA(int v)\n: x(v),\ny(v)\n{\n}\nint x;\n};\n",
         "class A\n  method  A(int v)\n  variable int x\n"},
        {"a private body naming public", "class A\n{\nprivate:\nvoid f()\n{\npublicCount(1);\nint hidden = 0;\n}\npublic:\nint b;\n};\n",
         "class A\n  variable int b\n"},
        {"a body the file ends in", "class A\n{\npublic:\nint get()\n{\nreturn 1;\n", "class A\n  method int get()\n"},
    };
    for (const auto& c : cases) {
        // Most cases name their class A, and a class already known is not read again, so each case
        // needs an engine of its own.
        CodeInsight fresh(&preferences);
        EXPECT_EQ(fresh.parseHeader(header(c.header).c_str()), 1) << c.what;
        EXPECT_EQ(describe(fresh), c.records) << c.what;
    }
}

TEST_F(HeaderParseTest, ASecondParseKeepsTheFirstClassesAndAppendsTheFunctionsAgain)
{
    const std::string path = header("class A\n{\npublic:\nint a;\n};\nextern int f(int x);\n");
    ASSERT_EQ(insight.parseHeader(path.c_str()), 1);
    writeBytes(path, "class A\n{\npublic:\nint changed;\n};\nextern int f(int x);\n");
    ASSERT_EQ(insight.parseHeader(path.c_str()), 1);
    // The second text has a changed member, but the class A already there wins. Functions are not
    // compared with those present, so f is listed twice.
    EXPECT_EQ(describe(insight), "class A\n  variable int a\nfunction int f(int x)\nfunction int f(int x)\n");
    EXPECT_EQ(insight.classes[0]->file, path);
}

TEST_F(HeaderParseTest, AMissingHeaderOrCodeInsightOffParsesNothing)
{
    EXPECT_EQ(insight.parseHeader(dir.file("missing.h").c_str()), 0);
    // A null path is refused in the same way as a file that does not exist.
    EXPECT_EQ(insight.parseHeader(nullptr), 0);
    preferences.codeInsight = 0;
    // This header exists and is well formed, so the refusal comes from the preference alone.
    EXPECT_EQ(insight.parseHeader(header("class A\n{\npublic:\nint a;\n};\n").c_str()), 0);
    EXPECT_TRUE(insight.classes.empty());
}

TEST_F(HeaderParseTest, LongTypesHintsAndLinesStayWithinTheirBounds)
{
    const std::string longType(120, 'T');
    const std::string longArgument = "int " + std::string(300, 'a');
    // The line runs past 100000 characters, and both filler on it and the method on the next line
    // must still be read.
    const std::string longLine = "int filler; " + std::string(100000, ' ') + "\n";
    const std::string path = header("class A\n{\npublic:\n" + longLine + longType + " f(" + longArgument + ");\n};\n"
                                    + "extern " + longType + " g();\n");
    ASSERT_EQ(insight.parseHeader(path.c_str()), 1);
    const ciClass* a = insight.findClass("A");
    ASSERT_NE(a, nullptr);
    const ciMethod* f = CodeInsight::findMethod(a, "f");
    ASSERT_NE(f, nullptr);
    // A type is cut to 79 characters, here from 120.
    EXPECT_EQ(f->type, longType.substr(0, 79));
    // Arguments are kept whole in the record, all 304 characters; only the hint made from them is
    // cut.
    EXPECT_EQ(f->arguments, std::vector<std::string>{longArgument});
    EXPECT_NE(CodeInsight::findVariable(a, "filler"), nullptr);
    ASSERT_EQ(insight.functions.size(), 1u);
    EXPECT_EQ(insight.functions[0]->type.size(), 79u);
    for (const ciDef& hint : insight.membersOf(a, ""))
        EXPECT_LE(hint.text.size(), 199u);
    // The signature is that one argument, so its 304 characters fill the limit of 199 exactly.
    EXPECT_EQ(insight.methodSignatures(f).at(0).text.size(), 199u);
}

// The header being parsed, for the watchdog to name.
char parsing[PATH_MAX];

extern "C" void onWatchdog(int)
{
    // Only calls allowed inside a signal handler are used here, so no streams and no printf. The
    // "!" uses the result of write, as a cast to void alone does not silence the compiler's
    // warning about an ignored result.
    const char head[] = "\nendless parse: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, parsing, std::strlen(parsing));
    (void)!write(2, "\n", 1);
    // _exit ends the process at once, without running exit handlers or destructors, which could
    // hang or fail in the middle of a parse.
    _exit(3);
}

// The engine's headers, as the runtime classes are made from them: no line of an inline body
// becomes a member.
TEST_F(HeaderParseTest, TheEngineHeadersGiveNoStatementOrSpecifierAsAMember)
{
    const std::filesystem::path folder = std::filesystem::path(stagedPath()) / "include";
    int parsed = 0;
    // The headers go into one engine, so the classes gather up for the checks below. parseHeader
    // gives 1 for a header it read, which makes the sum a count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".h")
            parsed += insight.parseHeader(entry.path().c_str());
    // Without enough headers the loops below would have little or nothing to check and would pass
    // all the same.
    ASSERT_GT(parsed, 10);
    // Nor a specifier or a using declaration as a type or a name.
    const std::vector<std::string> statements = {"if",     "for",      "while",     "return", "delete", "switch",
                                                 "else",   "do",       "explicit",  "constexpr", "static", "using",
                                                 "inline", "virtual"};
    auto isStatement = [&](const std::string& word) {
        return std::find(statements.begin(), statements.end(), word) != statements.end();
    };
    for (const auto& cls : insight.classes) {
        // Name and type are both compared as whole words, so a method called doStep would not be
        // taken for "do".
        for (const auto& method : cls->methods)
            EXPECT_FALSE(isStatement(method->name) || isStatement(method->type))
                << cls->name << ": method " << method->type << " " << method->name;
        for (const auto& variable : cls->variables)
            EXPECT_FALSE(isStatement(variable->name) || isStatement(variable->type))
                << cls->name << ": variable " << variable->type << " " << variable->name;
    }
}

TEST_F(HeaderParseTest, EveryQtCoreHeaderParsesWithinItsTime)
{
    const std::filesystem::path folder = "/usr/include/x86_64-linux-gnu/qt6/QtCore";
    // These headers belong to the system, not to the project, so a machine without them skips the
    // test.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no " << folder;
    // Has to be in place before the first alarm, as an unhandled SIGALRM ends the process without
    // naming the header.
    std::signal(SIGALRM, onWatchdog);
    int parsed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        // Copied before the alarm is set, so that the handler names the header at hand and not the
        // one before it. A path too long for the array is cut, and the text stays terminated.
        std::snprintf(parsing, sizeof parsing, "%s", entry.path().c_str());
        // Each header gets ten seconds of its own, and alarm(0) cancels what is left, so no alarm
        // can go off in a later test.
        alarm(10);
        parsed += insight.parseHeader(parsing);
        alarm(0);
    }
    // A parse that ends at once by failing would pass the time limit too; the count makes sure
    // that headers were really read.
    EXPECT_GT(parsed, 100);
    EXPECT_FALSE(insight.classes.empty());
}

} // namespace

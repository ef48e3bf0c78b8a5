/*
 * Checks functions that rewrite text for C++ code: names become identifiers, short prefixes become
 * accessor calls, type names are mapped between C++ and HLA, and scope names to numbers and back.
 * The cases stand mainly in tables, where a null result is given a printable text before it is
 * compared. Whether shortcuts are expanded depends on a shared current-options pointer; with none
 * set they are expanded. A test that needs control points it at a local object, and must put it
 * back to null before that object goes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/CodeText.h"
#include "core/CurrentOptions.h"

namespace {

// The switch is a plain field, so a test can turn preprocessing on and off while the object stays
// registered as the current options.
struct TestOptions : CoreOptions {
    int preprocess = 1;
    int preprocessUserCode() const override { return preprocess; }
    int rtcFrequency() const override { return 30; }
};

// A std::string cannot be built from a null pointer, so null gets a text of its own that a table
// can expect.
std::string orNull(const char* text)
{
    return text ? text : "(null)";
}

TEST(CodeTextTest, StrToIdentMakesIdentifiers)
{
    struct Case {
        const char* name;
        // Further characters to turn into underscores, null for none. They act on the result of
        // the fixed rules: in a&b#c with n# the & first becomes n and then an underscore, and the
        // # is already gone, which gives a_bc.
        const char* extra;
        const char* ident;
    };
    // The fixed rules: & becomes n; #, <, > and line ends vanish; each other byte outside letters,
    // digits and underscore gives one underscore, bytes above 0x7F too. A leading digit gets an
    // underscore in front and a keyword one behind, so 9lives gives _9lives and class gives
    // class_.
    const Case cases[] = {
        {"Red Team-1/B&C <x>", nullptr, "Red_Team_1_BnC_x"},
        {"a.b,c;d\te", nullptr, "a_b_c_d_e"},
        {"#Line\r\nTwo", nullptr, "LineTwo"},
        {"a:b+c=d", ":+", "a_b_c_d"},
        {"a&b#c", "n#", "a_bc"},
        {"Tank_2 \xE9t\xE9", nullptr, "Tank_2__t_"},
        {"Pa\"tr'ol\\x", nullptr, "Pa_tr_ol_x"},
        {"$@![{=+%~}]:", nullptr, "____________"},
        {"9lives", nullptr, "_9lives"},
        {"AZaz09_", nullptr, "AZaz09_"},
        {"A@Z[a`z{0/9:_", nullptr, "A_Z_a_z_0_9__"},
        {"x\x7F\x01\xFF", nullptr, "x___"},
        {"0", nullptr, "_0"},
        {"_9", nullptr, "_9"},
        {"class", nullptr, "class_"},
        {"xor_eq", nullptr, "xor_eq_"},
        {"Class", nullptr, "Class"},
        {"classic", nullptr, "classic"},
        {"a.b", ".", "a_b"},
        {"Tank_2", ".", "Tank_2"},
        {"class", ".", "class_"},
        {"ban", "n", "ba_"},
        {"", nullptr, ""},
        {nullptr, nullptr, "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(orNull(c.name));
        EXPECT_EQ(orNull(strToIdent(c.name, c.extra)), c.ident);
    }
    // A name is an identifier as it stands when it is not empty and strToIdent keeps it.
    for (const Case& c : cases)
        if (!c.extra)
            EXPECT_EQ(isCppIdentifier(c.name), c.name && *c.name && orNull(c.name) == c.ident) << orNull(c.name);
    // The same for a part of a longer text, read up to the part's end only.
    for (const Case& c : cases)
        if (!c.extra && c.name) {
            // The characters behind the part would change the answer if they were read: class is a
            // keyword, but class_x is an identifier.
            const std::string text = std::string(c.name) + "_x";
            EXPECT_EQ(isCppIdentifier(std::string_view(text).substr(0, std::strlen(c.name))), isCppIdentifier(c.name))
                << c.name;
        }
    EXPECT_FALSE(isCppIdentifier(std::string_view("int_").substr(0, 3)));
    // Object names take the characters only: numbered names and keywords keep their text.
    EXPECT_STREQ(strToIdentChars("4"), "4");
    EXPECT_STREQ(strToIdentChars("default"), "default");
    EXPECT_STREQ(strToIdentChars("Pa\"tr\xE9 1"), "Pa_tr__1");
    EXPECT_EQ(strToIdentChars(nullptr), nullptr);
    // The start of a longer identifier: a keyword stays, a leading digit does not.
    EXPECT_STREQ(strToIdentStem("switch"), "switch");
    EXPECT_STREQ(strToIdentStem("2nd-pass"), "_2nd_pass");
    EXPECT_STREQ(strToIdentStem("Radar;int"), "Radar_int");
    EXPECT_STREQ(strToIdentStem("_"), "_");
    EXPECT_EQ(strToIdentStem(nullptr), nullptr);
    // The same identifiers without a copy of a name that is one already.
    for (const Case& c : cases) {
        SCOPED_TRACE(orNull(c.name));
        if (!c.extra)
            EXPECT_EQ(orNull(identName(c.name)), c.ident);
    }
    const char* own = "Tank_2";
    // Both sides are plain pointers, so this compares addresses: a name that is fine already must
    // come back itself, not a copy.
    EXPECT_EQ(identName(own), own);
    EXPECT_EQ(identStemName(own), own);
    EXPECT_STREQ(identStemName("switch"), "switch");
    EXPECT_STREQ(identStemName("2nd-pass"), "_2nd_pass");
    EXPECT_EQ(identStemName(nullptr), nullptr);
}

TEST(CodeTextTest, ExpandsTheShortcutsThatStandAsWords)
{
    struct Case {
        const char* code;
        const char* expanded;
    };
    // A line end is added when the code has none, but not to an empty code. At the very start a
    // form counts even before another colon, so E::x becomes ent()->:x, while after a blank the
    // same text is read as a qualifier and stays. A path such as C:/x is left alone even right
    // after another form.
    const Case cases[] = {
        {"if (P:isDead()) S:stop();", "if (ply()->isDead()) scen()->stop();\n"},
        {"E:speed = 1;", "ent()->speed = 1;\n"},
        {"x = C:a + L:b + K:c + G:d;\n", "x = ctx()->a + logk()->b + know()->c + group()->d;\n"},
        {"R:time(); A:send();", "qx_rtc->time(); qx_amb->send();\n"},
        {" T:h M:m W:w V:v", " scen()->terrain.db->h scen()->meshes.db->m scen()->winds.db->w scen()->roads.db->v\n"},
        {" N:n D:d", " qx_rtc->networks->n qx_rtc->getDatabase()->d\n"},
        {" NET:x", " qx_rtc->networks->x\n"},
        {" CGI:x", " ((CigiMgr*)qx_rtc->networks->cigi)->x\n"},
        {"P(Pilot):speed", "((Pilot*)ply())->speed\n"},
        {" E(Tank):fire(); E(Tank):x = P:y;", " ((Tank*)ent())->fire(); ((Tank*)ent())->x = ply()->y;\n"},
        {"E(Tank):x\nP(Pilot):y", "((Tank*)ent())->x\n((Pilot*)ply())->y\n"},
        // A cast shortcut that is not closed by "):" stops the expansion of its prefix.
        {"P(x)+1; P(Pilot):speed", "P(x)+1; P(Pilot):speed\n"},
        {"P(Pi\nlot):x", "P(Pi\nlot):x\n"},
        // Qualifiers, paths, quoted and glued shortcuts stay as typed, except at the start.
        {"x = std::string(); A::B y; C:\\data C:/data", "x = std::string(); A::B y; C:\\data C:/data\n"},
        {"A::B", "qx_amb->:B\n"},
        {"s = \"S:x\"; aS:y; 2E:z", "s = \"S:x\"; aS:y; 2E:z\n"},
        // Shortcuts after labels and qualifiers, and one short form ending another.
        {"switch (_phase) { case INIT: E:go(); break; }", "switch (_phase) { case INIT: ent()->go(); break; }\n"},
        {"a::b(); x ? y : z; NET:a T:b", "a::b(); x ? y : z; qx_rtc->networks->a scen()->terrain.db->b\n"},
        // Neighbours: a form after another's colon, before a qualifier or a path, inside a
        // longer form, and forms glued to a word or a quote.
        {"E:P:x", "ent()->ply()->x\n"},
        {"P:T:M:", "ply()->scen()->terrain.db->scen()->meshes.db->\n"},
        {"CGI:NET:T:", "((CigiMgr*)qx_rtc->networks->cigi)->qx_rtc->networks->scen()->terrain.db->\n"},
        {"NET::x", "qx_rtc->networks->:x\n"},
        {"E::x", "ent()->:x\n"},
        {" E::x", " E::x\n"},
        {"E:C:/x", "ent()->C:/x\n"},
        {"xNET:a aT: NT: ENET:", "xNET:a aT: NT: ENET:\n"},
        {" \"K:\"G:a", " \"K:\"G:a\n"},
        {"done\n", "done\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(orNull(expandCodeShortcuts(c.code)), c.expanded);
    }
}

TEST(CodeTextTest, PreprocessingOffLeavesTheCodeAlone)
{
    TestOptions options;
    options.preprocess = 0;
    setCurrentOptions(&options);
    const char* code = "P:run()";
    // With preprocessing off the very same pointer comes back, without even the added line end.
    EXPECT_EQ(expandCodeShortcuts(code), code);
    // Takes effect without registering the options again, so the setting has to be read on each
    // call.
    options.preprocess = 1;
    EXPECT_STREQ(expandCodeShortcuts(code), "ply()->run()\n");
    setCurrentOptions(nullptr);
}

// A code expanded before is expanded again as the first time, each time into a text of its
// own, however many other codes came between, and not at all once preprocessing is off.
TEST(CodeTextTest, ACodeExpandsAlikeEveryTime)
{
    TestOptions options;
    setCurrentOptions(&options);
    constexpr int kCodes = 600;
    auto code = [](int i) { return "P:f" + std::to_string(i) + "(E:id())"; };
    auto expanded = [](int i) { return "ply()->f" + std::to_string(i) + "(ent()->id())\n"; };
    // In the second round each code returns after 599 others have been expanded, and must still
    // give its own text.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kCodes; ++i)
            ASSERT_EQ(expandCodeShortcuts(code(i).c_str()), expanded(i)) << "round " << round;

    const std::string first = code(0);
    const char* once = expandCodeShortcuts(first.c_str());
    const char* again = expandCodeShortcuts(first.c_str());
    // Two separate buffers with equal text: the second call must leave the first result valid.
    EXPECT_NE(once, again);
    EXPECT_STREQ(once, again);

    options.preprocess = 0;
    EXPECT_EQ(expandCodeShortcuts(first.c_str()), first.c_str());
    setCurrentOptions(nullptr);
}

// The pieces of an expansion make the text expandCodeShortcuts gives, and a code that needs
// neither expansion nor line end is itself the text.
TEST(CodeTextTest, AnExpansionInPiecesIsTheExpandedText)
{
    TestOptions options;
    setCurrentOptions(&options);
    auto joined = [](const char* code) {
        const ExpandedCode expanded = expandedCode(code);
        return std::string(expanded.text) + std::string(expanded.lineEnd);
    };
    for (int preprocess : {1, 0}) {
        options.preprocess = preprocess;
        for (const char* code : {"P:f();", "x = E:id();\n", "plain();", "plain();\n", "", "a::b\n", "P(Pilot):go()"}) {
            SCOPED_TRACE(std::string(code) + (preprocess ? "" : " (off)"));
            EXPECT_EQ(joined(code), expandCodeShortcuts(code));
        }
    }
    options.preprocess = 1;
    const char* done = "plain();\n";
    // The same address shows that nothing was copied: the code ends in a line end and holds no
    // shortcut.
    EXPECT_EQ(expandedCode(done).text.data(), done);
    // Full of colons, in a qualified name and a conditional, yet none of them ends a shortcut, so
    // this too must come back uncopied.
    const char* qualified = "void M0_D9::method(int a = b ? 1 : 2);\n";
    EXPECT_EQ(expandedCode(qualified).text.data(), qualified);
    EXPECT_TRUE(expandedCode(done).lineEnd.empty());
    EXPECT_TRUE(expandedCode(nullptr).text.empty());
    EXPECT_TRUE(expandedCode(nullptr).lineEnd.empty());
    setCurrentOptions(nullptr);
}

TEST(CodeTextTest, CastShortcutWithItsOwnPrefixAndAccessor)
{
    // The caller names the prefix and the accessor here, and unlike expandCodeShortcuts this adds
    // no line end.
    EXPECT_STREQ(expandCastShortcut("C(Radar):on(); C(Radar):x", "C(", "ctx"),
                 "((Radar*)ctx())->on(); ((Radar*)ctx())->x");
    // Without the colon after the parenthesis it is no shortcut and stays as typed, and so does a
    // prefix with nothing behind it.
    EXPECT_STREQ(expandCastShortcut("C(Radar)", "C(", "ctx"), "C(Radar)");
    EXPECT_STREQ(expandCastShortcut("C(", "C(", "ctx"), "C(");
}

TEST(CodeTextTest, CppTypesToHla)
{
    struct Case {
        const char* cpp;
        const char* hla;
    };
    // Case does not matter for BOOL and Unsigned Long, and MyString is mapped like std::string. A
    // name without a mapping, such as Vec3 or unsigned alone, comes back as it is.
    const Case cases[] = {
        {"bool", "HLAboolean"},     {"BOOL", "HLAboolean"},          {"octet", "HLAoctet"},
        {"char", "HLAoctet"},       {"std::string", "HLAstring"},    {"MyString", "HLAstring"},
        {"short", "HLAshort"},      {"int", "HLAinteger"},           {"long", "HLAlong"},
        {"float", "HLAfloat"},      {"double", "HLAdouble"},         {"unsigned short", "UnsignedShort"},
        {"unsigned int", "UnsignedInteger"}, {"Unsigned Long", "UnsignedLong"}, {"Vec3", "Vec3"},
        {"unsigned", "unsigned"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(cppTypeToHla(c.cpp), c.hla) << c.cpp;
    EXPECT_EQ(cppTypeToHla(nullptr), nullptr);
}

TEST(CodeTextTest, HlaTypesToCpp)
{
    struct Case {
        const char* hla;
        const char* cpp;
    };
    // Several HLA names share one C++ type, as the BE and LE forms do, so the mapping cannot be
    // undone. MyString and STRING both give std::string, but one letter more or less, as in
    // HLAbooleans, HLAboolea and strin, leaves a name unmapped. The RPRunsigned names keep their
    // unsigned, while UnsignedInteger16BE gives a plain short.
    const Case cases[] = {
        {"boolean", "bool"},                  {"HLAboolean", "bool"},
        {"HLAoctet", "char"},                 {"HLAstring", "std::string"},
        {"HLAshort", "short"},                {"hlainteger", "int"},
        {"HLAlong", "long"},                  {"HLAfloat", "float"},
        {"HLAdouble", "double"},              {"HLAoctetPairBE", "short"},
        {"HLAoctetPairLE", "short"},          {"HLAfloat32BE", "float"},
        {"HLAfloat64BE", "double"},           {"HLAinteger16BE", "short"},
        {"HLAinteger32BE", "int"},            {"HLAinteger64BE", "long"},
        {"UnsignedInteger16BE", "short"},     {"Unsignedinteger32BE", "int"},
        {"Unsignedinteger64BE", "long"},      {"omt13ANY", "char"},
        {"HLAinteger16LE", "short"},          {"HLAinteger32LE", "int"},
        {"HLAinteger64LE", "long"},           {"HLAinteger64Time", "long"},
        {"HLAfloat32LE", "float"},            {"hlafloat64le", "double"},
        {"HLAfloat64Time", "double"},         {"UnsignedShort", "unsigned short"},
        {"UNSIGNEDINTEGER", "unsigned int"},  {"UnsignedLong", "unsigned long"},
        {"MyString", "std::string"},          {"HLAunicodeString", "std::string"},
        {"HLAASCIIstring", "std::string"},    {"HLAfixedRecord", "HLAfixedRecord"},
        {"RPRunsignedInteger8BE", "unsigned char"}, {"RPRunsignedInteger16BE", "unsigned short"},
        {"RPRunsignedInteger32BE", "unsigned int"}, {"RPRunsignedInteger64BE", "unsigned long"},
        {"HLAinteger64", "HLAinteger64"},     {"", ""},
        {"STRING", "std::string"},            {"strin", "strin"},
        {"HLAbooleans", "HLAbooleans"},       {"HLAboolea", "HLAboolea"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(hlaTypeToCpp(c.hla), c.cpp) << c.hla;
    EXPECT_EQ(hlaTypeToCpp(nullptr), nullptr);
    const char* record = "Vec3Record";
    EXPECT_EQ(hlaTypeToCpp(record), record) << "a name without a mapping comes back itself";
}

TEST(CodeTextTest, BasicCTypes)
{
    struct Case {
        const char* type;
        int basic;
    };
    // Every word has to be a basic one, whatever the case and the blanks between: unsigned MyType
    // fails on its second word, int* on the star, and a text without a word is no type.
    const Case cases[] = {
        {"int", 1},          {" unsigned \t long ", 1}, {"UNSIGNED  INT", 1}, {"signed char", 1},
        {"double", 1},       {"unsigned MyType", 0},   {"std::string", 0},   {"int*", 0},
        {"", 0},             {" \t ", 0},              {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBasicCType(c.type), c.basic) << orNull(c.type);
}

TEST(CodeTextTest, ScopeCodesAndNames)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"Context", 1},   {"Group", 2},      {"Logic", 3},      {"Knowledge", 4},   {"Model", 5},
        {"Entity", 6},    {"Scenario", 7},   {"Network", 8},    {"Socket", 9},      {"FedItem", 10},
        {"Player", 11},   {"Component", 12}, {"Master", 13},    {"Members", 14},    {"Batch", 15},
        {"DisPdu", 16},   {"Formation", 18}, {"FlightPlan", 19}, {"HMI", 20},       {"Packet", 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scopeCode(c.name), c.code) << c.name;
        EXPECT_STREQ(scopeName(c.code), c.name);
    }
    // Unit is a second name for 13 that works one way only: scopeName(13) gives Master.
    EXPECT_EQ(scopeCode("Unit"), 13);
    // Case matters here, and 0 stands for an unknown name.
    EXPECT_EQ(scopeCode("context"), 0);
    EXPECT_EQ(scopeCode(nullptr), 0);
    EXPECT_STREQ(scopeName(17), "???");
    EXPECT_STREQ(scopeName(0), "???");
}

} // namespace

// The interface-code writer: rows of (declarations of a logic L, pass, expected text).

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "core/Preferences.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/DModRep.h"
#include "tests/database/ParamFakes.h"

namespace {

// Parses declaration strings into a CInterface, has it write one numbered pass into a temporary
// file and compares the bytes with expected C++ text. In these tests pass 57 gives setter
// declarations, 58 inline definitions, 77 setDefault(), 60 setUserData() and 75 update(). A set
// must be filled, by parsing or by adding items, before it generates. The owner passed along
// decides the class name, the base class and the parent calls in the text. The default-setter
// preference is shared program state, so tests that depend on it hold a guard object until their
// last generation.
std::string written(const CInterface& set, const Root& owner, int pass)
{
    File out = fileWith("");
    set.generate(out.get(), pass, &owner, nullptr);
    return streamBytes(out.get());
}

// The code the set parsed from the declarations writes for the pass in the class of L.
std::string logicCode(const char* declarations, int pass)
{
    LogkRep logic("L");
    CInterface set("L");
    set.parse(declarations);
    return written(set, logic, pass);
}

// One row of a table test: the declarations are parsed into a fresh set for logic L, and the text
// is looked up in what the pass writes.
struct Case {
    const char* what;
    const char* declarations;
    int pass;
    std::string text;
    // False turns the row round: the text must then occur nowhere in the output. Rows that leave
    // it out expect the text to be found.
    bool present = true;
};

// The row count N is deduced from the array, so a table can grow without a count to keep in step.
template <size_t N>
void check(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        const std::string code = logicCode(c.declarations, c.pass);
        // Compares found with wanted, so one line serves both kinds of row. EXPECT lets the
        // remaining rows run after a mismatch, and the message prints the whole generated code
        // beside the row's label.
        EXPECT_EQ(code.find(c.text) != std::string::npos, c.present) << c.what << "\n" << code;
    }
}

// Sets the global preference for the life of a scope. The old value comes back however the scope
// ends, so one test's choice doesn't leak into the next.
class DefaultSetters {
public:
    // The initializer reads the current setting before the body overwrites it; assigning first
    // would lose the value to restore.
    explicit DefaultSetters(int on) : previous_(programPreferences().defaultSetters)
    {
        programPreferences().defaultSetters = on;
    }
    ~DefaultSetters() { programPreferences().defaultSetters = previous_; }
    // A copy would write the saved value back a second time, possibly while another guard is still
    // meant to be in force, so copying is ruled out.
    DefaultSetters(const DefaultSetters&) = delete;
    DefaultSetters& operator=(const DefaultSetters&) = delete;

private:
    int previous_;
};

// The default 3 is also the value of label fast, so this item can be matched against its list. The
// plain variant below has no list and takes the other path.
constexpr const char* kListed = "int speed; //&& DEF[3] LIST[slow=1,fast=3]\n";
constexpr const char* kPlain = "int speed; //&& DEF[3]\n";

TEST(InterfaceGenTest, SettersAndDefaults)
{
    // Must outlive the check below: with the preference at 0 an ordinary item gets no default
    // line, as the next test shows.
    DefaultSetters on(1);
    // With LIST[slow=1,fast=3], DEF[3] matches by value and DEF[fast] by label, and both give 3;
    // DEF[7] matches neither, so no call is written. NOSET assigns the member directly and drops
    // the setter from passes 57 and 58. USRSET still calls the setter in pass 77 but leaves
    // declaring and defining it to the user. The setter's name is set plus the capitalised member
    // name unless SET[...] names another.
    static const Case cases[] = {
        {"listed default by value", kListed, 77, "   setSpeed((int) 3 ); \n"},
        {"listed default by label", "int speed; //&& DEF[fast] LIST[slow=1,fast=3]\n", 77, "   setSpeed((int) 3 ); \n"},
        {"unlisted default", "int speed; //&& DEF[7] LIST[slow=1,fast=3]\n", 77, "setSpeed(", false},
        {"plain default", kPlain, 77, "   setSpeed((int)3); \n"},
        {"declaration", kPlain, 57, "     void setSpeed(int);\n"},
        {"inline setter", kPlain, 58, "//*******************************\ninline void L_Lgk::setSpeed(int _data) { speed = _data; }\n"},
        {"NOSET default", "int speed; //&& NOSET DEF[3]\n", 77, "   speed = 3; \n"},
        {"NOSET declares nothing", "int speed; //&& NOSET DEF[3]\n", 57, "speed", false},
        {"NOSET defines nothing", "int speed; //&& NOSET DEF[3]\n", 58, "speed", false},
        {"USRSET calls", "int speed; //&& USRSET DEF[3]\n", 77, "   setSpeed((int)3); \n"},
        {"USRSET declares nothing", "int speed; //&& USRSET DEF[3]\n", 57, "setSpeed", false},
        {"USRSET defines nothing", "int speed; //&& USRSET DEF[3]\n", 58, "setSpeed", false},
        {"USERSET as USRSET", "int speed; //&& USERSET DEF[3]\n", 58, "setSpeed", false},
        {"named setter", "int speed; //&& SET[goFast] DEF[3]\n", 77, "   goFast((int)3); \n"},
        {"null item", "Qx_Entity* target; //&& TYPE[null]\n", 77, "{\n   target = NULL;\n}\n\n"},
        {"null declares nothing", "Qx_Entity* target; //&& TYPE[null]\n", 57, "target", false},
        {"C string with setter", "char name[32]; //&& DEF[abc]\n", 77, "   setName(\"abc\"); \n"},
        {"C string quoted once", "char name[32]; //&& DEF[\"abc\"]\n", 77, "   setName(\"abc\"); \n"},
        {"C string without setter", "char name[32]; //&& NOSET DEF[abc]\n", 77, "   qx_strcpy(name, \"abc\"); \n"},
        {"C string declaration", "char name[32]; //&&\n", 57, "     void setName(char*);\n"},
        {"C string setter bounded", "char name[32]; //&&\n", 58, "inline void L_Lgk::setName(char* _data) { qx_strcpy(name, _data); }\n"},
        {"string", "std::string label; //&& DEF[go]\n", 77, "   setLabel(\"go\"); \n"},
        {"string without setter", "std::string label; //&& NOSET DEF[go]\n", 77, "   label = \"go\"; \n"},
        {"pointer", "int* count; //&& DEF[4]\n", 77, "   *count = 4;\n"},
        {"listed string", "char mode[16]; //&& TYPE[string] LIST[low=lo, high=hi] DEF[hi]\n", 77,
         "   setMode((char*)\"hi\"); \n"},
        {"listed without setter", "int speed; //&& NOSET DEF[slow] LIST[slow=1,fast=3]\n", 77, "   speed = (int) 1 ;\n"},
    };
    check(cases);
}

TEST(InterfaceGenTest, DefaultSettersOffLeavesTheNullLines)
{
    // With the preference off the DEF[3] of speed leaves no trace, while the TYPE[null] item is
    // still set to NULL.
    DefaultSetters off(0);
    // Compares the full text instead of searching it, so a stray line for speed would fail here
    // too.
    EXPECT_EQ(logicCode("int speed; //&& DEF[3]\nQx_Entity* target; //&& TYPE[null]\n", 77),
              "// *************************************************\n"
              "void L_Lgk::setDefault()\n{\n   target = NULL;\n}\n\n");
}

TEST(InterfaceGenTest, UserData)
{
    // Values arrive as text and are converted by type: atoi, atof, the first character, or a
    // comparison with "true". The std::string row tests the pointer first, since building a
    // std::string from a null pointer is undefined. A listed item compares the text with each
    // label and stores the matching value: "fast" leads to setSpeed((int) 3 ). The _data variable
    // is declared only if the set has items.
    static const Case cases[] = {
        {"int with setter", "int speed; //&&\n", 60,
         "   _data = intfc->getValue(\"speed\"); if (GOTSTR(_data)) setSpeed(atoi(_data)); \n"},
        {"int without setter guarded", "int speed; //&& NOSET\n", 60,
         "   _data = intfc->getValue(\"speed\"); if (GOTSTR(_data)) speed = atoi(_data); \n"},
        {"double without setter guarded", "double rate; //&& NOSET\n", 60,
         "   _data = intfc->getValue(\"rate\"); if (GOTSTR(_data)) rate = atof(_data); \n"},
        {"char without setter guarded", "char mark; //&& NOSET\n", 60,
         "   _data = intfc->getValue(\"mark\"); if (GOTSTR(_data)) mark = _data[0]; \n"},
        {"char with setter guarded", "char mark; //&&\n", 60,
         "   _data = intfc->getValue(\"mark\"); if (GOTSTR(_data)) setMark(_data[0]); \n"},
        {"bool", "bool on; //&&\n", 60, "   _data = intfc->getValue(\"on\"); if (GOTSTR(_data)) setOn(strEqual(_data,\"true\")); \n"},
        {"bool without setter", "bool on; //&& NOSET\n", 60, "   _data = intfc->getValue(\"on\");  on = strEqual(_data,\"true\"); \n"},
        {"C string", "char name[32]; //&&\n", 60, "   _data = intfc->getValue(\"name\"); setName(_data); \n"},
        {"C string bounded", "char name[32]; //&& NOSET\n", 60, "   _data = intfc->getValue(\"name\");  qx_strcpy(name, _data); \n"},
        {"string guarded", "std::string label; //&&\n", 60, "   _data = intfc->getValue(\"label\"); if (_data) setLabel(_data); \n"},
        {"pointer", "char** names; //&&\n", 60, "   _data = intfc->getValue(\"names\"); *names = _data;\n"},
        {"listed", "int speed; //&& LIST[slow=1,fast=3]\n", 60,
         "\n   // speed \n   _data = intfc->getValue(\"speed\");\n"
         "     if (strEqual(_data, \"slow\")) setSpeed((int) 1 ); // slow\n"
         "     if (strEqual(_data, \"fast\")) setSpeed((int) 3 ); // fast\n"},
        {"listed string", "char mode[16]; //&& TYPE[string] LIST[low=lo, high=hi] NOSET\n", 60,
         "     if (strEqual(_data, \"high\")) mode = (char*)\"hi\"; // high\n"},
        {"null item skipped", "Qx_Entity* target; //&& TYPE[null]\n", 60, "target", false},
        {"head", "int speed; //&&\n", 60,
         "void L_Lgk::setUserData(UsrInterface* setup)\n{\n   if (!setup) return;\n   // Setup local\n"
         "   CInterface* intfc = setup->get(\"L\");\n   if (!intfc) { \n"
         "      printf(\"Error L::setUserData() with %s!\\n\", setup->getModuleName());\n      return; \n   } \n"
         "   char* _data =NULL;\n"},
        {"no items, no _data", "", 60, "   char* _data =NULL;\n", false},
    };
    check(cases);
}

TEST(InterfaceGenTest, Update)
{
    // The reverse of the user data: members are turned back into text. A listed item maps value to
    // label, so speed 3 is reported as "fast". Its CLRSTR line comes first because _data is one
    // buffer for the whole method; without it the label of an earlier item could be sent for a
    // value that matches no label. Plain char and pointer members are not reported.
    static const Case cases[] = {
        {"int", "int speed; //&&\n", 75, "   startUpdate(\"L\"); \n\n   Qx_Logic::update(\"speed\", trimInt(speed)); \n"},
        {"bool", "bool on; //&&\n", 75, "   Qx_Logic::update(\"on\", trimBool(on)); \n"},
        {"double", "double rate; //&&\n", 75, "   Qx_Logic::update(\"rate\", trimFloat(rate)); \n"},
        {"C string", "char name[32]; //&&\n", 75, "   Qx_Logic::update(\"name\", name); \n"},
        {"string", "std::string label; //&&\n", 75, "   Qx_Logic::update(\"label\", (char*)label.c_str()); \n"},
        {"char reports nothing", "char mark; //&&\n", 75, "\"mark\"", false},
        {"pointer reports nothing", "int* count; //&&\n", 75, "\"count\"", false},
        {"listed", "int speed; //&& LIST[slow=1,fast=3]\n", 75,
         "\n   // speed \n   CLRSTR(_data); \n     if (speed == 1) strcpy(_data, \"slow\");\n"
         "     if (speed == 3) strcpy(_data, \"fast\");\n     if (GOTSTR(_data)) Qx_Logic::update(\"speed\", _data); \n\n"},
        {"listed string", "char mode[16]; //&& TYPE[string] LIST[low=lo, high=hi]\n", 75,
         "     if (SAMESTR(mode, \"hi\")) strcpy(_data, \"high\");\n"},
    };
    check(cases);
}

TEST(InterfaceGenTest, AnEmptySetWritesOnlyTheFixedLines)
{
    // Without items the frame of update() remains: the buffer, the push for a nested interface,
    // and the startUpdate and endUpdate pair.
    EXPECT_EQ(logicCode("", 75),
              "// *************************************************\n"
              "void L_Lgk::update(char* ifc)\n{ \n"
              "   char* _data = strGetNew(NAME_SIZE); \n   if (ifc) { \n"
              "      Qx_Logic::push(TT_NestedIfc, ifc);\n   } \n   startUpdate(\"L\"); \n\n"
              "\n   endUpdate();\ninit(UPDATE, NULL);\n\n\n   // Put below update code to wrap-up settings\n\n}\n\n");
    EXPECT_EQ(logicCode("", 57), "");
    EXPECT_EQ(logicCode("", 59), "");
    // Pass 59 stays empty even with an item in the set, so its silence above is not due to the
    // empty declarations.
    EXPECT_EQ(logicCode("int speed; //&&\n", 59), "");
}

// Covers items that hold a set of their own, one as a pointer and one as a plain member. They are
// built by hand, not parsed, so type name, setter and nested set are filled in here.
TEST(InterfaceGenTest, NestedSets)
{
    LogkRep logic("L");
    CInterface set("L");
    // The character at index 3 tells the two apart: in "Sub*" it is the star, in "Sub" the
    // terminating zero, which counts as false. The pointer item is added first, so its lines come
    // first in each pass below.
    for (const char* type : {"Sub*", "Sub"}) {
        auto* item = new CIntfcItem(type[3] ? "sub" : "part", "");
        // snprintf is bounded by the size of the fixed array and terminates the text, also if a
        // longer type name is put into the list.
        std::snprintf(item->typeName, sizeof item->typeName, "%s", type);
        std::snprintf(item->setter, sizeof item->setter, "%s", type[3] ? "setSub" : "setPart");
        item->nested = new UsrInterface(nullptr, "Sub");
        set.addItem(item);
    }
    // The pointer's setter takes it as its definition does, by value.
    EXPECT_EQ(written(set, logic, 57), "     void setSub(Sub*);\n     void setPart(Sub&);\n");
    // Both setters copy the contents: the pointer form dereferences both sides, so sub must
    // already point to an object when the generated setter runs.
    EXPECT_EQ(written(set, logic, 58), "//*******************************\n"
                                       "inline void L_Lgk::setSub(Sub* _data) { *sub = *_data; }\n"
                                       "inline void L_Lgk::setPart(Sub& _data) { part = _data; }\n");
    // Switched on only from here; the declarations and definitions above are checked with the
    // preference as it was.
    DefaultSetters on(1);
    // Nested sets get a call to their own setDefault() instead of an assignment, through -> for
    // the pointer and . for the member. Searching for both lines in one string also fixes their
    // order.
    EXPECT_NE(written(set, logic, 77).find("   sub->setDefault();\n   part.setDefault();\n"), std::string::npos);
    EXPECT_NE(written(set, logic, 60).find("   sub->setUserData(intfc->getUsrInterface(\"sub\"));\n"
                                           "   part.setUserData(intfc->getUsrInterface(\"part\"));\n"),
              std::string::npos);
    EXPECT_NE(written(set, logic, 75).find("   sub->update(\"sub\");\n   part.update(\"part\");\n"), std::string::npos);
}

TEST(InterfaceGenTest, OwnersOfOtherKinds)
{
    // The range default expected in this scope is an ordinary item, so the preference has to be on
    // while the component's text is written.
    DefaultSetters on(1);
    // Declared before the component that points to it, so it is still alive whenever the component
    // is used.
    Concrete<DModRep> parent(40, "Base");
    Concrete<DModRep> component(18, "Radar");
    // The parent link is what brings the Base:: calls into all three methods; they stand ahead of
    // the component's own items, so its values are applied after those of the parent.
    component.parent = &parent;
    CInterface set("Radar");
    set.parse("int range; //&& DEF[5]\n");
    const std::string defaults = written(set, component, 77);
    // A component's class is its bare name, Radar, where a logic gets a suffix as in L_Lgk.
    EXPECT_NE(defaults.find("void Radar::setDefault()\n{\n   // Setup parent\n   Base::setDefault();\n"), std::string::npos)
        << defaults;
    EXPECT_NE(written(set, component, 60).find("   // Setup parent\n   Base::setUserData(setup);\n"), std::string::npos);
    const std::string update = written(set, component, 75);
    EXPECT_NE(update.find("   // Update parent\n   Base::update();\n\n"), std::string::npos);
    EXPECT_NE(update.find("      Qx_Component::push(TT_NestedIfc, ifc);\n"), std::string::npos);
    EXPECT_NE(update.find("   startUpdate(\"Radar\"); \n\n   Qx_Component::update(\"range\", trimInt(range)); \n"),
              std::string::npos);

    RoutineRep routine("Patrol", nullptr);
    // The same set now serves another owner, so the class name comes from the routine and not from
    // the set. Exact comparison also shows that a routine gets no banner line before its setters,
    // unlike a logic.
    EXPECT_EQ(written(set, routine, 58), "inline void Patrol_Rtn::setRange(int _data) { range = _data; }\n");
}

TEST(InterfaceGenTest, TheMethodsAreTheirThreePassesInTurn)
{
    DefaultSetters on(1);
    Concrete<DModRep> parent(40, "Base");
    Concrete<DModRep> component(18, "Radar");
    component.parent = &parent;
    Concrete<DModRep> dataModel(40, "Track");
    LogkRep logic("L");
    RoutineRep routine("Patrol", nullptr);
    CInterface set("Radar");
    // Three differing items, a plain default, a NOSET assignment and a list of bare labels, so
    // that each pass has several branches to get right.
    set.parse("int range; //&& DEF[5]\nbool on; //&& NOSET DEF[true]\nchar mode[8]; //&& LIST[a,b] DEF[b]\n");
    // The casts give the braced list one common element type; without them the four pointer types
    // could not form a single list.
    for (const Root* owner : {static_cast<const Root*>(&component), static_cast<const Root*>(&dataModel),
                              static_cast<const Root*>(&logic), static_cast<const Root*>(&routine)}) {
        // A new file for each owner, otherwise the text of the previous owner would stand before
        // the next and the comparison would fail.
        File out = fileWith("");
        set.generateMethods(out.get(), owner);
        // The order is part of the contract: defaults, then user data, then update, with nothing
        // written between them.
        EXPECT_EQ(streamBytes(out.get()), written(set, *owner, 77) + written(set, *owner, 60) + written(set, *owner, 75))
            << owner->name;
    }
}

TEST(InterfaceGenTest, NamesOfTheOwner)
{
    struct Row {
        int type;
        const char* base;
        const char* qualifier;
        const char* update;
    };
    const Row rows[] = {
        {1, "Qx_Logic", "L_Lgk", "L"},          {28, "Qx_Knowledge", "K_Knw", "K"},
        {92, "Qx_PlanPoint", "R_Rtn", "R"},     {18, "Qx_Component", "C", "C"},
        {40, "Qx_DataModel", "D", "D"},         {105, "Qx_Component", "s_S", "s_S"},
        {106, "Qx_Component", "g_G", "g_G"},    {14, "???", "E_Ent", "E_Ent"},
    };
    for (const Row& row : rows) {
        // The name X occurs in no expected value, so the results depend on the type and the
        // qualifier alone.
        Root owner(row.type, "X");
        EXPECT_STREQ(CInterface::ownerBaseClass(&owner), row.base) << row.type;
        EXPECT_STREQ(CInterface::updateName(&owner, row.qualifier), row.update) << row.type;
    }
    // Only missing quotes are added: abc gets both, a text already quoted stays as it is, and one
    // with just an opening quote gets the closing one. Defaults can therefore be declared with or
    // without quotes.
    EXPECT_STREQ(CInterface::quote("abc"), "\"abc\"");
    EXPECT_STREQ(CInterface::quote("\"abc\""), "\"abc\"");
    EXPECT_STREQ(CInterface::quote("\"abc"), "\"abc\"");
    EXPECT_STREQ(CInterface::quote(""), "\"\"");
}

} // namespace

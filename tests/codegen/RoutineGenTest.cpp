/*
 * Checks the C++ text generated for the routines of an entity class: table rows in pass 83,
 * factory lines in pass 84, class declarations in pass 1 and method bodies in pass 2. The fixture
 * enters the class in the global database, gives one routine its own data and code, and leaves the
 * other to the defaults. The tests then run the passes on the class's routine list or change a
 * routine first. The last test leaves generation aside and looks for routine names that two entity
 * classes share. The database's classes are reset before and after each test, since they are
 * shared state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "GenRows.h"
#include "codegen/RoutineGen.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"

namespace {

// An entity class C of the database with the routines "go" (speed parameter, own code) and
// "wait" (default code and data).
class RoutineGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class list is global, so classes left from elsewhere are dropped first; a second
        // "go" among them would already count as a clash.
        database().classes.reset();
        cls = new ClassDef(kEntityCode, "C");
        database().classes.addToEntity(cls);
        // The list must exist before routines can be made in it. It gets the name "C", which
        // returns in the table rows and as the type in "C* ent()".
        cls->methods = std::make_unique<RoutineList>(cls, "C");
        go = cls->methods->newRoutine("go");
        go->id = 41;
        // The declaration is copied into the private part of the class as it stands, comment
        // included, and its name and type also give the setter: "float speed" becomes
        // "setSpeed(float)".
        go->data.set("float speed;  //&&  DEF[] UNIT[m/s]\n", nullptr);
        // These lines become the body of go_Rtn::tic. For "wait" no code is set, so its tic gets
        // the default text.
        go->code.set("if (reachedPos(speed)) return DONE;\nreturn AGAIN;\n", nullptr);
        wait = cls->methods->newRoutine("wait");
        wait->id = 42;
    }
    void TearDown() override { database().classes.reset(); }

    ClassDef* cls = nullptr;
    RoutineRep* go = nullptr;
    RoutineRep* wait = nullptr;
};

// Passes 83 and 84 are matched exactly, because each writes one line per routine in the order of
// creation. Passes 1 and 2 write whole classes and are searched for parts.
TEST_F(RoutineGenTest, PassesOfTheList)
{
    expectRows([&](FILE* out, int pass) { cls->methods->generate(out, pass); },
               {
                   {"table rows", 83, "\t{1, 41, \"go\", \"C\" },\n\t{1, 42, \"wait\", \"C\" },\n", Match::Is},
                   {"factory lines", 84,
                    "  if (id == 41) return new go_Rtn(41, owner);\n  if (id == 42) return new wait_Rtn(42, owner);\n",
                    Match::Is},
                   {"class head", 1, "//==================================\nclass go_Rtn : public Qx_PlanPoint\n{\n  public: \n"
                                     "     go_Rtn(int lid, Qx_Entity* parent);\n\n"},
                   {"members", 1, "     Scenario* scen();\n     C* ent();\n\n  private:\n"
                                  "float speed;  //&&  DEF[] UNIT[m/s]\n"},
                   {"setter declaration", 1, "     void setSpeed(float);\n\n};\n\n"},
                   {"casts", 1, "inline Scenario* go_Rtn::scen() { return (Scenario*) scenario; }\n"
                                "inline C* go_Rtn::ent()  { return (C*) entity; }\n"},
                   {"default data", 1, "class wait_Rtn"},
                   {"constructor", 2, "go_Rtn::go_Rtn(int lid, Qx_Entity* parent) : Qx_PlanPoint(lid)\n{\n"
                                      "   entity = (C*) parent;\n   scenario = entity->scenario;\n}\n"},
                   {"tic", 2, "int go_Rtn::tic(int call)\n{\nif (reachedPos(speed)) return DONE;\nreturn AGAIN;\n}\n\n"},
                   {"default tic", 2, "int wait_Rtn::tic(int call)\n{\n// call: number of iterations."},
                   {"parameter bodies", 2, "void go_Rtn::setDefault()"},
                   {"user data", 2, "void go_Rtn::setUserData("},
                   {"update", 2, "void go_Rtn::update("},
                   {"other passes", 3, "", Match::Is},
               });
}

TEST_F(RoutineGenTest, EmptyCodeGivesAnEmptyBodyAndDefaultDataItsParameter)
{
    go->code.clear();
    // An empty text is not the same as no text: "wait" has none and gets the default code, while
    // the empty string here must give a tic with nothing between its braces.
    go->code.text = strAlloc("");
    const std::string bodies = written([&](FILE* out) { cls->methods->generate(out, 2); });
    EXPECT_NE(bodies.find("int go_Rtn::tic(int call)\n{\n}\n\n"), std::string::npos) << bodies;
    // "wait" has no data of its own, so finding "speed" from its bodies onward shows that the
    // default data was parsed into a parameter.
    for (const char* body : {"void wait_Rtn::setDefault()", "void wait_Rtn::setUserData(", "void wait_Rtn::update("}) {
        const size_t at = bodies.find(body);
        ASSERT_NE(at, std::string::npos) << body;
        EXPECT_NE(bodies.find("speed", at), std::string::npos) << body << ": the default data's parameter";
    }
}

TEST_F(RoutineGenTest, RoutinesOfOneNameInTwoClassesAreAClash)
{
    // Two routines of different names in one class are no clash.
    EXPECT_EQ(routineNameClash(database().classes), nullptr);
    auto* other = new ClassDef(kEntityCode, "D");
    database().classes.addToEntity(other);
    other->methods = std::make_unique<RoutineList>(other, "D");
    // The generated class takes its name from the routine alone, so "go" of C and "go" of D would
    // both become go_Rtn.
    other->methods->newRoutine("go");
    const char* clash = routineNameClash(database().classes);
    ASSERT_NE(clash, nullptr);
    EXPECT_STREQ(clash, "Routine <go> of the classes <C> and <D>: two classes go_Rtn would be generated!");
}

} // namespace

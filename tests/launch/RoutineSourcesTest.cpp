// A class with two routines, one of the default code: the generated simulation is built by its
// makefile with g++ and make against the staged engine. Two classes' routines of one name stop
// the generation before it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GenTestSupport.h"
#include "RunProgram.h"
#include "core/MessageRecorder.h"
#include "database/ClassDef.h"
#include "database/TypeIds.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// The new class is handed to the database's entity classes and not deleted here; the returned
// pointer is for further set-up. The class owns its routine list through the unique_ptr, which
// must exist before newRoutine is called.
ClassDef* classWithRoutines(Database& db, const char* name, std::initializer_list<const char*> routines)
{
    auto* cls = new ClassDef(kEntityCode, name);
    db.classes.addToEntity(cls);
    cls->methods = std::make_unique<RoutineList>(cls, name);
    for (const char* routine : routines)
        cls->methods->newRoutine(routine);
    return cls;
}

TEST(RoutineSourcesTest, ASimulationWithRoutinesIsBuiltByItsMakefile)
{
    GenFolders folders;
    IdCounter ids{300};
    ClassDef* cls = classWithRoutines(folders.db, "C", {"go", "wait"});
    // The result is used unchecked, so the name must be one of those passed to the helper above.
    RoutineRep* go = cls->methods->find("go");
    // Only "go" gets data and code of its own; "wait" keeps what newRoutine gave it, so one build
    // covers both cases.
    go->data.set("float speed;  //&&  DEF[2] UNIT[m/s]\nint laps; //&& DEF[3]\n", nullptr);
    go->code.set("if (call > laps) return DONE;\nif (reachedPos(speed)) return AGAIN;\nreturn AGAIN;\n", nullptr);
    folders.addScenario(50, "Scn");
    ASSERT_EQ(folders.generate("demo"), 1);
    // The three sources are searched as one text, since the test does not care which of them a
    // class lands in.
    const std::string code = folders.file("demo_code.cpp") + folders.file("demo.h") + folders.file("demo_intf.cpp");
    for (const char* text : {"class go_Rtn : public Qx_PlanPoint", "class wait_Rtn : public Qx_PlanPoint",
                                    "return new wait_Rtn("})
        EXPECT_NE(code.find(text), std::string::npos) << text;

    std::string log;
    EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    // A status of 0 from the build is not enough: the program itself must be in the simulation
    // folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.sim.file("demo")));
}

// The generated class name is formed from the routine name alone: "go" in C and "go" in D would
// both become go_Rtn.
TEST(RoutineSourcesTest, RoutinesOfOneNameInTwoClassesStopTheGeneration)
{
    GenFolders folders;
    IdCounter ids{300};
    classWithRoutines(folders.db, "C", {"go"});
    classWithRoutines(folders.db, "D", {"go"});
    // Has to exist before the generation, whose error message it records.
    MessageRecorder messages;
    EXPECT_EQ(folders.generate("demo"), 0);
    EXPECT_EQ(messages.shown("error"),
              std::vector<std::string>{"|Routine <go> of the classes <C> and <D>: two classes go_Rtn would be generated!"});
    // An empty folder shows that the clash is found before the first source is written, so no
    // partial set of sources is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(folders.gen()));
}

} // namespace

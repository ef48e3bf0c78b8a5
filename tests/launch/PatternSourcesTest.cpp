// A database with two patterns, one with two formations and a search path: the three generated
// sources compile with g++ against the engine's headers.

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "RunProgram.h"
#include "model/behaviour/PatternRep.h"
#include "tests/database/DiagramKinds.h"

TEST(PatternSourcesTest, TwoPatternsCompileAgainstTheEngine)
{
    GenFolders folders;
    IdCounter ids{700};
    PatternRep* escort = folders.db.patterns.newPattern("Escort");
    escort->newItem(FormPattern::kType, 0, 0, "Box");
    escort->newItem(FormPattern::kType, 0, 100, "Vee");
    escort->newItem(SearchPathRep::kType, 0, 200, "Loop");
    // Guard gets no items, so the sources also have to compile with an empty pattern beside the
    // filled one.
    folders.db.patterns.newPattern("Guard");
    folders.addScenario(50, "Scn");
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string intf = folders.file("demo_intf.cpp");
    // The id is read from the object, so the expected row holds whatever number the pattern was
    // given.
    EXPECT_NE(intf.find("\t{1, " + std::to_string(escort->id) + ", \"Escort\" },\n"), std::string::npos) << intf;
    EXPECT_NE(folders.file("demo.h").find("#include <qx_patterns.h>\n"), std::string::npos);
    // The header is compiled by itself too, which shows that it includes all it needs. Without "-x
    // c++" g++ would take a .h file as a header to precompile.
    for (const char* source : {"demo.h", "demo_intf.cpp", "demo_code.cpp"}) {
        const std::string object = folders.sim.file(std::string(source) + ".o");
        const std::string errors = folders.sim.file("errors.txt");
        // With -c nothing is linked, so this proves the sources valid against the headers but not
        // that they make a program.
        const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-x", "c++", "-c",
                                       "-I" + stagedPath("/include"), folders.gen() + "/" + source, "-o", object},
                                      {.errors = errors.c_str()}, 120);
        EXPECT_EQ(status, 0) << source << "\n" << fileBytes(errors);
    }
}

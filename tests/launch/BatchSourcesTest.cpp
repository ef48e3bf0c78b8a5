// A database with two chained batches: the generated tree builds with its makefile, GNU make and
// g++ against the staged engine.

#include <gtest/gtest.h>

#include <string>

#include "GenTestSupport.h"
#include "model/behaviour/ArrowRep.h"
#include "model/scenario/BatchRep.h"
#include "tests/database/DiagramKinds.h"

TEST(BatchSourcesTest, TwoChainedBatchesBuildWithTheMakefile)
{
    GenFolders folders;
    IdCounter ids{800};
    folders.addScenario(50, "Harbour");
    BatchList& batches = folders.db.batches;
    // Second is created before First, yet the header is expected to declare First's class ahead of
    // Second's, so creation order alone would not satisfy the check below.
    BatchRep* second = batches.create(300, 100, "Second");
    BatchRep* first = batches.create(100, 100, "First");
    first->exitLink->setTarget(second, 1);
    // The three code parts depend on each other: code 3 declares the count that code 1 resets and
    // code 2 increments, so the generated source would not compile without code 3.
    first->setCode1("  count = 0;\n");
    first->setCode3("  int count = 0;\n");
    first->setCode2("  count++;\n  return cIter() < nbIter() ? AGAIN : DONE;\n");
    batches.setActive(first);
    ASSERT_EQ(folders.generate("demo"), 1);

    const std::string header = folders.file("demo.h");
    EXPECT_NE(header.find("#define _BATCH\n"), std::string::npos);
    EXPECT_LT(header.find("class First_BatDef"), header.find("class Second_BatDef"));
    const std::string intf = folders.file("demo_intf.cpp");
    EXPECT_NE(intf.find("\t{1, " + std::to_string(first->id) + ", \"First\" },\n"), std::string::npos) << intf;
    // The generated function picks a batch by its id, so the expected text is built from the id
    // the batch received.
    EXPECT_NE(intf.find("  if (id == " + std::to_string(second->id) + ") return new Second_BatDef("), std::string::npos);

    std::string log;
    EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.sim.file("demo")));
}

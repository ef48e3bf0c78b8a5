// The README's run command keeps the user's work: a logic added to the staged Demo and saved is
// there after the next run, which builds and stages again; a staged folder without the Demo
// gets the shipped one. Runs after the run_command test, which builds the program in the same
// build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "tests/database/DatabaseFixture.h"

namespace fs = std::filesystem;

namespace {

class ReadmeKeepsWork : public DatabaseTest {
protected:
    ~ReadmeKeepsWork() override
    {
        // The next run stages the shipped Demo again.
        if (fs::exists(demo_) && folderBytes(demo_) != folderBytes(shipped_))
            fs::remove_all(demo_);
    }
    // The run command with "/nosplash /x"; whether it ended with status 0 after a whole start.
    bool runCommand()
    {
        fs::remove(install_ + "/gui_out.txt");
        SpawnOptions spawn;
        spawn.output = spawn.errors = output_.c_str();
        if (runProgram({"/bin/sh", testPath("SOURCE_DIR", "/scripts/run.sh"), "/nosplash", "/x"}, spawn, 1200) != 0)
            return false;
        const std::string log = fileBytes(install_ + "/gui_out.txt");
        return log.find("Cannot load the Database!") == std::string::npos && log.ends_with("Quit\n");
    }
    std::string logs() const { return fileBytes(output_) + "--- gui_out.txt\n" + fileBytes(install_ + "/gui_out.txt"); }

    TempDir scratch_;
    std::string output_ = scratch_.file("output.txt");
    std::string install_ = testPath("RUN_BUILD", "/install");
    std::string demo_ = install_ + "/Data/Db/Demo";
    std::string shipped_ = testPath("SOURCE_DIR", "/resources/Data/Db/Demo");
    EnvironmentValue build_{"BRX_RUN_BUILD_DIR", testPath("RUN_BUILD")};
    EnvironmentValue platform_{"QT_QPA_PLATFORM", "offscreen"};
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.c_str()};
};

TEST_F(ReadmeKeepsWork, ALogicSavedInTheDemoStaysThroughTheNextRun)
{
    ASSERT_TRUE(runCommand()) << logs();
    setIdMode(0);  // ids from the database's own id file, as in the program
    const std::string dbs = install_ + "/Data/Db";
    ASSERT_EQ(db.open(dbs.c_str(), "Demo"), 1);
    db.logics.addLogic(new LogkRep("Kept"));
    ASSERT_EQ(db.save(dbs.c_str(), "Demo"), 1);
    reset();
    const auto saved = folderBytes(demo_);
    ASSERT_TRUE(saved != folderBytes(shipped_));

    ASSERT_TRUE(runCommand()) << logs();
    EXPECT_TRUE(folderBytes(demo_) == saved) << "the staged Demo is not the one saved";
    ASSERT_EQ(db.open(dbs.c_str(), "Demo"), 1);
    EXPECT_NE(db.logics.find("Kept", nullptr), nullptr);
    EXPECT_NE(db.logics.find("Patrol", nullptr), nullptr);
    reset();

    // A staged folder without the Demo, as a fresh clone's, gets the shipped one.
    fs::remove_all(demo_);
    ASSERT_TRUE(runCommand()) << logs();
    EXPECT_TRUE(folderBytes(demo_) == folderBytes(shipped_)) << "the staged Demo is not the shipped one";
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/database/DatabaseFixture.h"

namespace {

using DemoDatabaseTest = DatabaseTest;

std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename()] = fileBytes(entry.path());
    return files;
}

TEST_F(DemoDatabaseTest, TheShippedDemoOpensQuietlyAndSavesToTheSameBytes)
{
    setIdMode(0);  // ids from the database's own id file, as in the program
    const std::string shipped = BRX_STAGED_INSTALL "/Data/Db/Demo";
    std::filesystem::copy(shipped, dbs_.file("Demo"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(db.scenarios.nbElem(), 1);
    EXPECT_EQ(db.logics.members.nbElem(), 1);
    EXPECT_EQ(db.options.movingEnt, 1);

    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(folderBytes(dbs_.file("Demo")), folderBytes(shipped));
}

} // namespace

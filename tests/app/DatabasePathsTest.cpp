/*
 * Checks the pure path rules for databases, where a database called x lives in a folder x as x.db.
 * One function splits an existing file into root and name, another turns a Save As entry into a
 * target, and a third builds the file path from a name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "workspace/DatabasePaths.h"

namespace {

TEST(DatabasePathsTest, ADatabaseIsInsideTheFolderByWholeComponents)
{
    // A name is the database folder's path relative to the root, so a nested one gives "sub/x".
    // "/data/Db2" shares its leading text with "/data/Db" but is a different component, hence
    // foreign; a foreign root is the parent of the database's own folder.
    const struct {
        const char* file;
        const char* folder;
        bool foreign;
        const char* root;
        const char* name;
    } rows[] = {
        {"/data/Db/x/x.db", "/data/Db", false, "/data/Db", "x"},
        {"/data/Db/x/x.db", "/data/Db/", false, "/data/Db", "x"},
        {"/data/Db/sub/x/x.db", "/data/Db", false, "/data/Db", "sub/x"},
        {"/data/Db2/x/x.db", "/data/Db", true, "/data/Db2", "x"},
        {"/other/MyDb/MyDb.db", "/data/Db", true, "/other", "MyDb"},
        {"/other/MyDb/MyDb.db", "", true, "/other", "MyDb"},
        {"/data/Db/../Db2/x/x.db", "/data/Db", true, "/data/Db2", "x"},
        {"x/x.db", "/data/Db", false, "/data/Db", "x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " in " + row.folder);
        const DatabaseLocation where = locateDatabase(row.file, row.folder);
        EXPECT_EQ(where.foreign, row.foreign);
        EXPECT_EQ(where.root, row.root);
        EXPECT_EQ(where.name, row.name);
    }
}

TEST(DatabasePathsTest, InsideIsJudgedOnCanonicalPaths)
{
    TempDir dir;
    // Only the folder A is created, not A.db, so the link must resolve even though the file is
    // absent.
    std::filesystem::create_directories(dir.file("real/Db/A"));
    std::filesystem::create_directory_symlink(dir.file("real/Db"), dir.file("link"));
    const DatabaseLocation where = locateDatabase(dir.file("link/A/A.db"), dir.file("real/Db"));
    EXPECT_FALSE(where.foreign);
    EXPECT_EQ(where.name, "A");
}

TEST(DatabasePathsTest, SaveAsPlacesTheDatabaseFolder)
{
    // Spaces become underscores, and relative entries land under "/data/Db". With a .db ending,
    // the directory holding the file is dropped: "/x/Dbs/Copy.db" gives folder "/x" and file
    // "/x/Copy/Copy.db".
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } rows[] = {
        {"my db", "/data/Db", "my_db"},
        {"sub/my db", "/data/Db/sub", "my_db"},
        {"/x/Dbs/my db", "/x/Dbs", "my_db"},
        {"/x/Dbs/Copy/Copy.db", "/x/Dbs", "Copy"},
        {"/x/Dbs/Copy.db", "/x", "Copy"},
        {"Copy/Copy.db", "/data/Db", "Copy"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const SaveAsTarget target = saveAsTarget(row.path, "/data");
        EXPECT_EQ(target.folder, row.folder);
        EXPECT_EQ(target.name, row.name);
        EXPECT_EQ(target.file, std::string(row.folder) + "/" + row.name + "/" + row.name + ".db");
    }
}

TEST(DatabasePathsTest, ARecentNameGivesItsFile)
{
    // Only the last component is repeated as the file name, and the ampersand stays as typed.
    EXPECT_EQ(databaseFile("/data/Db", "sub/A&B"), "/data/Db/sub/A&B/A&B.db");
}

} // namespace

/*
 * Takes the SQL section through the global database: saved and opened in one file or several,
 * cleared, checked for errors, and with one of two schemas deleted. fill() sets a host, a stored
 * password and one schema; a test then acts on the database and looks at its fields, its folder or
 * the recorded messages. Since the database is shared state, the tests that loop empty it before
 * they fill it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "DatabaseFixture.h"
#include "SqlFixtures.h"
#include "tests/viewers/ViewerFixtures.h"

namespace {

namespace fs = std::filesystem;

// The SQL section as a member of the database: a schema with a table, a secret password.
class DatabaseSqlTest : public DatabaseTest {
protected:
    // A failed ASSERT_TRUE leaves only fill(), not the test that called it. storePassword() takes
    // no argument, so the password field must be set before it.
    void fill()
    {
        std::snprintf(db.sqlDbs.host, sizeof db.sqlDbs.host, "dbhost");
        std::snprintf(db.sqlDbs.password, sizeof db.sqlDbs.password, "secret-word");
        ASSERT_TRUE(db.sqlDbs.storePassword());
        addTable(*db.sqlDbs.create("Shop"), "Orders", 200, 200, {{"id", "INT", 1}});
    }
    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }
    int openDemo() { return db.open(dbs_.path().c_str(), "Demo"); }
    std::string demo(const std::string& file) const { return dbFile("Demo", file); }

    // Whether a file of the database folder holds the text.
    bool folderHolds(const std::string& text) const
    {
        // The iterator throws when the folder is missing, so a save of Demo must come first.
        for (const fs::directory_entry& entry : fs::directory_iterator(dbs_.file("Demo")))
            if (fileBytes(entry.path()).find(text) != std::string::npos)
                return true;
        return false;
    }

    PasswordHome home;
    // A MySQL client's folder: the opens have nothing to report.
    TempDir client;
    // Members are initialised in the order of declaration: client makes the folder, this writes
    // the header into it, then mysql points MYSQL_DIR there. Above client, it would use a member
    // not yet constructed.
    bool clientMade = [this] {
        fs::create_directories(client.file("include"));
        writeBytes(client.file("include/mysql.h"), "");
        return true;
    }();
    EnvironmentValue mysql{"MYSQL_DIR", client.path().c_str()};
};

TEST_F(DatabaseSqlTest, SchemasAreSavedAndOpenedInBothPackagings)
{
    // One file comes first because both passes save into the same Demo folder: a Shop.ptn written
    // by the other pass could still be there when its absence is checked.
    for (int oneFile : {1, 0}) {
        SCOPED_TRACE(oneFile ? "one file" : "multiple files");
        reset();
        programPreferences().oneFilePackaging = oneFile;
        fill();
        ASSERT_EQ(saveDemo(), 1);
        EXPECT_EQ(fs::exists(demo("Shop.ptn")), oneFile == 0);
        EXPECT_FALSE(folderHolds("secret-word"));

        // Emptied before the open, so that the values compared below come from the files and not
        // from fill().
        reset();
        ASSERT_EQ(openDemo(), 1);
        EXPECT_EQ(db.saveRefusal(), nullptr);
        EXPECT_STREQ(db.sqlDbs.host, "dbhost");
        EXPECT_STREQ(db.sqlDbs.password, "secret-word");
        ASSERT_EQ(db.sqlDbs.schemas.nbElem(), 1);
        auto* shop = static_cast<SqlDbRep*>(db.sqlDbs.schemas[0]);
        EXPECT_STREQ(shop->name, "Shop");
        EXPECT_NE(shop->find(TableRep::kType, "Orders"), nullptr);
        // The lookup by id over the whole database must give the very object that the schema
        // holds.
        EXPECT_EQ(db.getObject(TableRep::kType, shop->find(kAnyType, "Orders")->id), shop->find(kAnyType, "Orders"));
        EXPECT_TRUE(shown("error").empty()) << shown("error").front();
    }
}

TEST_F(DatabaseSqlTest, TheNextDatabaseStartsWithTheConnectionOfANewSection)
{
    const SqlDbList fresh;
    for (const char* next : {"clear", "template"}) {
        SCOPED_TRACE(next);
        fill();
        std::snprintf(db.sqlDbs.userName, sizeof db.sqlDbs.userName, "alice");
        db.sqlDbs.disabled = 1;
        db.clear();
        // The std::string makes this compare the text; two plain pointers would compare addresses.
        if (next == std::string("template"))
            db.createFromTemplate("Blank");
        EXPECT_STREQ(db.sqlDbs.host, fresh.host);
        EXPECT_STREQ(db.sqlDbs.userName, fresh.userName);
        EXPECT_STREQ(db.sqlDbs.password, "");
        EXPECT_EQ(db.sqlDbs.disabled, 0);
        EXPECT_EQ(db.sqlDbs.schemas.nbElem(), 0);
    }
}

TEST_F(DatabaseSqlTest, TheDatabaseChecksReportTheSection)
{
    fill();
    addQuietConsole(db);
    EXPECT_EQ(db.checkErrors(), nullptr);
    // Shop is active already, so Stock makes two and the check answers its message; deleting Stock
    // leaves one and the answer is nullptr again.
    addTable(*db.sqlDbs.create("Stock"), "Items", 200, 200, {{"id"}});
    EXPECT_STREQ(db.checkErrors(), "More than one SQL Schema active!\nOnly one is allowed.");
    db.delSqlDb(db.sqlDbs.find("Stock", nullptr));
    EXPECT_EQ(db.sqlDbs.schemas.nbElem(), 1);
    EXPECT_EQ(db.checkErrors(), nullptr);
}

TEST_F(DatabaseSqlTest, ASchemaFileThatCannotBeWrittenIsNamedInTheInfo)
{
    programPreferences().oneFilePackaging = 0;
    fill();
    // A folder under the schema's file name makes the write fail even for a user whose rights
    // override a read-only file.
    fs::create_directories(demo("Shop.ptn"));
    EXPECT_EQ(saveDemo(), 1);
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Info|\nSqlDb <Shop> is read-only!"}));
}

} // namespace

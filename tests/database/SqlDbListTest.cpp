/*
 * Tests the list of SQL schemas in a database: its connection settings, error checks, unique
 * names, passwords, and the drawing, picking and copying of schemas and their tables. Many tests
 * save a list into a string, load that into a second list and compare the two. Loading takes two
 * steps, load and then afterLoad, and clashing names are only repaired in the second. The info
 * text and the diagram offset are shared by the whole process, so the tests that use them reset
 * them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/SqlPasswords.h"
#include "DiagramKinds.h"
#include "launch/DiagramOffset.h"
#include "SqlFixtures.h"
#include "TestSupport.h"
#include "tests/database/DataFolder.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kMySqlMessage = "Define %MYSQL_DIR% Environment variable\npointing to the mySQL Server directory";

std::vector<std::string> namesOf(SqlDbList& list)
{
    std::vector<std::string> names;
    for (BaseObj* schema : list.schemas)
        names.push_back(schema->name);
    return names;
}

// The cast is not checked at run time, so index must be that of an existing element, and the
// element must really be an SqlDbRep.
SqlDbRep* schemaAt(SqlDbList& list, int index)
{
    return static_cast<SqlDbRep*>(list.schemas[index]);
}

// Returns the section as text. Without a folder the schemas are written inline; with one, each
// schema goes to its own .ptn file there and the text holds only the schema names.
std::string sectionOf(SqlDbList& list, const char* folder = nullptr)
{
    return written([&](FILE* file) { list.save(file, folder); });
}

// Empties the database's info text before and after a test.
class InfoText {
public:
    InfoText() { reset(); }
    ~InfoText() { reset(); }
    // A null info text reads as an empty string, so a test can compare it without a check of its
    // own.
    std::string text() const { return database().info ? database().info : ""; }

private:
    // The pointer is set to null after the release, so neither the next reset nor a later reader
    // meets freed memory.
    static void reset()
    {
        std::free(database().info);
        database().info = nullptr;
    }
};

TEST(SqlSection, ANewSectionHasTheDefaultConnectionAndNoSchema)
{
    SqlDbList list;
    EXPECT_STREQ(list.host, "localhost");
    EXPECT_STREQ(list.userName, "root");
    EXPECT_STREQ(list.password, "");
    EXPECT_EQ(list.disabled, 0);
    EXPECT_EQ(list.schemas.nbElem(), 0);
    EXPECT_EQ(list.checkErrors(), nullptr);
    CanvasRecorder canvas;
    list.draw(&canvas);
    // With no schema and the section enabled, the placeholder is the only text drawn.
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"Empty"}));
    EXPECT_EQ(canvas.callsOf("textOut")[0].args, (std::vector<int>{100, 100}));
}

TEST(SqlSection, CreatedSchemasTakeSqlAndTheNextFreeNamesBelowEachOther)
{
    IdCounter ids;
    SqlDbList list;
    // Positions are noted as each schema is created. They start at (100, 150) and go down by 100,
    // so the third is at 150 + 2 * 100 = 350.
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < 3; ++i) {
        SqlDbRep* schema = list.create("Sql");
        positions.push_back({schema->x, schema->y});
        EXPECT_EQ(schema->list, &list);
        EXPECT_NE(schema->id, -1);
    }
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Sql", "Sql1", "Sql2"}));
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{100, 150}, {100, 250}, {100, 350}}));
}

TEST(SqlSection, OnlyOneActiveSchemaIsAllowed)
{
    IdCounter ids;
    struct Case {
        const char* what;
        int sectionDisabled;
        // One entry for each schema to create, so an empty list stands for a section without
        // schemas. A disabled section counts none of its schemas as active, even when two of them
        // are enabled.
        std::vector<int> schemasDisabled;
        int active;
        bool error;
    } cases[] = {
        {"one", 0, {0}, 1, false},
        {"two", 0, {0, 0}, 2, true},
        {"two, one disabled", 0, {0, 1}, 1, false},
        {"two, the section disabled", 1, {0, 0}, 0, false},
        {"none", 0, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlDbList list;
        list.disabled = c.sectionDisabled;
        for (int disabled : c.schemasDisabled) {
            SqlDbRep* schema = list.create("Sql");
            // The table gets a column because checkErrors also reports a table without any, which
            // would hide the result of the active count.
            addTable(*schema, "T", 100, 100, {{"id"}});
            schema->disabled = disabled;
        }
        EXPECT_EQ(list.countActive(), c.active);
        const char* error = list.checkErrors();
        if (c.error)
            EXPECT_STREQ(error, "More than one SQL Schema active!\nOnly one is allowed.");
        else
            EXPECT_EQ(error, nullptr);
    }
}

TEST(SqlSection, ErrorsOfTheTablesComeAfterTheActiveCount)
{
    IdCounter ids;
    SqlDbList list;
    // A single active schema passes the count, so the check goes on to the tables and finds the
    // one that newTable left without columns.
    list.create("Shop")->newTable(TableRep::kType, 100, 100, "Orders");
    EXPECT_STREQ(list.checkErrors(), "Table Orders of Shop is empty!");
    EXPECT_EQ(list.checkWarnings(), nullptr);
}

TEST(SqlSection, AMissingMySqlClientIsReportedOncePerLoadWhenASchemaIsActive)
{
    IdCounter ids;
    TempDir clients;
    // These are the two layouts in which a client is found: mysql.h directly in include, or in
    // include/mariadb. The folder "none" has the header in include/mysql, which does not count.
    for (const char* header : {"mysql/include/mysql.h", "mariadb/include/mariadb/mysql.h"}) {
        std::filesystem::create_directories(std::filesystem::path(clients.file(header)).parent_path());
        writeBytes(clients.file(header), "");
    }
    std::filesystem::create_directories(clients.file("none/include/mysql"));
    writeBytes(clients.file("none/include/mysql/mysql.h"), "");
    // Without MYSQL_DIR, or with an empty one, /usr is searched, so the result depends on the
    // machine. The expectation is worked out from the same two header paths.
    const bool systemClient = std::filesystem::exists("/usr/include/mysql.h") ||
                              std::filesystem::exists("/usr/include/mariadb/mysql.h");
    // The cases keep only the c_str pointers, so these strings must live, unchanged, as long as
    // the table of cases.
    const std::string mysqlDir = clients.file("mysql");
    const std::string mariadbDir = clients.file("mariadb");
    const std::string noneDir = clients.file("none");
    const std::string missingDir = clients.file("missing");
    struct Case {
        const char* what;
        const char* mysqlDir;
        int sectionDisabled;
        int schemaDisabled;
        bool withSchema;
        bool reported;
    } cases[] = {
        {"active schema, no MYSQL_DIR: the makefile's /usr", nullptr, 0, 0, true, !systemClient},
        {"active schema, MYSQL_DIR empty: the makefile's /usr", "", 0, 0, true, !systemClient},
        {"active schema, a MySQL client", mysqlDir.c_str(), 0, 0, true, false},
        {"active schema, a MariaDB client", mariadbDir.c_str(), 0, 0, true, false},
        {"active schema, a header out of the include folders", noneDir.c_str(), 0, 0, true, true},
        {"active schema, a folder that is not there", missingDir.c_str(), 0, 0, true, true},
        {"no schema", missingDir.c_str(), 0, 0, false, false},
        {"schema disabled", missingDir.c_str(), 0, 1, true, false},
        {"section disabled", missingDir.c_str(), 1, 0, true, false},
    };
    Running running;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentValue mysql("MYSQL_DIR", c.mysqlDir);
        PasswordHome home;
        SqlDbList saved;
        saved.disabled = c.sectionDisabled;
        if (c.withSchema)
            saved.create("Shop")->disabled = c.schemaDisabled;
        const std::string bytes = sectionOf(saved);
        // Recording starts after the save, so only messages from load and afterLoad are counted.
        MessageRecorder messages;
        SqlDbList loaded;
        FileOf file(bytes);
        ASSERT_EQ(loaded.load(file, kFormatVersion, nullptr), 1);
        loaded.afterLoad();
        // The count is asserted before the first message is read, since indexing an empty vector
        // is undefined.
        ASSERT_EQ(messages.messages.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(messages.messages[0].kind, "error");
            EXPECT_EQ(messages.messages[0].title, "mySQL");
            EXPECT_EQ(messages.messages[0].text, kMySqlMessage);
        }
    }
}

TEST(SqlSection, ConnectionAndSchemasAcrossTheirVersions)
{
    IdCounter ids;
    struct Case {
        const char* file;
        int version;
        const char* host;
        const char* user;
        const char* password;
        int disabled;
        int schemas;
    } cases[] = {
        {"section_v177.txt", 177, "localhost", "root", "", 0, 1},
        {"section_v392.txt", 392, "dbhost", "alice", "", 0, 0},
        {"section_v490.txt", 490, "dbhost", "alice", "s3cret word", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Built anew for each case: two of the fixtures share the host dbhost and the user alice,
        // so a password stored for one would also fit the other.
        PasswordHome home;
        SqlDbList list;
        // A new list already has the host localhost, so without this value the oldest case would
        // pass even if load never touched the field.
        std::snprintf(list.host, sizeof list.host, "previous");
        FileOf file(fileBytes(sqlFixture(c.file)));
        ASSERT_EQ(list.load(file, c.version, nullptr), 1);
        list.afterLoad();
        EXPECT_STREQ(list.host, c.host) << "an older file gives the defaults, not the previous database's";
        EXPECT_STREQ(list.userName, c.user);
        EXPECT_STREQ(list.password, c.password);
        EXPECT_EQ(list.disabled, c.disabled);
        ASSERT_EQ(list.schemas.nbElem(), c.schemas);
    }
}

// Checks an old record field by field: the id, position and flags come from the file, while the
// parent link has to be set up by the load.
TEST(SqlSection, AnInlineSchemaOfAnOldFileReadsWithItsTables)
{
    IdCounter ids;
    PasswordHome home;
    SqlDbList list;
    FileOf file(fileBytes(sqlFixture("section_v177.txt")));
    ASSERT_EQ(list.load(file, 177, nullptr), 1);
    list.afterLoad();
    SqlDbRep* shop = schemaAt(list, 0);
    EXPECT_STREQ(shop->name, "Shop");
    EXPECT_EQ(shop->id, 501);
    EXPECT_EQ(shop->recordWord, 7);
    EXPECT_EQ(shop->x, 120);
    EXPECT_EQ(shop->y, 240);
    auto* orders = static_cast<TableRep*>(shop->find(TableRep::kType, "Orders"));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->parent, shop);
    EXPECT_EQ(orders->action, TableRep::kOpen);
    EXPECT_EQ(orders->dropFirst, 0);
    EXPECT_EQ(orders->generateFlag, 1);
    ASSERT_EQ(orders->columns.nbElem(), 1);
    TColumn* id = orders->columns[0];
    EXPECT_STREQ(id->type, "INT");
    // Compared as one vector so that a failure shows the four flags together.
    EXPECT_EQ(std::vector<int>({id->primaryKey, id->notNull, id->uniqIndex, id->autoInc}),
              std::vector<int>({1, 1, 0, 1}));
    EXPECT_EQ(id->isSelected, 0) << "a load leaves no column selected";
}

TEST(SqlSection, ThePasswordNeverGoesIntoTheFileAndMovesOutOfOldOnes)
{
    IdCounter ids;
    PasswordHome home;
    SqlDbList list;
    FileOf file(fileBytes(sqlFixture("section_v490.txt")));
    // Loading the old file is enough to move its password into the user's store, under its host
    // and user name; afterLoad is not needed for that.
    ASSERT_EQ(list.load(file, kFormatVersion, nullptr), 1);
    EXPECT_EQ(storedSqlPassword("dbhost", "alice"), "s3cret word");
    // Only the owner may read or write the store. The comparison is exact, so one more permission
    // bit fails it.
    EXPECT_EQ(std::filesystem::status(home.file()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The lines are host, user, three stars in place of the password, the disabled flag and the
    // number of schemas.
    EXPECT_EQ(sectionOf(list), "dbhost\nalice\n***\n1\n0\n");

    // The saved text holds only the stars, so the password of this second list can come from
    // nowhere but the store.
    SqlDbList reopened;
    FileOf saved(sectionOf(list));
    ASSERT_EQ(reopened.load(saved, kFormatVersion, nullptr), 1);
    EXPECT_STREQ(reopened.password, "s3cret word") << "taken from the user's password file";

    // Changing the field does not change the store; storePassword writes it under the list's host
    // and user.
    std::snprintf(reopened.password, sizeof reopened.password, "changed");
    EXPECT_TRUE(reopened.storePassword());
    EXPECT_EQ(storedSqlPassword("dbhost", "alice"), "changed");
    EXPECT_EQ(sectionOf(reopened).find("changed"), std::string::npos);

    // The old file's password no longer replaces the user's own, and the store is not rewritten.
    auto inode = [&] {
        // The word struct is needed because stat is also the name of the function. The inode
        // number changes when the store is replaced by a new file.
        struct stat st {};
        stat(home.file().c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    SqlDbList again;
    FileOf old(fileBytes(sqlFixture("section_v490.txt")));
    // The file still says "s3cret word" while the store says "changed" for the same host and user.
    // The store wins, so opening an old file cannot bring an outdated password back.
    ASSERT_EQ(again.load(old, kFormatVersion, nullptr), 1);
    EXPECT_STREQ(again.password, "changed");
    EXPECT_EQ(storedSqlPassword("dbhost", "alice"), "changed");
    EXPECT_TRUE(again.storePassword());
    EXPECT_EQ(inode(), before) << "an unchanged store is not written again";
}

TEST(SqlSection, AnInlineSectionReadsBackWhatItWrote)
{
    IdCounter ids;
    PasswordHome home;
    SqlDbList list;
    // A blank in the host is written as @, so the value stays one word in the file: "db one"
    // becomes "db@one".
    std::snprintf(list.host, sizeof list.host, "db one");
    SqlDbRep* shop = list.create("Shop");
    addTable(*shop, "Orders", 100, 100, {{"id", "INT", 1}});
    shop->resetModified();  // the table's box as a load or a draw leaves it
    list.create("Stock")->disabled = 1;
    const std::string bytes = sectionOf(list);
    // The 19 characters end right after the schema count: 7 for the host line, 5 for the user, 4
    // for the stars, 2 for the flag and 1 for the count.
    EXPECT_EQ(bytes.substr(0, 19), "db@one\nroot\n***\n0\n2");

    SqlDbList read;
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, kFormatVersion, nullptr), 1);
    read.afterLoad();
    // Equal text after a second save shows that nothing was lost or altered on the way, including
    // the blank in the host and the disabled flag of Stock.
    EXPECT_EQ(sectionOf(read), bytes);
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"Shop", "Stock"}));
}

TEST(SqlSection, BrokenSectionsAreRefused)
{
    IdCounter ids;
    GuiLogCapture log;
    PasswordHome home;
    SqlDbList list;
    list.create("Shop");
    const std::string bytes = sectionOf(list);
    // Each text breaks off or lies at another point. The case with too many schemas puts the count
    // 2 in place of 1 and goes on with the rest of the real section, which holds one schema, so
    // reading the second one runs into the end.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no count", "localhost\nroot\n***\n0\n"},
        {"negative count", "localhost\nroot\n***\n0\n-1\n"},
        {"more schemas than the file holds", "localhost\nroot\n***\n0\n2" + bytes.substr(bytes.find("\n1\n") + 2)},
        {"cut in a schema", bytes.substr(0, bytes.size() - 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlDbList read;
        FileOf file(c.bytes);
        EXPECT_EQ(read.load(file, kFormatVersion, nullptr), 0);
    }
    TempDir dir;
    SqlDbList read;
    // Here the schemas would be files of the folder, so the section holds just names. A count of
    // 100000 followed by one name must be refused and leave the list empty.
    FileOf claimsTooMany("localhost\nroot\n***\n0\n100000\nShop\n");
    EXPECT_EQ(read.load(claimsTooMany, kFormatVersion, dir.path().c_str()), 0) << "a count the file cannot hold";
    EXPECT_EQ(read.schemas.nbElem(), 0);
}

TEST(SqlSection, WithAFolderEachSchemaHasItsOwnFile)
{
    IdCounter ids;
    PasswordHome home;
    InfoText info;
    TempDir dir;
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");
    addTable(*shop, "Orders", 100, 100, {{"id"}});
    shop->resetModified();
    list.create("Stock");
    const std::string contents = sectionOf(list, dir.path().c_str());
    // The section keeps the count and the names in order; a load needs them to find the files.
    EXPECT_EQ(contents, "localhost\nroot\n***\n0\n2\nShop\nStock\n");
    const std::string own = fileBytes(dir.file("Shop.ptn"));
    // A schema's own file is one header line, with the kind 102 and the format version 490,
    // followed by the same record that an inline save writes.
    EXPECT_EQ(own, "102\t490\n" + written([&](FILE* file) { shop->save(file); }));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Stock.ptn")));
    EXPECT_EQ(info.text(), "");

    SqlDbList read;
    FileOf file(contents);
    ASSERT_EQ(read.load(file, kFormatVersion, dir.path().c_str()), 1);
    read.afterLoad();
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"Shop", "Stock"}));
    // The header line "102\t490\n" has 8 characters, so the record begins at offset 8.
    EXPECT_EQ(written([&](FILE* out) { schemaAt(read, 0)->save(out); }), own.substr(8));
}

TEST(SqlSection, ALockedOwnFileIsWrittenAndLockedAgain)
{
    IdCounter ids;
    PasswordHome home;
    InfoText info;
    TempDir dir;
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");
    // The first save creates the file, which is then made read-only. Only the second save meets a
    // locked file.
    sectionOf(list, dir.path().c_str());
    setReadOnly(dir.file("Shop.ptn").c_str());
    shop->recordWord = 5;
    sectionOf(list, dir.path().c_str());
    // The record starts with recordWord, so the new value 5 directly after the header proves that
    // the locked file was rewritten.
    EXPECT_EQ(fileBytes(dir.file("Shop.ptn")).substr(8, 2), "5\n");
    // The protection has to be back after the save, and the schema remembers it in locked along
    // with the path of its file.
    EXPECT_TRUE(isReadOnly(dir.file("Shop.ptn").c_str()));
    EXPECT_EQ(shop->locked, 1);
    EXPECT_STREQ(shop->filePath, dir.file("Shop.ptn").c_str());
    EXPECT_EQ(info.text(), "");
}

TEST(SqlSection, AnOwnFileThatCannotBeWrittenIsNamedInTheInfoText)
{
    IdCounter ids;
    PasswordHome home;
    InfoText info;
    TempDir dir;
    // A directory cannot be opened as a file for writing, whatever rights the user running the
    // test has.
    std::filesystem::create_directory(dir.file("Shop.ptn"));  // in the way of the file
    SqlDbList list;
    list.create("Shop");
    list.create("Stock");
    // One file that fails does not stop the save: the section still names both schemas, and Stock
    // gets its file.
    EXPECT_EQ(sectionOf(list, dir.path().c_str()), "localhost\nroot\n***\n0\n2\nShop\nStock\n");
    EXPECT_EQ(info.text(), "\nSqlDb <Shop> is read-only!");
    EXPECT_TRUE(std::filesystem::exists(dir.file("Stock.ptn")));
}

TEST(SqlSection, AnOwnFileThatCannotBeReadGivesAnEmptySchemaUnderAnotherNameAMissingOneKeepsItsName)
{
    IdCounter ids;
    PasswordHome home;
    GuiLogCapture log;
    TempDir dir;
    SqlDbList list;
    TableRep* orders = addTable(*list.create("Shop"), "Orders", 100, 100, {{"id"}});
    orders->columns[0]->setDescription("the key");  // the file's last block
    const std::string contents = sectionOf(list, dir.path().c_str());
    const std::string good = fileBytes(dir.file("Shop.ptn"));
    // The cases replace the 8-character header or cut the end. The file closes with the
    // description as its length 7, a line break and "the key"; dropping 2 characters leaves 5 of
    // the 7 promised, and dropping all 9 removes the length too.
    struct Case {
        const char* what;
        std::string file;  // "" for no file
        const char* name;
    } cases[] = {
        {"missing", "", "Shop"},
        {"a pattern's file", "98\t490\n" + good.substr(8), "Dtb"},
        {"newer than this program", "102\t491\n" + good.substr(8), "Dtb"},
        {"cut short", good.substr(0, good.size() / 2), "Dtb"},
        {"cut inside its last block", good.substr(0, good.size() - 2), "Dtb"},
        {"cut before its last count", good.substr(0, good.size() - std::string("7\nthe key").size()), "Dtb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file, so the one written by an earlier case cannot be read
        // by mistake.
        std::filesystem::remove(dir.file("Shop.ptn"));
        if (!c.file.empty())
            writeBytes(dir.file("Shop.ptn"), c.file);
        SqlDbList read;
        FileOf file(contents);
        // The load of the section succeeds even though the schema's own file does not: the user
        // gets an empty schema in its place.
        ASSERT_EQ(read.load(file, kFormatVersion, dir.path().c_str()), 1);
        read.afterLoad();
        ASSERT_EQ(read.schemas.nbElem(), 1);
        // Under the name Shop, the next save into the folder would write over the file that could
        // not be read. As Dtb it goes elsewhere; with no file to protect, the name can stay.
        EXPECT_STREQ(schemaAt(read, 0)->name, c.name);
        EXPECT_EQ(schemaAt(read, 0)->tables.tables.nbElem(), 0);
        EXPECT_EQ((std::pair{schemaAt(read, 0)->x, schemaAt(read, 0)->y}), (std::pair{100, 100}));
        if (!c.file.empty()) {
            EXPECT_EQ(fileBytes(dir.file("Shop.ptn")), c.file) << "the unread file stays as it was";
        }
    }
    EXPECT_NE(log.text().find("Shop.ptn: the schema cannot be read"), std::string::npos);
    EXPECT_NE(log.text().find("Cannot open the schema file <" + dir.file("Shop.ptn") + ">"), std::string::npos);
}

// A schema whose own file is missing keeps the name of its file, which a save writes back: a
// file name whose stored name is the none word, or none, would be written as one no open reads.
TEST(SqlSection, AMissingOwnFileNamedTheNoneWordAsStoredRefusesTheSection)
{
    IdCounter ids;
    PasswordHome home;
    TempDir dir;
    SqlDbList list;
    list.create("Shop");
    const std::string contents = sectionOf(list, dir.path().c_str());
    std::filesystem::remove(dir.file("Shop.ptn"));
    // The schema name is the last line of the section, hence the search from the end. Each case
    // puts its token in place of that line.
    const size_t at = contents.rfind("Shop\n");
    ASSERT_NE(at, std::string::npos) << contents;
    // The check applies to the name as it would be stored. Characters such as < and # are dropped,
    // so "NU<LL#" turns into NULL and is refused, while ? becomes an underscore and gives the
    // valid name "NULL_".
    const struct {
        const char* token;
        const char* name;  // null when refused
    } cases[] = {
        {"Shop", "Shop"}, {"NULL", nullptr}, {"NULL\xac", nullptr}, {"NU<LL#", nullptr}, {">>#", nullptr}, {"NULL?", "NULL_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // A log for each case, so a refusal found in it cannot stem from an earlier token.
        GuiLogCapture log;
        SqlDbList read;
        FileOf file(contents.substr(0, at) + c.token + "\n");
        ASSERT_EQ(read.load(file, kFormatVersion, dir.path().c_str()), c.name ? 1 : 0);
        if (c.name) {
            ASSERT_EQ(read.schemas.nbElem(), 1);
            EXPECT_STREQ(schemaAt(read, 0)->name, c.name);
        } else {
            // ">>#" is stored as no name at all.
            const char* refusal = c.token[0] == '>' ? "expected a name of characters a name keeps"
                                                    : "expected a name other than \"NULL\"";
            EXPECT_NE(log.text().find(refusal), std::string::npos) << log.text();
        }
    }
}

TEST(SqlSection, SchemaNamesKeepClearOfPatternsAndOfEachOther)
{
    IdCounter ids;
    PasswordHome home;
    // The list keeps a pointer to these names, so they are declared before it and destroyed after
    // it.
    PatternNames patterns{"Route", "Shop1"};
    SqlDbList list;
    list.patterns = &patterns;
    EXPECT_STREQ(list.create("Route")->name, "Route1");
    SqlDbRep* shop = list.create("Shop");
    SqlDbRep* twin = list.create("Shop");
    // When the numbered name is also taken, the schema is named after its id instead of trying
    // Shop2.
    const std::string numbered = "Dtb_" + std::to_string(twin->id);
    EXPECT_EQ(twin->name, numbered) << "the next free name, Shop1, is a pattern's";
    EXPECT_EQ(list.renameSchema("Shop", "Route"), 0);
    EXPECT_EQ(list.renameSchema("Shop", numbered.c_str()), 0);
    // The second argument 1 asks for the check of the new name, so both a pattern's name and
    // another schema's are refused. With 0, as used further down, the name is set without it.
    EXPECT_EQ(shop->rename("Route", 1), 0);
    EXPECT_EQ(shop->rename(numbered.c_str(), 1), 0);
    EXPECT_STREQ(shop->name, "Shop");
    EXPECT_EQ(list.renameSchema("Shop", "Store"), 1);
    EXPECT_STREQ(shop->name, "Store");
    // The list is in name order, not in the order of creation: Route1 was created first.
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{numbered, "Route1", "Store"}));

    // Files written before the rule was kept may still hold such names.
    SqlDbList old;
    // This list has no patterns, and renaming with 0 skips the check, so it can hold both a
    // pattern's name and the same name twice.
    old.create("Route")->rename("Route", 0);
    old.create("Twin");
    old.create("Twin1")->rename("Twin", 0);
    const std::string bytes = sectionOf(old);
    SqlDbList read;
    read.patterns = &patterns;
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, kFormatVersion, nullptr), 1);
    // Right after load the names are still those of the file; the clashes are settled in
    // afterLoad. The first Twin keeps its name and the second becomes Twin1.
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"Route", "Twin", "Twin"}));
    read.afterLoad();
    EXPECT_EQ(namesOf(read), (std::vector<std::string>{"Route1", "Twin", "Twin1"}));
}

TEST(SqlSection, NamesStayUniqueAfterTheirConversionAndAtTheirLongest)
{
    IdCounter ids;
    PasswordHome home;
    SqlDbList list;
    SqlDbRep* shop = list.create("my_shop");
    SqlDbRep* store = list.create("Store");
    // Blanks and dots become underscores, so "my shop" and "my.shop" both turn into the existing
    // my_shop. Comparing the names as typed would miss the clash.
    EXPECT_EQ(list.renameSchema("Store", "my shop"), 0);
    EXPECT_EQ(list.renameSchema("Store", "my.shop"), 0);
    EXPECT_EQ(list.renameSchema("Store", "<>"), 0) << "nothing is left of the name";
    EXPECT_STREQ(store->name, "Store");
    EXPECT_EQ(list.renameSchema("Store", "our shop"), 1);
    EXPECT_STREQ(store->name, "our_shop");
    EXPECT_STREQ(shop->name, "my_shop");

    // 79 characters are the most a name holds. To make room for the number, the second name gives
    // up its last letter: 78 times L and then 1, again 79 in all.
    const std::string longest(79, 'L');
    SqlDbRep* first = list.create(longest.c_str());
    SqlDbRep* second = list.create(longest.c_str());
    EXPECT_EQ(first->name, longest);
    EXPECT_EQ(second->name, longest.substr(0, 78) + "1");
}

TEST(SqlSection, FindsSchemasAndTablesByIdAndName)
{
    IdCounter ids;
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");
    TableRep* orders = addTable(*shop, "Orders", 100, 100, {});
    SqlDbRep* stock = list.create("Stock");
    EXPECT_EQ(list.getById(stock->id), stock);
    // getById looks among the schemas only. findById with the table type looks among the tables of
    // the schemas, so there the id of a schema finds nothing.
    EXPECT_EQ(list.getById(orders->id), nullptr);
    EXPECT_EQ(list.findById(TableRep::kType, orders->id), orders);
    EXPECT_EQ(list.findById(TableRep::kType, shop->id), nullptr);
    // The second argument does not narrow the search for a schema. Upper and lower case are told
    // apart, as the next lookup shows.
    EXPECT_EQ(list.find("Stock", "any folder"), stock);
    EXPECT_EQ(list.find("stock", nullptr), nullptr);
}

// The icon tests compute their coordinates from icons of 32 by 32 pixels, and SetUp asserts that
// size; when it fails, the test body is not run. The folder has no handle picture of its own, so a
// copy of an icon serves as one.
class SqlPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(data.resource("sqldb_on.bmp"), data.resource("handle.bmp"));
        ASSERT_EQ(SqlDbList::iconWidth(), 32);
        ASSERT_EQ(SqlDbList::iconHeight(), 32);
    }
    // The offset is global, so it goes back to zero even after a test that scrolled and then
    // failed.
    void TearDown() override { setDiagOffset(0, 0); }

    IdCounter ids;
    DataFolder data{{"sqldb_on.bmp", "sqldb_off.bmp"}};
};

TEST_F(SqlPane, IconsAreHitWithinFourPixelsAroundThem)
{
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");  // icon (100, 150) to (132, 182)
    // The icon reaches from 100 to 132 across and from 150 to 182 down. With four more pixels on
    // each side, x from 96 to 136 and y from 146 to 186 hit, both ends included.
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {96, 160, true}, {95, 160, false}, {136, 160, true}, {137, 160, false},
        {110, 146, true}, {110, 145, false}, {110, 186, true}, {110, 187, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Selected anew before each point, so that a miss has a selection to clear.
        shop->select(1);
        EXPECT_EQ(list.pointAt(c.x, c.y, kAnyType), c.hit ? shop : nullptr);
        EXPECT_EQ(shop->selected, c.hit ? 1 : 0) << "a miss unselects";
    }
    shop->select(1);
    EXPECT_EQ(list.pointAt(0, 0, 1118), nullptr);
    EXPECT_EQ(shop->selected, 1) << "the test-only mode leaves the selection alone";
}

TEST_F(SqlPane, TheLastSchemaIsHitFirst)
{
    SqlDbList list;
    SqlDbRep* first = list.create("A");
    SqlDbRep* second = list.create("B");
    // Puts both icons in the same place. Icons are drawn in list order, so the last one lies on
    // top and is the one to pick.
    second->y = first->y;
    EXPECT_EQ(list.pointAt(110, 160, kAnyType), second);
}

TEST_F(SqlPane, SelectionByRectangleAndMovingTheSelected)
{
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");   // (100, 150)
    SqlDbRep* stock = list.create("Stock"); // (100, 250)
    // The box that must fit begins at x 95, five pixels left of the icon. A rectangle from 94
    // encloses it, while one from 95 only touches its edge and selects nothing.
    EXPECT_EQ(list.selectInRect(94, 144, 138, 188), 1);
    EXPECT_EQ(shop->selected, 1);
    EXPECT_EQ(list.selectInRect(95, 144, 138, 400), 0) << "the widened icon must lie strictly inside";
    // Shop still moves, so the rectangle that caught nothing did not clear the earlier selection.
    // Stock is not selected and stays where it is.
    EXPECT_EQ(list.moveSelected(5, -5), 1);
    EXPECT_EQ((std::pair{shop->x, shop->y}), (std::pair{105, 145}));
    EXPECT_EQ((std::pair{stock->x, stock->y}), (std::pair{100, 250}));
}

TEST_F(SqlPane, IconsNamesAndMarksFollowTheSchemasAndTheScroll)
{
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");
    SqlDbRep* stock = list.create("Stock");
    stock->disabled = 1;
    shop->select(1);
    // Disabling the section adds the banner but does not change the icon of Shop, which is still
    // sqldb_on.bmp. The other picture follows the schema's own flag, set here on Stock.
    list.disabled = 1;
    setDiagOffset(10, 20);
    CanvasRecorder canvas;  // 7 pixels a character
    list.draw(&canvas);

    std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, " Disabled! ");
    EXPECT_EQ(texts[0].args, (std::vector<int>{10, 46})) << "fixed texts do not scroll";
    EXPECT_EQ(texts[0].state.fontColor, 0xFFFFFF);
    EXPECT_EQ(texts[0].state.brushColor, 0x0000FF);
    EXPECT_EQ(texts[1].text, "Shop");
    // The name is centred below the icon: the offset moves x from 100 to 110, half the icon adds
    // 16, and half of 4 letters at 7 pixels takes off 14. For Stock, half of 35 is rounded down to
    // 17.
    EXPECT_EQ(texts[1].args, (std::vector<int>{110 + 16 - 14, 170 + 32 + 8}));
    EXPECT_EQ(texts[1].state.fontColor, 0xFF0000);
    EXPECT_EQ(texts[1].state.fontStyle, FontBold);
    EXPECT_EQ(texts[2].text, "Stock");
    EXPECT_EQ(texts[2].args, (std::vector<int>{110 + 16 - 17, 270 + 32 + 8}));
    EXPECT_EQ(texts[2].state.fontColor, 0x808080);
    EXPECT_EQ(texts[2].state.fontStyle, FontStrikeOut);

    std::vector<std::vector<int>> pictures;
    std::vector<std::string> files;
    for (const CanvasRecorder::Call& call : canvas.callsOf("drawBitmap")) {
        pictures.push_back(call.args);
        // Only the file name is compared, as the folder part differs from run to run.
        files.push_back(call.text.substr(call.text.rfind('/') + 1));
    }
    // Each icon is followed by its own handles before the next icon is drawn. The four handles of
    // the selected Shop run clockwise from the upper left; Stock, not selected, has none.
    EXPECT_EQ(pictures, (std::vector<std::vector<int>>{
                            {110, 170}, {100, 162}, {142, 162}, {142, 202}, {100, 202}, {110, 270}}));
    EXPECT_EQ(files, (std::vector<std::string>{"sqldb_on.bmp", "handle.bmp", "handle.bmp", "handle.bmp",
                                               "handle.bmp", "sqldb_off.bmp"}));
}

TEST(SqlSchemaDiagram, BannersThenTheTables)
{
    IdCounter ids;
    struct Case {
        const char* what;
        int disabled, locked;
        // The expected order is part of the check: the disabled banner comes before the locked
        // one, and the tables or the placeholder follow.
        std::vector<std::string> texts;
    } cases[] = {
        {"plain", 0, 0, {"Empty"}},
        {"disabled", 1, 0, {" Disabled! ", "Empty"}},
        {"locked", 0, 1, {" Locked! ", "Empty"}},
        {"both", 1, 1, {" Disabled! ", " Locked! ", "Empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlDbRep schema("Shop");
        schema.disabled = c.disabled;
        schema.locked = static_cast<int16_t>(c.locked);
        CanvasRecorder canvas;
        schema.draw(&canvas, 1);
        EXPECT_EQ(canvas.texts(), c.texts);
    }
    SqlDbRep schema("Shop");
    // With a table present the placeholder is gone, and the table's name and its column take its
    // place.
    addTable(schema, "Orders", 200, 200, {{"id"}});
    schema.disabled = 1;
    CanvasRecorder canvas;
    schema.draw(&canvas, 1);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{" Disabled! ", "Orders", "id"}));
    EXPECT_EQ(canvas.callsOf("textOut")[0].state.brushColor, 0x880088);
}

TEST(SqlSchemaCopy, TenPixelsAsideWithTablesThatReferOnlyToEachOther)
{
    IdCounter ids;
    SqlDbList list;
    SqlDbRep* shop = list.create("Shop");
    // The column refers to Customers.id, although that table is only added by the next line.
    TableRep* orders = addTable(*shop, "Orders", 100, 100, {{"customer", "INT", 0, "Customers", "id"}});
    addTable(*shop, "Customers", 400, 100, {{"id"}});
    shop->recordWord = 3;
    shop->disabled = 1;
    shop->resetModified();
    // The source must have a resolved link, or the checks of the copied link below would compare
    // nothing of interest.
    ASSERT_NE(orders->columns[0]->related, nullptr);

    std::unique_ptr<SqlDbRep> copy(shop->clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_STREQ(copy->name, "Shop");
    // The source lies at (100, 150), so ten pixels aside is (110, 160). The flag and recordWord
    // are taken over, whereas the id stays at -1, unlike that of a schema made by create.
    EXPECT_EQ((std::vector<int>{copy->x, copy->y, copy->disabled, copy->recordWord}),
              (std::vector<int>{110, 160, 1, 3}));
    auto* copiedOrders = static_cast<TableRep*>(copy->find(kAnyType, "Orders"));
    auto* copiedCustomers = static_cast<TableRep*>(copy->find(kAnyType, "Customers"));
    ASSERT_TRUE(copiedOrders && copiedCustomers);
    EXPECT_NE(copiedOrders, orders);
    // Every back pointer has to lead into the copy: the table to its new list and schema, the
    // column to its new table.
    for (TableRep* table : {copiedOrders, copiedCustomers}) {
        EXPECT_EQ(table->list, &copy->tables);
        EXPECT_EQ(table->parent, copy.get());
        EXPECT_EQ(table->columns[0]->table, table);
    }
    // The link must be looked up again among the copied tables. Taking over the pointer would tie
    // the copy to a column of the source.
    EXPECT_EQ(copiedOrders->columns[0]->related, copiedCustomers->columns[0]);
    EXPECT_NE(copiedOrders->columns[0]->related, orders->columns[0]->related);

    // Clearing the list deletes the source, so drawing the link afterwards would read freed memory
    // if any pointer still led there.
    list.clear();  // the copy outlives its source
    CanvasRecorder canvas;
    copy->draw(&canvas, 1);
    EXPECT_EQ(canvas.callsOf("lineTo").size(), 3u);
}

TEST(SqlSchemaTables, PlacedPastedRemovedAndListedByName)
{
    IdCounter ids;
    SqlDbRep shop("Shop");
    // A schema takes only tables; another type yields null and adds nothing, as the later counts
    // confirm.
    EXPECT_EQ(shop.newTable(14, 0, 0, "Entity"), nullptr);
    TableRep* orders = shop.newTable(TableRep::kType, 150, 120, "Orders");
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ((std::pair{orders->x, orders->y}), (std::pair{150, 120}));
    shop.newTable(TableRep::kType, 0, 0, "Alpha");

    SqlDbRep other("Other");
    // A clone still has to be attached: addTable sets its list and parent to the new schema.
    // Adding null has no effect.
    TableRep* pasted = orders->clone();
    other.addTable(pasted);
    EXPECT_EQ(pasted->list, &other.tables);
    EXPECT_EQ(pasted->parent, &other);
    other.addTable(nullptr);

    // The result is sorted by name, so Alpha comes before the older Orders. The same list object
    // is handed out again, so read it before the next call.
    GfxObjList* listed = shop.getObjList2(TableRep::kType);
    ASSERT_EQ(listed->nbElem(), 2);
    EXPECT_STREQ((*listed)[0]->name, "Alpha");
    EXPECT_EQ(shop.getObjList2(TableRep::kType), listed) << "one shared list";
    EXPECT_EQ(shop.getObjList2(14)->nbElem(), 0);

    orders->select(1);
    EXPECT_EQ(shop.countSelected(TableRep::kType), 1);
    EXPECT_EQ(shop.countSelected(14), 0);
    EXPECT_EQ(shop.getSelected(), orders);
    // The caller owns the returned array but not the objects in it, which remain in the schema.
    // With nothing selected the result is null and not an empty array.
    std::unique_ptr<KArray<Base>> selected = shop.getAllSelected();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->nbElem(), 1);
    shop.unselect();
    EXPECT_EQ(shop.getSelected(), nullptr);
    EXPECT_EQ(shop.getAllSelected(), nullptr);

    // This table belongs to the other schema, so the request must leave both tables of shop in
    // place.
    shop.removeTable(pasted);  // not one of its tables
    EXPECT_EQ(shop.tables.tables.nbElem(), 2);
    shop.removeTable(orders);
    EXPECT_EQ(shop.tables.tables.nbElem(), 1);
    EXPECT_EQ(shop.find(TableRep::kType, "Orders"), nullptr);
    shop.removeTable(orders);  // freed: the schema holds it no more, so it is not read
    EXPECT_EQ(shop.tables.tables.nbElem(), 1);
}

TEST(SqlSchemaTables, TheShownSchemaIsForgottenWhenItIsDeleted)
{
    IdCounter ids;
    SqlDbList list;
    // The global pointer refers to a schema that the list owns. Deleting the schema has to clear
    // it, or it would point to freed memory.
    currentSqlDb = list.create("Sql");
    list.clear();
    EXPECT_EQ(currentSqlDb, nullptr);
}

} // namespace

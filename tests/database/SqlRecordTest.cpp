#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/SqlExchange.h"
#include "database/TableRep.h"
#include "DiagramKinds.h"
#include "SqlFixtures.h"
#include "TestSupport.h"
#include "tests/database/DataFolder.h"

namespace {

// A schema with two related tables and every kind of field set.
void fillShop(SqlDbRep& schema)
{
    schema.x = 140;
    schema.y = 260;
    schema.recordWord = 9;
    schema.desc.set("Shop data", nullptr);
    TableRep* orders = addTable(schema, "Orders", 100, 100, {{"id", "INT()", 1}, {"customer", "INT", 0, "Customers", "id"}});
    orders->action = TableRep::kOpen;
    orders->dropFirst = 0;
    orders->generateFlag = 1;
    orders->recordFloat = 12.5f;
    TColumn* id = orders->columns[0];
    id->setTypeArg("11");
    id->setDefValue("no value");
    id->setDescription("the key\nof an order");
    id->notNull = id->autoInc = id->isUnsigned = 1;
    id->cardinality = 0;
    addTable(schema, "Customers", 400, 100, {{"id"}});
    schema.resetModified();
}

std::string recordOf(SqlDbRep& schema)
{
    return written([&](FILE* file) { schema.save(file); });
}

TEST(SqlRecords, ASchemaReadsBackWhatItWrote)
{
    IdCounter ids;
    SqlDbRep shop("Shop");
    fillShop(shop);
    const std::string bytes = recordOf(shop);
    EXPECT_EQ(bytes.substr(0, 11), "9\n140\t260\t0");

    SqlDbRep copy("");
    FileOf file(bytes);
    ASSERT_EQ(copy.load(file, kFormatVersion), 1);
    copy.resetModified();
    EXPECT_EQ(recordOf(copy), bytes);
    TableRep* orders = static_cast<TableRep*>(copy.find(TableRep::kType, "Orders"));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->parent, &copy);
    EXPECT_EQ(orders->columns[1]->related, static_cast<TableRep*>(copy.find(kAnyType, "Customers"))->columns[0]);
    EXPECT_STREQ(orders->columns[0]->description, "the key\nof an order");
    EXPECT_STREQ(orders->columns[0]->defValue, "no value");
}

TEST(SqlRecords, TableFieldsAcrossTheirVersions)
{
    IdCounter ids;
    struct Case {
        const char* file;
        const char* name;
        int disabled;
        float recordFloat;
        int action, dropFirst, generate;
        const char* column;
        const char* typeArg;
        const char* description;
    } cases[] = {
        {"table_v176.tbl", "Old", 1, 55.5f, TableRep::kCreate, 1, 0, "code", nullptr, nullptr},
        {"table_v178.tbl", "Noted", 0, 100.0f, TableRep::kCreate, 1, 0, "price", nullptr, "note"},
        {"table_v179.tbl", "Noted", 0, 100.0f, TableRep::kCreate, 1, 0, "price", "10,2", "note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SqlDbRep schema("Shop");
        TableRep* table = addTable(schema, "T", 0, 0, {});
        table->action = TableRep::kOpen;  // a file without the switches gives the defaults
        table->dropFirst = 0;
        table->generateFlag = 1;
        ASSERT_EQ(table->importTbl(sqlFixture(c.file).c_str()), 1);
        EXPECT_STREQ(table->name, c.name);
        EXPECT_EQ(table->id, c.file == std::string("table_v176.tbl") ? 701 : 702) << "the file's ids are kept";
        EXPECT_EQ(table->disabled, c.disabled);
        EXPECT_FLOAT_EQ(table->recordFloat, c.recordFloat);
        EXPECT_EQ(table->action, c.action);
        EXPECT_EQ(table->dropFirst, c.dropFirst);
        EXPECT_EQ(table->generateFlag, c.generate);
        ASSERT_EQ(table->columns.nbElem(), 1);
        EXPECT_STREQ(table->columns[0]->name, c.column);
        EXPECT_STREQ(table->columns[0]->typeArg, c.typeArg);
        EXPECT_STREQ(table->columns[0]->description, c.description);
    }
}

TEST(SqlRecords, ColumnsOfARecordThatRepeatANameAreDropped)
{
    IdCounter ids;
    SqlDbRep schema("Shop");
    TableRep* source = addTable(schema, "T", 0, 0, {{"id"}, {"name"}});
    std::string bytes = written([&](FILE* file) { source->save(file); });
    const std::string named = "name\n";
    bytes.replace(bytes.find(named), named.size(), "ID\n");
    TableRep read(0, 0, "", nullptr);
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    ASSERT_EQ(read.columns.nbElem(), 1);
    EXPECT_STREQ(read.columns[0]->name, "id");
}

TEST(SqlRecords, SchemaPositionAndDisabledFlagAcrossTheirVersions)
{
    IdCounter ids;
    SqlDbRep schema("Shop");
    schema.disabled = 1;
    ASSERT_EQ(schema.importSql(sqlFixture("schema_v174.sql").c_str()), 1);
    EXPECT_STREQ(schema.name, "Legacy");
    EXPECT_EQ(schema.x, 100);
    EXPECT_EQ(schema.y, 150);
    EXPECT_EQ(schema.disabled, 0);
    EXPECT_EQ(schema.isEnabled(), 1);
    EXPECT_NE(schema.id, 601) << "an imported schema gets new ids";
}

TEST(SqlRecords, BrokenRecordsAreRefused)
{
    IdCounter ids;
    GuiLogCapture log;
    SqlDbRep shop("Shop");
    fillShop(shop);
    const std::string bytes = recordOf(shop);
    SqlDbRep bare("Bare");
    std::string negative = recordOf(bare);
    negative.replace(negative.size() - 2, 2, "-3\n");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the position", "9\n140\t"},
        {"cut in a table", bytes.substr(0, bytes.find("Customers") + 20)},
        {"a negative table count", negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlDbRep read("");
        FileOf file(c.bytes);
        EXPECT_EQ(read.load(file, kFormatVersion), 0);
    }
    EXPECT_NE(log.text().find("Cannot read"), std::string::npos);
}

TEST(SqlExchangeFiles, NamedAfterTheFolderAndBaseNameOrInTheSharedFolder)
{
    DataFolder data({});
    struct Case {
        const char* path;
        const char* ext;
        std::string file;
    } cases[] = {
        {"C:\\x\\s1.any", "sql", "C:\\x\\s1.sql"},
        {"/tmp/x/t1.tbl", "tbl", "/tmp/x/t1.tbl"},
        {"s1", "sql", std::string(getDataDir()) + "/shared/s1.sql"},
        {"t1.txt", "tbl", std::string(getDataDir()) + "/shared/t1.tbl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchangePath(c.path, c.ext), c.file) << c.path;
}

TEST(SqlExchangeFiles, ASchemaExportedAndImportedComesBackWithNewIds)
{
    IdCounter ids;
    Running running;
    MessageRecorder messages;
    TempDir dir;
    SqlDbRep shop("Shop");
    fillShop(shop);
    ASSERT_EQ(shop.exportSql(dir.file("shop.any").c_str()), 1);
    const std::string file = fileBytes(dir.file("shop.sql"));
    EXPECT_EQ(file, "102\t490\n" + recordOf(shop));

    SqlDbRep other("Other");
    addTable(other, "Stale", 0, 0, {});
    ASSERT_EQ(other.importSql(dir.file("shop").c_str()), 1);
    EXPECT_STREQ(other.name, "Shop");
    EXPECT_EQ(other.find(kAnyType, "Stale"), nullptr);
    auto* orders = static_cast<TableRep*>(other.find(kAnyType, "Orders"));
    auto* customers = static_cast<TableRep*>(other.find(kAnyType, "Customers"));
    ASSERT_TRUE(orders && customers);
    EXPECT_NE(orders->id, static_cast<TableRep*>(shop.find(kAnyType, "Orders"))->id);
    EXPECT_NE(other.id, shop.id);
    EXPECT_EQ(orders->columns[1]->related, customers->columns[0]);
    EXPECT_TRUE(messages.messages.empty());
}

TEST(SqlExchangeFiles, AnExistingFileIsReplacedOnlyAfterYes)
{
    IdCounter ids;
    Running running;
    TempDir dir;
    SqlDbRep shop("Shop");
    fillShop(shop);
    writeBytes(dir.file("shop.sql"), "old");
    struct Case {
        int answer;
        int result;
        bool replaced;
    } cases[] = {{0, 0, false}, {-1, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        MessageRecorder messages;
        messages.script({{c.answer, 0}});
        EXPECT_EQ(shop.exportSql(dir.file("shop.sql").c_str()), c.result);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + dir.file("shop.sql") + "?");
        EXPECT_EQ(fileBytes(dir.file("shop.sql")) != "old", c.replaced);
    }
}

TEST(SqlExchangeFiles, AFileOfAnotherKindOrABrokenOneChangesNothing)
{
    IdCounter ids;
    GuiLogCapture log;
    TempDir dir;
    SqlDbRep shop("Shop");
    fillShop(shop);
    TableRep* orders = static_cast<TableRep*>(shop.find(kAnyType, "Orders"));
    // The last block of either file: the description of its last column.
    for (BaseObj* table : shop.tables.tables) {
        Array<TColumn>& columns = static_cast<TableRep*>(table)->columns;
        columns[columns.nbElem() - 1]->setDescription("the last column");
    }
    const std::string schemaBefore = recordOf(shop);
    const std::string tableRecord = written([&](FILE* file) { orders->save(file); });
    writeBytes(dir.file("lastblock.sql"), "102\t490\n" + schemaBefore.substr(0, schemaBefore.size() - 3));
    writeBytes(dir.file("lastblock.tbl"), "103\t490\n" + tableRecord.substr(0, tableRecord.size() - 3));
    writeBytes(dir.file("table.sql"), "103\t490\n" + tableRecord);
    writeBytes(dir.file("schema.tbl"), "102\t490\n" + schemaBefore);
    writeBytes(dir.file("cut.sql"), "102\t490\n" + schemaBefore.substr(0, schemaBefore.size() / 2));
    writeBytes(dir.file("cut.tbl"), "103\t490\n" + tableRecord.substr(0, tableRecord.size() / 2));
    writeBytes(dir.file("newer.sql"), "102\t491\n" + schemaBefore);

    for (const char* name : {"table", "cut", "lastblock", "newer", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shop.importSql(dir.file(name).c_str()), 0);
        EXPECT_EQ(recordOf(shop), schemaBefore);
    }
    for (const char* name : {"schema", "cut", "lastblock", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(orders->importTbl(dir.file(name).c_str()), 0);
        EXPECT_EQ(written([&](FILE* file) { orders->save(file); }), tableRecord);
    }
    EXPECT_NE(log.text().find("holds type 103, not 102"), std::string::npos);
}

// The filled shop's Orders table, exported to "orders.tbl" in the folder.
TableRep* exportedOrders(SqlDbRep& shop, const TempDir& dir)
{
    fillShop(shop);
    auto* orders = static_cast<TableRep*>(shop.find(kAnyType, "Orders"));
    EXPECT_EQ(orders->exportTbl(dir.file("orders").c_str()), 1);
    return orders;
}

TEST(SqlExchangeFiles, ATableExportedAndImportedKeepsItsIds)
{
    IdCounter ids;
    Running running;
    TempDir dir;
    SqlDbRep shop("Shop");
    TableRep* orders = exportedOrders(shop, dir);
    const std::string record = written([&](FILE* file) { orders->save(file); });
    EXPECT_EQ(fileBytes(dir.file("orders.tbl")), "103\t490\n" + record);

    SqlDbRep other("Other");
    TableRep* target = addTable(other, "Target", 0, 0, {});
    ASSERT_EQ(target->importTbl(dir.file("orders.tbl").c_str()), 1);
    EXPECT_EQ(written([&](FILE* file) { target->save(file); }), record);
    EXPECT_EQ(target->columns[1]->unresolved, 1) << "Customers is not in the other schema";
}

TEST(SqlExchangeFiles, ABareNameIsExchangedInTheSharedFolderOfTheData)
{
    IdCounter ids;
    TempDir dir;
    std::filesystem::copy(stagedPath("/Data"), dir.path(), std::filesystem::copy_options::recursive);
    setenv("BRINDLEX_DATA", dir.path().c_str(), 1);
    freeGlobalStrings();
    SqlDbRep shop("Shop");
    fillShop(shop);
    EXPECT_EQ(shop.exportSql("bare"), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("shared/bare.sql")));
    SqlDbRep back("Back");
    EXPECT_EQ(back.importSql("bare"), 1);
    unsetenv("BRINDLEX_DATA");
    freeGlobalStrings();
}

TEST(SqlExchangeFiles, AnImportedTableKeepsClearOfTheNamesAndIdsAroundIt)
{
    IdCounter ids;
    Running running;
    TempDir dir;
    SqlDbRep shop("Shop");
    const int fileId = exportedOrders(shop, dir)->id;

    struct Case {
        const char* what;
        const char* other;  // the name of another table of the schema
        int otherId;        // its id: the file's, or a fresh one
        const char* name;
        bool sameId;
    } cases[] = {
        {"free name and id", "Stock", -1, "Orders", true},
        {"taken name", "Orders", -1, "Orders1", true},
        {"taken id", "Stock", fileId, "Orders", false},
        {"both taken", "Orders", fileId, "Orders1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SqlDbRep target("Target");
        TableRep* other = addTable(target, c.other, 0, 0, {});
        if (c.otherId != -1)
            other->id = c.otherId;
        TableRep* imported = addTable(target, "Incoming", 0, 0, {});
        ASSERT_EQ(imported->importTbl(dir.file("orders.tbl").c_str()), 1);
        EXPECT_STREQ(imported->name, c.name);
        EXPECT_STREQ(other->name, c.other);
        EXPECT_EQ(imported->id == fileId, c.sameId);
        EXPECT_NE(imported->id, other->id);
    }
}

TEST(SqlExchangeFiles, AnImportedSchemaKeepsClearOfTheNamesOfItsList)
{
    IdCounter ids;
    Running running;
    TempDir dir;
    SqlDbRep route("Route");
    ASSERT_EQ(route.exportSql(dir.file("route").c_str()), 1);
    SqlDbRep shop("Shop");
    ASSERT_EQ(shop.exportSql(dir.file("shop").c_str()), 1);

    PatternNames patterns{"Route"};
    SqlDbList list;
    list.patterns = &patterns;
    list.create("Shop");
    SqlDbRep* target = list.create("Target");
    ASSERT_EQ(target->importSql(dir.file("route").c_str()), 1);
    EXPECT_STREQ(target->name, "Route1") << "a pattern's name";
    ASSERT_EQ(target->importSql(dir.file("shop").c_str()), 1);
    EXPECT_STREQ(target->name, "Shop1") << "another schema's name";
}

} // namespace

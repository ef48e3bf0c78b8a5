/*
 * Checks how the STANAG 4586 manager's settings and message definitions are written and read,
 * without any messages in the list. One helper fills a manager with values that differ from the
 * defaults, another turns it into text, and the tests reload that text whole, damaged, or in the
 * layout of older format versions. The version number passed to load() decides which values are
 * expected in the text; those it lacks keep what the constructor gave them. A database save and a
 * runtime copy cover the two ways the definitions leave the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/RandomSource.h"
#include "core/TokenFile.h"
#include "database/CodeItem.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

// The STANAG 4586 manager's record: settings, tag line, messages and definitions.
class StanagRecordTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Set after the base fixture is ready, so that a save puts the list into stanag4586.db,
        // the file these tests read.
        programPreferences().oneFilePackaging = 0;
    }
    // Changed settings and three definitions with fields.
    static void fill(StnMsgList& manager)
    {
        manager.link.edition = 3;
        std::strcpy(manager.link.address, "239.1.2.3");
        manager.link.port = 4000;
        std::strcpy(manager.link.outDir, "/tmp/out dir");
        std::strcpy(manager.link.inpMsg, "names.def");
        manager.disabled = 1;
        manager.reserved = 7;
        for (int i = 0; i < 3; ++i) {
            StnDef* def = manager.defs.newDef(100 + i, 200, ("Def" + std::to_string(i)).c_str());
            def->msgType = 2000 + i;
            std::strcpy(def->source, "VSM");
            def->maxLatency = 50;
            def->pushPull = 1 + i % 2;
            def->loi[1] = 3;
            def->setDescription(i == 1 ? "the second" : nullptr);
            for (int f = 0; f <= i; ++f) {
                // The new field is held here by value, so it becomes part of the definition only
                // through push_back below.
                StnField field = def->newField();
                field.type = static_cast<int16_t>(5 + f);
                field.size = static_cast<int16_t>(1 + f);
                field.isUnsigned = 1;
                // The first field is described and later ones have an empty description, which
                // must come through a line-based format without shifting what follows.
                field.description = f ? "" : "a field";
                std::strcpy(field.defaultValue, "12");
                field.minimum = -1.5f;
                field.scale = 0.25f;
                def->fields.push_back(field);
            }
        }
    }
    static std::string record(StnMsgList& manager)
    {
        return written([&](FILE* file) { manager.save(file); });
    }
};

TEST_F(StanagRecordTest, AManagerWithDefinitionsWritesItselfBackToTheSameBytes)
{
    // Has to be in place before the manager is built, because the constructor draws the tag. 107 %
    // 51 is 5, the value found in the tag line below.
    ScopedRandomSource source([] { return 107; });
    StnMsgList manager;
    EXPECT_EQ(manager.tag, 107 % 51);
    fill(manager);
    const std::string first = record(manager);
    EXPECT_NE(first.find("3\t1\t4000\n239.1.2.3\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\n5\t1\t7\n0\n3\n"), std::string::npos) << "tag, disabled again, reserved; messages, definitions";

    StnMsgList reread;
    FileOf file(first);
    ASSERT_EQ(reread.load(file, 490), 1);
    EXPECT_EQ(reread.tag, 5);
    EXPECT_EQ(reread.disabled, 1);
    ASSERT_EQ(reread.defs.defs.nbElem(), 3);
    // The definition at index 1 is the one with a description and two fields, so it shows the most
    // after a reload.
    const auto* second = static_cast<StnDef*>(reread.defs.defs[1]);
    EXPECT_EQ(second->description, "the second");
    ASSERT_EQ(second->fields.size(), 2u);
    EXPECT_EQ(second->fields[0].description, "a field");
    EXPECT_FLOAT_EQ(second->fields[1].scale, 0.25f);
    EXPECT_STREQ(reread.link.outDir, "/tmp/out dir");
    // Comparing the bytes also covers values that have no check of their own above.
    EXPECT_EQ(record(reread), first);
}

TEST_F(StanagRecordTest, TheListFileStartsWithItsHeaderAndAReopenedDatabaseSavesTheSameBytes)
{
    fill(db.networks.stanag);
    // As a new database after its template: the object model holds its standard content.
    db.networks.afterLoad();
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string list = dbFile("Demo", "stanag4586.db");
    EXPECT_EQ(fileBytes(list).rfind("125\t490\n", 0), 0u);
    // A snapshot of all the saved files, taken before the same folder is written a second time.
    const auto first = folderBytes(dbs_.file("Demo"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(db.networks.stanag.defs.defs.nbElem(), 3);
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const auto second = folderBytes(dbs_.file("Demo"));
    // Compares the main file and the list file. at() throws for a file that is absent, so a
    // missing file fails the test too.
    for (const char* file : {"Demo.db", "stanag4586.db"})
        EXPECT_EQ(second.at(file), first.at(file)) << file;
}

// An old record has fewer values, so the reader must skip exactly those its version lacks. Reading
// one too many would shift the rest, and the later values checked here would be wrong.
TEST_F(StanagRecordTest, OldRecordsKeepTheNewValuesOfWhatTheyLack)
{
    // Before 320: no port and no address; nine texts.
    StnMsgList old;
    std::string nine;
    // The first text is a real one and the others are the marker "***", so finding "in" as the
    // input folder shows that the texts start at the right place.
    for (int i = 0; i < 9; ++i)
        nine += i == 0 ? "in\n" : "***\n";
    FileOf file("0\n0\t1\n2\t1\n" + nine + "9\t0\t0\n0\n0\n0\n");
    // 319 is the last version before the port and address were added, so both keep the
    // constructor's values while the edition is read from the text.
    ASSERT_EQ(old.load(file, 319), 1);
    EXPECT_STREQ(old.link.address, "238.255.60.20");
    EXPECT_EQ(old.link.port, 45125);
    EXPECT_EQ(old.link.edition, 2);
    EXPECT_STREQ(old.link.inpDir, "in");
    EXPECT_EQ(old.disabled, 0) << "the tag line's word holds";

    // 339: definitions without source, latency, push/pull, mark and levels; fields without
    // default and bounds.
    StnDef def(0, 0, "");
    // Builds the common part with today's writer and then cuts it at the colour, which version 339
    // did not have. The rest of the record is appended by hand.
    std::string base = written([](FILE* out) { StnDef(0, 0, "D").BaseObj::save(out); });
    base.erase(base.rfind("16777215\n"));  // the colour came later
    // After the common part come 44 as the message type, 1 as the number of fields, and the field
    // "speed" with type 8.
    FileOf def339(base + "***\n10\t20\t100\t50\n44\n1\nspeed\n8\t4\t1\n***\n");
    GuiLogCapture log;
    ASSERT_EQ(def.load(def339, 339), 1) << log.text();
    EXPECT_EQ(def.msgType, 44);
    EXPECT_STREQ(def.source, "");
    EXPECT_EQ(def.pushPull, 0);
    ASSERT_EQ(def.fields.size(), 1u);
    EXPECT_STREQ(def.fields[0].name, "speed");
    EXPECT_EQ(def.fields[0].type, 8);
    // Bounds that the old text does not hold must be wide and the scale neutral, so an old field
    // is not restricted or rescaled by being loaded.
    EXPECT_FLOAT_EQ(def.fields[0].minimum, -999999.0f);
    EXPECT_FLOAT_EQ(def.fields[0].maximum, 999999.0f);
    EXPECT_FLOAT_EQ(def.fields[0].scale, 1.0f);
    EXPECT_STREQ(def.fields[0].defaultValue, "");
}

// A record that ends early or announces more entries than it can hold is refused. An overlong text
// is cut and the load goes on.
TEST_F(StanagRecordTest, BrokenRecordsAreRefusedAndLongTextsCut)
{
    StnMsgList manager;
    fill(manager);
    const std::string good = record(manager);
    GuiLogCapture log;
    // The lines "0" and "3" are the message and definition counts, and the five characters
    // replaced are exactly those two lines with their newlines. Each count is raised to 30000 in
    // its own row, far beyond what the text contains.
    const struct {
        const char* what;
        std::string bytes;
        int loaded;
        const char* logged;
    } rows[] = {
        {"cut", good.substr(0, good.size() / 2), 0, "cannot read"},
        {"count", std::string(good).replace(good.find("\n0\n3\n"), 5, "\n0\n30000\n"), 0, "cannot fit"},
        {"messages", std::string(good).replace(good.find("\n0\n3\n"), 5, "\n30000\n3\n"), 0, "cannot fit"},
        {"address", std::string(good).replace(good.find("239.1.2.3"), 9, std::string(30, '9')), 1,
         "address cut to 19 characters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StnMsgList reread;
        FileOf file(row.bytes);
        EXPECT_EQ(reread.load(file, 490), row.loaded);
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
    }
    // Loads the last row again to look at the kept text: of 30 characters the first 19 remain.
    StnMsgList cut;
    FileOf file(rows[3].bytes);
    ASSERT_EQ(cut.load(file, 490), 1);
    EXPECT_EQ(std::string(cut.link.address), std::string(19, '9'));
}

// While runtimeCopy is set, saving the definitions writes an empty list even though the manager
// still holds three.
TEST_F(StanagRecordTest, TheRuntimeCopyHoldsNoDefinitions)
{
    StnMsgList manager;
    fill(manager);
    runtimeCopy = true;
    const std::string copy = written([&](FILE* file) { manager.defs.save(file); });
    // Put back before the next save, which shows that the definitions were left out of the copy
    // and not removed from the manager.
    runtimeCopy = false;
    EXPECT_EQ(copy, "0\n0\n");
    EXPECT_EQ(written([&](FILE* file) { manager.defs.save(file); }).rfind("3\n", 0), 0u);
}

} // namespace

/*
 * Checks the satellite catalogue through real text files: each test writes them into the data
 * folder's Satellite folder, imports them into a SpaceDb and compares the entries it gets. The
 * fixture gives each test a new folder, log capture and empty catalogue, so no entry carries over
 * from one test to the next. An import appends to the catalogue and returns the number of entries
 * it added, whereas setFile only settles which file the catalogue belongs to and leaves it without
 * entries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "navigation/orbit/SpaceDb.h"
#include "tests/database/DataFolder.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/orbit/Verification.h"

namespace {

// Both lines hold exactly 69 columns, the longest text an entry keeps before its line end.
const std::string kLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

class SpaceDbTest : public ::testing::Test {
protected:
    // A catalogue file of the data folder's Satellite folder.
    std::string write(const char* file, const std::string& bytes)
    {
        // The tests pass importText the bare file name, so the file has to lie in this folder to
        // be found. The full path is returned for the tests that compare it.
        const std::string path = folder() + file;
        std::filesystem::create_directories(folder());
        writeBytes(path, bytes);
        return path;
    }
    std::string folder() const { return std::string(getDataDir()) + "/Satellite/"; }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const SatTLE* entry : db.sats)
            found.emplace_back(entry->name);
        return found;
    }

    // Members are built in this order and destroyed in reverse, so the data folder and the log
    // capture are there for the whole life of db.
    DataFolder data{std::initializer_list<const char*>()};
    GuiLogCapture log;
    SpaceDb db;
};

TEST_F(SpaceDbTest, ANewCatalogueIsEmpty)
{
    EXPECT_STREQ(db.name, "");
    EXPECT_EQ(db.file, nullptr);
    EXPECT_EQ(db.sats.nbElem(), 0);
    EXPECT_EQ(db.type, 132);
}

TEST_F(SpaceDbTest, NameLinesAndSetsGiveTheEntriesNames)
{
    const std::string set = kLine1 + "\n" + kLine2 + "\n";
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> names;
    } cases[] = {
        {"prefixed name", "0 ISS (ZARYA)  \n" + set, {"ISS (ZARYA)\r\n"}},
        {"plain name", "ISS (ZARYA)\n" + set, {"ISS (ZARYA)\r\n"}},
        {"CR LF file", "ISS (ZARYA)\r\n" + kLine1 + "\r\n" + kLine2 + "\r\n", {"ISS (ZARYA)\r\n"}},
        {"lower case repeat", "ISS (ZARYA)\n" + set + "iss (zarya)\n" + set, {"ISS (ZARYA)\r\n", "iss (zarya)_1\r\n"}},
        {"set before any name", set + "0 B\n" + set, {"\r\n", "B\r\n"}},
        {"digit line ignored", "A\n" + set + "5 X\n" + set, {"A\r\n", "A\r\n"}},
        {"comment ignored", "A\n# note\n" + set, {"A\r\n"}},
        {"no line end at the end", "A\n" + kLine1 + "\n" + kLine2, {"A\r\n"}},
        {"blank lines at the end", "A\n" + set + "\n\n", {"A\r\n"}},
        {"line 2 alone completes", "A\n" + set + "B\n" + kLine2 + "\n", {"A\r\n", "B\r\n"}},
        {"no complete set", "A\n" + kLine1 + "\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new catalogue for each row, since imports append and a name left from the row before
        // would bring a suffix.
        SpaceDb one;
        write("cat.txt", c.bytes);
        EXPECT_EQ(one.importText("cat.txt"), static_cast<int>(c.names.size()));
        std::vector<std::string> found;
        for (const SatTLE* entry : one.sats) {
            found.emplace_back(entry->name);
            EXPECT_EQ(entry->line1, kLine1 + "\r\n");
            EXPECT_EQ(entry->line2, kLine2 + "\r\n");
        }
        EXPECT_EQ(found, c.names);
    }
}

TEST_F(SpaceDbTest, ASecondImportAppendsNamesWithTheEntryCount)
{
    std::string bytes;
    for (int i = 0; i < 12; ++i)
        bytes += "SAT " + std::to_string(i) + "\n" + kLine1 + "\n" + kLine2 + "\n";
    write("twelve.txt", bytes);
    ASSERT_EQ(db.importText("twelve.txt"), 12);
    ASSERT_EQ(db.importText("twelve.txt"), 12);
    ASSERT_EQ(db.sats.nbElem(), 24);
    // The suffix is the entry count when the name is read, not a count of repeats: the second SAT
    // 0 meets 12 entries, the second SAT 11 meets 23.
    EXPECT_STREQ(db.sats[11]->name, "SAT 11\r\n");
    EXPECT_STREQ(db.sats[12]->name, "SAT 0_12\r\n");
    EXPECT_STREQ(db.sats[23]->name, "SAT 11_23\r\n");
    // The lookup ignores case, but the stored CR LF belongs to the name, so the bare "SAT 0" finds
    // nothing.
    EXPECT_EQ(db.findByName("sat 0\r\n"), db.sats[0]);
    EXPECT_EQ(db.findByName("SAT 0"), nullptr);
}

TEST_F(SpaceDbTest, AMissingFileChangesNothing)
{
    write("one.txt", "A\n" + kLine1 + "\n" + kLine2 + "\n");
    ASSERT_EQ(db.importText("one.txt"), 1);
    for (const char* path : {"missing.txt", "", "/no/such/folder/cat.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(db.importText(path), 0);
        EXPECT_EQ(names(), std::vector<std::string>{"A\r\n"});
    }
}

TEST_F(SpaceDbTest, TextsLongerThanTheirFieldsAreCutToThemWithALogLine)
{
    const std::string longName(60, 'N');
    const std::string name47(47, 'M');
    const std::string over = std::string(120, 'x');
    const std::string bytes = longName + "\n" + kLine1 + "   extra columns\n" + kLine2 + "     0.0   1440.0   120.0\n" +
                              name47 + "\n" + kLine1 + "\n" + kLine2 + "\n" + name47 + "\n" + kLine1 + "\n" + kLine2 +
                              "\n" + "2 " + over + "\n";
    write("long.txt", bytes);
    ASSERT_EQ(db.importText("long.txt"), 4) << log.text();
    // The 60 N are cut to 47. The repeated name of 47 M meets two entries, and its suffix has to
    // fit as well: 45 M and "_2" are 47 again. The fourth entry has no name line of its own, so it
    // carries the third's name unchanged.
    EXPECT_EQ(names(), (std::vector<std::string>{std::string(47, 'N') + "\r\n", name47 + "\r\n",
                                                 std::string(45, 'M') + "_2\r\n", std::string(45, 'M') + "_2\r\n"}));
    EXPECT_EQ(std::string(db.sats[0]->line1), kLine1 + "\r\n");
    EXPECT_EQ(std::string(db.sats[0]->line2), kLine2 + "\r\n");
    // A line of 122 characters is one line 2, cut, not pieces read as lines of their own.
    EXPECT_EQ(std::string(db.sats[3]->line2), ("2 " + over).substr(0, 69) + "\r\n");
    const std::string text = log.text();
    EXPECT_NE(text.find("is cut to 47 characters"), std::string::npos) << text;
    // Three lines of the file run past 69 columns, but the message is expected once for the whole
    // import.
    size_t cutLines = 0;
    for (size_t at = text.find("longer than 69 columns"); at != std::string::npos;
         at = text.find("longer than 69 columns", at + 1))
        ++cutLines;
    EXPECT_EQ(cutLines, 1u) << text;
}

TEST_F(SpaceDbTest, TheVerificationFileGivesItsSets)
{
    EXPECT_EQ(db.importText(sgp4Fixture("SGP4-VER.TLE").c_str()), 33);
    for (const SatTLE* entry : db.sats) {
        // 69 columns and CR LF: the minutes that follow column 69 in this file are dropped.
        EXPECT_EQ(std::strlen(entry->line2), 71u);
        EXPECT_STREQ(entry->name, "\r\n");
    }
}

TEST_F(SpaceDbTest, AFileIsKeptOnlyWhenItIsThere)
{
    const std::string path = write("cat.txt", "A\n");
    // Only the last part of the given path counts, after a slash or a backslash, and it is looked
    // up in the Satellite folder.
    struct Case {
        const char* given;
        const char* kept;  // null: none
    } cases[] = {
        {"cat.txt", path.c_str()},
        {path.c_str(), path.c_str()},
        {"old\\folder\\cat.txt", path.c_str()},
        {"/elsewhere/cat.txt", path.c_str()},
        {"missing.txt", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given ? c.given : "null");
        // The rows share db. A name is set each time to show that setFile clears it even when it
        // finds no file, and the rows without a file follow kept ones, so the old path has to go
        // too.
        std::strcpy(db.name, "Stations");
        db.setFile(c.given);
        EXPECT_STREQ(db.name, "");
        if (c.kept)
            EXPECT_STREQ(db.file, c.kept);
        else
            EXPECT_EQ(db.file, nullptr);
        EXPECT_EQ(db.sats.nbElem(), 0);
    }
}

TEST_F(SpaceDbTest, SaveWritesTheNameAndTheFileAndLoadReadsThemBack)
{
    const std::string path = write("cat.txt", "A\n" + kLine1 + "\n" + kLine2 + "\n");
    db.setFile("cat.txt");
    std::strcpy(db.name, "My_Stations");
    ASSERT_EQ(db.importText("cat.txt"), 1);
    EXPECT_EQ(written([&](FILE* file) { db.save(file); }), "My_Stations\n" + path + "\n");

    SpaceDb other;
    // Loading restores the path only: the name stays empty and the entries wait for an import.
    FileOf file("My@Stations\n" + path + "\n");
    ASSERT_EQ(other.load(file), 1);
    EXPECT_STREQ(other.file, path.c_str());
    EXPECT_STREQ(other.name, "");
    EXPECT_EQ(other.sats.nbElem(), 0);

    db.reset();
    EXPECT_EQ(db.sats.nbElem(), 0);
    EXPECT_EQ(db.file, nullptr);
    // Without a name and a file, save writes *** for each, and load takes that as no file rather
    // than as an error.
    EXPECT_EQ(written([&](FILE* out) { db.save(out); }), "***\n***\n");
    FileOf none("***\n***\n");
    ASSERT_EQ(other.load(none), 1);
    EXPECT_EQ(other.file, nullptr);
    FileOf cut("Name\n");
    EXPECT_EQ(other.load(cut), 0);
    EXPECT_NE(log.text().find("the satellite catalogue's file"), std::string::npos) << log.text();
}

TEST_F(SpaceDbTest, ClearEmptiesEverything)
{
    write("cat.txt", "A\n" + kLine1 + "\n" + kLine2 + "\n");
    db.setFile("cat.txt");
    ASSERT_EQ(db.importText("cat.txt"), 1);
    std::strcpy(db.name, "Stations");
    // Name, file and entries are all set by now, so each has something to lose.
    db.clear();
    EXPECT_STREQ(db.name, "");
    EXPECT_EQ(db.file, nullptr);
    EXPECT_EQ(db.sats.nbElem(), 0);
}

} // namespace

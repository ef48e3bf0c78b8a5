/*
 * Loads small symbol files into a set and saves the set again, so that the saved bytes show which
 * lines were taken and how their fields were read. The parameterised cases each pair a file's
 * bytes with the lines and ids that should survive. The separate tests cover over-long fields, a
 * missing file and saves that cannot be written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "map/EntSymbols.h"
#include "TestFiles.h"

namespace {

// The fields are id, name, rotatable flag, scale, code and file. This is also the exact form a
// save writes, with tabs between fields and six decimals in the scale, so it serves as input and
// as expected output.
const std::string kTank = "1\ttank\t0\t1.000000\ttga\tsymbols/tank.tga\n";
const std::string kJeep = "7\tjeep\t1\t0.500000\ttga\tsymbols/jeep.tga\n";

struct SetFile {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* what;
    std::string bytes;
    std::string symbolLines;  // what a save writes back
    std::vector<int> ids;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetFile; without it a failure would print the parameter's raw bytes.
void PrintTo(const SetFile& file, std::ostream* out)
{
    *out << file.what;
}

class EntSymbolsTest : public ::testing::TestWithParam<SetFile> {
protected:
    // Answers what a save makes of the loaded set, which lets one comparison cover both
    // directions.
    std::string load(const std::string& bytes)
    {
        writeBytes(dir_.file("set.def"), bytes);
        EXPECT_EQ(loadEntSymbols(&set, dir_.file("set.def").c_str()), 1);
        EXPECT_EQ(saveEntSymbols(&set, dir_.file("saved.def").c_str()), 1);
        return fileBytes(dir_.file("saved.def"));
    }

    TempDir dir_;
    DArray<TexBitmap> set;
};

TEST_P(EntSymbolsTest, OnlyTheSymbolLinesAreReadInFileOrderAndWrittenBackByteForByte)
{
    const SetFile& c = GetParam();
    // A symbol from before the load: if loading appended to the set, it would show up in both the
    // saved lines and the ids.
    auto* stale = new TexBitmap;
    set.addElem(stale, MULTIPLE);
    EXPECT_EQ(load(c.bytes), c.symbolLines);
    std::vector<int> ids;
    for (const TexBitmap* symbol : set) {
        ids.push_back(symbol->id);
        for (int word : symbol->reserved)
            EXPECT_EQ(word, 0);
    }
    EXPECT_EQ(ids, c.ids) << "the set was emptied first";
}

// A line is dropped when it has no leading number or no name, and text after a NUL is ignored.
// Blanks may stand for tabs, and the save still writes tabs, plain line feeds and a scale of 1 as
// 1.000000.
INSTANTIATE_TEST_SUITE_P(
    Files, EntSymbolsTest,
    ::testing::Values(
        SetFile{"comments", "// user symbols\n" + kTank + "   // a comment after blanks\n" + kJeep, kTank + kJeep, {1, 7}},
        SetFile{"emptyAndBlankLines", "\n" + kTank + "  \t \n\n" + kJeep, kTank + kJeep, {1, 7}},
        SetFile{"crlf", "1\ttank\t0\t1.000000\ttga\tsymbols/tank.tga\r\n7\tjeep\t1\t0.500000\ttga\tsymbols/jeep.tga\r\n",
                kTank + kJeep, {1, 7}},
        SetFile{"blankSeparated", "1 tank 0 1 tga symbols/tank.tga\n", kTank, {1}},
        SetFile{"emptyName", kTank + "3\t\n" + "4\n" + kJeep, kTank + kJeep, {1, 7}},
        SetFile{"noNumber", "abc\ttank\t0\t1.0\ttga\tx.tga\n" + kJeep, kJeep, {7}},
        SetFile{"longLine", std::string(1500, 'x') + "\n" + kJeep, kJeep, {7}},
        SetFile{"nulInALine", "1\ttank\t0\t1.0\ttga\tsymbols/tank.tga" + std::string(1, '\0') + "junk\n" + kJeep,
                kTank + kJeep, {1, 7}},
        SetFile{"empty", "", "", {}}),
    [](const ::testing::TestParamInfo<SetFile>& info) { return info.param.what; });

TEST(EntSymbolFileTest, TextsLongerThanTheirFieldsAreCut)
{
    TempDir dir;
    const std::string code(12, 'c'), name(40, 'n'), file(120, 'f');
    writeBytes(dir.file("long.def"), "5\t" + name + "\t1\t2.5\t" + code + "\t" + file + "\n");
    DArray<TexBitmap> set;
    // Stops the test on failure, since the checks below index the first element.
    ASSERT_EQ(loadEntSymbols(&set, dir.file("long.def").c_str()), 1);
    ASSERT_EQ(set.nbElem(), 1);
    // 9, 29 and 99 characters are kept, which with a closing NUL makes 10, 30 and 100 bytes.
    EXPECT_EQ(std::string(set[0]->code), code.substr(0, 9));
    EXPECT_EQ(std::string(set[0]->name), name.substr(0, 29));
    EXPECT_EQ(std::string(set[0]->file), file.substr(0, 99));
    EXPECT_EQ(set[0]->scale, 2.5f);
    EXPECT_EQ(set[0]->rotatable, 1);
}

TEST(EntSymbolFileTest, AMissingFileAnswers0WithTheSetEmptiedAndAFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    DArray<TexBitmap> set;
    set.addElem(new TexBitmap, MULTIPLE);
    EXPECT_EQ(loadEntSymbols(&set, dir.file("missing.def").c_str()), 0);
    EXPECT_EQ(set.nbElem(), 0);

    auto* symbol = new TexBitmap;
    std::strcpy(symbol->name, "tank");
    set.addElem(symbol, MULTIPLE);
    const std::string locked = dir.file("locked.def");
    writeBytes(locked, kJeep);
    // Makes the file read-only, so the save has to fail before it touches the old content. This
    // relies on file permissions applying to the user who runs the tests.
    chmod(locked.c_str(), 0444);
    EXPECT_EQ(saveEntSymbols(&set, locked.c_str()), 0);
    EXPECT_EQ(fileBytes(locked), kJeep);
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_EQ(saveEntSymbols(&set, dir.file("no/folder.def").c_str()), 0);
}

} // namespace

/*
 * Checks how add-on list files become entries and how entries go back to files. Tests write exact
 * bytes into a temporary installation, read them through readSpriteList, getSpriteConfig or
 * getFeatureConfig, and compare the entries as flat text and the errors as recorded messages. The
 * user flag of an entry ties the two directions together: it is set by the file an entry was read
 * from and picks the file it is written to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "plugins/AddOnList.h"
#include "tests/database/TestSupport.h"

namespace {

// The first line of a written list. It starts with the comment mark, so reading the file back
// yields neither an entry nor an error for it.
constexpr const char* kHeader = "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n";

// An installation of the test's own with its Sprite and Feature folders.
class AddOnListTest : public ::testing::Test {
protected:
    AddOnListTest()
    {
        freeGlobalStrings();
        std::filesystem::create_directories(install_.file("Sprite"));
        std::filesystem::create_directories(install_.file("Feature"));
    }
    ~AddOnListTest() override { freeGlobalStrings(); }

    std::string sprites(const char* file) const { return install_.file(std::string("Sprite/") + file); }

    // Must precede dir_, which takes its path.
    TempDir install_;
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path()};
};

// Joins the fields with commas in a fixed order, so an empty field shows as two commas in a row:
// "1,0,A,B,,D" has no Lib.
std::string entryText(const AddOnCfg& entry)
{
    return std::to_string(entry.enabled) + "," + std::to_string(entry.user) + "," + entry.Name + "," + entry.DLL + "," +
           entry.Lib + "," + entry.Include;
}

std::vector<std::string> entriesOf(const std::vector<AddOnCfg>& list)
{
    std::vector<std::string> texts;
    for (const AddOnCfg& entry : list)
        texts.push_back(entryText(entry));
    return texts;
}

// Hand-made files, each read alone as the plain list.
TEST_F(AddOnListTest, ALineOfFiveFieldsIsAnEntryAndAnyOtherLineItsError)
{
    struct Row {
        std::string bytes;
        std::vector<std::string> entries;
        std::vector<std::string> errors;
    };
    // The longest name accepted. The fifth row adds one more letter, and that line of 50 is
    // refused.
    const std::string fortyNine(49, 'n');
    const Row rows[] = {
        {"1\tTest_Lamp\tTestLamp\tlamp\tlamp\n", {"1,0,Test_Lamp,TestLamp,lamp,lamp"}, {}},
        {"0\t\t\tMy Lamp\t  TestLamp\tlamp\tlamp", {"0,0,My Lamp,TestLamp,lamp,lamp"}, {}},
        {"1\tA\tB\tC\tD\r\n1\tE\tF\tG\tH\r\n", {"1,0,A,B,C,D", "1,0,E,F,G,H"}, {}},
        {"  // a comment\n\n1\tA\tB\tC\n1\tA\tB\t-\tD\n", {"1,0,A,B,,D"},
         {"Sprites|Error line 3 in file: sprites.lst\n"}},
        {"1\tA\tB\tC\tD\tE\n1\t" + fortyNine + "\tB\tC\tD\n1\t" + fortyNine + "n\tB\tC\tD\n",
         {"1,0," + fortyNine + ",B,C,D"},
         {"Sprites|Error line 1 in file: sprites.lst\n", "Sprites|Error line 3 in file: sprites.lst\n"}},
        {"1\t" + std::string(400, 'x') + "\tB\tC\tD\n1\tA\tB\tC\tD\n", {"1,0,A,B,C,D"},
         {"Sprites|Error line 1 in file: sprites.lst\n"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        writeBytes(sprites("sprites.lst"), row.bytes);
        // Made anew for each row, so the errors compared are this row's alone.
        MessageRecorder messages;
        std::vector<SpriteCfg> list;
        readSpriteList(list, "sprites.lst", 0);
        EXPECT_EQ(entriesOf(list), row.entries);
        EXPECT_EQ(messages.shown("error"), row.errors);
    }
}

TEST_F(AddOnListTest, BothFilesReadIntoOneListAndWriteBackByTheirFlag)
{
    writeBytes(sprites("sprites.lst"), "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
    writeBytes(sprites("sprites_user.lst"), "// mine\n1\tKnob\tMyKnob\t\t\tknob\n0\tDial\tMyDial\tdial\tdial\n");
    MessageRecorder messages;
    std::vector<SpriteCfg>& list = getSpriteConfig();
    EXPECT_EQ(entriesOf(list), (std::vector<std::string>{"1,0,Test_Lamp,TestLamp,lamp,lamp", "0,1,Dial,MyDial,dial,dial"}));
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Sprites|Error line 2 in file: sprites_user.lst\n"});
    // The same list object is returned each time and refilled in place, so the reference taken
    // above sees the new entries.
    EXPECT_EQ(&getSpriteConfig(), &list);
    EXPECT_EQ(list.size(), 2u) << "a second read replaces the first one's entries";

    // Emptying Lib checks that the writer puts "-" there; without it the line would read back as
    // four fields.
    std::strcpy(list[1].Lib, "");
    writeSpriteLists(list);
    EXPECT_EQ(fileBytes(sprites("sprites.lst")), std::string(kHeader) + "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
    // The file is rewritten from the entries alone, so the "// mine" comment and the refused Knob
    // line are gone.
    EXPECT_EQ(fileBytes(sprites("sprites_user.lst")), std::string(kHeader) + "0\tDial\tMyDial\t-\tdial\n");
    EXPECT_EQ(entriesOf(getSpriteConfig()),
              (std::vector<std::string>{"1,0,Test_Lamp,TestLamp,lamp,lamp", "0,1,Dial,MyDial,,dial"}))
        << "a written list reads back";
}

// The feature twin: its own folder, files and title; an unwritable file leaves the other written.
TEST_F(AddOnListTest, FeaturesUseTheirFolderAndTitle)
{
    writeBytes(install_.file("Feature/features.lst"), "1\tPoints\tTestPoints\tpoints\tpoints\n1\tbad\n");
    MessageRecorder messages;
    EXPECT_EQ(entriesOf(getFeatureConfig()), std::vector<std::string>{"1,0,Points,TestPoints,points,points"});
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Importer|Error line 2 in file: features.lst\n"});

    // A folder in the plain file's place: that file cannot be replaced.
    std::filesystem::remove(install_.file("Feature/features.lst"));
    std::filesystem::create_directories(install_.file("Feature/features.lst"));
    // Lib and Include are left as AddOnCfg makes them and come out as "-".
    AddOnCfg user;
    user.enabled = 1;
    user.user = 1;
    std::strcpy(user.Name, "Zones");
    std::strcpy(user.DLL, "SpecialZones");
    writeFeatureLists({user});
    EXPECT_TRUE(std::filesystem::is_directory(install_.file("Feature/features.lst")));
    EXPECT_EQ(fileBytes(install_.file("Feature/features_user.lst")), std::string(kHeader) + "1\tZones\tSpecialZones\t-\t-\n");
    // The plain file's failure raises no warning message.
    EXPECT_TRUE(messages.shown("warning").empty());
}

} // namespace

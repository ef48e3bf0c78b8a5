/*
 * Checks how the component and data model list files of the model folder turn into catalog
 * entries. A test names the files in the database's options, writes them with listFile and has
 * reloadCatalog or afterLoad parse them. Entries are then compared as text, while bad lines show
 * up as recorded error messages, and cut fields or refused names in the captured log.
 */
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "core/Str.h"
#include "tests/database/RecordText.h"

namespace {

// Joins the four fields with bars, so that one comparison covers their values, the entries' order
// and stray blanks such as the one in "Radar |".
std::vector<std::string> entryTexts(const std::vector<CompData>& entries)
{
    std::vector<std::string> texts;
    for (const CompData& entry : entries)
        texts.push_back(std::string(entry.label) + "|" + entry.name + "|" + entry.header + "|" + entry.library);
    return texts;
}

void useLists(FArray<char>& list, std::initializer_list<const char*> names)
{
    // Cleaning with MFREE releases the names held so far, so the list is given heap copies from
    // strAlloc, not the literals themselves.
    list.clean(MFREE);
    for (const char* name : names)
        list.addElem(strAlloc(name), MULTIPLE);
}

}  // namespace

TEST_F(ModelTest, CatalogLinesMakeEntriesOrErrors)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> entries;
        std::vector<std::string> errors;
    };
    const std::string longLabel(60, 'L');
    const Case cases[] = {
        {"skipped lines", "  \t// a comment\n\n+Sensors.Radar\nRadar\tRadar\tradar.h\tsensors.lib\n",
         {"Radar|Radar|radar.h|sensors.lib"}, {}},
        {"trimmed fields", "  Radar\t  Radar \t\tradar.h\t  sensors.lib\r\n", {"Radar|Radar |radar.h|sensors.lib"}, {}},
        {"three fields on line 3", "// head\nA\tA\ta.h\ta.lib\nB\tB\tb.h\n", {"A|A|a.h|a.lib"},
         {"Models|Error line 3 in file: user_cp.lst\n"}},
        {"five fields", "A\tA\ta.h\ta.lib\textra\n", {}, {"Models|Error line 1 in file: user_cp.lst\n"}},
        {"fields cut to their widths", longLabel + "\tN\tn.h\tn.lib\n", {std::string(49, 'L') + "|N|n.h|n.lib"}, {}},
        {"a long line is one line", "X\tY\tz.h\t" + std::string(600, 'q') + "\nB\tB\tb.h\n",
         {"X|Y|z.h|" + std::string(49, 'q')}, {"Models|Error line 2 in file: user_cp.lst\n"}},
    };
    // Only user_cp.lst is written below, so the entries come from that file alone and the two
    // other names must pass without a message.
    useLists(database().options.list_cmp, {"default_cp.lst", "military_cp.lst", "user_cp.lst"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        listFile("user_cp.lst", c.text);
        GuiLogCapture log;
        database().models.reloadCatalog(18);
        EXPECT_EQ(entryTexts(database().models.compCatalog), c.entries);
        EXPECT_EQ(messages.shown("error"), c.errors);
        // The std::string on one side makes this compare characters; two const char pointers would
        // compare addresses.
        if (c.what == std::string("fields cut to their widths")) {
            EXPECT_NE(log.text().find("user_cp.lst:1: the label"), std::string::npos) << log.text();
        }
    }
}

TEST_F(ModelTest, CatalogFilesAreReadInTheOrderOfTheOptions)
{
    ModelList& list = database().models;
    useLists(database().options.list_cmp, {"default_cp.lst", "missing_cp.lst", "user_cp.lst", "../outside_cp.lst"});
    useLists(database().options.list_dml, {"default_dm.lst"});
    listFile("default_cp.lst", "Radar\tRadar\tdefault/radar.h\tcore.lib\n");
    listFile("user_cp.lst", "Radar\tRadar\tuser/radar.h\tuser.lib\nSonar\tSonar\tsonar.h\tuser.lib\n");
    listFile("default_dm.lst", "Track\tTrack\ttrack.h\tcore.lib\n");
    // The file does exist, so a Bad entry would show that the name was followed out of the folder.
    writeBytes(modelFolder.path() + "/../outside_cp.lst", "Bad\tBad\tbad.h\tbad.lib\n");
    GuiLogCapture log;
    list.afterLoad();
    EXPECT_EQ(entryTexts(list.compCatalog),
              (std::vector<std::string>{"Radar|Radar|default/radar.h|core.lib", "Radar|Radar|user/radar.h|user.lib",
                                        "Sonar|Sonar|sonar.h|user.lib"}));
    EXPECT_TRUE(messages.messages.empty()) << "a missing file is passed over";
    EXPECT_NE(log.text().find("../outside_cp.lst"), std::string::npos) << "a name outside the model folder";
    // Both files have a Radar; the lookup returns the first, so the file named earlier in the
    // options wins.
    EXPECT_STREQ(list.findEntry(18, "Radar")->header, "default/radar.h");
    EXPECT_STREQ(list.findEntry(kAnyType, "Track")->header, "track.h");
    EXPECT_EQ(list.findEntry(40, "Radar"), nullptr);
    EXPECT_EQ(list.findEntry(41, "Radar"), nullptr);
    std::remove((modelFolder.path() + "/../outside_cp.lst").c_str());
}

TEST_F(ModelTest, ALegacyListFileIsWarnedOfAndTheLoadGoesOn)
{
    listFile("component.lst", "old\n");
    const std::string record = "0\n300\t400\n" + objectRecordAt(kFormatVersion, "Old", 900, 38) + "0\n0\n0\n0\n0\n0\n";
    ModelRep model("");
    FileOf file(record);
    ASSERT_EQ(model.load(file, kFormatVersion), 1);
    EXPECT_EQ(messages.warnings(),
              std::vector<std::string>{modelFolder.path() + "/component.lst " +
                                       "\nreplaced with: default_cp.lst\nMove user_added components in "
                                       "user_cp.lst\nand delete component.lst"});
}

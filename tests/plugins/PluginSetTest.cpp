/*
 * Checks how a Plugin set reads its file of bindings, fills the slots the file leaves out with
 * defaults, and writes the file again. The tests build files by hand from a version line and
 * three-line records, read them into a set, then look at the slots, the summed load errors, the
 * messages and the log. A file holds 27 records for 25 slots: the seventh is reserved, and
 * OvrlyDraw has two, the tenth and the fifteenth. Which libraries can be loaded depends on the
 * copies a test puts in its plug-in folder before it calls read, and they all export GridDraw, so
 * a slot that asks for another call gets status kNoCall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "plugins/Plugin.h"
#include "tests/database/TestSupport.h"

namespace {

// A plug-in folder of the test's own holding copies of the recording GridDraw plug-in.
class PluginSetTest : public ::testing::Test {
protected:
    void copyGrid(const char* as) const
    {
        // copy_file throws when the target exists, so a test can use each name only once.
        std::filesystem::copy_file(testPath("TEST_PLUGINS", "/def_grid.so"), folder_.file(as));
    }
    // "490" and 27 records of the given tokens, record r (1-based) taken from records[r - 1]
    // when given, else "***" three times.
    static std::string file(int version, const std::vector<std::string>& records)
    {
        std::string text = std::to_string(version) + "\n";
        // The number of records is nowhere written, so a file of twelve simply ends after the
        // twelfth, as an older one does.
        for (const std::string& record : records)
            text += record;
        return text;
    }

    // Libraries and plug-in files live in separate folders; folder_ stands first because the
    // members below are initialized from its path.
    TempDir folder_;
    TempDir data_;
    std::string recordFile_ = folder_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    PluginFolder pluginFolder_{folder_.path()};
};

// Indexed by slot number, which is not the order of the records in the file: slot 0 is RasterDraw,
// yet the first record is GridDraw's.
const char* const kCallNames[Plugin::kCalls] = {
    "RasterDraw", "WebMapDraw", "ArcInfoDraw", "OpenFltDraw", "NavChartDraw", "WireFrameDraw", "SvgMapDraw",
    "GridDraw",   "ElevDraw",   "CoastDraw",   "RNavDraw",    "MeshDraw",     "WindDraw",      "RoadDraw",
    "ScenDraw",   "FlightPlanDraw", "OrbitDraw", "ExtraDraw", "GfxDraw",   "OvrlyDraw",     "EntList",
    "EntDraw",    "PlanDraw",   "Editor3D",    "GlobeView"};

TEST_F(PluginSetTest, WithoutAFileTheDefaultsStandAndASaveWritesTheFileThatReadsBackTheSame)
{
    Plugin set;
    const std::string plg = data_.file("db.plg");
    // The answer is 0 as there is no such file, but the path is kept, and write("") below uses it.
    EXPECT_EQ(set.read(plg.c_str()), 0);
    EXPECT_STREQ(set.fileName, plg.c_str());
    // The sum of the slots' statuses: 22 defaults name a library that is not in the folder, each
    // with status 1, and the three slots without a library add nothing.
    EXPECT_EQ(set.loadErrors(), 22);
    for (int slot = 0; slot < Plugin::kCalls; ++slot) {
        EXPECT_STREQ(set.calls[slot].callName, kCallNames[slot]) << slot;
        const bool none = slot == Plugin::kExtraDraw || slot == Plugin::kEditor3D || slot == Plugin::kGlobeView;
        EXPECT_EQ(set.calls[slot].dllName[0] == '\0', none) << slot;
    }
    EXPECT_STREQ(set.calls[Plugin::kFlightPlanDraw].dllName, "def_fplan.dll");

    ASSERT_EQ(set.write(""), 1);
    const std::string written = fileBytes(plg);
    ASSERT_EQ(written.substr(0, 4), "490\n");
    // The version line and 27 records of three lines: 82 lines.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 27 * 3);
    EXPECT_EQ(written.substr(4, 26), "GridDraw\ndef_grid.dll\n***\n");
    EXPECT_NE(written.find("CoastDraw\ndef_coast.dll\n***\n"), std::string::npos);
    // The three "***" lines after ExtraDraw's own are the reserved seventh record, which keeps its
    // place in the file.
    EXPECT_NE(written.find("ExtraDraw\n***\n***\n***\n***\n***\nCoastDraw"), std::string::npos);
    // The first and the last find differ because the slot is written into both of its records.
    EXPECT_NE(written.find("OvrlyDraw\ndef_overlay.dll\n***\n"), written.rfind("OvrlyDraw\ndef_overlay.dll\n***\n"));

    // With every default file there (each a GridDraw library), the file reads back the same.
    for (int slot = 0; slot < Plugin::kCalls; ++slot)
        if (set.calls[slot].dllName[0])
            copyGrid(std::filesystem::path(pluginPath(set.calls[slot].dllName)).filename().c_str());
    // A version held in memory must not reach the file: write puts 490 whatever is set here.
    set.version = 12;
    ASSERT_EQ(set.write(""), 1);
    EXPECT_EQ(fileBytes(plg), written);
    Plugin again;
    EXPECT_EQ(again.read(plg.c_str()), 1);
    EXPECT_EQ(again.version, 490);
    // All 22 libraries now open, but only GridDraw finds its call; the other 21 have status 3,
    // which makes 63.
    EXPECT_EQ(again.loadErrors(), 21 * PlugFunc::kNoCall);
    EXPECT_TRUE(again.bound(Plugin::kGridDraw));
    ASSERT_EQ(again.write(data_.file("again.plg").c_str()), 1);
    EXPECT_EQ(fileBytes(data_.file("again.plg")), written);
}

TEST_F(PluginSetTest, HandMadeFilesBindTheirRecordsAndKeepTheDefaultsOfTheRest)
{
    copyGrid("def_raster.so");
    copyGrid("a.so");
    copyGrid("b.so");
    copyGrid("other.so");
    const std::string empty = "***\n***\n***\n";
    const std::string own = "GridDraw\n***\nown.lib\n";
    // Without a DLL nothing is loaded for these records, and "own.lib" marks the slots that were
    // filled from the file.
    std::vector<std::string> twelve(12, own);
    // A version below 47 has MapDraw and its files renamed to RasterDraw's, hence the
    // def_raster.so copied above.
    twelve[2] = "MapDraw\ndef_map.dll\n***\n";
    twelve[6] = empty;
    std::vector<std::string> full(27, empty);
    full[9] = "GridDraw\na.dll\n***\n";
    // The tenth and the fifteenth record both go to OvrlyDraw, and the later one wins: b.dll, not
    // a.dll.
    full[14] = "GridDraw\nb.dll\n***\n";
    // The thirteenth record is EntList's. That slot takes the DLL but keeps its own call name,
    // which other.dll does not export.
    full[12] = "Other\nother.dll\n***\n";
    full[0] = "GridDraw\nmissing.dll\n***\n";

    {
        MessageRecorder messages;
        Plugin set;
        writeBytes(data_.file("v46.plg"), file(46, twelve));
        ASSERT_EQ(set.read(data_.file("v46.plg").c_str()), 1);
        EXPECT_EQ(set.version, 46);
        EXPECT_STREQ(set.calls[Plugin::kRasterDraw].callName, "RasterDraw");
        EXPECT_STREQ(set.calls[Plugin::kRasterDraw].dllName, "def_raster.dll");
        // Records 1-12 but the reserved one are the file's; the others the defaults.
        for (int slot : {7, 8, 14, 21, 17, 9, 11, 19, 2, 3})
            EXPECT_STREQ(set.calls[slot].libName, "own.lib") << slot;
        for (int slot : {20, 18, 5, 4, 23, 13, 10, 12, 15, 22, 16, 1, 6, 24}) {
            EXPECT_STREQ(set.calls[slot].callName, kCallNames[slot]) << slot;
            EXPECT_STREQ(set.calls[slot].libName, "") << slot;
        }
        EXPECT_STREQ(set.calls[Plugin::kEntList].dllName, "def_runtime.dll");
        EXPECT_TRUE(messages.shown("error").empty());
    }
    {
        MessageRecorder messages;
        Plugin set;
        writeBytes(data_.file("full.plg"), file(490, full));
        ASSERT_EQ(set.read(data_.file("full.plg").c_str()), 1);
        EXPECT_STREQ(set.calls[Plugin::kOvrlyDraw].dllName, "b.dll");
        EXPECT_TRUE(set.bound(Plugin::kOvrlyDraw));
        EXPECT_STREQ(set.calls[Plugin::kEntList].callName, "EntList");
        EXPECT_EQ(set.calls[Plugin::kEntList].status, PlugFunc::kNoCall);
        // The missing DLL's name is dropped while the status stays, so the record is written below
        // with "***" for its DLL.
        EXPECT_EQ(set.calls[Plugin::kGridDraw].status, PlugFunc::kMissing);
        EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error Loading Plugin|Cannot find: missing.dll"});
        ASSERT_EQ(set.write(data_.file("out.plg").c_str()), 1);
        const std::string out = fileBytes(data_.file("out.plg"));
        EXPECT_EQ(out.substr(4, 16), "GridDraw\n***\n***");
        EXPECT_NE(out.find("EntList\nother.dll\n"), std::string::npos);
        EXPECT_EQ(out.find("Other"), std::string::npos);
    }
    {
        // A newer file is refused: the defaults stand, nothing of it is bound.
        MessageRecorder messages;
        GuiLogCapture log;
        // The missing defaults' lines show the output pane: this one, not the next test's.
        TextPane pane;
        AttachedPane attached(pane);
        Plugin set;
        const std::string newer = data_.file("newer.plg");
        writeBytes(newer, file(491, full));
        EXPECT_EQ(set.read(newer.c_str()), -1);
        // The version is taken over even though the file is refused, so it tells nothing about
        // whether records were read.
        EXPECT_EQ(set.version, 491);
        EXPECT_STREQ(set.calls[Plugin::kOvrlyDraw].dllName, "def_overlay.dll");
        EXPECT_STREQ(set.calls[Plugin::kGridDraw].dllName, "def_grid.dll");
        EXPECT_TRUE(messages.shown("error").empty());
        EXPECT_NE(log.text().find("Plugin file of version 491, newer than this program's 490: " + newer + "\n"),
                  std::string::npos)
            << log.text();
    }
}

TEST_F(PluginSetTest, AFileThatBindsEverySlotLooksForNoDefaultLibrary)
{
    // No default library is there: each one looked for would be a line of the log.
    GuiLogCapture log;
    TextPane pane;
    AttachedPane attached(pane);
    copyGrid("a.so");
    std::vector<std::string> records(27, "GridDraw\na.dll\n***\n");
    // The reserved record may stay empty, as no slot waits for it.
    records[6] = "***\n***\n***\n";
    Plugin set;
    writeBytes(data_.file("all.plg"), file(490, records));
    ASSERT_EQ(set.read(data_.file("all.plg").c_str()), 1);
    EXPECT_EQ(log.text().find("def_"), std::string::npos) << log.text();
    // The DLL name is kept for a slot whose call is not in the library too, so this holds for
    // EntList, which stays unbound.
    for (int slot = 0; slot < Plugin::kCalls; ++slot)
        EXPECT_STREQ(set.calls[slot].dllName, "a.dll") << slot;
    EXPECT_TRUE(set.bound(Plugin::kGridDraw));
}

TEST_F(PluginSetTest, APathTooLongOrAFolderThatIsNotThereIsRefusedAndNothingWritten)
{
    Plugin set;
    const std::string tooLong = data_.file(std::string(300, 'p') + ".plg");
    EXPECT_EQ(set.read(tooLong.c_str()), 0);
    EXPECT_EQ(set.write(tooLong.c_str()), 0);
    // write does not create the folder of its path.
    EXPECT_EQ(set.write(data_.file("none/db.plg").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(data_.file("none")));
    const std::string good = data_.file("db.plg");
    // A first save to the path succeeds, so the later refusal can only come from the directory
    // that takes the file's place.
    ASSERT_EQ(set.write(good.c_str()), 1);
    std::filesystem::remove(good);
    std::filesystem::create_directory(good);
    EXPECT_EQ(set.write(good.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(good));
}

} // namespace

/*
 * Runs the sprite side of the HMI against example plug-in libraries in a temporary installation,
 * from loading and editing to files, generated code and a simulation built from that code. The
 * fixtures build on one another: the first has an HMI of its own, the second puts the same
 * plug-ins behind the database's HMI, and the third adds a feature plug-in. The plug-ins write
 * their calls to a record file, and the simulation runs as a separate process whose output is
 * searched for expected lines. Environment variables, global pointers and database options are
 * shared by the whole process, so fixtures save them and put them back. Managers have to be
 * cleared while the libraries that made them are still loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PluginTexts.h"
#include "RunProgram.h"
#include "TestPaths.h"
#include "XvfbDisplay.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "codegen/PluginGen.h"
#include "database/Database.h"
#include "launch/GenSources.h"
#include "plugins/AddOnList.h"
#include "plugins/BaseSprites.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/FeatureMgr.h"
#include "plugins/sdk/SpriteMgr.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/launch/GenTestSupport.h"

namespace {

// One plug-in a line, separated by tabs: 1 or 0 for enabled, the manager's name, the base name of
// its shared libraries, then the names its simulation side is built with. TestLamp stands for the
// file libTestLampM.so.
constexpr const char* kTwoPlugIns = "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n1\tTest_Knob\tTestKnob\tknob\tknob\n";

// The example sprite plug-ins TestLamp and TestKnob in a test installation, loaded from its list
// as start-up loads them, and an HMI of their managers.
class HmiSpritesTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so BRINDLEX_DIR already names the
    // temporary folder when the global strings are freed.
    HmiSpritesTest()
    {
        freeGlobalStrings();
        std::filesystem::create_directories(install_.file("Sprite"));
        for (const char* name : {"TestLamp", "TestKnob"}) {
            const std::string data = std::string("/lib") + name + "M.so";
            // The name in data starts with a slash, which gives Sprite/libTestLampM.so and
            // Sprite/libTestKnobM.so.
            std::filesystem::copy_file(testPath("TEST_SPRITES", data.c_str()), install_.file("Sprite" + data));
            // There is one drawing library for both plug-ins; it is copied under each name because
            // each plug-in looks for its own.
            std::filesystem::copy_file(testPath("TEST_ADDONS", "/libTestLampX.so"),
                                       install_.file(std::string("Sprite/lib") + name + "X.so"));
        }
    }
    // The managers' code lives in the plug-in libraries, so the HMI is emptied before the
    // definitions unload them. The other way round, the managers' destructors would be called in
    // code that is no longer mapped.
    ~HmiSpritesTest() override
    {
        hmi_.clear();
        definitions_.unload();
        freeGlobalStrings();
        startingUp = startingUp_;
    }

    // The plug-ins of the list loaded, the managers made and linked to the ring.
    void start(const char* list = kTwoPlugIns)
    {
        // The list is written first because getSpriteConfig reads it from the installation. A
        // library that fails to load is reported with its error text, and the loop goes on to the
        // next entry.
        writeBytes(install_.file("Sprite/sprites.lst"), list);
        for (const SpriteCfg& entry : getSpriteConfig()) {
            std::string errorText;
            EXPECT_EQ(loadSpriteDll(definitions_, entry, errorText), 1) << errorText;
        }
        // addManagers makes its managers from the definitions, so these are set before it; the
        // ring is handed over last, when there are managers to receive it.
        hmi_.setDefinitions(&definitions_);
        hmi_.addManagers();
        hmi_.setEvents(&ring_);
    }
    // at() throws on an index without a manager, which the test framework reports as a failure
    // instead of reading past the end.
    SpriteMgr& manager(int i) { return *hmi_.managers.at(static_cast<size_t>(i)); }
    // A new sprite of the manager, placed in the current list with its corner at (x, y).
    Sprite* place(SpriteMgr& owner, const char* name, int x, int y)
    {
        // newSprite answers null when it has made the sprite. A new sprite starts with its corner
        // at (0, 0), so moving it by (x, y) puts the corner exactly there.
        EXPECT_EQ(owner.newSprite(name, 1), nullptr);
        Sprite* sprite = owner.findSpriteNamed(name);
        sprite->moveBy(x, y);
        return sprite;
    }
    // The left and bottom edges as {x, y}, with y counted upwards.
    static std::vector<int> corner(Sprite* sprite)
    {
        int left = 0, right = 0, top = 0, bottom = 0;
        sprite->bounds(left, right, top, bottom);
        return {left, bottom};
    }
    // The design as the text that save writes, which lets two designs be compared as strings.
    std::string design() { return written([this](FILE* file) { hmi_.save(file); }); }
    std::vector<std::string> record() const { return recordLines(recordFile_); }

    // Declared first because the members below take paths from it; being destroyed last, the
    // folder outlives everything that uses it.
    TempDir install_;
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path()};
    // Left unset, so the data folder is the one inside the installation, where the export without
    // a folder is looked for.
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    std::string recordFile_ = install_.file("calls.txt");
    // Tells the plug-ins which file to write their calls to; record() reads it back as lines.
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    GuiLogCapture log_;
    // The start-up flag is down during the test, and the destructor puts back the value kept here.
    int startingUp_ = std::exchange(startingUp, 0);
    // Stands in for the event ring: the tests compare its address and never its value.
    int ring_ = 0;
    BaseSprites definitions_;
    // Declared after the definitions and so destroyed before them, the same order the destructor
    // keeps by hand.
    HmiSprites hmi_;
};

TEST_F(HmiSpritesTest, EachDefinitionGivesOneManagerInListOrderLinkedToTheHmiAndTheRing)
{
    start();
    ASSERT_EQ(hmi_.managers.size(), 2u);
    EXPECT_STREQ(manager(0).name, "Test_Lamp");
    EXPECT_STREQ(manager(1).name, "Test_Knob");
    EXPECT_EQ(manager(1).kindCode, kSpriteKnob);
    EXPECT_EQ(hmi_.findManager(kSpriteKnob), &manager(1));
    EXPECT_EQ(hmi_.findManagerByName("Test_Lamp"), &manager(0));
    EXPECT_STREQ(hmi_.kindName(kSpriteKnob), "Knob");
    for (SpriteMgr* made : hmi_.managers) {
        EXPECT_EQ(made->owner, &hmi_);
        EXPECT_EQ(made->events, &ring_);
        EXPECT_EQ(made->draw, definitions_.find(made->name)->draw);
    }
    // The expected line is built from the pointers themselves. "(nil)" is how the C library prints
    // a null pointer, here the second argument of the factory.
    const std::string made = "dataFactory Test_Lamp " + pointerText(&hmi_) + " (nil) -> " + pointerText(&manager(0));
    EXPECT_NE(fileBytes(recordFile_).find(made), std::string::npos) << fileBytes(recordFile_);
    const std::string adding = "Adding SpriteMgr Test_Lamp\nAdding SpriteMgr Test_Knob\n";
    EXPECT_NE(log_.text().find(adding), std::string::npos) << log_.text();

    // A second call finds a manager for both definitions and adds none.
    hmi_.addManagers();
    EXPECT_EQ(hmi_.managers.size(), 2u);
    // The last "Adding" line must still be the knob's from the first call. It starts one line
    // after the match, 27 characters on, since "Adding SpriteMgr Test_Lamp" has 26 and the line
    // end is one more.
    EXPECT_EQ(log_.text().rfind("Adding SpriteMgr"), log_.text().find(adding) + adding.find("\n") + 1);
}

// A manager's name becomes a file name under the database folder: one that leaves it is refused.
TEST_F(HmiSpritesTest, AManagerNameThatWouldLeaveTheFolderIsRefused)
{
    start("1\t../Up\tTestLamp\tlamp\tlamp\n1\tTest_Knob\tTestKnob\tknob\tknob\n");
    // Only the refused entry drops out. The knob, second in the list, becomes manager 0.
    ASSERT_EQ(hmi_.managers.size(), 1u);
    EXPECT_STREQ(manager(0).name, "Test_Knob");
    EXPECT_NE(log_.text().find("SpriteMgr name refused: <../Up>"), std::string::npos) << log_.text();
}

TEST_F(HmiSpritesTest, PickingTakesTheLastSpriteHitAndMovesMoveOnlyTheSelection)
{
    start();
    ASSERT_NE(hmi_.currentSprites, nullptr);
    Sprite* under = place(manager(0), "Lamp1", 0, 0);
    Sprite* over = place(manager(1), "Knob1", 5, 5);
    Sprite* apart = place(manager(0), "Lamp2", 40, 40);
    // The current list follows the order of creation across the managers, which is why the knob
    // stands between the two lamps.
    EXPECT_EQ(*hmi_.currentSprites, (SpriteList{under, over, apart}));

    // (7, 7) lies on the lamp at (0, 0) and on the knob at (5, 5), (2, 2) on the lamp only, and
    // (30, 2) on neither.
    HmiMouse both{7.0f, 7.0f};
    HmiMouse underOnly{2.0f, 2.0f};
    HmiMouse none{30.0f, 2.0f};
    EXPECT_EQ(hmi_.pickSprite(&both), over);
    EXPECT_EQ(hmi_.pickSprite(&none), nullptr);
    // A second argument of 0 replaces the selection and 1 adds to it.
    EXPECT_EQ(hmi_.selectPicked(&underOnly, 0), under);
    EXPECT_EQ(hmi_.selectPicked(&both, 1), over) << "shift adds";
    EXPECT_EQ(hmi_.selection, (std::vector<Sprite*>{under, over}));
    EXPECT_EQ(hmi_.selectPicked(&both, 0), over) << "otherwise alone";
    EXPECT_EQ(hmi_.selection, (std::vector<Sprite*>{over}));
    EXPECT_EQ(under->selected, 0);
    // selectSprite adds without clearing, so the knob and the second lamp are now both selected.
    hmi_.selectSprite(apart);

    // Answers how many sprites moved. The knob goes from (5, 5) to (8, 3) and the second lamp from
    // (40, 40) to (43, 38), while the lamp that was deselected stays at the origin.
    EXPECT_EQ(hmi_.moveSelected(3, -2), 2);
    EXPECT_EQ(corner(under), (std::vector<int>{0, 0}));
    EXPECT_EQ(corner(over), (std::vector<int>{8, 3}));
    EXPECT_EQ(corner(apart), (std::vector<int>{43, 38}));
    EXPECT_EQ(hmi_.selectedCount(), 2);
    // With two sprites selected, the name given is that of the first one in the selection.
    EXPECT_STREQ(hmi_.selectedName(), "Knob1");
}

TEST_F(HmiSpritesTest, TheCurrentListKeepsTheDrawingOrderAndADeletedSpriteLeavesEveryList)
{
    start();
    Sprite* first = place(manager(0), "Lamp1", 0, 0);
    Sprite* second = place(manager(0), "Lamp2", 0, 0);
    Sprite* third = place(manager(1), "Knob1", 0, 0);
    SpriteList& current = *hmi_.currentSprites;
    // The orders 2, 3 and 1 disagree with the order of creation, so the sort has to put the third
    // sprite in front.
    first->drawOrder = 2;
    second->drawOrder = 3;
    third->drawOrder = 1;
    hmi_.sortByOrder();
    EXPECT_EQ(current, (SpriteList{third, first, second}));
    // The sprite changes places with its successor, and the two exchange their order numbers as
    // well: first goes from 2 to 1 and third from 1 to 2. A later sort therefore keeps the new
    // order.
    hmi_.moveForward(third);
    EXPECT_EQ(current, (SpriteList{first, third, second}));
    EXPECT_EQ(std::vector<int>({first->drawOrder, third->drawOrder}), std::vector<int>({1, 2}));
    hmi_.moveBackward(first);
    EXPECT_EQ(current.front(), first) << "nothing before the first";

    hmi_.selectSprite(first);
    EXPECT_EQ(hmi_.alignSelected(5), 1);
    // One call takes the sprite out of the drawing list, the selection and its manager. The
    // manager's remaining sprite moves up from id 2 to id 1.
    hmi_.deleteSprite(first);
    EXPECT_EQ(current, (SpriteList{third, second}));
    EXPECT_TRUE(hmi_.selection.empty());
    ASSERT_EQ(manager(0).sprites.nbElem(), 1);
    EXPECT_EQ(manager(0).sprites[0]->id, 1) << "renumbered";

    // Emptied by their managers, the sprites leave the design's lists first.
    HmiWindow* window = hmi_.panels.front()->addWindow();
    // Puts the sprite into the window's list, so that there is a second kind of list to be emptied
    // besides the current one.
    hmi_.panels.front()->moveSprite(window, second);
    hmi_.deleteAllSprites();
    EXPECT_EQ(hmi_.countSprites(), 0);
    EXPECT_TRUE(current.empty());
    EXPECT_TRUE(window->sprites.empty());
}

TEST_F(HmiSpritesTest, AnHmiWithoutSpritesExportsNullLinesAndImportsBackToTheSameDesign)
{
    start();
    hmi_.panels.front()->addWindow();
    const std::string exported = design();
    const std::string path = install_.file("panels/empty");
    std::filesystem::create_directories(install_.file("panels"));
    ASSERT_EQ(hmi_.exportHmi(path.c_str()), 1);
    // The second number is the count of managers. One line for each manager follows, NULL when it
    // holds no sprites, and after those comes the same text that design() gives.
    EXPECT_EQ(fileBytes(path + ".hmi"), "490\t2\nNULL\nNULL\n" + exported);
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "the sprites' folder next to the file";

    // The design is reset and its title changed, so equality afterwards can only come from the
    // file.
    hmi_.reset();
    std::snprintf(hmi_.title, sizeof hmi_.title, "Changed");
    ASSERT_EQ(hmi_.importHmi((path + ".hmi").c_str(), 0), 1);
    EXPECT_EQ(design(), exported);

    // Without a folder the file goes to the data folder's shared folder.
    ASSERT_EQ(hmi_.exportHmi("bare"), 1);
    EXPECT_EQ(fileBytes(install_.file("Data/shared/bare.hmi")), "490\t2\nNULL\nNULL\n" + exported);
}

TEST_F(HmiSpritesTest, ExportedSpritesComeBackFromTheirManagersAndTheReferencesFindThem)
{
    start();
    place(manager(0), "Lamp1", 4, 6);
    place(manager(1), "Knob1", 20, 30);
    // A path that already ends in .hmi is used as it stands, while "panels/empty" above had the
    // ending added. The sprites' folder is the path without the ending, here full.
    const std::string path = install_.file("full.hmi");
    ASSERT_EQ(hmi_.exportHmi(path.c_str()), 1);
    const std::string bytes = fileBytes(path);
    // rfind with position 0 matches only at the very start, so this tests a prefix. The managers'
    // names now stand where the empty export had NULL.
    EXPECT_EQ(bytes.rfind("490\t2\nTest_Lamp\nTest_Knob\n", 0), 0u) << bytes;
    EXPECT_TRUE(std::filesystem::exists(install_.file("full/Test_Lamp.lmp")));

    // With the sprites deleted and the panels reset, everything found after the import has been
    // read from the files.
    hmi_.deleteAllSprites();
    hmi_.reset();
    ASSERT_EQ(hmi_.importHmi(path.c_str(), 0), 1);
    ASSERT_EQ(hmi_.countSprites(), 2);
    EXPECT_EQ(corner(manager(1).sprites[0]), (std::vector<int>{20, 30}));
    // The panel has to refer to the sprite objects the managers have just made, so pointers are
    // compared and not names.
    EXPECT_EQ(hmi_.panels.front()->sprites, (SpriteList{manager(0).sprites[0], manager(1).sprites[0]}));
    EXPECT_EQ(fileBytes(path), bytes) << "read without writing";
}

TEST_F(HmiSpritesTest, AnUnknownManagerIsWarnedAboutAndAnOverlongNameRefusesTheFile)
{
    start();
    std::snprintf(hmi_.title, sizeof hmi_.title, "Imported");
    // The record carries the title "Imported" while the design in memory goes back to "Before".
    // The title therefore tells whether an import got as far as the record.
    const std::string record = design();
    std::snprintf(hmi_.title, sizeof hmi_.title, "Before");
    const std::string unknown = install_.file("unknown.hmi");
    // Still two manager lines for the count of 2. The unknown one costs a warning, and the import
    // answers 1.
    writeBytes(unknown, "490\t2\nNowhere\nNULL\n" + record);
    MessageRecorder messages;
    ASSERT_EQ(hmi_.importHmi(unknown.c_str(), 0), 1);
    ASSERT_EQ(messages.of("warning").size(), 1u);
    EXPECT_EQ(messages.of("warning")[0].title, "");
    EXPECT_EQ(messages.of("warning")[0].text, "Sprite Manager: Nowhere not found");
    EXPECT_STREQ(hmi_.title, "Imported") << "the rest is read";

    const std::string overlong = install_.file("overlong.hmi");
    writeBytes(overlong, "490\t2\nNULL\n" + std::string(200, 'M') + "\n" + record);
    std::snprintf(hmi_.title, sizeof hmi_.title, "Kept");
    EXPECT_EQ(hmi_.importHmi(overlong.c_str(), 0), 0);
    // The refusal comes before the record is applied, so the design in memory keeps its title.
    EXPECT_STREQ(hmi_.title, "Kept");
    EXPECT_NE(log_.text().find(overlong + ":3: cannot read a sprite manager name of at most 79 characters"),
              std::string::npos)
        << log_.text();
}

// Over an existing file the export asks; No, or a write that fails, leaves the file's bytes.
TEST_F(HmiSpritesTest, AnExportOverAFileAsksAndKeepsItsBytesUnlessItIsWrittenWhole)
{
    start();
    const std::string path = install_.file("kept.hmi");
    // There is no file yet, so this export asks nothing.
    ASSERT_EQ(hmi_.exportHmi(path.c_str()), 1);
    const std::string before = fileBytes(path);
    // The extra lamp makes the next export differ from the file; without it unchanged bytes would
    // prove nothing.
    place(manager(0), "Lamp1", 0, 0);
    MessageRecorder messages;
    // The first number of a scripted answer is the reply to the question: 0 declines and 1,
    // further down, agrees.
    messages.script({{0, 0}});
    EXPECT_EQ(hmi_.exportHmi(path.c_str()), 0);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Overwrite HMI file: kept.hmi?");
    EXPECT_EQ(fileBytes(path), before);

    // A folder now has the name of the lamp manager's file, and a folder cannot be opened for
    // writing. The export is agreed to but fails in its sprite part, and the main file must not
    // have been replaced by then.
    std::filesystem::create_directories(install_.file("kept/Test_Lamp.lmp"));  // the lamps cannot be written
    messages.script({{1, 0}});
    EXPECT_EQ(hmi_.exportHmi(path.c_str()), 0);
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(HmiSpritesTest, TheDatabasesSpriteFilesReportAManagerThatCannotSave)
{
    start();
    place(manager(0), "Lamp1", 1, 2);
    std::filesystem::create_directories(install_.file("Db/Demo"));
    // Here 0 means that everything was saved, unlike the export, which answers 1 on success. Each
    // manager's file goes into the folder Db/Demo.
    EXPECT_EQ(hmi_.save(install_.file("Db").c_str(), "Demo"), 0);
    const std::string lamps = fileBytes(install_.file("Db/Demo/Test_Lamp.lmp"));
    // The file starts with the number of sprites and the name of the first one.
    EXPECT_EQ(lamps.rfind("1\nLamp1\n1\t", 0), 0u) << lamps;

    hmi_.deleteAllSprites();
    // The current plug-in list is passed along, since it decides which managers load.
    ASSERT_EQ(hmi_.load(install_.file("Db").c_str(), "Demo", 0, getSpriteConfig()), 1);
    ASSERT_EQ(hmi_.countSprites(), 1);
    EXPECT_EQ(corner(manager(0).sprites[0]), (std::vector<int>{1, 2}));
    EXPECT_NE(log_.text().find("SpriteMgr Test_Knob loading: Demo\n"), std::string::npos);

    Database& db = database();
    // The message text is a C allocation held by the database. It is freed and set to null so that
    // the text of the failing save starts at its first character.
    std::free(db.info);
    db.info = nullptr;
    const std::string nowhere = install_.file("none");
    // The folder "none" is never created, so neither manager can write. The text begins with the
    // lamp manager, the first in the list.
    EXPECT_EQ(hmi_.save(nowhere.c_str(), "Demo"), 2);
    const std::string expected = "\nCannot save Sprite<Test_Lamp> in:\n" + nowhere + "/Demo";
    EXPECT_EQ(std::string(db.info ? db.info : "").rfind(expected, 0), 0u) << (db.info ? db.info : "");
    std::free(db.info);
    db.info = nullptr;

    // A sprite record whose name would leave the folder is refused.
    writeBytes(install_.file("Db/Demo/Test_Lamp.lmp"), "1\n../Evil\n1\t0\n3\t0\t0\n0\t0\t0\n");
    hmi_.load(install_.file("Db").c_str(), "Demo", 0, getSpriteConfig());
    // The lamp loaded before is gone as well: a load replaces the manager's sprites, even when the
    // new record is refused.
    EXPECT_EQ(hmi_.countSprites(), 0);
    EXPECT_NE(log_.text().find("Cannot read <../Evil>"), std::string::npos) << log_.text();
}

TEST_F(HmiSpritesTest, TheRuntimePartCountsTheManagersHoldingSpritesOrIsZeroWhenTheHmiIsNotReady)
{
    start();
    place(manager(1), "Knob1", 3, 4);
    Database& db = database();
    // The options belong to the database shared by the whole process. The checks in this test do
    // not return early, so the values are put back even if one fails.
    const int optimize = db.options.sptOptimize;
    const int disabled = db.hmi.disabled;
    db.options.sptOptimize = 0;
    hmi_.saveRuntime(install_.path().c_str(), "run");
    // One manager is counted, because the lamp manager holds nothing. Its name follows, then the
    // part it writes itself: one sprite, its name and its corner.
    EXPECT_EQ(fileBytes(install_.file("run.rt")), "1\nTest_Knob\n1\nKnob1\n3\t4\n");

    // The knob is still there, so the 0 comes from the options and not from an HMI without
    // sprites.
    db.options.sptOptimize = 1;
    db.hmi.disabled = 1;
    hmi_.saveRuntime(install_.path().c_str(), "off");
    db.options.sptOptimize = optimize;
    db.hmi.disabled = disabled;
    EXPECT_EQ(fileBytes(install_.file("off.rt")), "0\n");
}

// Each manager goes back to its own library's dataClean before any library is released, over a
// load, unload and load again.
TEST_F(HmiSpritesTest, ClearingHandsEachManagerToItsOwnLibraryBeforeAnyIsReleased)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        start();
        place(manager(0), "Lamp1", 0, 0);
        // The expected lines are made now, since the managers' addresses can no longer be asked
        // for after clear().
        const std::vector<std::string> cleans = {"dataClean " + pointerText(&manager(0)),
                                                 "dataClean " + pointerText(&manager(1))};
        // Drops the calls made while loading, so the record begins with the first dataClean.
        std::filesystem::remove(recordFile_);
        hmi_.clear();
        definitions_.unload();
        const std::vector<std::string> calls = record();
        // Guards the reading of calls[4] and of the first five entries below.
        ASSERT_GE(calls.size(), 6u);
        // dataClean and the destructor alternate, one manager after the other. Both destructors
        // are recorded as ~LampMgr because the knob plug-in is built from the lamp's code. The
        // fifth entry is compared with itself here and tested by its prefix below, as the address
        // of a template manager is not known.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5),
                  (std::vector<std::string>{cleans[0], "~LampMgr", cleans[1], "~LampMgr", calls[4]}));
        EXPECT_EQ(calls[4].rfind("dataClean ", 0), 0u) << "then the template managers";
        EXPECT_TRUE(hmi_.managers.empty());
        EXPECT_EQ(hmi_.panels.size(), 0u);
    }
}

// The database's own HMI on the loaded plug-ins, as a generation reads it, with the database's
// sprite definitions and "Optimize Sprites" given back afterwards.
class HmiGlueTest : public HmiSpritesTest {
protected:
    // Runs before the base destructor, which unloads the libraries, so the database's managers go
    // while their code is still there. The HMI and the global pointer then return to the earlier
    // definitions, because definitions_ is about to be destroyed.
    ~HmiGlueTest() override
    {
        db_.hmi.clear();
        db_.hmi.managers.clear();
        db_.hmi.setDefinitions(baseSprites_);
        baseSprites = baseSprites_;
        db_.options.sptOptimize = optimize_;
    }
    // The plug-ins now have two sets of managers, those of the fixture's hmi_ and those of the
    // database's HMI. Tests on generated code put their sprites into the second set through
    // dbManager, since the generation reads that one.
    void startDatabase(int optimize, const char* list = kTwoPlugIns)
    {
        start(list);
        baseSprites = &definitions_;
        db_.hmi.setDefinitions(&definitions_);
        db_.hmi.addManagers();
        db_.hmi.setEvents(&ring_);
        db_.options.sptOptimize = optimize;
    }
    SpriteMgr& dbManager(int i) { return *db_.hmi.managers.at(static_cast<size_t>(i)); }
    // The sprite glue of one pass as text; the tests use pass 0 for the includes and pass 2 for
    // the factory.
    std::string generated(int pass)
    {
        return written([&](FILE* out) { genSprites(&definitions_, out, pass); });
    }
    // The HMI's part of the generated source: pass 1 is the AllSprites structure and pass 2 the
    // code of initiate.
    std::string hmiPass(int pass)
    {
        return written([&](FILE* out) { db_.genHmi(out, pass); });
    }

    Database& db_ = database();
    // Both values are taken at construction, before startDatabase changes them.
    BaseSprites* baseSprites_ = baseSprites;
    int optimize_ = database().options.sptOptimize;
};

// With "Optimize Sprites" the plug-ins whose managers hold no sprite are left out of the glue.
TEST_F(HmiGlueTest, TheHmisUseCountsLeaveOutTheSpritePlugInsWithoutSprites)
{
    struct Case {
        const char* what;
        int optimize;
        bool lamp;
        bool knob;
    };
    startDatabase(1);
    // The last case has no sprites and no optimizing, so both plug-ins must appear; in the others
    // a plug-in appears only with its sprite.
    for (const Case& c : {Case{"optimized, a lamp only", 1, true, false}, Case{"optimized, a knob only", 1, false, true},
                          Case{"optimized, both", 1, true, true}, Case{"not optimized, no sprite", 0, false, false}}) {
        SCOPED_TRACE(c.what);
        db_.options.sptOptimize = c.optimize;
        if (c.lamp) {
            EXPECT_EQ(dbManager(0).newSprite("Lamp1", 1), nullptr);
        }
        if (c.knob) {
            EXPECT_EQ(dbManager(1).newSprite("Knob1", 1), nullptr);
        }
        // The glue goes by use counts, so they are brought up to date after the sprites change and
        // before anything is generated.
        db_.countSprites();
        const std::string includes = generated(0);
        const std::string factory = generated(2);
        // For "a lamp only" with optimizing this gives true for the lamp and false for the knob.
        const bool lampGlued = c.lamp || !c.optimize;
        const bool knobGlued = c.knob || !c.optimize;
        EXPECT_EQ(includes.find("#include \"lamp.h\"") != std::string::npos, lampGlued) << includes;
        EXPECT_EQ(includes.find("#include \"knob.h\"") != std::string::npos, knobGlued) << includes;
        EXPECT_EQ(factory.find("\"Test_Lamp\")) return new Test_Lamp(") != std::string::npos, lampGlued) << factory;
        EXPECT_EQ(factory.find("\"Test_Knob\")) return new Test_Knob(") != std::string::npos, knobGlued) << factory;
        // Each case has to start without sprites. Both removals run whichever sprites were made,
        // so removing a name the manager lacks must do no harm.
        dbManager(0).removeSpriteByName("Lamp1");
        dbManager(1).removeSpriteByName("Knob1");
    }
}

// Each sprite is a typed member of AllSprites and is looked up by its own name in initiate; a
// keyword name is mapped to a C++ word, and names that map to the same word are reported.
// Both example plug-ins are built from the lamp sprites, so each sprite answers the class "Lamp".
TEST_F(HmiGlueTest, EverySpriteBecomesAnAllSpritesMemberLookedUpByItsNameUnderItsManager)
{
    startDatabase(1);
    for (const char* name : {"Lamp1", "int"})
        EXPECT_EQ(dbManager(0).newSprite(name, 1), nullptr);
    EXPECT_EQ(dbManager(1).newSprite("Knob1", 1), nullptr);
    // The ids are read from the sprites because the generated comments quote them.
    const int lamp = dbManager(0).findSpriteNamed("Lamp1")->id;
    const int keyword = dbManager(0).findSpriteNamed("int")->id;
    const int knob = dbManager(1).findSpriteNamed("Knob1")->id;
    // The whole pass is compared, so the order of the members counts too: manager by manager, and
    // within a manager by creation. The keyword becomes the member int_ with the type int_Spt.
    EXPECT_EQ(hmiPass(1), "//==================================\ntypedef struct {\n" +
                              ("   Lamp1_Spt* Lamp1; // Lamp* inst (" + std::to_string(lamp) + ")\n") +
                              ("   int_Spt* int_; // Lamp* inst (" + std::to_string(keyword) + ")\n") +
                              ("   Knob1_Spt* Knob1; // Lamp* inst (" + std::to_string(knob) + ")\n") + "} AllSprites;\n\n");
    // Only the C++ side uses the mapped word. The look-up string stays "int", the name the sprite
    // has at run time.
    const std::string lookups = "  // Initiate the AllSprites structure\n"
                                "// manager: Test_Lamp\n"
                                "  s.Lamp1 = (Lamp1_Spt*) qx_rtc->sprites->find(\"Lamp1\");\n"
                                "  s.int_ = (int_Spt*) qx_rtc->sprites->find(\"int\");\n"
                                "// manager: Test_Knob\n"
                                "  s.Knob1 = (Knob1_Spt*) qx_rtc->sprites->find(\"Knob1\");\n"
                                "\n  // back to the main OpenGL context \n";
    EXPECT_NE(hmiPass(2).find(lookups), std::string::npos) << hmiPass(2);
    EXPECT_EQ(generatedNameClash(db_), nullptr);

    struct Clash {
        int manager;
        const char* name;
        const char* report;
    };
    // The sprite int already gives int_, so a sprite really called int_ collides with it. The
    // second case shows that one name under two managers collides as well, because all sprites
    // share one structure.
    for (const Clash& c : {Clash{1, "int_", "int and int_ give the same name int_ in the generated code"},
                           Clash{1, "Lamp1", "Lamp1 and Lamp1 give the same name Lamp1 in the generated code"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dbManager(c.manager).newSprite(c.name, 1), nullptr);
        const char* report = generatedNameClash(db_);
        EXPECT_STREQ(report ? report : "none", c.report);
        dbManager(c.manager).removeSpriteByName(c.name);
    }
    // With the clashing sprites removed the report is null again.
    EXPECT_EQ(generatedNameClash(db_), nullptr);
}

// The simulation's side of an example plug-in in the test installation: the header in
// <family>/include, the library lib<name>.a in lib, built here by g++ from sim/<name>.cpp.
void stagePluginSide(TempDir& install, const std::string& name, const std::string& family)
{
    namespace fs = std::filesystem;
    // Needs the installation's include and lib folders, so stageLampSimulation puts those in place
    // first. A failed ASSERT here only leaves this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    fs::create_directories(install.file(family + "/include"));
    const std::string source = testPath("LAMP_SIM");
    fs::copy_file(source + "/" + name + ".h", install.file(family + "/include/" + name + ".h"));
    const std::string log = install.file(name + ".log");
    const std::string errors = install.file(name + ".err");
    const std::string object = install.file(name + ".o");
    const SpawnOptions options{.dir = install.path().c_str(), .output = log.c_str(), .errors = errors.c_str()};
    // Compiles against the installation's own headers, and shows the compiler's messages if the
    // exit status is not 0.
    ASSERT_EQ(runProgram({"/usr/bin/g++", "-std=gnu++17", "-c", source + "/" + name + ".cpp",
                          "-I" + install.file("include"), "-o", object},
                         options, 300),
              0)
        << fileBytes(errors);
    // Packs the object as lib/liblamp.a for the name "lamp", the form that -llamp finds.
    ASSERT_EQ(runProgram({"/usr/bin/ar", "rcs", install.file("lib/lib" + name + ".a"), object}, options, 60), 0)
        << fileBytes(errors);
}

// The test installation as a generated simulation builds against it: the staged installation's
// engine, and TestLamp's header and library for the simulation ("lamp").
void stageLampSimulation(TempDir& install)
{
    namespace fs = std::filesystem;
    const fs::path staged = testPath("STAGED_INSTALL");
    // Links whatever the test installation does not have yet. Its own Sprite folder exists already
    // and stays, with the example plug-ins in it.
    for (const fs::directory_entry& entry : fs::directory_iterator(staged))
        if (!fs::exists(install.file(entry.path().filename().string())))
            fs::create_directory_symlink(entry.path(), install.file(entry.path().filename().string()));
    // Removing the link leaves the staged folder alone. A real lib folder with links to the single
    // files replaces it, so that the lamp's library can be added without writing into the staged
    // installation.
    fs::remove(install.file("lib"));
    fs::create_directories(install.file("lib"));
    for (const fs::directory_entry& entry : fs::directory_iterator(staged / "lib"))
        fs::create_symlink(entry.path(), install.file("lib/" + entry.path().filename().string()));
    stagePluginSide(install, "lamp", "sprite");
}

// The built simulation of the folder run under the workstation's side of the link: started on
// the scenario S, run until its time passes half a second and until shown answers (after the
// start), stopped and quit. What it printed and logged.
std::string runLampSimulation(const std::string& folder, const std::string& program, const std::function<bool()>& shown)
{
    namespace et = engine_test;
    const std::string output = folder + "/output.txt";
    // The program's printed output and its own log file together, read afresh at each call so that
    // a failure shows the latest text.
    const auto log = [&] { return et::readFile(output) + et::readFile(folder + "/sim_out.txt"); };
    // The workstation's side exists before the process is started, so the simulation finds the
    // link when it comes up.
    et::Workstation ws;
    et::Process sim({program}, {{"BRINDLEX_RT_DIR", folder}}, output);
    // The simulation reports itself by its process id, which makes sure that the answer comes from
    // this run.
    EXPECT_TRUE(et::waitFor([&] { return ws.loaded() == sim.pid(); }, 120)) << log();
    EXPECT_TRUE(ws.reaches(rtc::kStopped)) << log();
    // The scenario's name has to be in place before the start request that uses it.
    ws.rtc.setText(rtc::kScenario, rtc::kScenarioSize, "S");
    ws.request(rtc::kStartRequest);
    EXPECT_TRUE(ws.reaches(rtc::kRunning)) << log();
    // A simulation that dies ends the wait at once instead of using up the two minutes; its end
    // then shows in the exit status tested below.
    EXPECT_TRUE(et::waitFor([&] { return ws.simTime() > 0.5f || !sim.running(); }, 120)) << log();
    // shown is asked again and again until it answers true, so a callback that acts has to
    // remember what it has already done.
    EXPECT_TRUE(et::waitFor([&] { return shown() || !sim.running(); }, 120)) << log();
    ws.request(rtc::kStopRequest);
    EXPECT_TRUE(ws.reaches(rtc::kStopped)) << log();
    ws.request(rtc::kQuitRequest);
    EXPECT_EQ(sim.wait(30), 0) << log();
    // Read after the process has ended, so the lines written while stopping and quitting are
    // included.
    return log();
}

// The number of updates the lamp's stop line tells, or -1 without that line.
int lampUpdates(const std::string& output)
{
    // atoi reads the digits after this text and stops at the first other character, so "stopped
    // after 12 updates" would give 12.
    const std::string line = "lamp Lamp1 stopped after ";
    const size_t at = output.find(line);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + line.size());
}

// An HMI of one panel, one window and one lamp is generated with the lamp's type, member, look-up
// and factory, and the generated makefile builds the tree with g++ against the installation's
// engine and lamp and freeglut. Run, the simulation reads the lamp from the runtime copy, starts,
// updates and stops it with the scenario; without a display it opens no window, under an X
// server of its own its window opens and the lamp is drawn in it.
TEST_F(HmiGlueTest, AnHmiWithALampIsBuiltByItsGeneratedMakefile)
{
    GenFolders f;
    ASSERT_NO_FATAL_FAILURE(stageLampSimulation(install_));
    startDatabase(1, "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
    IdCounter ids(500);
    f.addScenario(1, "S");
    // The panel added below is taken off again by shrinking the list to this size.
    const size_t panels = db_.hmi.panels.size();
    HmiPanel* panel = db_.hmi.addPanel("Main");
    HmiWindow* window = panel->addWindow();
    std::snprintf(window->name, sizeof window->name, "Alarm");
    // The window's own code names s.Lamp1, so the build succeeds only if the generated structure
    // really has that member.
    window->callback.set("   if (phase == ON_OPEN) s.Lamp1 = NULL;\n", nullptr);
    EXPECT_EQ(dbManager(0).newSprite("Lamp1", 1), nullptr);
    dbManager(0).findSpriteNamed("Lamp1")->moveBy(10, 20);

    ASSERT_EQ(f.generate("demo"), 1);
    const std::string header = f.file("demo.h");
    for (const char* part : {"#include \"lamp.h\"\n", "typedef Lamp Lamp1_Spt;\n", "   Lamp1_Spt* Lamp1; // Lamp* inst (1)\n"})
        EXPECT_NE(header.find(part), std::string::npos) << part;
    // The member's type has to be declared before the structure that uses it.
    EXPECT_LT(header.find("typedef Lamp Lamp1_Spt;"), header.find("} AllSprites;"));
    const std::string intf = f.file("demo_intf.cpp");
    for (const char* part : {"  if (SAMESTR(name, \"Test_Lamp\")) return new Test_Lamp(\"\", NULL, NULL);\n",
                             "  s.Lamp1 = (Lamp1_Spt*) qx_rtc->sprites->find(\"Lamp1\");\n"})
        EXPECT_NE(intf.find(part), std::string::npos) << part;
    const std::string makefile = f.makefile("demo");
    // The linker reads static libraries from left to right, so the lamp's library must come before
    // the engine's, which supplies what the lamp calls.
    EXPECT_LT(makefile.find("'-llamp' "), makefile.find("-lbrindlex ")) << makefile;
    std::string log;
    ASSERT_EQ(f.buildWithMakefile("demo", log), 0) << log;
    ASSERT_EQ(db_.saveRT(f.sim.path().c_str(), "demo"), 1);
    db_.hmi.panels.resize(panels);

    const std::string folder = f.sim.path();
    const std::string program = f.sim.file("demo");
    {
        SCOPED_TRACE("no display");
        // Both variables are taken away for this block only, as the child process inherits the
        // environment; at its end they are put back.
        EnvironmentValue noDisplay("DISPLAY", nullptr);
        EnvironmentValue noWayland("WAYLAND_DISPLAY", nullptr);
        // There is nothing to wait for on a screen, so the run ends once half a second of
        // simulated time has passed.
        const std::string out = runLampSimulation(folder, program, [] { return true; });
        for (const char* line : {"No display: the HMI window is not opened\n", "lamp Lamp1 read at 10 20\n",
                                 "lamp Lamp1 started\n"})
            EXPECT_NE(out.find(line), std::string::npos) << line << out;
        EXPECT_GT(lampUpdates(out), 0) << out;
        EXPECT_EQ(out.find("lamp Lamp1 drawn"), std::string::npos) << out;
        EXPECT_EQ(out.find("not read"), std::string::npos) << out;
    }
    // A part the simulation cannot read leaves the lamp out; the run goes on without it.
    const std::string copy = fileBytes(folder + "/demo.rt");
    // The lamp manager's part closes the runtime copy: its name, the number of sprites, then the
    // sprite's name and corner. The check below confirms that the copy ends with it, so it can be
    // cut off and replaced.
    const std::string part = "Test_Lamp\n1\nLamp1\n10\t20\n";
    ASSERT_EQ(copy.substr(copy.size() - part.size()), part);
    struct Broken {
        const char* what;
        const char* part;
        const char* told;
    };
    // Three ways to spoil the part: a manager the simulation has no plug-in for, a position that
    // is not a number, and nothing at all after the count.
    for (const Broken& b : {Broken{"an unknown manager", "Nobody\n1\nLamp1\n10\t20\n",
                                   "The simulation has no sprite plug-in <Nobody>: its sprites and those after are not read\n"},
                            Broken{"a broken lamp", "Test_Lamp\n1\nLamp1\nten\n",
                                   "The sprites of <Test_Lamp> cannot be read: they and those after are left out\n"},
                            Broken{"a copy that ends after its count of managers", "",
                                   "The HMI's sprites are not read: the runtime copy ends before them\n"}}) {
        SCOPED_TRACE(b.what);
        writeBytes(folder + "/demo.rt", copy.substr(0, copy.size() - part.size()) + b.part);
        EnvironmentValue noDisplay("DISPLAY", nullptr);
        EnvironmentValue noWayland("WAYLAND_DISPLAY", nullptr);
        // The helper still expects a normal start, stop and exit status 0, so each case also shows
        // that the simulation survives the bad part.
        const std::string out = runLampSimulation(folder, program, [] { return true; });
        EXPECT_NE(out.find(b.told), std::string::npos) << out;
        EXPECT_EQ(out.find("lamp Lamp1 started"), std::string::npos) << out;
    }
    // The display run below needs the whole copy back.
    writeBytes(folder + "/demo.rt", copy);
    if (!XvfbDisplay::available()) {
        std::puts("No Xvfb or xdotool: the HMI window is not opened on a display");
        // Returns instead of skipping, since the part without a display has already been tested.
        return;
    }
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    SCOPED_TRACE("on " + display.name());
    EnvironmentValue onDisplay("DISPLAY", display.name());
    EnvironmentValue noWayland("WAYLAND_DISPLAY", nullptr);
    std::string shownWindow;
    // The window is searched for until it is found once; after that the condition is the line that
    // tells the lamp was drawn.
    const std::string out = runLampSimulation(folder, program, [&] {
        // A look for the window every tenth of a second, the output between.
        if (shownWindow.empty())
            shownWindow = display.waitForWindow("HMI Panel", 0.1);
        return !shownWindow.empty() && engine_test::readFile(folder + "/output.txt").find("lamp Lamp1 drawn at 10 20\n")
                                           != std::string::npos;
    });
    EXPECT_FALSE(shownWindow.empty()) << out;
    for (const char* line : {"lamp Lamp1 read at 10 20\n", "lamp Lamp1 drawn at 10 20\n", "Destroying GLUT window...\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    EXPECT_EQ(out.find("No display"), std::string::npos) << out;
    EXPECT_GT(lampUpdates(out), 0) << out;
}

// Without sprite managers the structure is empty and initiate looks nothing up.
TEST_F(HmiGlueTest, AnHmiWithoutManagersHasAnEmptyAllSpritesAndNoLookUp)
{
    db_.options.sptOptimize = 0;
    // startDatabase is not called here, so the database's HMI has no managers from the plug-ins.
    EXPECT_EQ(hmiPass(1), "//==================================\ntypedef struct {\n} AllSprites;\n\n");
    EXPECT_EQ(hmiPass(2).find("// manager:"), std::string::npos);
}

// Each open reads the sprite lists afresh for its sprite loads: a plug-in the list disables
// between two opens loads nothing at the second, and one enabled again loads its sprites back.
TEST_F(HmiGlueTest, EachOpenLoadsTheSpritesOfThePlugInsTheListsEnableAtThatOpen)
{
    startDatabase(0);
    place(dbManager(0), "Lamp1", 1, 2);
    const std::string dbs = install_.file("dbs");
    std::filesystem::create_directories(dbs);
    ASSERT_EQ(db_.save(dbs.c_str(), "Demo"), 1);
    const char* lampOff = "0\tTest_Lamp\tTestLamp\tlamp\tlamp\n1\tTest_Knob\tTestKnob\tknob\tknob\n";
    // The saved files stay the same throughout and only the list changes. The second open
    // therefore finds the lamp's file but does not load it, and the third brings the same lamp
    // back.
    for (const auto& [list, sprites] : {std::pair{kTwoPlugIns, 1}, {lampOff, 0}, {kTwoPlugIns, 1}}) {
        writeBytes(install_.file("Sprite/sprites.lst"), list);
        ASSERT_EQ(db_.open(dbs.c_str(), "Demo"), 1);
        EXPECT_EQ(db_.hmi.countSprites(), sprites) << list;
    }
    ASSERT_EQ(db_.hmi.countSprites(), 1);
    // The corner shows that the sprite came back from the file with its position.
    EXPECT_EQ(corner(dbManager(0).sprites[0]), (std::vector<int>{1, 2}));
    db_.clear();
}

// The example feature plug-in TestPoints loaded for the database's scenarios, made from now,
// with the simulation's side of both example plug-ins staged.
class FeatureGlueTest : public HmiGlueTest {
protected:
    FeatureGlueTest()
    {
        std::filesystem::create_directories(install_.file("Feature"));
        // Only the data library is copied. The load then answers -98, yet the plug-in's managers
        // can be used, as buildLampSimulation shows when it finds one in the new scenario.
        std::filesystem::copy_file(testPath("TEST_FEATURES", "/libTestPointsM.so"),
                                   install_.file("Feature/libTestPointsM.so"));
        AddOnCfg entry;
        entry.enabled = 1;
        std::strcpy(entry.Name, "Points");
        std::strcpy(entry.DLL, "TestPoints");
        std::strcpy(entry.Lib, "points");
        std::strcpy(entry.Include, "points");
        std::string errorText;
        EXPECT_EQ(loadFeatureDll(points_, entry, errorText), -98) << "no drawing library here";
    }
    // Puts the global pointer back in the body, before the member points_ it refers to is
    // destroyed.
    ~FeatureGlueTest() override
    {
        baseFeatures = baseFeatures_;
        db_.options.feaOptimize = feaOptimize_;
    }

    // The lamp simulation built by its generated makefile, its runtime copy saved: the HMI of a
    // panel, a window and the lamp Lamp1 at (10, 20), and the scenario S with the points P1, P2.
    void buildLampSimulation(GenFolders& f)
    {
        // The installation is staged first, because the points' library is compiled against its
        // headers and written into its lib folder.
        ASSERT_NO_FATAL_FAILURE(stageLampSimulation(install_));
        ASSERT_NO_FATAL_FAILURE(stagePluginSide(install_, "points", "feature"));
        startDatabase(1, "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
        IdCounter ids(500);
        ScnRep* scenario = f.addScenario(1, "S");
        // The scenario has taken its one feature manager from points_. The ASSERT also guards the
        // use of managers[0] below.
        ASSERT_EQ(scenario->features.managers.size(), 1u);
        for (const char* point : {"P1", "P2"})
            EXPECT_EQ(scenario->features.managers[0]->newFeature(point, 1), nullptr);
        const size_t panels = db_.hmi.panels.size();
        db_.hmi.addPanel("Main")->addWindow();
        EXPECT_EQ(dbManager(0).newSprite("Lamp1", 1), nullptr);
        dbManager(0).findSpriteNamed("Lamp1")->moveBy(10, 20);
        ASSERT_EQ(f.generate("demo"), 1);
        // The generated code adds the feature's list only if the scenario has none of that name
        // yet.
        EXPECT_NE(f.file("demo_intf.cpp").find("  if (!db->findMgr(\"Points\")) db->addList(createFeature(\"Points\"));\n"),
                  std::string::npos);
        std::string log;
        ASSERT_EQ(f.buildWithMakefile("demo", log), 0) << log;
        ASSERT_EQ(db_.saveRT(f.sim.path().c_str(), "demo"), 1);
        db_.hmi.panels.resize(panels);
    }

    BaseFeatures points_;
    // From construction on, new scenarios take their feature managers from points_, which is
    // declared first because its address is needed here.
    BaseFeatures* baseFeatures_ = std::exchange(baseFeatures, &points_);
    int feaOptimize_ = std::exchange(database().options.feaOptimize, 0);
};

// A scenario with two points and an HMI with a lamp: the simulation reads both back from the
// runtime copy, each plug-in's part by its own reader. A points part that its reader refuses, or
// of a plug-in the simulation lacks, is told and left out, and the lamp still comes back; a part
// whose size runs past the copy's end is told, and nothing after it is read.
TEST_F(FeatureGlueTest, AScenariosPointsAndTheHmisLampBothComeBackInTheSimulation)
{
    GenFolders f;
    ASSERT_NO_FATAL_FAILURE(buildLampSimulation(f));
    const std::string folder = f.sim.path();
    const std::string copy = fileBytes(folder + "/demo.rt");
    // One manager, its name, the size of its part in a field of ten characters, and the part
    // itself. The size is 9: six letters, a blank, the digit and the line end. With it the
    // simulation can step over a part it cannot use and still reach the lamp.
    const std::string part = "1\nPoints\n         9\npoints 2\n";
    const size_t at = copy.find(part);
    ASSERT_NE(at, std::string::npos) << copy;
    struct Case {
        const char* what;
        const char* part;
        const char* told;
        const char* sprites;  // why the lamp is not read, or null when it comes back
    };
    // Both messages of the last case end with this reason, so it is kept once and appended to
    // each.
    const char* cut = "the runtime copy ends inside the features of <Points>\n";
    for (const Case& c : {Case{"as saved", part.c_str(), "points Points read: 2\n", nullptr},
                          Case{"a part its reader refuses", "1\nPoints\n         9\npoints x\n",
                               "The features of <Points> in scenario <S> cannot be read: they are left out\n", nullptr},
                          Case{"a plug-in the simulation lacks", "1\nPaths\n         9\npoints 2\n",
                               "The simulation has no feature plug-in <Paths>: its features in scenario <S> are not "
                               "read\n",
                               nullptr},
                          Case{"a size past the copy's end", "1\nPoints\n     99999\npoints 2\n",
                               "The features in scenario <S> are not read whole: ", "The HMI's sprites are not read: "}}) {
        SCOPED_TRACE(c.what);
        // Only the points' part is exchanged; the text before it and the lamp's part after it stay
        // as saved. The first case puts the original back and so tests the unspoiled copy.
        writeBytes(folder + "/demo.rt", copy.substr(0, at) + c.part + copy.substr(at + part.size()));
        EnvironmentValue noDisplay("DISPLAY", nullptr);
        EnvironmentValue noWayland("WAYLAND_DISPLAY", nullptr);
        const std::string out = runLampSimulation(folder, f.sim.file("demo"), [] { return true; });
        EXPECT_NE(out.find(c.told + std::string(c.sprites ? cut : "")), std::string::npos) << out;
        // A size past the end leaves no place to go on from, so the lamp is lost too and must be
        // reported as such.
        if (c.sprites) {
            EXPECT_NE(out.find(c.sprites + std::string(cut)), std::string::npos) << out;
            EXPECT_EQ(out.find("lamp Lamp1 read"), std::string::npos) << out;
            continue;
        }
        for (const char* line : {"lamp Lamp1 read at 10 20\n", "lamp Lamp1 started\n"})
            EXPECT_NE(out.find(line), std::string::npos) << line << out;
        EXPECT_EQ(out.find("sprites are not read"), std::string::npos) << out;
    }
}

// On an X server of its own, a click on the lamp's square reaches the lamp at its own pixel, y
// upwards; a click beside it reaches none, and a key typed into the window reaches the lamp.
TEST_F(FeatureGlueTest, TheWindowsClicksAndKeysReachTheLampUnderThem)
{
    // Tested before the build, which takes long and would be for nothing without a display.
    if (!XvfbDisplay::available())
        GTEST_SKIP() << "No Xvfb or xdotool: the HMI window is not opened on a display";
    GenFolders f;
    ASSERT_NO_FATAL_FAILURE(buildLampSimulation(f));
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    EnvironmentValue onDisplay("DISPLAY", display.name());
    EnvironmentValue noWayland("WAYLAND_DISPLAY", nullptr);
    const std::string folder = f.sim.path();
    const auto output = [&] { return engine_test::readFile(folder + "/output.txt"); };
    std::string window;
    // The condition below is asked repeatedly, and this flag keeps the clicks and the key from
    // being sent more than once.
    bool sent = false;
    const std::string out = runLampSimulation(folder, f.sim.file("demo"), [&] {
        if (window.empty())
            window = display.waitForWindow("HMI Panel", 0);
        // Input waits until the lamp has been drawn, so the window is up and showing the sprite by
        // then.
        if (window.empty() || output().find("lamp Lamp1 drawn at 10 20\n") == std::string::npos)
            return false;
        if (!sent) {
            const std::string geometry = display.xdotool({"getwindowgeometry", window});
            // Takes the number after the x of a text such as "Geometry: 800x600", here 600. If the
            // text is missing the height becomes 0, which the next check reports.
            const size_t by = geometry.find('x', geometry.find("Geometry: "));
            const int height = by == std::string::npos ? 0 : std::atoi(geometry.c_str() + by + 1);
            EXPECT_GT(height, 30) << geometry;
            // xdotool counts y from the top and the lamp from the bottom, so pixel 25 of the lamp
            // is height - 1 - 25, or 574 in a window 600 high. The click at (300, 100) misses and
            // goes first; the second falls 5 pixels inside the lamp's corner at (10, 20).
            for (const std::vector<int>& at : {std::vector<int>{300, 100}, std::vector<int>{15, height - 1 - 25}}) {
                display.xdotool({"mousemove", "--window", window, std::to_string(at[0]), std::to_string(at[1])});
                display.xdotool({"click", "1"});
            }
            // The key goes last, so waiting for its line also leaves the clicks time to arrive.
            display.keys(window, "a");
            sent = true;
        }
        return output().find("lamp Lamp1 got the key a\n") != std::string::npos;
    });
    EXPECT_FALSE(window.empty()) << out;
    const std::string pressed = "lamp Lamp1 pressed by button 0 at 15 25\n";
    EXPECT_NE(out.find(pressed), std::string::npos) << out;
    // The first and the last match are the same one, so exactly one of the two clicks reached the
    // lamp.
    EXPECT_EQ(out.find("lamp Lamp1 pressed"), out.rfind("lamp Lamp1 pressed")) << "the click beside it reached it: " << out;
    EXPECT_NE(out.find("lamp Lamp1 got the key a\n"), std::string::npos) << out;
}

} // namespace

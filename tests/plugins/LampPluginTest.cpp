/*
 * Loads a sprite plug-in from a temporary installation and drives the manager it makes through the
 * host's own interface, from creation to destruction. The fixture sets the environment, copies the
 * library in and loads it. The test then compares two things: what the calls return or write to
 * disk, and the lines the plug-in appends to a record file. Calls must keep their order, because
 * the record is compared as one exact list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginTexts.h"
#include "TestPaths.h"
#include "core/Str.h"
#include "plugins/BaseSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "tests/database/TestSupport.h"

namespace {

// TestLamp's data library whose managers are sprite managers: the host makes one through
// dataFactory, drives every slot of it and of its lamps, and hands it back to dataClean.
class LampPluginTest : public ::testing::Test {
protected:
    // The environment values are members, so they are set before this body runs and the library
    // already finds its folder and record file when it loads. The answer -98 is expected here, and
    // the definition is registered all the same, as the test's first assertions show.
    LampPluginTest()
    {
        freeGlobalStrings();
        std::filesystem::create_directories(install_.file("Sprite"));
        std::filesystem::copy_file(testPath("TEST_SPRITES", "/libTestLampM.so"), install_.file("Sprite/libTestLampM.so"));
        AddOnCfg entry;
        entry.enabled = 1;
        std::strcpy(entry.Name, "Test_Lamp");
        std::strcpy(entry.DLL, "TestLamp");
        std::string errorText;
        EXPECT_EQ(loadSpriteDll(definitions_, entry, errorText), -98) << "no drawing library here";
    }
    ~LampPluginTest() override { freeGlobalStrings(); }

    std::vector<std::string> record() const { return recordLines(recordFile_); }

    // Declaration order matters: the folder comes first because the members below take their paths
    // from it, and it is destroyed last, after the definitions.
    TempDir install_;
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path()};
    std::string recordFile_ = install_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    BaseSprites definitions_;
};

TEST_F(LampPluginTest, TheHostDrivesEverySlotOfThePlugInsManagerAndLamps)
{
    ASSERT_EQ(definitions_.definitions.size(), 1u);
    const AddOnDef& def = *definitions_.definitions[0];
    ASSERT_NE(def.templateManager, nullptr);
    // Drops whatever was recorded while loading, so that the list compared below starts with
    // dataFactory.
    std::filesystem::remove(recordFile_);
    auto* manager = static_cast<SpriteMgr*>(def.dataFactory("Test_Lamp", nullptr, nullptr));
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(manager->name, "Test_Lamp");
    EXPECT_EQ(manager->kindCode, kSpriteLamp);

    EXPECT_EQ(manager->newSprite("Lamp1", 1), nullptr);
    EXPECT_EQ(manager->newSprite("Lamp2", 1), nullptr);
    // The refused call is still recorded, but adds nothing: the list holds two lamps afterwards.
    EXPECT_STREQ(manager->newSprite("My Lamp", 1), "A lamp name has no blank");
    ASSERT_EQ(manager->sprites.nbElem(), 2);
    Sprite* lamp = manager->sprites[0];
    // The cast goes through the base and back at run time, so it succeeds only if host and plug-in
    // agree on the type information of Sprite.
    EXPECT_NE(dynamic_cast<Sprite*>(static_cast<Root*>(lamp)), nullptr) << "one type across the boundary";
    EXPECT_EQ(lamp->id, 1);
    EXPECT_EQ(manager->findSpriteByName(kSpriteLamp, "Lamp2"), manager->sprites[1]);

    EXPECT_EQ(manager->save(install_.path().c_str(), "panel"), 1);
    // rfind from position 0 can match only at the start, so this checks the beginning of the file:
    // the count 2, then the first lamp's name.
    EXPECT_EQ(fileBytes(install_.file("panel/Test_Lamp.lmp")).rfind("2\nLamp1\n1\t", 0), 0u);
    manager->load("folder", "panel", 1);
    manager->loadScenario("Harbour", "folder", "Demo");
    EXPECT_EQ(manager->saveRuntime(install_.path().c_str(), "run"), 1);
    // Both corners are still 0, 0 because moveAll comes later. The manager's name heads the file
    // although the plug-in's writeRuntime starts with the count.
    EXPECT_EQ(fileBytes(install_.file("run.rt")), "Test_Lamp\n2\nLamp1\n0\t0\nLamp2\n0\t0\n");
    EXPECT_STREQ(manager->generateText(1), "typedef Lamp Lamp1_Spt;\ntypedef Lamp Lamp2_Spt;\n");
    EXPECT_STREQ(manager->generateText(2), "");
    EXPECT_STREQ(manager->className(), "Test_Lamp");
    int left, right, top, bottom;
    manager->bounds(left, right, top, bottom);
    // Both lamps still lie at (0, 0), so the box around them is that of one lamp, 10 x 10.
    EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({0, 10, 10, 0}));
    manager->moveAll(1, 2);
    Sprite* copy = manager->cloneSprite(lamp, 3, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "Lamp3");
    manager->removeSprite(copy);
    lamp->draw(nullptr);
    EXPECT_STREQ(lamp->className(7), "Lamp");
    float x = 0, y = 0;
    lamp->position(x, y);
    // The corner started at (0, 0) and moveAll(1, 2) shifted it; cloning with 3, 4 left the
    // original where it was.
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({1.0f, 2.0f}));
    lamp->reserved18();
    EXPECT_EQ(lamp->pick(nullptr), nullptr);
    EXPECT_EQ(lamp->mouseMove(5, 6), 0);
    EXPECT_EQ(lamp->mouseUp(7, 8), 0);
    EXPECT_EQ(lamp->showProperties(), 0);
    manager->updateAll();

    // Calls the plug-in does not override, such as findSpriteByName and removeSprite, leave no
    // line. Calls over all lamps show one line for each lamp, in list order.
    EXPECT_EQ(record(), (std::vector<std::string>{
                            "dataFactory Test_Lamp (nil) (nil) -> " + pointerText(manager),
                            "newSprite Lamp1 1",
                            "newSprite Lamp2 1",
                            "newSprite My Lamp 1",
                            "save " + install_.path() + " panel",
                            "load folder panel 1",
                            "loadScenario Harbour folder Demo",
                            "writeRuntime",
                            "Lamp1 generateText 1",
                            "Lamp2 generateText 1",
                            "Lamp1 generateText 2",
                            "Lamp2 generateText 2",
                            "className",
                            "Lamp1 bounds",
                            "Lamp2 bounds",
                            "Lamp1 moveBy 1 2",
                            "Lamp2 moveBy 1 2",
                            "Lamp1 canClone",
                            "Lamp1 clone 3 4",
                            "Lamp1 draw (nil)",
                            "Lamp1 className 7",
                            "Lamp1 position",
                            "Lamp1 reserved18",
                            "Lamp1 pick (nil)",
                            "Lamp1 mouseMove 5 6",
                            "Lamp1 mouseUp 7 8",
                            "Lamp1 showProperties",
                            "Lamp1 update",
                            "Lamp2 update",
                        }));

    // Handed back, the manager is destroyed inside the plug-in.
    std::filesystem::remove(recordFile_);
    def.dataClean(manager);
    EXPECT_EQ(record(), (std::vector<std::string>{"dataClean " + pointerText(manager), "~LampMgr"}));
}

} // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Str.h"
#include "database/FolderMgr.h"
#include "model/behaviour/BhvTreeList.h"
#include "model/behaviour/LogkList.h"
#include "tests/database/DataFolder.h"

namespace {

constexpr int kPick = 1112;
constexpr int kTestOnly = 1118;

void openLevel(FolderMgr& manager, const char* path)
{
    std::free(manager.currentPath);
    manager.currentPath = strAlloc(path);
}

std::vector<std::string> shownNames(const FolderMgr& manager)
{
    std::vector<std::string> names;
    for (VFolder* folder : manager.folders)
        if (manager.isShown(folder))
            names.push_back(folder->name);
    return names;
}

TEST(FolderMgrTest, OneIconPerFolderAndLevel)
{
    FolderMgr manager("logics");
    manager.add("Vehicles", 10, 10);
    manager.add("Vehicles", 50, 50);
    manager.add("Sensors", 60, 10);
    ASSERT_EQ(manager.folders.nbElem(), 2) << "a second add at the same level keeps one icon";
    // A new folder's "???" is kept as it is, so a second one at the level is refused.
    FolderMgr unnamed("logics");
    unnamed.add("???", 0, 0);
    unnamed.add("???", 5, 5);
    ASSERT_EQ(unnamed.folders.nbElem(), 1);
    EXPECT_STREQ(unnamed.folders[0]->name, "???");
    EXPECT_EQ(manager.folders[0]->x, 10);
    EXPECT_EQ(manager.folders[0]->parentPath, nullptr);

    openLevel(manager, "Vehicles");
    EXPECT_EQ(manager.find("Vehicles"), nullptr) << "the top-level icon is not at this level";
    manager.add("Vehicles", 20, 20);
    ASSERT_EQ(manager.folders.nbElem(), 3);
    VFolder* inner = manager.folders[2];
    EXPECT_STREQ(inner->parentPath, "Vehicles");
    EXPECT_NE(inner->parentPath, manager.currentPath) << "the icon keeps a copy of its level";
    EXPECT_EQ(manager.find("Vehicles"), inner);
    EXPECT_EQ(shownNames(manager), std::vector<std::string>{"Vehicles"});

    openLevel(manager, nullptr);
    EXPECT_EQ(manager.find("Vehicles"), manager.folders[0]);
    EXPECT_EQ(shownNames(manager), (std::vector<std::string>{"Vehicles", "Sensors"}));

    manager.clear();
    EXPECT_EQ(manager.folders.nbElem(), 0);
    EXPECT_EQ(manager.currentPath, nullptr);
}

TEST(FolderMgrTest, PointingHitsTheIconBoxOnly)
{
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {101, 201, true}, {133, 229, true}, {100, 210, false}, {134, 210, false},
        {110, 200, false}, {110, 230, false}, {117, 215, true},
    };
    VFolder folder("Vehicles");
    folder.x = 100;
    folder.y = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(folder.pointedBy(c.x, c.y, kPick), c.hit ? &folder : nullptr);
        EXPECT_EQ(folder.iconSelected, 0) << "pointing does not select";
    }
}

TEST(FolderMgrTest, ClickOutsideUnselectsUnlessOnlyTesting)
{
    struct Case {
        int mode;
        int selectedAfter;
    } cases[] = {{kPick, 0}, {1113, 0}, {kTestOnly, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FolderMgr manager("logics");
        manager.add("Vehicles", 100, 100);
        manager.add("Sensors", 200, 100);
        for (VFolder* folder : manager.folders)
            folder->iconSelected = 1;

        EXPECT_EQ(manager.pointedBy(210, 110, c.mode), manager.folders[1]);
        EXPECT_EQ(manager.folders[0]->iconSelected, 1) << "a hit leaves the selection alone";

        EXPECT_EQ(manager.pointedBy(500, 500, c.mode), nullptr);
        for (VFolder* folder : manager.folders)
            EXPECT_EQ(folder->iconSelected, c.selectedAfter);
    }
}

TEST(FolderMgrTest, IconsOfAnotherLevelAreNeitherHitNorSelected)
{
    FolderMgr manager("logics");
    manager.add("Vehicles", 100, 100);
    openLevel(manager, "Vehicles");
    EXPECT_EQ(manager.pointedBy(110, 110, kTestOnly), nullptr);
    manager.selectInRect(0, 0, 1000, 1000);
    EXPECT_EQ(manager.folders[0]->iconSelected, 0);
}

TEST(FolderMgrTest, RectangleMustCoverTheWholeIcon)
{
    // The icon at (100, 100) selects inside x 100..134, y 100..125, all bounds strict.
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int selected;
    } cases[] = {
        {"covers it", 90, 90, 140, 130, 1},
        {"left edge on the icon", 100, 90, 140, 130, 0},
        {"top edge on the icon", 90, 100, 140, 130, 0},
        {"right edge on the icon", 90, 90, 134, 130, 0},
        {"bottom edge on the icon", 90, 90, 140, 125, 0},
        {"only the pointing box's extra height left out", 99, 99, 135, 126, 1},
        {"half of it", 90, 90, 117, 130, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderMgr manager("logics");
        manager.add("Vehicles", 100, 100);
        EXPECT_EQ(manager.selectInRect(c.x1, c.y1, c.x2, c.y2), 0);
        EXPECT_EQ(manager.folders[0]->iconSelected, c.selected);
    }
    VFolder folder("Kept");
    folder.x = 100;
    folder.y = 100;
    folder.iconSelected = 1;
    EXPECT_EQ(folder.selectInRect(0, 0, 10, 10), 1) << "a selected icon stays selected";
}

TEST(FolderMgrTest, OnlySelectedIconsOfTheLevelMove)
{
    FolderMgr manager("logics");
    manager.add("Moved", 100, 100);
    manager.add("Still", 200, 100);
    openLevel(manager, "Moved");
    manager.add("Inner", 300, 100);
    for (VFolder* folder : manager.folders)
        folder->iconSelected = 1;
    manager.folders[1]->iconSelected = 0;
    openLevel(manager, nullptr);

    manager.translate(5, -7);
    EXPECT_EQ(manager.folders[0]->x, 105);
    EXPECT_EQ(manager.folders[0]->y, 93);
    EXPECT_EQ(manager.folders[1]->x, 200) << "not selected";
    EXPECT_EQ(manager.folders[2]->x, 300) << "another level";

    manager.folders[0]->moveTo({40, 50});
    manager.folders[1]->moveTo({40, 50});
    EXPECT_EQ(manager.folders[0]->x, 40);
    EXPECT_EQ(manager.folders[0]->y, 50);
    EXPECT_EQ(manager.folders[1]->x, 200);
}

TEST(FolderMgrTest, DrawsThePictureAndTheNameOfTheLevelsIcons)
{
    DataFolder data({"folder.bmp"});
    FolderMgr manager("logics");
    manager.add("Vehicles", 100, 200);
    manager.add("Sensors", 300, 200);
    manager.folders[1]->iconSelected = 1;
    openLevel(manager, "Vehicles");
    manager.add("Hidden", 10, 10);
    openLevel(manager, nullptr);

    CanvasRecorder canvas;
    manager.draw(&canvas, 0);
    auto pictures = canvas.callsOf("drawBitmap");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].args, (std::vector<int>{100, 200}));
    EXPECT_EQ(pictures[0].text, data.resource("folder.bmp"));
    auto names = canvas.callsOf("textOut");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, "Vehicles");
    EXPECT_EQ(names[0].args, (std::vector<int>{105, 235}));
    EXPECT_EQ(names[0].state.fontColor, 0x000000);
    EXPECT_EQ(names[1].state.fontColor, 0xFF0000) << "selected: blue";
    EXPECT_EQ(names[1].state.penColor, 0xFF0000);
}

TEST(FolderMgrTest, MissingPictureDrawsTheNameAlone)
{
    DataFolder data({});
    FolderMgr manager("logics");
    manager.add("Vehicles", 100, 200);
    CanvasRecorder canvas;
    manager.draw(&canvas, 0);
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());
    EXPECT_EQ(canvas.texts(), std::vector<std::string>{"Vehicles"});
}

TEST(FolderMgrTest, PictureOutlivesTheManagerThatLoadedIt)
{
    DataFolder data({"folder.bmp"});
    auto first = std::make_unique<FolderMgr>("logics");
    FolderMgr second("trees");
    second.add("Vehicles", 0, 0);
    first.reset();

    CanvasRecorder canvas;
    second.draw(&canvas, 0);
    auto pictures = canvas.callsOf("drawBitmap");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].text, data.resource("folder.bmp"));
}

TEST(FolderMgrTest, CopiesOwnTheirParentPath)
{
    VFolder original("Vehicles");
    original.parentPath = strAlloc("Top");
    original.x = 7;
    original.y = 8;
    original.iconSelected = 1;
    std::unique_ptr<VFolder> copy(original.clone());
    std::free(original.parentPath);
    original.parentPath = strAlloc("Changed");

    EXPECT_STREQ(copy->name, "Vehicles");
    EXPECT_EQ(copy->type, VFolder::kType);
    EXPECT_STREQ(copy->parentPath, "Top");
    EXPECT_EQ(copy->x, 7);
    EXPECT_EQ(copy->y, 8);
    EXPECT_EQ(copy->iconSelected, 1);
}

TEST(FolderMgrTest, LogicAndBehaviourTreeListsKeepTheirOwnFolders)
{
    LogkList logics;
    BhvTreeList trees;
    logics.folders.add("Vehicles", 0, 0);
    trees.folders.add("Sensors", 0, 0);
    ASSERT_EQ(logics.folders.folders.nbElem(), 1);
    ASSERT_EQ(trees.folders.folders.nbElem(), 1);
    EXPECT_STREQ(logics.folders.folders[0]->name, "Vehicles");
    EXPECT_STREQ(trees.folders.folders[0]->name, "Sensors");
}

} // namespace

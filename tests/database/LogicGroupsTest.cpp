/*
 * Checks the path of open groups that a logic keeps, and what depends on it: which items are
 * shown, hit and listed. Opening a group appends its name to the path after ::, and an item made
 * meanwhile gets that path as its folder. Membership is held twice, as the folder text of an item
 * and as the member list of a group; fillGroups builds the lists from the texts, and relinkGroups
 * the texts from the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "model/behaviour/LogkRep.h"

namespace {

std::string pathOf(const LogkRep& logic)
{
    // With no group open the path is null, from which no std::string may be built, so a word
    // stands in for it.
    return logic.openGroupPath() ? logic.openGroupPath() : "<none>";
}

TEST(OpenGroupPath, BlanksBecomeUnderscoresAndTheGroupIsFoundInItsFolder)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* main = logic.newItem(7, 0, 0, "Main loop");
    // The path holds Main_loop while the group is still named "Main loop"; finding the group again
    // has to allow for that.
    logic.openGroupByName("Main loop");
    EXPECT_EQ(pathOf(logic), "Main_loop");
    EXPECT_EQ(logic.getOpenGroup(), main);
    BaseObj* retry = logic.newItem(7, 0, 0, "Retry");
    EXPECT_STREQ(retry->folder, "Main_loop");
    logic.openGroup(retry);
    EXPECT_EQ(pathOf(logic), "Main_loop::Retry");
    EXPECT_EQ(logic.getOpenGroup(), retry);
    EXPECT_EQ(logic.groups.findByPath("Main_loop::Retry"), retry);
    // A group is looked up by its whole path, so the last name alone finds nothing.
    EXPECT_EQ(logic.groups.findByPath("Retry"), nullptr);
    EXPECT_STREQ(logic.displayPath(), "Main_loop::Retry");

    logic.openGroup(nullptr);
    EXPECT_EQ(pathOf(logic), "<none>");
    EXPECT_EQ(logic.depth(), 0);
    // No group has this name. The path can still hold it, but there is no group behind it to
    // return.
    logic.openGroupByName("Gone");
    EXPECT_EQ(logic.getOpenGroup(), nullptr);
}

TEST(OpenGroupPath, GroupUpClosesLevelsEitherSignAndEverythingForAny)
{
    struct Case {
        int levels;
        int depth;
        const char* path;
    };
    // Three levels are open at the start. 2 and -2 both leave one, 5 stops at none instead of
    // going below, and kAnyType closes them all.
    const Case cases[] = {
        {2, 1, "A"}, {-2, 1, "A"}, {0, 3, "A::B::C"}, {1, 2, "A::B"}, {5, 0, "<none>"}, {kAnyType, 0, "<none>"},
    };
    for (const Case& c : cases) {
        LogkRep logic("L1");
        for (const char* text : {"A", "B", "C"})
            logic.openGroupByName(text);
        logic.groupUp(c.levels);
        EXPECT_EQ(logic.depth(), c.depth) << c.levels;
        EXPECT_EQ(pathOf(logic), c.path) << c.levels;
    }
}

TEST(OpenGroupPath, GroupPathIsLimitedToTheOpenDepth)
{
    struct Case {
        int depth;
        int delta;
        const char* text;
    };
    // The delta is added to the open depth and the sum kept between 0 and that depth: 2 - 1 gives
    // "P", 2 + 5 stays at "P::Q". The two extremes of int check that the sum does not wrap; 2 +
    // 2147483647 would not fit.
    const Case cases[] = {
        {1, -1, ""}, {2, 5, "P::Q"}, {2, -1, "P"}, {2, 0, "P::Q"}, {0, 0, ""}, {2, -5, ""},
        {2, 2147483647, "P::Q"}, {2, -2147483647 - 1, ""},
    };
    for (const Case& c : cases) {
        LogkRep logic("L1");
        const char* names[] = {"P", "Q"};
        for (int i = 0; i < c.depth; ++i)
            logic.openGroupByName(names[i]);
        EXPECT_STREQ(logic.groupPath(c.delta), c.text) << c.depth << " " << c.delta;
    }
}

TEST(OpenGroupPath, AnItemIsHiddenOutsideTheOpenLevel)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* group = logic.newItem(7, 0, 0, "G1");
    BaseObj* inside = logic.newItem(5, 100, 100, "T1");
    // The folder is set by hand, with no group open, so the task lies one level below the open
    // one.
    inside->setFolder("G1");
    BaseObj* top = logic.newItem(5, 100, 100, "T2");
    EXPECT_TRUE(inside->isHidden());
    EXPECT_FALSE(top->isHidden());
    EXPECT_EQ(inside->pointedBy(120, 110, 0), nullptr);
    // The group itself and T2 lie on the top level; T1 is inside the group and left out.
    EXPECT_EQ(logic.getVisible(0)->nbElem(), 2);
    logic.openGroup(group);
    EXPECT_FALSE(inside->isHidden());
    EXPECT_TRUE(top->isHidden());
    EXPECT_EQ(inside->pointedBy(120, 110, 0), inside);
    EXPECT_EQ(top->pointedBy(120, 110, 0), nullptr);
    GfxObjList* visible = logic.getVisible(0);
    ASSERT_EQ(visible->nbElem(), 1);
    EXPECT_EQ((*visible)[0], inside);
    // kAnyType as the level lifts the limit to the open group, so both tasks and the group are
    // counted.
    EXPECT_EQ(logic.getVisible(kAnyType)->nbElem(), 3);
    EXPECT_EQ(logic.getObjList(5, kAnyType)->nbElem(), 2);
    EXPECT_EQ(logic.getObjList(4, kAnyType)->nbElem(), 0);
}

TEST(OpenGroupPath, SortGroupsOrdersByDepthKeepingEqualDepthsInOrder)
{
    LogkRep logic("L1");
    const std::pair<const char*, const char*> groups[] = {
        {"Deep", "A::B"}, {"Top1", ""}, {"Mid", "A"}, {"Top2", ""}, {"Mid2", "C"},
    };
    for (auto [text, where] : groups) {
        auto* group = new GroupRep(0, 0, text);
        group->setFolder(where);
        logic.groups.items.add(group);
    }
    // The depth is the number of levels in the folder: none for Top1 and Top2, one for "A" and
    // "C", two for "A::B". Groups of equal depth must not change places, so a plain unstable sort
    // would not do.
    logic.sortGroups();
    std::vector<std::string> names;
    for (BaseObj* group : logic.groups.items)
        names.push_back(group->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Top1", "Top2", "Mid", "Mid2", "Deep"}));
}

TEST(OpenGroupPath, ALongPathIsKeptWhole)
{
    LogkRep logic("L1");
    const std::string name(79, 'n');
    for (int i = 0; i < 4; ++i)
        logic.openGroupByName(name.c_str());
    // Four names of 79 and three separators of 2 make 322 characters, which a fixed buffer of 300
    // would cut.
    const std::string whole = name + "::" + name + "::" + name + "::" + name;
    ASSERT_GT(whole.size(), 300u);
    EXPECT_EQ(pathOf(logic), whole);
    EXPECT_EQ(std::string(logic.displayPath()), whole);
    EXPECT_EQ(std::string(logic.groupPath(0)), whole);
}

TEST(OpenGroupPath, FillGroupsRebuildsTheMembersFromTheFolders)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* outer = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G1"));
    auto* inner = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G2"));
    inner->setFolder("G1");
    BaseObj* task = logic.newItem(5, 0, 0, "T1");
    task->setFolder("G1::G2");
    logic.newItem(5, 0, 0, "T2");
    // Setting a folder does not need the member lists to be right; they are checked only after
    // this call. T2 has no folder and joins no group.
    logic.fillGroups();
    EXPECT_EQ(outer->members.nbElem(), 1);
    EXPECT_TRUE(outer->members.hasElem(inner));
    EXPECT_EQ(inner->members.nbElem(), 1);
    EXPECT_TRUE(inner->members.hasElem(task));
    // Deleting an item must also take it from its group, which would otherwise list an item the
    // logic has dropped.
    logic.delItem(task);
    EXPECT_EQ(inner->members.nbElem(), 0);
}

TEST(OpenGroupPath, RelinkGroupsFilesTheMembersOfEveryLevelAgain)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* outer = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G1"));
    auto* inner = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G2"));
    BaseObj* task = logic.newItem(5, 0, 0, "T1");
    // Only the lists are filled here. The task's folder needs both levels, so the inner group has
    // to get its own folder path as well.
    outer->members.add(inner);
    inner->members.add(task);
    logic.relinkGroups();
    EXPECT_STREQ(inner->folder, "G1");
    EXPECT_STREQ(task->folder, "G1::G2");
    EXPECT_EQ(outer->folder, nullptr);
    // No group was open before, and none may stay open after the groups were gone through.
    EXPECT_EQ(logic.depth(), 0);
    EXPECT_EQ(logic.groups.items[0], outer) << "the groups by depth";
}

}  // namespace

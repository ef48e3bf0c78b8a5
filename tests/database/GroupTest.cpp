#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/GroupRep.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

GroupRep* newGroup(LogkRep& logic, const char* name, int x = 100, int y = 100)
{
    return static_cast<GroupRep*>(logic.newItem(GroupRep::kType, x, y, name));
}

// A logic L1 with G1 at the top, G2 inside it and T1 inside G2; back at the top level.
struct Nested {
    Nested()
    {
        g1 = newGroup(logic, "G1");
        logic.openGroup(g1);
        g2 = newGroup(logic, "G2");
        logic.openGroup(g2);
        t1 = static_cast<TaskRep*>(logic.newItem(TaskRep::kType, 100, 300, "T1"));
        logic.groupUp(kAnyType);
    }

    IdCounter ids;
    LogkRep logic{"L1"};
    GroupRep* g1;
    GroupRep* g2;
    TaskRep* t1;
};

std::vector<std::string> namesOf(const GfxObjList& list)
{
    std::vector<std::string> names;
    for (BaseObj* item : list)
        names.push_back(item->name);
    return names;
}

TEST(GroupPaths, NestedGroupsFileTheirMembersInTheirPath)
{
    Nested n;
    EXPECT_STREQ(n.g2->folder, "G1");
    EXPECT_EQ(n.g2->getPath(), "G1::G2");
    EXPECT_EQ(n.g2->getDepth(), 1);
    EXPECT_STREQ(n.t1->folder, "G1::G2");
    EXPECT_EQ(folderDepth(n.t1->folder), 2);
    EXPECT_EQ(n.logic.groups.findByPath("G1::G2"), n.g2);
    EXPECT_EQ(n.logic.groups.findByPath("G1"), n.g1);
    EXPECT_EQ(n.logic.groups.find("X::G2", "G1"), n.g2) << "only the text after the last ':'";
    EXPECT_TRUE(n.g1->members.hasElem(n.g2));
    EXPECT_TRUE(n.g2->members.hasElem(n.t1));
    EXPECT_EQ(n.g1->findInside(TaskRep::kType, "T1", "G1::G2"), n.t1);
    EXPECT_EQ(n.g1->findInside(TaskRep::kType, "T1", "G1"), nullptr);

    n.g1->rename("H", 0);
    EXPECT_STREQ(n.g2->folder, "H");
    EXPECT_STREQ(n.t1->folder, "H::G2");
    EXPECT_EQ(n.logic.groups.findByPath("H::G2"), n.g2);

    n.g2->rename("a:b", 0);
    EXPECT_STREQ(n.g2->name, "a_b") << "a path splits at its last ':'";
    EXPECT_STREQ(n.t1->folder, "H::a_b");
}

TEST(GroupPaths, MethodsTextNamesTheLogicAndTheScopedGroup)
{
    Nested n;
    EXPECT_STREQ(n.g2->defaultCondition(), "// Declare here all your group methods\n"
                                           "// Do not forget to write Group|L1_Grp_G1_G2::method(...\n\n");
    EXPECT_STREQ(n.g1->defaultLocalData(),
                 "// Declare here your group data and methods\n\n// Methods section:\npublic:\n\nprotected:\n\n"
                 "private:\n\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

TEST(GroupMembers, AdoptingTheSelectionTakesAnActionWithItsDelay)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* outer = newGroup(logic, "Outer");
    logic.openGroup(outer);
    auto* action = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 100, 100, "A1"));
    DelayRep* delay = action->getDelay();
    BaseObj* other = logic.newItem(TaskRep::kType, 300, 100, "T1");
    action->select(1);
    GroupRep* group = newGroup(logic, "G");
    group->adoptSelected();
    EXPECT_EQ(namesOf(group->members), (std::vector<std::string>{"A1", "A1_dly"}));
    EXPECT_STREQ(action->folder, "Outer::G");
    EXPECT_STREQ(delay->folder, "Outer::G");
    EXPECT_FALSE(outer->members.hasElem(action));
    EXPECT_FALSE(outer->members.hasElem(delay));
    EXPECT_TRUE(outer->members.hasElem(other));
    EXPECT_EQ(group->selected, 1);
    EXPECT_EQ(action->selected, 0);
}

TEST(GroupMembers, UngroupingRenamesAMemberWhoseNameIsTakenAbove)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* above = logic.newItem(TaskRep::kType, 100, 100, "T1");
    GroupRep* group = newGroup(logic, "G1");
    logic.openGroup(group);
    BaseObj* inside = logic.newItem(TaskRep::kType, 100, 100, "T1");
    BaseObj* free = logic.newItem(TaskRep::kType, 200, 100, "T2");
    logic.groupUp(kAnyType);
    const int before = ids.next;
    EXPECT_EQ(group->ungroup(), 1);
    EXPECT_EQ(logic.count(GroupRep::kType), 0);
    EXPECT_STREQ(above->name, "T1");
    const std::string renamed = inside->name;
    ASSERT_EQ(renamed.rfind("T1_", 0), 0u) << renamed;
    const int id = std::atoi(renamed.c_str() + 3);
    EXPECT_GE(id, before) << "a new unique id";
    EXPECT_NE(id, above->id);
    EXPECT_NE(id, inside->id);
    EXPECT_STREQ(free->name, "T2");
    for (BaseObj* item : {inside, free}) {
        EXPECT_FALSE(item->hasFolder());
        EXPECT_EQ(item->selected, 1);
    }
}

// No new id to be had: the member takes the first free number, also past names of that form.
TEST(GroupMembers, UngroupingWithoutANewIdTakesTheFirstFreeNumber)
{
    IdCounter ids(INT_MAX);
    LogkRep logic("L1");
    logic.newItem(TaskRep::kType, 100, 100, "T1");
    logic.newItem(TaskRep::kType, 100, 200, "T1_1");
    logic.newItem(TaskRep::kType, 100, 300, "T1__1");
    GroupRep* group = newGroup(logic, "G1");
    logic.openGroup(group);
    BaseObj* inside = logic.newItem(TaskRep::kType, 100, 100, "T1");
    logic.groupUp(kAnyType);
    testing::internal::CaptureStdout();
    EXPECT_EQ(group->ungroup(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(inside->name, "T1_2");
}

TEST(GroupMembers, ClearingAGroupDeletesItsMembersFromTheLogic)
{
    IdCounter ids;
    LogkRep logic("L1");
    GroupRep* group = newGroup(logic, "G1");
    logic.openGroup(group);
    for (int type : {TaskRep::kType, 70, ActnRep::kType})
        logic.newItem(type, 100, 100, nullptr);
    logic.groupUp(kAnyType);
    BaseObj* outside = logic.newItem(TaskRep::kType, 100, 100, "Kept");
    ASSERT_EQ(group->members.nbElem(), 3);
    logic.delItem(group);
    EXPECT_EQ(logic.count(kAnyType), 1);
    EXPECT_EQ(logic.tasks.items[0], outside);

    group = newGroup(logic, "G2");
    logic.openGroup(group);
    static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 100, 100, "A1"))->getDelay();
    logic.groupUp(kAnyType);
    ASSERT_EQ(group->members.nbElem(), 2) << "the action and its delay";
    logic.delItem(group);
    EXPECT_EQ(logic.count(kAnyType), 1);
    EXPECT_EQ(logic.tasks.items[0], outside);
}

TEST(GroupBox, CornerDragsKeepFiveByFiveAndReentranceColoursOnlyTheDefault)
{
    IdCounter ids;
    NoSnap snap;
    LogkRep logic("L1");
    GroupRep* group = newGroup(logic, "G1");
    EXPECT_EQ(group->colour, GroupRep::kColour);
    EXPECT_EQ(group->exitLink->atEnd, ArrowRep::kDone);
    ASSERT_EQ(group->pointedBy(140, 120, 0), group);
    EXPECT_EQ(group->hitPart, 5);
    group->moveTo({10, 10});
    EXPECT_EQ(group->width, 5);
    EXPECT_EQ(group->height, 5);

    group->setReentrant(1);
    EXPECT_EQ(group->colour, GroupRep::kReentrantColour);
    GroupRep* coloured = newGroup(logic, "G2");
    coloured->colour = 0x123456;
    coloured->setReentrant(1);
    EXPECT_EQ(coloured->colour, 0x123456u);
    EXPECT_EQ(coloured->reentrant, 1);
}

TEST(GroupMembers, UnselectLeaveAndClosedState)
{
    Nested n;
    n.g1->select(1);
    n.g2->select(1);
    n.g1->unselect();
    EXPECT_EQ(n.g2->selected, 0);
    EXPECT_EQ(n.g1->selected, 1) << "the group's own selection stays";

    n.g2->highlight = 5;
    RuntimeMsg other("", "G9", GroupRep::kType, 1);
    n.g1->rtLeave(&other);
    EXPECT_EQ(n.g2->highlight, 5);
    RuntimeMsg record("", "G1", GroupRep::kType, 1);
    n.g1->rtLeave(&record);
    EXPECT_EQ(n.g2->highlight, 4) << "a member fades one step";

    EXPECT_EQ(n.g1->isClosed(), 1) << "its exit link ends done";
    EXPECT_EQ(n.g1->leadsOut(), 1);
    n.g1->exitLink->atEnd = ArrowRep::kConnected;
    EXPECT_EQ(n.g1->isClosed(), 0);
    EXPECT_EQ(n.g1->leadsOut(), 0);
    n.g1->exitLink->setTarget(n.t1, 1);
    EXPECT_EQ(n.g1->isClosed(), 1);
    n.g1->exitLink->setTarget(nullptr, -1);
    n.g1->addPoint(new PointRep(0, 0, kEntryPoint, n.g1));
    EXPECT_EQ(n.g1->isClosed(), 1);
}

TEST(GroupDrawing, ShadowReentrantMarkErrorsAndExitLink)
{
    Nested n;
    const auto rectangles = [](GroupRep* group, bool repository) {
        repositoryMode = repository;
        CanvasRecorder canvas;
        group->drawScaled(&canvas, 1.0f);
        repositoryMode = 0;
        return canvas;
    };
    n.g1->setReentrant(1);
    CanvasRecorder canvas = rectangles(n.g1, false);
    const std::vector<CanvasRecorder::Call> boxes = canvas.callsOf("rectangle");
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args, (std::vector<int>{65, 85, 145, 125}));
    EXPECT_EQ(boxes[0].state.brushColor, 0xBBBBBB);
    EXPECT_EQ(boxes[0].state.penColor, 0xCCCCCC);
    EXPECT_EQ(boxes[1].args, (std::vector<int>{60, 80, 140, 120}));
    EXPECT_EQ(boxes[1].state.brushColor, 0x99FFFF);
    EXPECT_EQ(boxes[1].state.penColor, 0);
    bool mark = false;
    for (const CanvasRecorder::Call& text : canvas.callsOf("textOut"))
        if (text.text == "//") {
            mark = true;
            EXPECT_EQ(text.args, (std::vector<int>{65, 83}));
            EXPECT_EQ(text.state.fontColor, 0x000080);
        }
    EXPECT_TRUE(mark);
    const std::size_t withLink = canvas.calls().size();

    n.t1->period = -1;  // an error deep inside
    EXPECT_EQ(rectangles(n.g1, false).callsOf("rectangle")[1].state.penColor, 0x0000FF);
    EXPECT_EQ(rectangles(n.g1, true).callsOf("rectangle")[1].state.penColor, 0);
    n.t1->period = 2;

    n.g1->exitLink->atEnd = ArrowRep::kNothing;
    EXPECT_LT(rectangles(n.g1, false).calls().size(), withLink) << "no exit link at end 4";
}

TEST(GroupRecord, MembersResolveInThePathAndOlderRecordsHaveNoReentrantLine)
{
    Nested n;
    n.g2->setReentrant(1);
    const std::string bytes = written([&](FILE* f) { n.g2->save(f); });
    ASSERT_EQ(bytes.rfind("1\n5\tT1\n1\n", 0), 0u) << bytes;

    const std::string extra = "3\n5\tT1\n5\tGhost\n7\t" + std::string(100, 'x') + "\n" + bytes.substr(7);
    GuiLogCapture log;
    GroupRep read;
    {
        FileOf file(extra);
        ASSERT_EQ(read.load(file, kFormatVersion), 1);
    }
    EXPECT_NE(log.text().find("too long to name an item"), std::string::npos);
    ASSERT_EQ(read.pending.size(), 2u);
    EXPECT_EQ(read.reentrant, 1);
    read.setOwnerLogic(&n.logic);
    read.resetModified();
    EXPECT_EQ(namesOf(read.members), (std::vector<std::string>{"T1"})) << "Ghost is dropped";
    EXPECT_EQ(read.members[0], n.t1);
    read.setOwnerLogic(nullptr);

    // Records of versions 41 and 42: the points before the exit-link marker, no colour.
    const std::string node = "NULL\nNULL\nNULL\n60\t80\t80\t40\nNULL\nOld\n7\t5\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
    for (int version : {kVersionGroupReentrant - 1, kVersionGroupReentrant}) {
        const bool flag = version >= kVersionGroupReentrant;
        GroupRep old;
        FileOf oldFile("1\n5\tT1\n" + std::string(flag ? "1\n" : "") + node);
        ASSERT_EQ(old.load(oldFile, version), 1) << version;
        EXPECT_EQ(old.reentrant, flag ? 1 : 0);
        EXPECT_STREQ(old.name, "Old");
        EXPECT_EQ(old.pending.size(), 1u);
    }
    GroupRep withoutFlag;
    FileOf cut("1\n5\tT1\n" + node);
    EXPECT_EQ(withoutFlag.load(cut, kVersionGroupReentrant), 0) << "a 42 record needs its flag";

    for (const char* broken : {"-1\n", "5\n5\tT1\n", "1\nT1\n"}) {
        GroupRep bad;
        FileOf badFile(broken);
        EXPECT_EQ(bad.load(badFile, kFormatVersion), 0) << broken;
        EXPECT_TRUE(bad.pending.empty()) << broken;
    }
}

TEST(GroupCopies, ACopyOwnsClonesOfItsMembersAndNestedGroups)
{
    Nested n;
    auto copy = std::make_unique<GroupRep>(*n.g1);
    EXPECT_EQ(copy->id, -1);
    ASSERT_EQ(copy->members.nbElem(), 1);
    auto* innerCopy = dynamic_cast<GroupRep*>(copy->members[0]);
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, n.g2);
    ASSERT_EQ(innerCopy->members.nbElem(), 1);
    EXPECT_NE(innerCopy->members[0], n.t1);
    EXPECT_STREQ(innerCopy->members[0]->folder, "G1::G2");

    GroupList other;
    n.logic.sortGroups();
    n.logic.groups.copyTo(&other);
    ASSERT_EQ(other.items.nbElem(), 2);
    auto* top = static_cast<GroupRep*>(other.items[0]);
    EXPECT_STREQ(top->name, "G1");
    EXPECT_EQ(other.items[1], top->members[0]) << "the nested clone after the top-level one";
    delete innerCopy->members[0];
    delete innerCopy;
    for (GroupRep* group : {top, static_cast<GroupRep*>(other.items[1])})
        for (BaseObj* member : group->members)
            if (member->type != GroupRep::kType)
                delete member;
}

}  // namespace

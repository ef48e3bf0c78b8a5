#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/FormatVersion.h"
#include "DiagramKinds.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "RecordText.h"
#include "TestSupport.h"

namespace {

// A connector record with both ends free at (10, 20) and (30, 40).
const std::string kLooseSpline =
    "NULL\nNULL\n-1\t-1\t10\t20\t30\t40\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n";

// A reaction record without reaction, of a version before the root record.
const std::string kNoReaction = "0\t0\n???\n0\t0\t0\t0\n0\n6\t0\n***\n0\n***\n";

TEST(TransitionRecord, OlderLayoutsSetTheTrigger)
{
    struct Case {
        int version;
        std::string bytes;
        int timeKind, reactionKind, conditionKind;
        const char* time;
        const char* label;
        const char* condition;
        const char* section;
    };
    const Case cases[] = {
        // Before the trigger code: the old kind word, the time and names tokens, an old code block.
        {70,
         "40\t50\t13\t1\n00:01:30\ngo\n7\nx = 1;\n" + kLooseSpline + objectRecordAt(70, "T1", 21, 8, "12\nreturn done;")
             + rateAt(70) + kNoReaction + "wait_x\n",
         13, 0, 0, "00:01:30", "wait_x", "return done;", "x = 1;\n"},
        {70, "40\t50\t14\t0\n***\ngo,run\n0\n" + kLooseSpline + objectRecordAt(70, "T1", 21, 8) + rateAt(70)
                 + kNoReaction + "***\n",
         0, 14, 0, "", "", nullptr, nullptr},
        // Before the condition label the old code block is dropped.
        {64, "40\t50\t15\t0\n***\n***\n8\nx = 1;\n\n" + kLooseSpline + objectRecordAt(64, "T1", 21, 8) + rateAt(64)
                 + "0\t0\n???\n0\t0\t0\t0\n0\n6\n***\n0\n***\n",
         0, 0, 15, "", "", nullptr, nullptr},
        // The version of the trigger record: a fixed time with a = 0 is a random delay.
        {71,
         "40\t50\t13\t0\t9\n0\t0\t0\n00:00:01\n00:00:09\n***\n***\n***\n0\n0\n" + kLooseSpline
             + objectRecordAt(71, "T1", 21, 8) + rateAt(71) + kNoReaction,
         17, 0, 0, "00:00:00", "", nullptr, nullptr},
        {71,
         "40\t50\t13\t1\t9\n0\t0\t0\n00:00:01\n00:00:09\n00:00:05\n***\n***\n0\n0\n" + kLooseSpline
             + objectRecordAt(71, "T1", 21, 8) + rateAt(71) + kNoReaction,
         13, 0, 0, "00:00:05", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        FileOf file(c.bytes + "99\n");
        LinkRep link(nullptr, 0, nullptr, 0, "");
        ASSERT_EQ(link.load(file, c.version), 1) << c.version << c.bytes;
        EXPECT_EQ(link.labelAnchor, (CanvasPoint{40, 50}));
        EXPECT_EQ(link.timeKind, c.timeKind) << c.version;
        EXPECT_EQ(link.reactionKind, c.reactionKind) << c.version;
        EXPECT_EQ(link.conditionKind, c.conditionKind) << c.version;
        EXPECT_STREQ(link.time, c.time) << c.version;
        EXPECT_STREQ(link.TriggerRep::label, c.label) << c.version;
        EXPECT_STREQ(link.condition.text, c.condition) << c.version;
        EXPECT_STREQ(link.code[BaseCode::kMethods].text, c.section) << c.version;
        EXPECT_EQ(link.getStart(), (CanvasPoint{10, 20}));
        EXPECT_EQ(link.getEnd(), (CanvasPoint{30, 40}));
        EXPECT_EQ(link.id, 21);
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1) << c.version;
        EXPECT_EQ(next, 99) << c.version;
    }
}

TEST(TransitionRecord, TheCurrentRecordRoundTripsByteForByte)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* state = logic.newItem(70, 300, 100, "Hold");
    LinkRep* link = logic.links.newLink(&logic, task, 4, state, 8, "Go");
    link->timeKind = TriggerRep::kFixedTime;
    link->setTime("00:00:45");
    link->labelAnchor = {200, 80};
    link->reaction.type = ReactRep::kEventReaction;
    link->reaction.setName("alarm");
    link->setCode2("return ready;");
    link->cycleKind();

    const std::string bytes = written([&](FILE* f) { link->save(f); });
    FileOf file(bytes);
    LinkRep read(nullptr, 0, nullptr, 0, "");
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
    EXPECT_STREQ(read.pendingSourceName, "Move");
    EXPECT_EQ(read.pendingTargetType, 70);
    EXPECT_EQ(read.source, nullptr);

    read.setOwnerLogic(&logic);
    read.resetModified();
    EXPECT_EQ(read.source, task);
    EXPECT_EQ(read.target, state);
    EXPECT_EQ(read.sourceAnchor, 4);
    EXPECT_EQ(read.targetAnchor, 8);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
    read.setOwnerLogic(nullptr);
}

TEST(TransitionRecord, EndsRelinkByNameInTheirFolder)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* top = logic.newItem(5, 100, 100, "Move");
    logic.openGroupByName("G1");
    BaseObj* inner = logic.newItem(5, 100, 100, "Move");
    logic.groupUp(kAnyType);
    ASSERT_STREQ(inner->folder, "G1");
    const std::string record = "0\t0\n" + written([](FILE* f) { TriggerRep().save(f); })
                               + "Move\n5\nMove\n77\n0\t0\t0\t0\t0\t0\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n"
                               + objectRecordAt(kFormatVersion, "T1", 5, 8) + rateAt(kFormatVersion)
                               + written([](FILE* f) { ReactRep().save(f); });
    for (const char* folder : {"", "G1"}) {
        FileOf file(record);
        LinkRep link(nullptr, 0, nullptr, 0, "");
        ASSERT_EQ(link.load(file, kFormatVersion), 1);
        link.setFolder(folder);
        link.setOwnerLogic(&logic);
        link.resetModified();
        EXPECT_EQ(link.source, *folder ? inner : top) << folder;
        EXPECT_EQ(link.target, nullptr);  // type 77 has no list
        EXPECT_STREQ(link.pendingTargetName, "Move");
        link.setOwnerLogic(nullptr);
    }
}

TEST(TransitionList, TransitionsFollowTheNodeTheyLoopOnOrLeaveFree)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* other = logic.newItem(5, 300, 100, "Other");
    BaseObj* choice = logic.newItem(9, 300, 300, "Ask");
    LinkRep* loop = logic.links.newLink(&logic, task, 4, task, 8, "Loop");
    LinkRep* loose = logic.links.newLink(&logic, task, 4, nullptr, -1, "Loose");
    LinkRep* across = logic.links.newLink(&logic, task, 4, other, 8, "Across");
    LinkRep* fromChoice = logic.links.newLink(&logic, choice, 4, nullptr, -1, "FromChoice");
    for (LinkRep* link : {loop, loose, across, fromChoice})
        link->labelAnchor = {50, 60};
    task->dragDx = 7;
    task->dragDy = -3;
    choice->dragDx = 7;
    choice->dragDy = -3;
    logic.links.followNode(task);
    logic.links.followNode(choice);
    EXPECT_EQ(loop->labelAnchor, (CanvasPoint{57, 57}));
    EXPECT_EQ(loose->labelAnchor, (CanvasPoint{57, 57}));
    EXPECT_EQ(across->labelAnchor, (CanvasPoint{50, 60}));
    EXPECT_EQ(fromChoice->labelAnchor, (CanvasPoint{50, 60}));  // choices are not followed
}

}  // namespace
